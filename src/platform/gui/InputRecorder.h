#pragma once

#include <QApplication>
#include <optional>

#include "platform/InputEvent.h"

// The one application object of every process that shows a screen. Its
// notify() records the key or left-button event being dispatched, so that a
// control's handler can pass "the current event" to its model: an event is
// held only while one is dispatched, the outer one comes back after a nested
// dispatch, and none is held otherwise. It counts clicks itself, by the
// style hints' double-click interval and distance.
class RecordingApplication : public QApplication {
    Q_OBJECT

public:
    RecordingApplication(int& argc, char** argv);
    ~RecordingApplication() override;

    // The event being dispatched now, or none.
    static std::optional<InputEvent> current();

    bool notify(QObject* receiver, QEvent* event) override;

    // The key code the models see for a Qt key: Return 36, Space 49, keypad
    // Enter 76; every other key a code that is none of these.
    static int keyCode(int qtKey);
};
