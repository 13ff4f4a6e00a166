/*
 * Drives a dinner-shift session with no screen and checks its rules: which moves pass, how a typed
 * or spoken answer becomes a proposal that has to be confirmed, when reading and warm-up run, and
 * how a rush and the tutor's session relate to the shift. Input events are built by hand and
 * passed where a button would pass its own; std::nullopt means no event stands behind the call,
 * and the click and key guards let it through. Spoken turns are played by calling the listener's
 * callbacks directly, in the order a turn would. The fixture swaps the audio output for a paced
 * one and clears the process-wide hooks afterwards, because the voices, the active probe and the
 * output factory are shared by all tests in the process.
 */
#include "shift/ShiftSession.h"
#include "support/PacedOutput.h"
#include "support/WaitFor.h"

#include "checks/PlainTextView.h"
#include "course/LanguagePack.h"
#include "platform/AppState.h"
#include "platform/AudioOutput.h"
#include "platform/Speech.h"
#include "tutor/Session.h"

#include <gtest/gtest.h>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace std::chrono_literals;

namespace {

using Action = DinnerShift::Action;
using Scene = DinnerShift::Scene;
using Kind = InputEvent::Kind;

// Fills only the click count; the repeat flag and the key code mean nothing for a mouse event and
// stay false and 0. A count of 2 marks the second click of a double click, on the press as well as
// on the release.
InputEvent click(int count = 1, Kind kind = Kind::leftMouseDown) {
    return InputEvent{kind, count, false, 0};
}

// The click count is 0 for a key. `repeat` marks the presses a held key sends after its first one.
InputEvent key(Kind kind, int code, bool repeat = false) {
    return InputEvent{kind, 0, repeat, code};
}

// Holds the hooks that outlive a session. A test may set its own voices or probe without undoing
// it, since TearDown() clears them.
class ShiftSessionTest : public testing::Test {
protected:
    void SetUp() override {
        // Set before the test body builds a session, so speech started there already goes to a
        // PacedOutput.
        AudioOutput::replaceFactory([] { return std::make_unique<PacedOutput>(); });
    }
    void TearDown() override {
        // An empty function clears a hook, so a probe or voice list set by one test cannot answer
        // for the next.
        AppState::setActiveProbe({});
        SpeechVoices::replaceInstalled({});
        AudioOutput::replaceFactory({});
        // The sessions are locals of the test body and are already destroyed here, but a voice may
        // still be stopping. The wait runs the event loop for up to 5000 ms so that the next test
        // does not begin in the middle of it.
        EXPECT_TRUE(QTest::qWaitFor([] { return !Voice::stopping(); }, 5000));
    }

    // Plays moves one after another, each naming the scene the session is in at that moment, so
    // none is refused as coming from a stale screen. A refused move is not reported: the scene
    // stays and the next action is tried from there, so a test that relies on the result has to
    // check the scene.
    static void walk(ShiftSession& session, std::initializer_list<Action> actions) {
        for (Action action : actions)
            session.choose(action, session.state().scene, std::nullopt);
    }
};

// A refused move must leave both the scene and the mistake count alone, while a wrong move that is
// offered raises the count. That is why both values are compared after each refusal.
TEST_F(ShiftSessionTest, MovesPassOnlyTheirGuards) {
    ShiftSession session(LanguagePack::english(), QString(), true);
    session.choose(Action::start, Scene::intro, click(2));
    session.choose(Action::start, Scene::intro, click(2, Kind::leftMouseUp));
    EXPECT_EQ(session.state().scene, Scene::intro) << "a double click is no move";

    // Same action and same scene as the refused calls, with a count of 1, so the count alone made
    // the difference.
    session.choose(Action::start, Scene::intro, click(1));
    ASSERT_EQ(session.state().scene, Scene::first);

    struct Case {
        const char* name;
        Action action;
        Scene from;
    };
    // Each case breaks one guard. `check` is offered in `first` but names `intro` as the screen it
    // was pressed on; `next` names the right scene but is not among its choices.
    const Case refused[] = {
        {"stale screen", Action::check, Scene::intro},
        {"not offered", Action::next, Scene::first},
    };
    for (const Case& c : refused) {
        // A copy, since the state read from the session after the move has to be compared with the
        // one before it.
        const DinnerShift before = session.state();
        session.choose(c.action, c.from, std::nullopt);
        EXPECT_EQ(session.state().scene, before.scene) << c.name;
        EXPECT_EQ(session.state().mistakes, before.mistakes) << c.name;
    }

    session.showProcedure(true);
    EXPECT_TRUE(session.procedureOpen());
    session.openAnswer();
    EXPECT_TRUE(session.answerOpen());
    EXPECT_FALSE(session.procedureOpen()) << "the answer panel takes the card's place";
    // Asks for the card again while the answer panel is up. Whatever is open at this point, the
    // move below has to close it.
    session.showProcedure(true);
    // The release of a single click is accepted just as the press was for `start`; only the count
    // of 2 is refused.
    session.choose(Action::check, Scene::first, click(1, Kind::leftMouseUp));
    EXPECT_EQ(session.state().scene, Scene::checked);
    EXPECT_FALSE(session.answerOpen());
    EXPECT_FALSE(session.procedureOpen());

    // A wrong offered move counts as a mistake and changes the pose.
    session.choose(Action::retry, Scene::checked, std::nullopt);
    EXPECT_EQ(session.state().mistakes, 1);
    EXPECT_EQ(session.pose(), PelPose::retry);
}

TEST_F(ShiftSessionTest, PoseFollowsTheShift) {
    ShiftSession session(LanguagePack::english(), QString(), true);
    EXPECT_EQ(session.pose(), PelPose::idle);
    walk(session, {Action::start});
    EXPECT_EQ(session.pose(), PelPose::listen);
    // Asking and getting the reply first makes the retry the right move, and it leads to `paid`.
    // The same retry straight from `checked` counts as a mistake in the test above.
    walk(session, {Action::check, Action::ask, Action::reply, Action::retry});
    EXPECT_EQ(session.state().scene, Scene::paid);
    EXPECT_EQ(session.pose(), PelPose::solved);
    // Stopping a running shift ends in `stopped` and drops the ticket. Stopping a rush leaves the
    // scene at `intro` instead, as the rush test shows.
    session.stop();
    EXPECT_EQ(session.state().scene, Scene::stopped);
    EXPECT_FALSE(session.state().ticket());
    EXPECT_EQ(session.pose(), PelPose::idle);
    EXPECT_FALSE(session.showsProcedure());
}

// Closing is final. The calls after it are made in a row and the state is read at the end, so each
// getter below answers for one of them.
TEST_F(ShiftSessionTest, ClosedSessionRefusesEverything) {
    ShiftSession session(LanguagePack::english(), QString(), true);
    walk(session, {Action::start});
    session.close();
    EXPECT_TRUE(session.closed());
    EXPECT_EQ(session.state().scene, Scene::stopped);
    // Names the scene the session is really in, so a stale screen cannot be the reason for the
    // refusal.
    session.choose(Action::start, Scene::stopped, std::nullopt);
    // Differs from the language in use, so a switch that got through would show in the id.
    session.select(LanguagePack::vietnamese());
    session.showProcedure(true);
    session.setContinuous(true);
    session.openAnswer();
    session.startRush(RushChallenge::fixture(), std::nullopt);
    EXPECT_EQ(session.state().scene, Scene::stopped);
    EXPECT_EQ(session.language().id(), LanguagePack::english().id());
    EXPECT_FALSE(session.procedureOpen());
    EXPECT_FALSE(session.continuous());
    EXPECT_FALSE(session.answerOpen());
    EXPECT_FALSE(session.rush());
}

TEST_F(ShiftSessionTest, VoiceChoiceAndReading) {
    // An identifier that is not installed does not count as a selection. The session then falls
    // back to the default voice of the language, and the warm-up gets that voice's identifier.
    ShiftSession session(LanguagePack::english(), QStringLiteral("espeak-ng.no-such-voice"), true);
    const QList<SpeechVoice> choices = Voice::choices(LanguagePack::english());
    ASSERT_FALSE(choices.isEmpty()) << "espeak-ng has no English voice";
    EXPECT_TRUE(session.canRead());
    EXPECT_FALSE(session.voice().selected);
    EXPECT_EQ(session.warmup().voiceID(), Voice::defaultVoice(LanguagePack::english(), choices)->identifier);

    // An installed identifier is kept as the selection and reaches the warm-up unchanged.
    ShiftSession chosen(LanguagePack::english(), choices.back().identifier, true);
    ASSERT_TRUE(chosen.voice().selected);
    EXPECT_EQ(chosen.voice().selected->identifier, choices.back().identifier);
    EXPECT_EQ(chosen.warmup().voiceID(), choices.back().identifier);

    walk(session, {Action::start});
    session.setContinuous(true);
    EXPECT_TRUE(session.reading());
    // reading() is true as soon as the mode is set, but speaking() has to be waited for. The
    // `speak` pose is therefore checked only after the wait.
    ASSERT_TRUE(waitFor([&] { return session.speaking(); }, 20s));
    EXPECT_EQ(session.pose(), PelPose::speak);
    EXPECT_TRUE(session.readAlong().isEmpty()) << "no read-along outside a rush";

    // Without a rush, losing focus leaves the reading alone.
    session.deactivate();
    EXPECT_TRUE(session.reading());
    EXPECT_TRUE(session.continuous());

    session.choose(Action::check, Scene::first, std::nullopt);
    EXPECT_EQ(
        session.narration(),
        QStringLiteral("No acknowledgment (ACK) means we didn’t know the result. Now the log confirms this attempt "
                       "failed. Who can clear a retry?"));
    EXPECT_TRUE(session.reading()) << "continuous reading follows every move";

    // Attached only now, so the signals of the moves above are not counted.
    QSignalSpy spy(&session, &ShiftSession::changed);
    session.select(LanguagePack::english());
    EXPECT_EQ(spy.count(), 0) << "the language in use is no switch";
    // Interrupting ends the current reading and the continuous mode together, where losing the
    // focus ended neither. The flags change at once; the voice may need a moment to fall silent,
    // hence the wait.
    session.interrupt();
    EXPECT_FALSE(session.continuous());
    EXPECT_FALSE(session.reading());
    ASSERT_TRUE(waitFor([&] { return !session.speaking(); }, 5s));
}

TEST_F(ShiftSessionTest, NoVoiceForTheNewLanguageEndsContinuousReading) {
    // English is the only language with a voice here, so the switch to Vietnamese below leaves
    // nothing to read with. The list is replaced before the session is built.
    SpeechVoices::replaceInstalled([] {
        return QList<SpeechVoice>{SpeechVoice{QStringLiteral("en-US"), QStringLiteral("espeak-ng.gmw/en-US"),
                                              QStringLiteral("English_(America)")}};
    });
    ShiftSession session(LanguagePack::english(), QString(), true);
    ASSERT_TRUE(session.canRead());
    session.setContinuous(true);
    ASSERT_TRUE(session.continuous());
    // The switch itself goes through: a missing voice stops the reading, not the change of
    // language.
    session.select(LanguagePack::vietnamese());
    EXPECT_EQ(session.language().id(), LanguagePack::vietnamese().id());
    EXPECT_FALSE(session.canRead());
    EXPECT_FALSE(session.continuous());
    EXPECT_FALSE(session.reading());
    // Without a voice both a single read and the continuous toggle are ignored, and the flags stay
    // false.
    session.read();
    EXPECT_FALSE(session.reading());
    session.setContinuous(true);
    EXPECT_FALSE(session.continuous());
}

// An answer in words takes two steps. checkAnswer() matches the draft to an action the scene
// offers and leaves a proposal; confirm() makes the move only for that proposal's id, with an
// empty draft and a deliberate event.
TEST_F(ShiftSessionTest, TypedAnswerNeedsADeliberateConfirmation) {
    ShiftSession session(LanguagePack::english(), QString(), true);
    std::unique_ptr<PlainTextView> editor(new PlainTextView);
    // Gets a plain pointer from get(); the unique_ptr in this test remains the owner.
    session.answer().setEditor(editor.get());
    session.openAnswer();
    EXPECT_FALSE(session.answerOpen()) << "intro takes no answer in words";
    walk(session, {Action::start});
    session.openAnswer();
    ASSERT_TRUE(session.answerOpen());

    // The draft is still empty here. That gives the no-match feedback and no proposal.
    session.checkAnswer();
    EXPECT_EQ(session.feedback(), QStringLiteral("I couldn’t match that. Please try again."));
    EXPECT_FALSE(session.proposal());

    editor->setText(QStringLiteral("I'll ask the shift lead"));
    session.checkAnswer();
    EXPECT_FALSE(session.proposal()) << "asking is not offered in the first scene";

    // The typographic apostrophe and the full stop do not get in the way of the match.
    editor->setText(QStringLiteral("I’ll check the receipt log."));
    session.checkAnswer();
    ASSERT_TRUE(session.proposal());
    EXPECT_EQ(session.proposal()->action, Action::check);
    EXPECT_FALSE(session.proposal()->heard);
    EXPECT_TRUE(editor->text().isEmpty()) << "the draft that made the proposal is cleared";
    // Copied now because the proposal is gone once it is confirmed, and the id is tried once more
    // at the end.
    const QUuid id = session.proposal()->id;

    session.setWaitForDone(true);
    EXPECT_FALSE(session.waitForDone()) << "not while a proposal waits";

    // Sent with the right id and an empty draft, so only the event can be the cause of the
    // refusal. Return, keypad Enter, a repeated space, key releases and double clicks do not
    // confirm; the first press of space does, further down.
    const InputEvent notDeliberate[] = {
        click(2),
        click(2, Kind::leftMouseUp),
        key(Kind::keyDown, InputEvent::returnKey),
        key(Kind::keyDown, InputEvent::keypadEnter),
        key(Kind::keyDown, InputEvent::space, true),
        key(Kind::keyUp, InputEvent::space),
        key(Kind::keyUp, InputEvent::returnKey),
    };
    for (const InputEvent& event : notDeliberate) {
        session.confirm(id, event);
        EXPECT_EQ(session.state().scene, Scene::first);
    }
    session.confirm(QUuid::createUuid(), std::nullopt);
    EXPECT_EQ(session.state().scene, Scene::first) << "another proposal's id";

    // Text in the editor blocks the confirmation but leaves the proposal in place: once the draft
    // is emptied, the same id goes through.
    editor->setText(QStringLiteral("x"));
    session.confirm(id, std::nullopt);
    EXPECT_EQ(session.state().scene, Scene::first) << "a draft is being written";
    editor->setText(QString());

    session.confirm(id, key(Kind::keyDown, InputEvent::space));
    EXPECT_EQ(session.state().scene, Scene::checked);
    EXPECT_FALSE(session.answerOpen());
    EXPECT_FALSE(session.proposal());

    session.confirm(id, std::nullopt);
    EXPECT_EQ(session.state().scene, Scene::checked) << "a proposal applies once";
}

// The text already set would match, so the open composition is the only thing that can hold the
// check back.
TEST_F(ShiftSessionTest, CompositionBlocksTheCheck) {
    ShiftSession session(LanguagePack::vietnamese(), QString(), true);
    std::unique_ptr<PlainTextView> editor(new PlainTextView);
    session.answer().setEditor(editor.get());
    walk(session, {Action::start});
    session.openAnswer();
    editor->setText(QStringLiteral("kiểm tra hóa đơn"));
    // A preedit string without a commit puts the editor in the middle of a composition, as an
    // input method does while a syllable is being typed.
    QInputMethodEvent composing(QStringLiteral("x"), {});
    QCoreApplication::sendEvent(editor.get(), &composing);
    ASSERT_TRUE(editor->hasMarkedText());
    // Skipped in silence: unlike a draft that fails to match, it leaves no feedback.
    session.checkAnswer();
    EXPECT_FALSE(session.proposal());
    EXPECT_TRUE(session.feedback().isEmpty());

    // Only the composition is dropped. The text set before it stays and now matches.
    editor->discardMarkedText();
    session.checkAnswer();
    ASSERT_TRUE(session.proposal());
    EXPECT_EQ(session.proposal()->action, Action::check);

    // Closing the panel takes the proposal and the editor's text with it.
    editor->setText(QStringLiteral("giao món"));
    session.dismissAnswer();
    EXPECT_FALSE(session.proposal());
    EXPECT_TRUE(editor->text().isEmpty());
    EXPECT_FALSE(session.answerOpen());
}

// Each listen() begins a turn with callbacks of its own. Those of a turn that has ended must do
// nothing, or a late result could propose an answer the user has already moved on from.
TEST_F(ShiftSessionTest, SpokenTurnDropsWhatAnEarlierTurnSays) {
    ShiftSession session(LanguagePack::english(), QString(), true);
    walk(session, {Action::start});
    session.openAnswer();
    session.setWaitForDone(true);
    ASSERT_TRUE(session.waitForDone());
    session.listen();
    EXPECT_EQ(session.inputPhase(), ShiftSession::InputPhase::preparing);
    EXPECT_TRUE(session.waitingForDone());
    EXPECT_FALSE(session.waitForDone()) << "the toggle goes off when the turn takes it";
    // The turn is still preparing and no capture window has been armed, so there is nothing to
    // count down.
    EXPECT_FALSE(session.remainingSeconds());

    // The callbacks of this turn, kept past a reset.
    Listener& listener = session.listener();
    // Copies of the function objects, so they stay callable after the listener's own have been
    // replaced.
    const auto oldEvent = listener.inputEvent;
    const auto oldFinal = listener.final;
    oldEvent(AnswerInputEvent::started);
    EXPECT_EQ(session.inputPhase(), ShiftSession::InputPhase::listening);
    EXPECT_EQ(session.feedback(), QStringLiteral("Listening · one answer"));
    oldEvent(AnswerInputEvent::voice);
    EXPECT_EQ(session.inputPhase(), ShiftSession::InputPhase::detected);
    // This turn waits for Done and no `finishing` event came before the final text. The text is
    // thrown away with feedback, although it would match an offered action.
    oldFinal(QStringLiteral("check the receipt"));
    EXPECT_EQ(session.inputPhase(), ShiftSession::InputPhase::idle);
    EXPECT_EQ(session.feedback(), QStringLiteral("Speech ended before Done. Please try again."));
    EXPECT_FALSE(session.proposal());

    session.listen();
    const auto event = listener.inputEvent;
    const auto final = listener.final;
    // Typing ends the turn. The two calls after it use that turn's callbacks and may change
    // neither the phase nor the feedback.
    session.edited();
    event(AnswerInputEvent::started);
    final(QStringLiteral("check the receipt"));
    EXPECT_EQ(session.inputPhase(), ShiftSession::InputPhase::idle);
    EXPECT_FALSE(session.proposal()) << "a turn ended by typing says nothing more";
    EXPECT_TRUE(session.feedback().isEmpty());

    session.listen();
    listener.inputEvent(AnswerInputEvent::started);
    listener.inputEvent(AnswerInputEvent::finishing);
    EXPECT_EQ(session.inputPhase(), ShiftSession::InputPhase::processing);
    EXPECT_EQ(session.feedback(), QStringLiteral("Finishing on device…"));
    // The text names a retry first and corrects itself to the check, and the check is proposed.
    // `heard` is true for a spoken answer; it was false for the typed one.
    listener.final(QStringLiteral("Retry payment, no wait, check the receipt."));
    ASSERT_TRUE(session.proposal());
    EXPECT_EQ(session.proposal()->action, Action::check);
    EXPECT_TRUE(session.proposal()->heard);
}

// The session's environment tells whether the application is in front; the
// process's probe only stands in when the environment has none.
TEST_F(ShiftSessionTest, NoMicrophoneWhileTheApplicationIsInactive) {
    struct Case {
        const char* name;
        std::function<bool()> process;
        std::function<bool(const QObject*)> environment;
    };
    const Case cases[] = {
        {"no probe at all", {}, {}},
        {"the process's probe says inactive", [] { return false; }, {}},
        {"the environment says inactive over an active process", [] { return true; },
         [](const QObject*) { return false; }},
    };
    // listen() is refused in each case, even when neither the process nor the environment can say
    // whether the application is active. The session must then be idle with its listener released,
    // not left half prepared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppState::setActiveProbe(c.process);
        Environment environment;
        environment.foreground = c.environment;
        // The third argument is false here. A session made with true gets as far as `preparing` in
        // the test above with no probe set.
        ShiftSession session(LanguagePack::english(), QString(), false, PracticeProbe(), environment);
        walk(session, {Action::start});
        session.openAnswer();
        session.listen();
        EXPECT_EQ(session.inputPhase(), ShiftSession::InputPhase::idle);
        EXPECT_EQ(session.feedback(), QStringLiteral("Voice input unavailable · use text"));
        EXPECT_TRUE(session.listener().released());
    }
}

TEST_F(ShiftSessionTest, RushPressesCountOnceAndOnlyDeliberately) {
    ShiftSession session(LanguagePack::english(), QString(), true);
    walk(session, {Action::start});
    session.startRush(RushChallenge::fixture(), std::nullopt);
    EXPECT_FALSE(session.rush()) << "no rush during the shift";
    session.stop();
    session.startRush(RushChallenge::fixture(), std::nullopt);
    EXPECT_FALSE(session.rush()) << "no rush from a stopped shift";

    // stop() left the first session in `stopped`, from where no rush starts, so a new one still in
    // `intro` is needed.
    ShiftSession fresh(LanguagePack::english(), QString(), true);
    fresh.startRush(RushChallenge::fixture(), click(2));
    EXPECT_FALSE(fresh.rush());
    fresh.startRush(RushChallenge::fixture(), key(Kind::keyDown, InputEvent::space));
    ASSERT_TRUE(fresh.rush());
    EXPECT_EQ(fresh.rush()->orders(), RushChallenge::fixture().orders());
    EXPECT_FALSE(fresh.showsProcedure());
    // While a rush is open the continuous mode and the moves of the shift are refused, so the
    // shift beneath it stays in `intro`.
    fresh.setContinuous(true);
    EXPECT_FALSE(fresh.continuous());
    fresh.choose(Action::start, Scene::intro, std::nullopt);
    EXPECT_EQ(fresh.state().scene, Scene::intro);

    // The token stands for the state a press was made on. An accepted press gives the rush a new
    // one, so an unchanged token shows that a press was refused.
    const QUuid first = fresh.rush()->token();
    const auto evidence = RushChallenge::Input::evidence(RushChallenge::Evidence::two);
    for (const InputEvent& event : {key(Kind::keyUp, InputEvent::returnKey), key(Kind::keyUp, InputEvent::space),
                                    key(Kind::keyUp, InputEvent::keypadEnter), key(Kind::keyDown, 0, true)}) {
        fresh.rushChoose(evidence, first, event);
        EXPECT_EQ(fresh.rush()->token(), first);
    }
    fresh.rushChoose(evidence, first, key(Kind::keyDown, InputEvent::space));
    ASSERT_NE(fresh.rush()->token(), first);
    // The whole rush is copied: a late press must change nothing in it, not just keep the token.
    const RushChallenge after = *fresh.rush();
    fresh.rushChoose(RushChallenge::Input::action(RushChallenge::Action::log), first, std::nullopt);
    EXPECT_EQ(*fresh.rush(), after) << "a press drawn for the earlier state";
    EXPECT_EQ(fresh.pose(), PelPose::idle);

    fresh.stop();
    EXPECT_FALSE(fresh.rush());
    EXPECT_EQ(fresh.state().scene, Scene::intro);

    // Outside the self-check run the set is always dealt afresh.
    ShiftSession real(LanguagePack::english(), QString(), false);
    real.startRush(RushChallenge::fixture(), std::nullopt);
    ASSERT_TRUE(real.rush());
    EXPECT_NE(real.rush()->orders(), RushChallenge::fixture().orders());
}

// The screens listen to the session only: every write a part makes must
// reach them announced around it, the old value still readable before it.
TEST_F(ShiftSessionTest, ObserversOfTheSessionSeeEveryChangeOfItsParts) {
    // With no voice installed the rush starts no warm-up, so it has no part in the counts below.
    SpeechVoices::replaceInstalled([] { return QList<SpeechVoice>{}; });
    ShiftSession session(LanguagePack::english(), QString(), true);
    // `act` makes one change and `seen` reads the value it changes. The steps share one session
    // and depend on their order: each starts from what the step before it left.
    struct Step {
        const char* name;
        std::function<void()> act;
        std::function<QString()> seen;
    };
    const auto phase = [&] { return QString::number(int(session.inputPhase())); };
    const Step steps[] = {
        {"rush starts", [&] { session.startRush(RushChallenge::fixture(), std::nullopt); },
         [&] { return session.rush() ? session.rush()->token().toString() : QString(); }},
        {"rush steps",
         [&] {
             session.rushChoose(RushChallenge::Input::evidence(RushChallenge::Evidence::two), session.rush()->token(),
                                std::nullopt);
         },
         [&] { return session.rush() ? session.rush()->token().toString() : QString(); }},
        {"rush ends", [&] { session.stop(); },
         [&] { return session.rush() ? session.rush()->token().toString() : QString(); }},
        {"shift starts", [&] { session.choose(Action::start, Scene::intro, std::nullopt); },
         [&] { return QString::number(int(session.state().scene)); }},
        {"answer panel opens", [&] { session.openAnswer(); }, [&] { return QString::number(session.answerOpen()); }},
        {"wait for Done", [&] { session.setWaitForDone(true); },
         [&] { return QString::number(session.waitForDone()); }},
        {"turn prepares", [&] { session.listen(); }, phase},
        {"turn captures", [&] { session.listener().inputEvent(AnswerInputEvent::started); }, phase},
        {"turn finishes", [&] { session.listener().inputEvent(AnswerInputEvent::finishing); }, phase},
        {"answer proposed", [&] { session.listener().final(QStringLiteral("check the receipt")); },
         [&] { return session.proposal() ? QString::number(int(session.proposal()->action)) : QString(); }},
        {"panel closes", [&] { session.dismissAnswer(); }, [&] { return QString::number(session.answerOpen()); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const QString before = step.seen();
        int announced = 0;
        int changed = 0;
        QString seenFirst;
        // Only the first announcement records the value. A step may write several times, and by a
        // later announcement the value may already have moved.
        const auto will = QObject::connect(&session, &ShiftSession::willChange, [&] {
            if (announced++ == 0)
                seenFirst = step.seen();
        });
        const auto did = QObject::connect(&session, &ShiftSession::changed, [&] { ++changed; });
        step.act();
        // The lambdas refer to locals of this pass of the loop, so they must not stay connected
        // into the next one.
        QObject::disconnect(will);
        QObject::disconnect(did);
        EXPECT_NE(step.seen(), before);
        EXPECT_GT(announced, 0);
        EXPECT_EQ(announced, changed);
        EXPECT_EQ(seenFirst, before) << "announced before the write";
    }
}

TEST_F(ShiftSessionTest, CoachingNeedsAVoice) {
    SpeechVoices::replaceInstalled([] { return QList<SpeechVoice>{}; });
    ShiftSession session(LanguagePack::english(), QString(), true);
    session.startRush(RushChallenge::fixture(), std::nullopt);
    ASSERT_TRUE(session.rush());
    EXPECT_FALSE(session.warmup().id()) << "no warm-up without a voice";
    // Coaching is read aloud, so without a voice it stays off. The rush itself starts all the
    // same.
    session.setCoaching(true);
    EXPECT_FALSE(session.coaching());
}

TEST_F(ShiftSessionTest, WarmUpRendersSilentlyAndYieldsToEveryAudioAction) {
    ShiftSession session(LanguagePack::english(), QString(), true);
    ASSERT_TRUE(session.canRead());
    session.startRush(RushChallenge::fixture(), std::nullopt);
    // startRush() sets the id and the running flag before it returns; no event loop has run in
    // between.
    ASSERT_TRUE(session.warmup().id());
    ASSERT_TRUE(session.warmup().running());
    EXPECT_FALSE(session.warmup().writer());
    // The end of the rendering, not the two-second limit, ends it.
    ASSERT_TRUE(waitFor([&] { return !session.warmup().id() && session.warmup().writer() == nullptr; }, 1500ms));
    EXPECT_FALSE(session.warmup().running());
    EXPECT_FALSE(session.speaking()) << "the warm-up is never heard";

    // Coaching during the first moments ends a new warm-up at once.
    session.stop();
    session.startRush(RushChallenge::fixture(), std::nullopt);
    ASSERT_TRUE(session.warmup().id());
    // Coaching needs the voice at once, so the warm-up has to be gone when this call returns. The
    // flags are checked with no wait for that reason.
    session.setCoaching(true);
    EXPECT_TRUE(session.coaching());
    EXPECT_FALSE(session.warmup().id());
    EXPECT_FALSE(session.warmup().running());
    EXPECT_TRUE(session.reading());
    ASSERT_TRUE(waitFor([&] { return session.speaking(); }, 20s));
    session.setCoaching(false);
    EXPECT_FALSE(session.reading());
    ASSERT_TRUE(waitFor([&] { return !session.speaking(); }, 5s));
    // The condition cannot come true, so this just runs events for 300 ms and gives a step left in
    // the queue time to show itself. The false result is expected.
    waitFor([] { return false; }, 300ms);
    EXPECT_FALSE(session.warmup().writer()) << "no later warm-up step runs";
}

// An utterance is given out only by a session made with true, with a rush open and not yet closed.
// Each refusal returns null.
TEST_F(ShiftSessionTest, RushReadHookRefusesOutsideItsConditions) {
    ShiftSession real(LanguagePack::english(), QString(), false);
    // This session has a rush, so being made with false is what refuses the hook.
    real.startRush(std::nullopt, std::nullopt);
    EXPECT_EQ(real.prepareRushReadForQA(), nullptr);
    EXPECT_FALSE(real.reading());

    ShiftSession checks(LanguagePack::english(), QString(), true);
    EXPECT_EQ(checks.prepareRushReadForQA(), nullptr) << "no rush";
    checks.startRush(RushChallenge::fixture(), std::nullopt);
    const SpeechUtterancePtr utterance = checks.prepareRushReadForQA();
    ASSERT_NE(utterance, nullptr);
    EXPECT_EQ(utterance->text(), checks.narration());
    EXPECT_TRUE(checks.reading());

    checks.close();
    EXPECT_EQ(checks.prepareRushReadForQA(), nullptr) << "closed";
}

TEST_F(ShiftSessionTest, TutorSessionHandsOverToOneShift) {
    Session session(true);
    session.start();
    session.setMic(true);
    session.openShift();
    ShiftSession* shift = session.shift();
    ASSERT_NE(shift, nullptr);
    EXPECT_FALSE(session.mic());
    EXPECT_TRUE(shift->qa());
    EXPECT_EQ(shift->parentVoice(), &session.voice());
    session.openShift();
    EXPECT_EQ(session.shift(), shift) << "the open shift stays";

    // An open shift still lets the chat answer, but not heard lines.
    const qsizetype lines = session.lesson().lines().size();
    session.listener().final(QStringLiteral("What is a quib?"));
    EXPECT_EQ(session.lesson().lines().size(), lines);
    session.ask(QStringLiteral("What is a quib?"));
    EXPECT_GT(session.lesson().lines().size(), lines);

    // A QPointer turns null when its object is destroyed, which tells a deleted shift from one
    // that was merely let go.
    QPointer<ShiftSession> watched(shift);
    session.selectLanguage(QStringLiteral("vi-VN"));
    EXPECT_EQ(session.shift(), nullptr);
    EXPECT_TRUE(watched.isNull());

    // Not started, so closing the shift cannot depend on a lesson that is running.
    Session fresh(true);
    fresh.openShift();
    ASSERT_NE(fresh.shift(), nullptr);
    fresh.pause();
    EXPECT_EQ(fresh.shift(), nullptr) << "pause closes it in any phase";
    fresh.openShift();
    fresh.stop();
    EXPECT_EQ(fresh.shift(), nullptr);
}

}  // namespace
