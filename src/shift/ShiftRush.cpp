/*
 * Holds the running rush challenge and decides which presses may move it on. A move takes two
 * calls: step() tries the input on a copy and returns it, and take() publishes that copy, so the
 * session can silence its audio in between and a refused press changes nothing.
 */
#include "shift/ShiftRush.h"

namespace {

bool returnOrEnter(const InputEvent& event) {
    return event.keyCode == InputEvent::returnKey || event.keyCode == InputEvent::keypadEnter;
}

}  // namespace

bool ShiftRush::press(const std::optional<InputEvent>& event) {
    if (!event)
        return true;
    switch (event->kind) {
        case InputEvent::Kind::leftMouseDown:
        // A double click arrives with click counts 1 and 2, so its second half is dropped and one
        // order is not answered twice.
        case InputEvent::Kind::leftMouseUp: return event->clickCount < 2;
        case InputEvent::Kind::keyDown: return !event->isRepeat;
        case InputEvent::Kind::keyUp: return !returnOrEnter(*event) && event->keyCode != InputEvent::space;
        default: return true;
    }
}

std::optional<PelPose> ShiftRush::pose() const {
    if (!challenge_)
        return std::nullopt;
    if (const auto order = challenge_->current()) {
        if (!order->action)
            return PelPose::idle;
        return order->clean() ? PelPose::solved : PelPose::retry;
    }
    // No order is left, so the set is over: a score of 3 gives solved, 2 gives retry.
    return challenge_->score() == 3 ? PelPose::solved : PelPose::retry;
}

void ShiftRush::start(const std::optional<RushChallenge>& preset, bool qa) {
    publish(challenge_, std::optional<RushChallenge>(qa && preset ? *preset : RushChallenge::fresh(std::nullopt)));
}

void ShiftRush::end() {
    publish(challenge_, std::nullopt);
}

std::optional<RushChallenge> ShiftRush::step(const RushChallenge::Input& input, const QUuid& token,
                                             const std::optional<InputEvent>& event) const {
    if (!challenge_)
        return std::nullopt;
    RushChallenge copy = *challenge_;
    // The input is applied last, after the token and the press have passed.
    if (copy.token() != token || !press(event) || !copy.apply(input))
        return std::nullopt;
    return copy;
}

void ShiftRush::take(const RushChallenge& next) {
    publish(challenge_, std::optional<RushChallenge>(next));
}

void ShiftRush::setCoaching(bool on) {
    publish(coaching_, on);
}
