#pragma once

class PartnerPractice;

// The My-question checks of the partner draft suite (which runs them first):
// the field opens only at a late-replies debrief and never takes the private
// draft as its view, every prepared question is found again by its own
// index, an edit drops an earlier find, Find opens nothing and Open closes
// and empties the field, a dictation into it ends cleanly when the
// application resigns; then the keyword matcher on a fixed corpus of
// misheard, off-topic and decoy questions.
namespace PartnerDraftChecks {

void questions(const PartnerPractice& book);

}  // namespace PartnerDraftChecks
