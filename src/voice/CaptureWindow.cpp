/*
 * Decides how long a turn takes audio with one instant, `cutoff_`: the window is open while the
 * present lies before it. It begins at the hard limit; a partial transcript pulls it in to one
 * silence away, and closing lowers it to the present. Whatever moves it later checks first, under
 * the same lock, that the window is open, so a closed window never reopens.
 */
#include "voice/CaptureWindow.h"

#include "platform/Text.h"

#include <QList>

#include <algorithm>

namespace {

bool holdsLetterOrNumber(const QString& text) {
    for (const char32_t point : text.toUcs4()) {
        if (QChar::isLetterOrNumber(point))
            return true;
    }
    return false;
}

}  // namespace

CaptureWindow::CaptureWindow(Duration maximum, Duration silence, bool waitForDone)
    : silence_(silence), limit_(Clock::now() + maximum), cutoff_(limit_), waitForDone_(waitForDone) {}

void CaptureWindow::enableAutomaticAnswer() {
    std::lock_guard<std::mutex> hold(lock_);
    // With Done the flag stays false, so loud audio never moves the cutoff and silence cannot end
    // the turn.
    automaticAnswer_ = !waitForDone_;
}

bool CaptureWindow::automaticAnswer() const {
    std::lock_guard<std::mutex> hold(lock_);
    return automaticAnswer_;
}

bool CaptureWindow::hasVoice() const {
    std::lock_guard<std::mutex> hold(lock_);
    return detected_;
}

bool CaptureWindow::previewOpen() const {
    if (!waitForDone_)
        return false;
    std::lock_guard<std::mutex> hold(lock_);
    return openLocked(Clock::now());
}

std::optional<CaptureWindow::Instant> CaptureWindow::doneAt() const {
    std::lock_guard<std::mutex> hold(lock_);
    return doneAt_;
}

bool CaptureWindow::premature() const {
    std::lock_guard<std::mutex> hold(lock_);
    return premature_;
}

void CaptureWindow::closeLocked(Instant now) {
    lastPartial_.reset();
    cutoff_ = std::min(cutoff_, now);
}

void CaptureWindow::moveCutoffLocked(Instant now) {
    // Earlier as well as later, never past the hard limit.
    cutoff_ = std::min(limit_, now + silence_);
}

std::optional<CaptureWindow::Instant> CaptureWindow::partial(const std::optional<QString>& text) {
    std::lock_guard<std::mutex> hold(lock_);
    if (waitForDone_)
        return std::nullopt;
    const Instant now = Clock::now();
    if (!openLocked(now))
        return std::nullopt;
    if (automaticAnswer_ && text) {
        const QString trimmed = text->trimmed();
        if (trimmed.isEmpty())
            return std::nullopt;
        // A repeat of the last text leaves the cutoff alone, so restating the same words does not
        // prolong the turn.
        if (lastPartial_ && Text::equalCanonical(trimmed, *lastPartial_))
            return std::nullopt;
        // The first text must hold a letter or number; a lone "..." does not start the silence
        // countdown.
        if (!lastPartial_ && !holdsLetterOrNumber(trimmed))
            return std::nullopt;
        lastPartial_ = trimmed;
    }
    moveCutoffLocked(now);
    return cutoff_;
}

bool CaptureWindow::admitLocked(bool voice) {
    const Instant now = Clock::now();
    if (!openLocked(now))
        return false;
    if (voice) {
        detected_ = true;
        // Before the first partial the cutoff equals the limit and sound must not shorten it. With
        // 1150 ms of silence, a partial at 3.0 s sets 4.15 s, and voice at 3.5 s moves that to
        // 4.65 s.
        if (automaticAnswer_ && cutoff_ < limit_)
            moveCutoffLocked(now);
    }
    return true;
}

std::optional<CaptureWindow::Instant> CaptureWindow::pendingCutoff() {
    std::lock_guard<std::mutex> hold(lock_);
    const Instant now = Clock::now();
    if (openLocked(now))
        return cutoff_;
    closeLocked(now);
    return std::nullopt;
}

void CaptureWindow::markDone() {
    std::lock_guard<std::mutex> hold(lock_);
    if (doneAt_)
        return;
    const Instant now = Clock::now();
    doneAt_ = now;
    closeLocked(now);
}

bool CaptureWindow::receiveFinal(Instant at) {
    if (!waitForDone_)
        return true;
    std::lock_guard<std::mutex> hold(lock_);
    // The refusal is sticky: once a final came before Done, or at the same instant, a later Done
    // cannot redeem it.
    if (!premature_ && doneAt_ && at > *doneAt_)
        return true;
    premature_ = true;
    closeLocked(Clock::now());
    return false;
}

bool CaptureWindow::invalidate() {
    std::lock_guard<std::mutex> hold(lock_);
    const Instant now = Clock::now();
    if (!openLocked(now))
        return false;
    detected_ = false;
    closeLocked(now);
    return true;
}

void CaptureWindow::close() {
    std::lock_guard<std::mutex> hold(lock_);
    closeLocked(Clock::now());
}
