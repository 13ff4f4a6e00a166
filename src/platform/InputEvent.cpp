/*
 * Sorts an optional input event into deliberate or not by its kind, keeping no state between
 * calls.
 */
#include "platform/InputEvent.h"

namespace {

bool returnOrEnter(const InputEvent& event) {
    return event.keyCode == InputEvent::returnKey || event.keyCode == InputEvent::keypadEnter;
}

}  // namespace

bool deliberate(const std::optional<InputEvent>& event) {
    if (!event)
        return true;
    switch (event->kind) {
        case InputEvent::Kind::leftMouseDown:
        // A count of 2 is refused on press and release alike, while 0 still passes.
        case InputEvent::Kind::leftMouseUp: return event->clickCount < 2;
        case InputEvent::Kind::keyDown: return !event->isRepeat && !returnOrEnter(*event);
        case InputEvent::Kind::keyUp:
            if (event->keyCode == InputEvent::space)
                return false;
            return !event->isRepeat && !returnOrEnter(*event);
        // Right and other mouse buttons pass whatever their click count.
        default: return true;
    }
}
