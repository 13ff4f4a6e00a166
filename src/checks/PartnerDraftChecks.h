#pragma once

#include <chrono>

class LanguagePack;
class PartnerPractice;
class PartnerSession;

// The partner draft suite of the self-check run: dictation into the private
// draft on every case in both languages, a parent tutor session kept quiet,
// results too early, too late or of an older turn, silence, a passed time
// limit, late actions and cancellations.
namespace PartnerDraftChecks {

void run(const PartnerPractice& book);

// Starts a synthetic dictation turn on a scripted session with a private
// draft attached: Dictate, a capture window of `limit`, `started` and one
// tone buffer; the turn is then listening with a deadline.
void arm(PartnerSession& session, float amplitude = 0.2f, std::chrono::milliseconds limit = std::chrono::seconds(20));

// With TUTOR_DRAFT_QA=1: the partner screen at 820 × 636 in the four states
// of a dictation into the private draft (idle, active, processing, review),
// one snapshot each, named draft-<language>-<state>.
void render(const PartnerPractice& book, const LanguagePack& pack);

}  // namespace PartnerDraftChecks
