#pragma once

#include <QString>
#include <optional>

// Pel's explain dialogue at the recap of the handover cards: the opening
// question, a follow-up chosen by what the first explanation talked about,
// then a model explanation with a comparison question. Rounds 0 (note H-017
// at Cedar) and 1 (note H-031 at Lotus).
namespace PelExplain {

// "clarify" (unsure, or nothing recognised), "request" (the round's request)
// or "context" (the story's setting only).
QString route(const QString& explanation, int round, bool vi);

// The text of a step: 0 the opening, 1 the follow-up of the route, any other
// step the model explanation, a blank line and the comparison of the route.
// Nothing for a round other than 0 or 1.
std::optional<QString> prompt(int round, int step, const std::optional<QString>& route, bool vi);

}  // namespace PelExplain
