#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

// A single-producer, single-consumer ring of samples: the real-time capture
// callback writes without locking or allocating, one tap thread reads. When
// the reader falls behind, the newest samples that do not fit are dropped
// (the audio already queued stays in order).
class SampleRing {
public:
    // Room for at least `capacity` samples (rounded up to a power of two).
    explicit SampleRing(size_t capacity);
    SampleRing(const SampleRing&) = delete;
    SampleRing& operator=(const SampleRing&) = delete;

    // Producer: copies as many samples as fit; returns how many.
    size_t write(const float* samples, size_t count);

    // Consumer: samples ready to be read.
    size_t available() const;
    // Consumer: copies up to `count` samples out; returns how many.
    size_t read(float* out, size_t count);

    // Samples written in total (what the producer has handed in and kept).
    size_t written() const { return head_.load(std::memory_order_acquire); }
    size_t capacity() const { return data_.size(); }

private:
    std::vector<float> data_;
    size_t mask_;
    alignas(64) std::atomic<size_t> head_{0};
    alignas(64) std::atomic<size_t> tail_{0};
};
