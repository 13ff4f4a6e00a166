#include "voice/Onset.h"

#include <limits>

bool Onset::consume(const PcmBuffer& buffer) {
    if (buffer.channels.empty())
        return false;
    const std::vector<float>& samples = buffer.channels.front();
    const qsizetype frames = buffer.frameLength;
    if (frames <= 0 || frames > static_cast<qsizetype>(samples.size()))
        return false;

    // Single precision, in frame order, so the sum is the same everywhere.
    float sum = 0.0f;
    for (qsizetype i = 0; i < frames; ++i)
        sum += samples[static_cast<size_t>(i)] * samples[static_cast<size_t>(i)];
    const bool loud = sum / static_cast<float>(frames) > 2.25e-4f;
    if (loud) {
        if (loudFrames > std::numeric_limits<int64_t>::max() - frames)
            return false;  // cannot count further; the count stays as it was
        loudFrames += frames;
    } else {
        loudFrames = 0;
    }
    return static_cast<double>(loudFrames) >= buffer.sampleRate * 0.018;
}
