#include "voice/Environment.h"

#include "voice/MainTask.h"

namespace {

// Fires no earlier than `at`: a timer that wakes early sleeps again.
void arm(Environment::Instant at, std::shared_ptr<bool> cancelled, std::function<void()> fire) {
    MainTask::at(at, [at, cancelled, fire = std::move(fire)]() mutable {
        if (*cancelled)
            return;
        if (Environment::Clock::now() < at) {
            arm(at, cancelled, std::move(fire));
            return;
        }
        fire();
    });
}

}  // namespace

Environment::Cancel Environment::at(Instant at, std::function<void()> fire) const {
    if (schedule)
        return schedule(at, std::move(fire));
    auto cancelled = std::make_shared<bool>(false);
    arm(at, cancelled, std::move(fire));
    return [cancelled] { *cancelled = true; };
}
