// The learner's own words in the partner drills: the café reply with its
// review, the handover teach-back and transfer cards, and My question at the
// late-replies debrief with a classifier of the test's own.
#include "drills/DrillGames.h"
#include "partner/PartnerCafe.h"
#include "partner/PartnerSession.h"
#include "support/PacedOutput.h"
#include "support/PartnerScreenTest.h"
#include "support/PlainTarget.h"
#include "support/TestClock.h"

#include "checks/Fixtures.h"
#include "course/LanguagePack.h"
#include "kit/gui/DraftEditor.h"
#include "persona/PelExplain.h"
#include "persona/PelFollowUp.h"
#include "persona/PelQuestion.h"
#include "platform/AppState.h"
#include "platform/AudioOutput.h"
#include "platform/Speech.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The embedded book is dereferenced without a check, so it has to be present before any session is
// built through scripted().
const PartnerPractice& book() {
    return *PartnerPractice::embedded();
}

// The digest runs over the UTF-8 bytes of the text as given, with no trimming. One space more or
// less gives another value, which is what the checks on reviewedReply() build on.
QByteArray sha256(const QString& text) {
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
}

using Editor = std::unique_ptr<DraftEditor>;

// The returned handle owns the view, while sessions are handed only the bare pointer through the
// attach calls. The handle therefore has to stay in scope for as long as a case uses the view.
Editor editor() {
    return Editor(DraftEditor::make(true));
}

// An input-method composition, as the learner's keyboard sends it.
void compose(DraftEditor& view, const QString& preedit) {
    // Only preedit text is set and nothing is committed, so the view is left in the middle of a
    // composition. sendEvent delivers before it returns, so hasMarkedText() can be checked on the
    // next line.
    QInputMethodEvent event(preedit, {});
    QCoreApplication::sendEvent(&view, &event);
}

// A classifier that answers only when the test says so, with what the test
// says: an index, none, an error, or nothing at all.
class ScriptedQuestionAI final : public PelQuestionAI {
public:
    // One record per suggest(), shared between the list below and the task handed to the session.
    // The shared ownership lets a case read `alive` and `cancelled` after the session has
    // destroyed its task.
    struct Call {
        QString text;
        int scene = -1;
        bool vi = false;
        std::function<void(const Outcome&)> done;
        bool alive = true;
        bool cancelled = false;
    };

    // Read at each available() call, so a case can switch the classifier off after the session was
    // built with it.
    bool availableNow = true;
    QList<std::shared_ptr<Call>> calls;

    // The language argument is ignored: one switch covers both languages.
    bool available(bool) const override { return availableNow; }

    // Records the request and returns without calling `done`, so the session stays in its loading
    // state until answer() or answerAnyway() runs. The session's ownership of the returned task is
    // what keeps the call alive.
    std::unique_ptr<Task> suggest(const QString& text, int scene, bool vi,
                                  std::function<void(const Outcome&)> done) override {
        auto call = std::make_shared<Call>();
        call->text = text;
        call->scene = scene;
        call->vi = vi;
        // From here the callable lives in the record and not in the task, so it can still be run
        // after the task has been destroyed. answerAnyway() depends on this.
        call->done = std::move(done);
        calls.append(call);
        return std::make_unique<Running>(call);
    }

    // Reports the last call as a classifier must: only while its task lives,
    // with the callable moved out first, since the caller may drop the task
    // from inside it.
    void answer(const Outcome& outcome) {
        // An ASSERT returns only from the function it stands in. A failure here is recorded and
        // ends this helper, while the calling case carries on with its next line.
        ASSERT_FALSE(calls.isEmpty());
        // A copy of the shared pointer, so the record outlives whatever the callback does to the
        // task or to the list.
        const std::shared_ptr<Call> call = calls.last();
        // A dropped or already answered call is passed over silently, without a test failure.
        if (!call->alive || !call->done)
            return;
        const auto done = std::move(call->done);
        // A moved-from std::function has no guaranteed state. Clearing it makes a second answer()
        // for the same call stop at the check above.
        call->done = nullptr;
        done(outcome);
    }

    // A misbehaving classifier that reports a call whose task is gone.
    void answerAnyway(const Outcome& outcome) {
        ASSERT_FALSE(calls.isEmpty());
        // Copied, not moved, and `alive` is not consulted. The callable stays in the record, so
        // the same call can be reported again.
        const auto done = calls.last()->done;
        // A call that answer() has already reported has lost its callable and fails here.
        ASSERT_TRUE(bool(done));
        done(outcome);
    }

private:
    // The task the session owns. Destroying it and cancelling it leave separate marks in the
    // shared record, so a case can tell a request that was merely dropped from one that was
    // cancelled first. Neither one runs the callback.
    class Running final : public Task {
    public:
        explicit Running(std::shared_ptr<Call> call) : call_(std::move(call)) {}
        ~Running() override { call_->alive = false; }
        void cancel() override { call_->cancelled = true; }

    private:
        std::shared_ptr<Call> call_;
    };
};

// Takes a scripted turn from `preparing` to its final text as the
// self-checks do: a capture window, started, a tone, Done, then the final
// through the listener's own entry point.
void speak(PartnerSession& session, const QString& heard) {
    // A dictate call must come directly before this helper. It does not start a turn itself, and a
    // session in any other phase fails here before the listener is touched.
    ASSERT_EQ(session.dictation(), PartnerSession::DictationPhase::preparing);
    Listener& listener = session.turns().listener();
    listener.arm(std::make_shared<CaptureWindow>(std::chrono::seconds(20), std::chrono::milliseconds(1150), true));
    listener.inputEvent(AnswerInputEvent::started);
    // The receiver is fetched and fed one tone at once. The session is expected to report an
    // active microphone only after sound has arrived, so this has to come before the check below.
    listener.pcmReceiver(nullptr)(Checks::tone(0.2f));
    ASSERT_TRUE(session.micActive());
    session.doneSpeaking();
    // The step to `processing` happens while the event loop runs, hence the wait of up to 2
    // seconds. The transcript is sent only after that phase is reached.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return session.dictation() == PartnerSession::DictationPhase::processing; }, 2000));
    // The generation is read from the listener at the moment of sending, so the text is reported
    // for the turn now running and not for an earlier one.
    listener.transcript(heard, true, listener.generation);
    // Waiting for the end of the turn means that callers can compare the editor's text and the
    // notice straight after speak() returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !session.dictating(); }, 2000));
}

// An outcome with an index and no error. The index is not checked here, so a case can also send
// one that no scene has, such as 7.
PelQuestionAI::Outcome picked(int value) {
    return {value, std::nullopt};
}

// The helpers are static and take the session as an argument, so one case can drive several
// sessions, for example an English and a Vietnamese one. Each helper checks the state it promises,
// so a case that builds on it starts from a known step.
class PartnerDrillsTest : public PartnerScreenTest {
protected:
    // Builds a fresh session over the embedded book. The classifier is shared, so a fixture that
    // keeps its own pointer can go on scripting answers after the session has taken its copy.
    // Callers that need no controlled clock leave the environment at its default.
    static std::unique_ptr<PartnerSession> scripted(const LanguagePack& language = LanguagePack::english(),
                                                    std::shared_ptr<PelQuestionAI> ai = nullptr,
                                                    Environment environment = {}) {
        return std::make_unique<PartnerSession>(book(), language, QString(), true, PracticeProbe(), std::move(ai),
                                                std::move(environment));
    }

    // The café of workshop 12 at its first step.
    static void openCafe(PartnerSession& session) {
        // The workshop is selected before the café is begun, and the check confirms that the
        // role-play stands at its first step.
        session.selectWorkshop(12);
        session.roleplay().beginCafe();
        ASSERT_EQ(session.roleplay().cafeStep(), 0);
    }

    // The handover cards played to the recap of round 0.
    static void recap(PartnerSession& session) {
        session.cards().openHandover();
        // Four cards lead to the recap, each needing a pick and then a step forward: 0, 1, 1 and 0
        // in that order. The teach-back cases need the recap, since beginExplain() is refused
        // without a handover.
        for (int pick : {0, 1, 1, 0}) {
            session.cards().pickHandover(pick);
            session.cards().nextHandover();
        }
        ASSERT_TRUE(session.cards().handover() && session.cards().handover()->recap());
    }

    // The late-replies game at the debrief of a scene.
    static void debrief(PartnerSession& session, int scene) {
        // A game that is already open is kept, so the helper can be called again on the same
        // session to return to a debrief.
        if (!session.cards().lateReplies())
            session.cards().openLateReplies();
        // The moves are made on a copy. The session sees nothing of them until setLateReplies()
        // hands the finished game back, so it goes to the debrief in one change.
        std::optional<LateReplies> game = session.cards().lateReplies();
        ASSERT_TRUE(game.has_value());
        game->select(scene);
        for (int step = 0; step < 2; ++step) {
            // Scene 2 takes pick 2 at both steps; the other scenes take pick 0 and then pick 1.
            // After two rounds of pick and next the game stands at step 2, which the last check of
            // this helper confirms.
            game->pick(scene == 2 ? 2 : step);
            game->next();
        }
        session.cards().setLateReplies(game);
        ASSERT_EQ(session.cards().lateReplies()->step(), 2);
    }
};

// ---- Café reply ----

TEST_F(PartnerDrillsTest, CafeReplyOpensOnlyWhereItMay) {
    // Each row brings the session into a state in which a reply must not open. The loop below then
    // makes the same attempt on all of them and expects neither an active reply nor a new version.
    const struct {
        const char* name;
        std::function<void(PartnerSession&, DraftEditor&)> arrange;
    } refusals[] = {
        {"no café", [](PartnerSession&, DraftEditor&) {}},
        {"the role-play has ended",
         [](PartnerSession& s, DraftEditor&) {
             openCafe(s);
             // Two choices play the café to its end: the first with 0 as its second argument at
             // step 0, the second with 1 at step 1. No options are left after that.
             s.roleplay().chooseCafe(0, 0);
             s.roleplay().chooseCafe(0, 1);
             ASSERT_TRUE(s.roleplay().cafeOptions().isEmpty());
         }},
        {"the session is closed",
         [](PartnerSession& s, DraftEditor&) {
             openCafe(s);
             s.close();
         }},
        {"the draft holds a composition",
         [](PartnerSession& s, DraftEditor& draft) {
             openCafe(s);
             // This works because the loop attaches the draft to the session before it runs the
             // row. The reply has an editor of its own, yet a composition open in the draft is
             // enough to refuse it.
             compose(draft, u"x"_s);
             ASSERT_TRUE(draft.hasMarkedText());
         }},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.name);
        const auto session = scripted();
        const Editor draft = editor();
        session->attach(draft.get());
        c.arrange(*session, *draft);
        // Taken after the arrangement, so that only the refused begin could account for a
        // difference.
        const QUuid version = session->roleplay().replyVersion();
        session->roleplay().beginCafeReply();
        EXPECT_FALSE(session->roleplay().cafeReplyActive());
        EXPECT_EQ(session->roleplay().replyVersion(), version);
    }

    const auto session = scripted();
    openCafe(*session);
    // The accepted case: beginning a reply issues a new version, and that version also serves as
    // the reply's id.
    const QUuid before = session->roleplay().replyVersion();
    session->roleplay().beginCafeReply();
    ASSERT_TRUE(session->roleplay().cafeReplyActive());
    EXPECT_EQ(session->roleplay().cafeReplyID(), session->roleplay().replyVersion());
    EXPECT_NE(session->roleplay().replyVersion(), before);
    const std::optional<QUuid> id = session->roleplay().cafeReplyID();
    session->roleplay().beginCafeReply();
    EXPECT_EQ(session->roleplay().cafeReplyID(), id) << "an open reply is not begun again";
}

// Attaching a view empties it, so letting the draft in would wipe what the learner wrote there.
// The case tries the draft directly and through a wrapper, then checks that a proper view is
// taken, a second one is refused, and a cancelled reply frees the place.
TEST_F(PartnerDrillsTest, CafeReplyEditorIsNeverTheDraft) {
    const auto session = scripted();
    const Editor draft = editor();
    session->attach(draft.get());
    openCafe(*session);
    session->roleplay().beginCafeReply();
    draft->setText(u"my draft"_s);

    // A separate target object over the same draft. Its address differs from the draft's, so
    // comparing the two pointers would not be enough to refuse it.
    BorrowedTarget sharing(*draft);
    session->roleplay().attachCafeReply(draft.get());
    session->roleplay().attachCafeReply(&sharing);
    EXPECT_EQ(session->roleplay().replyEditor(), nullptr);
    EXPECT_EQ(draft->text(), u"my draft"_s) << "a refused view is left alone";

    const Editor reply = editor();
    reply->setText(u"left over"_s);
    session->roleplay().attachCafeReply(reply.get());
    ASSERT_EQ(session->roleplay().replyEditor(), reply.get());
    EXPECT_TRUE(reply->text().isEmpty()) << "an attached view starts empty";
    // The attach clears the text left in the view, and that clearing must not show up as a notice
    // to the learner.
    EXPECT_TRUE(session->draftNotice().isEmpty());

    const Editor second = editor();
    second->setText(u"second"_s);
    // One view at a time: while the first is attached the second is refused, and it keeps its text
    // because the refusal comes before any clearing.
    session->roleplay().attachCafeReply(second.get());
    EXPECT_EQ(session->roleplay().replyEditor(), reply.get());
    EXPECT_EQ(second->text(), u"second"_s);

    // Discarding empties the editor without running the change rule; the
    // next reply starts clean and takes a fresh view.
    QTest::keyClicks(reply.get(), u"hello"_s);
    session->roleplay().cancelCafeReply();
    EXPECT_TRUE(reply->text().isEmpty());
    EXPECT_EQ(draft->text(), u"my draft"_s);
    // Read after the cancel, so the comparison shows that the next begin issues a version of its
    // own and does not carry on with the one the cancel left.
    const QUuid discarded = session->roleplay().replyVersion();
    session->roleplay().beginCafeReply();
    EXPECT_NE(session->roleplay().replyVersion(), discarded);
    EXPECT_FALSE(session->roleplay().cafeWord().has_value());
    EXPECT_FALSE(session->roleplay().reviewedReply().has_value());
    EXPECT_TRUE(session->draftNotice().isEmpty());
    // The view refused earlier is accepted now, because the cancel released the first one. This
    // time its text is cleared.
    session->roleplay().attachCafeReply(second.get());
    EXPECT_EQ(session->roleplay().replyEditor(), second.get());
    EXPECT_TRUE(second->text().isEmpty());
}

// Follows one reply through blank text, review, Edit, a changed text and a final pick. A pick
// moves the café on only while the reviewed digest stands for the text in the editor; in the other
// states chooseCafe() leaves the step at 0.
TEST_F(PartnerDrillsTest, ReviewBindsThePickToTheReviewedText) {
    const auto session = scripted();
    const Editor reply = editor();
    openCafe(*session);
    session->roleplay().beginCafeReply();
    session->roleplay().attachCafeReply(reply.get());

    // With a reply open and not reviewed, the pick is turned down and the guide line tells the
    // learner what is missing.
    session->roleplay().chooseCafe(0, 0);
    EXPECT_EQ(session->roleplay().cafeStep(), 0) << "an open reply must be reviewed first";
    EXPECT_EQ(session->guideLine(), u"Type or dictate your reply, then tap Review."_s);

    // Spaces and line breaks are no reply.
    QTest::keyClicks(reply.get(), u"  "_s);
    QTest::keyClick(reply.get(), Qt::Key_Return);
    QTest::keyClicks(reply.get(), u" "_s);
    // Confirms that Return went in as a line break, so the blank check below covers both spaces
    // and a newline.
    ASSERT_EQ(reply->text(), u"  \n "_s);
    EXPECT_FALSE(session->roleplay().canReviewCafeReply());
    session->roleplay().reviewCafeReply();
    EXPECT_FALSE(session->roleplay().cafeReviewing());

    // Reviewed exactly as held, spaces included.
    QTest::keyClicks(reply.get(), u"Only r52 is committed "_s);
    // The blanks typed before are still there, so the held text is two spaces, a line break, a
    // space, the sentence and a closing space. trimmed() would cut both ends, which is why the two
    // digests below must differ.
    const QString held = reply->text();
    ASSERT_TRUE(session->roleplay().canReviewCafeReply());
    const QUuid version = session->roleplay().replyVersion();
    session->roleplay().reviewCafeReply();
    ASSERT_TRUE(session->roleplay().cafeReviewing());
    EXPECT_EQ(session->roleplay().reviewedReply(), sha256(held));
    EXPECT_NE(session->roleplay().reviewedReply(), sha256(held.trimmed()));
    EXPECT_FALSE(reply->editable());
    // Review issues a new version too, so an id taken while the reply was being typed no longer
    // matches.
    EXPECT_NE(session->roleplay().replyVersion(), version);
    EXPECT_FALSE(session->roleplay().canReviewCafeReply()) << "Review does not run twice";
    EXPECT_EQ(session->guideLine(), u"Choose the closest reply or tap Edit."_s);

    // Edit thaws it and drops the digest; so does any change of the text.
    session->roleplay().editCafeReply();
    EXPECT_FALSE(session->roleplay().cafeReviewing());
    EXPECT_TRUE(reply->editable());
    // After Edit no digest stands, so the same pick is refused again although the text has not
    // changed since the review.
    session->roleplay().chooseCafe(0, 0);
    EXPECT_EQ(session->roleplay().cafeStep(), 0);
    session->roleplay().reviewCafeReply();
    ASSERT_TRUE(session->roleplay().cafeReviewing());
    // The frozen view refuses the learner's typing, but setText() still changes it from code. The
    // session has to notice that as well and end the review.
    reply->setText(held.trimmed());
    EXPECT_FALSE(session->roleplay().cafeReviewing()) << "a changed text is no longer the reviewed one";
    session->roleplay().chooseCafe(0, 0);
    EXPECT_EQ(session->roleplay().cafeStep(), 0);

    session->roleplay().reviewCafeReply();
    ASSERT_TRUE(session->roleplay().cafeReviewing());
    // Now the digest matches, so the pick goes through. The café moves from step 0 to 1, and the
    // reply is finished: its digest and word proposal are dropped, and its editor is emptied and
    // released.
    session->roleplay().chooseCafe(1, 0);
    EXPECT_EQ(session->roleplay().cafeStep(), 1);
    EXPECT_FALSE(session->roleplay().cafeReplyActive());
    EXPECT_FALSE(session->roleplay().reviewedReply().has_value());
    EXPECT_FALSE(session->roleplay().cafeWord().has_value());
    EXPECT_TRUE(reply->text().isEmpty());
    EXPECT_EQ(session->roleplay().replyEditor(), nullptr);
}

// The text is the one that earns a proposal when it is dictated in the next case. Here it is put
// in with setText(), so no proposal exists for a random id to match, and the text stays.
TEST_F(PartnerDrillsTest, WordFixNeedsAProposal) {
    const auto session = scripted(LanguagePack::vietnamese());
    const Editor reply = editor();
    openCafe(*session);
    session->roleplay().beginCafeReply();
    session->roleplay().attachCafeReply(reply.get());
    reply->setText(u"Mái tính bị treo"_s);
    session->roleplay().applyCafeWord(QUuid::createUuid());
    EXPECT_EQ(reply->text(), u"Mái tính bị treo"_s) << "no proposal, no fix";
}

// The proposal comes with the dictated text and works as a toggle. Each accepted apply rewrites
// the reply and issues a new proposal in the opposite direction, with a new id, so an id is good
// for one use.
TEST_F(PartnerDrillsTest, DictatedVietnameseReplyProposesAWordFix) {
    const auto session = scripted(LanguagePack::vietnamese());
    const Editor reply = editor();
    openCafe(*session);
    session->roleplay().beginCafeReply();
    session->roleplay().attachCafeReply(reply.get());
    session->roleplay().dictateCafeReply();
    speak(*session, u"Mái tính bị treo"_s);
    ASSERT_EQ(reply->text(), u"Mái tính bị treo"_s);
    EXPECT_EQ(session->draftNotice(), u"Đã nhập vào ô trả lời. Hãy kiểm tra lại."_s);
    ASSERT_TRUE(session->roleplay().cafeWord().has_value());
    // The label shows only the word at stake, in capitals. In the reply itself “Mái” becomes
    // “Máy”, with its case kept and the rest of the sentence untouched.
    EXPECT_EQ(session->roleplay().cafeWord()->label(), u"MÁI → MÁY"_s);
    EXPECT_FALSE(session->roleplay().cafeWord()->undo);

    // Kept as UTF-8 bytes, so the undo is compared with exactly what was heard and not just with
    // text that looks the same.
    const QByteArray heard = reply->text().toUtf8();
    const QUuid first = session->roleplay().cafeWord()->id;
    session->roleplay().applyCafeWord(first);
    EXPECT_EQ(reply->text(), u"Máy tính bị treo"_s);
    ASSERT_TRUE(session->roleplay().cafeWord().has_value()) << "the undo form is offered";
    EXPECT_TRUE(session->roleplay().cafeWord()->undo);
    const QUuid second = session->roleplay().cafeWord()->id;
    EXPECT_NE(second, first);

    // The first id was used up by the first apply. Sending it again, as a repeated tap would, must
    // not undo the fix or replace the proposal now on offer.
    session->roleplay().applyCafeWord(first);
    EXPECT_EQ(reply->text(), u"Máy tính bị treo"_s) << "an old id changes nothing";
    EXPECT_EQ(session->roleplay().cafeWord()->id, second);
    session->roleplay().applyCafeWord(second);
    EXPECT_EQ(reply->text().toUtf8(), heard) << "the undo restores the heard bytes";
    ASSERT_TRUE(session->roleplay().cafeWord().has_value());
    EXPECT_FALSE(session->roleplay().cafeWord()->undo);
    EXPECT_NE(session->roleplay().cafeWord()->id, second);

    // Review withdraws the proposal and shuts dictation out; a typed
    // character withdraws it too.
    session->roleplay().reviewCafeReply();
    EXPECT_FALSE(session->roleplay().cafeWord().has_value());
    // The reply is frozen during its review, so no dictation may start. After Edit the same call
    // starts one.
    session->roleplay().dictateCafeReply();
    EXPECT_FALSE(session->dictating());
    session->roleplay().editCafeReply();
    session->roleplay().dictateCafeReply();
    EXPECT_TRUE(session->dictating());
    // Ends the turn that was started only to show that it can start.
    session->cancelDictation();
}

// Two limits on the proposal: it lapses with the first edit after the dictation, and it is made
// only when the dictation began on an empty reply.
TEST_F(PartnerDrillsTest, WordFixOnlyOnTheTextItWasProposedFor) {
    const auto session = scripted(LanguagePack::vietnamese());
    const Editor reply = editor();
    openCafe(*session);
    session->roleplay().beginCafeReply();
    session->roleplay().attachCafeReply(reply.get());
    session->roleplay().dictateCafeReply();
    speak(*session, u"Mái tính bị treo"_s);
    ASSERT_TRUE(session->roleplay().cafeWord().has_value());
    const QUuid id = session->roleplay().cafeWord()->id;
    QTest::keyClicks(reply.get(), u"!"_s);
    EXPECT_FALSE(session->roleplay().cafeWord().has_value()) << "an edit withdraws the proposal";
    // The id was valid until the “!” was typed. Applied now, it must leave the edited text as it
    // is.
    session->roleplay().applyCafeWord(id);
    EXPECT_EQ(reply->text(), u"Mái tính bị treo!"_s);

    // A reply that was not empty when the dictation began gets no proposal.
    session->roleplay().dictateCafeReply();
    speak(*session, u"Mái tính bị treo"_s);
    // New speech is added after the existing text with one space between, so the sentence stands
    // twice. The same words brought a proposal the first time; the text already in the reply is
    // what makes the difference.
    EXPECT_EQ(reply->text(), u"Mái tính bị treo! Mái tính bị treo"_s);
    EXPECT_FALSE(session->roleplay().cafeWord().has_value());
}

// ---- Teach-back and transfer ----

TEST_F(PartnerDrillsTest, TeachBackTwiceThenTransfer) {
    const auto session = scripted();
    const Editor draft = editor();
    const Editor explanation = editor();
    session->attach(draft.get());

    session->cards().teachBack().beginExplain();
    EXPECT_FALSE(session->cards().explainStep().has_value()) << "no handover";
    recap(*session);
    session->cards().teachBack().beginExplain();
    ASSERT_EQ(session->cards().explainStep(), 0);
    // The expected prompt is for round 0 at step 0, with no route yet because nothing has been
    // coached.
    EXPECT_EQ(session->cards().explainPrompt(), PelExplain::prompt(0, 0, std::nullopt, false));

    // Never the draft; an attached view starts empty; one at a time.
    BorrowedTarget sharing(*draft);
    session->cards().teachBack().attachExplain(draft.get());
    session->cards().teachBack().attachExplain(&sharing);
    EXPECT_EQ(session->cards().teachBack().explainEditor(), nullptr);
    explanation->setText(u"left over"_s);
    session->cards().teachBack().attachExplain(explanation.get());
    ASSERT_EQ(session->cards().teachBack().explainEditor(), explanation.get());
    EXPECT_TRUE(explanation->text().isEmpty());
    const Editor other = editor();
    session->cards().teachBack().attachExplain(other.get());
    EXPECT_EQ(session->cards().teachBack().explainEditor(), explanation.get());

    // Blank or mid-composition explanations are not coached.
    QTest::keyClicks(explanation.get(), u" "_s);
    QTest::keyClick(explanation.get(), Qt::Key_Return);
    EXPECT_FALSE(session->cards().teachBack().canCoachExplain());
    session->cards().teachBack().coachExplain();
    EXPECT_EQ(session->cards().explainStep(), 0);
    QTest::keyClicks(explanation.get(), u"I am not sure"_s);
    // The text is no longer blank at this point, so the open composition is the only thing that
    // can hold the coaching back. Once it is ended by unmarkText(), the same text may be coached.
    compose(*explanation, u"x"_s);
    EXPECT_FALSE(session->cards().teachBack().canCoachExplain());
    explanation->unmarkText();
    ASSERT_TRUE(session->cards().teachBack().canCoachExplain());

    // Tried with an explanation ready but none coached yet. The transfer opens only after the
    // explain step has reached 2.
    session->cards().transferPractice().beginTransfer();
    EXPECT_FALSE(session->cards().transfer().has_value()) << "not before two coachings";

    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step);
        // The first round uses the view that is already attached. The second uses the one that was
        // refused earlier, which can now be attached because each coaching releases its editor.
        DraftEditor& field = step == 0 ? *explanation : *other;
        if (step == 1) {
            session->cards().teachBack().attachExplain(&field);
            ASSERT_EQ(session->cards().teachBack().explainEditor(), &field);
            QTest::keyClicks(&field, u"Only the reply for the open note may change the screen"_s);
        }
        // Read before the coaching, which empties the field. It is taken from the view because the
        // first explanation also carries the space and line break typed earlier.
        const QString said = field.text();
        session->cards().teachBack().coachExplain();
        EXPECT_TRUE(field.text().isEmpty());
        EXPECT_EQ(session->cards().teachBack().explainEditor(), nullptr);
        // The expected route is computed from the same text by the same function. This shows that
        // the session passes on what the learner said, not whether the route itself is well
        // chosen.
        EXPECT_EQ(session->cards().explainRoute(), PelExplain::route(said, 0, false));
        EXPECT_EQ(session->cards().explainStep(), step + 1);
        EXPECT_EQ(draft->text(), QString()) << "the draft is never touched";
    }
    // The prompt after the second coaching depends on the route of the second explanation, not the
    // first.
    EXPECT_EQ(session->cards().explainPrompt(), PelExplain::prompt(0, 2, session->cards().explainRoute(), false));

    const Editor late = editor();
    session->cards().teachBack().attachExplain(late.get());
    EXPECT_EQ(session->cards().teachBack().explainEditor(), nullptr) << "no editor after the second coaching";
    EXPECT_FALSE(session->cards().teachBack().canCoachExplain());
    session->cards().teachBack().dictateExplain();
    EXPECT_FALSE(session->dictating());

    session->cards().transferPractice().beginTransfer();
    ASSERT_TRUE(session->cards().transfer().has_value());
    // The transfer card is made from the handover's current round, so it follows the round the
    // learner has just explained.
    EXPECT_EQ(*session->cards().transfer(), *PelTransfer::make(session->cards().handover()->round));
    // The route belonged to the teach-back and goes when the transfer starts; from then on the
    // prompt is the card's own narration.
    EXPECT_FALSE(session->cards().explainRoute().has_value());
    EXPECT_EQ(session->cards().explainPrompt(), session->cards().transfer()->narration(LanguagePack::english()));
    // A copy by value, so later moves on the session's card cannot change it. It is the yardstick
    // for the refusals that follow.
    const PelTransfer started = *session->cards().transfer();
    session->cards().transferPractice().beginTransfer();
    EXPECT_EQ(*session->cards().transfer(), started);

    // Refused moves change nothing; accepted ones go through.
    session->cards().transferPractice().nextTransfer();
    // The picks 2 and -1 lie just outside the two choices, 0 and 1. The step forward before them
    // is refused because nothing has been picked yet.
    session->cards().transferPractice().pickTransfer(2);
    session->cards().transferPractice().pickTransfer(-1);
    EXPECT_EQ(*session->cards().transfer(), started);
    // The first valid pick locks the card: the later 0 is not added to the choices, and only then
    // does the step forward go from 0 to 1.
    session->cards().transferPractice().pickTransfer(1);
    EXPECT_EQ(session->cards().transfer()->choices(), QList<int>{1});
    session->cards().transferPractice().pickTransfer(0);
    EXPECT_EQ(session->cards().transfer()->choices(), QList<int>{1}) << "a locked card";
    session->cards().transferPractice().nextTransfer();
    EXPECT_EQ(session->cards().transfer()->step(), 1);

    // Another round closes both drills.
    session->cards().restartHandover();
    EXPECT_FALSE(session->cards().explainStep().has_value());
    EXPECT_FALSE(session->cards().transfer().has_value());
}

// Dictation needs an open explanation, and it adds to what was typed before: “The newest” and
// “request wins” are joined by one space. The notice asks for a check of the dictated text and is
// withdrawn at the next typed character.
TEST_F(PartnerDrillsTest, DictatedExplanation) {
    const auto session = scripted();
    const Editor explanation = editor();
    recap(*session);
    session->cards().teachBack().dictateExplain();
    EXPECT_FALSE(session->dictating()) << "no explanation open";
    session->cards().teachBack().beginExplain();
    session->cards().teachBack().attachExplain(explanation.get());
    QTest::keyClicks(explanation.get(), u"The newest"_s);
    session->cards().teachBack().dictateExplain();
    speak(*session, u"request wins"_s);
    EXPECT_EQ(explanation->text(), u"The newest request wins"_s);
    EXPECT_EQ(session->draftNotice(), u"Check technical terms, names, numbers and negation."_s);

    // A typed character ends a running dictation, and the notice goes.
    session->cards().teachBack().dictateExplain();
    ASSERT_TRUE(session->dictating());
    QTest::keyClicks(explanation.get(), u"."_s);
    EXPECT_FALSE(session->dictating());
    EXPECT_TRUE(session->draftNotice().isEmpty());
}

// The explanation belongs to the handover, so leaving the handover takes it along: the step is
// gone, the half-written text is cleared and the view is released. A new begin is then refused for
// want of a handover.
TEST_F(PartnerDrillsTest, AHandoverMoveEmptiesTheExplanation) {
    const auto session = scripted();
    const Editor explanation = editor();
    recap(*session);
    session->cards().teachBack().beginExplain();
    session->cards().teachBack().attachExplain(explanation.get());
    QTest::keyClicks(explanation.get(), u"half written"_s);
    session->cards().exitHandover();
    EXPECT_FALSE(session->cards().explainStep().has_value());
    EXPECT_TRUE(explanation->text().isEmpty());
    EXPECT_EQ(session->cards().teachBack().explainEditor(), nullptr);
    session->cards().teachBack().beginExplain();
    EXPECT_FALSE(session->cards().explainStep().has_value());
}

TEST_F(PartnerDrillsTest, RefusedTransferPickKeepsTheSpeechUnderTheSoundServer) {
    if (!qEnvironmentVariableIsSet("PELLAX_AUDIO_SINK"))
        GTEST_SKIP() << "needs the test run's sound server";
    // Both replacements come before the session is made, since the case reads the session's voices
    // right after building it.
    SpeechVoices::replaceInstalled({});
    AudioOutput::replaceFactory({});
    const auto session = scripted();
    ASSERT_FALSE(session->voices().isEmpty()) << "espeak-ng has no English voice";
    const Editor explanation = editor();
    recap(*session);
    session->cards().teachBack().beginExplain();
    for (int step = 0; step < 2; ++step) {
        // One view serves both rounds because the coaching releases it. It has to be attached
        // before the text is set, as attaching would clear the text.
        session->cards().teachBack().attachExplain(explanation.get());
        explanation->setText(u"The newest request wins"_s);
        session->cards().teachBack().coachExplain();
    }
    session->cards().transferPractice().beginTransfer();
    ASSERT_TRUE(session->cards().transfer().has_value());
    session->cards().readHandover();
    // Speech starts some time after the request, so the wait allows up to 20 seconds. Without it
    // the refused moves could run before there is any speech to cut.
    ASSERT_TRUE(QTest::qWaitFor([&] { return session->speaking(); }, 20000));
    const PelTransfer before = *session->cards().transfer();
    session->cards().transferPractice().nextTransfer();
    session->cards().transferPractice().pickTransfer(5);
    // Gives a stop that should not have happened 300 ms to show before the speech is checked
    // again.
    QTest::qWait(300);
    EXPECT_EQ(*session->cards().transfer(), before);
    EXPECT_TRUE(session->speaking()) << "a refused pick leaves the speech alone";
    session->cards().transferPractice().pickTransfer(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !session->speaking(); }, 1500)) << "a pick cuts the speech";
}

// ---- My question ----

// A question that no restatement request and no keyword rule reads.
const QString unmatched = u"What colour are the plates in this restaurant?"_s;

// Each case starts at the debrief of scene 0 with the question panel open, an empty field attached
// and a classifier that stays silent until told to answer. The draft is attached as well, so cases
// can show that questions never reach it.
class MyQuestionTest : public PartnerDrillsTest {
protected:
    void SetUp() override {
        PartnerDrillsTest::SetUp();
        // The cases stand on this text falling through both readers. If a new keyword rule ever
        // matches it, the setup fails here and the case body does not run, which points at the
        // text and not at the panel.
        ASSERT_EQ(PelQuestion::match(unmatched, 0, false), std::nullopt);
        ASSERT_FALSE(PelRestatement::hasRequestAtEdge(unmatched));
        ai = std::make_shared<ScriptedQuestionAI>();
        // Held: a case moves it past the deadline by exactly what it says.
        clock.hold(TestClock::Clock::now());
        // The session takes its time from this environment, so hold, advance and release on the
        // clock go on acting on it after it has been built.
        session = scripted(LanguagePack::english(), ai, clock.environment());
        session->attach(draft.get());
        debrief(*session, 0);
        session->cards().myQuestion().beginQuestion();
        ASSERT_TRUE(session->cards().questionActive());
        session->cards().myQuestion().attachQuestion(field.get());
        ASSERT_EQ(session->cards().questionEditor(), field.get());
    }

    // Brings the panel to the point where the model may be tried. The text must be set before
    // Find, since an edit drops the result of an earlier one.
    void offer() {
        field->setText(unmatched);
        session->cards().myQuestion().findQuestion();
        ASSERT_TRUE(session->cards().noMatch());
        ASSERT_TRUE(session->cards().canTryQuestionAI());
    }

    // Leaves one request waiting for its answer. It expects exactly one recorded call, so a case
    // that uses it again has to clear the list first.
    void tryModel() {
        offer();
        session->cards().myQuestion().tryQuestionAI();
        ASSERT_TRUE(session->cards().questionAILoading());
        ASSERT_EQ(ai->calls.size(), 1);
        EXPECT_EQ(ai->calls[0]->text, unmatched);
        EXPECT_EQ(ai->calls[0]->scene, 0);
        EXPECT_FALSE(ai->calls[0]->vi);
    }

    // Members are destroyed in reverse order of declaration. The session goes first, while the two
    // editors attached to it, the classifier and the clock it reads still exist.
    TestClock clock;
    std::shared_ptr<ScriptedQuestionAI> ai;
    Editor draft = editor();
    Editor field = editor();
    std::unique_ptr<PartnerSession> session;
};

TEST_F(PartnerDrillsTest, QuestionPanelOpensAtADebriefOnly) {
    const auto session = scripted();
    const Editor draft = editor();
    const Editor field = editor();
    session->attach(draft.get());
    session->cards().openLateReplies();
    // The game is open but has not reached its debrief, so the panel stays shut.
    session->cards().myQuestion().beginQuestion();
    EXPECT_FALSE(session->cards().questionActive()) << "not before the debrief";

    debrief(*session, 1);
    // The open answer becomes the context of the question. Topic 1 in its deeper form has the
    // index 3, that is 2 × 1 + 1; the same number comes back below as the suggestion.
    session->cards().askPel(1);
    session->cards().askDeeper();
    session->cards().myQuestion().beginQuestion();
    ASSERT_TRUE(session->cards().questionActive());
    EXPECT_EQ(session->cards().questionContext(), 3);
    EXPECT_FALSE(session->cards().pelTopic().has_value()) << "the open answer closes";
    EXPECT_EQ(session->cards().myQuestion().questionCue(), u"Try “Give me an example” or “Say it simply”."_s);

    draft->setText(u"Workshop"_s);
    BorrowedTarget sharing(*draft);
    session->cards().myQuestion().attachQuestion(draft.get());
    session->cards().myQuestion().attachQuestion(&sharing);
    EXPECT_EQ(session->cards().questionEditor(), nullptr);
    EXPECT_EQ(draft->text(), u"Workshop"_s);
    field->setText(u"old"_s);
    session->cards().myQuestion().attachQuestion(field.get());
    EXPECT_EQ(session->cards().questionEditor(), field.get());
    EXPECT_TRUE(field->text().isEmpty());
    const Editor second = editor();
    session->cards().myQuestion().attachQuestion(second.get());
    EXPECT_EQ(session->cards().questionEditor(), field.get());

    // With the answer that was open, a restatement request proposes it
    // again in that style, and Open applies the style.
    field->setText(u"Give me an example"_s);
    session->cards().myQuestion().findQuestion();
    EXPECT_EQ(session->cards().suggestion(), 3);
    EXPECT_EQ(session->cards().suggestedRestatement(), PelRestatement(PelRestatement::example));
    EXPECT_EQ(session->cards().myQuestion().suggestedQuestion(), u"Give me an example"_s);
    EXPECT_FALSE(session->cards().pelTopic().has_value()) << "Find opens nothing";
    session->cards().myQuestion().openQuestion();
    EXPECT_FALSE(session->cards().questionActive());
    EXPECT_EQ(session->cards().pelTopic(), 1);
    EXPECT_TRUE(session->cards().deeper());
    EXPECT_EQ(session->cards().restatement(), PelRestatement(PelRestatement::example));
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(draft->text(), u"Workshop"_s);

    const auto vietnamese = scripted(LanguagePack::vietnamese());
    debrief(*vietnamese, 0);
    // Only the first answer is opened here, not the deeper one. An open answer is enough for the
    // cue to offer restatements, in the language of the session.
    vietnamese->cards().askPel(0);
    vietnamese->cards().myQuestion().beginQuestion();
    EXPECT_EQ(vietnamese->cards().myQuestion().questionCue(),
              u"Hãy thử “Cho tôi một ví dụ” hoặc “Nói đơn giản hơn”."_s);
}

// Feeds the wording of each of the six prepared questions of scene 0 back through the keyword
// search and expects its own index. The classifier is never needed on this path.
TEST_F(MyQuestionTest, KeywordsFindEveryPreparedQuestion) {
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        field->setText(PelFollowUp::pair(false, 0, k)->question);
        // In the first round nothing has been found yet. From the second on, this shows that
        // setting a new text removes the suggestion of the round before.
        EXPECT_FALSE(session->cards().suggestion().has_value()) << "an edit drops the earlier find";
        session->cards().myQuestion().findQuestion();
        EXPECT_EQ(session->cards().suggestion(), k);
        EXPECT_FALSE(session->cards().noMatch());
        EXPECT_FALSE(session->cards().canTryQuestionAI()) << "a match offers no model";
        EXPECT_EQ(session->cards().myQuestion().suggestedQuestion(), PelFollowUp::pair(false, 0, k)->question);
        EXPECT_FALSE(session->cards().pelAnswer().has_value());
    }
    EXPECT_TRUE(ai->calls.isEmpty());
    // Opens the last find, index 5, which is the deeper answer of topic 2.
    session->cards().myQuestion().openQuestion();
    EXPECT_FALSE(session->cards().questionActive());
    EXPECT_EQ(session->cards().pelTopic(), 2);
    EXPECT_TRUE(session->cards().deeper());
    EXPECT_EQ(draft->text(), QString());
}

TEST_F(MyQuestionTest, NoModelOfferWhereItCannotHelp) {
    // The question has 46 characters, all ASCII, so the whole comes to 46 + 512 + 1 = 559 bytes,
    // above the limit of 512. The closing question mark keeps the spaces inside the text, where
    // trimming the ends cannot remove them.
    const QString longText = unmatched + QString(512, u' ') + u'?';
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"a restatement with no answer open", u"Give me an example"_s},
        {"over 512 bytes", longText},
        {"spaces only", u"   "_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->setText(c.text);
        // All three texts end in a plain “no match”. What they share is that the model is not
        // offered as the next step.
        session->cards().myQuestion().findQuestion();
        EXPECT_TRUE(session->cards().noMatch());
        EXPECT_FALSE(session->cards().suggestion().has_value());
        EXPECT_FALSE(session->cards().canTryQuestionAI());
    }

    // The same text that offer() uses to get the model offered, so the switched-off classifier is
    // the only difference.
    ai->availableNow = false;
    field->setText(unmatched);
    session->cards().myQuestion().findQuestion();
    EXPECT_TRUE(session->cards().noMatch());
    EXPECT_FALSE(session->cards().canTryQuestionAI()) << "a classifier that cannot run now";

    // The on-device classifier is unavailable on this system.
    const auto local = scripted(LanguagePack::english(), std::make_shared<LocalPelQuestionAI>());
    const Editor view = editor();
    debrief(*local, 0);
    local->cards().myQuestion().beginQuestion();
    local->cards().myQuestion().attachQuestion(view.get());
    view->setText(unmatched);
    local->cards().myQuestion().findQuestion();
    EXPECT_TRUE(local->cards().noMatch());
    EXPECT_FALSE(local->cards().canTryQuestionAI());
}

// The text is a prepared question that the search does find when no composition is open. Find is
// ignored here, not answered with “no match”, so the panel shows neither result.
TEST_F(MyQuestionTest, FindWaitsForTheComposition) {
    field->setText(PelFollowUp::pair(false, 0, 2)->question);
    compose(*field, u"x"_s);
    session->cards().myQuestion().findQuestion();
    EXPECT_FALSE(session->cards().suggestion().has_value());
    EXPECT_FALSE(session->cards().noMatch());
}

TEST_F(MyQuestionTest, ModelProposalOpensTheDeeperAnswer) {
    tryModel();
    // A second Try while the first is still loading must not send another request.
    session->cards().myQuestion().tryQuestionAI();
    EXPECT_EQ(ai->calls.size(), 1) << "one request per Find";
    ai->answer(picked(3));
    ASSERT_TRUE(session->cards().questionAIProposed());
    EXPECT_EQ(session->cards().suggestion(), 3);
    EXPECT_FALSE(session->cards().noMatch());
    // Two ways to name the same question: the flat index 3 from the classifier, and topic 1 with
    // the deeper flag.
    EXPECT_EQ(session->cards().myQuestion().suggestedQuestion(), PelFollowUp::pair(false, 0, 1, true)->question);
    EXPECT_FALSE(ai->calls[0]->alive) << "the finished request is dropped";

    session->cards().myQuestion().openQuestion();
    EXPECT_FALSE(session->cards().questionActive());
    EXPECT_EQ(session->cards().pelTopic(), 1);
    EXPECT_TRUE(session->cards().deeper());
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_FALSE(session->cards().myQuestion().searching());
}

// Each row sends one answer after a set delay, and only the last row is accepted. A refused answer
// leaves a failed state without a suggestion, and Try stays closed until a new Find.
TEST_F(MyQuestionTest, ModelAnswersThatFail) {
    const struct {
        const char* name;
        PelQuestionAI::Outcome outcome;
        // How far the held clock moves between Try and the answer; an empty value means no time at
        // all. The limit itself counts as too late: 8000 ms fails and 7999 ms passes.
        std::chrono::milliseconds later;
    } cases[] = {
        {"an index outside the scene", picked(7), {}},
        {"no suggestion", {std::nullopt, std::nullopt}, {}},
        {"an error", {std::nullopt, u"model error"_s}, {}},
        {"past the deadline", picked(1), std::chrono::milliseconds(8000)},
        {"just before the deadline", picked(1), std::chrono::milliseconds(7999)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // tryModel() expects exactly one recorded call, so the request of the row before has to
        // go.
        ai->calls.clear();
        tryModel();
        // The clock is never set back between rows. The last row is therefore answered 15999 ms
        // after the clock was first held and still passes, which shows that the deadline runs from
        // Try and not from the opening of the panel.
        clock.advance(c.later);
        ai->answer(c.outcome);
        if (c.later == std::chrono::milliseconds(7999)) {
            EXPECT_TRUE(session->cards().questionAIProposed());
            EXPECT_EQ(session->cards().suggestion(), 1);
        } else {
            EXPECT_TRUE(session->cards().questionAIFailed());
            EXPECT_FALSE(session->cards().suggestion().has_value());
            EXPECT_FALSE(session->cards().myQuestion().suggestedQuestion().has_value());
            EXPECT_FALSE(session->cards().myQuestion().searching());
            session->cards().myQuestion().tryQuestionAI();
            EXPECT_EQ(ai->calls.size(), 1) << "a new Find must offer the model again";
        }
        // After a refused answer there is nothing to open and the panel stays. After the accepted
        // one it closes, and the block below brings it back so that a following row would start
        // from the same place.
        session->cards().myQuestion().openQuestion();
        if (!session->cards().questionActive()) {
            debrief(*session, 0);
            session->cards().myQuestion().beginQuestion();
            session->cards().myQuestion().attachQuestion(field.get());
        }
    }
}

// Typing makes the question a different one, so the running request is dropped and the panel
// returns to neutral: neither loading, nor failed, nor “no match”.
TEST_F(MyQuestionTest, TypingWhileLoadingDropsTheRequest) {
    tryModel();
    QTest::keyClicks(field.get(), u"x"_s);
    EXPECT_FALSE(session->cards().questionAILoading());
    EXPECT_FALSE(session->cards().canTryQuestionAI());
    EXPECT_FALSE(session->cards().questionAIFailed());
    EXPECT_FALSE(session->cards().noMatch());
    EXPECT_FALSE(session->cards().myQuestion().searching());
    EXPECT_FALSE(ai->calls[0]->alive);

    // Even a classifier that reports a dropped request changes nothing.
    QSignalSpy changes(session.get(), &PartnerSession::changed);
    ai->answerAnyway(picked(3));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(session->cards().suggestion().has_value());

    // A late answer after the panel closed.
    field->setText(unmatched);
    session->cards().myQuestion().findQuestion();
    session->cards().myQuestion().tryQuestionAI();
    ASSERT_EQ(ai->calls.size(), 2);
    // Closed while the second request is still waiting, so the report that follows meets a panel
    // that no longer exists.
    session->cards().endQuestion();
    ai->answerAnyway(picked(3));
    EXPECT_FALSE(session->cards().suggestion().has_value());
    EXPECT_FALSE(session->cards().questionActive());
}

TEST_F(MyQuestionTest, DictationStartsOverAndEndsWithThePanel) {
    field->setText(PelFollowUp::pair(false, 0, 2)->question);
    session->cards().myQuestion().findQuestion();
    ASSERT_EQ(session->cards().suggestion(), 2);
    // Dropping the find happens at the start of the dictation, before any words arrive. The text
    // in the field stays, and the speech is added after it.
    session->cards().myQuestion().dictateQuestion();
    EXPECT_TRUE(session->dictating());
    EXPECT_FALSE(session->cards().suggestion().has_value()) << "a new dictation drops the find";
    speak(*session, u"for this attempt"_s);
    EXPECT_EQ(field->text(), PelFollowUp::pair(false, 0, 2)->question + u" for this attempt"_s);
    EXPECT_EQ(draft->text(), QString());

    session->cards().myQuestion().dictateQuestion();
    ASSERT_TRUE(session->dictating());
    // A copy of the callback that takes the running turn's final text. It is called again after
    // the session has been deactivated, in the way a slow recognizer might deliver its result.
    const Listener::Text late = session->turns().listener().final;
    // Deactivating ends the dictation, closes the panel and empties the field together. The late
    // text must then reach neither the field nor the draft.
    session->deactivate();
    EXPECT_FALSE(session->cards().questionActive());
    EXPECT_FALSE(session->dictating());
    EXPECT_TRUE(field->text().isEmpty());
    late(u"synthetic"_s);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(draft->text(), QString());
}

// A proposal holds only for the text it was made for. One added space is enough to withdraw it,
// and openQuestion() then does nothing: the panel stays and no answer opens.
TEST_F(MyQuestionTest, ProposalGoesStaleWithTheText) {
    tryModel();
    ai->answer(picked(3));
    ASSERT_TRUE(session->cards().questionAIProposed());
    // Writing the same characters back keeps nothing: every edit resets.
    field->setText(unmatched + u' ');
    EXPECT_FALSE(session->cards().suggestion().has_value());
    EXPECT_FALSE(session->cards().questionAIProposed());
    session->cards().myQuestion().openQuestion();
    EXPECT_TRUE(session->cards().questionActive());
    EXPECT_FALSE(session->cards().pelTopic().has_value());
}

TEST_F(MyQuestionTest, TheDeadlineEndsAQuietRequest) {
    // The session's clock runs, so its deadline comes while the test waits:
    // the watcher ends the request 8 seconds after Try.
    clock.release();
    tryModel();
    // No answer is ever sent, so the failure can come only from the session's own deadline. The
    // wait of 20 seconds is an upper bound that leaves room beyond the 8.
    EXPECT_TRUE(QTest::qWaitFor([&] { return session->cards().questionAIFailed(); }, 20000));
    // The request is cancelled as well as dropped, so a classifier that is still working is told
    // to stop.
    EXPECT_TRUE(ai->calls[0]->cancelled);
    EXPECT_FALSE(ai->calls[0]->alive);
    EXPECT_FALSE(session->cards().myQuestion().searching());
    EXPECT_FALSE(session->cards().suggestion().has_value());
}

}  // namespace
