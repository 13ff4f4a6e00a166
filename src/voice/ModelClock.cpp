#include "voice/ModelClock.h"

#include "voice/MainTask.h"

#include <memory>

namespace {

// Fires no earlier than `at` by `now`: a timer that wakes before `now`
// reaches it sleeps again, for what `now` says is left.
void arm(std::function<ModelClock::Instant()> now, ModelClock::Instant at, std::shared_ptr<bool> cancelled,
         std::function<void()> fire) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(at - now());
    MainTask::after(left, [now = std::move(now), at, cancelled, fire = std::move(fire)]() mutable {
        if (*cancelled)
            return;
        if (now() < at) {
            arm(std::move(now), at, cancelled, std::move(fire));
            return;
        }
        fire();
    });
}

}  // namespace

ModelClock::Cancel ModelClock::at(Instant at, std::function<void()> fire) const {
    if (schedule)
        return schedule(at, std::move(fire));
    auto cancelled = std::make_shared<bool>(false);
    arm(now ? now : std::function<Instant()>(&Steady::now), at, cancelled, std::move(fire));
    return [cancelled] { *cancelled = true; };
}
