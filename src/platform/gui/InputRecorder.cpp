#include "platform/gui/InputRecorder.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>

namespace {

std::optional<InputEvent>& held() {
    static std::optional<InputEvent> event;
    return event;
}

// The left-button press that the next one is measured against.
struct LastPress {
    bool valid = false;
    quint64 timestamp = 0;
    QPointF position;
    int count = 0;
    bool down = false;  // released yet?
};

LastPress& lastPress() {
    static LastPress press;
    return press;
}

// The mouse event already recorded by an outer dispatch: Qt hands the window
// its event first and the window hands the widget a copy.
struct Outer {
    QEvent::Type type = QEvent::None;
    quint64 timestamp = 0;
    int depth = 0;
};

Outer& outer() {
    static Outer value;
    return value;
}

// The last key release, to tell a held key's repeats from new presses.
struct LastRelease {
    bool valid = false;
    int key = 0;
    quint32 scanCode = 0;
    quint64 timestamp = 0;
};

LastRelease& lastRelease() {
    static LastRelease release;
    return release;
}

// A held key repeats as a release and a press stamped with the same server
// time. The platform tells them from new presses by looking for the press
// while it handles the release, and on a busy machine the press has not
// arrived yet: a held Space would then click once per repeat. Such a press
// is a repeat. Synthetic events carry no time, and stay as they are.
bool unmarkedRepeat(const QKeyEvent& key) {
    const LastRelease& last = lastRelease();
    return !key.isAutoRepeat() && key.timestamp() != 0 && last.valid && last.key == key.key() &&
           last.scanCode == key.nativeScanCode() && last.timestamp == key.timestamp();
}

int pressCount(const QMouseEvent& mouse, bool doubleClick) {
    LastPress& last = lastPress();
    const QStyleHints* hints = QGuiApplication::styleHints();
    const QPointF position = mouse.globalPosition();
    if (doubleClick && last.valid && last.down) {
        // The companion of a press just counted (the platform's own
        // double-click report): the same press, counted at least twice.
        last.count = qMax(last.count, 2);
        return last.count;
    }
    const bool near = last.valid && (position - last.position).manhattanLength() <= hints->mouseDoubleClickDistance();
    const bool soon = last.valid && mouse.timestamp() >= last.timestamp &&
                      mouse.timestamp() - last.timestamp <= quint64(hints->mouseDoubleClickInterval());
    int count = near && soon ? last.count + 1 : 1;
    if (doubleClick)
        count = qMax(count, last.valid ? last.count + 1 : 2);
    last = LastPress{true, mouse.timestamp(), position, count, true};
    return count;
}

std::optional<InputEvent> record(QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            InputEvent recorded;
            recorded.kind = event->type() == QEvent::KeyPress ? InputEvent::Kind::keyDown : InputEvent::Kind::keyUp;
            recorded.isRepeat = key->isAutoRepeat();
            recorded.keyCode = RecordingApplication::keyCode(key->key());
            return recorded;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton)
                return std::nullopt;
            InputEvent recorded;
            if (event->type() == QEvent::MouseButtonRelease) {
                recorded.kind = InputEvent::Kind::leftMouseUp;
                LastPress& last = lastPress();
                recorded.clickCount = last.valid ? last.count : 1;
                last.down = false;
            } else {
                recorded.kind = InputEvent::Kind::leftMouseDown;
                recorded.clickCount = pressCount(*mouse, event->type() == QEvent::MouseButtonDblClick);
            }
            return recorded;
        }
        default: return std::nullopt;
    }
}

bool isMouseButton(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
           type == QEvent::MouseButtonRelease;
}

}  // namespace

RecordingApplication::RecordingApplication(int& argc, char** argv) : QApplication(argc, argv) {}

RecordingApplication::~RecordingApplication() = default;

std::optional<InputEvent> RecordingApplication::current() {
    return held();
}

int RecordingApplication::keyCode(int qtKey) {
    if (qtKey == Qt::Key_Return)
        return InputEvent::returnKey;
    if (qtKey == Qt::Key_Space)
        return InputEvent::space;
    if (qtKey == Qt::Key_Enter)
        return InputEvent::keypadEnter;
    // Qt's key values include 36 ('$'), 49 ('1') and 76 ('L'): move every
    // other key clear of the three codes the models single out.
    return 0x10000000 | (qtKey & 0x0fffffff);
}

bool RecordingApplication::notify(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
    if (!key && !isMouseButton(type))
        return QApplication::notify(receiver, event);

    if (key) {
        auto* pressed = static_cast<QKeyEvent*>(event);
        if (type == QEvent::KeyPress && unmarkedRepeat(*pressed)) {
            QKeyEvent repeat(QEvent::KeyPress, pressed->key(), pressed->modifiers(), pressed->nativeScanCode(),
                             pressed->nativeVirtualKey(), pressed->nativeModifiers(), pressed->text(), true,
                             pressed->count(), pressed->device());
            repeat.setTimestamp(pressed->timestamp());
            const bool handled = notify(receiver, &repeat);
            event->setAccepted(repeat.isAccepted());
            return handled;
        }
        LastRelease& last = lastRelease();
        if (type == QEvent::KeyRelease)
            last = LastRelease{true, pressed->key(), pressed->nativeScanCode(), pressed->timestamp()};
        else if (!pressed->isAutoRepeat())
            last.valid = false;
    }

    const auto* input = static_cast<QInputEvent*>(event);
    Outer& nesting = outer();
    // The widget's copy of an event the window already recorded.
    const bool copy =
        isMouseButton(type) && nesting.depth > 0 && nesting.type == type && nesting.timestamp == input->timestamp();
    std::optional<InputEvent> recorded = copy ? held() : record(event);
    if (!recorded && !copy && isMouseButton(type))
        return QApplication::notify(receiver, event);

    const std::optional<InputEvent> saved = held();
    const Outer savedOuter = nesting;
    held() = recorded;
    nesting = Outer{type, input->timestamp(), savedOuter.depth + 1};
    const bool handled = QApplication::notify(receiver, event);
    held() = saved;
    nesting = savedOuter;
    return handled;
}
