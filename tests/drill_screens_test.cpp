// The handover and late-replies screens over scripted partner sessions:
// what they show in each state, what a click, a key or a shortcut does
// through the input-event recorder, and how their editors come and go.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QJsonObject>
#include <QKeyEvent>
#include <QShortcut>
#include <QStackedWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "drills/DrillGames.h"
#include "kit/gui/Announcer.h"
#include "partner/gui/PartnerView.h"
#include "persona/PelQuestionModel.h"
#include "platform/AppState.h"
#include "platform/AudioOutput.h"
#include "platform/Speech.h"
#include "support/DrillScreens.h"
#include "support/PacedOutput.h"
#include "support/PartnerScreenTest.h"

using namespace Qt::StringLiterals;
using namespace DrillScreens;

// GoogleTest finds PrintTo by argument-dependent lookup in the namespace of QString, the global
// one. Inside the anonymous namespace below it would not be found, and failures would print the
// string in a less readable form.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

class DrillScreensTest : public PartnerScreenTest {};

// One drill screen over its own scripted session, in the partner frame.
template <typename View>
struct Screen {
    // The game is opened before its screen is built, so the screen's first drawing already has a
    // card to show. The window is activated because the focus tests need an active window.
    explicit Screen(const LanguagePack& language = LanguagePack::english(), std::shared_ptr<PelQuestionAI> ai = nullptr,
                    const QPalette& palette = lightPalette())
        : session(scripted(language, std::move(ai))), frame(palette) {
        if constexpr (std::is_same_v<View, HandoverView>)
            session->cards().openHandover();
        else
            session->cards().openLateReplies();
        view = partnerDrillScreen<View>(session.get());
        frame.hold(view);
        frame.host.activateWindow();
        settle();
    }
    // Closes the session while the frame still stands. After that the members go in reverse order,
    // frame before session, so the frame is not left standing over a destroyed session.
    ~Screen() { session->close(); }

    // Draws the session's present state, then delivers pending layout requests before the other
    // events, so that widgets just shown or hidden have their final geometry when a click aims at
    // their centre. Call it after changing the session directly.
    void settle() {
        view->refresh();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }

    template <typename T = QWidget>
    T* find(const QString& name) const {
        return view->template findChild<T*>(name);
    }
    // Visibility is asked relative to the view, so the answer depends on the screen's own hiding
    // and showing, not on the window's state. A missing widget counts as not shown.
    bool shows(const QString& name) const {
        QWidget* widget = find(name);
        return widget != nullptr && widget->isVisibleTo(view);
    }
    // Tries the text-bearing types in turn, as they share no common text(). A widget that is
    // missing or of another type gives for example "<no late.answer>", so a comparison fails with
    // the name in its message rather than on a null pointer.
    QString text(const QString& name) const {
        if (auto* label = find<FitLabel>(name))
            return label->text();
        if (auto* label = find<SymbolLabel>(name))
            return label->text();
        if (auto* button = find<QAbstractButton>(name))
            return button->text();
        return u"<no %1>"_s.arg(name);
    }
    // Looks at enabling only: a hidden widget can still be enabled, so tests that care about both
    // ask shows() as well.
    bool enabled(const QString& name) const {
        QWidget* widget = find(name);
        return widget != nullptr && widget->isEnabled();
    }
    // A real click through the application, then the screen's refresh.
    void click(const QString& name) {
        // The widget must be visible but need not be enabled, which lets a test click a disabled
        // option and see that nothing happens. A failed ASSERT returns from click() only; the
        // calling test runs on.
        QWidget* widget = find(name);
        ASSERT_NE(widget, nullptr) << qPrintable(name);
        ASSERT_TRUE(widget->isVisibleTo(view)) << qPrintable(name);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }
    // Any shown text of the screen equal to `text`.
    bool showsText(const QString& text) const {
        for (FitLabel* label : view->template findChildren<FitLabel*>())
            if (label->isVisibleTo(view) && label->text() == text)
                return true;
        return false;
    }

    // Must stay the first member: the constructor opens the game on it before the view exists, and
    // being first it is destroyed last.
    std::unique_ptr<PartnerSession> session;
    Frame frame;
    View* view = nullptr;
};

using HandoverScreen = Screen<HandoverView>;
using LateScreen = Screen<LateRepliesView>;

// Sets the index and emits activated() itself, since QComboBox does not emit it for a change made
// in code. An unknown id gives index -1 and stops at the assertion.
void pickLanguage(QComboBox* box, const QString& id) {
    const int index = box->findData(id);
    ASSERT_GE(index, 0);
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// A held key as the window system delivers it: one press, repeats, a release.
void hold(QWidget* target, int code) {
    // Space carries its text, so if it reached an editor it would be typed there. All five events
    // go to `target` even if the focus moves after the press, so the target must live through the
    // whole gesture.
    QTest::sendKeyEvent(QTest::Press, target, Qt::Key(code), QString(code == Qt::Key_Space ? " " : ""), {});
    for (int i = 0; i < 3; ++i) {
        // The last argument marks the event as an auto-repeat. It is what lets a widget or filter
        // tell a held key from several presses.
        QKeyEvent repeat(QEvent::KeyPress, code, Qt::NoModifier, code == Qt::Key_Space ? u" "_s : QString(), true);
        QApplication::instance()->notify(target, &repeat);
    }
    QTest::sendKeyEvent(QTest::Release, target, Qt::Key(code), QString(code == Qt::Key_Space ? " " : ""), {});
}

}  // namespace

// ---- Handover ----

TEST_F(DrillScreensTest, HandoverCardBeforeAndAfterAPick) {
    HandoverScreen screen;
    EXPECT_EQ(screen.text(u"handover.title"_s), u"Handover"_s);
    EXPECT_EQ(screen.text(u"handover.mic"_s), u"Simulation · Mic off · No credit"_s);
    // The symbol goes with the text: slashed while the microphone is off, filled once a dictation
    // listens.
    EXPECT_EQ(screen.find<SymbolLabel>(u"handover.mic"_s)->symbol(), u"mic.slash"_s);
    EXPECT_EQ(screen.text(u"handover.position"_s), u"Round 1 / 2  ·  H-017"_s);
    // The counter is a label of its own and brings its separator with it, so it can be hidden at
    // the recap without leaving a stray dot behind the position.
    EXPECT_EQ(screen.text(u"handover.counter"_s), u" ·  Card 1 / 4"_s);
    EXPECT_EQ(screen.text(u"handover.message"_s), u"Read the events in order. Your first choice is final."_s);
    EXPECT_FALSE(screen.shows(u"handover.feedback"_s));
    const QStringList titles{u"Blank"_s, u"Soup count"_s, u"Tea count"_s};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(screen.text(u"handover.pick.%1"_s.arg(i)), titles[i]);
        EXPECT_TRUE(screen.enabled(u"handover.pick.%1"_s.arg(i)));
    }
    // Next is locked until a choice is made, and any choice opens it, right or wrong. Late replies
    // differ: there only a right prediction opens Next.
    EXPECT_FALSE(screen.enabled(u"handover.next"_s));
    EXPECT_EQ(screen.text(u"handover.exit"_s), u"Back to practice"_s);

    screen.click(u"handover.pick.0"_s);
    for (int i = 0; i < 3; ++i) {
        auto* pick = screen.find<TitleChoice>(u"handover.pick.%1"_s.arg(i));
        EXPECT_FALSE(pick->isEnabled());
        // selectedTrait() and selected() are checked separately, and on all three options, so that
        // neither can move without the other or mark a second option.
        EXPECT_EQ(pick->selectedTrait(), i == 0);
        EXPECT_EQ(pick->selected(), i == 0);
    }
    ASSERT_TRUE(screen.shows(u"handover.feedback"_s));
    EXPECT_TRUE(screen.text(u"handover.feedback"_s).startsWith(u"That’s right."_s))
        << qPrintable(screen.text(u"handover.feedback"_s));
    EXPECT_TRUE(screen.enabled(u"handover.next"_s));

    // A second pick cannot be made: the options are disabled.
    screen.click(u"handover.pick.1"_s);
    // Read from the game, not from the screen: the click on the disabled option must not have
    // changed the first choice.
    EXPECT_EQ(screen.session->cards().handover()->choice, 0);
}

TEST_F(DrillScreensTest, PickingVietnameseRestartsOnTheFirstCard) {
    HandoverScreen screen;
    screen.click(u"handover.pick.0"_s);
    screen.click(u"handover.next"_s);
    // The restart can only be seen from a later card. On the first one step 0 would hold whether
    // or not the language change restarted the game.
    ASSERT_EQ(screen.session->cards().handover()->step, 1);
    pickLanguage(screen.find<QComboBox>(u"handover.language"_s), u"vi-VN"_s);
    screen.settle();
    EXPECT_EQ(screen.session->cards().handover()->step, 0);
    EXPECT_EQ(screen.text(u"handover.title"_s), u"Bàn giao"_s);
    EXPECT_EQ(screen.text(u"handover.position"_s), u"Vòng 1 / 2  ·  H-017"_s);
    EXPECT_EQ(screen.text(u"handover.counter"_s), u" ·  Thẻ 1 / 4"_s);
    EXPECT_EQ(screen.text(u"handover.timeline"_s), u"Diễn biến"_s);
    EXPECT_EQ(screen.text(u"handover.pick.0"_s), u"Trống"_s);
    EXPECT_EQ(screen.find<QComboBox>(u"handover.language"_s)->currentText(), u"Tiếng Việt"_s);
}

TEST_F(DrillScreensTest, TheRecapAfterFourRightTitlesAndTheRestartOfEachRound) {
    HandoverScreen screen;
    auto playRound = [&] {
        // Four cards make a round. The Next after the fourth leads to the recap instead of another
        // card.
        for (int card = 0; card < 4; ++card) {
            // The right title of each card: the one whose feedback praises it.
            for (int pick = 0; pick < 3; ++pick) {
                // Tries each option on a copy, which leaves the real game untouched. With a score
                // of 1, a wrong pick leaves the copy at 1 while the right one makes it 2, and only
                // that one is then clicked on the screen.
                Handover trial = *screen.session->cards().handover();
                trial.pick(pick);
                if (trial.score > screen.session->cards().handover()->score) {
                    screen.click(u"handover.pick.%1"_s.arg(pick));
                    break;
                }
            }
            screen.click(u"handover.next"_s);
        }
    };
    playRound();
    ASSERT_TRUE(screen.session->cards().handover()->recap());
    EXPECT_EQ(screen.text(u"handover.score"_s), u"4 / 4"_s);
    EXPECT_EQ(screen.text(u"handover.coaching"_s), u"You predicted all four titles correctly."_s);
    EXPECT_FALSE(screen.shows(u"handover.counter"_s));
    EXPECT_EQ(screen.text(u"handover.message"_s), u"How would you explain this to a teammate?"_s);
    EXPECT_TRUE(screen.shows(u"handover.explain"_s));
    EXPECT_FALSE(screen.shows(u"handover.next"_s));
    // The button names what comes next: a new set of cards after the first round, a replay after
    // the second, which is the last.
    EXPECT_EQ(screen.text(u"handover.restart"_s), u"Fresh challenge"_s);

    screen.click(u"handover.restart"_s);
    // The round counts from 0 in the game and from 1 on the screen, so round 1 is drawn as "Round
    // 2 / 2".
    EXPECT_EQ(screen.session->cards().handover()->round, 1);
    EXPECT_EQ(screen.text(u"handover.position"_s), u"Round 2 / 2  ·  H-031"_s);
    playRound();
    ASSERT_TRUE(screen.session->cards().handover()->recap());
    EXPECT_EQ(screen.text(u"handover.restart"_s), u"Replay"_s);
}

TEST_F(DrillScreensTest, TeachBackStepsWithAFreshEditorEachStep) {
    HandoverScreen screen;
    // Takes the session to the recap directly, not through the screen, so settle() has to follow
    // before anything on the screen can be clicked.
    handoverRecap(*screen.session);
    screen.settle();
    screen.click(u"handover.explain"_s);
    EXPECT_EQ(screen.text(u"handover.explainStep"_s), u"Explain · 1 / 2"_s);
    DraftEditor* first = screen.find<DraftEditor>(u"handover.explanation"_s);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->accessibleName(), u"Your explanation"_s);
    // The teach-back works on the very editor the screen shows. If the two came apart, typing
    // would no longer decide whether the explanation can be coached.
    EXPECT_EQ(screen.session->cards().teachBack().explainEditor(), first);
    EXPECT_EQ(screen.text(u"handover.explainStatus"_s),
              u"Type or dictate on this computer for up to 20 seconds. Review before choosing Coach me."_s);
    EXPECT_TRUE(screen.shows(u"handover.endExplain"_s));
    EXPECT_FALSE(screen.shows(u"handover.explain"_s));

    EXPECT_FALSE(screen.enabled(u"handover.coachExplain"_s)) << "an empty editor";
    // commit() adds to what is already in the editor. The "x" further down therefore stands after
    // these blanks, and one visible character among them is enough to enable coaching.
    commit(first, u"  \n \n "_s);
    screen.settle();
    EXPECT_FALSE(screen.enabled(u"handover.coachExplain"_s)) << "spaces and line breaks only";
    commit(first, u"x"_s);
    screen.settle();
    EXPECT_TRUE(screen.enabled(u"handover.coachExplain"_s));

    commit(first, u" the newest note sets the title"_s);
    screen.click(u"handover.coachExplain"_s);
    EXPECT_EQ(screen.text(u"handover.explainStep"_s), u"Explain · 2 / 2"_s);
    DraftEditor* second = screen.view->explanation();
    ASSERT_NE(second, nullptr);
    // Only the addresses are compared. `first` must not be read from here on, since its step is
    // over and it is on its way out.
    EXPECT_NE(second, first) << "a new editor object";
    EXPECT_EQ(second->objectName(), u"handover.explanation"_s);
    // Until deferred deletes are delivered, two editors may carry the same object name and a
    // search could return the old one. That is why the test takes the new one from explanation()
    // first and searches by name only afterwards.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(screen.find<DraftEditor>(u"handover.explanation"_s), second);
    EXPECT_TRUE(second->text().isEmpty());
    EXPECT_EQ(screen.session->cards().teachBack().explainEditor(), second);

    commit(second, u"the title clears"_s);
    screen.settle();
    // Coaching needs both text and the right editor attached to the session. The message prints
    // the two, so a failure tells which one is lacking.
    ASSERT_TRUE(screen.session->cards().teachBack().canCoachExplain())
        << second->text().toStdString() << " attached "
        << (screen.session->cards().teachBack().explainEditor() == second);
    screen.click(u"handover.coachExplain"_s);
    EXPECT_EQ(screen.text(u"handover.explainStep"_s), u"Compare with Pel"_s);
    EXPECT_TRUE(screen.shows(u"handover.tryIt"_s));
    EXPECT_EQ(screen.text(u"handover.tryIt"_s), u"Try it"_s);
    EXPECT_FALSE(screen.shows(u"handover.coachExplain"_s));
    // The comparison with Pel has nothing to type, so the screen hands out no editor. Code that
    // asks for one past the second step has to expect null.
    EXPECT_EQ(screen.view->explanation(), nullptr);
}

TEST_F(DrillScreensTest, TeachBackDictationShowsItsControlsAndEscapeEndsOnlyIt) {
    HandoverScreen screen;
    handoverRecap(*screen.session);
    screen.settle();
    screen.click(u"handover.explain"_s);
    DraftEditor* editor = screen.view->explanation();
    ASSERT_NE(editor, nullptr);
    commit(editor, u"the title clears"_s);
    screen.click(u"handover.dictateExplain"_s);
    // Preparing is a phase of its own before listening. There is nothing to finish yet, so Cancel
    // is offered and Done is not.
    ASSERT_EQ(screen.session->dictation(), PartnerSession::DictationPhase::preparing);
    screen.settle();
    EXPECT_TRUE(screen.shows(u"handover.cancelExplain"_s));
    EXPECT_FALSE(screen.shows(u"handover.doneExplain"_s)) << "no Done while preparing";
    listen(*screen.session);
    screen.settle();
    EXPECT_TRUE(screen.shows(u"handover.doneExplain"_s));
    EXPECT_TRUE(screen.shows(u"handover.cancelExplain"_s));
    EXPECT_FALSE(screen.shows(u"handover.dictateExplain"_s));
    EXPECT_EQ(screen.text(u"handover.remaining"_s), u"20 s left"_s);
    const QString status = screen.text(u"handover.explainStatus"_s);
    // Either status is right, depending on whether the voice in the scripted audio has been
    // noticed by the time the screen is drawn.
    EXPECT_TRUE(status == u"Listening"_s || status == u"Voice detected"_s) << qPrintable(status);
    EXPECT_EQ(screen.text(u"handover.mic"_s), u"Simulation · Mic on · No credit"_s);
    EXPECT_EQ(screen.find<SymbolLabel>(u"handover.mic"_s)->symbol(), u"mic.fill"_s);

    // Escape in the editor: the dictation first, the text stays; then the
    // dialogue; the drill stays open.
    editor->setFocus();
    // A held Escape sends one press and three repeats. If the repeats acted too, the first would
    // end the dictation and the next close the dialogue, and explainStep() would be empty below.
    hold(editor, Qt::Key_Escape);
    screen.settle();
    EXPECT_FALSE(screen.session->dictating());
    EXPECT_TRUE(screen.session->cards().teachBack().explainStep().has_value()) << "a held Escape acts once";
    // A new press after a release does count: with the dictation gone it closes the dialogue, and
    // the handover behind it stays at its recap.
    QTest::keyClick(editor, Qt::Key_Escape);
    screen.settle();
    EXPECT_FALSE(screen.session->cards().teachBack().explainStep().has_value());
    EXPECT_TRUE(screen.session->cards().handover().has_value());
    EXPECT_TRUE(screen.shows(u"handover.recap"_s));
}

TEST_F(DrillScreensTest, TransferPracticeToItsResults) {
    HandoverScreen screen;
    handoverRecap(*screen.session);
    screen.settle();
    screen.click(u"handover.explain"_s);
    for (int step = 0; step < 2; ++step) {
        // explanation() is asked again in each round, because coaching the first step replaces the
        // editor and a pointer kept from before would be stale.
        commit(screen.view->explanation(), u"the newest note sets the title"_s);
        screen.settle();
        screen.click(u"handover.coachExplain"_s);
    }
    screen.click(u"handover.tryIt"_s);
    ASSERT_TRUE(screen.session->cards().transferPractice().transfer().has_value());
    EXPECT_EQ(screen.text(u"handover.position"_s), u"Practice · Trivia"_s);
    EXPECT_FALSE(screen.shows(u"handover.counter"_s));
    EXPECT_EQ(screen.text(u"handover.transferCard"_s), u"Card 1 / 2"_s);
    EXPECT_TRUE(screen.shows(u"handover.scenario"_s));
    EXPECT_FALSE(screen.text(u"handover.scenario"_s).isEmpty());
    EXPECT_EQ(screen.text(u"handover.message"_s),
              u"Choose once per card. Compare both decisions after the second card."_s);
    EXPECT_EQ(screen.text(u"handover.transferNote"_s), u"Fictional practice. No game points are awarded."_s);
    EXPECT_FALSE(screen.enabled(u"handover.transferNext"_s));

    // Option 0 here and option 1 on the second card are the right choices, which is where the "2 /
    // 2" of the results comes from.
    screen.click(u"handover.transferPick.0"_s);
    EXPECT_TRUE(screen.enabled(u"handover.transferNext"_s));
    EXPECT_TRUE(screen.find<TitleChoice>(u"handover.transferPick.0"_s)->selectedTrait());
    EXPECT_FALSE(screen.enabled(u"handover.transferPick.1"_s));
    screen.click(u"handover.transferNext"_s);
    EXPECT_EQ(screen.text(u"handover.transferCard"_s), u"Card 2 / 2"_s);
    screen.click(u"handover.transferPick.1"_s);
    screen.click(u"handover.transferNext"_s);

    EXPECT_EQ(screen.text(u"handover.resultsTitle"_s), u"Practice results"_s);
    EXPECT_EQ(screen.text(u"handover.transferScore"_s), u"2 / 2"_s);
    EXPECT_TRUE(screen.showsText(u"Card 1"_s));
    EXPECT_TRUE(screen.showsText(u"Card 2"_s));
    EXPECT_EQ(screen.text(u"handover.unchanged"_s), u"Your Handover score is unchanged."_s);
    EXPECT_FALSE(screen.shows(u"handover.transferNext"_s));

    // One button ends both layers at once, the practice cards and the teach-back they came from.
    // The handover itself must remain, back at its recap.
    screen.click(u"handover.endExplain"_s);
    EXPECT_FALSE(screen.session->cards().transferPractice().transfer().has_value());
    EXPECT_FALSE(screen.session->cards().teachBack().explainStep().has_value());
    EXPECT_TRUE(screen.shows(u"handover.recap"_s));
    EXPECT_TRUE(screen.session->cards().handover().has_value());
}

TEST_F(DrillScreensTest, EscapeLeavesTheHandoverOnceAndAHeldOneOnlyOnce) {
    HandoverScreen screen;
    // With no dialogue open, the press leaves the handover at once. The three repeats still arrive
    // afterwards, and if they counted as new presses one of them could close the practice session
    // behind it.
    hold(screen.find(u"handover.pick.0"_s), Qt::Key_Escape);
    EXPECT_FALSE(screen.session->cards().handover().has_value());
    EXPECT_FALSE(screen.session->closed());
}

// ---- Late replies ----

TEST_F(DrillScreensTest, LateRepliesAtTheStart) {
    LateScreen screen;
    EXPECT_EQ(screen.text(u"late.title"_s), u"Late replies"_s);
    EXPECT_EQ(screen.text(u"late.privacy"_s), u"Fictional cards · On device · Nothing saved"_s);
    EXPECT_EQ(screen.text(u"late.scene.0"_s), u"Restaurant"_s);
    auto* restaurant = screen.find<Pill>(u"late.scene.0"_s);
    EXPECT_TRUE(restaurant->selectedTrait());
    EXPECT_TRUE(restaurant->active());
    EXPECT_FALSE(screen.find<Pill>(u"late.scene.1"_s)->selectedTrait());
    EXPECT_EQ(screen.text(u"late.stage"_s), u"Card A"_s);
    EXPECT_EQ(screen.text(u"late.feedback"_s), u"What should Pel do with this card?"_s);
    EXPECT_EQ(screen.text(u"late.verdict"_s), u"Make a prediction"_s);
    auto* next = screen.find<Pill>(u"late.next"_s);
    EXPECT_EQ(next->text(), u"Next card"_s);
    EXPECT_FALSE(next->isEnabled());
    // The symbol tells why Next does nothing: a lock until the prediction is right, an arrow after
    // that.
    EXPECT_EQ(next->trailingSymbol(), u"lock.fill"_s);
    EXPECT_FALSE(screen.shows(u"late.myQuestion"_s));
}

TEST_F(DrillScreensTest, PredictionsAndTheirCoaching) {
    // Scenes and choices count from 0, as in the object names. {2, -1, 2} means choice 2 on card
    // A, Next, then choice 2 on card B. A wrong prediction ends its list, as Next stays locked
    // after it.
    const struct {
        const char* name;
        int scene;
        QList<int> clicks;  // predictions, with -1 for Next
        QString feedback;
        QString verdict;
        bool advance;
    } cases[] = {
        {"scene 2, right on A and on B",
         2,
         {2, -1, 2},
         u"Right. “Maybe” grants nothing. Stay paused without speaking, recording or saving."_s,
         u"Correct"_s,
         true},
        {"scene 1, card A, stay paused",
         1,
         {2},
         u"The host changed rounds without pausing. Check the round letter."_s,
         u"Try again"_s,
         false},
        {"scene 1, card A, show the current",
         1,
         {1},
         u"Showing A would bring back an earlier turn. Which turn is active?"_s,
         u"Try again"_s,
         false},
        {"scene 2, card B, show the current",
         2,
         {2, -1, 1},
         u"“Maybe” gives no permission to resume. Try again."_s,
         u"Try again"_s,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case, so no scene, card or verdict carries over from the one
        // before.
        LateScreen screen;
        screen.click(u"late.scene.%1"_s.arg(c.scene));
        for (int click : c.clicks)
            screen.click(click < 0 ? u"late.next"_s : u"late.choice.%1"_s.arg(click));
        EXPECT_EQ(screen.text(u"late.feedback"_s), c.feedback);
        EXPECT_EQ(screen.text(u"late.verdict"_s), c.verdict);
        auto* next = screen.find<Pill>(u"late.next"_s);
        EXPECT_EQ(next->isEnabled(), c.advance);
        EXPECT_EQ(next->active(), c.advance);
        if (c.advance) {
            // The advancing case ends on card B, the last one, so the button offers the debrief
            // where it said "Next card" on card A.
            EXPECT_EQ(next->text(), u"Debrief"_s);
            EXPECT_EQ(next->trailingSymbol(), u"arrow.right"_s);
            for (int i = 0; i < 3; ++i)
                EXPECT_FALSE(screen.enabled(u"late.choice.%1"_s.arg(i)));
        } else {
            // The last click is the wrong prediction. Unlike a handover pick it is not final: the
            // option gets the retry symbol and stays enabled.
            const int chosen = c.clicks.last();
            EXPECT_EQ(screen.find<ChoiceStyle>(u"late.choice.%1"_s.arg(chosen))->symbol(),
                      u"arrow.counterclockwise.circle"_s);
            EXPECT_TRUE(screen.enabled(u"late.choice.%1"_s.arg(chosen)));
        }
    }
}

TEST_F(DrillScreensTest, LateRepliesInVietnamese) {
    // The language is given when the session is made, so this covers the first drawing in
    // Vietnamese. The handover test covers a change of language on an open screen.
    LateScreen screen(LanguagePack::vietnamese());
    EXPECT_EQ(screen.text(u"late.title"_s), u"Phản hồi đến muộn"_s);
    EXPECT_EQ(screen.text(u"late.scene.0"_s), u"Nhà hàng"_s);
    EXPECT_EQ(screen.text(u"late.scene.1"_s), u"Trivia"_s);
    EXPECT_EQ(screen.text(u"late.stage"_s), u"Thẻ A"_s);
}

TEST_F(DrillScreensTest, TheDebriefAndAnAnswerOfPel) {
    LateScreen screen;
    // In the opening scene choice 0 is right for card A and choice 1 for card B. Both must be
    // right, since Next opens only then; step 2 is the debrief.
    screen.click(u"late.choice.0"_s);
    screen.click(u"late.next"_s);
    screen.click(u"late.choice.1"_s);
    screen.click(u"late.next"_s);
    ASSERT_EQ(screen.session->cards().lateReplies()->step(), 2);
    EXPECT_EQ(screen.text(u"late.stage"_s), u"Debrief"_s);
    EXPECT_EQ(screen.text(u"late.ruleTitle"_s), u"Developer rule"_s);
    EXPECT_EQ(screen.text(u"late.code"_s), u"if active(id) && !cancelled(id) { propose(B) }"_s);
    EXPECT_EQ(screen.text(u"late.testTitle"_s), u"Advanced test"_s);
    EXPECT_EQ(screen.text(u"late.ask.0"_s), u"Why drop a perfectly clear reply?"_s);
    EXPECT_TRUE(screen.shows(u"late.myQuestion"_s));

    screen.click(u"late.ask.0"_s);
    EXPECT_EQ(screen.text(u"late.question"_s), u"Why drop a perfectly clear reply?"_s);
    EXPECT_TRUE(screen.text(u"late.answer"_s).startsWith(u"Linh cancelled that turn."_s))
        << qPrintable(screen.text(u"late.answer"_s));
    EXPECT_TRUE(screen.find<TopicStyle>(u"late.ask.0"_s)->selectedTrait());
    EXPECT_FALSE(screen.find<TopicStyle>(u"late.ask.1"_s)->selectedTrait());
    EXPECT_FALSE(screen.shows(u"late.original"_s));

    // Example and Simpler are other versions of the same answer. The one now shown is disabled,
    // and a way back to the original appears, which was hidden while the original itself was on
    // screen.
    screen.click(u"late.example"_s);
    EXPECT_FALSE(screen.enabled(u"late.example"_s));
    EXPECT_TRUE(screen.enabled(u"late.simpler"_s));
    EXPECT_TRUE(screen.shows(u"late.original"_s));
    EXPECT_EQ(screen.text(u"late.deeper"_s), u"Can I act on the new reply now?"_s);
    screen.click(u"late.deeper"_s);
    EXPECT_TRUE(screen.session->cards().pelPane().deeper());
    // The follow-up question can be asked once per answer: when it has been opened, its button
    // goes away.
    EXPECT_FALSE(screen.shows(u"late.deeper"_s));

    // Dismissing drops the topic and with it the mark on its question, but leaves the learner at
    // the debrief.
    screen.click(u"late.dismiss"_s);
    EXPECT_FALSE(screen.session->cards().pelPane().pelTopic().has_value());
    EXPECT_TRUE(screen.shows(u"late.debrief"_s));
    EXPECT_FALSE(screen.find<TopicStyle>(u"late.ask.0"_s)->selectedTrait());
}

TEST_F(DrillScreensTest, MyQuestionFindsAndOpensAPreparedQuestion) {
    LateScreen screen;
    lateDebrief(*screen.session, 0);
    screen.settle();
    screen.click(u"late.myQuestion"_s);
    ASSERT_TRUE(screen.session->cards().myQuestion().questionActive());
    DraftEditor* editor = screen.find<DraftEditor>(u"late.questionInput"_s);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->accessibleName(), u"My question"_s);
    // The session holds the same editor the screen shows, so finding a question and dictating one
    // both work on what the learner sees.
    EXPECT_EQ(screen.session->cards().myQuestion().questionEditor(), editor);
    EXPECT_EQ(screen.text(u"late.questionHint"_s),
              u"Find one of six prepared questions for this scene. Use fictional details only."_s);
    EXPECT_FALSE(screen.shows(u"late.myQuestion"_s));

    // While the panel is open Escape is the editor's, never the back button's.
    QTest::keyClick(screen.find(u"late.findQuestion"_s), Qt::Key_Escape);
    screen.settle();
    EXPECT_TRUE(screen.session->cards().lateReplies().has_value());

    commit(editor, u"Where should I check the turn?"_s);
    screen.click(u"late.findQuestion"_s);
    EXPECT_EQ(screen.text(u"late.suggestionCaption"_s), u"Suggested question"_s);
    EXPECT_EQ(screen.text(u"late.suggestion"_s), u"Where should I check the turn?"_s);
    screen.click(u"late.openQuestion"_s);
    EXPECT_FALSE(screen.session->cards().myQuestion().questionActive());
    // Topics count from 0, so this is the second prepared question. Opening a suggestion closes
    // the panel and leads to the same conversation as a click in the list of questions.
    EXPECT_EQ(screen.session->cards().pelPane().pelTopic(), 1);
    EXPECT_TRUE(screen.shows(u"late.conversation"_s));
    // Reads the editor of a panel that has just closed, so this must stay ahead of any delivery of
    // deferred deletes. The screen itself no longer hands that editor out, as the next check
    // shows.
    EXPECT_TRUE(editor->text().isEmpty());
    EXPECT_EQ(screen.view->questionEditor(), nullptr);
}

TEST_F(DrillScreensTest, NoMatchAndTheOnDeviceModel) {
    // A question about something the prepared ones do not cover, so the plain search finds
    // nothing. That is the state from which the on-device model can be offered.
    const QString hotel = u"How can I confirm my hotel receipt?"_s;
    const auto ask = [&](LateScreen& screen) {
        lateDebrief(*screen.session, 0);
        screen.settle();
        screen.click(u"late.myQuestion"_s);
        commit(screen.view->questionEditor(), hotel);
        screen.click(u"late.findQuestion"_s);
    };
    {
        // This session has no model at all, so a failed search ends with the advice to rephrase
        // and no further button.
        LateScreen screen;
        ask(screen);
        EXPECT_EQ(screen.text(u"late.noMatch"_s),
                  u"No close match. Try rephrasing or choose a question on the left."_s);
        EXPECT_TRUE(screen.shows(u"late.noMatch"_s));
        EXPECT_FALSE(screen.shows(u"late.tryQuestionAI"_s));
    }
    // The scripted model has to report itself available and to know the locales in use; both are
    // set before the session gets it.
    const auto model = [] {
        auto made = std::make_shared<ScriptedPelModel>();
        made->setAvailable(true);
        made->setLocales({u"en-US"_s, u"vi-VN"_s});
        return made;
    };
    {
        const std::shared_ptr<ScriptedPelModel> scripted = model();
        // The model names its match by a letter only. The suggestion expected below is the wording
        // of a prepared question, so what the learner reads does not come from the model's own
        // text.
        scripted->script(
            {ScriptedPelModel::answer(QJsonObject{{u"hasSingleDirectAnswer"_s, u"yes"_s}, {u"match"_s, u"B"_s}}, 50),
             ScriptedPelModel::answer(u"YES"_s)});
        LateScreen screen(LanguagePack::english(), std::make_shared<LocalPelQuestionAI>(scripted));
        ask(screen);
        ASSERT_TRUE(screen.shows(u"late.tryQuestionAI"_s));
        EXPECT_EQ(screen.text(u"late.tryQuestionAI"_s), u"Try on-device AI"_s);
        screen.click(u"late.tryQuestionAI"_s);
        EXPECT_TRUE(screen.shows(u"late.questionAILoading"_s));
        EXPECT_EQ(screen.text(u"late.questionAILoading"_s), u"Looking for a match on this computer…"_s);
        // The answer arrives through the event loop, so the test waits for the game's state, for
        // 3000 ms at most, and draws the screen only after that.
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen.session->cards().myQuestion().questionAIProposed(); }, 3000));
        screen.settle();
        // A model's match is captioned as a possible one to be checked, where a match of the plain
        // search is simply "Suggested question".
        EXPECT_EQ(screen.text(u"late.suggestionCaption"_s), u"Possible match · Check the meaning"_s);
        EXPECT_EQ(screen.text(u"late.suggestion"_s), u"Can I act on the new reply now?"_s);
        EXPECT_FALSE(screen.shows(u"late.questionAILoading"_s));
    }
    {
        const std::shared_ptr<ScriptedPelModel> scripted = model();
        // A refusal must end the wait as well. The failure text then takes the place of the "no
        // close match" line, so the learner does not see both.
        scripted->script({ScriptedPelModel::failure(u"refused"_s)});
        LateScreen screen(LanguagePack::english(), std::make_shared<LocalPelQuestionAI>(scripted));
        ask(screen);
        screen.click(u"late.tryQuestionAI"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen.session->cards().myQuestion().questionAIFailed(); }, 3000));
        screen.settle();
        EXPECT_EQ(screen.text(u"late.questionAIFailed"_s),
                  u"No suggestion available. Rephrase or choose a question on the left."_s);
        EXPECT_TRUE(screen.shows(u"late.questionAIFailed"_s));
        EXPECT_FALSE(screen.shows(u"late.noMatch"_s));
    }
}

TEST_F(DrillScreensTest, MyQuestionWhileListening) {
    for (const LanguagePack& language : LanguagePack::all()) {
        SCOPED_TRACE(language.id().toStdString());
        const bool vi = language.isVietnamese();
        LateScreen screen(language);
        lateDebrief(*screen.session, 0);
        screen.settle();
        screen.click(u"late.myQuestion"_s);
        screen.click(u"late.dictateQuestion"_s);
        ASSERT_TRUE(screen.session->dictating());
        // While the dictation is being prepared the line still says that the microphone is off,
        // and Done is missing for the same reason.
        EXPECT_EQ(screen.text(u"late.micLine"_s), vi ? u"Mic tắt · Đang chuẩn bị nhập bằng giọng nói trên máy…"_s
                                                     : u"Mic off · Preparing on-device dictation…"_s);
        EXPECT_FALSE(screen.shows(u"late.doneQuestion"_s));
        listen(*screen.session);
        screen.settle();
        // Read once and kept, so both accepted texts are compared with the same line and the
        // failure message prints exactly that one.
        const QString line = screen.text(u"late.micLine"_s);
        if (vi)
            EXPECT_TRUE(line == u"Mic bật · Đang nghe"_s || line == u"Mic bật · Đã nhận giọng nói"_s)
                << qPrintable(line);
        else
            EXPECT_TRUE(line == u"Mic on · Listening"_s || line == u"Mic on · Voice detected"_s) << qPrintable(line);
        EXPECT_EQ(screen.find<SymbolLabel>(u"late.micLine"_s)->symbol(), u"mic.fill"_s);
        EXPECT_EQ(screen.text(u"late.remaining"_s), vi ? u"20 giây còn lại"_s : u"20 s left"_s);
        EXPECT_TRUE(screen.shows(u"late.doneQuestion"_s));
        EXPECT_TRUE(screen.shows(u"late.cancelQuestion"_s));
        EXPECT_FALSE(screen.shows(u"late.findQuestion"_s));

        // Escape in the editor cancels the dictation and keeps the panel.
        QTest::keyClick(screen.view->questionEditor(), Qt::Key_Escape);
        screen.settle();
        EXPECT_FALSE(screen.session->dictating());
        EXPECT_TRUE(screen.session->cards().myQuestion().questionActive());
        // The second Escape finds no dictation to cancel and closes the panel. The drill must
        // still be open after it, for only the third press below leaves it.
        QTest::keyClick(screen.view->questionEditor(), Qt::Key_Escape);
        screen.settle();
        EXPECT_FALSE(screen.session->cards().myQuestion().questionActive());
        EXPECT_TRUE(screen.session->cards().lateReplies().has_value());
        // With the panel closed Escape is the back button's again.
        QTest::keyClick(screen.find(u"late.replay"_s), Qt::Key_Escape);
        // Asked of the session directly with no settle() before it, because the game closes on the
        // key itself and needs no redraw.
        EXPECT_FALSE(screen.session->cards().lateReplies().has_value());
    }
}

// ---- Both screens ----

// Every style of both screens, each counting its action: a double click runs
// it once, Return and keypad Enter never, Space held down once.
TEST_F(DrillScreensTest, EveryButtonStyleTakesOnePressPerGesture) {
    // The factories give a button its parent, which deletes it at the end of each round. A new
    // button style needs a row here to be held to the same rules.
    const struct {
        const char* name;
        std::function<DrillButton*(QWidget*)> make;
    } styles[] = {
        {"default", [](QWidget* p) { return new DefaultButton(p); }},
        {"advance", [](QWidget* p) { return new AdvanceStyle(p); }},
        {"title choice", [](QWidget* p) { return new TitleChoice(p); }},
        {"pill", [](QWidget* p) { return new Pill(p); }},
        {"choice", [](QWidget* p) { return new ChoiceStyle(p); }},
        {"topic", [](QWidget* p) { return new TopicStyle(p); }},
    };
    const struct {
        const char* name;
        std::function<void(DrillButton*)> gesture;
        int runs;
    } gestures[] = {
        {"a click", [](DrillButton* b) { QTest::mouseClick(b, Qt::LeftButton); }, 1},
        {"a double click",
         [](DrillButton* b) {
             // The click and the double-click event after it make up one gesture. A button that
             // acted on each of them would count 2 and could, for example, skip a card.
             QTest::mouseClick(b, Qt::LeftButton);
             QTest::mouseDClick(b, Qt::LeftButton);
         },
         1},
        {"Return", [](DrillButton* b) { hold(b, Qt::Key_Return); }, 0},
        {"keypad Enter", [](DrillButton* b) { QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier); }, 0},
        {"Space held", [](DrillButton* b) { hold(b, Qt::Key_Space); }, 1},
    };
    for (const auto& style : styles) {
        for (const auto& gesture : gestures) {
            SCOPED_TRACE(std::string(style.name) + ", " + gesture.name);
            // Each pair of style and gesture gets a new window, button and counter, so a key or
            // mouse state left by one gesture cannot change the count of the next.
            QWidget host;
            host.setPalette(lightPalette());
            DrillButton* button = style.make(&host);
            button->setTitle(u"Go"_s);
            button->resize(160, 44);
            int runs = 0;
            button->setAction([&] { ++runs; });
            host.show();
            button->setFocus(Qt::TabFocusReason);
            // A pause since the last gesture, so no click is counted with it.
            QTest::lastMouseTimestamp += 10000;
            gesture.gesture(button);
            EXPECT_EQ(runs, gesture.runs);
        }
    }
}

TEST_F(DrillScreensTest, TabReachesEveryControlInReadingOrder) {
    // Tab, or Ctrl+Tab out of an editor, where Tab types a tab.
    const auto walk = [](QWidget* first, int steps) {
        first->setFocus(Qt::TabFocusReason);
        QStringList names{first->objectName()};
        // The list starts with the first widget, so n steps give n + 1 names: 3 steps from the
        // language box are compared with four names.
        for (int i = 0; i < steps; ++i) {
            QWidget* at = QApplication::focusWidget();
            QTest::keyClick(at, Qt::Key_Tab, qobject_cast<DraftEditor*>(at) ? Qt::ControlModifier : Qt::NoModifier);
            names << QApplication::focusWidget()->objectName();
        }
        return names;
    };
    {
        HandoverScreen screen;
        // A pick changes the order: the three options are disabled and drop out of it, while Next
        // is enabled and comes in at the end.
        screen.click(u"handover.pick.1"_s);
        EXPECT_EQ(walk(screen.find(u"handover.language"_s), 3),
                  (QStringList{u"handover.language"_s, u"handover.exit"_s, u"handover.read"_s, u"handover.next"_s}));
        handoverRecap(*screen.session);
        screen.settle();
        screen.click(u"handover.explain"_s);
        // "Coach me" is absent because it is disabled while the editor is empty. With text in the
        // editor this list would have one name more.
        const QStringList order = walk(screen.find(u"handover.language"_s), 5);
        EXPECT_EQ(order, (QStringList{u"handover.language"_s, u"handover.explanation"_s, u"handover.dictateExplain"_s,
                                      u"handover.exit"_s, u"handover.read"_s, u"handover.endExplain"_s}));
        // Ctrl+Tab leaves the editor for the next control.
        screen.view->explanation()->setFocus();
        QTest::keyClick(screen.view->explanation(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), u"handover.dictateExplain"_s);
    }
    {
        HandoverScreen screen;
        handoverRecap(*screen.session);
        screen.settle();
        EXPECT_EQ(walk(screen.find(u"handover.language"_s), 4),
                  (QStringList{u"handover.language"_s, u"handover.exit"_s, u"handover.read"_s, u"handover.explain"_s,
                               u"handover.restart"_s}));
    }
    {
        HandoverScreen screen;
        // Before a pick it is the other way round: the options can be reached and the locked Next
        // cannot, nor can Interrupt while no voice is at work.
        EXPECT_EQ(walk(screen.find(u"handover.language"_s), 5),
                  (QStringList{u"handover.language"_s, u"handover.pick.0"_s, u"handover.pick.1"_s, u"handover.pick.2"_s,
                               u"handover.exit"_s, u"handover.read"_s}));
    }
    {
        LateScreen screen;
        // The locked Next is absent here too. The scenes come before the choices, and Back and
        // Replay close the round.
        EXPECT_EQ(walk(screen.find(u"late.language"_s), 8),
                  (QStringList{u"late.language"_s, u"late.scene.0"_s, u"late.scene.1"_s, u"late.scene.2"_s,
                               u"late.choice.0"_s, u"late.choice.1"_s, u"late.choice.2"_s, u"late.back"_s,
                               u"late.replay"_s}));
        lateDebrief(*screen.session, 0);
        screen.settle();
        screen.click(u"late.ask.1"_s);
        // Starts at the last scene, as the part before it is covered above. The question that is
        // open, late.ask.1, stays within reach although it is selected.
        EXPECT_EQ(walk(screen.find(u"late.scene.2"_s), 11),
                  (QStringList{u"late.scene.2"_s, u"late.myQuestion"_s, u"late.ask.0"_s, u"late.ask.1"_s,
                               u"late.ask.2"_s, u"late.read"_s, u"late.example"_s, u"late.simpler"_s, u"late.deeper"_s,
                               u"late.dismiss"_s, u"late.back"_s, u"late.replay"_s}));
        screen.click(u"late.myQuestion"_s);
        // With the panel open, the button that opened it is gone from the order and the panel's
        // own controls stand after the questions. Find is reachable even with an empty editor,
        // unlike "Coach me".
        EXPECT_EQ(
            walk(screen.find(u"late.scene.2"_s), 8),
            (QStringList{u"late.scene.2"_s, u"late.ask.0"_s, u"late.ask.1"_s, u"late.ask.2"_s, u"late.endQuestion"_s,
                         u"late.questionInput"_s, u"late.dictateQuestion"_s, u"late.findQuestion"_s, u"late.back"_s}));
    }
}

TEST_F(DrillScreensTest, TheKeyboardStaysOnTheDrillFromChoiceToAdvanceAndBack) {
    const auto focus = [] {
        QWidget* at = QApplication::focusWidget();
        // The dash stands for no focus at all, so a lost focus shows up in the failed comparison
        // instead of being a null pointer.
        return at != nullptr ? at->objectName() : u"-"_s;
    };
    {
        HandoverScreen screen;
        screen.find(u"handover.pick.0"_s)->setFocus(Qt::TabFocusReason);
        hold(screen.find(u"handover.pick.0"_s), Qt::Key_Space);
        screen.settle();
        ASSERT_EQ(screen.session->cards().handover()->choice, 0);
        // The pick disables the very button that had the focus. The screen has to move the focus
        // on itself, or the keyboard could end up somewhere outside the drill's next action.
        EXPECT_EQ(focus(), u"handover.next"_s) << "the choices are done: on to Next";
        // focusWidget() is evaluated once, before the key goes down, so the repeats go to Next
        // even if the focus has moved on to the new card by then.
        hold(QApplication::focusWidget(), Qt::Key_Space);
        screen.settle();
        ASSERT_EQ(screen.session->cards().handover()->step, 1);
        EXPECT_EQ(focus(), u"handover.pick.0"_s) << "a new card: back to its choices";
    }
    {
        LateScreen screen;
        screen.find(u"late.choice.0"_s)->setFocus(Qt::TabFocusReason);
        hold(screen.find(u"late.choice.0"_s), Qt::Key_Space);
        screen.settle();
        // Has to be a right prediction: after a wrong one Next stays disabled and could not take
        // the focus.
        ASSERT_TRUE(screen.session->cards().lateReplies()->correct());
        EXPECT_EQ(focus(), u"late.next"_s);
        hold(QApplication::focusWidget(), Qt::Key_Space);
        screen.settle();
        ASSERT_EQ(screen.session->cards().lateReplies()->step(), 1);
        EXPECT_EQ(focus(), u"late.choice.0"_s);
    }
}

TEST_F(DrillScreensTest, ADictationByKeyboardGoesThroughCancelAndDoneAndBackToDictate) {
    const auto focus = [] {
        QWidget* at = QApplication::focusWidget();
        return at != nullptr ? at->objectName() : u"-"_s;
    };
    HandoverScreen screen;
    handoverRecap(*screen.session);
    screen.settle();
    screen.click(u"handover.explain"_s);
    QWidget* dictate = screen.find(u"handover.dictateExplain"_s);
    dictate->setFocus(Qt::TabFocusReason);
    // The press hides the button it was made on, so this is again a case where the focus needs a
    // new place. The editor would be a bad one, as Space still repeats.
    hold(dictate, Qt::Key_Space);
    screen.settle();
    ASSERT_EQ(screen.session->dictation(), PartnerSession::DictationPhase::preparing);
    EXPECT_EQ(focus(), u"handover.cancelExplain"_s) << "Cancel while preparing, not the editor";
    listen(*screen.session);
    screen.settle();
    EXPECT_EQ(focus(), u"handover.doneExplain"_s) << "Done once listening";
    // hold() sends Space with its text, so any press that had landed in the editor would have left
    // a blank there.
    EXPECT_TRUE(screen.view->explanation()->text().isEmpty()) << "no Space typed into the editor";
    // A learner who goes to Cancel stays there; its press ends the turn.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(focus(), u"handover.cancelExplain"_s);
    // Another refresh in the same phase must leave the focus alone. If each drawing moved it to
    // Done, a learner could not stay on Cancel long enough to press it.
    screen.settle();
    EXPECT_EQ(focus(), u"handover.cancelExplain"_s);
    hold(QApplication::focusWidget(), Qt::Key_Space);
    screen.settle();
    EXPECT_FALSE(screen.session->dictating());
    EXPECT_EQ(focus(), u"handover.dictateExplain"_s) << "back where the turn started";
}

TEST_F(DrillScreensTest, ANewLineOfPelOrAResultIsToldWhereTheFocusStays) {
    {
        HandoverScreen screen;
        // said() counts the announcements and message() holds the latest, so the test can tell a
        // repeated line from one that is told once.
        Announcer* told = screen.view->announcer();
        EXPECT_EQ(told->said(), 0) << "what the screen first shows is no news";
        screen.click(u"handover.pick.1"_s);
        ASSERT_TRUE(screen.session->cards().handover()->choice.has_value());
        EXPECT_EQ(told->said(), 1);
        EXPECT_EQ(told->message(), screen.text(u"handover.feedback"_s));
        // Draws the same state again. Only a change of the text may be announced, or every refresh
        // would repeat the line to a screen reader.
        screen.settle();
        EXPECT_EQ(told->said(), 1) << "the same line is told once";
    }
    {
        LateScreen screen;
        Announcer* told = screen.view->announcer();
        screen.click(u"late.choice.1"_s);
        EXPECT_EQ(told->said(), 1);
        // The announcement puts the verdict in front of the feedback, since the two stand in
        // separate labels on the screen. The handover's feedback is told by itself.
        EXPECT_TRUE(told->message().startsWith(u"Try again "_s)) << qPrintable(told->message());
        EXPECT_TRUE(told->message().endsWith(screen.text(u"late.feedback"_s)));
        // Possible because a wrong prediction leaves the options open. The new verdict makes a
        // second announcement, so the count goes from 1 to 2.
        screen.click(u"late.choice.0"_s);
        EXPECT_EQ(told->said(), 2);
        EXPECT_TRUE(told->message().startsWith(u"Correct "_s)) << qPrintable(told->message());
    }
}

TEST_F(DrillScreensTest, TheAdvanceCapsuleFollowsItsStateAndTheScheme) {
    const struct {
        const char* name;
        bool dark;
        bool enabled;
        // Both colours are plain RGB without alpha; the pixels of the image are masked to the same
        // form before they are compared.
        QRgb text;
        QRgb fill;
    } cases[] = {
        {"light, enabled", false, true, 0xFFFFFF, 0x096475},
        {"light, disabled", false, false, 0x425267, 0xD7DFE7},
        {"dark, enabled", true, true, 0x102344, 0x75E5D4},
        {"dark, disabled", true, false, 0xE1E6ED, 0x455261},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HandoverScreen screen(LanguagePack::english(), nullptr, c.dark ? Theme::darkPalette() : lightPalette());
        // The enabled state comes from a real pick and not from setEnabled(), so the capsule is
        // also checked after the screen's own change of state.
        if (c.enabled) {
            screen.click(u"handover.pick.0"_s);
        }
        auto* next = screen.find<AdvanceStyle>(u"handover.next"_s);
        ASSERT_EQ(next->isEnabled(), c.enabled);
        const QImage image = next->grab().toImage();
        // A point near the left end at half height, within the capsule and clear of its rounded
        // corners. The mask drops the alpha byte: 0xFF096475 becomes 0x096475.
        EXPECT_EQ(image.pixel(14, image.height() / 2) & 0xFFFFFF, c.fill);
        EXPECT_GE(next->width(), 108);
        EXPECT_GE(next->height(), 32);
        // Smoothed glyph edges mix the text colour with the fill, so one pixel of the pure colour
        // is enough, and both loops stop at the first.
        bool textInk = false;
        for (int y = 0; y < image.height() && !textInk; ++y)
            for (int x = 0; x < image.width() && !textInk; ++x)
                textInk = (image.pixel(x, y) & 0xFFFFFF) == c.text;
        EXPECT_TRUE(textInk) << "no pixel of the title's colour";
    }
}

TEST_F(DrillScreensTest, InterruptAndItsShortcutOnlyWhilePelSpeaks) {
    HandoverScreen screen;
    EXPECT_FALSE(screen.enabled(u"handover.interrupt"_s));
    EXPECT_TRUE(screen.enabled(u"handover.read"_s));
    // No turn of the event loop from Read to Ctrl+., so the voice is still
    // being prepared whatever the machine's speed.
    QWidget* read = screen.find(u"handover.read"_s);
    // Not screen.click(), because that ends in settle(), which turns the event loop.
    QTest::lastMouseTimestamp += 10000;
    QTest::mouseClick(read, Qt::LeftButton, {}, read->rect().center());
    ASSERT_TRUE(screen.session->preparingVoice() || screen.session->speaking());
    // Only a redraw, without processing events, for the same reason. Interrupt and Read change
    // places here: while a voice is prepared or speaks, one is enabled and the other is not.
    screen.view->refresh();
    EXPECT_TRUE(screen.enabled(u"handover.interrupt"_s));
    EXPECT_FALSE(screen.enabled(u"handover.read"_s));
    ASSERT_TRUE(screen.find(u"handover.caption"_s)->isVisibleTo(screen.view));
    const QString status = screen.text(u"handover.caption"_s);
    // The last two texts count only while the session really speaks, so a caption shown too early
    // would fail the check.
    EXPECT_TRUE(status == u"Preparing voice…"_s ||
                (screen.session->speaking() && (status == u"Speaking"_s || status == screen.session->caption())))
        << qPrintable(status);
    // The key goes to an option of the card, not to Interrupt, because the shortcut has to work
    // wherever the focus is on the screen.
    QTest::keyClick(screen.find(u"handover.pick.0"_s), Qt::Key_Period, Qt::ControlModifier);
    // Both flags must be down right after the key, before the screen is refreshed: the shortcut
    // stops the voice itself and not just its display.
    EXPECT_FALSE(screen.session->preparingVoice() || screen.session->speaking());
    screen.settle();
    EXPECT_FALSE(screen.enabled(u"handover.interrupt"_s));
    EXPECT_FALSE(screen.shows(u"handover.caption"_s));
}

// ---- In the partner screen ----

TEST_F(DrillScreensTest, ThePartnerScreenShowsEachDrillInPlaceOfItsWorkshop) {
    const struct {
        const char* name;
        QString button;
        QString screen;
        QString title;
        QString first;
    } drills[] = {
        {"handover", u"partner.handover"_s, u"handover.view"_s, u"Handover"_s, u"handover.pick.0"_s},
        {"late replies", u"partner.lateReplies"_s, u"late.view"_s, u"Late replies"_s, u"late.choice.0"_s},
    };
    for (const auto& drill : drills) {
        SCOPED_TRACE(drill.name);
        const std::unique_ptr<PartnerSession> session = scripted();
        Frame frame;
        // Without margins the partner view fills the frame, which the comparison with 784 by 600
        // further down relies on.
        frame.layout->setContentsMargins(0, 0, 0, 0);
        auto* view = new PartnerView(session.get(), [] {});
        frame.hold(view);
        frame.host.activateWindow();
        const auto settle = [&] {
            view->refreshNow();
            QApplication::processEvents();
        };
        auto* pages = view->findChild<QStackedWidget*>(u"partner.pages"_s);
        ASSERT_NE(pages, nullptr);
        // Remembered before the drill opens, so that the test can tell later that the same page
        // came back and not one built anew.
        QWidget* workshop = pages->currentWidget();
        QWidget* button = view->findChild<QWidget*>(drill.button);
        ASSERT_NE(button, nullptr);
        // The button gets the focus first because leaving the drill has to return it there; a
        // mouse click alone might not put it on the button.
        button->setFocus(Qt::TabFocusReason);
        QTest::lastMouseTimestamp += 10000;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        settle();
        // The keyboard goes with the learner onto the first choice.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), drill.first);
        QWidget* screen = view->findChild<QWidget*>(drill.screen);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(pages->currentWidget(), view->drillPage());
        // The screen is a child of the drill page, not a page of its own, so the stacked widget
        // can stay as it is while drill screens come and go.
        EXPECT_EQ(screen->parentWidget(), view->drillPage());
        EXPECT_TRUE(screen->isVisible());
        EXPECT_FALSE(workshop->isVisible());
        // Takes the part before the dot as the prefix: "late.view" gives "late", and so the label
        // "late.title".
        EXPECT_EQ(screen->findChild<FitLabel*>(drill.screen.section(u'.', 0, 0) + u".title"_s)->text(), drill.title);
        EXPECT_EQ(screen->size(), QSize(784, 600)) << "the frame's content area";

        // Escape leaves the drill; the workshop page is the same, the
        // practice open, the drill's screen gone after the event loop turns.
        const QPointer<QWidget> watched(screen);
        // Sent to the screen itself rather than to one of its buttons, so the key works without
        // any particular control in focus.
        QTest::keyClick(screen, Qt::Key_Escape);
        settle();
        EXPECT_EQ(pages->currentWidget(), workshop);
        EXPECT_TRUE(workshop->isVisible());
        EXPECT_FALSE(session->closed());
        EXPECT_EQ(QApplication::focusWidget(), button) << "back on the button that opened it";
        // The focus is checked on both sides of this. Deleting a screen can move the focus if one
        // of its children still holds it, so it must already be back on the button before the
        // screen goes.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(watched.isNull());
        EXPECT_EQ(QApplication::focusWidget(), button);
        // Closed by hand, as this test and the next one work without the Screen helper, whose
        // destructor does it elsewhere.
        session->close();
    }
}

TEST_F(DrillScreensTest, AnEscapeTheLateRepliesLeaveAloneClosesNothingBehindThem) {
    const std::unique_ptr<PartnerSession> session = scripted();
    Frame frame;
    frame.layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new PartnerView(session.get(), [] {});
    frame.hold(view);
    frame.host.activateWindow();
    lateDebrief(*session, 0);
    // Refreshed twice: once so that the view puts up the drill's screen, and again after
    // beginQuestion() so that the screen builds the panel with its close button.
    view->refreshNow();
    session->cards().myQuestion().beginQuestion();
    view->refreshNow();
    QApplication::processEvents();
    QWidget* close = view->findChild<QWidget*>(u"late.endQuestion"_s);
    ASSERT_NE(close, nullptr);
    close->setFocus(Qt::TabFocusReason);
    // The panel is open: Escape is no button's, and the practice behind the
    // game stays open.
    QTest::keyClick(close, Qt::Key_Escape);
    view->refreshNow();
    // All three layers must still be there: the practice, the game and the panel. Even the panel's
    // own close button, which has the focus, does not take Escape as a press.
    EXPECT_FALSE(session->closed());
    EXPECT_TRUE(session->cards().lateReplies().has_value());
    EXPECT_TRUE(session->cards().myQuestion().questionActive());
    session->close();
}
