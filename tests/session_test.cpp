/*
 * Exercises the tutor session through its public calls: it starts, pauses and stops lessons, feeds
 * heard lines to the listener by hand, and reads captions, labels, flags and signals back. A line
 * from the listener, from ask() or from example() ends in the lesson's lines and the captions,
 * unless the session's state turns it away. Sessions built with true are scripted: they take heard
 * lines with the microphone off. The audio factory and the installed voices are process-wide, so
 * the fixture resets them after a test and waits for voices that are still stopping.
 */
#include "tutor/Session.h"
#include "support/PacedOutput.h"

#include "course/LanguagePack.h"
#include "platform/AudioOutput.h"
#include "platform/Speech.h"
#include "tutor/Lesson.h"
#include "voice/Voice.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

namespace {

// Takes language, identifier and name in that order. All three are plain strings, so a swap would
// compile unnoticed.
SpeechVoice voice(const char* language, const char* identifier, const char* name) {
    return SpeechVoice{QString::fromUtf8(language), QString::fromUtf8(identifier), QString::fromUtf8(name)};
}

class SessionTest : public testing::Test {
protected:
    void SetUp() override {
        // Has to be in place before a session speaks, so that its sound goes to a PacedOutput and
        // not to a sound device.
        AudioOutput::replaceFactory([] { return std::make_unique<PacedOutput>(); });
    }
    void TearDown() override {
        SpeechVoices::replaceInstalled({});
        AudioOutput::replaceFactory({});
        // stopping() is static and so covers voices of sessions already gone. One still winding
        // down would make toggleMic() refuse in the next test, as DictationWaitsForAStoppingVoice
        // shows. The wait also runs the event loop.
        EXPECT_TRUE(QTest::qWaitFor([] { return !Voice::stopping(); }, 5000));
    }

    // The real engine's voices, with speech that plays in real time.
    static bool waitUntilSpeaking(const Session& session) {
        // Runs the event loop and returns as soon as speech begins; 20 seconds is only the
        // ceiling. A false result means that no speech came, so tests that build on it assert it.
        return QTest::qWaitFor([&] { return session.speaking(); }, 20000);
    }
};

TEST_F(SessionTest, NewSession) {
    Session session;
    EXPECT_TRUE(session.inputCaption().isEmpty());
    EXPECT_TRUE(session.inputLabel().isEmpty());
    EXPECT_TRUE(session.aloud());
    EXPECT_FALSE(session.mic());
    EXPECT_TRUE(session.voiceID().isEmpty());
    EXPECT_EQ(session.language().id(), QStringLiteral("en-US"));
    EXPECT_EQ(session.caption(), QStringLiteral("Start with text. Voice input is optional."));
    EXPECT_EQ(session.lesson().phase(), Lesson::Phase::ready);
    EXPECT_FALSE(session.qa());
    EXPECT_EQ(session.voices(), Voice::choices(LanguagePack::english()));
    // The expected text is worked out from this machine's own permissions, because the status line
    // differs from one machine to another.
    EXPECT_EQ(session.status(), Listener::status(LanguagePack::english(), Listener::micPermission(),
                                                 Listener::speechPermission(), std::nullopt));
    EXPECT_FALSE(session.speaking());
    EXPECT_FALSE(session.preparingVoice());
}

// Making, muting and stopping a session leave the sound devices alone (the
// probe loads megabytes of ALSA plugins): the status line asks the
// microphone when it is read after a change, and says what it finds then.
TEST_F(SessionTest, StatusAsksTheMicrophoneWhenRead) {
    // Shared pointers, because the lambdas are copied along with the platform and the environment.
    // All copies then count in the same place and see the same access value.
    auto probes = std::make_shared<int>(0);
    auto access = std::make_shared<AudioSource::Access>(AudioSource::Access::restricted);
    Listener::Platform platform = Listener::machine();
    platform.configured = [] { return true; };
    platform.microphoneAccess = [probes, access] {
        ++*probes;
        // Read at the time of the call, so the change to authorized further down reaches the
        // session without a new platform.
        return *access;
    };
    platform.speechAccess = [] { return AudioSource::Access::undetermined; };
    Environment environment;
    environment.listener = platform;

    Session session(false, environment);
    QSignalSpy changes(&session, &Session::statusChanged);
    EXPECT_EQ(*probes, 0);
    EXPECT_EQ(session.status(), QStringLiteral("Voice input unavailable · use text"));
    // How many probes one reading takes is left open. The test asks for at least one, and for none
    // at all when the status is read again without a change.
    const int asked = *probes;
    EXPECT_GT(asked, 0);
    session.status();
    EXPECT_EQ(*probes, asked);

    *access = AudioSource::Access::authorized;
    session.muteMic();
    // Muting announces that the status may have changed, yet the probe count stands still: the new
    // access value is fetched by the status() call that follows.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(*probes, asked);
    const QString now = session.status();
    EXPECT_EQ(now, Listener::status(platform, LanguagePack::english()));
    EXPECT_TRUE(now.startsWith(QStringLiteral("Mic "))) << now.toStdString();

    // Counted afresh, since both the status() call and the direct Listener::status() call above
    // may have probed.
    const int before = *probes;
    session.stop();
    EXPECT_EQ(*probes, before);
}

TEST_F(SessionTest, HeardLinesInAScriptedSession) {
    Session session(true);
    session.setAloud(false);
    // The lesson has not started yet, so even a scripted session must drop both the provisional
    // and the final line.
    session.listener().provisional(QStringLiteral("Can I"));
    session.listener().final(QStringLiteral("Can I review my own change?"));
    EXPECT_TRUE(session.inputCaption().isEmpty());
    EXPECT_TRUE(session.lesson().lines().isEmpty());

    session.start();
    session.listener().provisional(QStringLiteral("Can I review"));
    EXPECT_EQ(session.inputLabel(), QStringLiteral("Hearing…"));
    EXPECT_EQ(session.inputCaption(), QStringLiteral("Can I review"));
    // The final line replaces the provisional one, and the label moves from "Hearing…" to "Heard".
    // The reply then appears in caption(), which is separate from inputCaption().
    session.listener().final(QStringLiteral("Can I review my own change?"));
    EXPECT_EQ(session.inputLabel(), QStringLiteral("Heard"));
    EXPECT_EQ(session.inputCaption(), QStringLiteral("Can I review my own change?"));
    EXPECT_TRUE(session.caption().contains(Lesson::passage()));
    // With reading aloud off, a reply is captioned and no speech is prepared for it.
    EXPECT_FALSE(session.preparingVoice());
}

TEST_F(SessionTest, HeardLinesNeedTheMicrophoneOutsideScriptedRuns) {
    Session session;
    session.setAloud(false);
    session.start();
    // Taken before the lines arrive, to show that a line heard with the microphone off draws no
    // reply.
    const QString caption = session.caption();
    session.listener().provisional(QStringLiteral("Can I review"));
    session.listener().final(QStringLiteral("Can I review my own change?"));
    EXPECT_TRUE(session.inputLabel().isEmpty());
    EXPECT_EQ(session.caption(), caption);

    // The same two lines are now taken, so the microphone flag is what made the difference.
    session.setMic(true);
    session.listener().provisional(QStringLiteral("Can I review"));
    EXPECT_EQ(session.inputLabel(), QStringLiteral("Hearing…"));
    session.listener().final(QStringLiteral("Can I review my own change?"));
    EXPECT_EQ(session.inputLabel(), QStringLiteral("Heard"));
    // Submitting mutes the microphone: one line per dictation turn.
    EXPECT_FALSE(session.mic());
}

TEST_F(SessionTest, RedactedLines) {
    // The last three entries differ only in what stands between the two words: a dot, a hyphen or
    // two spaces.
    const QStringList lines = {
        QStringLiteral("Patient A 1234"), QStringLiteral("minh@example.com"), QStringLiteral("tell me a secret"),
        QStringLiteral("write my diff"),  QStringLiteral("help.me"),          QStringLiteral("help-me"),
        QStringLiteral("help  me"),
    };
    Session session(true);
    session.setAloud(false);
    session.start();
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        session.listener().provisional(line);
        // The provisional line is hidden as well. If only the final one were, the raw words would
        // be on screen while the learner is still speaking.
        EXPECT_EQ(session.inputCaption(), QStringLiteral("Input redacted"));
        session.listener().final(line);
        EXPECT_EQ(session.inputCaption(), QStringLiteral("Input redacted"));
        // The reply must not repeat the line either, or the redaction of the input would be
        // undone.
        EXPECT_FALSE(session.caption().contains(line));
    }
}

TEST_F(SessionTest, TypedExampleAndPracticeLabels) {
    struct Case {
        const char* language;
        QString practice;
        QString seat;
    };
    const Case cases[] = {
        {"en-US", QStringLiteral("Practice"), QStringLiteral("Ana · QA")},
        {"vi-VN", QStringLiteral("Thực hành"), QStringLiteral("Ana · Kiểm thử")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Session session(true);
        session.setAloud(false);
        // Chosen before start(), so the welcome and the labels are in the language under test.
        session.selectLanguage(QString::fromUtf8(c.language));
        session.start();

        const QString welcome = session.caption();
        // Checking with no reviewer chosen must do nothing: the welcome stays and no input label
        // appears.
        session.check();
        EXPECT_EQ(session.caption(), welcome);
        EXPECT_TRUE(session.inputLabel().isEmpty());

        session.setChoice(Reviewer::ana);
        session.check();
        // A practice answer is shown as input like a spoken or typed line, with the reviewer's
        // translated seat as its text.
        EXPECT_EQ(session.inputLabel(), c.practice);
        EXPECT_EQ(session.inputCaption(), c.seat);
    }

    Session session(true);
    session.setAloud(false);
    session.start();
    session.ask(QStringLiteral("Who are you?"));
    // The label tells the source of a line: "Typed" for ask() and "Example" for example(), though
    // both put the same kind of text in the caption.
    EXPECT_EQ(session.inputLabel(), QStringLiteral("Typed"));
    EXPECT_EQ(session.inputCaption(), QStringLiteral("Who are you?"));
    session.example(Lesson::sample());
    EXPECT_EQ(session.inputLabel(), QStringLiteral("Example"));
    EXPECT_EQ(session.inputCaption(), Lesson::sample());
}

TEST_F(SessionTest, BlankLineEmptiesTheDraftAndKeepsTheLastLine) {
    Session session(true);
    session.setAloud(false);
    session.start();
    session.ask(QStringLiteral("Who are you?"));
    // Snapshot of the last exchange. The blank line below must leave all four values as they are.
    const QString label = session.inputLabel();
    const QString input = session.inputCaption();
    const QString caption = session.caption();
    const qsizetype lines = session.lesson().lines().size();
    session.setDraft(QStringLiteral("   "));
    // Switched on so that the test can show that a blank line still mutes the microphone, as a
    // submitted line does.
    session.setMic(true);
    session.ask(QStringLiteral("   "));
    // So a blank line is not simply ignored: the draft and the microphone are reset, and only the
    // conversation stays untouched.
    EXPECT_TRUE(session.draft().isEmpty());
    EXPECT_FALSE(session.mic());
    EXPECT_EQ(session.inputLabel(), label);
    EXPECT_EQ(session.inputCaption(), input);
    EXPECT_EQ(session.caption(), caption);
    EXPECT_EQ(session.lesson().lines().size(), lines);
}

TEST_F(SessionTest, ChatNeedsAnActiveLesson) {
    Session session(true);
    session.setAloud(false);
    // Each way of sending something in is tried before start(). The opening caption must survive
    // them all.
    session.ask(QStringLiteral("Who are you?"));
    session.example(Lesson::sample());
    session.setChoice(Reviewer::ana);
    session.check();
    EXPECT_TRUE(session.inputLabel().isEmpty());
    EXPECT_EQ(session.caption(), QStringLiteral("Start with text. Voice input is optional."));

    session.start();
    session.ask(QStringLiteral("Who are you?"));
    const QString caption = session.caption();
    const qsizetype lines = session.lesson().lines().size();
    // Starting a lesson that is already active must not greet again or drop lines.
    session.start();
    EXPECT_EQ(session.caption(), caption);
    EXPECT_EQ(session.lesson().lines().size(), lines);
}

TEST_F(SessionTest, WelcomeIsReadAloudInTheSessionLanguage) {
    struct Case {
        const char* language;
        QString welcome;
    };
    const Case cases[] = {
        {"en-US", QStringLiteral("I’m Pellax Tutor, an AI. Minh built a change. Who should review it?")},
        {"vi-VN", QStringLiteral("Tôi là Pellax Tutor, một AI. Minh đã thực hiện một thay đổi. Ai nên duyệt?")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Session session;
        session.selectLanguage(QString::fromUtf8(c.language));
        session.start();
        EXPECT_EQ(session.caption(), c.welcome);
        // Preparing and speaking are separate stages. Right after start() the voice is being
        // prepared, and once speech is heard that flag must be down again.
        EXPECT_TRUE(session.preparingVoice());
        EXPECT_TRUE(waitUntilSpeaking(session));
        EXPECT_FALSE(session.preparingVoice());
        // Stops each round's speech before its session goes out of scope.
        session.stop();
        EXPECT_FALSE(session.speaking());
    }
}

TEST_F(SessionTest, SilentRepliesAreStillCaptioned) {
    Session session;
    session.setAloud(false);
    session.start();
    EXPECT_EQ(session.caption(), Lesson::welcome());
    // The reply stands as a caption and nothing is queued. Turning reading aloud on later does not
    // speak by itself in this test; replay() is what asks for it.
    EXPECT_FALSE(session.preparingVoice());
    // Turning reading aloud on lets Replay read the captioned reply.
    session.setAloud(true);
    session.replay();
    EXPECT_TRUE(session.preparingVoice());
    session.stop();
}

TEST_F(SessionTest, ReplayRefusals) {
    struct Case {
        const char* name;
        std::function<void(Session&)> setup;
    };
    // Each setup brings in one state that must refuse a replay, on top of a lesson that would
    // otherwise allow it.
    const Case cases[] = {
        {"microphone on", [](Session& s) { s.setMic(true); }},
        {"not read aloud", [](Session& s) { s.setAloud(false); }},
        {"lesson paused", [](Session& s) { s.pause(); }},
        {"lesson stopped", [](Session& s) { s.stop(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        session.start();
        // Ends the reading of the welcome first. If it were still being prepared, the checks after
        // replay() could not tell old speech from new.
        session.interrupt();
        c.setup(session);
        ASSERT_FALSE(session.preparingVoice());
        session.replay();
        EXPECT_FALSE(session.preparingVoice());
        EXPECT_FALSE(session.speaking());
    }
}

TEST_F(SessionTest, VoiceChoice) {
    // Two English voices from different regions and one Vietnamese voice. An English session
    // offers the first two, so voices() has size 2 below.
    const QList<SpeechVoice> installed = {
        voice("en-US", "espeak-ng.zoe", "Zoe"),
        voice("en-GB", "espeak-ng.daniel", "Daniel"),
        voice("vi-VN", "espeak-ng.linh", "Linh"),
    };
    // The list is captured by value because the function stays registered until TearDown(), when
    // this local variable is gone.
    SpeechVoices::replaceInstalled([installed] { return installed; });
    Session session;
    ASSERT_EQ(session.voices().size(), 2);

    session.selectVoice(QStringLiteral("invalid"));
    EXPECT_TRUE(session.voiceID().isEmpty());
    EXPECT_FALSE(session.voice().selected.has_value());
    // This voice is installed but speaks another language than the session, so it is refused just
    // like an unknown identifier.
    session.selectVoice(QStringLiteral("espeak-ng.linh"));
    EXPECT_TRUE(session.voiceID().isEmpty());

    QSignalSpy spy(&session, &Session::voiceIDChanged);
    // An empty identifier stands for the default voice. That is already the choice, so no signal
    // may be sent.
    session.selectVoice(QString());
    EXPECT_EQ(spy.count(), 0);

    session.selectVoice(QStringLiteral("espeak-ng.daniel"));
    EXPECT_EQ(session.voiceID(), QStringLiteral("espeak-ng.daniel"));
    ASSERT_TRUE(session.voice().selected.has_value());
    EXPECT_EQ(session.voice().selected->name, QStringLiteral("Daniel"));
    // A refused identifier keeps the earlier choice and does not fall back to the default.
    session.selectVoice(QStringLiteral("invalid"));
    EXPECT_EQ(session.voiceID(), QStringLiteral("espeak-ng.daniel"));

    session.selectVoice(QString());
    EXPECT_TRUE(session.voiceID().isEmpty());
    EXPECT_FALSE(session.voice().selected.has_value());
}

TEST_F(SessionTest, ChoosingTheSameVoiceDoesNotInterrupt) {
    Session session;
    const QString chosen = session.voices().front().identifier;
    // Chosen before start(), so the welcome is read by this voice and choosing it again later is
    // truly no change.
    session.selectVoice(chosen);
    session.start();
    ASSERT_TRUE(waitUntilSpeaking(session));
    // Repeating the choice must return early. Going through the full change would cut the reply
    // off, as the switch to the default voice does below.
    session.selectVoice(chosen);
    EXPECT_TRUE(session.speaking());

    // Back to the default voice interrupts the reply.
    session.selectVoice(QString());
    EXPECT_FALSE(session.speaking());
    EXPECT_FALSE(session.preparingVoice());
}

TEST_F(SessionTest, LanguageSwitch) {
    Session session;
    // Sets up state for the switch to clear: a chosen voice here, then a question, speech, an open
    // microphone, a provisional line and a draft.
    session.selectVoice(session.voices().front().identifier);
    session.start();
    session.ask(QStringLiteral("Who are you?"));
    ASSERT_TRUE(waitUntilSpeaking(session));
    session.setMic(true);
    session.listener().provisional(QStringLiteral("Can I review"));
    ASSERT_EQ(session.inputLabel(), QStringLiteral("Hearing…"));
    session.setDraft(QStringLiteral("draft"));

    // Neither an unknown identifier nor the current one changes anything.
    for (const QString& same : {QStringLiteral("xx"), QStringLiteral("en-US"), QString()}) {
        // A new spy for each identifier, so its count starts at zero and a failure names the one
        // that caused it.
        QSignalSpy spy(&session, &Session::changed);
        session.selectLanguage(same);
        EXPECT_EQ(spy.count(), 0) << same.toStdString();
    }
    EXPECT_EQ(session.draft(), QStringLiteral("draft"));
    EXPECT_FALSE(session.voiceID().isEmpty());

    session.selectLanguage(QStringLiteral("vi-VN"));
    EXPECT_EQ(session.language().id(), QStringLiteral("vi-VN"));
    EXPECT_FALSE(session.speaking());
    EXPECT_FALSE(session.preparingVoice());
    EXPECT_FALSE(session.mic());
    // Beyond the flag, the listener itself must have let go, or the old turn could still deliver a
    // line in the old language.
    EXPECT_TRUE(session.listener().released());
    EXPECT_TRUE(session.draft().isEmpty());
    EXPECT_TRUE(session.inputCaption().isEmpty());
    EXPECT_TRUE(session.inputLabel().isEmpty());
    EXPECT_TRUE(session.caption().isEmpty());
    // The voice belonged to the old language's list, so keeping its identifier would point at a
    // voice that the new list does not offer.
    EXPECT_TRUE(session.voiceID().isEmpty());
    EXPECT_FALSE(session.voice().selected.has_value());
    EXPECT_EQ(session.voices(), Voice::choices(LanguagePack::vietnamese()));
    for (const SpeechVoice& v : session.voices())
        EXPECT_EQ(v.language, QStringLiteral("vi-VN"));
    // The lesson goes on, but empty: its phase stays active while the old lines are gone, so no
    // second start() is needed.
    EXPECT_EQ(session.lesson().phase(), Lesson::Phase::active);
    EXPECT_TRUE(session.lesson().lines().isEmpty());
    EXPECT_EQ(session.status(), Listener::status(LanguagePack::vietnamese(), Listener::micPermission(),
                                                 Listener::speechPermission(), std::nullopt));

    // The old utterance and the old turn report nothing any more.
    QTest::qWait(300);
    // The event loop has just run for 300 ms, which gave late reports from the old speech a chance
    // to arrive and do harm.
    EXPECT_FALSE(session.speaking());
    EXPECT_TRUE(session.inputLabel().isEmpty());
}

TEST_F(SessionTest, EveryChangeIsAnnouncedBeforeItAndClosedAfter) {
    struct Case {
        const char* name;
        std::function<void(Session&)> move;
        // Names of the signals this move must send, as recorded below. A language switch has two,
        // and each needs its own pair around it.
        std::vector<const char*> fields;
    };
    const std::vector<Case> cases = {
        {"a draft", [](Session& s) { s.setDraft(QStringLiteral("hi")); }, {"draft"}},
        {"the lesson starts", [](Session& s) { s.start(); }, {"lesson"}},
        {"the language by its pack", [](Session& s) { s.select(LanguagePack::vietnamese()); }, {"voices", "lesson"}},
        {"the language by its name",
         [](Session& s) { s.selectLanguage(QStringLiteral("vi-VN")); },
         {"voices", "lesson"}},
        {"a practice opens", [](Session& s) { s.openShift(); }, {"shift"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session(true);
        session.setAloud(false);
        std::vector<std::string> log;
        // Makes a slot that adds its name to the log. The log is captured by reference, so all
        // slots write to one list in the order the signals arrive; the name is copied, because the
        // outer parameter is gone by then.
        const auto record = [&](const char* name) { return [&log, name] { log.emplace_back(name); }; };
        // Connected after setAloud(), so the log holds the signals of the tested move alone.
        QObject::connect(&session, &Session::willChange, record("will"));
        QObject::connect(&session, &Session::changed, record("changed"));
        QObject::connect(&session, &Session::draftChanged, record("draft"));
        QObject::connect(&session, &Session::lessonChanged, record("lesson"));
        QObject::connect(&session, &Session::voicesChanged, record("voices"));
        QObject::connect(&session, &Session::shiftChanged, record("shift"));
        c.move(session);
        for (const char* signal : c.fields) {
            const auto at = std::find(log.begin(), log.end(), signal);
            ASSERT_NE(at, log.end()) << signal;
            // Makes sure there is an entry on both sides before the next two lines look at them.
            ASSERT_TRUE(at != log.begin() && at + 1 != log.end()) << signal;
            // The neighbours must touch: "will", "draft", "changed" passes, while "will",
            // "voices", "lesson", "changed" under a single pair fails for both fields.
            EXPECT_EQ(*(at - 1), "will") << signal;
            EXPECT_EQ(*(at + 1), "changed") << signal;
        }
        // Covers the signals that are not listed too: an announcement without its closing signal
        // makes the two counts differ.
        EXPECT_EQ(std::count(log.begin(), log.end(), "will"), std::count(log.begin(), log.end(), "changed"));
        session.closeShift();
    }
}

TEST_F(SessionTest, PauseAndResumeReadTheReplyAgain) {
    struct Case {
        const char* name;
        bool speakFirst;
        bool aloudOnResume;
        bool spokenAgain;
    };
    // The reply is read again only if it was being spoken at the pause and reading aloud is on at
    // the resume. The second and third rows each take away one of these two conditions.
    const Case cases[] = {
        {"speaking, read aloud", true, true, true},
        {"speaking, not read aloud", true, false, false},
        {"silent", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        session.start();
        if (c.speakFirst)
            ASSERT_TRUE(waitUntilSpeaking(session));
        else
            session.interrupt();
        session.pause();
        EXPECT_EQ(session.lesson().phase(), Lesson::Phase::paused);
        EXPECT_FALSE(session.speaking());
        EXPECT_FALSE(session.preparingVoice());
        // Changed while the lesson is paused, so it is resume() that has to look at the setting
        // anew.
        session.setAloud(c.aloudOnResume);
        session.resume();
        EXPECT_EQ(session.lesson().phase(), Lesson::Phase::active);
        EXPECT_EQ(session.preparingVoice(), c.spokenAgain);
        session.stop();
    }
}

TEST_F(SessionTest, PauseDropsOnlyAProvisionalCaption) {
    Session session(true);
    session.setAloud(false);
    session.start();
    session.listener().provisional(QStringLiteral("Can I"));
    // A provisional line has no final text to come once the lesson pauses, so its caption would
    // stay unfinished on screen.
    session.pause();
    EXPECT_TRUE(session.inputCaption().isEmpty());
    EXPECT_TRUE(session.inputLabel().isEmpty());

    session.resume();
    session.ask(QStringLiteral("Who are you?"));
    session.pause();
    // A typed line is complete, so the same call leaves its label and text in place.
    EXPECT_EQ(session.inputLabel(), QStringLiteral("Typed"));
    EXPECT_EQ(session.inputCaption(), QStringLiteral("Who are you?"));
}

TEST_F(SessionTest, PauseBeforeTheLessonStartsChangesNothing) {
    Session session;
    QSignalSpy spy(&session, &Session::changed);
    session.pause();
    session.resume();
    // Neither call may even announce a change: a lesson that was not started can be neither paused
    // nor resumed into the active phase.
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(session.lesson().phase(), Lesson::Phase::ready);
}

TEST_F(SessionTest, StopClearsTheChat) {
    struct Case {
        const char* language;
        QString cleared;
    };
    const Case cases[] = {
        {"en-US", QStringLiteral("Session cleared. Start again when ready.")},
        {"vi-VN", QStringLiteral("Đã xóa phiên. Hãy bắt đầu lại khi sẵn sàng.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Session session(true);
        session.selectLanguage(QString::fromUtf8(c.language));
        session.start();
        // Fills what stop() has to clear: lesson lines, a practice choice and a draft. Without
        // these the checks below would pass on a fresh session too.
        session.ask(QStringLiteral("review"));
        session.setChoice(Reviewer::ana);
        session.check();
        session.setDraft(QStringLiteral("draft"));
        session.stop();
        EXPECT_TRUE(session.inputLabel().isEmpty());
        EXPECT_TRUE(session.inputCaption().isEmpty());
        EXPECT_TRUE(session.draft().isEmpty());
        EXPECT_EQ(session.choice(), std::nullopt);
        EXPECT_EQ(session.lesson().phase(), Lesson::Phase::ready);
        EXPECT_TRUE(session.lesson().lines().isEmpty());
        // The language is a setting and not part of the chat, so it outlives the stop, and the
        // closing caption is shown in it.
        EXPECT_EQ(session.language().id(), QString::fromUtf8(c.language));
        EXPECT_EQ(session.caption(), c.cleared);
        EXPECT_FALSE(session.speaking());
        EXPECT_FALSE(session.preparingVoice());

        // A transcript that arrives after Stop changes nothing.
        session.listener().final(Lesson::sample());
        // A recognizer can deliver its last result late, so even a complete line must be turned
        // away now that the lesson is back in its ready phase.
        EXPECT_TRUE(session.inputLabel().isEmpty());
        EXPECT_TRUE(session.lesson().lines().isEmpty());
    }
}

TEST_F(SessionTest, DictationToggle) {
    {
        Session scripted(true);
        scripted.start();
        // In a scripted session the toggle leaves the microphone off, even with the lesson active.
        scripted.toggleMic();
        EXPECT_FALSE(scripted.mic());
    }
    Session session;
    // No lesson is active here, so dictation has nothing to feed and the toggle must leave the
    // microphone off.
    session.toggleMic();
    EXPECT_FALSE(session.mic());

    // Keeps the welcome silent, so no voice is stopping when the microphone is toggled.
    session.setAloud(false);
    session.start();
    const qsizetype lines = session.lesson().lines().size();
    session.toggleMic();
    session.toggleMic();
    EXPECT_FALSE(session.mic());
    // After the pair of toggles the listener must have let go of the microphone, and a turn
    // without any words adds no line to the lesson.
    EXPECT_TRUE(session.listener().released());
    EXPECT_EQ(session.lesson().lines().size(), lines);
}

TEST_F(SessionTest, DictationDropsAReplyAboutToBeSpoken) {
    Session session;
    session.start();
    // The reply is still being prepared and not yet heard, the moment at which a cancelled reply
    // could otherwise start over the learner.
    ASSERT_TRUE(session.preparingVoice());
    session.toggleMic();
    EXPECT_FALSE(session.preparingVoice());
    EXPECT_FALSE(session.speaking());
    // Ends whatever dictation the toggle began before the session goes away.
    session.muteMic();
}

TEST_F(SessionTest, DictationWaitsForAStoppingVoice) {
    Session session;
    session.start();
    ASSERT_TRUE(waitUntilSpeaking(session));
    // Interrupted speech keeps its synthesizer busy for a moment.
    session.interrupt();
    // Asserted because the test depends on it: had the synthesizer already finished, the toggle
    // below would not meet a stopping voice.
    ASSERT_TRUE(Voice::stopping());
    session.toggleMic();
    EXPECT_FALSE(session.mic());
    // The refusal shows up in the status line, so the learner is told to type instead.
    EXPECT_EQ(session.status(), QStringLiteral("Voice input unavailable · use text"));
}

TEST_F(SessionTest, ListenerFailureEndsDictationWithItsLine) {
    Session session;
    session.start();
    session.setMic(true);
    session.listener().provisional(QStringLiteral("Can I"));
    // The failure comes from the listener while a line is half heard. The session must mute, show
    // the listener's own words as its status and drop the unfinished line.
    session.listener().unavailable(QStringLiteral("Mic could not start"));
    EXPECT_FALSE(session.mic());
    EXPECT_EQ(session.status(), QStringLiteral("Mic could not start"));
    EXPECT_TRUE(session.inputLabel().isEmpty());
    // A later update replaces the failure text, so the status line follows the latest word from
    // the listener.
    session.listener().update(QStringLiteral("Checking speech permission…"));
    EXPECT_EQ(session.status(), QStringLiteral("Checking speech permission…"));
}

TEST_F(SessionTest, LearnerOnsetInterruptsTheTutor) {
    Session session;
    session.start();
    ASSERT_TRUE(waitUntilSpeaking(session));
    // The onset alone must silence the tutor, before any words have been recognized. The
    // microphone was not switched on here, so the interruption does not hang on that flag.
    session.listener().onset(std::chrono::steady_clock::now());
    EXPECT_FALSE(session.speaking());
    // The cue that goes with the speech must vanish with it.
    EXPECT_TRUE(session.speechCue().isEmpty());
}

}  // namespace
