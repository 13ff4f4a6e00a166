// The parts of a partner session on their own, each over a host that stands
// in for the session (the café role-play, the recorded question and the
// dictation turns), and the session repeating every change of its parts.
#include "course/LanguagePack.h"
#include "drills/DrillGames.h"
#include "partner/PartnerCafe.h"
#include "partner/PartnerDictation.h"
#include "partner/PartnerPlayback.h"
#include "partner/PartnerPractice.h"
#include "partner/PartnerSession.h"
#include "platform/TextTarget.h"
#include "support/PlainTarget.h"
#include "support/ScriptedPractice.h"
#include "support/TestClock.h"
#include "voice/CaptureWindow.h"
#include "voice/Environment.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QSignalSpy>
#include <functional>
#include <memory>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Writes the lowest byte first, the order a RIFF header needs: 0x10001 goes out as 01 00 01 00.
void put(QByteArray& bytes, quint32 value) {
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

// A studio clip of `seconds` of silence (24 kHz, mono, 16 bits) and its
// envelope.
std::optional<StudioEnvelope> silence(double seconds) {
    // Cuts to a whole number of samples, so 2 seconds gives 48000.
    const quint32 samples = quint32(seconds * 24000);
    QByteArray bytes("RIFF");
    // A RIFF size counts what follows the size field itself: 36 bytes of headers and two bytes per
    // sample, so 2 seconds of sound gives 96036.
    put(bytes, 36 + 2 * samples);
    bytes.append("WAVEfmt ");
    // Two of these words pack a pair of 16-bit fields, low half first. 0x10001 is format 1 (PCM)
    // with 1 channel, and 0x100002 is 2 bytes per frame with 16 bits per sample. The 48000 is the
    // byte rate, 24000 frames of 2 bytes, so it must change with the sample rate.
    for (quint32 word : {16u, 0x10001u, 24000u, 48000u, 0x100002u})
        put(bytes, word);
    bytes.append("data");
    put(bytes, 2 * samples);
    bytes.append(QByteArray(int(2 * samples), '\0'));
    return StudioEnvelope::make(bytes);
}

// Works on a copy of the embedded book, so choosing a workshop here leaves the shared one where it
// was. The book must be present, as the result is dereferenced without a check.
PartnerPractice workshop(int number) {
    PartnerPractice practice = *PartnerPractice::embedded();
    practice.selectWorkshop(number);
    return practice;
}

// What a part may ask of the session beyond the shared contexts, answered
// from plain fields, with a record of what its signals said.
struct Host final : ScriptedPractice, PartnerCafe::Stage, PartnerDictation::Fields {
    using Instant = PartnerPlayback::Instant;
    using Clock = PartnerPlayback::Clock;

    // The lambda reads the clock field at each call, so a test can move the time after a part has
    // been built. It holds this host's address, so the host must stay where it was constructed.
    Host() {
        machine.clock.now = [this] { return clock.value_or(Clock::now()); };
    }

    // Workshop 12 is the one the café begins in; the refusal table swaps in workshop 3 to see it
    // turned down.
    PartnerPractice cases = workshop(12);
    bool scripted = true;
    // Feeds both audioFree() and quiet(), so clearing it makes a resumed question or a dictation
    // start fail.
    bool free = true;
    bool cards = false;
    bool cafeOpen = false;
    bool coach = true;
    TextTarget* target = nullptr;
    // While empty, the host runs on the real clock. Once set, time stands still at that instant
    // until a test sets another.
    std::optional<Instant> clock;

    int openings = 0;
    QStringList read;
    QList<bool> speaking;
    // An empty entry records a caption being cleared, as happens when a recorded question is
    // paused.
    QStringList captions;
    QStringList drafts;
    QStringList heard;

    Instant now() const { return clock.value_or(Clock::now()); }
    bool audioFree() const override { return free; }
    bool cardsOpen() const override { return cards; }
    const PartnerPractice& practice() const override { return cases; }

    // Free audio alone isn't enough: with released set to false the host isn't quiet even though
    // nothing plays and no one dictates.
    bool quiet() const override { return free && !isDictating && released; }

    // A café over this host, whose openings and lines to read it records.
    std::unique_ptr<PartnerCafe> cafe() {
        // The host is passed three times because it plays three separate roles for the café. The
        // part and the connected lambdas keep pointing at the host, so the host has to outlive the
        // part; the tests declare it first for that reason.
        auto part = std::make_unique<PartnerCafe>(*this, *this, *this);
        QObject::connect(part.get(), &PartnerCafe::opened, [this] { ++openings; });
        QObject::connect(part.get(), &PartnerCafe::lineRequested, [this](const QString& line) { read.append(line); });
        return part;
    }

    // A playback over this host, whose speech and caption it records.
    std::unique_ptr<PartnerPlayback> playback() {
        // The scripted flag is handed over here, so a test that wants another value must set it
        // before asking for the playback.
        auto part = std::make_unique<PartnerPlayback>(*this, scripted);
        QObject::connect(part.get(), &PartnerPlayback::speakingChanged, [this](bool value) { speaking.append(value); });
        QObject::connect(part.get(), &PartnerPlayback::captionChanged,
                         [this](const QString& caption) { captions.append(caption); });
        return part;
    }

    // Dictation turns over this host, whose drafts and coach requests it
    // records.
    std::unique_ptr<PartnerDictation> turns() {
        // As with the café, one host fills the three roles the constructor takes, and it must
        // outlive the turns it returns.
        auto part = std::make_unique<PartnerDictation>(*this, *this, *this, scripted);
        QObject::connect(part.get(), &PartnerDictation::drafted,
                         [this](TextTarget*, const QString& text) { drafts.append(text); });
        QObject::connect(part.get(), &PartnerDictation::coachHeard,
                         [this](const QString& text) { heard.append(text); });
        return part;
    }

    // Answers from the same field as liveField(), so here the target a turn starts with and the
    // live field can't differ.
    TextTarget* currentTarget() const override { return target; }
    bool guardsResponse() const override { return false; }
    bool coachAvailable() const override { return coach; }
    TextTarget* liveField() const override { return target; }
};

// A condition the session would refuse a start under.
struct Refusal {
    const char* what;
    // Applied to a fresh host before the part is built, so the part meets the condition from its
    // first call.
    std::function<void(Host&)> set;
};

// Each row changes one thing in a host that would otherwise let the café begin, so a refusal can
// be traced to that row alone.
const Refusal cafeRefusals[] = {
    {"closed", [](Host& h) { h.isClosed = true; }},
    {"behind another window", [](Host& h) { h.foreground = false; }},
    {"dictating", [](Host& h) { h.isDictating = true; }},
    {"the listener still holds a turn", [](Host& h) { h.released = false; }},
    {"a card game is open", [](Host& h) { h.cards = true; }},
    {"another workshop", [](Host& h) { h.cases = workshop(3); }},
};

}  // namespace

// Runs the refusals first and then the untouched host, which must succeed. Without that second
// half, a café that never begins would pass the whole table.
TEST(PartnerCafePart, BeginningIsRefusedWhileTheSessionCannotTakeIt) {
    for (const Refusal& row : cafeRefusals) {
        SCOPED_TRACE(row.what);
        Host host;
        row.set(host);
        const std::unique_ptr<PartnerCafe> owned = host.cafe();
        PartnerCafe& cafe = *owned;
        QSignalSpy changes(&cafe, &Published::changed);
        cafe.beginCafe();
        EXPECT_FALSE(cafe.cafe().has_value());
        // A refused start must be decided before anything is interrupted: speech that is playing
        // shouldn't stop for a café that doesn't open.
        EXPECT_EQ(host.interrupts, 0);
        EXPECT_EQ(host.openings, 0);
        EXPECT_EQ(changes.count(), 0);
    }
    Host host;
    const std::unique_ptr<PartnerCafe> owned = host.cafe();
    PartnerCafe& cafe = *owned;
    cafe.beginCafe();
    ASSERT_EQ(cafe.cafeStep(), 0);
    EXPECT_EQ(host.interrupts, 1);
    EXPECT_EQ(host.openings, 1) << "the answer pane goes back to the model answer";
    EXPECT_FALSE(cafe.cafeOptions().isEmpty());
}

// Picking an option moves the role-play on only if no reply is being rehearsed, or if the
// rehearsed reply has been reviewed and still holds the reviewed text.
TEST(PartnerCafePart, APickAfterARehearsedReplyNeedsItsReviewAsHeld) {
    struct Row {
        const char* what;
        bool rehearsed;
        std::function<void(PartnerCafe&, PlainTarget&)> act;
        // True when the pick should take the café from step 0 to step 1, false when it should stay
        // at step 0.
        bool moves;
    };
    const Row rows[] = {
        {"no reply", false, [](PartnerCafe&, PlainTarget&) {}, true},
        {"a reply not reviewed", true, [](PartnerCafe&, PlainTarget& r) { r.type(u"Xin chào"_s); }, false},
        {"a reviewed reply", true,
         [](PartnerCafe& c, PlainTarget& r) {
             r.type(u"Xin chào"_s);
             c.reviewCafeReply();
         },
         true},
        {"a reviewed reply changed behind the review", true,
         [](PartnerCafe& c, PlainTarget& r) {
             // The text is replaced after the review, so the review no longer vouches for what the
             // editor holds and the pick is refused, although nobody asked to edit again.
             r.type(u"Xin chào"_s);
             c.reviewCafeReply();
             r.setText(u"Xin chào bạn"_s);
         },
         false},
        {"a reviewed reply edited again", true,
         [](PartnerCafe& c, PlainTarget& r) {
             // Here the characters stay the same, but going back to editing gives up the review,
             // and that alone blocks the pick.
             r.type(u"Xin chào"_s);
             c.reviewCafeReply();
             c.editCafeReply();
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Declared before the reply editor that is built on it, so it is destroyed after it.
        QObject window;
        PlainTarget reply(&window);
        Host host;
        const std::unique_ptr<PartnerCafe> owned = host.cafe();
        PartnerCafe& cafe = *owned;
        cafe.beginCafe();
        if (row.rehearsed) {
            cafe.beginCafeReply();
            cafe.attachCafeReply(&reply);
            ASSERT_EQ(cafe.replyEditor(), &reply);
        }
        // The first row does nothing here and has no editor attached; it shows that rehearsing is
        // optional.
        row.act(cafe, reply);
        cafe.chooseCafe(0, 0);
        EXPECT_EQ(cafe.cafeStep(), row.moves ? 1 : 0);
    }
}

// Follows one reply from empty to reviewed, back to edited, and then cancelled, so each block
// depends on the state the one before it left.
TEST(PartnerCafePart, TheReviewHashesTheExactCharactersAndFreezesTheEditor) {
    QObject window;
    PlainTarget reply(&window);
    Host host;
    const std::unique_ptr<PartnerCafe> owned = host.cafe();
    PartnerCafe& cafe = *owned;
    cafe.beginCafe();
    cafe.beginCafeReply();
    cafe.attachCafeReply(&reply);
    EXPECT_FALSE(cafe.canReviewCafeReply()) << "nothing to review yet";
    // The outer spaces and the line break are there on purpose: the hash below is taken over the
    // UTF-8 bytes of the untrimmed text, so trimming before hashing would fail.
    reply.type(u"  cà phê sữa \n"_s);
    ASSERT_TRUE(cafe.canReviewCafeReply());
    // Kept from before the review, which has to give the reply a new version.
    const QUuid before = cafe.replyVersion();
    cafe.reviewCafeReply();
    EXPECT_EQ(cafe.reviewedReply(),
              QCryptographicHash::hash(u"  cà phê sữa \n"_s.toUtf8(), QCryptographicHash::Sha256));
    EXPECT_FALSE(reply.editable());
    EXPECT_NE(cafe.replyVersion(), before);
    EXPECT_FALSE(cafe.canReviewCafeReply()) << "already reviewed";

    // Typing again leaves the review and opens the editor.
    reply.setEditable(true);
    // The review had locked the field, so the test unlocks it by hand before typing. The café must
    // notice the typing and drop the review by itself.
    reply.type(u"!"_s);
    EXPECT_FALSE(cafe.cafeReviewing());
    EXPECT_TRUE(reply.editable());

    // Cancelling empties the reply and the session's notice.
    host.shownNotice = u"old"_s;
    // The notice was filled just before, so finding it empty afterwards proves that cancelling
    // cleared it.
    cafe.cancelCafeReply();
    EXPECT_FALSE(cafe.cafeReplyActive());
    EXPECT_TRUE(reply.text().isEmpty());
    EXPECT_TRUE(host.shownNotice.isEmpty());
    EXPECT_EQ(cafe.replyEditor(), nullptr);
}

TEST(PartnerCafePart, TheReplyIsNeverTheDraftAndItsDictationGoesThroughTheSession) {
    QObject window;
    PlainTarget draft(&window);
    PlainTarget reply(&window);
    Host host;
    // Tells the café which editor is the draft, and so which one it must refuse for a reply.
    host.draftEditor = &draft;
    const std::unique_ptr<PartnerCafe> owned = host.cafe();
    PartnerCafe& cafe = *owned;
    cafe.beginCafe();
    cafe.beginCafeReply();
    // The refusal must leave the café without an editor but still ready for one, since the next
    // attach has to succeed.
    cafe.attachCafeReply(&draft);
    EXPECT_EQ(cafe.replyEditor(), nullptr) << "the draft's editor is refused";
    cafe.attachCafeReply(&reply);
    ASSERT_EQ(cafe.replyEditor(), &reply);
    EXPECT_TRUE(cafe.holds(&reply));
    EXPECT_FALSE(cafe.holds(&draft));

    cafe.dictateCafeReply();
    EXPECT_EQ(host.dictations, QList<TextTarget*>{&reply});
    // A reviewed reply takes no dictation.
    reply.type(u"Xin chào"_s);
    cafe.reviewCafeReply();
    cafe.dictateCafeReply();
    // Still the one request from before the review; a second entry would mean that the frozen
    // reply was opened to dictation.
    EXPECT_EQ(host.dictations.size(), 1);
}

// Goes through three states in order: no role-play, a role-play, and a role-play with a reply
// under way. Only the middle one may ask for a line to be read.
TEST(PartnerCafePart, ReadingALineGoesToTheSessionOnlyWithoutAReply) {
    Host host;
    const std::unique_ptr<PartnerCafe> owned = host.cafe();
    PartnerCafe& cafe = *owned;
    cafe.readCafe();
    EXPECT_TRUE(host.read.isEmpty()) << "no role-play";
    cafe.beginCafe();
    cafe.readCafe();
    ASSERT_EQ(host.read.size(), 1);
    EXPECT_EQ(host.read.front(), cafe.cafeText());
    cafe.beginCafeReply();
    cafe.readCafe();
    EXPECT_EQ(host.read.size(), 1) << "a rehearsed reply keeps the line quiet";
}

const Refusal studioRefusals[] = {
    {"closed", [](Host& h) { h.isClosed = true; }},
    {"behind another window", [](Host& h) { h.foreground = false; }},
};

// Tries the first two conditions on a playback by itself. The café and the card games need a real
// session, so the second half builds one for each.
TEST(PartnerPlaybackPart, TheQuestionIsRefusedWhileTheScreenIsTaken) {
    for (const Refusal& row : studioRefusals) {
        SCOPED_TRACE(row.what);
        Host host;
        // Replaces the default of workshop 12 with the book as embedded, with no workshop chosen.
        host.cases = *PartnerPractice::embedded();
        row.set(host);
        const auto playback = host.playback();
        playback->studioQuestion(host.cases);
        EXPECT_EQ(playback->studio(), PartnerPlayback::State::idle);
        EXPECT_EQ(host.interrupts, 0);
    }
    // The café and the card games take the screen from the session's
    // question: nothing starts and nothing is interrupted.
    const std::pair<const char*, std::function<void(PartnerSession&)>> taken[] = {
        {"the café is open", [](PartnerSession& s) { s.roleplay().beginCafe(); }},
        {"a card game is open", [](PartnerSession& s) { s.cards().openHandover(); }},
    };
    for (const auto& [what, take] : taken) {
        SCOPED_TRACE(what);
        QObject window;
        PlainTarget draft(&window);
        PartnerSession session(workshop(12), LanguagePack::english(), QString(), true, PracticeProbe(), nullptr);
        session.attach(&draft);
        take(session);
        // Makes sure the screen really was taken; otherwise the question could stay idle for some
        // unrelated reason.
        ASSERT_TRUE(session.roleplay().cafe() || session.cards().cardsOpen());
        // Attached only after the screen is taken, so the announcements made by opening the café
        // or the cards don't count.
        QSignalSpy announced(&session, &Published::willChange);
        session.studioQuestion();
        EXPECT_EQ(session.playback().studio(), PartnerPlayback::State::idle);
        EXPECT_EQ(announced.count(), 0) << "nothing interrupted";
    }
}

TEST(PartnerPlaybackPart, PlayingSpeaksThroughTheSessionAndAPauseKeepsThePlace) {
    Host host;
    host.cases = *PartnerPractice::embedded();
    const auto part = host.playback();
    PartnerPlayback& playback = *part;
    const QUuid first = playback.studioToken();
    playback.studioQuestion(host.cases);
    ASSERT_EQ(playback.studio(), PartnerPlayback::State::loading);
    EXPECT_EQ(host.interrupts, 1);
    EXPECT_FALSE(playback.studioPhrases().isEmpty()) << "the display text's phrases";

    // The clip itself is sound, so only the unknown token can keep the question in loading.
    playback.studioReadyForQA(QUuid::createUuid(), silence(2));
    EXPECT_EQ(playback.studio(), PartnerPlayback::State::loading) << "another token is stale";
    EXPECT_TRUE(host.speaking.isEmpty());

    const std::optional<StudioEnvelope> envelope = silence(2);
    ASSERT_TRUE(envelope.has_value());
    // With no token given, the clip counts for the question now loading. The last argument is the
    // place to start from, half a second in.
    playback.studioReadyForQA(std::nullopt, envelope, 0.5);
    ASSERT_EQ(playback.studio(), PartnerPlayback::State::playing);
    EXPECT_EQ(host.speaking, QList<bool>{true});
    EXPECT_EQ(host.captions, QStringList{u"Studio · question"_s});
    ASSERT_TRUE(playback.studioFrame().has_value());
    EXPECT_DOUBLE_EQ(playback.studioFrame()->elapsed, 0.5);

    // Moves the place from 0.5 to 1.25, inside the 2 second clip, so the bookmark can be told
    // apart from the starting point.
    playback.studioTimeForQA(1.25);
    playback.pauseStudio();
    ASSERT_EQ(playback.studio(), PartnerPlayback::State::paused);
    EXPECT_EQ(playback.studioBookmark(), 1.25);
    EXPECT_EQ(host.speaking, (QList<bool>{true, false}));
    EXPECT_EQ(host.captions, (QStringList{u"Studio · question"_s, QString()}));
    // A new token after the pause makes a clip still on its way for the old one stale.
    EXPECT_NE(playback.studioToken(), first);

    // Resuming waits for everything else to be quiet.
    host.free = false;
    playback.resumeStudio();
    EXPECT_EQ(playback.studio(), PartnerPlayback::State::paused);
    host.free = true;
    playback.resumeStudio();
    EXPECT_EQ(playback.studio(), PartnerPlayback::State::loading);
    // No starting place is passed this time, so 1.25 can only come from the pause.
    playback.studioReadyForQA(std::nullopt, envelope);
    ASSERT_TRUE(playback.studioFrame().has_value());
    EXPECT_DOUBLE_EQ(playback.studioFrame()->elapsed, 1.25) << "from the bookmark";
}

TEST(PartnerPlaybackPart, AClipReadyAfterItsWindowOnTheSessionsClockIsUnavailable) {
    Host host;
    host.cases = *PartnerPractice::embedded();
    const auto part = host.playback();
    PartnerPlayback& playback = *part;
    playback.studioQuestion(host.cases);
    // The question began on the real clock, as the host had no time set. Holding the clock 5
    // seconds later puts the clip past its window without a wait.
    host.clock = PartnerPlayback::Clock::now() + 5s;
    playback.studioReadyForQA(std::nullopt, silence(2));
    EXPECT_EQ(playback.studio(), PartnerPlayback::State::unavailable);
    EXPECT_TRUE(host.speaking.isEmpty());
}

namespace {

struct Turns : ::testing::Test {
    QObject window;
    PlainTarget draft{&window};
    Host host;
    TestClock clock;
    // Declared last and so destroyed first, while the host, the clock and the draft it points at
    // still exist.
    std::unique_ptr<PartnerDictation> turns;

    void SetUp() override {
        host.target = &draft;
        host.draftEditor = &draft;
        // Replaces the host's whole environment, including the clock its constructor installed.
        // Time in these tests is therefore moved through clock.hold and not through host.clock.
        host.machine = clock.environment();
        turns = host.turns();
    }

    // A scripted turn brought to listening, as the checks do.
    void listen(bool coach = false) {
        // The steps must come in this order: the start leaves the turn preparing, and the started
        // event on an armed listener turns the microphone on. A failed ASSERT here leaves only
        // this helper, so the calling test still runs on.
        turns->startDictation(&draft, coach);
        ASSERT_EQ(turns->spoken().phase(), PartnerDictation::Phase::preparing);
        turns->listener().arm(std::make_shared<CaptureWindow>(20s, 1150ms, true));
        turns->listener().inputEvent(AnswerInputEvent::started);
        ASSERT_TRUE(turns->spoken().micActive());
    }
};

}  // namespace

TEST_F(Turns, TheTurnsClockIsTheEnvironments) {
    listen();
    ASSERT_TRUE(turns->spoken().deadline().has_value());
    // Seconds are rounded up, so 9001 ms shows 10 and the last millisecond still shows 1. At or
    // past the deadline the count stays at 0 and never goes negative.
    const struct {
        std::chrono::milliseconds left;
        int shown;
    } cases[] = {{10s, 10}, {9001ms, 10}, {1ms, 1}, {0ms, 0}, {-3s, 0}};
    for (const auto& c : cases) {
        // Sets the time relative to the deadline: 10s holds the clock ten seconds before it, and
        // -3s three seconds after.
        clock.hold(*turns->spoken().deadline() - c.left);
        EXPECT_EQ(turns->spoken().remainingSeconds(), c.shown) << c.left.count() << " ms left";
    }
}

TEST_F(Turns, AStartRefusedByTheSessionLeavesANoticeAndNoTurn) {
    host.free = false;
    turns->startDictation(&draft, false);
    EXPECT_FALSE(turns->spoken().active());
    EXPECT_EQ(host.shownNotice, u"Nothing added. Try again or type."_s);
    EXPECT_EQ(host.interrupts, 1) << "what spoke was stopped first";
    // The same refusal is worded differently for a coach request, so the notice depends on the
    // kind of turn asked for.
    turns->startDictation(&draft, true);
    EXPECT_EQ(host.shownNotice, u"Wait for audio to stop, then press Ask Pel again."_s);

    host.free = true;
    // Audio is free again, so being closed is the only reason left. That refusal is silent, which
    // is why the old notice is cleared first.
    host.isClosed = true;
    host.shownNotice.clear();
    turns->startDictation(&draft, false);
    EXPECT_FALSE(turns->spoken().active());
    EXPECT_TRUE(host.shownNotice.isEmpty());
}

TEST_F(Turns, TheFinalTextGoesToTheSessionByTheKindOfTurn) {
    // Sends a final while the turn is still listening. It ends the turn and adds nothing, and the
    // same words are accepted below once doneSpeaking() has come first.
    listen();
    turns->listener().final(u"my answer"_s);
    // Not processing yet: the final of a turn still listening is refused.
    EXPECT_FALSE(turns->spoken().active());
    EXPECT_TRUE(host.drafts.isEmpty());
    EXPECT_EQ(host.shownNotice, u"Nothing added. Try again or type."_s);

    listen();
    turns->doneSpeaking();
    ASSERT_EQ(turns->spoken().phase(), PartnerDictation::Phase::processing);
    turns->listener().final(u"my answer"_s);
    EXPECT_EQ(host.drafts, QStringList{u"my answer"_s});
    // An ordinary turn both reports its text and writes it into the field; the coach turn below
    // may only report.
    EXPECT_EQ(draft.text(), u"my answer"_s);
    EXPECT_FALSE(turns->spoken().active());

    listen(true);
    EXPECT_TRUE(turns->askingCoach());
    turns->doneSpeaking();
    turns->listener().final(u"show me an example"_s);
    EXPECT_EQ(host.heard, QStringList{u"show me an example"_s});
    EXPECT_EQ(draft.text(), u"my answer"_s) << "a coach request never writes into the draft";
}

TEST_F(Turns, CancellingEndsTheTurnAndItsToken) {
    listen();
    const QUuid token = turns->spoken().token();
    // Created after listen(), so only changes caused by cancelling are counted.
    QSignalSpy changes(turns.get(), &Published::changed);
    turns->cancelDictation();
    EXPECT_FALSE(turns->spoken().active());
    EXPECT_FALSE(turns->spoken().deadline().has_value());
    EXPECT_NE(turns->spoken().token(), token);
    EXPECT_GE(changes.count(), 1);
    // A late final of the cancelled turn finds nothing.
    turns->listener().final(u"late"_s);
    // Both the signal and the field are checked, as a late final could leak through either.
    EXPECT_TRUE(host.drafts.isEmpty());
    EXPECT_TRUE(draft.text().isEmpty());
}

// A session's watcher sees every change its parts make, each announced
// before it is made and done when it is reported.
TEST(PartnerSessionParts, TheSessionRepeatsEveryChangeOfItsParts) {
    struct Row {
        const char* what;
        std::function<void(PartnerSession&)> act;
        // Called before, during and after the act, so it has to be a plain look at the session
        // that changes nothing.
        std::function<bool(PartnerSession&)> done;
    };
    const Row rows[] = {
        {"a dictation turn", [](PartnerSession& s) { s.dictate(); },
         [](PartnerSession& s) { return s.dictation() == PartnerSession::DictationPhase::preparing; }},
        {"the café role-play", [](PartnerSession& s) { s.roleplay().beginCafe(); },
         [](PartnerSession& s) { return s.roleplay().cafe().has_value(); }},
        {"the recorded question", [](PartnerSession& s) { s.studioQuestion(); },
         [](PartnerSession& s) { return s.playback().studio() == PartnerSession::StudioState::loading; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QObject window;
        PlainTarget draft(&window);
        PartnerSession session(workshop(12), LanguagePack::english(), QString(), true, PracticeProbe(), nullptr);
        session.attach(&draft);
        int announced = 0;
        int reported = 0;
        // Holds only the first announcement's view. One act may announce several times, and later
        // announcements may rightly see the change already made.
        std::optional<bool> doneAtFirstAnnounce;
        bool doneWhenReported = false;
        QObject::connect(&session, &Published::willChange, [&] {
            ++announced;
            if (!doneAtFirstAnnounce)
                doneAtFirstAnnounce = row.done(session);
        });
        QObject::connect(&session, &Published::changed, [&] {
            ++reported;
            // Stays true once any report has seen the finished change; reports that came earlier
            // in the same act don't spoil it.
            doneWhenReported = doneWhenReported || row.done(session);
        });
        row.act(session);
        ASSERT_TRUE(row.done(session));
        // An optional that was never filled doesn't equal false, so this also fails if nothing was
        // announced at all.
        EXPECT_EQ(doneAtFirstAnnounce, false) << "announced before it is made";
        EXPECT_TRUE(doneWhenReported) << "reported once it is made";
        // Announcements and reports must balance; a part whose changes are repeated on one side
        // only would show up here.
        EXPECT_EQ(announced, reported);
    }
}
