#include "platform/gui/InputRecorder.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSet>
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

// Keys pressed and not yet released, and the last press judged. Under X the
// repeats of a held key often arrive as fresh presses (Qt spots a repeat only
// when the server's release-and-press pair is queued together), so a press of
// a key that is still down, or that comes with the very timestamp of its
// release, is judged a repeat here, once per press: its ShortcutOverride and
// every delivery of the press share the judgement.
struct HeldKeys {
    QSet<int> down;
    int releasedKey = 0;
    quint32 releasedScan = 0;
    quint64 releasedAt = 0;
    int key = 0;
    quint64 timestamp = 0;
    bool judged = false;
    bool repeat = false;
};

HeldKeys& heldKeys() {
    static HeldKeys keys;
    return keys;
}

bool judgeRepeat(const QKeyEvent& key) {
    HeldKeys& keys = heldKeys();
    if (keys.judged && keys.key == key.key() && keys.timestamp == key.timestamp())
        return keys.repeat;
    keys.judged = true;
    keys.key = key.key();
    keys.timestamp = key.timestamp();
    keys.repeat = key.isAutoRepeat() || keys.down.contains(key.key()) ||
                  (keys.releasedKey == key.key() && keys.releasedScan == key.nativeScanCode() &&
                   keys.releasedAt == key.timestamp() && key.timestamp() != 0);
    keys.down.insert(key.key());
    return keys.repeat;
}

void released(const QKeyEvent& key) {
    HeldKeys& keys = heldKeys();
    if (key.isAutoRepeat())
        return;
    keys.down.remove(key.key());
    keys.judged = false;
    keys.releasedKey = key.key();
    keys.releasedScan = key.nativeScanCode();
    keys.releasedAt = key.timestamp();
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
    if (type == QEvent::ApplicationDeactivate || type == QEvent::WindowDeactivate) {
        // A release may never come once the keyboard has gone elsewhere.
        heldKeys().down.clear();
        heldKeys().judged = false;
    }
    if (type == QEvent::ShortcutOverride) {
        // A judged repeat fires no shortcut: overridden, it goes on as a
        // key press that says it repeats.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (judgeRepeat(*key) && !key->isAutoRepeat()) {
            event->accept();
            return true;
        }
        return QApplication::notify(receiver, event);
    }
    if (type == QEvent::KeyPress && event->spontaneous()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (judgeRepeat(*key) && !key->isAutoRepeat()) {
            QKeyEvent repeat(type, key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                             key->nativeModifiers(), key->text(), true, key->count(), key->device());
            repeat.setTimestamp(key->timestamp());
            const bool handled = notify(receiver, &repeat);
            event->setAccepted(repeat.isAccepted());
            return handled;
        }
    } else if (type == QEvent::KeyRelease) {
        // Any release, sent by the program too, means the key is up.
        released(*static_cast<QKeyEvent*>(event));
    }
    const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
    if (!key && !isMouseButton(type))
        return QApplication::notify(receiver, event);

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
