/*
 * Drives a push button, a check box, the symbol font and the keyboard-loss notice with Qt events
 * and checks what comes out. The button tests share Fixture, which shows the button under a line
 * editor and stores a Press for each activation signal. The signal handler reads the recorder at
 * once, because the recorder holds an event only while that event is being dispatched. A test
 * sends keys or clicks, then compares how many presses were reported with how many acted() lets
 * through. The remaining tests build their own widgets and read pixels, accessibility data or a
 * signal's arguments.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRawFont>
#include <QTest>
#include <QVBoxLayout>
#include <vector>

#include "kit/gui/Controls.h"
#include "partner/gui/PartnerWidgets.h"
#include "platform/InputEvent.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/InputRecorder.h"
#include "platform/gui/KeyLoss.h"
#include "platform/gui/Symbols.h"

namespace {

// What an owner sees of each activation: whether it came as a direct Space
// key-down, and the event the recorder held then.
struct Press {
    bool spaceDown;
    // Copied during the signal. Read after the dispatch had ended, the recorder would have nothing
    // left to give.
    std::optional<InputEvent> event;
};

// The host owns the layout, the editor and the button, so they are deleted with it. The signal
// handler keeps this object's address, so a Fixture has to stay where it was built; its QWidget
// member already rules out copies.
struct Fixture {
    QWidget host;
    QLineEdit* editor;
    KeyDownButton* button;
    std::vector<Press> presses;

    explicit Fixture(KeyDownButton::Space space) {
        auto* layout = new QVBoxLayout(&host);
        editor = new QLineEdit(&host);
        button = new KeyDownButton(space, &host);
        button->setTitle(QStringLiteral("Done speaking"));
        layout->addWidget(editor);
        layout->addWidget(button);
        // With the host as context, the connection ends when the host is destroyed.
        QObject::connect(button, &KeyDownButton::activated, &host, [this](bool spaceDown) {
            presses.push_back({spaceDown, RecordingApplication::current()});
        });
        host.show();
        host.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        QApplication::processEvents();
    }

    // A key event sent through the application, as the window system would.
    void key(QEvent::Type type, int qtKey, bool repeat) {
        // Space alone carries text, as a real key-down would; the other keys are sent with an
        // empty string.
        QKeyEvent event(type, qtKey, Qt::NoModifier, qtKey == Qt::Key_Space ? QStringLiteral(" ") : QString(), repeat);
        // Goes straight to the button whether or not it has the focus, and still passes through
        // the application object, where the recorder sees it.
        QApplication::sendEvent(button, &event);
    }

    // How many presses the deliberate rule lets through, a direct Space
    // key-down skipping it.
    int acted() const {
        int count = 0;
        // Each true adds 1. The rule is not asked about a direct Space key-down, because the left
        // side already decides.
        for (const Press& press : presses)
            count += press.spaceDown || deliberate(press.event);
        return count;
    }
};

TEST(KeyDownButton, SpaceActsOnItsFirstKeyDownAndNeverOnTheRelease) {
    struct Case {
        const char* name;
        KeyDownButton::Space space;
        int reported;  // activations the button emits for down, two repeats, up
        bool spaceDown;
    };
    // The direct button drops the repeats itself and reports 1 press. The other reports all 3
    // key-downs without the Space mark, and the rule then refuses the two repeats, so acted() is 1
    // both times.
    for (const Case& c : {Case{"direct", KeyDownButton::Space::direct, 1, true},
                          Case{"through the rule", KeyDownButton::Space::throughRule, 3, false}}) {
        SCOPED_TRACE(c.name);
        Fixture f(c.space);
        f.button->setFocus(Qt::TabFocusReason);
        f.key(QEvent::KeyPress, Qt::Key_Space, false);
        f.key(QEvent::KeyPress, Qt::Key_Space, true);
        f.key(QEvent::KeyPress, Qt::Key_Space, true);
        f.key(QEvent::KeyRelease, Qt::Key_Space, false);
        // Stops the test here on a wrong count, since front() on an empty vector is undefined.
        ASSERT_EQ(int(f.presses.size()), c.reported);
        EXPECT_EQ(f.presses.front().spaceDown, c.spaceDown);
        // Held once, it acts once: on its key-down.
        EXPECT_EQ(f.acted(), 1);
        ASSERT_TRUE(f.presses.front().event);
        EXPECT_EQ(f.presses.front().event->kind, InputEvent::Kind::keyDown);
        // The platform's own click on the release never came.
        EXPECT_FALSE(f.button->isDown());
    }
}

TEST(KeyDownButton, ClicksCarryTheirEventAndADoubleClickActsOnce) {
    for (KeyDownButton::Space space : {KeyDownButton::Space::direct, KeyDownButton::Space::throughRule}) {
        Fixture f(space);
        // Qt's double-click event is the second press.
        QTest::mouseClick(f.button, Qt::LeftButton);
        QTest::mouseDClick(f.button, Qt::LeftButton);
        // mouseDClick sends just the double-click event to the widget, so the release that
        // completes the second click is sent by hand.
        QTest::mouseRelease(f.button, Qt::LeftButton);
        // Two clicks; the second carries a click count of 2.
        ASSERT_EQ(f.presses.size(), 2u);
        for (const Press& press : f.presses) {
            EXPECT_FALSE(press.spaceDown);
            ASSERT_TRUE(press.event);
            EXPECT_EQ(press.event->kind, InputEvent::Kind::leftMouseUp);
        }
        // Both clicks are reported, but the rule refuses the one with count 2, so a double click
        // cannot act twice.
        EXPECT_EQ(f.acted(), 1);
    }
}

// Counts what acts rather than what is reported: an activation that the rule refuses would still
// pass.
TEST(KeyDownButton, ReturnAndKeypadEnterNeverAct) {
    Fixture f(KeyDownButton::Space::direct);
    f.button->setFocus(Qt::TabFocusReason);
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        f.key(QEvent::KeyPress, key, false);
        f.key(QEvent::KeyRelease, key, false);
    }
    EXPECT_EQ(f.acted(), 0);
}

TEST(KeyDownButton, AClickLeavesTheFocusInTheEditorAndTabReachesIt) {
    Fixture f(KeyDownButton::Space::direct);
    f.editor->setFocus();
    // Without this the later focus check could pass or fail for reasons unrelated to the click.
    ASSERT_EQ(QApplication::focusWidget(), f.editor);
    QTest::mouseClick(f.button, Qt::LeftButton);
    EXPECT_EQ(f.presses.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), f.editor);
    // Tab is not pressed here; the policy stands for it. TabFocus accepts the focus from Tab and
    // not from a click, which is also why the editor kept it.
    EXPECT_EQ(f.button->focusPolicy(), Qt::TabFocus);
}

TEST(KeyDownButton, ADisabledFillReplacesTheFadedLook) {
    KeyDownButton button;
    button.setTitle(QStringLiteral("Handover"));
    button.setColors(Qt::white, QColor(0x096475));
    button.setDisabledFill(QColor(0x526174));
    // No layout manages this button, so it needs a size before it can be grabbed.
    button.resize(button.sizeHint());
    // The middle of the top edge, three pixels down, where the fill is expected and not the title.
    const QPoint corner(button.width() / 2, 3);
    struct Case {
        bool enabled;
        QRgb fill;
    };
    for (const Case& c : {Case{true, 0xff096475}, Case{false, 0xff526174}}) {
        button.setEnabled(c.enabled);
        const QImage image = button.grab().toImage();
        // The match is exact, alpha included, so any fading blended over the disabled fill would
        // change the value and fail.
        EXPECT_EQ(image.pixel(corner), c.fill) << c.enabled;
    }
}

TEST(KeyDownButton, TheLiveTextBoxReadsAsACheckBoxWithItsState) {
    LiveTextBox box;
    box.setTitle(QStringLiteral("Live text"));
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->role(), QAccessible::CheckBox);
    EXPECT_EQ(access->text(QAccessible::Name), QStringLiteral("Live text"));
    EXPECT_FALSE(access->state().checked);
    // The same interface is read again after the change, so its state must follow the box and not
    // be a copy from the first query.
    box.setChecked(true);
    EXPECT_TRUE(access->state().checked);
    EXPECT_TRUE(access->state().checkable);
}

TEST(Symbols, EveryNameOfThePartnerScreenHasAGlyphInTheBundledFont) {
    const QStringList names{"arrow.left.arrow.right",
                            "book",
                            "book.closed",
                            "checkmark",
                            "cup.and.saucer",
                            "mic.fill",
                            "mic.slash",
                            "paintpalette",
                            "play.fill",
                            "rectangle.stack",
                            "speaker.wave.2",
                            "stop.fill",
                            "waveform"};
    // A raw font looks in one font alone. A normal QFont could hide a missing glyph by falling
    // back to another font.
    const QRawFont raw = QRawFont::fromFont(Fonts::symbols(24));
    ASSERT_TRUE(raw.isValid());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(Symbols::has(name));
        const QString glyph = Symbols::glyph(name);
        // One UTF-16 unit, so at(0) is the whole character and not half of a surrogate pair.
        ASSERT_EQ(glyph.size(), 1);
        EXPECT_TRUE(raw.supportsCharacter(glyph.at(0)));
        const QImage image = Symbols::pixmap(name, Qt::black, 24).toImage();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) > 128;
        // A character can be present in the font and still draw nothing, so this counts the pixels
        // that are more than half opaque.
        EXPECT_GT(inked, 12);
    }
}

TEST(KeyLoss, EachWindowThatLosesTheKeyboardIsReportedOnce) {
    QWidget first;
    QWidget second;
    std::vector<QWidget*> lost;
    const QMetaObject::Connection watching =
        QObject::connect(&KeyLoss::instance(), &KeyLoss::resigned, [&](QWidget* window) { lost.push_back(window); });
    first.show();
    first.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
    // Activating the first window may itself have taken the keyboard from another one; that report
    // is not part of this test.
    lost.clear();
    second.show();
    second.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&second));
    EXPECT_EQ(lost, std::vector<QWidget*>{&first});
    first.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
    EXPECT_EQ(lost, (std::vector<QWidget*>{&first, &second}));
    // A check reports one itself.
    KeyLoss::report(&second);
    EXPECT_EQ(lost.back(), &second);
    // The KeyLoss instance outlives this test, while the handler refers to the local vector, so
    // the connection must not remain.
    QObject::disconnect(watching);
}

}  // namespace
