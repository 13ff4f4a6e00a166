#pragma once

#include <QString>
#include <optional>

// Reads a learner's own question at the late-replies debrief as one of the
// scene's six prepared questions (PelFollowUp). Conservative: anything long,
// compound, off topic, in the other language or fitting two questions gives
// nothing rather than a guess.
namespace PelQuestion {

// The index 0...5 of the prepared question meant in the scene 0...2, or
// nothing. vi: the question is Vietnamese.
std::optional<int> match(const QString& text, int scene, bool vi);

}  // namespace PelQuestion
