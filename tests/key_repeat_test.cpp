// The recorder's own judgement of key repeats, on the window system's path
// (shortcut map, window, focus widget): a press of a key still held counts as
// a repeat even when it comes unflagged, as X's repeats often do, so it fires
// no shortcut that refuses repeats, and a widget sees it as a repeat.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <optional>
#include <vector>

#include "platform/gui/InputRecorder.h"

namespace {

class Seen : public QWidget {
public:
    std::vector<std::optional<InputEvent>> presses;
    std::vector<bool> flags;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        presses.push_back(RecordingApplication::current());
        flags.push_back(event->isAutoRepeat());
    }
};

struct Window {
    Window() {
        auto* layout = new QVBoxLayout(&top);
        seen = new Seen;
        seen->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(seen);
        shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), &top);
        shortcut->setAutoRepeat(false);
        QObject::connect(shortcut, &QShortcut::activated, [this] { ++fired; });
        top.resize(200, 120);
        top.show();
        top.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&top));
        seen->setFocus();
    }
    // One press or release as the window system delivers it, a few
    // milliseconds after the last.
    void press(Qt::Key key) {
        QTest::qWait(3);
        QTest::sendKeyEvent(QTest::Press, top.windowHandle(), key, QString(), Qt::NoModifier);
    }
    void release(Qt::Key key) {
        QTest::qWait(3);
        QTest::sendKeyEvent(QTest::Release, top.windowHandle(), key, QString(), Qt::NoModifier);
    }

    QWidget top;
    Seen* seen = nullptr;
    QShortcut* shortcut = nullptr;
    int fired = 0;
};

}  // namespace

TEST(KeyRepeat, AnUnflaggedPressOfAHeldKeyFiresNoShortcutThatRefusesRepeats) {
    Window window;
    window.press(Qt::Key_Escape);
    EXPECT_EQ(window.fired, 1);
    for (int i = 0; i < 3; ++i)
        window.press(Qt::Key_Escape);
    EXPECT_EQ(window.fired, 1) << "the held key's presses are repeats";
    // As with a flagged repeat, the shortcut that refuses it still takes it.
    EXPECT_TRUE(window.seen->presses.empty());
    window.release(Qt::Key_Escape);
    window.press(Qt::Key_Escape);
    EXPECT_EQ(window.fired, 2) << "after the release a press is a fresh one";
    window.release(Qt::Key_Escape);
}

TEST(KeyRepeat, AFreshPressOfEachKeyIsNoRepeatAndTheFocusLeavingForgetsHeldKeys) {
    Window window;
    window.press(Qt::Key_A);
    window.press(Qt::Key_B);
    window.press(Qt::Key_A);
    ASSERT_EQ(window.seen->presses.size(), 3u);
    EXPECT_FALSE(window.seen->presses[0]->isRepeat);
    EXPECT_FALSE(window.seen->presses[1]->isRepeat);
    EXPECT_TRUE(window.seen->presses[2]->isRepeat) << "A was never released";
    window.release(Qt::Key_A);
    window.release(Qt::Key_B);

    // A key whose release went to another window is not held for ever.
    window.press(Qt::Key_C);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window.top.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.top));
    window.seen->setFocus();
    window.press(Qt::Key_C);
    ASSERT_EQ(window.seen->presses.size(), 5u);
    EXPECT_FALSE(window.seen->presses[4]->isRepeat);
    window.release(Qt::Key_C);
}
