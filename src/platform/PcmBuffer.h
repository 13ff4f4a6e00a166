#pragma once

#include <QtGlobal>
#include <vector>

// A buffer of audio in the standard non-interleaved 32-bit float layout, as
// the microphone tap delivers it and the self-checks fabricate it.
struct PcmBuffer {
    double sampleRate = 0;
    // One vector of samples per channel; empty when the buffer offers no
    // float channel data.
    std::vector<std::vector<float>> channels;
    // Frames that hold audio (at most the size of every channel).
    qsizetype frameLength = 0;
};
