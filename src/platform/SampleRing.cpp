/*
 * Passes samples between two threads through a power-of-two buffer. head_ and tail_ count all
 * samples ever written and read; only the mask turns them into positions, so full and empty stay
 * distinct. Each side stores its own counter with release after copying, and the other loads it
 * with acquire.
 */
#include "platform/SampleRing.h"

#include <algorithm>
#include <cstring>

namespace {

size_t powerOfTwo(size_t n) {
    size_t size = 1;
    while (size < n)
        size <<= 1;
    return size;
}

}  // namespace

// A capacity of 1000 gives 1024 slots and the mask 1023. mask_ reads data_, so data_ must stay
// declared first.
SampleRing::SampleRing(size_t capacity) : data_(powerOfTwo(std::max<size_t>(capacity, 2))), mask_(data_.size() - 1) {}

size_t SampleRing::write(const float* samples, size_t count) {
    const size_t head = head_.load(std::memory_order_relaxed);
    const size_t tail = tail_.load(std::memory_order_acquire);
    const size_t n = std::min(count, data_.size() - (head - tail));
    if (n == 0)
        return 0;
    const size_t at = head & mask_;
    // With 8 slots, head 14 and n 5, writing starts at slot 6: two samples go to the end and three
    // to the front.
    const size_t first = std::min(n, data_.size() - at);
    std::memcpy(data_.data() + at, samples, first * sizeof(float));
    std::memcpy(data_.data(), samples + first, (n - first) * sizeof(float));
    head_.store(head + n, std::memory_order_release);
    return n;
}

size_t SampleRing::available() const {
    return head_.load(std::memory_order_acquire) - tail_.load(std::memory_order_relaxed);
}

size_t SampleRing::read(float* out, size_t count) {
    const size_t tail = tail_.load(std::memory_order_relaxed);
    const size_t head = head_.load(std::memory_order_acquire);
    const size_t n = std::min(count, head - tail);
    if (n == 0)
        return 0;
    const size_t at = tail & mask_;
    const size_t first = std::min(n, data_.size() - at);
    std::memcpy(out, data_.data() + at, first * sizeof(float));
    std::memcpy(out + first, data_.data(), (n - first) * sizeof(float));
    // Published only after the copy, since the producer may overwrite these slots at once.
    tail_.store(tail + n, std::memory_order_release);
    return n;
}
