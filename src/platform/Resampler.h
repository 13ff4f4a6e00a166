#pragma once

#include <cstddef>
#include <optional>
#include <vector>

// One mono signal from `fromRate` to `toRate` with the resampling engine's
// high-quality filter, in one pass: at most `capacity` frames come out.
// None when the engine fails.
std::optional<std::vector<float>> resample(const std::vector<float>& samples, double fromRate, double toRate,
                                           size_t capacity);
