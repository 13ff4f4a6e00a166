#pragma once

#include "platform/PcmBuffer.h"

// The fixtures the self-check run shares with the tests, over models alone.
namespace Checks {

// Synthetic microphone audio: 512 frames of amplitude * sin(0.12 * i),
// 16 kHz, one channel, 32-bit float.
PcmBuffer tone(float amplitude);

// Whether a fixture switch is on: exactly "1" ("true" or " 1" is off).
bool switchOn(const char* name);

}  // namespace Checks
