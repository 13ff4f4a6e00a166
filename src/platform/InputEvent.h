#pragma once

#include <optional>

// The application's input event that triggered an action, as the models judge
// it: its type, click count, auto-repeat flag and virtual key code. Views get
// it from the event recorder and pass it on; a model never reads the recorder.
struct InputEvent {
    enum class Kind {
        leftMouseDown,
        leftMouseUp,
        rightMouseDown,
        rightMouseUp,
        otherMouseDown,
        otherMouseUp,
        keyDown,
        keyUp,
        other,
    };

    // Virtual key codes of the keys the models single out.
    static constexpr int returnKey = 36;
    static constexpr int space = 49;
    static constexpr int keypadEnter = 76;

    Kind kind = Kind::other;
    int clickCount = 0;
    bool isRepeat = false;
    int keyCode = 0;

    bool operator==(const InputEvent&) const = default;
};

// Whether the event that triggered a press was a deliberate one: a single
// click, the first key-down (no repeat) of any key but Return and keypad
// Enter, or no event at all (an action started by the program). A Space
// press acts on its key-down, never again on its key-up.
bool deliberate(const std::optional<InputEvent>& event);
