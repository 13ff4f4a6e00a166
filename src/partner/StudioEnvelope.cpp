/*
 * Reduces a clip to its duration and one display level per 40 ms, computed once in make() and only
 * looked up afterwards by level().
 */
#include "partner/StudioEnvelope.h"

#include "partner/StudioWave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

std::optional<StudioEnvelope> StudioEnvelope::make(const QByteArray& wave) {
    const auto range = PartnerStudio::samples(wave);
    if (!range)
        return std::nullopt;
    const auto [start, end] = *range;
    StudioEnvelope envelope;
    envelope.duration_ = double(end - start) / 48000.0;
    envelope.levels_.reserve(int((end - start + 1919) / 1920));
    const auto* bytes = reinterpret_cast<const unsigned char*>(wave.constData());
    int16_t scratch[frames];
    double values[frames];
    for (int64_t at = start; at < end; at += 1920) {
        const int64_t stop = std::min(at + 1920, end);
        const int n = int((stop - at) / 2);
        for (int i = 0; i < n; ++i)
            scratch[i] = int16_t(uint16_t(bytes[at + 2 * i]) | uint16_t(bytes[at + 2 * i + 1]) << 8);
        for (int i = 0; i < n; ++i)
            values[i] = scratch[i];
        // In sample order, in double: the same sum on every machine.
        double sum = 0;
        for (int i = 0; i < n; ++i)
            sum += values[i] * values[i];
        // The divisor is 32768 squared, which puts the RMS between 0 and 1; dividing by n keeps a
        // short last frame from reading low. An RMS up to 0.006 gives 0, 0.046 gives sqrt(0.04 /
        // 0.16) = 0.5, and 0.166 or more gives 1.
        const double rms = std::sqrt(sum / 1073741824.0 / n);
        envelope.levels_.append(std::min(1.0, std::sqrt(std::max(0.0, rms - 0.006) / 0.16)));
    }
    return envelope;
}

double StudioEnvelope::level(double time) const {
    // The negated comparisons also catch NaN, which must not reach the integer conversion below.
    if (!(time >= 0) || !(time < duration_) || levels_.isEmpty())
        return 0;
    const auto index = int64_t(time * 24000 / frames);
    return levels_[int(std::min<int64_t>(index, levels_.size() - 1))];
}
