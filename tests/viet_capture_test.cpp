// One Vietnamese turn from a fake microphone to the recognizer stand-in.
#include "ears_programs.h"
#include "voice/VietCapture.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <QFile>
#include <QTest>
#include <memory>
#include <mutex>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The microphone's side as a test drives it.
struct Mic {
    // The defaults describe an input that opens, so a test changes only the condition it is about,
    // and does so before `start()`.
    AudioSource::Access access = AudioSource::Access::authorized;
    std::optional<AudioSource::Format> format = AudioSource::Format{16000, 1, true, false};
    bool startSucceeds = true;
    std::function<void(bool)> pendingAnswer;
    AudioSource::Tap tap;
    std::function<void()> changed;
    int starts = 0;
    int stops = 0;
    bool running = false;

    // Calls the tap on the caller's thread, stamped with the host time of this moment. The check
    // on `running` comes first because `stop()` clears the tap, and calling an empty
    // `std::function` throws. A failed ASSERT returns from this method only, so the calling test
    // carries on.
    void feed(const PcmBuffer& buffer) {
        ASSERT_TRUE(running);
        tap(buffer, VietUtterance::hostNow());
    }
};

// Passes every call on to a shared `Mic`. The capture takes the source as a `unique_ptr`, while
// the test keeps its own reference to the `Mic`, so the flags and counters can still be read once
// the source is gone.
class FakeSource : public AudioSource {
public:
    explicit FakeSource(std::shared_ptr<Mic> mic) : mic_(std::move(mic)) {}
    Access access() const override { return mic_->access; }
    // The answer is stored, not called, which leaves the test to decide when the permission prompt
    // is answered and what the answer is.
    void requestAccess(std::function<void(bool)> answer) override { mic_->pendingAnswer = std::move(answer); }
    std::optional<Format> format() override { return mic_->format; }
    bool start(Tap tap, std::function<void()> changed) override {
        // Counted before the success check, so a refused start still shows as one attempt, with
        // the callbacks unset and `running` false.
        ++mic_->starts;
        if (!mic_->startSucceeds)
            return false;
        mic_->tap = std::move(tap);
        mic_->changed = std::move(changed);
        mic_->running = true;
        return true;
    }
    void stop() override {
        ++mic_->stops;
        mic_->running = false;
        mic_->tap = nullptr;
        mic_->changed = nullptr;
    }

private:
    std::shared_ptr<Mic> mic_;
};

// Looks up the pinned entry by name and pairs its path with the decoded digest. The pinned hex has
// to decode, since the optional is dereferenced directly. Without a matching entry the result is a
// value-initialised program, which is not the same as the `nullopt` that `Turn` also accepts.
RecognizerProgram standIn() {
    for (const PinnedProgram& program : pinnedPrograms) {
        if (std::string(program.name) == "stand-in")
            return RecognizerProgram{program.path, {*RecognizerProgram::digestFromHex(program.sha256)}};
    }
    return {};
}

PcmBuffer recording(const char* name) {
    QFile file(QStringLiteral(PELLAX_SOURCE_DIR "/data/recordings/") + QString::fromLatin1(name));
    // EXPECT is used because ASSERT returns without a value and compiles only in functions
    // returning void.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    PcmBuffer buffer;
    buffer.sampleRate = 16000;
    buffer.frameLength = bytes.size() / 2;
    buffer.channels.assign(1, std::vector<float>(static_cast<size_t>(buffer.frameLength)));
    for (qsizetype i = 0; i < buffer.frameLength; ++i) {
        // Samples are 16-bit, low byte first. Both bytes widen as unsigned, since a negative low
        // byte would overwrite the high one when the two are combined. Bytes FF 7F give 32767,
        // just under 1.0; bytes 00 80 give 32768, which the cast turns into -32768 and the
        // division into -1.0.
        const auto low = static_cast<unsigned char>(bytes[2 * i]);
        const auto high = static_cast<unsigned char>(bytes[2 * i + 1]);
        buffer.channels[0][static_cast<size_t>(i)] = static_cast<int16_t>(low | (high << 8)) / 32768.0f;
    }
    return buffer;
}

// Feeds a buffer in microphone-sized pieces.
void feedInPieces(Mic& mic, const PcmBuffer& whole, qsizetype piece = 1024) {
    for (qsizetype at = 0; at < whole.frameLength; at += piece) {
        PcmBuffer part;
        part.sampleRate = whole.sampleRate;
        // The last piece is cut to what is left. For 18400 frames that means 17 pieces of 1024
        // (17408 frames) and a final one of 992.
        part.frameLength = std::min(piece, whole.frameLength - at);
        for (const auto& channel : whole.channels)
            part.channels.emplace_back(channel.begin() + at, channel.begin() + at + part.frameLength);
        mic.feed(part);
    }
}

PcmBuffer silence(qsizetype frames) {
    PcmBuffer buffer;
    buffer.sampleRate = 16000;
    buffer.frameLength = frames;
    buffer.channels.assign(1, std::vector<float>(static_cast<size_t>(frames), 0.0f));
    return buffer;
}

// True only when the process has no child at all, which `waitid` reports as ECHILD. A child that
// has exited but is not yet reaped still counts. WNOWAIT leaves its status in place, so this probe
// never takes it from the thread that is to reap it, and WNOHANG keeps the probe from blocking.
bool noChildren() {
    siginfo_t info{};
    return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == -1 && errno == ECHILD;
}

// Children of a cancelled decode are reaped by its own thread soon after.
bool childrenGone() {
    return QTest::qWaitFor(noChildren, 5000);
}

// One turn's callbacks, recorded.
struct Turn {
    std::shared_ptr<Mic> mic = std::make_shared<Mic>();
    std::vector<QString> updates;
    std::vector<AnswerInputEvent> events;
    std::vector<std::optional<QString>> results;
    // Declared last so that it is destroyed first, while the vectors its callbacks append to still
    // exist. The callbacks hold `this`, so a `Turn` has to stay at the address where it was built.
    std::unique_ptr<VietCapture> capture;

    explicit Turn(bool waitForDone = false, std::optional<RecognizerProgram> program = standIn()) {
        capture = std::make_unique<VietCapture>(
            waitForDone, [this](const QString& text) { updates.push_back(text); },
            [this](AnswerInputEvent event) { events.push_back(event); },
            [this](const std::optional<QString>& text) { results.push_back(text); }, std::make_unique<FakeSource>(mic),
            std::move(program));
    }

    // Waits with the Qt event loop running, so work posted to this thread can be delivered. It
    // shows only that some result came; the tests then compare the whole vector, which also
    // catches a second completion.
    bool completes(int timeout = 10000) {
        return QTest::qWaitFor([this] { return !results.empty(); }, timeout);
    }
};

const QString shortText = QStringLiteral("KIỂM TRA HÓA ĐƠN");

}  // namespace

TEST(VietCapture, PinnedRecordingToTextOnDone) {
    for (const bool wait : {false, true}) {
        Turn turn(wait);
        turn.capture->start();
        ASSERT_EQ(turn.events, std::vector<AnswerInputEvent>{AnswerInputEvent::started});
        ASSERT_TRUE(turn.capture->deadline());
        ASSERT_TRUE(turn.mic->running);
        feedInPieces(*turn.mic, recording("short.raw"));
        // Lets the posted voice event arrive before the answer is closed, as the expected order
        // below is started, voice, finishing.
        QTest::qWait(50);
        turn.capture->doneSpeaking();
        // The repeated call has to change nothing: the comparisons below allow one finishing event
        // and one result.
        turn.capture->doneSpeaking();
        EXPECT_FALSE(turn.mic->running);
        ASSERT_TRUE(turn.completes());
        EXPECT_EQ(turn.results, std::vector<std::optional<QString>>{shortText}) << "wait=" << wait;
        EXPECT_EQ(turn.events, (std::vector<AnswerInputEvent>{AnswerInputEvent::started, AnswerInputEvent::voice,
                                                              AnswerInputEvent::finishing}));
        EXPECT_TRUE(turn.updates.empty());
        EXPECT_TRUE(childrenGone());
    }
}

// The store's own end-point closes the answer; the stand-in knows no payload
// with 1.15 s of silence appended, so the turn ends with nothing.
TEST(VietCapture, SilenceEndsTheAnswerByItself) {
    Turn turn;
    turn.capture->start();
    feedInPieces(*turn.mic, recording("short.raw"));
    feedInPieces(*turn.mic, silence(18400));
    // The three events are started, voice and finishing. The last one comes without any
    // `doneSpeaking()` call, which is made only further down, to show that it adds no event to a
    // turn already over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return turn.events.size() == 3; }, 5000));
    EXPECT_EQ(turn.events.back(), AnswerInputEvent::finishing);
    EXPECT_EQ(turn.mic->stops, 1);
    ASSERT_TRUE(turn.completes());
    EXPECT_EQ(turn.results, std::vector<std::optional<QString>>{std::nullopt});
    turn.capture->doneSpeaking();
    QTest::qWait(50);
    EXPECT_EQ(turn.events.size(), 3u);
    EXPECT_TRUE(childrenGone());
}

TEST(VietCapture, FailuresBeforeTheMicrophoneOpens) {
    struct Case {
        const char* name;
        std::function<void(Mic&)> set;
    };
    const Case cases[] = {
        {"denied", [](Mic& m) { m.access = AudioSource::Access::denied; }},
        {"restricted", [](Mic& m) { m.access = AudioSource::Access::restricted; }},
        {"no input", [](Mic& m) { m.format.reset(); }},
        {"no channels", [](Mic& m) { m.format->channels = 0; }},
        {"integer samples", [](Mic& m) { m.format->floatSamples = false; }},
        {"interleaved", [](Mic& m) { m.format->interleaved = true; }},
        {"a rate the store refuses", [](Mic& m) { m.format->sampleRate = 7000; }},
        {"the input does not start", [](Mic& m) { m.startSucceeds = false; }},
    };
    for (const Case& c : cases) {
        Turn turn;
        // The fake reads `Mic` at the time of each call, so changing it after the capture is built
        // but before `start()` is early enough.
        c.set(*turn.mic);
        turn.capture->start();
        // Completed from inside start(), with no started event.
        EXPECT_EQ(turn.results, std::vector<std::optional<QString>>{std::nullopt}) << c.name;
        EXPECT_TRUE(turn.events.empty()) << c.name;
        EXPECT_TRUE(turn.updates.empty()) << c.name;
        EXPECT_FALSE(turn.mic->running) << c.name;
        // Only the last case gets as far as starting the source; the others must be turned away
        // before that. Converting to `std::string` compares the text and not the pointers.
        EXPECT_EQ(turn.mic->starts, c.name == std::string("the input does not start") ? 1 : 0) << c.name;
        EXPECT_TRUE(childrenGone()) << c.name;
    }
}

TEST(VietCapture, NoMicrophoneCompletesWithNothing) {
    std::vector<std::optional<QString>> results;
    VietCapture capture(
        false, [](const QString&) {}, [](AnswerInputEvent) {},
        [&](const std::optional<QString>& text) { results.push_back(text); }, nullptr);
    // No event loop runs between this call and the comparison, so the empty result has to come
    // from inside `start()`.
    capture.start();
    EXPECT_EQ(results, std::vector<std::optional<QString>>{std::nullopt});
}

TEST(VietCapture, PermissionPrompt) {
    for (const bool granted : {true, false}) {
        Turn turn;
        turn.mic->access = AudioSource::Access::undetermined;
        turn.capture->start();
        ASSERT_EQ(turn.updates, std::vector<QString>{QStringLiteral("Đang kiểm tra quyền mic…")});
        ASSERT_TRUE(turn.mic->pendingAnswer);
        EXPECT_TRUE(turn.results.empty());
        // The access state is changed before the answer is delivered, so both tell the same story
        // whichever of them the capture consults.
        turn.mic->access = granted ? AudioSource::Access::authorized : AudioSource::Access::denied;
        turn.mic->pendingAnswer(granted);
        if (granted) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !turn.events.empty(); }, 2000));
            EXPECT_EQ(turn.events.front(), AnswerInputEvent::started);
            EXPECT_TRUE(turn.mic->running);
            turn.capture->cancel();
        } else {
            ASSERT_TRUE(turn.completes(2000));
            EXPECT_EQ(turn.results, std::vector<std::optional<QString>>{std::nullopt});
        }
        EXPECT_TRUE(childrenGone());
    }

    // Cancelled while the learner is asked: the answer starts nothing.
    Turn turn;
    turn.mic->access = AudioSource::Access::undetermined;
    turn.capture->start();
    turn.capture->cancel();
    turn.mic->access = AudioSource::Access::authorized;
    // Access and answer both say yes here, so the earlier cancel is the only thing that can keep
    // the microphone closed. The callback is still held by `Mic` and has to be harmless when
    // called this late.
    turn.mic->pendingAnswer(true);
    QTest::qWait(100);
    EXPECT_EQ(turn.mic->starts, 0);
    EXPECT_TRUE(turn.results.empty());
    EXPECT_TRUE(turn.events.empty());
}

TEST(VietCapture, CancelReleasesEverythingAndNeverCompletes) {
    Turn turn;
    turn.capture->start();
    feedInPieces(*turn.mic, recording("short.raw"));
    // Nothing has run the event loop since the pieces were fed, so the voice event is still queued
    // at this point.
    turn.capture->cancel();
    EXPECT_FALSE(turn.mic->running);
    EXPECT_FALSE(turn.capture->canPreview());
    QTest::qWait(200);
    EXPECT_TRUE(turn.results.empty());
    // The voice event posted before the cancel is dropped too.
    EXPECT_EQ(turn.events, std::vector<AnswerInputEvent>{AnswerInputEvent::started});
    turn.capture->doneSpeaking();
    turn.capture->cancel();
    EXPECT_TRUE(turn.results.empty());
    EXPECT_TRUE(childrenGone());
}

TEST(VietCapture, ReleasedCaptureLeavesNothingRunning) {
    auto turn = std::make_unique<Turn>(true);
    turn->capture->start();
    feedInPieces(*turn->mic, recording("short.raw"));
    // A separate reference, used to look at the microphone once the capture is destroyed. Only the
    // capture is reset; the `Turn` stays alive, so a late callback would land in its vectors and
    // fail the check.
    const std::shared_ptr<Mic> mic = turn->mic;
    turn->capture.reset();
    EXPECT_FALSE(mic->running);
    QTest::qWait(100);
    EXPECT_TRUE(turn->results.empty());
    EXPECT_TRUE(childrenGone());
}

TEST(VietCapture, DeviceChangeEndsTheTurn) {
    Turn turn;
    turn.capture->start();
    ASSERT_TRUE(turn.mic->changed);
    turn.mic->changed();
    ASSERT_TRUE(turn.completes(2000));
    EXPECT_EQ(turn.results, std::vector<std::optional<QString>>{std::nullopt});
    EXPECT_FALSE(turn.mic->running);
    EXPECT_TRUE(childrenGone());
}

TEST(VietCapture, DoneBeforeVoiceGivesNothing) {
    Turn turn;
    turn.capture->start();
    // Half a second at 16 kHz. Silence brings no voice event, so finishing follows started
    // directly.
    feedInPieces(*turn.mic, silence(8000));
    turn.capture->doneSpeaking();
    ASSERT_TRUE(turn.completes());
    EXPECT_EQ(turn.results, std::vector<std::optional<QString>>{std::nullopt});
    EXPECT_EQ(turn.events, (std::vector<AnswerInputEvent>{AnswerInputEvent::started, AnswerInputEvent::finishing}));
    EXPECT_TRUE(childrenGone());
}

// A recognizer that cannot be started ends the turn at once, even while the
// learner is still speaking.
TEST(VietCapture, RecognizerGivingUpEndsTheTurn) {
    Turn turn(false, std::nullopt);
    turn.capture->start();
    ASSERT_TRUE(turn.completes(2000));
    EXPECT_EQ(turn.results, std::vector<std::optional<QString>>{std::nullopt});
    EXPECT_FALSE(turn.mic->running);
}

TEST(VietCapture, PreviewsWhileWaitingForDone) {
    Turn turn(true);
    std::vector<QString> dropped;
    // Set before the turn has a store: kept nowhere.
    turn.capture->setPreview([&](const QString& text) { dropped.push_back(text); });
    turn.capture->start();
    ASSERT_TRUE(turn.capture->canPreview());
    EXPECT_FALSE(turn.capture->previewSpent());
    std::vector<QString> previews;
    turn.capture->setPreview([&](const QString& text) { previews.push_back(text); });
    // 2 s of the recording and its silence, looped: a prefix the stand-in
    // does not know, so the provisional text is "".
    const PcmBuffer speech = recording("short.raw");
    feedInPieces(*turn.mic, speech);
    feedInPieces(*turn.mic, speech);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !previews.empty(); }, 10000));
    EXPECT_EQ(previews.front(), QString());
    turn.capture->doneSpeaking();
    // Previewing ends as soon as the answer is closed, before the final result has arrived.
    EXPECT_FALSE(turn.capture->canPreview());
    ASSERT_TRUE(turn.completes());
    EXPECT_TRUE(dropped.empty());
    EXPECT_TRUE(childrenGone());
}

TEST(VietCapture, SyntheticFeedsOnlyInTheSelfCheckRun) {
    Turn turn;
    // `start()` is never called here, so a deadline or an event could come only from the synthetic
    // calls, which must have no effect in an ordinary run.
    EXPECT_FALSE(turn.capture->syntheticStream(16000));
    turn.capture->synthetic(recording("short.raw"));
    EXPECT_FALSE(turn.capture->deadline());
    EXPECT_TRUE(turn.events.empty());
}
