/*
 * Discards the samples, counts the frames handed to write() and works out from the clock how many
 * of them would have been heard since start().
 */
#pragma once

#include "platform/AudioOutput.h"

#include <algorithm>
#include <atomic>
#include <chrono>

// A sound device that plays in real time from the moment it starts.
class PacedOutput final : public AudioOutput {
public:
    bool open(int sampleRate) override {
        rate_ = sampleRate;
        return true;
    }
    void write(const qint16*, qsizetype count) override { written_ += count; }
    bool start() override {
        opened_ = Clock::now().time_since_epoch().count();
        return true;
    }
    qint64 playedFrames(Clock::time_point now) const override {
        const Clock::time_point opened{Clock::duration(opened_.load())};
        const double seconds = std::chrono::duration<double>(now - opened).count();
        // At 24,000 Hz half a second gives 12,000 frames, but never more than were written, nor
        // fewer than 0 when now precedes start().
        return std::clamp<qint64>(static_cast<qint64>(seconds * rate_), 0, written_);
    }
    void silence() override {}
    void close() override {}

private:
    std::atomic<int> rate_{0};
    std::atomic<Clock::rep> opened_{0};
    std::atomic<qint64> written_{0};
};
