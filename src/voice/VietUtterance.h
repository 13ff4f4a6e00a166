#pragma once

#include "platform/PcmBuffer.h"

#include <QByteArray>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// The audio of one spoken Vietnamese answer while it is recorded: it decides
// when the answer has ended (silence after voice, unless Done is awaited),
// hands out growing prefixes for provisional decodes, and turns the kept
// audio into the 16 kHz 16-bit mono PCM the recognizer program reads.
// Shared by the audio tap thread, the main thread, the preview queue and a
// background task; every mutable field sits behind one non-recursive lock.
class VietUtterance {
public:
    using Clock = std::chrono::steady_clock;
    using Instant = Clock::time_point;

    // A half-open range of sample indices.
    struct Range {
        int64_t begin = 0;
        int64_t end = 0;
        bool operator==(const Range&) const = default;
    };

    // Nothing unless 8000 <= rate <= 192000 Hz.
    static std::shared_ptr<VietUtterance> create(double rate, Instant until, bool waitForDone = false);
    static std::shared_ptr<VietUtterance> create(double rate);  // until now + 20 s, no Done

    // The clock the audio tap stamps its buffers in (nanoseconds of the
    // monotonic clock; never 0 on a running system).
    static uint64_t hostNow();

    VietUtterance(const VietUtterance&) = delete;
    VietUtterance& operator=(const VietUtterance&) = delete;

    // True exactly when this call closed the store: the answer ended, or the
    // audio was refused (which drops every sample). `onVoice` is called once,
    // at the first loud buffer, on this thread with the lock held: it must
    // only hand work elsewhere and never call back into the store.
    bool append(const PcmBuffer& buffer, uint64_t hostTime = 0, const std::function<void()>& onVoice = {});

    void seal();
    void cancel();
    // The whole answer as 16 kHz 16-bit mono little-endian PCM, or nothing.
    // Always empties the store's samples.
    std::optional<QByteArray> finish();

    bool previewOpen() const;
    bool previewSpent() const;
    // Arms the preview notification (called on the tap thread with the lock
    // held, like `onVoice`), or disarms it when given nothing.
    void preview(std::function<void()> notify);
    std::optional<Range> takePrefix();
    std::optional<QByteArray> prefixPCM(Range range);

    double rate() const { return rate_; }
    int64_t maximum() const { return maximum_; }

private:
    VietUtterance(double rate, Instant until, bool waitForDone);
    void resetPrefixLocked();
    void dropLocked();
    std::optional<QByteArray> convert(std::vector<float> samples) const;

    mutable std::mutex lock_;
    std::vector<float> samples_;
    bool heard_ = false;
    int64_t quiet_ = 0;
    bool closed_ = false;
    const bool waitForDone_;
    const double rate_;
    const int64_t maximum_;
    const Instant limit_;
    uint64_t previewSince_ = 0;
    int64_t previewStart_ = 0;
    int64_t nextPreview_ = 0;
    int64_t voicedFrames_ = 0;
    bool previewReady_ = false;
    int64_t previewCount_ = 0;
    std::function<void()> notify_;
};
