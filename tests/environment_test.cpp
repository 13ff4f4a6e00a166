// An environment with its own clock and no scheduler of its own: its
// deadlines are timed on that clock, whatever the steady clock says.
#include "voice/ModelClock.h"

#include <gtest/gtest.h>
#include <QTest>
#include <optional>

using namespace std::chrono_literals;

namespace {

using Instant = ModelClock::Instant;

// A clock `offset` from the steady clock.
ModelClock shifted(ModelClock::Steady::duration offset) {
    ModelClock clock;
    clock.now = [offset] { return ModelClock::Steady::now() + offset; };
    return clock;
}

}  // namespace

TEST(Environment, ADeadlineFiresWhenItsOwnClockReachesIt) {
    const struct {
        const char* name;
        ModelClock::Steady::duration offset;
    } cases[] = {
        {"an hour behind", -1h},
        {"an hour ahead", 1h},
        {"the steady clock", 0s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ModelClock environment = shifted(c.offset);
        const Instant at = environment.instant() + 300ms;
        std::optional<Instant> firedAt;
        environment.at(at, [&] { firedAt = environment.instant(); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return firedAt.has_value(); }, 30000)) << "never fired";
        EXPECT_GE(*firedAt, at) << "fired early by its own clock";
    }
}

TEST(Environment, ALongDeadlineOnAClockBehindWaitsAndCanBeCancelled) {
    const ModelClock environment = shifted(-1h);
    bool late = false;
    bool soon = false;
    const ModelClock::Cancel cancel = environment.at(environment.instant() + 20s, [&] { late = true; });
    environment.at(environment.instant() + 50ms, [&] { soon = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return soon; }, 30000));
    EXPECT_FALSE(late) << "a 20 s deadline fired before one of 50 ms";
    cancel();

    // Cancelled, it stays silent once its time has come on the clock too.
    bool cancelled = false;
    const ModelClock::Cancel gone = environment.at(environment.instant() + 100ms, [&] { cancelled = true; });
    gone();
    soon = false;
    environment.at(environment.instant() + 400ms, [&] { soon = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return soon; }, 30000));
    EXPECT_FALSE(cancelled);
}
