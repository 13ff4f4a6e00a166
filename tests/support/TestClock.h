#pragma once

#include "voice/Environment.h"

#include <optional>

// One clock for a model under test: the steady clock, moved on by
// `advance`, or held at one instant until `release`. Given to the
// environment as its `now` alone, it also times the environment's
// deadlines, so the model reads no second clock.
class TestClock {
public:
    using Clock = ModelClock::Steady;
    using Instant = ModelClock::Instant;

    Instant now() const { return held_ ? *held_ : Clock::now() + shift_; }
    void hold(Instant at) { held_ = at; }
    void release() { held_.reset(); }
    // Moves the held instant, or the running clock.
    void advance(Clock::duration span) {
        if (held_)
            *held_ += span;
        else
            shift_ += span;
    }

    // An environment on this clock, which must outlive what it is given to.
    Environment environment() const {
        Environment environment;
        environment.clock.now = [this] { return now(); };
        return environment;
    }

private:
    std::optional<Instant> held_;
    Clock::duration shift_{};
};
