#pragma once

#include <QString>
#include <chrono>
#include <mutex>
#include <optional>

// The timing window of one spoken answer: its hard limit, the moving silence
// cutoff, Done, voice and a spoiled (premature) turn. Shared by the audio
// thread, the recognizer's result handler, the end-point timer and the Done
// control, so every mutable field sits behind one lock. `deliver` runs the
// caller's body inside that lock: once a closing call has returned, no audio
// reaches the recognizer.
class CaptureWindow {
public:
    using Clock = std::chrono::steady_clock;
    using Instant = Clock::time_point;
    using Duration = Clock::duration;

    explicit CaptureWindow(Duration maximum = std::chrono::seconds(20),
                           Duration silence = std::chrono::milliseconds(1150), bool waitForDone = false);
    CaptureWindow(const CaptureWindow&) = delete;
    CaptureWindow& operator=(const CaptureWindow&) = delete;

    Duration silence() const { return silence_; }
    Instant limit() const { return limit_; }
    bool waitForDone() const { return waitForDone_; }

    void enableAutomaticAnswer();
    bool automaticAnswer() const;
    bool hasVoice() const;
    bool previewOpen() const;
    std::optional<Instant> doneAt() const;
    bool premature() const;

    // The new silence cutoff when this partial transcript moved it.
    std::optional<Instant> partial(const std::optional<QString>& text);

    // Runs `body` with the lock held, only while the window is open. Voice
    // marks the window and, in automatic mode, pushes the cutoff. The body
    // must not call this window.
    template <typename Body>
    void deliver(bool voice, Body&& body) {
        std::lock_guard<std::mutex> hold(lock_);
        if (!admitLocked(voice))
            return;
        body();
    }
    template <typename Body>
    void deliver(Body&& body) {
        deliver(false, static_cast<Body&&>(body));
    }

    // The cutoff while it lies ahead; otherwise closes the window.
    std::optional<Instant> pendingCutoff();
    void markDone();
    // Whether a final transcript that arrived at `at` may be used.
    bool receiveFinal(Instant at);
    // Closes an open window and forgets its voice; false when already closed.
    bool invalidate();
    void close();

private:
    bool openLocked(Instant now) const { return now < cutoff_; }
    void closeLocked(Instant now);
    void moveCutoffLocked(Instant now);
    bool admitLocked(bool voice);

    mutable std::mutex lock_;
    const Duration silence_;
    const Instant limit_;
    Instant cutoff_;
    bool automaticAnswer_ = false;
    std::optional<QString> lastPartial_;
    const bool waitForDone_;
    std::optional<Instant> doneAt_;
    bool premature_ = false;
    bool detected_ = false;
};
