#pragma once

// The speech suites of the self-check run: word progress, cues and stale
// reports of SpeechEvents; how a cancelled SpeechPlayback retires when no
// synthesizer report ever comes; and the order in which voices are preferred.
namespace Checks {

void speechEvents();
void silentRetirement();
void voiceDefaults();

}  // namespace Checks
