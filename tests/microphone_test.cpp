// The microphone over PortAudio: the ring between the real-time callback and
// the tap thread, the buffers the tap thread cuts, a spoken question played
// into the test run's sound server and recognized through the real input,
// and a machine without an input device.
#include "platform/Microphone.h"
#include "course/QuibCourse.h"
#include "platform/Recognizers.h"
#include "platform/SampleRing.h"
#include "support/PrivateSink.h"
#include "support/WaitFor.h"
#include "voice/CourseSearch.h"
#include "voice/Listener.h"
#include "voice/VietCapture.h"

#include <gtest/gtest.h>
#include <time.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <mutex>
#include <numeric>

using namespace std::chrono_literals;

namespace {

// Both parts are widened to 64 bits before they are combined, so the nanosecond count does not
// overflow on the way: 2 s and 5 ns give 2000000005. The buffer times the microphone reports are
// compared with this value, so both must use the same clock and unit.
uint64_t monotonicNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

// Each sample's value is its own position in the stream, so a lost, repeated or misplaced sample
// shows up as a wrong value. A float holds whole numbers exactly up to 16777216, far above the
// positions used here.
std::vector<float> ramp(size_t from, size_t count) {
    std::vector<float> out(count);
    std::iota(out.begin(), out.end(), static_cast<float>(from));
    return out;
}

TEST(SampleRing, KeepsOrderAcrossTheEndAndDropsWhatDoesNotFit) {
    // The steps share one ring and build on each other. The fill goes 5, 2 after reading 3, 8
    // after writing 6, 0 after reading 8, 8 again with 4 of 12 dropped, 4 after reading 4, then 0.
    // Changing one row changes what the later rows must expect.
    struct Step {
        const char* name;
        size_t write;     // samples offered (continuing the ramp)
        size_t written;   // samples taken
        size_t read;      // samples asked for afterwards
        size_t readBack;  // samples given
    };
    // Capacity 8 (rounded up from 6).
    const Step steps[] = {
        {"fits", 5, 5, 3, 3},
        {"wraps around the end", 6, 6, 8, 8},
        {"full: the rest is dropped", 12, 8, 4, 4},
        {"reading more than there is", 0, 0, 10, 4},
        {"empty", 0, 0, 1, 0},
    };
    SampleRing ring(6);
    EXPECT_EQ(ring.capacity(), 8u);
    size_t offered = 0;
    std::vector<float> kept;
    std::vector<float> got;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const std::vector<float> in = ramp(offered, step.write);
        // The ramp advances by what was offered, not by what was taken. Step three offers 11 to 22
        // and the ring keeps 11 to 18, so a ring that kept the newest samples instead would fail
        // the final comparison.
        offered += step.write;
        EXPECT_EQ(ring.write(in.data(), in.size()), step.written);
        kept.insert(kept.end(), in.begin(), in.begin() + static_cast<long>(step.written));
        std::vector<float> out(step.read);
        const size_t n = ring.read(out.data(), out.size());
        EXPECT_EQ(n, step.readBack);
        got.insert(got.end(), out.begin(), out.begin() + static_cast<long>(n));
    }
    // The last steps empty the ring, so what was read must equal what was taken: 5 + 6 + 8 = 19
    // samples. written() counts those 19 and not the 23 offered.
    EXPECT_EQ(got, kept);
    EXPECT_EQ(ring.written(), kept.size());
}

TEST(SampleRing, OneWriterOneReaderLoseNothingThatFit) {
    SampleRing ring(1024);
    constexpr size_t total = 400000;
    std::vector<float> dropped;
    // The writer moves on only by what the ring took, so after a short write it offers the rest
    // again from the same value. A chunk of 97 does not divide the capacity of 1024, which makes
    // the writes cross the ring's end at changing places.
    std::thread writer([&] {
        size_t next = 0;
        while (next < total) {
            const std::vector<float> chunk = ramp(next, std::min<size_t>(97, total - next));
            const size_t n = ring.write(chunk.data(), chunk.size());
            next += n;
            if (n < chunk.size())
                std::this_thread::yield();
        }
    });
    std::vector<float> got;
    got.reserve(total);
    std::vector<float> buffer(64);
    // An empty read gives 0, inserts nothing and tries again; only the number of samples received
    // ends the loop.
    while (got.size() < total) {
        const size_t n = ring.read(buffer.data(), buffer.size());
        got.insert(got.end(), buffer.begin(), buffer.begin() + static_cast<long>(n));
    }
    // The join comes before the assertions because a failed ASSERT returns from the test, and
    // destroying a thread that is still joinable terminates the whole program.
    writer.join();
    for (size_t i = 0; i < total; ++i) {
        ASSERT_EQ(got[i], static_cast<float>(i)) << i;
    }
}

// The test run provides the null sink of a private sound server (its monitor
// is the default source) and says so; there a missing input device fails.
#define REQUIRE_INPUT_DEVICE()                                                      \
    do {                                                                            \
        if (Microphone::probe() != AudioSource::Access::authorized) {               \
            if (qEnvironmentVariableIsSet("PELLAX_AUDIO_SINK"))                     \
                FAIL() << "no input device, although the test run provides a sink"; \
            GTEST_SKIP() << "no input device here";                                 \
        }                                                                           \
    } while (false)

// Filled by the microphone's callback and read by the test's thread, so access goes through the
// mutex while the microphone may be running. The entry at one index in buffers and times comes
// from the same call. count() takes the mutex itself and must not be called by code that already
// holds it.
struct Taps {
    std::mutex mutex;
    std::vector<PcmBuffer> buffers;
    std::vector<uint64_t> times;
    size_t count() {
        std::lock_guard lock(mutex);
        return buffers.size();
    }
};

TEST(Microphone, DeliversBuffersOfTheAskedSizeAtTheDeviceRate) {
    REQUIRE_INPUT_DEVICE();
    for (int frames : {512, 1024}) {
        SCOPED_TRACE(frames);
        Microphone mic(frames);
        EXPECT_EQ(mic.access(), AudioSource::Access::authorized);
        const std::optional<AudioSource::Format> format = mic.format();
        ASSERT_TRUE(format);
        EXPECT_GT(format->sampleRate, 0);
        EXPECT_EQ(format->channels, 1);
        EXPECT_TRUE(format->floatSamples);
        EXPECT_FALSE(format->interleaved);

        // The callback holds its own shared reference, so the record outlives this loop body's
        // variable if a failed ASSERT leaves early while the microphone is still running.
        auto taps = std::make_shared<Taps>();
        const uint64_t started = monotonicNow();
        ASSERT_TRUE(mic.start(
            [taps](const PcmBuffer& buffer, uint64_t at) {
                std::lock_guard lock(taps->mutex);
                taps->buffers.push_back(buffer);
                taps->times.push_back(at);
            },
            [] {}));
        // A second start on a running microphone must be refused, and the first callback must go
        // on receiving buffers.
        EXPECT_FALSE(mic.start([](const PcmBuffer&, uint64_t) {}, [] {}));
        // The device stays ours while open: still authorized.
        EXPECT_EQ(Microphone::probe(), AudioSource::Access::authorized);
        ASSERT_TRUE(waitFor([&] { return taps->count() >= 8; }, 5s));
        mic.stop();
        // No buffer may arrive once stop() has returned. At 48000 Hz a buffer of 1024 frames lasts
        // about 21 ms, so 150 ms is long enough for a tap that kept running to add several.
        const size_t after = taps->count();
        QThread::msleep(150);
        EXPECT_EQ(taps->count(), after);
        // Stopping again after a stop must do no harm.
        mic.stop();

        std::lock_guard lock(taps->mutex);
        for (size_t i = 0; i < taps->buffers.size(); ++i) {
            const PcmBuffer& b = taps->buffers[i];
            EXPECT_EQ(b.frameLength, frames);
            EXPECT_EQ(b.sampleRate, format->sampleRate);
            ASSERT_EQ(b.channels.size(), 1u);
            EXPECT_EQ(b.channels[0].size(), static_cast<size_t>(frames));
            EXPECT_TRUE(Listener::validAnswerAudio(b));
            // One second of slack is allowed before the start. The check also catches a wrong
            // unit, since milliseconds or microseconds of the same clock would be far smaller than
            // this nanosecond value.
            EXPECT_GE(taps->times[i], started - 1000000000u);
            if (i > 0) {
                EXPECT_GE(taps->times[i], taps->times[i - 1]);
            }
        }
    }
}

TEST(Microphone, SpokenQuestionThroughTheRealInputIsFound) {
    REQUIRE_INPUT_DEVICE();
    // Having an input device is not enough here: the question is played into a sink and must come
    // back through the default source, which an ordinary machine's microphone would not deliver.
    if (!qEnvironmentVariableIsSet("PELLAX_AUDIO_SINK"))
        GTEST_SKIP() << "needs the test run's sound server to play into";
    const PrivateSink sink(QStringLiteral("pellax_microphone_test"));
    ASSERT_TRUE(sink.ready()) << "pactl could not make a null sink";
    const std::optional<QuibCourse>& course = QuibCourse::embedded();
    ASSERT_TRUE(course);
    QTemporaryDir folder;
    const QString wav = folder.filePath(QStringLiteral("question.wav"));
    // Lesson index 6 and question index 0 are the pair that the search result must name at the
    // end.
    const QString question = course->lessons[6].en.faqs[0].question;
    // execute() waits for the program and returns its exit code, or a negative value when it
    // cannot be started, so a missing espeak-ng fails here and not later as an unheard question.
    ASSERT_EQ(QProcess::execute(QStringLiteral("espeak-ng"),
                                {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-w"), wav, question}),
              0);

    // The bundle's recognizer, for a program outside the bundle.
    Listener::Platform platform = Listener::machine();
    platform.recognizer = Recognizers::over(QStringLiteral(PELLAX_MACOS_DIR "/../Resources/speech"));
    // The recognizer is made once up front, so missing speech data is reported as such and not as
    // a turn that hears nothing.
    const std::shared_ptr<SpeechRecognizer> recognizer = platform.recognizer(LanguagePack::english().id());
    ASSERT_NE(recognizer, nullptr);
    ASSERT_TRUE(recognizer->isAvailable());

    Listener listener(true, platform);
    listener.search = courseQuestionSearch();
    std::optional<QString> heard;
    std::optional<QString> failed;
    bool started = false;
    // The flag stays set once the input has started, whatever events follow.
    listener.inputEvent = [&](AnswerInputEvent e) { started = started || e == AnswerInputEvent::started; };
    listener.final = [&](const QString& t) { heard = t; };
    listener.unavailable = [&](const QString& t) { failed = t; };
    listener.listen(LanguagePack::english(), true);
    // Waiting for either outcome lets a failed start be reported at once with its own message
    // instead of as a timeout.
    ASSERT_TRUE(waitFor([&] { return started || failed; }, 5s));
    ASSERT_FALSE(failed) << failed->toStdString();
    // The test server's null sink delivers its first samples up to two
    // seconds after a capture starts.
    waitFor([] { return false; }, 2500ms);
    // paplay returns when the file has been played. The pause after it lets the last samples
    // travel through the sink and the microphone before doneSpeaking() ends the turn.
    EXPECT_EQ(QProcess::execute(QStringLiteral("paplay"), {QStringLiteral("--device=") + sink.name, wav}), 0);
    waitFor([] { return false; }, 600ms);
    listener.doneSpeaking();
    EXPECT_TRUE(waitFor([&] { return heard || failed; }, 10s));
    ASSERT_TRUE(heard) << failed.value_or(QString()).toStdString();
    // The recognized words need not match the question exactly; it is enough that the course
    // search leads from them to the same question.
    const std::optional<QuibCourse::Hit> hit = course->search(*heard, false);
    ASSERT_TRUE(hit) << heard->toStdString();
    EXPECT_EQ(hit->lesson, 6);
    EXPECT_EQ(hit->index, 0);
}

// ------------------------------------------------------ no input device

// Runs in a process of its own, started by the next test, whose sound
// server does not exist: PortAudio must then find no input.
TEST(MicrophoneWithoutDevice, Child) {
    if (!qEnvironmentVariableIsSet("PELLAX_MICROPHONE_CHILD"))
        GTEST_SKIP() << "runs in the process the parent test starts";
    EXPECT_EQ(Microphone::probe(), AudioSource::Access::restricted);
    Microphone mic(512);
    EXPECT_EQ(mic.access(), AudioSource::Access::restricted);
    EXPECT_FALSE(mic.format());
    EXPECT_FALSE(mic.start([](const PcmBuffer&, uint64_t) {}, [] {}));
    // The optional separates a refusal from no answer at all. Nothing waits between the call and
    // the check, so the answer must arrive before requestAccess() returns.
    std::optional<bool> granted;
    mic.requestAccess([&](bool g) { granted = g; });
    EXPECT_EQ(granted, false);
    mic.stop();

    // English: the status line and a turn that ends at once with it.
    EXPECT_EQ(Listener::micPermission(), QStringLiteral("restricted"));
    EXPECT_EQ(Listener::status(LanguagePack::english()), QStringLiteral("Voice input unavailable · use text"));
    EXPECT_FALSE(Listener::canRequest(LanguagePack::english()));
    Listener listener(true);
    // A list and not a single string, so that a failure reported twice is caught as well. The
    // short wait below gives a late second report time to arrive.
    QStringList failures;
    listener.unavailable = [&](const QString& t) { failures << t; };
    listener.listen(LanguagePack::english(), true);
    waitFor([] { return false; }, 100ms);
    EXPECT_EQ(failures, QStringList{QStringLiteral("Voice input unavailable · use text")});
    EXPECT_TRUE(listener.released());

    // Vietnamese: the capture completes with nothing.
    std::optional<std::optional<QString>> completed;
    VietCapture capture(
        true, [](const QString&) {}, [](AnswerInputEvent) {},
        [&](const std::optional<QString>& text) { completed = text; }, std::make_unique<Microphone>(1024));
    capture.start();
    // The outer optional says whether the completion ran, the inner one whether it brought a text.
    // The capture must therefore finish, but with no text.
    ASSERT_TRUE(waitFor([&] { return completed.has_value(); }, 2s));
    EXPECT_FALSE(completed->has_value());
}

TEST(MicrophoneWithoutDevice, TurnsEndWithTheirStatusNeverACrashOrAHang) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PELLAX_MICROPHONE_CHILD"), QStringLiteral("1"));
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/pellax-no-server"));
    // Keeps the JACK client library from starting a server of its own, which could give the child
    // an input after all.
    environment.insert(QStringLiteral("JACK_NO_START_SERVER"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The program runs itself again with a filter that selects only the child test, so this test
    // does not start further processes.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=MicrophoneWithoutDevice.Child")});
    ASSERT_TRUE(child.waitForFinished(30000)) << "the child hung";
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // An exit code of 0 is not proof enough, because a skipped test or a filter that matches
    // nothing gives it too. The OK line shows that the child's checks really ran.
    EXPECT_TRUE(output.contains(QStringLiteral("[       OK ] MicrophoneWithoutDevice.Child"))) << output.toStdString();
}

}  // namespace
