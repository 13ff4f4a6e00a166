#pragma once

// The self-check suite of the Vietnamese voice path, without a microphone or
// the recognizer program: the host-file test, the utterance store's
// end-pointing, trimming and conversion at five rates, the recognizer
// client's reply framing and payload bounds, and the dinner-shift session
// dropping recognizer answers whose turn has ended.
namespace VietChecks {

void run();

// The file test of the host executable (prints nothing).
void hostEligibility();
// Trailing tails, corrections, clip lengths and invalid audio at five rates.
void digitalTail();

}  // namespace VietChecks
