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
// The pinned recording read from standard input, through the partner
// dictation and two dinner-shift answer turns with the real recognizer
// program beside the tutor, and two payload-less runs of that program.
// Turns the main event loop while it waits, for at most 50 s.
void signedFixture();

}  // namespace VietChecks
