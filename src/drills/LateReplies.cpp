#include "drills/LateReplies.h"

bool LateReplies::correct() const {
    if (stage_ > 1)
        return false;
    // Memories stays paused on both cards; the other scenes ignore on card A
    // and show only the current one on card B.
    const int expected = scenario_ == 2 ? 2 : stage_;
    return prediction_ == expected;
}

void LateReplies::select(int scene) {
    if (scene < 0 || scene > 2)
        return;
    scenario_ = scene;
    replay();
}

void LateReplies::replay() {
    stage_ = 0;
    prediction_.reset();
}

void LateReplies::pick(int choice) {
    if (stage_ > 1 || correct() || choice < 0 || choice > 2)
        return;
    prediction_ = choice;
}

void LateReplies::next() {
    if (!correct())
        return;
    ++stage_;
    prediction_.reset();
}

bool LateReplies::keepsDebrief(const std::optional<LateReplies>& before, const std::optional<LateReplies>& after) {
    if (!after || after->step() != 2)
        return false;
    return before && before->scene() == after->scene();
}
