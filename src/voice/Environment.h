#pragma once

#include "voice/Listener.h"
#include "voice/VoiceTurn.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// What a model needs of time and of the machine, handed to it when it is
// made; tests put their own members in place. An empty member takes the
// product's behaviour.
struct Environment {
    using Clock = std::chrono::steady_clock;
    using Instant = Clock::time_point;
    using Cancel = std::function<void()>;

    // The steady clock every deadline of the model reads.
    std::function<Instant()> now;
    // Runs `fire` on the main thread, no earlier than `at` by `now`; the
    // returned function cancels it.
    std::function<Cancel(Instant at, std::function<void()> fire)> schedule;
    // The application is active and the model's window is in front. Empty:
    // the model's own probe of the window system.
    std::function<bool()> foreground;
    // The machine the model's listeners run on. None: this machine.
    std::optional<Listener::Platform> listener;
    // A recognizer for a turn's language is there (empty: the installed
    // recognizer program for Vietnamese, the listener's for English), and
    // the capture of the course reader's turn (empty: the product's).
    std::function<bool(bool vi)> available;
    std::function<std::shared_ptr<VoiceTurn>(bool vi, VoiceTurn::Handlers)> capture;

    // `now`, or the steady clock.
    Instant instant() const { return now ? now() : Clock::now(); }
    // `schedule`, or a precise main-thread timer on `now` (or the steady
    // clock): it sleeps again while `now` is before `at`.
    Cancel at(Instant at, std::function<void()> fire) const;
    // `foreground`, or `fallback` without one.
    bool inFront(const std::function<bool()>& fallback) const { return foreground ? foreground() : fallback(); }
};
