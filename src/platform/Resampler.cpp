/*
 * Converts a mono float signal with a single soxr call into a buffer allocated at full capacity,
 * then trims it to the frames produced.
 */
#include "platform/Resampler.h"

#include <soxr.h>

std::optional<std::vector<float>> resample(const std::vector<float>& samples, double fromRate, double toRate,
                                           size_t capacity) {
    std::vector<float> converted(capacity);
    size_t produced = 0;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    // The count of consumed input is not asked for, so a capacity too small shortens the result
    // without an error.
    const soxr_error_t error = soxr_oneshot(fromRate, toRate, 1, samples.data(), samples.size(), nullptr,
                                            converted.data(), converted.size(), &produced, &io, &quality, nullptr);
    if (error != nullptr)
        return std::nullopt;
    converted.resize(produced);
    return converted;
}
