/*
 * Tests the parts of the shift screen one at a time, from the input recorder up to saved pictures.
 * Receipt tests replay a list of actions into a DinnerShift with played(), build a ShiftReceipt
 * from it and look up its labels by object name with find(). Appearance is judged on pixels:
 * picture() keeps the background transparent so that alpha can be measured, while other tests use
 * grab() or read back a saved PNG. The recorder tests read the current event from inside widget
 * handlers, which works only when the application object is a RecordingApplication.
 */
#include <gtest/gtest.h>

#include <QtTest/qtestspontaneevent.h>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "checks/Checks.h"
#include "course/LanguagePack.h"
#include "kit/gui/Controls.h"
#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "persona/gui/Avatar.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/InputRecorder.h"
#include "platform/gui/Symbols.h"
#include "shift/DinnerShift.h"
#include "shift/gui/CounterPel.h"
#include "shift/gui/Kitchen.h"
#include "shift/gui/ShiftChoiceStyle.h"
#include "shift/gui/ShiftProcedure.h"
#include "shift/gui/ShiftReceipt.h"

namespace {

using Action = DinnerShift::Action;
using Scene = DinnerShift::Scene;

// Keeps the recorder's event at each dispatch it receives.
class Recording : public QWidget {
public:
    // An entry is empty when the handler ran while the recorder held nothing, as happens for a
    // right click.
    std::vector<std::optional<InputEvent>> seen;

protected:
    void mousePressEvent(QMouseEvent*) override { seen.push_back(RecordingApplication::current()); }
    void mouseReleaseEvent(QMouseEvent*) override { seen.push_back(RecordingApplication::current()); }
    void mouseDoubleClickEvent(QMouseEvent*) override { seen.push_back(RecordingApplication::current()); }
    void keyPressEvent(QKeyEvent*) override { seen.push_back(RecordingApplication::current()); }
    void keyReleaseEvent(QKeyEvent*) override { seen.push_back(RecordingApplication::current()); }
};

// The expected value for a mouse event: the fields not set here keep their defaults.
InputEvent mouse(InputEvent::Kind kind, int count) {
    InputEvent event;
    event.kind = kind;
    event.clickCount = count;
    return event;
}

// Each action applies to the scene that the one before it left, so the order of the script
// matters. An empty script gives the shift in its first scene.
DinnerShift played(const std::vector<Action>& script) {
    DinnerShift shift;
    for (Action action : script)
        shift.choose(action);
    return shift;
}

template <typename T>
T* find(QWidget& root, const char* name) {
    // Searches all levels below root and returns null when no child has both the name and the
    // type. Tests use that null to show that a part is absent.
    return root.findChild<T*>(QString::fromLatin1(name));
}

// The widget alone on a transparent canvas (grab() fills the window colour
// first).
QImage picture(QWidget& widget) {
    // A new QImage has undefined contents, so the fill is needed before alpha values mean
    // anything. The format must have an alpha channel for the same reason.
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // By default render() also draws the window background. Passing DrawChildren alone leaves that
    // out, so pixels the widget does not paint stay at alpha 0.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Names the output folder for as long as the object lives. The destructor runs even when a failed
// ASSERT returns early, so the variable does not leak into later tests; it is removed, not set
// back to an earlier value.
struct Output {
    explicit Output(const QString& value) { qputenv("TUTOR_QA_OUTPUT", value.toUtf8()); }
    ~Output() { qunsetenv("TUTOR_QA_OUTPUT"); }
};

}  // namespace

TEST(InputRecorder, AClickIsOnePressAndOneReleaseOfCountOneAndNothingIsHeldAfter) {
    // The recorder is the application object itself. With a plain QApplication the checks below
    // would have no recorder to test.
    ASSERT_NE(qobject_cast<RecordingApplication*>(qApp), nullptr);
    Recording widget;
    widget.resize(80, 40);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QTest::mouseClick(&widget, Qt::LeftButton);
    ASSERT_EQ(widget.seen.size(), 2u);
    EXPECT_EQ(widget.seen[0], mouse(InputEvent::Kind::leftMouseDown, 1));
    EXPECT_EQ(widget.seen[1], mouse(InputEvent::Kind::leftMouseUp, 1));
    // The click is over, so nothing is current. This is why the handlers have to copy the event
    // while they run.
    EXPECT_FALSE(RecordingApplication::current());

    // A double click: Qt's double-click event is the second press.
    widget.seen.clear();
    QTest::mouseClick(&widget, Qt::LeftButton);
    QTest::mouseDClick(&widget, Qt::LeftButton);
    // Completes the second click, as mouseDClick sends no release here. Entries 0 and 1 belong to
    // the first click, 2 and 3 to the second.
    QTest::mouseRelease(&widget, Qt::LeftButton);
    ASSERT_EQ(widget.seen.size(), 4u);
    EXPECT_EQ(widget.seen[2], mouse(InputEvent::Kind::leftMouseDown, 2));
    EXPECT_EQ(widget.seen[3], mouse(InputEvent::Kind::leftMouseUp, 2));

    // Through the window, as the platform delivers it: counted once.
    widget.seen.clear();
    // On this route the application dispatches each event twice, first to the window and then to
    // the widget. Counting both would turn a single click into a click count of 2.
    QTest::mouseClick(widget.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_EQ(widget.seen.size(), 2u);
    EXPECT_EQ(widget.seen[0], mouse(InputEvent::Kind::leftMouseDown, 1));
    EXPECT_EQ(widget.seen[1], mouse(InputEvent::Kind::leftMouseUp, 1));

    // A right click holds nothing.
    widget.seen.clear();
    QTest::mouseClick(&widget, Qt::RightButton);
    ASSERT_EQ(widget.seen.size(), 2u);
    EXPECT_FALSE(widget.seen[0]);
}

TEST(InputRecorder, KeysCarryTheirCodeAndRepeatFlagAndNestedDispatchRestoresTheOuter) {
    Recording widget;
    // The last argument marks the press as a repeat, and the recorder has to carry that mark over.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(&widget, &repeat);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&widget, &up);
    ASSERT_EQ(widget.seen.size(), 2u);
    ASSERT_TRUE(widget.seen[0]);
    EXPECT_EQ(widget.seen[0]->kind, InputEvent::Kind::keyDown);
    EXPECT_TRUE(widget.seen[0]->isRepeat);
    EXPECT_EQ(widget.seen[0]->keyCode, InputEvent::space);
    ASSERT_TRUE(widget.seen[1]);
    EXPECT_EQ(widget.seen[1]->kind, InputEvent::Kind::keyUp);
    EXPECT_FALSE(widget.seen[1]->isRepeat);
    EXPECT_EQ(widget.seen[1]->keyCode, InputEvent::returnKey);

    struct Case {
        int key;
        bool special;
        // Compared only where special is true; the other cases carry 0 as a filler.
        int code;
    };
    // Qt's own values for Dollar, 1 and L are 36, 49 and 76. A keyCode() that passed unknown keys
    // through unchanged would therefore make them look like Return, Space and keypad Enter. What
    // they do map to is left open, as long as it is none of those three.
    for (const Case& c : {Case{Qt::Key_Return, true, 36}, Case{Qt::Key_Space, true, 49}, Case{Qt::Key_Enter, true, 76},
                          Case{Qt::Key_Dollar, false, 0}, Case{Qt::Key_1, false, 0}, Case{Qt::Key_L, false, 0},
                          Case{Qt::Key_Escape, false, 0}}) {
        const int code = RecordingApplication::keyCode(c.key);
        if (c.special)
            EXPECT_EQ(code, c.code) << c.key;
        else
            EXPECT_TRUE(code != 36 && code != 49 && code != 76) << c.key;
    }

    // A key event sent from inside a click: the key inside, the click after.
    class Nesting : public Recording {
    public:
        Recording* inner = nullptr;
        std::optional<InputEvent> after;

    protected:
        // The base handler records the press first. The key is then sent from inside this handler,
        // so its whole dispatch runs and ends before the handler goes on.
        void mousePressEvent(QMouseEvent* event) override {
            Recording::mousePressEvent(event);
            QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QApplication::sendEvent(inner, &key);
            // The key's dispatch has ended here but the mouse press has not, so the recorder must
            // hold the press again, not the key and not nothing.
            after = RecordingApplication::current();
        }
    };
    Recording inner;
    Nesting outer;
    outer.inner = &inner;
    QTest::mousePress(&outer, Qt::LeftButton);
    ASSERT_EQ(inner.seen.size(), 1u);
    ASSERT_TRUE(inner.seen[0]);
    EXPECT_EQ(inner.seen[0]->kind, InputEvent::Kind::keyDown);
    EXPECT_EQ(outer.after, mouse(InputEvent::Kind::leftMouseDown, 1));
    // Pairs with the press above, so that no button is left down for the tests that follow.
    QTest::mouseRelease(&outer, Qt::LeftButton);
    EXPECT_FALSE(RecordingApplication::current());
}

TEST(InputRecorder, AWindowSystemPressStampedAsThePreviousReleaseIsARepeat) {
    // X11 sends a held key's repeats as a release and a press with one
    // timestamp; the press must reach the widget as a repeat even when the
    // pair was not queued together.
    class Repeats : public QWidget {
    public:
        std::vector<bool> seen;

    protected:
        void keyPressEvent(QKeyEvent* event) override { seen.push_back(event->isAutoRepeat()); }
    };
    struct Case {
        const char* name;
        quint32 releaseScan;
        quint64 releaseTime;
        quint32 pressScan;
        quint64 pressTime;
        bool repeat;
    };
    // A repeat needs both the same scan code and the same stamp: 65 at 500 after 65 at 500 is one,
    // while 620 is a new press. In the last case the stamps are equal too, but 0 means that there
    // is no stamp, so equality proves nothing.
    for (const Case& c :
         {Case{"same stamp and key", 65, 500, 65, 500, true}, Case{"a later press", 65, 500, 65, 620, false},
          Case{"another key", 36, 500, 65, 500, false}, Case{"no stamp", 65, 0, 65, 0, false}}) {
        Repeats widget;
        // The Qt key is Space in all the cases, so in the one called another key the scan code
        // alone, 36 against 65, tells the two apart.
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, c.releaseScan, 0, 0, QStringLiteral(" "));
        up.setTimestamp(c.releaseTime);
        // Marks the event as coming from the window system, which is the kind of press this test
        // is about.
        QSpontaneKeyEvent::setSpontaneous(&up);
        // sendEvent would clear the window system's mark.
        qApp->notify(&widget, &up);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, c.pressScan, 0, 0, QStringLiteral(" "));
        down.setTimestamp(c.pressTime);
        QSpontaneKeyEvent::setSpontaneous(&down);
        qApp->notify(&widget, &down);
        ASSERT_EQ(widget.seen.size(), 1u) << c.name;
        EXPECT_EQ(widget.seen[0], c.repeat) << c.name;
    }
}

TEST(Symbols, EveryNameOfTheShiftScreensHasAGlyphInTheBundledFont) {
    const QStringList names{"arrow.clockwise",
                            "arrow.right",
                            "arrow.uturn.backward",
                            "arrow.uturn.backward.circle",
                            "barcode",
                            "bolt.fill",
                            "book",
                            "checkmark.circle",
                            "checkmark.circle.fill",
                            "checkmark.seal.fill",
                            "chevron.up",
                            "clock",
                            "creditcard",
                            "lock",
                            "lock.fill",
                            "mic",
                            "mic.fill",
                            "mic.slash",
                            "minus.circle",
                            "plus.circle",
                            "questionmark.circle",
                            "speaker.wave.2",
                            "square.and.pencil",
                            "stop.circle.fill",
                            "stop.fill",
                            "sun.max.fill",
                            "waveform",
                            "xmark.circle"};
    // Fixes the length of the list, so a name dropped by mistake fails here instead of quietly
    // going untested.
    ASSERT_EQ(names.size(), 28);
    const QRawFont raw = QRawFont::fromFont(Fonts::symbols(24));
    ASSERT_TRUE(raw.isValid());
    for (const QString& name : names) {
        ASSERT_TRUE(Symbols::has(name)) << name.toStdString();
        const QString glyph = Symbols::glyph(name);
        // A single UTF-16 unit, so the lookup below tests the complete character.
        ASSERT_EQ(glyph.size(), 1);
        EXPECT_TRUE(raw.supportsCharacter(glyph.at(0))) << name.toStdString();
    }
}

TEST(ReceiptPaper, TeethFillTheWidthAtAboutSixteenAndEightDeep) {
    struct Case {
        qreal width;
        int teeth;
    };
    // The count is the width divided by 16 and rounded down: 100 / 16 = 6.25 gives 6, and 31 / 16
    // = 1.94 gives 1, while 32 gives 2.
    for (const Case& c : {Case{320, 20}, Case{100, 6}, Case{20, 1}, Case{31, 1}, Case{32, 2}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(ReceiptPaper::teeth(c.width), c.teeth);
        const QPainterPath path = ReceiptPaper().path(QRectF(0, 0, c.width, 400));
        std::vector<qreal> tips, roots;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            // Skips the starting point and the curves of the top corners. Of the straight lines,
            // those ending at y 400 are tips and those ending at 392 are roots, which makes the
            // teeth 8 deep.
            if (e.type != QPainterPath::LineToElement)
                continue;
            if (qFuzzyCompare(e.y, 400.0))
                tips.push_back(e.x);
            else if (qFuzzyCompare(e.y, 392.0))
                roots.push_back(e.x);
        }
        ASSERT_EQ(int(tips.size()), c.teeth);
        // Each root, and the right edge.
        ASSERT_EQ(int(roots.size()), c.teeth + 1);
        // The teeth are stretched to fill the width exactly. At width 100 there are 6 of about
        // 16.67, so the first tip is at 8.33 and the last root at 100.
        const qreal s = c.width / c.teeth;
        for (int i = 0; i < c.teeth; ++i) {
            // Comparing by index also fixes the direction: the bottom edge must be drawn from left
            // to right.
            EXPECT_NEAR(roots[size_t(i)], s * i, 1e-9);
            EXPECT_NEAR(tips[size_t(i)], s * (i + 0.5), 1e-9);
        }
        EXPECT_NEAR(roots.back(), c.width, 1e-9);
        EXPECT_EQ(path.boundingRect(), QRectF(0, 0, c.width, 400));
    }
    // Rounded top corners, quadratic curves of radius 12.
    const QPainterPath path = ReceiptPaper().path(QRectF(0, 0, 320, 400));
    // The outline starts on the right edge, just below the corner. With the control point on the
    // paper's corner, the curve passes 3 units in from both edges, so a point 1 unit in lies
    // outside the paper.
    EXPECT_EQ(path.elementAt(0).x, 320);
    EXPECT_EQ(path.elementAt(0).y, 12);
    EXPECT_TRUE(path.contains(QPointF(160, 1)));
    EXPECT_FALSE(path.contains(QPointF(1, 1)));
    EXPECT_FALSE(path.contains(QPointF(319, 1)));
}

TEST(ShiftReceipt, MoneyAndTheItemsOfOrder84) {
    EXPECT_EQ(Kitchen::money(2650), QStringLiteral("$26.50"));
    EXPECT_EQ(Kitchen::money(1275), QStringLiteral("$12.75"));
    // Amounts are whole cents. Less than a dollar still gets a leading zero and two digits after
    // the point.
    EXPECT_EQ(Kitchen::money(5), QStringLiteral("$0.05"));

    ShiftReceipt receipt(DinnerShift(), LanguagePack::english());
    QStringList texts;
    // Gathers the texts of all labels, so the amounts are found wherever they stand on the
    // receipt. The two lines add up to the total: 23.00 + 3.50 = 26.50.
    for (FitLabel* label : receipt.findChildren<FitLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("$23.00")));
    EXPECT_TRUE(texts.contains(QStringLiteral("$3.50")));
    EXPECT_TRUE(texts.contains(QStringLiteral("$26.50")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2 × Chicken rice")));
    EXPECT_EQ(find<FitLabel>(receipt, "shift.order")->text(), QStringLiteral("Order #84"));
}

TEST(ShiftReceipt, EachSceneShowsItsStatusApprovalAndNotes) {
    struct Case {
        std::vector<Action> script;
        const char* order;
        const char* status;  // null: no ticket
        const char* approval;
        bool notes;
    };
    // Each script adds one action to the one before it, so the first failing case points to the
    // action at fault. The same check leads to Failed for order 84 and to Completed for order 85,
    // and moving on to the next order removes the approval and the notes.
    const std::vector<Case> cases{
        {{}, "Order #84", "Ready", nullptr, false},
        {{Action::start}, "Order #84", "No ACK · Unknown", nullptr, false},
        {{Action::start, Action::check}, "Order #84", "Failed", "Not requested", false},
        {{Action::start, Action::check, Action::ask}, "Order #84", "Failed", "Pending", true},
        {{Action::start, Action::check, Action::ask, Action::reply},
         "Order #84",
         "Failed",
         "Signed off · 1 retry",
         true},
        {{Action::start, Action::check, Action::ask, Action::reply, Action::retry},
         "Order #84",
         "Completed",
         "1 retry used",
         true},
        {{Action::start, Action::check, Action::ask, Action::reply, Action::retry, Action::next},
         "Order #85",
         "No ACK · Unknown",
         nullptr,
         false},
        {{Action::start, Action::check, Action::ask, Action::reply, Action::retry, Action::next, Action::check},
         "Order #85",
         "Completed",
         nullptr,
         false},
    };
    for (const Case& c : cases) {
        // Replayed from a new shift each time, so no case depends on the one before.
        const DinnerShift shift = played(c.script);
        SCOPED_TRACE(int(shift.scene));
        ShiftReceipt receipt(shift, LanguagePack::english());
        EXPECT_EQ(find<FitLabel>(receipt, "shift.order")->text(), QString::fromUtf8(c.order));
        EXPECT_EQ(find<FitLabel>(receipt, "shift.status")->text(), QString::fromUtf8(c.status));
        // Null in the table means that the label must not exist at all, which is stricter than an
        // empty text. When one is expected but missing, the comparison fails on an empty string
        // instead of reading through a null pointer.
        FitLabel* approval = find<FitLabel>(receipt, "shift.approval");
        if (c.approval == nullptr)
            EXPECT_EQ(approval, nullptr);
        else
            EXPECT_EQ(approval ? approval->text() : QString(), QString::fromUtf8(c.approval));
        EXPECT_EQ(find<FitLabel>(receipt, "shift.incident") != nullptr, c.notes);
        // The clear label belongs to a stopped shift, and no script here stops it.
        EXPECT_EQ(find<FitLabel>(receipt, "shift.clear"), nullptr);
    }

    // Pending: the three notes on three lines.
    ShiftReceipt pending(played({Action::start, Action::check, Action::ask}), LanguagePack::english());
    // The widget is wider than its paper because it also has to hold the shadow; widthForPaper()
    // converts one width into the other.
    pending.resize(ShiftReceipt::widthForPaper(282), 700);
    FitLabel* notes = find<FitLabel>(pending, "shift.incident");
    ASSERT_NE(notes, nullptr);
    // layout() gives the lines for a width without painting. The notes are one label, so this
    // checks that its line breaks fall between the notes and that none of them wraps at 240.
    EXPECT_EQ(notes->layout(240).lines,
              QStringList({QStringLiteral("1. Incident logged locally"), QStringLiteral("2. Mai alerted"),
                           QStringLiteral("3. Decision requested")}));
}

TEST(ShiftReceipt, StoppedShowsOnlyRegisterClearAndVietnameseKeepsNumbers) {
    DinnerShift stopped = played({Action::start});
    // Stopping is a call of its own and not one of the scripted actions, so played() cannot reach
    // this state.
    stopped.stop();
    ShiftReceipt clear(stopped, LanguagePack::english());
    ASSERT_NE(find<FitLabel>(clear, "shift.clear"), nullptr);
    EXPECT_EQ(find<FitLabel>(clear, "shift.clear")->text(), QStringLiteral("Register clear"));
    // Looked up as plain widgets, so a part left behind fails whatever its class is.
    for (const char* gone : {"shift.order", "shift.total", "shift.status"})
        EXPECT_EQ(clear.findChild<QWidget*>(QString::fromLatin1(gone)), nullptr) << gone;

    ShiftReceipt vi(DinnerShift(), LanguagePack::vietnamese());
    EXPECT_EQ(find<FitLabel>(vi, "shift.order")->text(), QStringLiteral("Đơn #84"));
    QStringList texts;
    for (FitLabel* label : vi.findChildren<FitLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("2 × Cơm gà")));
    EXPECT_TRUE(texts.contains(QStringLiteral("POS 03")));
    EXPECT_TRUE(texts.contains(QStringLiteral("$23.00")));
    EXPECT_TRUE(texts.contains(QStringLiteral("$26.50")));

    // The same shift again rebuilds nothing; a new language does.
    FitLabel* order = find<FitLabel>(vi, "shift.order");
    // Getting the same label object back shows that the contents were kept and not built again.
    vi.set(DinnerShift(), LanguagePack::vietnamese());
    EXPECT_EQ(find<FitLabel>(vi, "shift.order"), order);
    // The old pointer may now refer to a deleted label, so the label has to be looked up afresh.
    vi.set(DinnerShift(), LanguagePack::english());
    EXPECT_EQ(find<FitLabel>(vi, "shift.order")->text(), QStringLiteral("Order #84"));
}

TEST(ShiftReceipt, PaintsTornPaperAndItsShadowIntoItsOwnPicture) {
    ShiftReceipt receipt(DinnerShift(), LanguagePack::english());
    receipt.resize(ShiftReceipt::widthForPaper(282), 520);
    const QImage image = picture(receipt);
    const QRect paper = receipt.paperRect();
    // Three pixels below its top edge the paper shows the amber colour, not the paper colour.
    EXPECT_EQ(image.pixelColor(paper.center().x(), paper.top() + 3), Kitchen::amber());
    // Between two teeth at the bottom edge the shadow shows, not the paper.
    const int gapX = paper.left() + 1;
    const QColor gap = image.pixelColor(gapX, paper.bottom() - 1);
    EXPECT_NE(gap.rgb(), Kitchen::paper().rgb());
    // Below the paper, the shadow: dark and partly transparent.
    const QColor below = image.pixelColor(paper.center().x(), paper.bottom() + 4);
    EXPECT_GT(below.alpha(), 0);
    // The shadow is at most 18 % black: 255 * 0.18 = 45.9, with 1 added for rounding.
    EXPECT_LT(below.alpha(), 255 * 0.18 + 1);
    EXPECT_LT(below.red(), 20);
}

// The one divider draws the rule each screen drew before it with its own
// widget: a window-filled strip (the shift screen), a card of radius 0 (the
// rush receipt) and a painted strip (partner and drill screens), opaque or
// translucent over the screen's background.
TEST(Divider, DrawsTheRuleEachScreenDrewBefore) {
    struct Case {
        const char* name;
        QColor background;
        QColor colour;
        std::function<QWidget*(QWidget*, QColor)> before;
    };
    // autoFillBackground makes the widget paint its Window colour. Without it a child widget would
    // let the screen show through and draw no line.
    const auto windowFilled = [](QWidget* parent, QColor colour) {
        auto* line = new QWidget(parent);
        line->setAutoFillBackground(true);
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, colour);
        line->setPalette(palette);
        return line;
    };
    const auto card = [](QWidget* parent, QColor colour) {
        auto* line = new RoundedCard(parent);
        line->setFill(colour);
        line->setRadius(0);
        return line;
    };
    const Case cases[] = {
        {"shift", Kitchen::teal(), Kitchen::line(), windowFilled},
        {"rush receipt", Kitchen::paper(), Kitchen::line(), card},
        {"translucent card", Theme::ink(), Theme::alpha(Qt::white, 0.3), card},
        {"translucent strip", Theme::ink(), Theme::alpha(Qt::white, 0.3), windowFilled},
    };
    // Draws one line on row 2 of a screen 120 by 5, which leaves background rows above and below
    // it. The screen owns the line and deletes it on return, so only the image gets out.
    const auto drawn = [](QColor background, const std::function<QWidget*(QWidget*)>& make) {
        QWidget screen;
        screen.resize(120, 5);
        screen.setAutoFillBackground(true);
        QPalette palette = screen.palette();
        palette.setColor(QPalette::Window, background);
        screen.setPalette(palette);
        make(&screen)->setGeometry(0, 2, 120, 1);
        return screen.grab().toImage();
    };
    for (const Case& c : cases) {
        const QImage before = drawn(c.background, [&](QWidget* parent) { return c.before(parent, c.colour); });
        const QImage after = drawn(c.background, [&](QWidget* parent) { return new Divider(c.colour, parent); });
        EXPECT_EQ(after, before) << c.name;
        // Two pictures without any line would also be equal. These checks make sure that row 2 has
        // changed and that row 1 has not.
        EXPECT_NE(after.pixelColor(60, 2), c.background) << c.name;
        EXPECT_EQ(after.pixelColor(60, 1), c.background) << c.name;
    }

    // With no colour set, the drill screens' rule: the placeholder text of
    // the palette it is drawn under, at 45 %, read when it is painted.
    for (const QPalette& palette : {Theme::darkPalette(), Theme::lightPalette()}) {
        const QColor rule = Theme::alpha(palette.color(QPalette::Active, QPalette::PlaceholderText), 0.45);
        const QColor background = palette.color(QPalette::Window);
        const QImage before = drawn(background, [&](QWidget* parent) { return windowFilled(parent, rule); });
        const QImage after = drawn(background, [&](QWidget* parent) {
            auto* line = new Divider(parent);
            // Set after the divider exists, so a colour taken in its constructor would come from
            // the wrong palette and the pictures would differ.
            parent->setPalette(palette);
            return line;
        });
        EXPECT_EQ(after, before);
    }
}

TEST(ShiftChoiceStyle, TakesTheWidthAndAtLeast46AndEveryCornerPresses) {
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    // Without margins the button can take the full 400 pixels of the host, which the width check
    // relies on.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new ShiftChoiceStyle(false, &host);
    button->setTitle(QStringLiteral("Check the receipt log"));
    button->setLetter(QStringLiteral("B"));
    layout->addWidget(button);
    host.resize(400, 200);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_EQ(button->width(), 400);
    EXPECT_GE(button->height(), 46);
    EXPECT_EQ(button->text(), QStringLiteral("Check the receipt log"));
    // A long title wraps and makes it taller.
    EXPECT_GT(button->heightForWidth(120), button->heightForWidth(400));

    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
    // Two opposite corners, one pixel inside the edges. The whole rectangle has to take the click,
    // not just the painted shape.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 1, button->height() - 1));
    EXPECT_EQ(clicks, 2);
}

TEST(ShiftChoiceStyle, PressedKeepsTheLookAtThreeQuarters) {
    struct Case {
        bool primary;
        QColor fill;
    };
    for (const Case& c : {Case{false, QColor(0x19, 0x49, 0x4C)}, Case{true, Kitchen::amber()}}) {
        ShiftChoiceStyle button(c.primary);
        button.setTitle(QStringLiteral("Start shift"));
        button.resize(300, 46);
        // Near the bottom edge of the 46 pixel high button, below the title, so the fill is
        // sampled and not a letter.
        const QPoint inside(150, 40);
        const QColor normal = picture(button).pixelColor(inside);
        EXPECT_EQ(normal.rgb(), c.fill.rgb());
        EXPECT_EQ(normal.alpha(), 255);
        button.setDown(true);
        const QColor pressed = picture(button).pixelColor(inside);
        // Three quarters of full opacity: 255 * 0.75 = 191.25.
        EXPECT_NEAR(pressed.alpha(), 191, 2);
        // The colour itself must not change when pressed. The margin of 2 allows for rounding when
        // a partly transparent colour is stored and read back.
        EXPECT_NEAR(pressed.red(), c.fill.red(), 2);
        EXPECT_NEAR(pressed.green(), c.fill.green(), 2);
    }
}

// Pel at the counter and Pel's framed widget are both decoration, told
// apart from the painted controls beside them.
TEST(CounterPel, HiddenFromAssistiveTechnologyLikeTheAvatar) {
    QWidget host;
    auto* avatar = new Avatar(PelPose::idle, "", false, PelAvatar::pel, PelSky::observatory, PelAttention::none, &host);
    auto* counter = new CounterPel(PelPose::speak, QStringLiteral("Hello"), &host);
    auto* label = new FitLabel(&host);
    label->setText(QStringLiteral("Table 4"));
    // The casts give both pointers one type, which the initializer list needs.
    for (QWidget* decoration : {static_cast<QWidget*>(avatar), static_cast<QWidget*>(counter)}) {
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(decoration);
        ASSERT_NE(access, nullptr) << decoration->metaObject()->className();
        EXPECT_EQ(access->role(), QAccessible::NoRole) << decoration->metaObject()->className();
        EXPECT_TRUE(access->state().invisible) << decoration->metaObject()->className();
        EXPECT_EQ(access->childCount(), 0);
        EXPECT_TRUE(access->text(QAccessible::Name).isEmpty());
        // Although hidden, the interface still reports the host as its parent, so the
        // accessibility tree stays connected.
        EXPECT_EQ(access->parent(), QAccessible::queryAccessibleInterface(&host));
    }
    // The counterpart: a label in the same host keeps its role and its text, so the hiding comes
    // from the two decorations and not from the host.
    QAccessibleInterface* text = QAccessible::queryAccessibleInterface(label);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->role(), QAccessible::StaticText);
    EXPECT_EQ(text->text(QAccessible::Name), QStringLiteral("Table 4"));
}

TEST(CounterPel, ReduceMotionDrawsStillAndThePoseAloneRestartsTheClock) {
    CounterPel pel(PelPose::speak, QStringLiteral("Hello"));
    // Set explicitly, so the checks below do not depend on the default.
    pel.setReduceMotion(false);
    // The word is lower-cased for the frame, whatever case it was given in.
    EXPECT_EQ(pel.frame().word, QStringLiteral("hello"));
    EXPECT_FALSE(pel.frame().still);
    const auto began = pel.began();
    // Lets some time pass; otherwise a restarted clock could not be told from one that kept
    // running.
    QTest::qWait(5);
    // The pose is the same and only the word differs, so the movement must go on from where it
    // was.
    pel.set(PelPose::speak, QStringLiteral("world"));
    EXPECT_EQ(pel.began(), began);
    EXPECT_GT(pel.frame().t, 0);
    pel.set(PelPose::listen, QStringLiteral("world"));
    EXPECT_GT(pel.began(), began);

    pel.resize(112, 126);
    pel.show();
    // Animation needs two things at once, a shown widget and reduced motion switched off. The
    // steps below take away one and then the other.
    EXPECT_TRUE(pel.animating());
    pel.setReduceMotion(true);
    EXPECT_FALSE(pel.animating());
    const PelFrame still = pel.frame();
    // A still frame has time 0 and no word, even though the word was set above, so it looks the
    // same whenever it is drawn.
    EXPECT_EQ(still.t, 0);
    EXPECT_TRUE(still.word.isEmpty());
    EXPECT_TRUE(still.still);
    pel.hide();
    pel.setReduceMotion(false);
    // Motion is allowed again, but the widget is hidden, so there is nothing to animate.
    EXPECT_FALSE(pel.animating());

    // The figure is drawn whole, centred, in the frame it is given.
    pel.setReduceMotion(true);
    const QImage image = picture(pel);
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaque += image.pixelColor(x, y).alpha() > 200;
    // The widget has 112 * 126 = 14112 pixels. More than 1000 of them nearly opaque means that a
    // figure was drawn and not just faint traces.
    EXPECT_GT(opaque, 1000);
}

TEST(ShiftProcedure, CardIn380WithTheRulesOfItsLanguage) {
    ShiftProcedure vi(LanguagePack::vietnamese());
    EXPECT_EQ(vi.maximumWidth(), 380);
    EXPECT_EQ(find<FitLabel>(vi, "shift.procedureTitle")->text(), QStringLiteral("Thẻ quy trình giả định · LK-07"));
    // The object names count from 1 while the table of rules counts from 0.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(vi.findChild<FitLabel*>(QStringLiteral("shift.rule.%1").arg(i + 1))->text(),
                  DinnerShift::procedure()[i].vi);
    ShiftProcedure en(LanguagePack::english());
    EXPECT_EQ(find<FitLabel>(en, "shift.procedureTitle")->text(), QStringLiteral("Fictional procedure card · LK-07"));
    // The long third rule wraps and is never cut.
    FitLabel* third = find<FitLabel>(vi, "shift.rule.3");
    EXPECT_GE(third->layout(300).lines.size(), 3);
    // Checked together with the line count: a text cut short could also have three lines.
    EXPECT_FALSE(third->layout(300).cut);
    // A layout asks for heightForWidth() only when the widget says that its height depends on its
    // width.
    ASSERT_TRUE(vi.hasHeightForWidth());
    EXPECT_GT(vi.heightForWidth(380), 200);
}

TEST(SnapshotView, ASmallerCardSitsCentredAndAChangeMadeInPrepareIsDrawn) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Has to exist before snapshotView() is called, because the pictures are then read from this
    // folder. Being declared after the folder, it is destroyed first.
    Output output(dir.path());
    auto* card = new ShiftProcedure(LanguagePack::vietnamese());
    Checks::snapshotView(card, QStringLiteral("card"));
    // A missing file gives a null image, and the size check below then stops the test.
    const QImage image(dir.filePath(QStringLiteral("card.png")));
    ASSERT_EQ(image.size(), QSize(960, 710));
    // The card keeps its maximum width of 380, so it covers columns 290 to 669. The samples at 292
    // and 667 lie just inside it, those at 287 and 673 just outside, all on the middle row.
    const int left = (960 - 380) / 2;
    EXPECT_EQ(image.pixelColor(left + 2, 355).rgb(), Kitchen::paper().rgb());
    EXPECT_EQ(image.pixelColor(left + 377, 355).rgb(), Kitchen::paper().rgb());
    EXPECT_NE(image.pixelColor(left - 3, 355).rgb(), Kitchen::paper().rgb());
    EXPECT_NE(image.pixelColor(left + 383, 355).rgb(), Kitchen::paper().rgb());
    // Near the top of the picture there is no paper, so the card keeps its own height and is not
    // stretched to fill the view.
    EXPECT_NE(image.pixelColor(480, 5).rgb(), Kitchen::paper().rgb());
    EXPECT_EQ(image.pixelColor(480, 355).rgb(), Kitchen::paper().rgb());

    auto* label = new QLabel(QStringLiteral("x"));
    label->setAutoFillBackground(true);
    // A timer of 0 fires only when the event loop runs. The new colour can therefore reach the
    // picture only if events are processed between prepare and the drawing.
    Checks::snapshotView(label, QStringLiteral("prepared"), QSize(120, 80), [label](QWidget*) {
        // A refresh that prepare schedules, as a coalescing view does.
        QTimer::singleShot(0, label, [label] { label->setStyleSheet(QStringLiteral("background: rgb(200, 10, 10)")); });
    });
    const QImage prepared(dir.filePath(QStringLiteral("prepared.png")));
    // A point near the top left corner, away from the letter, so it shows the background that the
    // timer set.
    EXPECT_EQ(prepared.pixelColor(3, 3), QColor(200, 10, 10));
}
