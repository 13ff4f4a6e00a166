#pragma once

class PartnerPractice;

namespace PartnerDraftChecks {

// The late-replies game through the partner session in both languages; the
// partner draft suite runs it after the My-question checks.
void cards(const PartnerPractice& book);

}  // namespace PartnerDraftChecks
