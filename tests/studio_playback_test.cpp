// The studio's player over test outputs, and the partner session's studio
// states: scripted walks through the hooks, and a session of the tutor
// whose clip cannot be found outside a bundle.
#include "course/LanguagePack.h"
#include "drills/DrillGames.h"
#include "kit/gui/DraftEditor.h"
#include "partner/PartnerCafe.h"
#include "partner/PartnerPractice.h"
#include "partner/PartnerSession.h"
#include "partner/PartnerStudio.h"
#include "partner/StudioEnvelope.h"
#include "partner/StudioPlayer.h"
#include "platform/AppState.h"
#include "platform/AudioOutput.h"
#include "support/PacedOutput.h"
#include "support/TestClock.h"
#include "tutor/Session.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTest>
#include <QWidget>
#include <atomic>
#include <cmath>
#include <mutex>
#include <vector>

namespace {

using State = PartnerSession::StudioState;

// Appends the value low byte first, as RIFF fields are stored: 24000 is 0x5DC0 and becomes C0 5D
// 00 00.
void put(QByteArray& bytes, quint32 value) {
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

// A studio clip of `samples` samples, each from `sample(i)`.
QByteArray clip(int samples, const std::function<qint16(int)>& sample) {
    // Builds the 44-byte header of a PCM WAV, then the samples. The RIFF size counts what follows
    // its own field: 36 more header bytes plus two bytes a sample.
    QByteArray bytes("RIFF");
    put(bytes, quint32(36 + 2 * samples));
    bytes.append("WAVEfmt ");
    // Two of these words each pack two 16-bit fields, low half first: 0x10001 is PCM format 1 with
    // one channel, and 0x100002 is a block of 2 bytes with 16 bits a sample. 16 is the length of
    // the fmt chunk, and 48000 bytes a second is 24000 samples of 2 bytes.
    for (quint32 word : {16u, 0x10001u, 24000u, 48000u, 0x100002u})
        put(bytes, word);
    bytes.append("data");
    put(bytes, quint32(2 * samples));
    for (int i = 0; i < samples; ++i) {
        // Unsigned before the shift, so a negative sample splits into its plain two bytes: -16384
        // is 0xC000 and is stored as 00 C0.
        const quint16 value = quint16(sample(i));
        bytes.append(char(value & 0xff));
        bytes.append(char(value >> 8));
    }
    return bytes;
}

// 40 ms of silence, 40 ms of a half-scale square wave, 40 ms of silence.
QByteArray threeFrames() {
    // At 24000 samples a second 40 ms are 960 samples, so the wave fills indices 960 to 1919 and
    // the clip lasts 2880 / 24000 = 0.12 s. Within the wave, even indices hold -16384 and odd ones
    // 16384.
    return clip(2880, [](int i) { return qint16(i >= 960 && i < 1920 ? (i % 2 ? 16384 : -16384) : 0); });
}

// What the player did to the device.
struct Device {
    // Guards the two vectors below. The counters are atomic, so tests read them without the lock.
    std::mutex mutex;
    std::vector<qint16> written;
    std::vector<int> rates;
    std::atomic<int> starts{0}, silenced{0}, closed{0};
    // Switches a test sets beforehand to make the device refuse to open, refuse to start, or start
    // and then play nothing.
    bool opens = true, startsOk = true, plays = true;
};

// Records each call in the shared Device and leaves the timing to PacedOutput. The record is held
// by shared pointer, so it can still be read after the player has dropped its output.
class TestOutput final : public AudioOutput {
public:
    explicit TestOutput(std::shared_ptr<Device> device) : device_(std::move(device)) {}
    bool open(int rate) override {
        std::lock_guard lock(device_->mutex);
        // The rate is noted before the refusal is decided, so a failed open also leaves an entry.
        // An empty list therefore means that no open was tried.
        device_->rates.push_back(rate);
        return device_->opens && paced_.open(rate);
    }
    void write(const qint16* samples, qsizetype count) override {
        {
            // The lock covers the copy alone and is released before the paced write, so a test
            // reading the samples does not wait for that write.
            std::lock_guard lock(device_->mutex);
            device_->written.insert(device_->written.end(), samples, samples + count);
        }
        paced_.write(samples, count);
    }
    bool start() override {
        // Counts attempts, including those the device then refuses.
        ++device_->starts;
        return device_->startsOk && paced_.start();
    }
    // With plays off the position stays at 0 however much was written, which is how a stalled
    // stream looks to the player.
    qint64 playedFrames(Clock::time_point now) const override { return device_->plays ? paced_.playedFrames(now) : 0; }
    void silence() override { ++device_->silenced; }
    void close() override { ++device_->closed; }

private:
    std::shared_ptr<Device> device_;
    PacedOutput paced_;
};

// Keeps the player's reports in the order they came. Tests compare the whole list, so a second or
// contradictory report fails them just as a wrong one does.
class Ends final : public StudioPlayerDelegate {
public:
    void didFinishPlaying(bool successfully) override { log.push_back(successfully ? "finished" : "failed"); }
    void decodeErrorDidOccur() override { log.push_back("decode error"); }
    std::vector<std::string> log;
};

class StudioPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        device = std::make_shared<Device>();
        // The lambda holds its own copy of the shared pointer, not the fixture. Each output made
        // during a test writes to the same Device, so counts and samples add up over all the
        // players of that test.
        AudioOutput::replaceFactory([device = device] { return std::make_unique<TestOutput>(device); });
    }
    // Takes the test factory away again, so that it does not stay installed for tests outside this
    // fixture.
    void TearDown() override { AudioOutput::replaceFactory({}); }
    std::shared_ptr<Device> device;
};

}  // namespace

TEST_F(StudioPlayerTest, MadeOnlyFromAStudioClip) {
    // Just the four opening letters, with no header behind them.
    EXPECT_FALSE(StudioPlayer::make(QByteArray("RIFF")));
    QByteArray stereo = threeFrames();
    // Byte 22 is the low byte of the channel count: 4 for RIFF, 4 for the size, 8 for "WAVEfmt ",
    // 4 for the chunk length and 2 for the format come before it. The rest of the clip stays
    // valid, so the channel count alone causes the refusal.
    stereo[22] = 2;
    EXPECT_FALSE(StudioPlayer::make(stereo));
    const auto player = StudioPlayer::make(threeFrames());
    ASSERT_TRUE(player);
    EXPECT_DOUBLE_EQ(player->duration(), 0.12);
    EXPECT_EQ(player->channelCount(), 1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->currentTime(), 0);
}

TEST_F(StudioPlayerTest, PrepareOpensTheDeviceOnlyWhenHeard) {
    // The second argument mutes the clip. A muted clip is still prepared, at volume 0, but asks
    // for no device.
    const auto muted = PartnerStudio::prepare(threeFrames(), true);
    ASSERT_TRUE(muted);
    EXPECT_EQ(muted->volume(), 0);
    EXPECT_TRUE(device->rates.empty());

    const auto heard = PartnerStudio::prepare(threeFrames(), false);
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->volume(), 1);
    // A single entry also shows that the muted clip above opened nothing. Opening is not starting:
    // the device waits at 0 starts until the clip is played.
    EXPECT_EQ(device->rates, (std::vector<int>{24000}));
    EXPECT_EQ(device->starts, 0);
    EXPECT_FALSE(heard->isPlaying());

    std::stop_source cancelled;
    // The stop is requested before the call, so prepare must notice it by itself and give no
    // player.
    cancelled.request_stop();
    EXPECT_FALSE(PartnerStudio::prepare(threeFrames(), false, cancelled.get_token()));
    // Kept for the end because the switch affects every later open. The heard clip now fails,
    // while the muted one succeeds since it does not need the device.
    device->opens = false;
    EXPECT_FALSE(PartnerStudio::prepare(threeFrames(), false));
    EXPECT_TRUE(PartnerStudio::prepare(threeFrames(), true));
}

TEST_F(StudioPlayerTest, PlaysFromTheSeekPositionToTheEnd) {
    const QByteArray wave = threeFrames();
    auto player = StudioPlayer::make(wave);
    ASSERT_TRUE(player);
    Ends ends;
    player->setDelegate(&ends);
    // 0.05 s is sample 0.05 * 24000 = 1200, inside the square wave. The seek comes before
    // prepareToPlay and play, and what is written must start there.
    player->setCurrentTime(0.05);
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.05);
    ASSERT_TRUE(player->prepareToPlay());
    ASSERT_TRUE(player->play());
    EXPECT_TRUE(player->isPlaying());
    {
        std::lock_guard lock(device->mutex);
        // Everything from the seek position to the end, 1680 samples, has been written by the time
        // play returns.
        ASSERT_EQ(device->written.size(), 2880u - 1200u);
        // Sample 1200 is the square wave's, which starts at -16384 on even samples.
        EXPECT_EQ(device->written[0], -16384);
        // Clip sample 1920 is the first of the closing silence. It lies 720 samples into what was
        // written, because the first 1200 were skipped.
        EXPECT_EQ(device->written[1920 - 1200], 0);
    }
    // A lower bound, as the clip is already running and the time may have moved on.
    EXPECT_GE(player->currentTime(), 0.05);
    // Waits with the event loop running. About 0.07 s of sound is left, so 3 s leaves ample room
    // on a slow machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ends.log.empty(); }, 3000));
    EXPECT_EQ(ends.log, (std::vector<std::string>{"finished"}));
    EXPECT_FALSE(player->isPlaying());
    // After a natural end the time rests at the full duration and does not return to the start.
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.12);
    EXPECT_GE(device->silenced, 1);
}

TEST_F(StudioPlayerTest, VolumeScalesWhatIsWritten) {
    auto player = StudioPlayer::make(threeFrames());
    ASSERT_TRUE(player);
    // Set before the samples are written: half of -16384 is -8192, and half of 16384 is 8192.
    player->setVolume(0.5f);
    ASSERT_TRUE(player->prepareToPlay());
    ASSERT_TRUE(player->play());
    std::lock_guard lock(device->mutex);
    ASSERT_EQ(device->written.size(), 2880u);
    EXPECT_EQ(device->written[960], -8192);
    EXPECT_EQ(device->written[961], 8192);
    // A volume that is not a number becomes silence. The old 0.5 is not kept.
    player->setVolume(NAN);
    EXPECT_EQ(player->volume(), 0);
}

TEST_F(StudioPlayerTest, ADeviceThatRefusesOrStalls) {
    // The device opens but will not start, so play itself reports the failure through its result
    // and the player does not count as playing.
    device->startsOk = false;
    auto refused = StudioPlayer::make(threeFrames());
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->play());
    EXPECT_FALSE(refused->isPlaying());

    // A stream that plays nothing for 3 s has failed.
    device->startsOk = true;
    // Now start succeeds and the played position stays at 0, so play returns true and the failure
    // can only come later, through the delegate.
    device->plays = false;
    auto stalled = StudioPlayer::make(threeFrames());
    Ends ends;
    stalled->setDelegate(&ends);
    ASSERT_TRUE(stalled->play());
    // Checks both sides of the 3 s limit: nothing is reported after 2.5 s, and the failure has to
    // come within the 3 s that follow.
    QTest::qWait(2500);
    EXPECT_TRUE(ends.log.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ends.log.empty(); }, 3000));
    EXPECT_EQ(ends.log, (std::vector<std::string>{"failed"}));
}

TEST_F(StudioPlayerTest, StopSilencesAndReportsNothing) {
    auto player = StudioPlayer::make(threeFrames());
    Ends ends;
    player->setDelegate(&ends);
    // Played without prepareToPlay, so play has to get the device ready by itself.
    ASSERT_TRUE(player->play());
    player->stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(device->silenced, 1);
    // The device may be closed a little after stop has returned, hence the wait. Silencing, in
    // contrast, is expected at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return device->closed == 1; }, 2000));
    // Longer than the whole 0.12 s clip, so a finish wrongly left running would have shown up in
    // the log by now.
    QTest::qWait(200);
    EXPECT_TRUE(ends.log.empty());
    // Seeking while stopped moves the next start; a non-finite time does not.
    player->setCurrentTime(0.1);
    player->setCurrentTime(NAN);
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.1);
    // A time past the end is held at the duration: 9 becomes 0.12.
    player->setCurrentTime(9);
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.12);
}

// ---- The session's studio ----

namespace {

// The embedded book is dereferenced unchecked, so it has to load for any session test here to run.
const PartnerPractice& book() {
    return *PartnerPractice::embedded();
}

// A session that the tests drive by hand: no loading job brings a clip, and the test calls
// studioReadyForQA to hand one over.
std::unique_ptr<PartnerSession> scripted(const LanguagePack& language = LanguagePack::english()) {
    return std::make_unique<PartnerSession>(book(), language, QString(), true, PracticeProbe(), nullptr);
}

// The loudness of the three 40 ms frames: level 1 in the middle one, at 0.06 s for instance, and 0
// at the end.
StudioEnvelope envelope() {
    return *StudioEnvelope::make(threeFrames());
}

// Reads a clip from the source tree. A file that cannot be opened gives empty bytes, which the
// caller notices when it asserts on the envelope made from them.
QByteArray shipped(const QString& name) {
    QFile file(QStringLiteral(PELLAX_SOURCE_DIR "/data/partner-studio/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// One session is led through loading, playing, paused, loading again, playing, idle and
// unavailable. The steps depend on each other: each starts from the state, token and time left by
// the one before.
TEST(StudioSession, AScriptedWalkThroughEveryState) {
    for (const LanguagePack& pack : {LanguagePack::english(), LanguagePack::vietnamese()}) {
        SCOPED_TRACE(pack.id().toStdString());
        auto s = scripted(pack);
        s->studioQuestion();
        EXPECT_EQ(s->playback().studio(), State::loading);
        EXPECT_TRUE(s->playback().studioActive());
        EXPECT_FALSE(s->speaking());
        EXPECT_EQ(
            s->playback().studioPhrases(),
            PartnerPlayback::phrases(s->practice().visible(PartnerPractice::Part::question, pack).value_or(QString())));
        EXPECT_EQ(s->guideStatus(), pack(u"Loading Studio…"_qs));

        // No token is named, so the clip is taken for the load now under way. 0.06 s falls in the
        // middle frame, 0.04 to 0.08 s, where the level is 1.
        s->playback().studioReadyForQA(std::nullopt, envelope(), 0.06);
        ASSERT_EQ(s->playback().studio(), State::playing);
        EXPECT_TRUE(s->speaking());
        EXPECT_EQ(s->caption(), pack(u"Studio · question"_qs));
        EXPECT_EQ(s->pose(), PelPose::speak);
        auto frame = s->playback().studioFrame();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->elapsed, 0.06);
        EXPECT_EQ(frame->level, 1);
        EXPECT_EQ(frame->duration, 0.12);
        EXPECT_FALSE(s->guideLine().isEmpty());

        // Past the end: the whole duration and silence.
        s->playback().studioTimeForQA(5);
        frame = s->playback().studioFrame();
        EXPECT_EQ(frame->elapsed, 0.12);
        EXPECT_EQ(frame->level, 0);
        s->playback().studioTimeForQA(-1);
        EXPECT_EQ(s->playback().studioFrame()->elapsed, 0);
        // Times that are not finite are not kept as they are: both read back as -1.
        for (double odd : {NAN, INFINITY}) {
            s->playback().studioTimeForQA(odd);
            EXPECT_EQ(s->playback().qaTime(), -1);
        }

        // Pausing stores the current time as the bookmark, so the time is set first. 0.07 s is
        // still inside the square wave, so the level of 0 seen below comes from the pause and not
        // from the clip.
        s->playback().studioTimeForQA(0.07);
        s->playback().pauseStudio();
        ASSERT_EQ(s->playback().studio(), State::paused);
        EXPECT_FALSE(s->speaking());
        EXPECT_TRUE(s->caption().isEmpty());
        frame = s->playback().studioFrame();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->elapsed, 0.07);
        EXPECT_EQ(frame->duration, 0.12);
        EXPECT_EQ(frame->level, 0);
        EXPECT_EQ(s->guideStatus(), pack.isVietnamese() ? u"Đã tạm dừng Studio"_qs : u"Studio paused"_qs);
        // Nothing of a playback reaches a paused studio.
        s->playback().finishStudio(s->playback().studioToken(), false);
        s->playback().studioTimeForQA(0.01);
        EXPECT_EQ(s->playback().studio(), State::paused);
        EXPECT_EQ(s->playback().studioBookmark(), 0.07);

        // Resuming loads the clip anew. The bookmark is held through the loading and given up once
        // the clip plays.
        s->playback().resumeStudio();
        ASSERT_EQ(s->playback().studio(), State::loading);
        EXPECT_EQ(s->playback().studioBookmark(), 0.07);
        // The clip plays on from the bookmark, not from the time given.
        s->playback().studioReadyForQA(std::nullopt, envelope(), 0.0);
        ASSERT_EQ(s->playback().studio(), State::playing);
        EXPECT_EQ(s->playback().studioFrame()->elapsed, 0.07);
        EXPECT_FALSE(s->playback().studioBookmark());

        // A report counts only with the token of the running playback. The random one leaves it
        // playing, and the real one ends it and clears the frame, phrases, caption and time.
        const QUuid playing = s->playback().studioToken();
        s->playback().finishStudio(QUuid::createUuid(), false);
        EXPECT_EQ(s->playback().studio(), State::playing);
        s->playback().finishStudio(playing, true);
        EXPECT_EQ(s->playback().studio(), State::idle);
        EXPECT_FALSE(s->playback().studioFrame());
        EXPECT_TRUE(s->playback().studioPhrases().isEmpty());
        EXPECT_FALSE(s->speaking());
        EXPECT_TRUE(s->caption().isEmpty());
        EXPECT_EQ(s->playback().qaTime(), 0);

        // A failed clip leaves the studio unavailable, and the learner may ask again.
        s->studioQuestion();
        // With no envelope the studio plays but has no frame to draw. The failure that follows
        // moves it to unavailable, and not to idle as a success does.
        s->playback().studioReadyForQA(std::nullopt, std::nullopt);
        EXPECT_EQ(s->playback().studio(), State::playing);
        EXPECT_FALSE(s->playback().studioFrame());
        s->playback().finishStudio(s->playback().studioToken(), false);
        EXPECT_EQ(s->playback().studio(), State::unavailable);
        EXPECT_EQ(s->guideLine(), pack.isVietnamese() ? u"Studio chưa sẵn sàng. Hãy đọc câu hỏi trên màn hình."_qs
                                                      : u"Studio unavailable. Read the question on screen."_qs);
        s->studioQuestion();
        EXPECT_EQ(s->playback().studio(), State::loading);
    }
}

// Each case brings a fresh session into a state, does one thing that must be ignored, and names
// the state expected afterwards. Most of the calls are valid elsewhere, so what is tested is the
// state or token that refuses them.
TEST(StudioSession, WhatChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(PartnerSession&)> setUp;
        std::function<void(PartnerSession&)> act;
        State expected;
    };
    // Two common starting points. Playing goes through loading first, because a ready clip is
    // accepted only while one is awaited.
    const auto loading = [](PartnerSession& s) { s.studioQuestion(); };
    const auto playing = [](PartnerSession& s) {
        s.studioQuestion();
        s.playback().studioReadyForQA(std::nullopt, envelope());
    };
    const Case cases[] = {
        {"a question while loading", loading, [](PartnerSession& s) { s.studioQuestion(); }, State::loading},
        {"a question while playing", playing, [](PartnerSession& s) { s.studioQuestion(); }, State::playing},
        {"a question after closing", [](PartnerSession& s) { s.close(); },
         [](PartnerSession& s) { s.studioQuestion(); }, State::idle},
        {"a question over late replies", [](PartnerSession& s) { s.cards().openLateReplies(); },
         [](PartnerSession& s) { s.studioQuestion(); }, State::idle},
        {"a question over the handover", [](PartnerSession& s) { s.cards().openHandover(); },
         [](PartnerSession& s) { s.studioQuestion(); }, State::idle},
        {"a question over the café",
         [](PartnerSession& s) {
             // The workshop is selected before the café begins. With the café open, the question
             // must leave the studio idle.
             s.selectWorkshop(12);
             s.roleplay().beginCafe();
         },
         [](PartnerSession& s) { s.studioQuestion(); }, State::idle},
        {"a ready clip of an old token", loading,
         [](PartnerSession& s) {
             // The token is read before the interrupt, and the second question starts a load with
             // a token of its own. A clip arriving for the first question must not start the
             // second one.
             const QUuid old = s.playback().studioToken();
             s.interrupt();
             s.studioQuestion();
             s.playback().studioReadyForQA(old, envelope());
         },
         State::loading},
        {"a ready clip while idle", [](PartnerSession&) {},
         [](PartnerSession& s) { s.playback().studioReadyForQA(std::nullopt, envelope()); }, State::idle},
        {"a ready clip while playing", playing,
         [](PartnerSession& s) { s.playback().studioReadyForQA(std::nullopt, envelope()); }, State::playing},
        {"a failure of an old token while playing", playing,
         [](PartnerSession& s) { s.playback().finishStudio(QUuid::createUuid(), false); }, State::playing},
        {"a failure while idle", [](PartnerSession&) {},
         [](PartnerSession& s) { s.playback().finishStudio(s.playback().studioToken(), false); }, State::idle},
        {"a late failure after an interrupt", loading,
         [](PartnerSession& s) {
             // The interrupt already made the studio idle. A failure reported for the dropped load
             // must not show it as unavailable.
             const QUuid old = s.playback().studioToken();
             s.interrupt();
             s.playback().finishStudio(old, false);
         },
         State::idle},
        {"a pause while loading", loading, [](PartnerSession& s) { s.playback().pauseStudio(); }, State::loading},
        {"a pause without a frame",
         [](PartnerSession& s) {
             // Playing without an envelope means no frame, so a pause has no time to bookmark and
             // is ignored.
             s.studioQuestion();
             s.playback().studioReadyForQA(std::nullopt, std::nullopt);
         },
         [](PartnerSession& s) { s.playback().pauseStudio(); }, State::playing},
        {"a resume while playing", playing, [](PartnerSession& s) { s.playback().resumeStudio(); }, State::playing},
    };
    // The trace names the case in a failure message, as the table shares one expectation.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = scripted();
        c.setUp(*s);
        c.act(*s);
        EXPECT_EQ(s->playback().studio(), c.expected);
    }
}

TEST(StudioSession, AScriptedClipBringsItsOwnCues) {
    auto s = scripted();
    const auto question = PartnerStudio::Question::make(s->practice(), s->language());
    ASSERT_TRUE(question);
    // The recorded clip of the session's current question, looked up by the name the question
    // gives.
    const QByteArray wave = shipped(question->clipName());
    const auto clipEnvelope = StudioEnvelope::make(wave);
    ASSERT_TRUE(clipEnvelope);
    s->studioQuestion();
    // The clip's bytes go along with its envelope here. From them the session takes the phrase
    // timing recorded for this clip, in place of the question's own phrases.
    s->playback().studioReadyForQA(std::nullopt, clipEnvelope, 0, wave);
    ASSERT_EQ(s->playback().studio(), State::playing);
    ASSERT_EQ(s->playback().studioPhrases().size(), 2);
    // Phrase ends count samples: the bytes after the 44-byte header, two a sample. The last phrase
    // must reach exactly to the end of the clip.
    EXPECT_EQ(s->playback().studioPhrases().last().end, (wave.size() - 44) / 2);
    EXPECT_EQ(s->guideLine(), u"A new client has a working returns demo."_qs);
    // Just before the end, so that the second and last phrase is the one being heard.
    s->playback().studioTimeForQA(clipEnvelope->duration() - 0.01);
    EXPECT_EQ(s->guideLine(), u"Where should its code and request list go?"_qs);

    // A synthetic clip for a real case keeps the question's own phrases.
    auto other = scripted();
    other->studioQuestion();
    // Copied before the clip is ready, to be compared with what the session holds afterwards.
    const auto phrases = other->playback().studioPhrases();
    other->playback().studioReadyForQA(std::nullopt, envelope(), 0, threeFrames());
    EXPECT_EQ(other->playback().studioPhrases(), phrases);
}

TEST(StudioSession, AClipNotReadyInFiveSecondsIsUnavailable) {
    // Declared before the session, so it outlives the session that was given its environment.
    TestClock clock;
    auto s = std::make_unique<PartnerSession>(book(), LanguagePack::english(), QString(), true, PracticeProbe(),
                                              nullptr, clock.environment());
    s->studioQuestion();
    // Brackets the limit: still loading after 4.5 s, then unavailable within 2 s more.
    QTest::qWait(4500);
    EXPECT_EQ(s->playback().studio(), State::loading);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->playback().studio() == State::unavailable; }, 2000));
    // A clip ready too late for its window is refused.
    s->studioQuestion();
    // The clock is set after the question, so the window opened at real time and the clip arrives
    // about 6 s into it. The refusal has to come straight from studioReadyForQA, since no event
    // loop runs before the check.
    clock.hold(TestClock::Clock::now() + std::chrono::seconds(6));
    s->playback().studioReadyForQA(std::nullopt, envelope());
    EXPECT_EQ(s->playback().studio(), State::unavailable);
}

// A session of the tutor, in front with its draft editor's window as key:
// outside a bundle there is no clip, and the loading job reports it.
TEST(StudioSession, OutsideABundleTheClipIsUnavailable) {
    Session tutor(false);
    tutor.openPartner(book());
    PartnerSession* partner = tutor.partner();
    ASSERT_TRUE(partner);
    // Not a scripted session, so the question starts the real loading job and no hook is called in
    // this test.
    ASSERT_FALSE(partner->qa());
    QWidget host;
    DraftEditor* editor = DraftEditor::make(true, &host);
    partner->attach(editor);
    QObject* window = editor->window();
    // The editor sits inside the host, so its window is the host. The probe below reports that
    // same object as the key window.
    ASSERT_EQ(window, &host);
    // The probes replace the application's real state, which depends on the desktop the test runs
    // on. They are global, so they are cleared at the end, and the second one holds a pointer to
    // this test's window.
    AppState::setActiveProbe([] { return true; });
    AppState::setKeyWindowProbe([window] { return window; });

    partner->studioQuestion();
    EXPECT_EQ(partner->playback().studio(), State::loading);
    // Waits for any state other than loading and checks which one it was, so a wrong outcome is
    // reported as such and not as a timeout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return partner->playback().studio() != State::loading; }, 3000));
    EXPECT_EQ(partner->playback().studio(), State::unavailable);
    EXPECT_FALSE(partner->speaking());

    // Leaving the front refuses a question; a closed practice drops the job's late report.
    AppState::setActiveProbe([] { return false; });
    partner->studioQuestion();
    // The state would have become loading had the question been accepted.
    EXPECT_EQ(partner->playback().studio(), State::unavailable);
    AppState::setActiveProbe([] { return true; });
    partner->studioQuestion();
    EXPECT_EQ(partner->playback().studio(), State::loading);
    // Closed while the job is still loading. The partner pointer is not used after this.
    tutor.closePartner();
    // Lets the event loop deliver the job's report after the practice has gone. Nothing is checked
    // afterwards: the test holds if the report does no harm.
    QTest::qWait(300);
    AppState::setActiveProbe({});
    AppState::setKeyWindowProbe({});
}
