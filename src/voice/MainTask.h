#pragma once

#include <QTimer>
#include <chrono>
#include <functional>

// The delayed steps of speech output run as precise one-shot timers on the
// main thread.
namespace MainTask {

inline void after(std::chrono::milliseconds delay, std::function<void()> step) {
    QTimer::singleShot(std::max<std::chrono::milliseconds>(delay, std::chrono::milliseconds(0)), Qt::PreciseTimer,
                       std::move(step));
}

// Sleeps until `instant` with no tolerance: rounded up to whole milliseconds.
inline void at(std::chrono::steady_clock::time_point instant, std::function<void()> step) {
    const auto remaining = instant - std::chrono::steady_clock::now();
    after(std::chrono::ceil<std::chrono::milliseconds>(remaining), std::move(step));
}

}  // namespace MainTask
