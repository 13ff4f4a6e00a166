/*
 * Checks the shift's screen over a real session: what is shown in each scene and language, how
 * clicks and held keys turn into moves, and how the result comes out in pixels and text layout.
 * Screen puts a session and its view into a shown window; a test changes the session or presses a
 * button, calls refreshNow() and then looks the widgets up by object name. One test leaves the
 * refresh out to show that changes reach the screen through the event loop. Widgets can exist and
 * be hidden, so tests ask shows() and not just for a pointer. Free helpers send a held key, wait
 * for a layout to come to rest and put the session into a capturing turn without a microphone.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "checks/Checks.h"
#include "course/LanguagePack.h"
#include "kit/gui/DraftEditor.h"
#include "kit/gui/FitText.h"
#include "shift/ShiftSession.h"
#include "shift/gui/Kitchen.h"
#include "shift/gui/ShiftAnswerPanel.h"
#include "shift/gui/ShiftChoiceStyle.h"
#include "shift/gui/ShiftProcedure.h"
#include "shift/gui/ShiftReceipt.h"
#include "shift/gui/ShiftView.h"
#include "support/Contrast.h"
#include "support/WaitFor.h"
#include "voice/CaptureWindow.h"

namespace {

using Action = DinnerShift::Action;
using Scene = DinnerShift::Scene;
using Phase = ShiftSession::InputPhase;
using Qt::StringLiterals::operator""_s;
// Stands for a move with no input event behind it, which the session's click and key guards let
// through.
const std::optional<InputEvent> none;

// A scripted session and its screen in a shown window.
struct Screen {
    // The session is scripted, with true as its third argument, so it takes a given set of rush
    // orders and starts a spoken turn without an active application.
    explicit Screen(const LanguagePack& pack = LanguagePack::english(), QSize size = QSize(960, 710))
        : session(std::make_unique<ShiftSession>(pack, QString(), true)) {
        // Belongs to the window once the layout takes it in. The callback counts how often the
        // view asks to leave, and it holds `this`, so a Screen has to stay where it was built.
        view = new ShiftView(session.get(), [this] { ++exits; });
        window.setWindowFlag(Qt::FramelessWindowHint);
        auto* layout = new QVBoxLayout(&window);
        // Without margins the view is as wide as the window, so a test that asks for 850 gets a
        // view of 850.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        window.resize(size);
        window.show();
        // Keys sent to the window reach the focused widget, and for that the window has to be the
        // active one.
        window.activateWindow();
        // A constructor cannot return through ASSERT, so a window that fails to appear is reported
        // and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The events of showing the window are handled first; then the session's state is drawn at
        // once, without waiting for the view's own update.
        QApplication::processEvents();
        view->refreshNow();
    }

    // Makes each move for the scene of the moment, so none is refused as stale, and redraws once
    // at the end. A move the scene does not offer passes without a report, which is why tests that
    // need a certain scene assert it afterwards.
    void play(std::initializer_list<Action> script) {
        for (Action action : script)
            session->choose(action, session->state().scene, none);
        view->refreshNow();
    }

    // Searches the view and everything nested in it. The result is null when no widget has both
    // the name and the type, so a wrong type looks the same as a missing widget.
    template <typename T = QWidget>
    T* find(const QString& name) const {
        return view->findChild<T*>(name);
    }
    // Present and shown.
    bool shows(const QString& name) const {
        QWidget* widget = find(name);
        // isVisibleTo() asks whether the widget would show if the view did, so a hidden window or
        // a scrolled-away position does not change the answer.
        return widget != nullptr && widget->isVisibleTo(view);
    }
    // Tries a label first and a button second. A name that fits neither gives an empty string, so
    // a missing widget shows up as a text mismatch and not as a null pointer.
    QString text(const QString& name) const {
        if (auto* label = find<FitLabel>(name))
            return label->text();
        if (auto* button = find<QAbstractButton>(name))
            return button->text();
        return {};
    }

    // Declared before the window because members are destroyed in reverse order: the window
    // deletes the view, its child, while the session the view points to is still alive.
    std::unique_ptr<ShiftSession> session;
    QWidget window;
    ShiftView* view = nullptr;
    int exits = 0;
};

// Sends what a keyboard sends for a held key: one press, `repeats` presses flagged as automatic,
// and one release. With the default that makes four presses, of which a button may act on the
// first alone.
void holdKey(QWidget* target, Qt::Key key, int repeats = 3) {
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    // Goes straight to the target, whatever has the focus. sendEvent() delivers before it returns
    // and takes no ownership, so the events can be locals.
    QApplication::sendEvent(target, &down);
    for (int i = 0; i < repeats; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, text, true);
        QApplication::sendEvent(target, &repeat);
    }
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
}

// The right edge of `widget` in `frame`'s coordinates, one past its last pixel.
int rightIn(QWidget* widget, QWidget* frame) {
    // A widget that starts at x 10 and is 100 wide gives 110, so taking this from the left edge of
    // a neighbour yields the free pixels between them.
    return widget->mapTo(frame, QPoint(widget->width(), 0)).x();
}

// Runs the events until `widget` has kept its size a few rounds: the
// scroll area fits its content after the layout, a round later.
void settle(QWidget* widget) {
    QSize last;
    int same = 0;
    EXPECT_TRUE(waitFor([&] {
        // A change of size starts the count again. `last` begins as an invalid size, which no
        // laid-out widget has, so the first round counts 0 and the wait ends on the sixth at the
        // earliest, after 0, 1, 2, 3, 4, 5.
        same = widget->size() == last ? same + 1 : 0;
        last = widget->size();
        return same >= 5;
    }));
}

// Opens the answer and starts a capturing turn of `limit`.
void capture(ShiftSession& session, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    session.openAnswer();
    session.listen();
    // listen() leaves the turn preparing. The window is armed before the `started` event moves the
    // turn to listening, so the time left can be shown from then on. No recorder is involved: the
    // event called here takes its place.
    session.listener().arm(std::make_shared<CaptureWindow>(limit));
    session.listener().inputEvent(AnswerInputEvent::started);
}

}  // namespace

// Takes one session through `intro`, `pending` and `second` and then changes the language there,
// so it also shows that widgets of an earlier scene are put away.
TEST(ShiftView, TheLessonCardFollowsTheSceneTable) {
    Screen screen;
    // Intro: one primary start with an arrow and no letter, the rush entry.
    ASSERT_TRUE(screen.shows("shift.start"));
    auto* start = screen.find<ShiftChoiceStyle>("shift.start");
    EXPECT_EQ(start->text(), QStringLiteral("Start shift"));
    EXPECT_TRUE(start->primary());
    EXPECT_TRUE(start->letter().isEmpty());
    EXPECT_EQ(start->trailingSymbol(), QStringLiteral("arrow.right"));
    EXPECT_TRUE(screen.shows("shift.rush"));
    EXPECT_FALSE(screen.shows("shift.answer"));
    EXPECT_EQ(screen.text("shift.speaker"), QStringLiteral("Pel · AI"));
    EXPECT_FALSE(screen.shows("shift.stop"));
    EXPECT_TRUE(screen.shows("shift.procedure"));

    // Pending: reply and retry lettered A and B, no answer toggle.
    screen.play({Action::start, Action::check, Action::ask});
    ASSERT_EQ(screen.session->state().scene, Scene::pending);
    EXPECT_EQ(screen.find<ShiftChoiceStyle>("shift.reply")->letter(), QStringLiteral("A"));
    EXPECT_EQ(screen.find<ShiftChoiceStyle>("shift.retry")->letter(), QStringLiteral("B"));
    EXPECT_FALSE(screen.find<ShiftChoiceStyle>("shift.reply")->primary());
    EXPECT_FALSE(screen.shows("shift.answer"));
    EXPECT_FALSE(screen.shows("shift.rush"));
    EXPECT_TRUE(screen.shows("shift.stop"));
    EXPECT_EQ(screen.text("shift.speaker"), QStringLiteral("01 / Pel · AI coach"));
    // Counts by class and visibility, since a hidden button of the class is not a choice on offer.
    // The rush entry is of the same class and is left out by name.
    int shownChoices = 0;
    for (ShiftChoiceStyle* choice : screen.view->findChildren<ShiftChoiceStyle*>())
        shownChoices += choice->isVisibleTo(screen.view) && choice->objectName() != QStringLiteral("shift.rush");
    EXPECT_EQ(shownChoices, 2);

    // Second: no persona, the guest speaks; then in Vietnamese.
    screen.play({Action::reply, Action::retry, Action::next});
    ASSERT_EQ(screen.session->state().scene, Scene::second);
    EXPECT_EQ(screen.text("shift.speaker"), QStringLiteral("02 / Guest · Solo test"));
    EXPECT_TRUE(screen.shows("shift.answer"));
    EXPECT_FALSE(screen.shows("shift.procedure"));
    // The class is matched by its meta-object name, as text, so the string has to follow the class
    // if that is ever renamed.
    bool persona = false;
    for (QWidget* child : screen.view->findChildren<QWidget*>())
        persona |= QString::fromLatin1(child->metaObject()->className()) == QStringLiteral("CounterPel") &&
                   child->isVisibleTo(screen.view);
    EXPECT_FALSE(persona);
    screen.session->select(LanguagePack::vietnamese());
    screen.view->refreshNow();
    EXPECT_EQ(screen.text("shift.speaker"), QStringLiteral("02 / Khách · Tự làm"));
    // The chosen language leads and the other one becomes the translation: in Vietnamese the
    // caption holds `vi` and the translation `en`. The caption's locale follows the text it holds.
    EXPECT_EQ(screen.text("shift.caption"), DinnerShift::dialogue(Scene::second).vi);
    EXPECT_EQ(screen.text("shift.translation"), DinnerShift::dialogue(Scene::second).en);
    EXPECT_EQ(screen.find("shift.caption")->locale().name(), QStringLiteral("vi_VN"));
}

TEST(ShiftView, ADoubleClickOnAChoiceMakesOneMove) {
    Screen screen;
    screen.play({Action::start});
    ShiftChoiceStyle* check = screen.find<ShiftChoiceStyle>("shift.check");
    ASSERT_NE(check, nullptr);
    // Taken once and used for both clicks, like a pointer that does not move between them.
    const QPoint at = check->rect().center();
    QTest::mouseClick(check, Qt::LeftButton, {}, at);
    ASSERT_EQ(screen.session->state().scene, Scene::checked);
    // The screen redraws between the two clicks: the second lands on the
    // button now in that place (retry), with a click count of 2.
    screen.view->refreshNow();
    // A refresh gives the same widget the next scene's choice, so the pointer found for `check`
    // now names the retry button. A second click that got through would therefore press something
    // the user has not aimed at.
    ASSERT_EQ(check->objectName(), QStringLiteral("shift.retry"));
    QTest::mouseDClick(check, Qt::LeftButton, {}, at);
    // The release that ends the double click must not count as a click of its own either.
    QTest::mouseRelease(check, Qt::LeftButton, {}, at);
    EXPECT_EQ(screen.session->state().scene, Scene::checked);
    // A retry from `checked` is a wrong move, so a second click that got through would show here
    // as 1.
    EXPECT_EQ(screen.session->state().mistakes, 0);
}

TEST(ShiftView, HoldingSpaceOnTheRushEntryStartsOneRushInPlaceOfTheCard) {
    Screen screen;
    ShiftChoiceStyle* rush = screen.find<ShiftChoiceStyle>("shift.rush");
    ASSERT_NE(rush, nullptr);
    int clicks = 0;
    // QAbstractButton sends clicked() for the space key on its release. The rush has to start from
    // the first press instead, so this signal must stay silent; otherwise the same key could act
    // twice.
    QObject::connect(rush, &QAbstractButton::clicked, [&] { ++clicks; });
    rush->setFocus(Qt::TabFocusReason);
    holdKey(rush, Qt::Key_Space);
    ASSERT_TRUE(screen.session->rush().has_value());
    EXPECT_EQ(clicks, 0);
    screen.view->refreshNow();
    EXPECT_FALSE(screen.shows("shift.card"));
    EXPECT_FALSE(screen.shows("shift.banner"));
    EXPECT_FALSE(screen.shows("shift.procedure"));
    EXPECT_FALSE(screen.shows("shift.stop"));
    EXPECT_TRUE(screen.shows("rush.stop"));
    EXPECT_TRUE(screen.shows("rush.view"));
    EXPECT_EQ(screen.text("rush.stop"), QStringLiteral("Stop"));
    EXPECT_TRUE(screen.shows("shift.exit"));
    EXPECT_TRUE(screen.shows("shift.en"));

    // Return on it does the same, once; a second rush is refused while open.
    const QUuid token = screen.session->rush()->token();
    // The events go straight to the entry, whether or not it is still on the screen. Comparing the
    // token shows that the open rush was not replaced by a new one.
    holdKey(rush, Qt::Key_Return);
    EXPECT_EQ(screen.session->rush()->token(), token);
}

// Judges the check box by the pixels that are drawn, once per language, because the label's text
// and width differ between them.
TEST(ShiftView, TheRushCoachBoxStandsOutFromItsPanelInEachLanguage) {
    for (const LanguagePack& pack : LanguagePack::all()) {
        SCOPED_TRACE(pack.id().toStdString());
        Screen screen(pack);
        screen.session->startRush(RushChallenge::fixture(), none);
        screen.view->refreshNow();
        auto* coach = screen.find<QCheckBox>("rush.coach");
        ASSERT_NE(coach, nullptr);
        ASSERT_TRUE(coach->isVisibleTo(screen.view));
        EXPECT_EQ(coach->text(), pack.isVietnamese() ? u"Hướng dẫn"_s : u"Coach me"_s);
        QStyleOptionButton option;
        option.initFrom(coach);
        // The style is asked where it puts the box, with the widget's own option, so the sample
        // points follow the box if its size or place changes.
        const QRect box = coach->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, coach);
        ASSERT_FALSE(box.isEmpty());
        // Widget coordinates are used as pixel positions in the picture, which holds at a device
        // pixel ratio of 1.
        const QImage shot = screen.view->grab().toImage();
        const QPoint corner = coach->mapTo(screen.view, box.topLeft());
        // Half way down the box, away from its corners, so that rounding there does not enter the
        // reading.
        const int middle = corner.y() + box.height() / 2;
        // Three pixels to the left of the box, on the panel itself.
        const QColor behind = shot.pixelColor(corner.x() - 3, middle);
        // The box's edge, its outer two columns, against the panel around it.
        double edge = 0;
        // The stronger of the two columns counts, so an edge whose outermost pixels are blended
        // into the panel can still pass on the next column.
        for (int dx : {0, 1})
            edge = std::max(edge, contrastRatio(shot.pixelColor(corner.x() + dx, middle), behind));
        EXPECT_GE(edge, 3.0) << "behind " << behind.name().toStdString();
    }
}

// Plays the rush to its end through the session and uses the screen only for the last step, the
// button that leaves it.
TEST(ShiftView, AFinishedRushReadsExitAndLeavesForTheIntro) {
    for (const LanguagePack& pack : LanguagePack::all()) {
        Screen screen(pack);
        screen.session->startRush(RushChallenge::fixture(), none);
        ASSERT_TRUE(screen.session->rush());
        using Input = RushChallenge::Input;
        for (int order = 0; order < 3; ++order) {
            // An order takes its evidence, an action and then `next`, in that sequence. The token
            // is read again for each input because an accepted one replaces it. The same answers
            // serve all three orders; only reaching the end matters here.
            for (const Input& input : {Input::evidence(RushChallenge::Evidence::one),
                                       Input::action(RushChallenge::Action::log), Input::next()})
                screen.session->rushChoose(input, screen.session->rush()->token(), none);
        }
        // A finished rush still exists but has no current order. That is the state in which the
        // button reads Exit and no longer Stop.
        ASSERT_FALSE(screen.session->rush()->current());
        screen.view->refreshNow();
        EXPECT_EQ(screen.text("rush.stop"), pack.isVietnamese() ? QStringLiteral("Thoát") : QStringLiteral("Exit"));
        // The same button that stops a running rush leaves a finished one. The shift beneath was
        // never started, so the screen returns to `intro` and its card.
        QTest::mouseClick(screen.find<QPushButton>("rush.stop"), Qt::LeftButton);
        screen.view->refreshNow();
        EXPECT_FALSE(screen.session->rush());
        EXPECT_EQ(screen.session->state().scene, Scene::intro);
        EXPECT_FALSE(screen.shows("rush.stop"));
        EXPECT_FALSE(screen.shows("shift.stop"));
        EXPECT_TRUE(screen.shows("shift.card"));
    }
}

TEST(ShiftView, HoldingSpaceOnDoneSpeakingFinishesOnce) {
    Screen screen;
    screen.play({Action::start});
    capture(*screen.session);
    int finishing = 0;
    const auto installed = screen.session->listener().inputEvent;
    // Wraps the callback that belongs to the turn: it counts the `finishing` events and passes
    // each event on, so the session still moves to `processing`. It has to be put in after
    // capture(), because listen() installs the callbacks of the new turn.
    screen.session->listener().inputEvent = [&](AnswerInputEvent event) {
        finishing += event == AnswerInputEvent::finishing;
        installed(event);
    };
    screen.view->refreshNow();
    ASSERT_TRUE(screen.session->micActive());
    QWidget* done = screen.find("shift.doneSpeaking");
    ASSERT_TRUE(screen.shows("shift.doneSpeaking"));
    done->setFocus(Qt::TabFocusReason);
    holdKey(done, Qt::Key_Space);
    // One, although the held key sends four presses.
    EXPECT_EQ(finishing, 1);
    EXPECT_EQ(screen.session->inputPhase(), Phase::processing);
}

// Each part of the session redraws what shows it by itself, through the
// event loop: the rush, the shift's own fields and the answer turn (whose
// panel also changes the card's layout when it opens or closes).
TEST(ShiftView, EachPartsChangeReachesTheScreenWithoutAnAskedRefresh) {
    Screen screen;
    ShiftSession& session = *screen.session;
    // The note has this text while the answer panel is closed and another while it is open. The
    // steps use it to see that the card's layout changed along with the panel.
    const QString roomy = QStringLiteral("Sandbox · No timer · No real payments");
    struct Step {
        const char* name;
        std::function<void()> act;
        std::function<bool()> shown;
    };
    // The order matters: each step starts from the state the one before it left, such as the
    // proposal that the spoken turn then has to remove.
    const Step steps[] = {
        {"the rush starts", [&] { session.startRush(RushChallenge::fixture(), none); },
         [&] { return screen.shows("rush.view"); }},
        {"the rush ends", [&] { session.stop(); }, [&] { return !screen.shows("rush.view"); }},
        {"a move of the shift", [&] { session.choose(Action::start, Scene::intro, none); },
         [&] { return screen.text("shift.step") == session.language().text(DinnerShift::title(Scene::first)); }},
        {"the answer panel opens", [&] { session.openAnswer(); },
         [&] { return screen.shows("shift.answerPanel") && screen.text("shift.sandbox") != roomy; }},
        {"a typed answer is proposed",
         [&] {
             auto* draft = screen.find<DraftEditor>("shift.draft");
             // ASSERT returns only from this lambda, which must be void for it to compile. The
             // step's wait then fails too, since no proposal comes.
             ASSERT_NE(draft, nullptr);
             draft->setText(QStringLiteral("check the receipt log"));
             session.checkAnswer();
         },
         [&] { return screen.shows("shift.proposal"); }},
        {"a spoken turn captures", [&] { capture(session); },
         [&] { return screen.text("shift.mic") == QStringLiteral("Listening") && !screen.shows("shift.proposal"); }},
        {"the answer panel closes", [&] { session.dismissAnswer(); },
         [&] {
             return !screen.shows("shift.answerPanel") && screen.text("shift.sandbox") == roomy &&
                    screen.text("shift.mic") == QStringLiteral("Mic off");
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // A condition that already holds would let the step pass without proving that its change
        // was drawn.
        ASSERT_FALSE(step.shown()) << "already shown before the change";
        step.act();
        // No refreshNow() here: waitFor() runs the events, and the view has to redraw itself from
        // the session's signals.
        EXPECT_TRUE(waitFor(step.shown, std::chrono::seconds(10)));
    }
}

// Checks the panel's two faces, the idle draft and the waiting proposal, and that one editor
// serves both. Replacing the editor on a refresh would lose the focus and the text being typed.
TEST(ShiftAnswerPanel, TypingOverAProposalBringsBackTheIdleDraft) {
    Screen screen;
    screen.play({Action::start});
    screen.session->openAnswer();
    screen.view->refreshNow();
    auto* draft = screen.find<DraftEditor>("shift.draft");
    ASSERT_NE(draft, nullptr);
    EXPECT_EQ(screen.session->editor(), draft);
    EXPECT_EQ(draft->accessibleName(), QStringLiteral("Private draft"));
    draft->setFocus();
    QTest::keyClicks(draft, QStringLiteral("check the receipt log"));
    screen.session->checkAnswer();
    screen.view->refreshNow();
    ASSERT_TRUE(screen.session->proposal());
    EXPECT_TRUE(screen.shows("shift.proposal"));
    EXPECT_TRUE(screen.shows("shift.confirm"));
    // While a proposal waits, the controls that would begin another answer are put away and
    // confirming takes their place.
    EXPECT_FALSE(screen.shows("shift.match"));
    EXPECT_FALSE(screen.shows("shift.waitForDone"));
    // The same editor is kept across refreshes.
    EXPECT_EQ(screen.find<DraftEditor>("shift.draft"), draft);

    // A typed key withdraws the proposal, so a confirmation cannot follow once the user has begun
    // to write something else.
    QTest::keyClick(draft, Qt::Key_X);
    screen.view->refreshNow();
    EXPECT_FALSE(screen.session->proposal());
    EXPECT_FALSE(screen.shows("shift.proposal"));
    EXPECT_FALSE(screen.shows("shift.confirm"));
    EXPECT_TRUE(screen.shows("shift.privateDraft"));
    EXPECT_EQ(screen.text("shift.privateDraft"), QStringLiteral("Private draft"));
    EXPECT_TRUE(screen.shows("shift.match"));
    EXPECT_TRUE(screen.shows("shift.listen"));
    ASSERT_TRUE(screen.shows("shift.waitForDone"));
    EXPECT_FALSE(screen.find<QCheckBox>("shift.waitForDone")->isChecked());
}

TEST(ShiftAnswerPanel, EscapeInTheDraftClosesOnlyThePanel) {
    Screen screen;
    screen.play({Action::start});
    screen.session->openAnswer();
    screen.view->refreshNow();
    auto* draft = screen.find<DraftEditor>("shift.draft");
    ASSERT_NE(draft, nullptr);
    draft->setFocus();
    // Sent to the window and not to the draft, so Qt's own delivery decides who gets it: the
    // focused draft comes first, and the screen's exit may act only if nothing nearer takes the
    // key.
    QTest::keyClick(screen.window.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(screen.session->answerOpen());
    EXPECT_EQ(screen.exits, 0);
    screen.view->refreshNow();
    // A widget given to deleteLater() goes only when its deferred-delete event is handled. Sending
    // those events now lets the lookup below see the draft gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(screen.find<DraftEditor>("shift.draft"), nullptr);
    // The session has to let go of the editor as well, or it would keep pointing to a widget that
    // no longer exists.
    EXPECT_EQ(screen.session->editor(), nullptr);

    // Elsewhere Escape is the screen's exit, once.
    screen.find("shift.check")->setFocus();
    QTest::keyClick(screen.window.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(screen.exits, 1);
}

// A proposal keeps the editor, but a spoken turn removes it. The private text goes with the widget
// and must not reappear in the editor that is built later.
TEST(ShiftAnswerPanel, TheDraftGoesForATurnAndComesBackEmpty) {
    Screen screen;
    screen.play({Action::start});
    screen.session->openAnswer();
    screen.view->refreshNow();
    auto* draft = screen.find<DraftEditor>("shift.draft");
    ASSERT_NE(draft, nullptr);
    // Turns null when the editor is destroyed, which the plain pointer could not show.
    QPointer<DraftEditor> old(draft);
    screen.session->listen();
    ASSERT_TRUE(screen.session->listening());
    screen.view->refreshNow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    EXPECT_FALSE(screen.shows("shift.match"));
    // Dismissing ends the turn. After the panel is opened again, the refresh builds a new editor
    // and the session holds that one.
    screen.session->dismissAnswer();
    screen.session->openAnswer();
    screen.view->refreshNow();
    auto* fresh = screen.find<DraftEditor>("shift.draft");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->text().isEmpty());
    EXPECT_EQ(screen.session->editor(), fresh);
}

TEST(ShiftAnswerPanel, TheCountdownRoundsUpAndTheVietnameseWordsWithoutARecognizer) {
    struct Case {
        const LanguagePack& pack;
        const char* remaining;
        const char* header;
        const char* listen;
    };
    for (const Case& c :
         {Case{LanguagePack::english(), "13 s left", "One answer · On device only", "Listen"},
          Case{LanguagePack::vietnamese(), "13 giây còn lại", "Một câu trả lời · Chỉ trên máy", "Nghe"}}) {
        Screen screen(c.pack);
        screen.play({Action::start});
        screen.session->openAnswer();
        screen.view->refreshNow();
        // Read before the turn begins, while the panel is idle and still offers the Listen button.
        EXPECT_EQ(screen.text("shift.onDevice"), QString::fromUtf8(c.header));
        EXPECT_EQ(screen.text("shift.listen"), QString::fromUtf8(c.listen));
        screen.session->dismissAnswer();
        // With 12200 ms the time left is just under 12.2 s when it is read, and rounding up gives
        // 13. The 200 ms above the full second are the room for delay: after them the text would
        // say 12.
        capture(*screen.session, std::chrono::milliseconds(12200));
        screen.view->refreshNow();
        ASSERT_TRUE(screen.shows("shift.remaining"));
        EXPECT_EQ(screen.text("shift.remaining"), QString::fromUtf8(c.remaining));
    }
}

// Runs both languages, each with and without a proposal, since the length of the texts and the
// controls beside the draft both take room from the field.
TEST(ShiftAnswerPanel, TheDraftTakesTheColumnUnderItsNamedHeaderAt850) {
    struct Case {
        const LanguagePack& pack;
        bool proposed;
    };
    for (const Case& c : {Case{LanguagePack::english(), false}, Case{LanguagePack::vietnamese(), false},
                          Case{LanguagePack::english(), true}, Case{LanguagePack::vietnamese(), true}}) {
        const QString where = c.pack.id() + (c.proposed ? QStringLiteral(" proposal") : QStringLiteral(" idle"));
        Screen screen(c.pack, QSize(850, 680));
        // The guide scene, with the longest coaching line.
        screen.play({Action::start, Action::check, Action::retry, Action::retry});
        screen.session->openAnswer();
        screen.view->refreshNow();
        auto* draft = screen.find<DraftEditor>("shift.draft");
        ASSERT_NE(draft, nullptr) << where.toStdString();
        if (c.proposed) {
            // Answers with the label of the first choice on offer, in the pack's own language, so
            // the text matches in both languages without naming an action here.
            const Action offered = DinnerShift::options(screen.session->state().scene).first();
            draft->setText(c.pack.text(DinnerShift::label(offered)));
            screen.session->checkAnswer();
            screen.view->refreshNow();
            ASSERT_TRUE(screen.session->proposal()) << where.toStdString();
        }
        QApplication::processEvents();

        const QString name = c.pack(QStringLiteral("Private draft"));
        EXPECT_EQ(draft->accessibleName(), name) << where.toStdString();
        // The header that says the same sits right above the field.
        auto* label = screen.find<FitLabel>("shift.privateDraft");
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisibleTo(screen.view)) << where.toStdString();
        EXPECT_EQ(label->text(), name) << where.toStdString();
        auto* panel = screen.find<ShiftAnswerPanel>("shift.answerPanel");
        // Both rectangles are brought into the panel's coordinates, because the positions of two
        // widgets can be compared only within a common one.
        const QRect field(draft->mapTo(panel, QPoint()), draft->size());
        const QRect named(label->mapTo(panel, QPoint()), label->size());
        // bottom() is the last row inside a QRect, so a label ending on row 30 above a field
        // starting on row 31 has a gap of 1. The label may not overlap the field, and up to 12 is
        // accepted.
        EXPECT_LE(named.bottom(), field.top()) << where.toStdString();
        EXPECT_LE(field.top() - named.bottom(), 12) << where.toStdString();
        // The label starts at the field's left edge or up to 23 pixels to the right of it, so the
        // two read as one column.
        EXPECT_GE(named.left(), field.left()) << where.toStdString();
        EXPECT_LT(named.left(), field.left() + 24) << where.toStdString();
        // Room to read a typed answer: most of the column the choices fill.
        EXPECT_GE(field.width(), 0.6 * panel->width())
            << where.toStdString() << " " << field.width() << " of " << panel->width();
    }
}

// Compares the lightness of drawn pixels in three states: at rest, under the pointer and with the
// button held. The numbers below are fractions from 0, black, to 1, white.
TEST(ShiftView, TheScrollBarIsDrawnInTheScreensInkAndAnswersHoverAndPress) {
    Screen screen(LanguagePack::vietnamese(), QSize(850, 680));
    screen.play({Action::start, Action::check, Action::retry, Action::retry});
    screen.session->openAnswer();
    screen.view->refreshNow();
    QScrollBar* bar = screen.find<QScrollArea>("shift.scroll")->verticalScrollBar();
    // The open panel makes the content taller than the window, but the scroll area shows its bar
    // only after it has fitted the content, so the test waits for it.
    ASSERT_TRUE(waitFor([bar] { return bar->isVisible(); }));
    const QRect area(bar->mapTo(&screen.window, QPoint()), bar->size());
    // Where the style puts the handle and the longer stretch of bare track.
    QStyleOptionSlider option;
    // QScrollBar fills such an option in a protected method, so it is put together here. The style
    // needs the range, the position and the page step to work out where the handle lies.
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    const auto part = [&](QStyle::SubControl control) {
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, control, bar);
    };
    const QPoint grip = part(QStyle::SC_ScrollBarSlider).center();
    const QRect above = part(QStyle::SC_ScrollBarSubPage);
    const QRect below = part(QStyle::SC_ScrollBarAddPage);
    // When the bar is scrolled to one end, the stretch on that side is empty and its centre is no
    // point on the track, so the taller one is taken.
    const QPoint bare = (above.height() > below.height() ? above : below).center();
    ASSERT_FALSE(part(QStyle::SC_ScrollBarSlider).contains(bare));

    // `handle` and `track` are read at one point each, `lightest` over the whole bar, so a bright
    // arrow or border away from the two points is found as well.
    struct Drawn {
        double handle;
        double track;
        double lightest;  // anywhere in the bar
    };
    const auto drawn = [&] {
        // The repaint after a move or a press of the mouse has to be handled before the picture is
        // taken.
        QApplication::processEvents();
        const QImage shot = screen.window.grab().toImage();
        // The points are in the bar's coordinates; adding the bar's corner turns them into
        // positions in the picture of the window.
        const auto at = [&](QPoint point) { return shot.pixelColor(area.topLeft() + point).lightnessF(); };
        Drawn made{at(grip), at(bare), 0};
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                made.lightest = std::max<double>(made.lightest, shot.pixelColor(x, y).lightnessF());
        }
        return made;
    };
    // The two ends of the scale used below. At rest the handle must stay under their midpoint: for
    // a background of 0.2 and an ink of 0.9 that would be 0.55.
    const double background = Kitchen::teal().lightnessF();
    const double ink = Kitchen::paper().lightnessF();

    const Drawn still = drawn();
    // A dark track, near the screen's own colour, and a handle that stands
    // out from it without glaring.
    EXPECT_LT(std::abs(still.track - background), 0.1) << still.track;
    EXPECT_GT(still.handle - still.track, 0.12) << still.handle << " over " << still.track;
    EXPECT_LT(still.handle, (background + ink) / 2) << still.handle;
    // Nothing in the bar (no arrow, no bevel) is lighter than its handle.
    EXPECT_LE(still.lightest, still.handle + 0.02) << still.lightest;

    // The handle firms up under the pointer and again while held.
    QTest::mouseMove(bar, grip);
    const Drawn hovered = drawn();
    // Each state must be lighter than the one before by more than 0.03, so that the difference is
    // more than a rounding of colours. Even the strongest one stays below the ink.
    EXPECT_GT(hovered.handle, still.handle + 0.03) << hovered.handle << " from " << still.handle;
    // The button is kept down while the picture is taken; the release at the end lets the bar go
    // again.
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, grip);
    const Drawn pressed = drawn();
    EXPECT_GT(pressed.handle, hovered.handle + 0.03) << pressed.handle << " from " << hovered.handle;
    EXPECT_LT(pressed.handle, ink) << pressed.handle;
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, grip);
}

// Presses the real buttons and checks the session as well as the screen, so a button that only
// changed its own look would fail here.
TEST(ShiftView, LanguageButtonsAndTheStopButton) {
    Screen screen;
    auto* vi = screen.find<PaintedButton>("shift.vi");
    auto* en = screen.find<PaintedButton>("shift.en");
    EXPECT_EQ(en->text(), QStringLiteral("EN"));
    EXPECT_EQ(vi->accessibleName(), QStringLiteral("Tiếng Việt"));
    EXPECT_TRUE(en->selectedTrait());
    QTest::mouseClick(vi, Qt::LeftButton);
    screen.view->refreshNow();
    EXPECT_EQ(screen.session->language().id(), QStringLiteral("vi-VN"));
    EXPECT_TRUE(vi->selectedTrait());
    EXPECT_FALSE(en->selectedTrait());
    EXPECT_EQ(screen.text("shift.sandbox"), QStringLiteral("Mô phỏng · Không tính giờ · Không thu tiền thật"));
    EXPECT_EQ(screen.text("shift.banner"), QStringLiteral("Giờ cao điểm"));

    // `intro` shows no Stop button, so the shift has to be started before there is one to press.
    screen.play({Action::start});
    QTest::mouseClick(screen.find<QPushButton>("shift.stop"), Qt::LeftButton);
    screen.view->refreshNow();
    EXPECT_EQ(screen.session->state().scene, Scene::stopped);
    EXPECT_FALSE(screen.shows("shift.stop"));
    EXPECT_FALSE(screen.shows("shift.procedure"));
    EXPECT_TRUE(screen.shows("shift.clear"));
}

// The session ends with its window. Hiding, minimising and deleting a view in a snapshot must not
// be taken for that, because the shift would be lost: a closed session accepts no further move.
TEST(ShiftView, ClosingTheWindowClosesTheSessionAndHidingDoesNot) {
    {
        Screen screen;
        screen.window.hide();
        QApplication::processEvents();
        EXPECT_FALSE(screen.session->closed());
        // Shown again first, so that minimising and restoring start from a visible window.
        screen.window.show();
        screen.window.showMinimized();
        QApplication::processEvents();
        screen.window.showNormal();
        QApplication::processEvents();
        EXPECT_FALSE(screen.session->closed());
        screen.window.close();
        QApplication::processEvents();
        EXPECT_TRUE(screen.session->closed());
        // Names the scene the session is in after closing, so only the closed state and the
        // scene's own choices are left to refuse it.
        screen.session->choose(Action::start, Scene::stopped, none);
        EXPECT_NE(screen.session->state().scene, Scene::first);
    }
    // Two snapshot renders of one session close nothing.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv("TUTOR_QA_OUTPUT", dir.path().toUtf8());
    ShiftSession session(LanguagePack::english(), QString(), true);
    // Each pass builds a view of its own over the one session, so the end of the first view must
    // leave the session usable for the second.
    for (const char* name : {"one", "two"})
        Checks::snapshotView(new ShiftView(&session, [] {}), QString::fromLatin1(name), QSize(850, 680));
    // The variable belongs to the whole process and is removed again, so the tests that follow do
    // not see it.
    qunsetenv("TUTOR_QA_OUTPUT");
    EXPECT_FALSE(session.closed());
    // An accepted move shows that the session still works, beyond what the flag says.
    session.choose(Action::start, Scene::intro, none);
    EXPECT_EQ(session.state().scene, Scene::first);
}

TEST(ShiftView, TheReceiptTakesItsShareOfTheScrollArea) {
    struct Case {
        int window;
        int scroll;
        double paper;
    };
    // The scroll area is 56 narrower than the window, 794 for 850 and 969 for 1025, until the
    // width stops growing at 1120 and leaves 1064 for 1400. The receipt takes 35.5 percent of
    // that, 281.87 for 794, but no more than 344. At 969 the share is 343.995, just where the
    // limit sets in; at 1064 it would be 377.72.
    for (const Case& c : {Case{850, 794, 0.355 * 794}, Case{1025, 969, 344}, Case{1400, 1120 - 56, 344}}) {
        Screen screen(LanguagePack::english(), QSize(c.window, 710));
        QApplication::processEvents();
        auto* scroll = screen.find<QScrollArea>("shift.scroll");
        EXPECT_EQ(scroll->width(), c.scroll) << c.window;
        auto* receipt = screen.find<ShiftReceipt>("shift.receipt");
        // One pixel of tolerance covers shares that are not whole numbers, such as 281.87.
        EXPECT_NEAR(receipt->paperRect().width(), c.paper, 1.0) << c.window;
    }
}

// Looks each text up in the pack directly, with no screen involved. The list says nothing about
// where a text appears, so it has to be kept in step with the views by hand.
TEST(ShiftView, TheVietnamesePackHoldsEveryTextOfTheScreens) {
    // English key, the Vietnamese text the pack must give.
    const std::vector<std::pair<const char*, const char*>> pairs{
        {"Ready", "Sẵn sàng"},
        {"No ACK · Unknown", "Thiếu ACK · Chưa rõ"},
        {"Failed", "Thất bại"},
        {"Completed", "Đã hoàn tất"},
        {"Not requested", "Chưa yêu cầu"},
        {"Pending", "Đang chờ"},
        {"Signed off · 1 retry", "Đã duyệt · Thử lại 1 lần"},
        {"1 retry used", "Đã thử lại 1 lần"},
        {"Order", "Đơn"},
        {"Table 6", "Bàn 6"},
        {"Takeout", "Mang đi"},
        {"Total", "Tổng"},
        {"Payment", "Thanh toán"},
        {"Receipt log", "Sổ hóa đơn"},
        {"Exercise only", "Chỉ trong bài tập"},
        {"Incident logged locally", "Đã ghi sự cố trên máy"},
        {"Mai alerted", "Đã báo cho Mai"},
        {"Decision requested", "Đã yêu cầu quyết định"},
        {"Mai · Shift lead", "Mai · Trưởng ca"},
        {"Register clear", "Máy đã đặt lại"},
        {"Fictional procedure card · LK-07", "Thẻ quy trình giả định · LK-07"},
        {"Private draft", "Bản nháp riêng"},
        {"One answer · On device only", "Một câu trả lời · Chỉ trên máy"},
        {"Heard", "Đã nghe"},
        {"Proposed choice", "Lựa chọn đề xuất"},
        {"Wait for Done", "Chờ Nói xong"},
        {"Keeps the mic on through pauses for up to 20 seconds.",
         "Khi chọn, mic vẫn bật lúc bạn ngừng nói, tối đa 20 giây."},
        {"s left", "giây còn lại"},
        {"Done speaking", "Nói xong"},
        {"Voice detected", "Đã nhận giọng nói"},
        {"Check answer", "Kiểm tra câu trả lời"},
        {"Listen", "Nghe"},
        {"Confirm choice", "Xác nhận lựa chọn"},
        {"Cancel", "Hủy"},
        {"Listening", "Đang nghe"},
        {"Mic off", "Mic tắt"},
        {"Stop", "Dừng"},
        {"Back to tutor", "Về bài học"},
        {"Dinner rush", "Giờ cao điểm"},
        {"Sandbox · No timer · No real payments", "Mô phỏng · Không tính giờ · Không thu tiền thật"},
        {"Sandbox · No real payments", "Mô phỏng · Không thu tiền thật"},
        {"Fictional restaurant exercise only. No real POS or financial guidance.",
         "Bài tập nhà hàng giả định. Không dùng để vận hành máy thật hoặc tư vấn tài chính."},
        {"02 / Guest · Solo test", "02 / Khách · Tự làm"},
        {"01 / Pel · AI coach", "01 / Pel · AI hướng dẫn"},
        {"Read", "Đọc"},
        {"Interrupt", "Ngắt lời"},
        {"Continuous narration", "Tự động đọc"},
        {"No local voice · text only", "Thiếu giọng đọc · Chỉ văn bản"},
        {"Answer in your words", "Trả lời theo cách của bạn"},
    };
    // The English text is itself the key, down to the capitals and the middle dots, so an entry
    // covers a view only while both spell it alike. Both literals are UTF-8 and are converted
    // before the comparison.
    const LanguagePack& vi = LanguagePack::vietnamese();
    for (const auto& [english, vietnamese] : pairs)
        EXPECT_EQ(vi(QString::fromUtf8(english)), QString::fromUtf8(vietnamese)) << english;
}

TEST(ShiftView, TheRushScreenTakesOnePressPerHeldKeyAndPerDoubleClick) {
    Screen screen;
    screen.session->startRush(RushChallenge::fixture(), none);
    screen.view->refreshNow();
    auto* one = screen.find<QAbstractButton>("rush.evidence.one");
    ASSERT_NE(one, nullptr);
    ASSERT_TRUE(one->isVisibleTo(screen.view));
    const QUuid token = screen.session->rush()->token();
    one->setFocus(Qt::TabFocusReason);
    // The first press is accepted and gives the rush a new token; the repeats and the release that
    // follow must not add a second input.
    holdKey(one, Qt::Key_Space);
    EXPECT_NE(screen.session->rush()->token(), token);
    const QUuid once = screen.session->rush()->token();
    // No refresh comes between the two holds, so the row may still be as it was drawn for the
    // first token. A whole new press on it has to leave the rush alone.
    holdKey(one, Qt::Key_Space);
    EXPECT_EQ(screen.session->rush()->token(), once);

    // A fresh rush: a double click locks the second row once.
    Screen fresh;
    fresh.session->startRush(RushChallenge::fixture(), none);
    fresh.view->refreshNow();
    auto* two = fresh.find<QAbstractButton>("rush.evidence.two");
    ASSERT_NE(two, nullptr);
    const QUuid before = fresh.session->rush()->token();
    QTest::mouseClick(two, Qt::LeftButton);
    const QUuid after = fresh.session->rush()->token();
    EXPECT_NE(after, before);
    // Follows a single click that was already accepted, as the second half of a real double click
    // does. Neither this nor the release may change the token again.
    QTest::mouseDClick(two, Qt::LeftButton);
    QTest::mouseRelease(two, Qt::LeftButton);
    EXPECT_EQ(fresh.session->rush()->token(), after);
    // The row chosen by the first click is still the evidence: the second click has neither
    // cleared nor replaced it.
    EXPECT_EQ(fresh.session->rush()->current()->evidence, RushChallenge::Evidence::two);
}

// The session's flag and the popover have to agree in both directions. Either side can close the
// card, and the other must follow.
TEST(ShiftView, TheProcedureCardOpensOverTheScreenAndItsDismissalTellsTheSession) {
    Screen screen(LanguagePack::vietnamese());
    QTest::mouseClick(screen.find<QAbstractButton>("shift.procedure"), Qt::LeftButton);
    ASSERT_TRUE(screen.session->procedureOpen());
    // The click sets the flag in the session at once; the refresh is what brings the popover up.
    screen.view->refreshNow();
    QWidget* popover = screen.find("shift.procedurePopover");
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->isVisible());
    auto* title = popover->findChild<FitLabel*>("shift.procedureTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Thẻ quy trình giả định · LK-07"));
    // Escape closes the card, not the screen.
    QTest::keyClick(popover, Qt::Key_Escape);
    // The key closes the popover with no refresh, and the session has to learn of it in the same
    // step. If its flag stayed set, the next refresh would bring the card back.
    EXPECT_FALSE(popover->isVisible());
    EXPECT_FALSE(screen.session->procedureOpen());
    EXPECT_EQ(screen.exits, 0);
    // The session closing the card closes it too.
    screen.session->showProcedure(true);
    screen.view->refreshNow();
    EXPECT_TRUE(popover->isVisible());
    // An accepted move closes the card in the session, and the popover follows with the refresh.
    screen.session->choose(Action::start, Scene::intro, none);
    screen.view->refreshNow();
    EXPECT_FALSE(popover->isVisible());
}

TEST(ShiftView, TheProcedureCardShowsEveryLineOfEachRuleOnItsNumbersBaseline) {
    // In the live popover and drawn alone, centred as the snapshots draw it.
    for (const LanguagePack& pack : LanguagePack::all()) {
        Screen screen(pack);
        QTest::mouseClick(screen.find<QAbstractButton>("shift.procedure"), Qt::LeftButton);
        screen.view->refreshNow();
        QApplication::processEvents();
        QWidget* popover = screen.find("shift.procedurePopover");
        ASSERT_NE(popover, nullptr);
        ASSERT_TRUE(popover->isVisible());
        QWidget alone;
        auto* centred = new QVBoxLayout(&alone);
        // With an alignment the layout gives the card its own preferred size and does not stretch
        // it, so the rules wrap at the width the card asks for.
        centred->addWidget(new ShiftProcedure(pack), 0, Qt::AlignCenter);
        alone.resize(960, 710);
        alone.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&alone));
        QApplication::processEvents();
        // The same checks run on both hosts, since the room a card is given, and with it the
        // wrapping, may differ between them.
        for (QWidget* host : {popover, &alone}) {
            auto* card = host->findChild<ShiftProcedure*>();
            ASSERT_NE(card, nullptr);
            for (int i = 1; i <= 3; ++i) {
                SCOPED_TRACE(pack.id().toStdString() + (host == popover ? " popover" : " alone") + " rule " +
                             std::to_string(i));
                auto* rule = card->findChild<FitLabel*>(QStringLiteral("shift.rule.%1").arg(i));
                auto* number = card->findChild<FitLabel*>(QStringLiteral("shift.ruleNumber.%1").arg(i));
                ASSERT_NE(rule, nullptr);
                ASSERT_NE(number, nullptr);
                // Two things can lose text: the layout may cut it, or the label may be lower than
                // its wrapped lines need at its width. Each has its own check.
                const TextFit::Result fitted = rule->layout();
                EXPECT_FALSE(fitted.cut);
                EXPECT_GE(rule->height(), rule->heightForWidth(rule->width()))
                    << fitted.lines.size() << " lines: " << fitted.lines.join(QLatin1Char('|')).toStdString();
                // Number and rule are separate labels, so their baselines are compared in the
                // card's coordinates. The rule's first line is the one that counts, however many
                // lines it wraps to.
                EXPECT_EQ(number->mapTo(card, QPoint(0, number->firstBaseline())).y(),
                          rule->mapTo(card, QPoint(0, rule->firstBaseline())).y());
            }
        }
    }
}

TEST(ShiftView, TheSandboxNoteTakesOneLineWhereItFitsSitsOnTheTitlesBaselineAndKeepsClearOfTheScrollBar) {
    enum class Stage { intro, answer, done };
    // `lines` holds the note as it should be wrapped, one entry per line, and `scrolls` says
    // whether the content should be too tall for the window.
    struct Case {
        bool vietnamese;
        int width;
        Stage stage;
        QStringList lines;
        bool scrolls;
    };
    // With the panel closed the full note fits on one line even at 850. With it open the note
    // leaves out the part about the timer, and at this height the bar appears.
    const Case cases[] = {
        {false, 850, Stage::intro, {u"Sandbox · No timer · No real payments"_s}, false},
        {false, 960, Stage::intro, {u"Sandbox · No timer · No real payments"_s}, false},
        {true, 850, Stage::done, {u"Mô phỏng · Không tính giờ · Không thu tiền thật"_s}, false},
        {true, 960, Stage::done, {u"Mô phỏng · Không tính giờ · Không thu tiền thật"_s}, false},
        {true, 850, Stage::answer, {u"Mô phỏng · Không thu tiền thật"_s}, true},
        {false, 850, Stage::answer, {u"Sandbox · No real payments"_s}, true},
    };
    for (const Case& c : cases) {
        const LanguagePack& pack = c.vietnamese ? LanguagePack::vietnamese() : LanguagePack::english();
        SCOPED_TRACE(pack.id().toStdString() + " " + std::to_string(c.width) + " stage " +
                     std::to_string(int(c.stage)));
        // 850 goes with a height of 680 and 960 with 710; the height decides whether the content
        // has to scroll.
        Screen screen(pack, QSize(c.width, c.width == 850 ? 680 : 710));
        if (c.stage == Stage::answer) {
            screen.play({Action::start});
            screen.session->openAnswer();
        } else if (c.stage == Stage::done) {
            // Eight moves from `intro` through both parts of the shift. A refused one would stop
            // the rest from leading to `done`, which the assertion below reports.
            screen.play({Action::start, Action::check, Action::ask, Action::reply, Action::retry, Action::next,
                         Action::check, Action::close});
            ASSERT_EQ(screen.session->state().scene, Scene::done);
        }
        screen.view->refreshNow();
        // Whether there is a bar, and how wide the content is, depends on its final size, so
        // nothing is measured until that has stopped changing.
        settle(screen.find("shift.content"));
        auto* note = screen.find<FitLabel>("shift.sandbox");
        auto* title = screen.find<FitLabel>("shift.banner");
        auto* scroll = screen.find<QScrollArea>("shift.scroll");
        ASSERT_NE(note, nullptr);
        ASSERT_NE(title, nullptr);
        ASSERT_NE(scroll, nullptr);
        ASSERT_TRUE(note->isVisibleTo(screen.view));
        // Joined into one string, so a failure shows the words and the places where the line
        // broke.
        EXPECT_EQ(note->layout().lines.join(u'|').toStdString(), c.lines.join(u'|').toStdString());
        // The title and the note's first line share a baseline.
        EXPECT_EQ(note->mapTo(scroll, QPoint(0, note->firstBaseline())).y(),
                  title->mapTo(scroll, QPoint(0, title->firstBaseline())).y());
        QScrollBar* bar = scroll->verticalScrollBar();
        // Asserted, not just expected, because the positions checked in the two branches below
        // make sense only with the bar in the expected state.
        ASSERT_EQ(bar->isVisibleTo(scroll), c.scrolls);
        if (c.scrolls) {
            // The note and the lesson card end clear of the bar.
            const int barLeft = bar->mapTo(scroll, QPoint(0, 0)).x();
            // rightIn() gives the column after the note's last pixel, so a difference of 8 means
            // eight free columns before the bar.
            EXPECT_GE(barLeft - rightIn(note, scroll), 8);
            EXPECT_GE(barLeft - rightIn(screen.find("shift.card"), scroll), 8);
        } else {
            // With no bar the content keeps the whole width.
            EXPECT_EQ(rightIn(note, scroll), scroll->width());
        }
    }
}
