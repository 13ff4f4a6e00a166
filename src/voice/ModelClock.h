#pragma once

#include <chrono>
#include <functional>

// The one clock a model reads: every deadline is an instant of `now`, and
// `schedule` runs work when `now` reaches one. Tests put their own members
// in place; an empty member takes the steady clock and a main-thread timer.
struct ModelClock {
    using Steady = std::chrono::steady_clock;
    using Instant = Steady::time_point;
    using Cancel = std::function<void()>;

    std::function<Instant()> now;
    // Runs `fire` on the main thread, no earlier than `at` by `now`; the
    // returned function cancels it.
    std::function<Cancel(Instant at, std::function<void()> fire)> schedule;

    // `now`, or the steady clock.
    Instant instant() const { return now ? now() : Steady::now(); }
    // `schedule`, or a precise main-thread timer on `now` (or the steady
    // clock): it sleeps again while `now` is before `at`.
    Cancel at(Instant at, std::function<void()> fire) const;
};
