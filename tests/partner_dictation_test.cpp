// Dictation turns, live text, case reading and answer coaching of the
// partner session, driven as the self-checks drive it: a capture window,
// `started`, a tone, Done, then the final through the listener's own entry
// points.
#include "partner/PartnerSession.h"
#include "support/PacedOutput.h"
#include "support/TestClock.h"
#include "support/WaitFor.h"

#include "checks/Fixtures.h"
#include "course/LanguagePack.h"
#include "kit/gui/DraftEditor.h"
#include "persona/PartnerFollowUp.h"
#include "platform/AppState.h"
#include "platform/AudioOutput.h"
#include "platform/Speech.h"
#include "tutor/Session.h"
#include "voice/VietDecoder.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QWidget>
#include <memory>

using namespace std::chrono_literals;
using Phase = PartnerSession::DictationPhase;
using Part = PartnerPractice::Part;

namespace {

// Takes UTF-8 literals so that the voices below can be built as constants at namespace scope.
SpeechVoice voice(const char* language, const char* identifier, const char* name) {
    return SpeechVoice{QString::fromUtf8(language), QString::fromUtf8(identifier), QString::fromUtf8(name)};
}

const SpeechVoice english = voice("en-US", "espeak-ng.test/en-a", "Anna");
const SpeechVoice vietnamese = voice("vi-VN", "espeak-ng.test/vi", "Lan");

// Dereferences the embedded book without a check. SetUp asserts that it loaded before a fixture
// test body runs.
const PartnerPractice& book() {
    return *PartnerPractice::embedded();
}

const QString nothingAdded = QStringLiteral("Nothing added. Try again or type.");
const QString addedEN = QStringLiteral("Added to your draft. Check the text.");
const QString addedVI = QStringLiteral("Đã thêm vào bản nháp. Hãy kiểm tra lại.");

// Characters as the learner sees them: the finder reports boundaries inside
// some surrogate pairs, and those split no character.
int graphemes(const QString& text) {
    // The finder starts at position 0 and reports the next boundary from there, so each boundary
    // closes one character: "ab" gives 1 and 2, hence a count of 2.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    for (qsizetype at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary()) {
        // The end of the text is tested first, because at(size) would be out of range. After that
        // a boundary is skipped only when it falls between a high surrogate and its low one.
        if (at == text.size() || !text.at(at).isLowSurrogate() || !text.at(at - 1).isHighSurrogate())
            ++count;
    }
    return count;
}

// Gives each test a session with a draft, a replaced audio output and two fixed voices, one
// English and one Vietnamese. The usual order is open(), then arm() or armDraft() to reach
// listening, then deliver() to press Done and hand in the final. The replaced factories and probes
// belong to the whole process, so TearDown has to undo what SetUp or a test body sets.
class PartnerDictationTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, which protects the dereference in
        // book().
        ASSERT_TRUE(PartnerPractice::embedded().has_value());
        AudioOutput::replaceFactory([] { return std::make_unique<PacedOutput>(); });
        SpeechVoices::replaceInstalled([] { return QList<SpeechVoice>{english, vietnamese}; });
        AppState::setActiveProbe({});
        AppState::setKeyWindowProbe({});
    }
    void TearDown() override {
        AppState::setActiveProbe({});
        AppState::setKeyWindowProbe({});
        // An empty function drops the replacement, so later tests in the same program do not
        // inherit these voices.
        SpeechVoices::replaceInstalled({});
        AudioOutput::replaceFactory({});
        // Stopping a voice can outlast the test that started it. The wait keeps the event loop
        // running for up to five seconds so that the next test does not begin with a voice still
        // stopping.
        EXPECT_TRUE(QTest::qWaitFor([] { return !Voice::stopping(); }, 5000));
    }

    // A scripted session with a private draft attached.
    void open(const LanguagePack& language = LanguagePack::english(), Environment environment = {}) {
        // The new session is built before the old one is destroyed, and the old draft is still
        // there at that moment; it is replaced only on the next statement. Tests may therefore
        // call open() again for another language.
        session = std::make_unique<PartnerSession>(book(), language, QString(), true, PracticeProbe(), nullptr,
                                                   std::move(environment));
        draft.reset(DraftEditor::make(true));
        session->attach(draft.get());
    }

    // Starts a turn with `start` and brings it to listening with a tone, as
    // the checks' arm does.
    void arm(const std::function<void()>& start, std::chrono::milliseconds limit = 20s) {
        start();
        // The assertions follow the phases in order, and a failure names the step that went wrong.
        // A fatal assertion in a helper returns from the helper only, so the calling test goes on.
        ASSERT_EQ(session->dictation(), Phase::preparing);
        ASSERT_FALSE(session->micActive());
        // The listener needs its capture window before the started event and the tone. The limit
        // passed here sets how long the turn may run, which is where the deadline and the
        // countdown come from.
        session->turns().listener().arm(std::make_shared<CaptureWindow>(limit, 1150ms, true));
        session->turns().listener().inputEvent(AnswerInputEvent::started);
        session->turns().listener().pcmReceiver(nullptr)(Checks::tone(0.2f));
        ASSERT_TRUE(session->micActive());
        ASSERT_TRUE(session->remainingSeconds().has_value());
    }
    void armDraft(std::chrono::milliseconds limit = 20s) {
        arm([this] { session->dictate(); }, limit);
    }

    // Done, then the final of the turn that was current before Done.
    void deliver(const QString& text) {
        // Read before Done, so that the final carries the identity of the turn in which the words
        // were spoken.
        const QUuid token = session->turns().listener().generation;
        session->doneSpeaking();
        ASSERT_EQ(session->dictation(), Phase::processing);
        // The second argument marks the text as final. With false the same call delivers live
        // text, as the live text test does.
        session->turns().listener().transcript(text, true, token);
    }

    // The clock a test may give its session: it outlives the session.
    TestClock clock;
    std::unique_ptr<PartnerSession> session;
    std::unique_ptr<DraftEditor> draft;
};

TEST_F(PartnerDictationTest, TheFinalIsAddedOnceAtTheEndOfTheDraft) {
    // A single space is put between draft and speech only when the draft is not empty and does not
    // already end in white space: "abc" gains one, "abc\n" does not. The heard text is not
    // trimmed, so "ends." plus one joining space plus "  kept  " shows three spaces before the
    // word. The row with a selection shows that selected text is kept, not replaced.
    const struct {
        const char* before;
        bool selectAll;
        const char* heard;
        const char* after;
    } cases[] = {
        {"", false, "hi", "hi"},
        {"abc", false, "hi", "abc hi"},
        {"abc\n", false, "hi", "abc\nhi"},
        {"v1.API  ", true, "KHÔNG sửa Code_42", "v1.API  KHÔNG sửa Code_42"},
        {"ends.", false, "  kept  ", "ends.   kept  "},
    };
    for (const LanguagePack* pack : {&LanguagePack::english(), &LanguagePack::vietnamese()}) {
        open(*pack);
        for (const auto& c : cases) {
            SCOPED_TRACE(pack->id().toStdString() + " after \"" + c.before + "\"");
            draft->setText(QString::fromUtf8(c.before));
            if (c.selectAll)
                draft->selectAll();
            armDraft();
            session->dictate();  // a second press changes nothing
            EXPECT_EQ(session->dictation(), Phase::listening);
            session->doneSpeaking();
            // The second press must leave the turn in processing, still waiting for its final,
            // rather than end it or start another.
            session->doneSpeaking();
            EXPECT_EQ(session->dictation(), Phase::processing);
            EXPECT_FALSE(session->remainingSeconds().has_value());
            // Read after Done here but before it in deliver(), and the final is accepted in both
            // cases: pressing Done does not make the turn's token stale.
            const QUuid token = session->turns().listener().generation;
            session->turns().listener().transcript(QString::fromUtf8(c.heard), true, token);
            const QString after = QString::fromUtf8(c.after);
            EXPECT_EQ(draft->text(), after);
            EXPECT_EQ(session->draftNotice(), pack == &LanguagePack::english() ? addedEN : addedVI);
            EXPECT_EQ(session->dictation(), Phase::idle);
            // The addition leaves nothing selected and the caret behind the new text, so typing
            // continues from there. No undo step is available afterwards either.
            EXPECT_FALSE(draft->textCursor().hasSelection());
            EXPECT_EQ(draft->textCursor().position(), after.size());
            EXPECT_FALSE(draft->document()->isUndoAvailable());

            // The same final again, by either road.
            session->turns().listener().final(QString::fromUtf8(c.heard));
            session->turns().listener().transcript(QString::fromUtf8(c.heard), true, token);
            EXPECT_EQ(draft->text(), after);
        }
    }
}

TEST_F(PartnerDictationTest, RefusedFinalsLeaveTheDraftByteForByte) {
    // The session runs on the test clock, because two of the rows need the time to stand exactly
    // at or just after the deadline.
    open(LanguagePack::english(), clock.environment());
    const struct {
        const char* name;
        const char* heard;
        std::chrono::milliseconds shift;  // from the deadline; none: the real clock
        bool atDeadline;
    } cases[] = {
        {"spaces and line breaks", " \n\t  \r\n ", 0ms, false},
        {"at the deadline", "hi", 0ms, true},
        {"after the deadline", "hi", 1ms, true},
    };
    // The two trailing spaces would reveal a refusal that still trimmed the draft or added a
    // joining space.
    const QString base = QStringLiteral("v1.API  ");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        draft->setText(base);
        armDraft();
        // The deadline itself is already too late: with a shift of 0ms the final arrives exactly
        // on it and is refused, just as it is 1ms later.
        if (c.atDeadline)
            clock.hold(*session->turns().spoken().deadline() + c.shift);
        deliver(QString::fromUtf8(c.heard));
        // The clock must run again before the next row arms a new turn, or that turn would begin
        // at the held time.
        clock.release();
        EXPECT_EQ(draft->text().toUtf8(), base.toUtf8());
        EXPECT_EQ(session->draftNotice(), nothingAdded);
        EXPECT_EQ(session->dictation(), Phase::idle);
    }
}

TEST_F(PartnerDictationTest, TypingCancelsAndAnEarlierTurnsFinalIsDropped) {
    open();
    draft->setText(QStringLiteral("base"));
    armDraft();
    // Goes through the editor's own key handling, which is what cancels the turn. The setText
    // calls in these tests only prepare the draft.
    QTest::keyClicks(draft.get(), QStringLiteral("x"));
    EXPECT_EQ(session->dictation(), Phase::idle);
    // Cancelling by typing is silent, unlike a refused final, which leaves a notice.
    EXPECT_TRUE(session->draftNotice().isEmpty());
    EXPECT_EQ(draft->text(), QStringLiteral("basex"));

    draft->setText(QStringLiteral("base"));
    armDraft();
    // Both ways into the first turn are kept before it is cancelled: its callback and its token.
    // Used after the second turn has begun, neither may add text to the draft or end that second
    // turn.
    const auto oldFinal = session->turns().listener().final;
    const QUuid oldToken = session->turns().listener().generation;
    session->cancelDictation();
    armDraft();
    session->doneSpeaking();
    session->turns().listener().transcript(QStringLiteral("hi"), true, oldToken);
    oldFinal(QStringLiteral("hi"));
    EXPECT_EQ(draft->text(), QStringLiteral("base"));
    EXPECT_EQ(session->dictation(), Phase::processing) << "the new turn still waits for its own final";
}

TEST_F(PartnerDictationTest, AVietnameseTurnWithoutTheRecognizerEndsAtOnce) {
    Session parent(false);
    // The language is chosen before the partner is opened, so the partner session starts in
    // Vietnamese.
    parent.selectLanguage(QStringLiteral("vi-VN"));
    parent.openPartner(book());
    PartnerSession* partner = parent.partner();
    ASSERT_NE(partner, nullptr);
    ASSERT_FALSE(partner->qa());
    ASSERT_FALSE(VietDecoder::installed()) << "a test program has no recognizer beside it";
    QWidget window;
    DraftEditor* editor = DraftEditor::make(true, &window);
    partner->attach(editor);
    // The application counts as active and this window as the one with the keyboard, so the press
    // is not ignored for being out of the front and gets as far as the absent recognizer.
    AppState::setActiveProbe([] { return true; });
    AppState::setKeyWindowProbe([&] { return &window; });
    editor->setText(QStringLiteral("giữ"));
    partner->dictate();
    EXPECT_EQ(partner->dictation(), Phase::idle);
    EXPECT_EQ(partner->draftNotice(), QStringLiteral("Chưa thêm nội dung. Hãy thử lại hoặc gõ câu trả lời."));
    EXPECT_EQ(editor->text(), QStringLiteral("giữ"));

    // Out of the front, a press does nothing and says nothing.
    AppState::setActiveProbe([] { return false; });
    // Clears the notice left by the first press. Without this the empty notice expected below
    // would say nothing about the second press.
    partner->clearDraft();
    partner->dictate();
    EXPECT_EQ(partner->dictation(), Phase::idle);
    EXPECT_TRUE(partner->draftNotice().isEmpty());
}

TEST_F(PartnerDictationTest, APressWhileSpeakingStopsTheVoiceAndWaitsForIt) {
    if (!qEnvironmentVariableIsSet("PELLAX_AUDIO_SINK"))
        GTEST_SKIP() << "needs the test run's sound server";
    // Drops the replacements made in SetUp, because this test needs a voice that is really
    // speaking through a real output. This has to happen before open() creates the session.
    SpeechVoices::replaceInstalled({});
    AudioOutput::replaceFactory({});
    open();
    ASSERT_FALSE(session->voices().isEmpty()) << "espeak-ng has no English voice";
    // Asking Pel works only while the model answer shows, and two reveals bring it up.
    session->reveal();
    session->reveal();
    const struct {
        const char* name;
        std::function<void()> press;
        const char* notice;
    } cases[] = {
        {"dictate", [this] { session->dictate(); }, "Nothing added. Try again or type."},
        {"ask Pel", [this] { session->turns().askCoach(); }, "Wait for audio to stop, then press Ask Pel again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session->read(Part::question);
        ASSERT_TRUE(waitFor([&] { return session->speaking(); }, 20s));
        // The first press only stops the voice: the phase stays idle and the notice tells the
        // learner what to do. The turn starts with the second press, once the sound has ended.
        c.press();
        EXPECT_EQ(session->dictation(), Phase::idle);
        EXPECT_EQ(session->draftNotice(), QString::fromUtf8(c.notice));
        // Both conditions are needed, since the session may have stopped speaking while the voice
        // below it is still shutting down.
        ASSERT_TRUE(waitFor([&] { return !session->speaking() && !Voice::stopping(); }, 5s));
        c.press();
        EXPECT_EQ(session->dictation(), Phase::preparing);
        EXPECT_TRUE(session->draftNotice().isEmpty());
        // Returns the session to idle so that the next row can start reading again.
        session->cancelDictation();
    }
}

TEST_F(PartnerDictationTest, CoachTurnsOnTheModelAnswer) {
    open();
    // The loop ends only on reaching this id, so the case must stay in the book. It is chosen
    // because it has prepared follow-ups.
    while (session->practice().current().id != QStringLiteral("basic-09"))
        session->move(1);
    session->reveal();
    session->reveal();
    draft->setText(QStringLiteral("my answer"));
    // The rows share one session and build on each other, so their order matters. The first
    // matches a prepared follow-up, index 1. "Why?" then leaves that follow-up and selects the why
    // style. "Why, though?" is not recognised, so its row still expects why, carried over from the
    // row before, and only the notice differs.
    const struct {
        const char* heard;
        std::optional<int> followUp;
        PelRestatement coaching;
        const char* notice;
    } cases[] = {
        {"How can I reproduce the missing kitchen note?", 1, PelRestatement::original,
         "Ask Pel · Check that the question matches what you meant."},
        {"Why?", std::nullopt, PelRestatement::why, "Ask Pel · Heard a request for the reason."},
        {"Why, though?", std::nullopt, PelRestatement::why,
         "Ask Pel · Try saying “Show me an example” or choose Example."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heard);
        arm([this] { session->turns().askCoach(); });
        EXPECT_TRUE(session->turns().askingCoach());
        EXPECT_FALSE(session->turns().supportsLiveText());
        // Live text is not offered while asking Pel, so the toggle must have no effect and no
        // preview may appear.
        session->turns().toggleLiveText();
        EXPECT_FALSE(session->turns().preview().has_value());
        deliver(QString::fromUtf8(c.heard));
        EXPECT_EQ(session->dictation(), Phase::idle);
        EXPECT_EQ(session->followUpIndex(), c.followUp);
        EXPECT_EQ(session->coaching(), c.coaching);
        EXPECT_EQ(session->draftNotice(), QString::fromUtf8(c.notice));
        // Words spoken to Pel are instructions, not part of the answer, so the learner's draft
        // stays as it was.
        EXPECT_EQ(draft->text(), QStringLiteral("my answer"));
    }

    // Before the model answer shows there is nothing to coach.
    session->move(1);
    session->turns().askCoach();
    EXPECT_EQ(session->dictation(), Phase::idle);
}

TEST_F(PartnerDictationTest, CaseReadingAndTheRehearsalTurn) {
    open();
    // Two reveals reach the answer; the other two check that further presses stay on that stage.
    for (int n = 0; n < 4; ++n)
        session->reveal();
    EXPECT_EQ(session->practice().stage(), PartnerPractice::Stage::answer);
    // A rehearsal turn leaves the microphone off. The same call starts and finishes it, so the
    // second toggle below must end the rehearsal.
    session->toggleTurn();
    EXPECT_EQ(session->guideStatus(), QStringLiteral("Your turn"));
    EXPECT_EQ(session->guideLine(), QStringLiteral("Mic off. Practise aloud, then tap Finish turn."));
    session->toggleTurn();
    EXPECT_FALSE(session->rehearsing());
    session->close();
    session->toggleTurn();
    EXPECT_FALSE(session->rehearsing()) << "a closed session starts no turn";

    // A book of the test's own whose first answer names a repository path.
    QFile file(QStringLiteral(PELLAX_SOURCE_DIR "/data/partner/cases.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonArray cases = QJsonDocument::fromJson(file.readAll()).array();
    QJsonObject first = cases[0].toObject();
    // Both languages get the same sentence, holding one path with folders and one bare file name.
    // Any difference between the two narrations then comes from the language pack alone.
    for (const char* language : {"en", "vi"}) {
        QJsonObject prompt = first[QLatin1String(language)].toObject();
        prompt[QStringLiteral("answer")] = QStringLiteral("See docs/guide/setup.md, then setup.md.");
        first[QLatin1String(language)] = prompt;
    }
    // toObject() returned a copy, so the changed case has to be written back into the array before
    // the book is built.
    cases[0] = first;
    const std::optional<PartnerPractice> own = PartnerPractice::fromData(QJsonDocument(cases).toJson());
    ASSERT_TRUE(own.has_value());
    // Only the path with folders is replaced by a spoken phrase in the session's language. The
    // bare "setup.md" is short enough to be read as it stands.
    const struct {
        const LanguagePack* pack;
        const char* spoken;
    } narrations[] = {
        {&LanguagePack::english(), "See the file shown, then setup.md."},
        {&LanguagePack::vietnamese(), "See tệp hiển thị, then setup.md."},
    };
    for (const auto& n : narrations) {
        SCOPED_TRACE(n.pack->id().toStdString());
        PartnerSession reader(*own, *n.pack, QString(), true, PracticeProbe(), nullptr);
        // Nothing can be narrated before it has been revealed, so the answer stays unavailable
        // here until two reveals have passed.
        EXPECT_FALSE(reader.narration(Part::answer).has_value());
        reader.reveal();
        reader.reveal();
        // The text on screen keeps the full path; the replacement belongs to the narration only.
        EXPECT_EQ(reader.material(Part::answer), QStringLiteral("See docs/guide/setup.md, then setup.md."));
        EXPECT_EQ(reader.narration(Part::answer), QString::fromUtf8(n.spoken));
    }

    // No voice for the language: nothing is read.
    SpeechVoices::replaceInstalled([] { return QList<SpeechVoice>{english}; });
    // With only an English voice installed, a Vietnamese session finds none of its own and does
    // not fall back on the English one. The answer is revealed first, so the missing voice is the
    // only reason why reading does not start.
    PartnerSession mute(book(), LanguagePack::vietnamese(), QString(), true, PracticeProbe(), nullptr);
    ASSERT_TRUE(mute.voices().isEmpty());
    mute.reveal();
    mute.reveal();
    mute.read(Part::answer);
    EXPECT_FALSE(mute.reading().has_value());
}

TEST_F(PartnerDictationTest, CoachingStylesAndFollowUps) {
    open();
    while (session->practice().current().id != QStringLiteral("basic-09"))
        session->move(1);
    // One reveal shows the hint, and a coaching request is ignored there. The same request
    // succeeds after the second reveal, so it is the stage that decides.
    session->reveal();
    session->coach(PelRestatement::example);
    EXPECT_EQ(session->coaching(), PelRestatement::original) << "at the hint there is no answer to coach";
    EXPECT_FALSE(session->material(Part::answer).has_value());
    session->reveal();
    // Kept for comparison: it must differ from the coached text and must come back once the
    // follow-up is left.
    const QString own = *session->material(Part::answer);
    session->coach(PelRestatement::example);
    EXPECT_EQ(session->coaching(), PelRestatement::example);
    EXPECT_NE(session->material(Part::answer), own);
    // A follow-up and a coaching style exclude each other. Choosing a follow-up resets the style
    // to original, and choosing a style leaves the follow-up.
    session->chooseFollowUp(0);
    EXPECT_EQ(session->followUpIndex(), 0);
    EXPECT_EQ(session->coaching(), PelRestatement::original);
    EXPECT_EQ(session->material(Part::answer), PartnerFollowUp::reply(0, QStringLiteral("basic-09"), false)->answer);
    session->coach(PelRestatement::original);
    EXPECT_FALSE(session->followUpIndex().has_value()) << "even the current style leaves the follow-up";
    EXPECT_EQ(session->material(Part::answer), own);

    // Relies on the case after basic-09 having no prepared follow-ups; a valid looking index must
    // then change nothing.
    session->move(1);
    session->reveal();
    session->reveal();
    session->chooseFollowUp(1);
    EXPECT_FALSE(session->followUpIndex().has_value()) << "a case without prepared follow-ups";
}

TEST_F(PartnerDictationTest, TheGuideFollowsTheTurn) {
    // The four columns are the steps of one turn: preparing, listening, voice detected and
    // finishing. A null status means that only the guide line is checked for that step.
    const struct {
        const LanguagePack* pack;
        const char* status[4];
        const char* line[4];
    } cases[] = {
        {&LanguagePack::english(),
         {"Preparing mic…", "Listening", "Voice detected", "Finishing on device…"},
         {"Wait for Listening before you speak.", "Mic on. Speak when you’re ready.",
          "Mic on. Tap Done speaking when you finish.", "Mic off. Wait for the text, then check it."}},
        {&LanguagePack::vietnamese(),
         {"Đang chuẩn bị mic…", nullptr, nullptr, nullptr},
         {"Chờ hiện “Đang nghe” rồi hãy nói.", "Mic bật. Khi sẵn sàng, bạn cứ nói nhé.",
          "Mic bật. Bấm “Nói xong” khi bạn trả lời xong.", "Mic tắt. Chờ chữ hiện ra rồi kiểm tra lại."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pack->id().toStdString());
        open(*c.pack);
        const auto expect = [&](int step) {
            if (c.status[step] != nullptr) {
                EXPECT_EQ(session->guideStatus(), QString::fromUtf8(c.status[step])) << step;
            }
            EXPECT_EQ(session->guideLine(), QString::fromUtf8(c.line[step])) << step;
        };
        session->dictate();
        expect(0);
        // The countdown belongs to an open microphone: it is absent while preparing and gone again
        // after Done.
        EXPECT_FALSE(session->remainingSeconds().has_value());
        // Spelled out instead of calling arm(), because the guide has to be read between the
        // started event and the tone. arm() would run past the listening step.
        session->turns().listener().arm(std::make_shared<CaptureWindow>(20s, 1150ms, true));
        session->turns().listener().inputEvent(AnswerInputEvent::started);
        EXPECT_EQ(session->dictation(), Phase::listening);
        expect(1);
        session->turns().listener().pcmReceiver(nullptr)(Checks::tone(0.2f));
        // The change to detected may come a little after the tone, so the test waits for the phase
        // instead of reading it at once.
        ASSERT_TRUE(waitFor([&] { return session->dictation() == Phase::detected; }));
        expect(2);
        session->doneSpeaking();
        expect(3);
        EXPECT_FALSE(session->remainingSeconds().has_value());
        // The turn is ended before the next language opens a new session.
        session->cancelDictation();
    }
}

TEST_F(PartnerDictationTest, RemainingSecondsRoundUpOnTheSessionsClock) {
    open(LanguagePack::english(), clock.environment());
    armDraft();
    const PartnerSession::Instant deadline = *session->turns().spoken().deadline();
    // Part of a second counts as a whole one, so 19200ms shows 20 and 300ms shows 1. At the
    // deadline the value is 0, and it stays 0 instead of turning negative when the clock is 1500ms
    // past it.
    const struct {
        std::chrono::milliseconds left;
        int seconds;
    } cases[] = {{19200ms, 20}, {300ms, 1}, {0ms, 0}, {-1500ms, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left.count());
        // Subtracting the time left places the clock before the deadline; the negative row places
        // it after.
        clock.hold(deadline - c.left);
        EXPECT_EQ(session->remainingSeconds(), c.seconds);
    }
}

TEST(PartnerDeliberate, OnlyDeliberatePressesAct) {
    using Kind = InputEvent::Kind;
    // The numbers in an event are the click count, the repeat flag and the key. Refused are a left
    // click counted as a double, a repeating key, the release of the space bar, and Return or
    // Enter in either direction. The click count matters only for the left button here: a right
    // click with a count of 2 passes. A call without any event also counts as deliberate.
    const struct {
        const char* name;
        std::optional<InputEvent> event;
        bool deliberate;
    } cases[] = {
        {"no event", std::nullopt, true},
        {"plain click", InputEvent{Kind::leftMouseUp, 1, false, 0}, true},
        {"double click", InputEvent{Kind::leftMouseUp, 2, false, 0}, false},
        {"double click down", InputEvent{Kind::leftMouseDown, 2, false, 0}, false},
        {"space down", InputEvent{Kind::keyDown, 0, false, InputEvent::space}, true},
        {"space up", InputEvent{Kind::keyUp, 0, false, InputEvent::space}, false},
        {"repeating key down", InputEvent{Kind::keyDown, 0, true, InputEvent::space}, false},
        {"return", InputEvent{Kind::keyDown, 0, false, InputEvent::returnKey}, false},
        {"keypad enter", InputEvent{Kind::keyDown, 0, false, InputEvent::keypadEnter}, false},
        {"return up", InputEvent{Kind::keyUp, 0, false, InputEvent::returnKey}, false},
        {"another key up", InputEvent{Kind::keyUp, 0, false, 0}, true},
        {"right click", InputEvent{Kind::rightMouseUp, 2, false, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PartnerSession::deliberate(c.event), c.deliberate);
        // The free function and the session's static one must give the same answer for every row.
        EXPECT_EQ(deliberate(c.event), c.deliberate);
    }
}

TEST(PartnerPreviewTail, OneLineOfTheLastEightyCharacters) {
    // Cut inside a three-byte character: the first 320-byte slice begins
    // with two continuation bytes.
    const QString cut = QStringLiteral("a") + QString(133, QChar(0x1EC7));
    // One byte for the letter and 133 times 3 make 400, so the last 320 bytes begin at byte 80.
    // The character covering bytes 79 to 81 is cut there, leaving two stray continuation bytes.
    // After them come 106 whole characters, of which the last 80 are expected.
    ASSERT_EQ(cut.toUtf8().size(), 400);
    const QString tail = PartnerDictation::previewTail(cut);
    EXPECT_FALSE(tail.contains(QChar(0xFFFD)));
    EXPECT_EQ(tail, QString(80, QChar(0x1EC7)));

    const QString sentence = QStringLiteral("Tôi sẽ lưu bản demo trong kho mã của khách hàng. ");
    QString long_;
    while (long_.toUtf8().size() < 400)
        long_ += sentence;
    const QString shown = PartnerDictation::previewTail(long_);
    EXPECT_LE(graphemes(shown), 80);
    EXPECT_FALSE(shown.startsWith(QChar(0xFFFD)));
    // The tail must be taken unchanged from the end of the text. The source is trimmed first
    // because the sentence ends in a space that the preview drops.
    EXPECT_TRUE(long_.trimmed().endsWith(shown));

    // Unassigned, private and non-characters beside Indic letters and marks:
    // the finder reports other boundaries from the end than from the start,
    // and some inside surrogate pairs.
    const std::initializer_list<char16_t> odd[] = {
        {0xdd00, 0x0b23, 0xff2b, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff,
         0xd8ff},
        {0xf24c, 0x0d00, 0x017e, 0x01f6, 0xf29d, 0x0000, 0xdbff, 0xdc00, 0x0d00, 0x3f01},
    };
    for (const auto& units : odd) {
        // Built unit by unit, because these sequences hold lone surrogates and a zero, which a
        // conversion from UTF-8 or a plain C string would not carry over.
        QString text;
        for (const char16_t unit : units)
            text.append(QChar(unit));
        // Repetition makes the text long enough to be cut and creates new pairs at the seams: the
        // closing 0xd8ff of the first row meets the opening 0xdd00 of the next copy.
        const QString oddTail = PartnerDictation::previewTail(text.repeated(64));
        EXPECT_LE(graphemes(oddTail), 80);
        EXPECT_FALSE(oddTail.front().isLowSurrogate()) << "never half a character";
        // Taking the tail again must change nothing: a result is already short enough, on one line
        // and free of broken characters.
        EXPECT_EQ(PartnerDictation::previewTail(oddTail), oddTail);
    }

    // Runs of breaks, tabs, control and format characters become one space, and the ends are
    // trimmed. The combining row has 81 characters as seen: x, 79 times a, and e with its accent.
    // Dropping the x leaves 80, and the accent does not count separately. A lone surrogate turns
    // into U+FFFD, while a true pair is left alone.
    const struct {
        const char* name;
        QString in;
        QString out;
    } cases[] = {
        {"breaks, tabs, doubles", QStringLiteral("  one\ntwo\t\tthree  four\u2028five\u0007six \r\n"),
         QStringLiteral("one two three four five six")},
        {"format characters", QStringLiteral("a\u200Bb\u00ADc"), QStringLiteral("a b c")},
        {"empty", QString(), QString()},
        {"a combining mark stays with its letter",
         QStringLiteral("x") + QString(79, QChar(u'a')) + QStringLiteral("e\u0301"),
         QString(79, QChar(u'a')) + QStringLiteral("e\u0301")},
        {"a lone high surrogate reads U+FFFD", QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b"),
         QStringLiteral("a\uFFFDb")},
        {"a lone low surrogate reads U+FFFD", QChar(0xDE00) + QStringLiteral("b") + QChar(0xDC00),
         QStringLiteral("\uFFFDb\uFFFD")},
        {"a pair stays whole", QStringLiteral("a\U0001F600b"), QStringLiteral("a\U0001F600b")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PartnerDictation::previewTail(c.in), c.out);
    }
}

TEST_F(PartnerDictationTest, LiveTextBelongsToItsSwitchOnAndItsWindow) {
    open(LanguagePack::english(), clock.environment());
    armDraft();
    ASSERT_TRUE(session->turns().supportsLiveText());
    session->turns().toggleLiveText();
    ASSERT_TRUE(session->turns().preview().has_value());
    EXPECT_TRUE(session->turns().liveTextEnabled());
    EXPECT_TRUE(session->turns().liveText().isEmpty());
    QTest::qWait(2);
    // The false marks this text as not final, so it goes to the preview. Its break, tabs and
    // double space are reduced to single spaces, as previewTail does.
    session->turns().listener().transcript(QStringLiteral("first\nline\t\tand  more"), false,
                                           session->turns().listener().generation);
    EXPECT_EQ(session->turns().liveText(), QStringLiteral("first line and more"));
    EXPECT_TRUE(draft->text().isEmpty()) << "live text never enters the draft";

    // Off and on again: the old switch-on's callback is ignored.
    const Listener::Text old = session->turns().listener().waitPreview();
    session->turns().toggleLiveText();
    EXPECT_FALSE(session->turns().preview().has_value());
    session->turns().toggleLiveText();
    ASSERT_TRUE(session->turns().preview().has_value());
    // This callback was taken before the switch-off. The new switch-on must not show its text,
    // even though the turn is still the same one.
    old(QStringLiteral("stale"));
    EXPECT_TRUE(session->turns().liveText().isEmpty());
    session->turns().listener().waitPreview()(QStringLiteral("fresh"));
    EXPECT_EQ(session->turns().liveText(), QStringLiteral("fresh"));

    // Past the deadline a result switches live text off.
    clock.hold(*session->turns().spoken().deadline());
    // At the deadline the live text already reads as empty, before any late result comes in. The
    // late result then removes the preview itself.
    EXPECT_TRUE(session->turns().liveText().isEmpty());
    session->turns().listener().waitPreview()(QStringLiteral("late"));
    EXPECT_FALSE(session->turns().preview().has_value());
    // Time has to return to before the deadline, or live text could not be switched on again and
    // the final below would be refused.
    clock.release();

    // Done clears it before the final arrives.
    session->turns().toggleLiveText();
    ASSERT_TRUE(session->turns().preview().has_value());
    deliver(QStringLiteral("done"));
    EXPECT_FALSE(session->turns().preview().has_value());
    // The draft was empty, so no joining space is added. The exact match also shows that none of
    // the earlier live text was left in it.
    EXPECT_EQ(draft->text(), QStringLiteral("done"));
}

}  // namespace
