#pragma once

#include "persona/PelRestatement.h"

#include <QString>
#include <optional>

// How the coach explains a partner case's model answer again: the reason it
// matters, its principle or a worked example, for each of the 36 cases in
// English and Vietnamese; and the reading of a learner's request for one.
namespace PartnerCoaching {

// The answer style a spoken or typed coach request asks for: why, simpler
// (explain again) or what PelRestatement::match reads; nothing otherwise.
std::optional<PelRestatement> request(const QString& utterance, bool vi);

// Why the case matters; nothing for an id outside the case book.
std::optional<QString> reason(const QString& id, bool vi);

// The case's worked example when `example` is set, else its principle;
// nothing for an id outside the case book.
std::optional<QString> text(const QString& id, bool vi, bool example);

}  // namespace PartnerCoaching
