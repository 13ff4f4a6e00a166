// The English answer listener with a scripted microphone and recognizer: the
// turn's states, its stale work, the window's end-points and Done, and the
// permission words and status lines, and which recognizer the machine gives
// for a locale.
#include "voice/Listener.h"
#include "platform/Recognizers.h"
#include "support/WaitFor.h"
#include "voice/VoiceTurn.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cmath>
#include <limits>
#include <mutex>

using namespace std::chrono_literals;

namespace {

using Access = AudioSource::Access;

// The condition is never true, so waitFor uses up the whole span. Tests call this before checking
// that something did not happen, where there is no condition to wait for; a longer span gives
// wrong late work more time to show up.
void settle(std::chrono::milliseconds span = 30ms) {
    waitFor([] { return false; }, span);
}

// Builds one channel of a sine wave whose phase moves 0.12 radians a sample, so a cycle is about
// 52 samples and the default 512 frames (32 ms at 16000 a second) hold nearly ten of them. The
// peak therefore comes very close to the amplitude, which is what lets tests choose loud (0.12),
// quiet (0.003) or silent (0) audio with one number.
PcmBuffer tone(float amplitude, double rate = 16000, int frames = 512) {
    PcmBuffer buffer;
    buffer.sampleRate = rate;
    buffer.frameLength = frames;
    buffer.channels.assign(1, std::vector<float>(static_cast<size_t>(frames)));
    for (int i = 0; i < frames; ++i)
        buffer.channels[0][static_cast<size_t>(i)] = amplitude * std::sin(0.12f * static_cast<float>(i));
    return buffer;
}

// ---------------------------------------------------------------- recognizer

struct Request {
    // The recognizer's list and the recognition handed to the listener share one Request. A test
    // can therefore still read the counters and call the handler after the listener has dropped
    // its recognition, which the tests of late work depend on.
    SpeechSearch search = SpeechSearch::dictation();
    SpeechRecognizer::Handler handler;
    int appended = 0;
    int ended = 0;
    int cancelled = 0;

    // As the recognizer's thread would.
    void partial(const QString& text) { handler(SpeechRecognizer::Result{text, false}, false); }
    // The handler is kept after cancel, so a result can still be sent for a turn that is over. It
    // is called directly on the test's thread; what the listener posts from it runs only when the
    // test next waits.
    void final(const QString& text) { handler(SpeechRecognizer::Result{text, true}, false); }
    // A failure carries no result and a true flag, while partial and final results carry a false
    // one.
    void error() { handler(std::nullopt, true); }
};

// Counts the calls and does nothing else: ending the audio produces no final by itself. A test has
// to send the final, which lets it hold a turn between Done and its answer for as long as it
// likes.
class ScriptedRecognition final : public Recognition {
public:
    explicit ScriptedRecognition(std::shared_ptr<Request> request) : request_(std::move(request)) {}
    void append(const PcmBuffer&) override { ++request_->appended; }
    void endAudio() override { ++request_->ended; }
    void cancel() override { ++request_->cancelled; }

private:
    std::shared_ptr<Request> request_;
};

class ScriptedRecognizer final : public SpeechRecognizer {
public:
    QString locale = QStringLiteral("en-US");
    bool onDevice = true;
    bool available = true;
    std::vector<std::shared_ptr<Request>> requests;

    QString localeIdentifier() const override { return locale; }
    bool supportsOnDeviceRecognition() const override { return onDevice; }
    bool isAvailable() const override { return available; }
    // Adds a new Request for each recognition and keeps the old ones. The last entry thus belongs
    // to the newest turn, and the size of the list tells how many turns got as far as the
    // recognizer.
    std::shared_ptr<Recognition> recognize(SpeechSearch search, Handler handler) override {
        auto request = std::make_shared<Request>();
        request->search = search;
        request->handler = std::move(handler);
        requests.push_back(request);
        return std::make_shared<ScriptedRecognition>(request);
    }
};

// ---------------------------------------------------------------- microphone

struct Mic {
    // The default is a format the listener accepts. CaptureFailures spoils it one value at a time:
    // a rate of 0, a channel count of 0, or false for floating-point samples.
    std::optional<AudioSource::Format> format = AudioSource::Format{16000, 1, true, false};
    bool startWorks = true;
    AudioSource::Tap tap;
    std::function<void()> changed;
    int starts = 0;
    int stops = 0;

    // The tap doubles as the open flag: a successful start stores it and stop clears it. A start
    // that fails leaves it empty, so starts can rise while this stays false.
    bool running() const { return static_cast<bool>(tap); }
    // Runs the tap inside the call, on the test's thread, so what the listener does directly in
    // its tap is finished on return. With the microphone closed the buffer is dropped without a
    // sign, so a test of audio after the end has to reach the receiver another way.
    void feed(const PcmBuffer& buffer) {
        if (tap)
            tap(buffer, 0);
    }
};

// The listener owns this object and may destroy it at the end of a turn. The state sits in the
// shared Mic so that the counts and the open flag can be read afterwards and add up over several
// turns.
class ScriptedMic final : public AudioSource {
public:
    explicit ScriptedMic(std::shared_ptr<Mic> mic) : mic_(std::move(mic)) {}
    // Access is granted here whatever the test is about. The permissions under test come from the
    // platform's microphoneAccess and speechAccess functions, which read the Machine.
    Access access() const override { return Access::authorized; }
    void requestAccess(std::function<void(bool)> answer) override { answer(true); }
    std::optional<Format> format() override { return mic_->format; }
    bool start(Tap tap, std::function<void()> changed) override {
        // Counted before the check, so an attempt that fails is seen as well. Tests that expect no
        // attempt at all compare this count instead of looking at running.
        ++mic_->starts;
        if (!mic_->startWorks)
            return false;
        mic_->tap = std::move(tap);
        mic_->changed = std::move(changed);
        return true;
    }
    // Clears the change callback along with the tap. A test that wants to send a device change
    // after the input has ended must copy the callback before that.
    void stop() override {
        ++mic_->stops;
        mic_->tap = nullptr;
        mic_->changed = nullptr;
    }

private:
    std::shared_ptr<Mic> mic_;
};

// ------------------------------------------------------------------- fixture

struct Machine {
    // The defaults describe a machine on which a turn can start: configured, both permissions
    // given and a recognizer ready on the device. A test changes just the values it is about.
    bool configured = true;
    Access mic = Access::authorized;
    Access speech = Access::authorized;
    // The recognizer the platform makes for every locale, with that locale
    // unless `locale` names another.
    std::optional<QString> locale;
    bool onDevice = true;
    bool available = true;
    bool recognizerExists = true;
};

class ListenerTurn : public ::testing::Test {
public:
    void SetUp() override { install(Machine{}); }

    // The machine the listeners made from now on run on.
    void install(const Machine& machine) { platform_ = platformOf(machine); }

    // The functions capture the Machine by value, so changing it afterwards has no effect on a
    // platform already made. The recognizer and the microphone state are the fixture's own shared
    // objects, so listeners on different platforms still report to the same counters.
    Listener::Platform platformOf(const Machine& machine) {
        Listener::Platform platform;
        platform.configured = [machine] { return machine.configured; };
        platform.microphoneAccess = [machine] { return machine.mic; };
        platform.speechAccess = [machine] { return machine.speech; };
        auto recognizer = recognizer_;
        platform.recognizer = [machine, recognizer](const QString& locale) -> std::shared_ptr<SpeechRecognizer> {
            if (!machine.recognizerExists)
                return nullptr;
            // One recognizer serves all requests and is rewritten at each one. With no locale
            // named it takes the one asked for, so "vi-VN" gets a recognizer calling itself
            // "vi-VN"; with "en-GB" named, a request for "en-US" gets "en-GB" and the listener has
            // to notice the difference.
            recognizer->locale = machine.locale.value_or(locale);
            recognizer->onDevice = machine.onDevice;
            recognizer->available = machine.available;
            return recognizer;
        };
        auto mic = mic_;
        platform.microphone = [mic] { return std::make_unique<ScriptedMic>(mic); };
        return platform;
    }

    std::unique_ptr<Listener> make(bool oneAnswer) { return hook(std::make_unique<Listener>(oneAnswer, platform_)); }

    // Puts a recorder on the listener's callbacks, so tests can compare whole lists and catch a
    // call that came twice or in the wrong order. The recorders point at the fixture, so a hooked
    // listener must not outlive it.
    std::unique_ptr<Listener> hook(std::unique_ptr<Listener> listener) {
        listener->inputEvent = [this](AnswerInputEvent e) { events.push_back(e); };
        listener->onset = [this](Listener::Instant at) { onsets.push_back(at); };
        listener->update = [this](const QString& t) { updates << t; };
        listener->unavailable = [this](const QString& t) { failures << t; };
        listener->provisional = [this](const QString& t) { provisionals << t; };
        listener->final = [this](const QString& t) { finals << t; };
        return listener;
    }

    // Starts a turn and waits until the microphone is open.
    std::unique_ptr<Listener> open(bool oneAnswer, bool waitForDone) {
        auto listener = make(oneAnswer);
        // Both counts are taken before listening, because earlier turns leave their requests and
        // starts behind. With one request already in the list, the wait below needs a second one;
        // without the counts it could be met by the previous turn.
        const size_t before = recognizer_->requests.size();
        const int starts = mic_->starts;
        listener->listen(LanguagePack::english(), waitForDone);
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one. If the wait fails the test goes on with a turn that is not
        // open.
        EXPECT_TRUE(
            waitFor([&] { return recognizer_->requests.size() > before && mic_->starts > starts && mic_->running(); }));
        return listener;
    }

    // Needs a turn that has reached the recognizer, since the list must not be empty. The
    // reference stays valid when later turns are added, because the list holds pointers and the
    // Request itself does not move.
    Request& request() { return *recognizer_->requests.back(); }
    // Counts both kinds of end since the lists were last cleared. Waiting on this instead of one
    // list lets a turn that ends the wrong way fail at once in the checks that follow, not after a
    // timeout.
    int turnsEnded() const { return int(failures.size() + finals.size()); }

    std::shared_ptr<ScriptedRecognizer> recognizer_ = std::make_shared<ScriptedRecognizer>();
    std::shared_ptr<Mic> mic_ = std::make_shared<Mic>();
    Listener::Platform platform_;
    std::vector<AnswerInputEvent> events;
    std::vector<Listener::Instant> onsets;
    QStringList updates, failures, provisionals, finals;
};

// The one line shared by several causes: a recognizer error, a device change, bad samples, an
// unusable input format, the hard limit, and a one-answer final with no voice heard.
const QString speechEnded = QStringLiteral("Speech input ended · use text");

// ------------------------------------------------------------------- a turn

TEST_F(ListenerTurn, ListensOnThePlatformItIsGiven) {
    const QString refused = QStringLiteral("Voice input unavailable · use text");
    struct Case {
        const char* name;
        Machine own;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"it allows", Machine{}, true},
        {"its microphone is refused", Machine{.mic = Access::denied}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        failures.clear();
        // The count keeps rising over the cases, so the refused case compares with the value at
        // its own start: a refusal must come before any attempt to open the microphone.
        const int starts = mic_->starts;
        // Built on the case's own platform, not on platform_, which allows everything. A listener
        // that asked some other platform would open the microphone in the refused case and fail
        // there.
        auto listener = hook(std::make_unique<Listener>(true, platformOf(c.own)));
        listener->listen(LanguagePack::english(), true);
        if (c.opens) {
            EXPECT_TRUE(waitFor([&] { return mic_->running(); }));
            EXPECT_TRUE(failures.isEmpty());
        } else {
            EXPECT_TRUE(waitFor([&] { return !failures.isEmpty(); }));
            EXPECT_EQ(failures, QStringList{refused});
            EXPECT_EQ(mic_->starts, starts);
        }
        // The cases share one Mic. Without this stop the first turn's tap would still be set when
        // the next case begins.
        listener->stop();
    }
}

TEST_F(ListenerTurn, CourseReaderTurnWaitingForDone) {
    auto listener = make(true);
    listener->listen(LanguagePack::english(), true);
    // The answers to the permission questions are still on their way.
    EXPECT_TRUE(listener->released());
    // Read before anything has waited, so this line was shown within listen itself. The microphone
    // line and the opening of the input come only once the test waits.
    EXPECT_EQ(updates, QStringList{QStringLiteral("Checking speech permission…")});
    ASSERT_TRUE(waitFor([&] { return mic_->running(); }));
    EXPECT_EQ(updates, (QStringList{QStringLiteral("Checking speech permission…"),
                                    QStringLiteral("Checking microphone permission…")}));
    EXPECT_EQ(events, std::vector{AnswerInputEvent::started});
    EXPECT_FALSE(listener->released());
    // Once the input is open the turn has a hard limit about 20 seconds ahead. The half second of
    // tolerance covers the time spent opening and waiting.
    ASSERT_TRUE(listener->deadline());
    EXPECT_NEAR(std::chrono::duration<double>(*listener->deadline() - Listener::Clock::now()).count(), 20.0, 0.5);
    EXPECT_EQ(request().search, SpeechSearch::dictation());

    // Too quiet to count as voice, yet still passed on to the recognizer, as the count of appended
    // buffers further down shows.
    mic_->feed(tone(0.003f));
    settle();
    EXPECT_TRUE(onsets.empty());
    // Taken after the quiet buffer, so an onset at or after this instant can only come from the
    // loud ones. Two loud buffers must still give one voice event and one onset.
    const auto before = Listener::Clock::now();
    mic_->feed(tone(0.12f));
    mic_->feed(tone(0.12f));
    ASSERT_TRUE(waitFor([&] { return !onsets.empty(); }));
    settle();
    EXPECT_EQ(events, (std::vector{AnswerInputEvent::started, AnswerInputEvent::voice}));
    ASSERT_EQ(onsets.size(), 1u);
    EXPECT_GE(onsets[0], before);
    // One quiet and two loud buffers make three: the level decides about voice events, not about
    // what the recognizer gets to hear.
    EXPECT_EQ(request().appended, 3);

    QStringList previews;
    // In a turn that waits for Done, partial text goes to this subscriber and not to the
    // provisional callback, which must stay silent throughout.
    listener->setWaitPreview([&](const QString& t) { previews << t; });
    request().partial(QStringLiteral("Who can"));
    ASSERT_TRUE(waitFor([&] { return !previews.isEmpty(); }));
    EXPECT_EQ(previews, QStringList{QStringLiteral("Who can")});
    EXPECT_TRUE(provisionals.isEmpty());

    // The checks that follow do not wait, so Done has to report finishing, end the recognizer's
    // audio and close the microphone before it returns. A second Done adds no second event.
    listener->doneSpeaking();
    EXPECT_EQ(events.back(), AnswerInputEvent::finishing);
    EXPECT_EQ(request().ended, 1);
    EXPECT_FALSE(mic_->running());
    // The recognition and the hard limit stay until the final arrives.
    EXPECT_FALSE(listener->released());
    listener->doneSpeaking();
    EXPECT_EQ(std::count(events.begin(), events.end(), AnswerInputEvent::finishing), 1);

    bool releasedInside = false;
    // The replacement callback reads the listener's state at the moment the answer is delivered.
    // The turn must already be released by then, so a handler finds the listener finished and not
    // half way through ending.
    Listener* raw = listener.get();
    listener->final = [&](const QString& t) {
        finals << t;
        releasedInside = raw->released();
    };
    request().final(QStringLiteral("Who can review my work"));
    ASSERT_TRUE(waitFor([&] { return !finals.isEmpty(); }));
    EXPECT_EQ(finals, QStringList{QStringLiteral("Who can review my work")});
    EXPECT_TRUE(releasedInside);
    EXPECT_TRUE(failures.isEmpty());
    // Letting go of the recognition cancels it even after its final has arrived, and does so
    // exactly once.
    EXPECT_EQ(request().cancelled, 1);
}

TEST_F(ListenerTurn, OneAnswerFinalsThatCannotBeUsed) {
    struct Case {
        const char* name;
        bool waitForDone;
        bool voice;
        bool done;
        QString expected;
    };
    // Each case lacks one thing a usable answer needs. The first has voice but no Done and gets
    // its own message; the others have no voice, so their text is refused whether the turn ends by
    // Done or by itself.
    const Case cases[] = {
        {"final before Done", true, true, false, QStringLiteral("Speech ended before Done. Please try again.")},
        {"no voice heard, waiting for Done", true, false, true, speechEnded},
        {"no voice heard, automatic", false, false, false, speechEnded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        failures.clear();
        finals.clear();
        auto listener = open(true, c.waitForDone);
        if (c.voice)
            mic_->feed(tone(0.12f));
        // Gives the voice report time to take effect before Done and the final, so the first case
        // really tests a missing Done and not a voice event still on its way.
        settle();
        if (c.done)
            listener->doneSpeaking();
        request().final(QStringLiteral("Who can review my work"));
        ASSERT_TRUE(waitFor([&] { return turnsEnded() > 0; }));
        // By now the turn has ended; this extra time would let a second message show up and break
        // the exact comparison of the failures.
        settle();
        EXPECT_TRUE(finals.isEmpty());
        EXPECT_EQ(failures, QStringList{c.expected});
        EXPECT_TRUE(listener->released());
        EXPECT_FALSE(mic_->running());
    }
}

TEST_F(ListenerTurn, RecognizerErrorAndDeviceChangeEndTheTurn) {
    struct Case {
        const char* name;
        std::function<void(ListenerTurn&, Listener&)> act;
    };
    // The cases are functions because they act on the request and the microphone of a turn that
    // exists only once it has been opened inside the loop.
    const Case cases[] = {
        {"recognizer error", [](ListenerTurn& t, Listener&) { t.request().error(); }},
        {"device change", [](ListenerTurn& t, Listener&) { t.mic_->changed(); }},
        {"not-a-number sample",
         [](ListenerTurn& t, Listener&) {
             PcmBuffer bad = tone(0.12f);
             bad.channels[0][7] = std::numeric_limits<float>::quiet_NaN();
             t.mic_->feed(bad);
             // Further bad audio of the same turn fails nothing more.
             t.mic_->feed(bad);
         }},
        {"infinite sample",
         [](ListenerTurn& t, Listener&) {
             PcmBuffer bad = tone(0.12f);
             // Index 511 is the last of the 512 frames, so a check that stops early or looks only
             // for not-a-number values would let this buffer through.
             bad.channels[0][511] = std::numeric_limits<float>::infinity();
             t.mic_->feed(bad);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        failures.clear();
        auto listener = open(true, true);
        c.act(*this, *listener);
        ASSERT_TRUE(waitFor([&] { return !failures.isEmpty(); }));
        settle();
        EXPECT_EQ(failures, QStringList{speechEnded});
        EXPECT_TRUE(listener->released());
        EXPECT_TRUE(finals.isEmpty());
    }
}

TEST_F(ListenerTurn, DeviceChangeAfterInputEndedDoesNothing) {
    auto listener = open(true, true);
    mic_->feed(tone(0.12f));
    // Done closes the microphone, which clears the stored callback. The copy stands for a device
    // notice already under way when the input ended; the turn must ignore it and still deliver the
    // final.
    const std::function<void()> changed = mic_->changed;
    listener->doneSpeaking();
    changed();
    settle();
    EXPECT_TRUE(failures.isEmpty());
    request().final(QStringLiteral("Is a merged change live"));
    ASSERT_TRUE(waitFor([&] { return !finals.isEmpty(); }));
    EXPECT_EQ(finals, QStringList{QStringLiteral("Is a merged change live")});
}

TEST_F(ListenerTurn, BadAudioIsNotCheckedInLessonChat) {
    // Lesson chat is the mode with oneAnswer false. The same not-a-number sample that ends a
    // one-answer turn is passed to the recognizer here, which the appended count of 1 confirms.
    auto listener = open(false, false);
    PcmBuffer bad = tone(0.12f);
    bad.channels[0][3] = std::numeric_limits<float>::quiet_NaN();
    mic_->feed(bad);
    settle();
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(request().appended, 1);
}

TEST_F(ListenerTurn, CaptureFailures) {
    struct Case {
        const char* name;
        std::function<void(Mic&)> setUp;
        QString expected;
    };
    const Case cases[] = {
        {"the input does not start", [](Mic& m) { m.startWorks = false; },
         QStringLiteral("Mic could not start · use text")},
        {"no input format", [](Mic& m) { m.format.reset(); }, speechEnded},
        {"integer samples",
         [](Mic& m) {
             m.format = AudioSource::Format{16000, 1, false, false};
         },
         speechEnded},
        {"no channels",
         [](Mic& m) {
             m.format = AudioSource::Format{16000, 0, true, false};
         },
         speechEnded},
        {"no rate",
         [](Mic& m) {
             m.format = AudioSource::Format{0, 1, true, false};
         },
         speechEnded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *mic_ = Mic{};
        // The reset before this writes into the existing Mic instead of making a new one, since
        // the platform's microphone function holds a pointer to that same object. Settings and
        // counts of the previous case are gone by now.
        c.setUp(*mic_);
        failures.clear();
        events.clear();
        // Uses make and not open, because open waits for a running microphone and these cases
        // never get one.
        auto listener = make(true);
        listener->listen(LanguagePack::english(), true);
        ASSERT_TRUE(waitFor([&] { return !failures.isEmpty(); }));
        settle();
        EXPECT_EQ(failures, QStringList{c.expected});
        // The started event belongs to an input that has really opened, so a failed opening
        // reports only its reason.
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(listener->released());
        EXPECT_FALSE(mic_->running());
    }
}

TEST_F(ListenerTurn, RefusedBeforeAskingGivesTheStatusLineOnce) {
    struct Case {
        const char* name;
        Machine machine;
        const LanguagePack& language;
        QString expected;
    };
    Machine unconfigured;
    unconfigured.configured = false;
    Machine denied;
    denied.mic = Access::denied;
    Machine noModel;
    // Restricted speech access is how the tests describe a machine without a recognizer model. It
    // gives the general voice message, while a recognizer that exists but is busy gives the local
    // recognition one.
    noModel.speech = Access::restricted;
    Machine busy;
    busy.available = false;
    const Case cases[] = {
        {"no usage descriptions", unconfigured, LanguagePack::english(),
         QStringLiteral("Voice input unavailable · use text")},
        {"microphone denied", denied, LanguagePack::english(), QStringLiteral("Voice input unavailable · use text")},
        {"no recognizer model", noModel, LanguagePack::english(), QStringLiteral("Voice input unavailable · use text")},
        {"recognizer unavailable", busy, LanguagePack::english(),
         QStringLiteral("Local recognition unavailable · use text")},
        {"Vietnamese, already ending in its suffix", unconfigured, LanguagePack::vietnamese(),
         QStringLiteral("Không thể nhập giọng nói · hãy nhập chữ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        install(c.machine);
        failures.clear();
        updates.clear();
        auto listener = make(true);
        listener->listen(c.language, true);
        // A fixed wait rather than a wait for the first failure, so that a status line given twice
        // would be caught.
        settle();
        EXPECT_EQ(failures, QStringList{c.expected});
        // A refusal known beforehand shows no "Checking…" line. The start count of 0 holds over
        // all the cases, since the Mic is not reset between them.
        EXPECT_TRUE(updates.isEmpty());
        EXPECT_EQ(mic_->starts, 0);
        EXPECT_TRUE(listener->released());
    }
}

// ------------------------------------------------------------ stale work

TEST_F(ListenerTurn, ListenAgainStopsTheRunningTurnSilently) {
    auto listener = open(true, true);
    // Stays valid after the second turn adds its own request, so the test can go on playing the
    // first turn's recognizer.
    Request& first = request();
    mic_->feed(tone(0.12f));
    settle();
    const QUuid token = listener->generation;
    const size_t eventsBefore = events.size();

    listener->listen(LanguagePack::english(), true);
    // The token and the cancelled recognition are checked straight after the call, so listen must
    // end the running turn itself before it sets up the next one.
    EXPECT_NE(listener->generation, token);
    EXPECT_EQ(first.cancelled, 1);
    EXPECT_GE(mic_->stops, 1);
    // Late work of the first turn.
    first.partial(QStringLiteral("late"));
    first.final(QStringLiteral("late"));
    first.error();
    // Goes past the recognizer and hands the listener a final with the old token directly. The
    // token alone has to be enough to refuse it.
    listener->transcript(QStringLiteral("late"), true, token);
    ASSERT_TRUE(waitFor([&] { return recognizer_->requests.size() == 2 && mic_->running(); }));
    settle();
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_TRUE(finals.isEmpty());
    // Counting begins after the first turn's events, so the one started event belongs to the
    // second turn. A repeat caused by late work would make it two.
    EXPECT_EQ(std::count(events.begin() + static_cast<long>(eventsBefore), events.end(), AnswerInputEvent::started), 1);
}

TEST_F(ListenerTurn, StopIsSilentAndAlwaysDrawsANewToken) {
    auto idle = make(true);
    // Even a listener that never listened changes its token on stop, so work marked with a token
    // from before a stop can be recognized as old in any state.
    const QUuid before = idle->generation;
    idle->stop();
    EXPECT_NE(idle->generation, before);
    EXPECT_TRUE(idle->released());

    auto listener = open(true, false);
    mic_->feed(tone(0.12f));
    request().partial(QStringLiteral("Where do"));
    // Nothing has waited since the audio and the partial were sent, so their reports may still be
    // queued. Stop must make them void, which is why the onset and provisional lists have to stay
    // empty as well as the finals.
    listener->stop();
    EXPECT_TRUE(listener->released());
    EXPECT_FALSE(mic_->running());
    request().final(QStringLiteral("Where do I find agents"));
    settle(100ms);
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_TRUE(finals.isEmpty());
    EXPECT_TRUE(provisionals.isEmpty());
    EXPECT_TRUE(onsets.empty());
}

TEST_F(ListenerTurn, TranscriptWithAnotherTokenChangesNothing) {
    auto listener = open(true, false);
    mic_->feed(tone(0.12f));
    settle();
    // Random tokens match no turn. Neither a final nor a partial with such a token may show text
    // or end the turn; the last call, with the listener's own token, delivers its answer within
    // the call.
    listener->transcript(QStringLiteral("Where do I find agents"), true, QUuid::createUuid());
    listener->transcript(QStringLiteral("Where do"), false, QUuid::createUuid());
    EXPECT_TRUE(finals.isEmpty());
    EXPECT_TRUE(provisionals.isEmpty());
    EXPECT_FALSE(listener->released());
    listener->transcript(QStringLiteral("Where do I find agents"), true, listener->generation);
    EXPECT_EQ(finals, QStringList{QStringLiteral("Where do I find agents")});
}

TEST_F(ListenerTurn, DestroyingTheListenerReleasesWithoutCallbacks) {
    auto listener = open(true, true);
    mic_->feed(tone(0.12f));
    // The recognizer's list keeps this request alive after the listener is gone. Its handler is
    // then called with no listener left, so it must not reach into the destroyed object.
    Request& r = request();
    listener.reset();
    EXPECT_FALSE(mic_->running());
    EXPECT_GE(r.cancelled, 1);
    r.final(QStringLiteral("Who can review my work"));
    settle(100ms);
    EXPECT_TRUE(finals.isEmpty());
    EXPECT_TRUE(failures.isEmpty());
}

// A practice keeps one listener across its turns; each turn's handlers are
// the listener's only while that turn lives.
TEST_F(ListenerTurn, VoiceTurnHandlersGoWithTheTurn) {
    // Used without the recording callbacks, because the turn puts its own handlers on the listener
    // and takes them off again.
    Listener listener(true, platform_);
    std::vector<AnswerInputEvent> heardEvents;
    QStringList heard, reasons;
    VoiceTurn::Handlers handlers;
    handlers.input = [&](AnswerInputEvent e) { heardEvents.push_back(e); };
    handlers.final = [&](const QString& t) { heard << t; };
    handlers.unavailable = [&](const QString& t) { reasons << t; };

    {
        EnglishTurn turn(listener, LanguagePack::english(), true, handlers);
        turn.start();
        ASSERT_TRUE(waitFor([&] { return mic_->running(); }));
        ASSERT_TRUE(turn.deadline());
        mic_->feed(tone(0.12f));
        mic_->feed(tone(0.12f));
        // Two events mean started and voice. Waiting for them before Done fixes the order that is
        // compared after the block.
        ASSERT_TRUE(waitFor([&] { return heardEvents.size() == 2; }));
        turn.doneSpeaking();
        request().final(QStringLiteral("Who can review my work"));
        ASSERT_TRUE(waitFor([&] { return !heard.isEmpty(); }));
    }
    EXPECT_EQ(heardEvents,
              (std::vector{AnswerInputEvent::started, AnswerInputEvent::voice, AnswerInputEvent::finishing}));
    EXPECT_EQ(heard, QStringList{QStringLiteral("Who can review my work")});

    // A turn that goes while its listener still runs hears nothing more, nor
    // does anything that calls the listener's callbacks directly.
    {
        // This turn leaves its block while the microphone is open. Its started event is the last
        // thing the handlers may hear.
        EnglishTurn turn(listener, LanguagePack::english(), true, handlers);
        turn.start();
        ASSERT_TRUE(waitFor([&] { return mic_->running(); }));
    }
    Request& late = request();
    mic_->feed(tone(0.12f));
    mic_->feed(tone(0.12f));
    listener.doneSpeaking();
    late.final(QStringLiteral("late"));
    settle(100ms);
    // Calling an empty std::function throws, so a turn that has gone must leave something callable
    // in these three callbacks, and that must not lead back to the old handlers.
    listener.final(QStringLiteral("direct"));
    listener.unavailable(QStringLiteral("direct"));
    listener.inputEvent(AnswerInputEvent::voice);
    EXPECT_EQ(heard, QStringList{QStringLiteral("Who can review my work")});
    EXPECT_TRUE(reasons.isEmpty());
    // Three events from the first turn (started, voice, finishing) and one started from the second
    // make four. The direct call with a voice event must not make a fifth.
    EXPECT_EQ(heardEvents.size(), 4u);
    EXPECT_EQ(heardEvents.back(), AnswerInputEvent::started);
    listener.stop();
}

// Dropping a turn ends it: a result the recognizer already handed over goes
// nowhere, not to the next turn made on the same listener.
TEST_F(ListenerTurn, ADroppedTurnEndsAndItsPostedResultReachesNoLaterTurn) {
    Listener listener(true, platform_);
    QStringList first, next, reasons;
    VoiceTurn::Handlers firstHandlers;
    // Only the final is handled, so the turn's input events go to a handler that was never set and
    // the turn has to cope with that.
    firstHandlers.final = [&](const QString& t) { first << t; };
    VoiceTurn::Handlers nextHandlers;
    nextHandlers.final = [&](const QString& t) { next << t; };
    nextHandlers.unavailable = [&](const QString& t) { reasons << t; };

    auto turn = std::make_unique<EnglishTurn>(listener, LanguagePack::english(), true, firstHandlers);
    turn->start();
    ASSERT_TRUE(waitFor([&] { return mic_->running(); }));
    mic_->feed(tone(0.12f));
    mic_->feed(tone(0.12f));
    turn->doneSpeaking();
    Request& r = request();
    // Posted to the main thread, not yet run.
    r.final(QStringLiteral("Who can review my work"));
    // Dropped before the test waits again, so the posted final is still in the queue. Ending the
    // turn must close the microphone and cancel the recognition at once, since the checks after it
    // do not wait.
    turn.reset();
    EXPECT_FALSE(mic_->running());
    EXPECT_GE(r.cancelled, 1);
    EXPECT_TRUE(listener.released());

    // Made but never started, so anything its handlers received could only be the earlier turn's
    // result.
    EnglishTurn later(listener, LanguagePack::english(), true, nextHandlers);
    settle(100ms);
    EXPECT_TRUE(first.isEmpty());
    EXPECT_TRUE(next.isEmpty());
    EXPECT_TRUE(reasons.isEmpty());
}

// ------------------------------------------------- end-points and limits

TEST_F(ListenerTurn, LessonChatEndsAfterSilenceFollowingThePartials) {
    auto listener = make(false);
    listener->listen(LanguagePack::english(), true);  // never waits for Done here
    ASSERT_TRUE(waitFor([&] { return mic_->running(); }));
    EXPECT_EQ(updates.last(), QStringLiteral("Listening · one question"));
    EXPECT_TRUE(events.empty());
    // Done has no meaning in this mode, although listen was told to wait for it: the microphone
    // must stay open.
    listener->doneSpeaking();
    EXPECT_TRUE(mic_->running());

    mic_->feed(tone(0.12f));
    // Lesson chat reports the onset of voice but none of the input events, which belong to
    // one-answer turns.
    ASSERT_TRUE(waitFor([&] { return !onsets.empty(); }));
    EXPECT_TRUE(events.empty());
    const auto heard = Listener::Clock::now();
    request().partial(QStringLiteral("Who"));
    ASSERT_TRUE(waitFor([&] { return !provisionals.isEmpty(); }));
    ASSERT_TRUE(waitFor([&] { return updates.last() == QStringLiteral("Finishing on device…"); }, 3s));
    // The silence is measured from the last sign of speech, here the partial sent just after this
    // instant was taken. The bound is a lower one, so a slow machine cannot break it.
    EXPECT_GE(Listener::Clock::now() - heard, 1100ms);
    EXPECT_EQ(request().ended, 1);
    // No check of voice, Done or limit in this mode; nothing shown after the end.
    request().partial(QStringLiteral("Who can"));
    settle();
    EXPECT_EQ(provisionals, QStringList{QStringLiteral("Who")});
    request().final(QStringLiteral("Who can review my work"));
    ASSERT_TRUE(waitFor([&] { return !finals.isEmpty(); }));
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(ListenerTurn, AutomaticAnswerWaitsForTheLaterCutoff) {
    auto listener = open(true, false);
    mic_->feed(tone(0.12f));
    ASSERT_TRUE(waitFor([&] { return !onsets.empty(); }));
    // Voice before any accepted partial leaves the cutoff at the limit.
    settle(1300ms);
    // The 1300 ms that have passed are longer than the silence that ends a turn. If voice alone
    // started that count, finishing would be the last event by now.
    EXPECT_EQ(events.back(), AnswerInputEvent::voice);

    const auto first = Listener::Clock::now();
    request().partial(QStringLiteral("Who can"));
    ASSERT_TRUE(waitFor([&] { return !provisionals.isEmpty(); }));
    settle(700ms);
    // Loud audio pushes the cutoff from the audio thread; the timer set for
    // the partial finds the later cutoff and waits again.
    mic_->feed(tone(0.12f));
    // The loud buffer comes about 700 ms after the partial. If it did not move the cutoff, the
    // turn would finish some 400 ms from here.
    const auto pushed = Listener::Clock::now();
    ASSERT_TRUE(waitFor([&] { return events.back() == AnswerInputEvent::finishing; }, 4s));
    const auto finished = Listener::Clock::now();
    EXPECT_GE(finished - pushed, 1100ms);
    // The 700 ms before the loud buffer plus at least 1100 ms of silence after it make 1800 ms. A
    // turn ended by the timer set for the partial would fall well short of that.
    EXPECT_GE(finished - first, 1800ms);
    request().final(QStringLiteral("Who can review my work"));
    ASSERT_TRUE(waitFor([&] { return !finals.isEmpty(); }));
}

TEST_F(ListenerTurn, EndpointTimersOfAnotherWindowOrTurnDoNothing) {
    auto listener = open(true, false);
    mic_->feed(tone(0.12f));
    settle();
    // Sets a timer 50 ms ahead and then makes it out of date, first with a new window and later
    // with a stop. The 200 ms waits are long enough for both timers to come due.
    listener->armEndpoint(Listener::Clock::now() + 50ms);
    // A new window: the timer made for the old one is dead.
    listener->arm(std::make_shared<CaptureWindow>());
    settle(200ms);
    EXPECT_NE(events.back(), AnswerInputEvent::finishing);

    listener->armEndpoint(Listener::Clock::now() + 50ms);
    listener->stop();
    settle(200ms);
    EXPECT_NE(events.back(), AnswerInputEvent::finishing);
    EXPECT_TRUE(failures.isEmpty());

    // In a window that waits for Done no end-point timer is set at all.
    auto waiting = open(true, true);
    // The instant given passes during the wait, yet the turn must go on: with waiting for Done,
    // silence never ends the input.
    waiting->armEndpoint(Listener::Clock::now() + 20ms);
    settle(150ms);
    EXPECT_NE(events.back(), AnswerInputEvent::finishing);
}

TEST_F(ListenerTurn, HardLimitFailsTheTurnAlsoWhileTheFinalIsAwaited) {
    for (bool done : {false, true}) {
        SCOPED_TRACE(done ? "after Done" : "listening");
        failures.clear();
        auto listener = open(true, true);
        mic_->feed(tone(0.12f));
        // Replaces the turn's window, whose limit is 20 seconds, with one that runs out after 300
        // ms. In the second round Done has already ended the input and no final comes, so the
        // limit is what keeps the turn from waiting for ever.
        listener->arm(std::make_shared<CaptureWindow>(300ms, 1150ms, true));
        if (done)
            listener->doneSpeaking();
        ASSERT_TRUE(waitFor([&] { return !failures.isEmpty(); }, 2s));
        EXPECT_EQ(failures, QStringList{speechEnded});
        EXPECT_TRUE(listener->released());
    }
}

TEST_F(ListenerTurn, DoneAfterTheLimitFails) {
    auto listener = open(true, true);
    mic_->feed(tone(0.12f));
    auto window = std::make_shared<CaptureWindow>(40ms, 1150ms, true);
    listener->arm(window);
    // The limit passes before the timer gets its turn on the main thread.
    QThread::msleep(80);
    // Sleeping blocks the main thread, so the timer for the 40 ms limit cannot have run although
    // 80 ms have passed. Done must therefore compare the clock with the window's limit itself and
    // fail the turn before it returns.
    listener->doneSpeaking();
    EXPECT_EQ(failures, QStringList{speechEnded});
}

// -------------------------------------------------------- voice and previews

TEST_F(ListenerTurn, VoiceAndOnsetAtMostOncePerTurn) {
    auto listener = open(true, true);
    // Loud and silent buffers alternate, so the voice comes back three times after its first
    // onset. Only the first one may be reported.
    for (int i = 0; i < 4; ++i) {
        mic_->feed(tone(0.12f));
        mic_->feed(tone(0.0f));
    }
    settle();
    EXPECT_EQ(std::count(events.begin(), events.end(), AnswerInputEvent::voice), 1);
    EXPECT_EQ(onsets.size(), 1u);

    // Loud audio after Done, into a closed window, raises neither.
    auto other = open(true, true);
    onsets.clear();
    events.clear();
    other->doneSpeaking();
    // Done has closed the microphone and feed would drop the buffer, so the test takes a receiver
    // from the listener and calls it directly, like audio that was already on its way.
    const Listener::Receiver late = other->pcmReceiver(nullptr);
    late(tone(0.12f));
    settle();
    EXPECT_TRUE(onsets.empty());
    EXPECT_EQ(events, std::vector{AnswerInputEvent::finishing});
}

TEST_F(ListenerTurn, WaitingPreviewsOnlyInOrderAndWhileOpen) {
    auto listener = open(true, true);
    mic_->feed(tone(0.12f));
    settle();
    QStringList shown;
    // Lies before the subscription. The short sleeps around it keep the instants strictly apart,
    // so no check depends on two clock readings being equal or not.
    const auto early = Listener::Clock::now();
    QThread::msleep(2);
    listener->setWaitPreview([&](const QString& t) { shown << t; });
    QThread::msleep(2);
    const QUuid token = listener->generation;
    const auto t1 = Listener::Clock::now();
    // Makes sure t1 + 1 ms is already past when the second preview is sent. Otherwise it could be
    // refused as lying in the future, like the one a second ahead.
    QThread::msleep(3);

    listener->transcript(QStringLiteral("before assignment"), false, token, early);
    listener->transcript(QStringLiteral("from the future"), false, token, Listener::Clock::now() + 1s);
    listener->transcript(QStringLiteral("first"), false, token, t1);
    listener->transcript(QStringLiteral("out of order"), false, token, t1 - 1ms);
    // An equal instant is refused too: a preview has to be strictly later than the last one shown.
    // Of six texts sent here, only the ones at t1 and t1 + 1 ms get through.
    listener->transcript(QStringLiteral("same instant"), false, token, t1);
    listener->transcript(QStringLiteral("second"), false, token, t1 + 1ms);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_TRUE(provisionals.isEmpty());

    listener->doneSpeaking();
    // Closing the input stops previews even for a subscriber that is still set and a token that is
    // still current.
    EXPECT_FALSE(listener->canPreview());
    listener->transcript(QStringLiteral("after Done"), false, token, Listener::Clock::now());
    EXPECT_EQ(shown.size(), 2);
}

TEST_F(ListenerTurn, CoursePreviewsComeFromTheRecognizerOnlyWhenSubscribed) {
    auto listener = open(true, true);
    const SpeechSearch questions = SpeechSearch::grammar(QStringLiteral("questions"), true);
    // Set while a turn is running, so it does not change the request already made. The next listen
    // picks it up, as the last check shows.
    listener->search = questions;
    request().partial(QStringLiteral("unsubscribed"));
    settle();
    QStringList shown;
    // The earlier partial had no subscriber and is lost, not kept for later: the list compared
    // below holds only the text sent after this call.
    listener->setWaitPreview([&](const QString& t) { shown << t; });
    request().partial(QStringLiteral("Where do I"));
    ASSERT_TRUE(waitFor([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown, QStringList{QStringLiteral("Where do I")});
    EXPECT_TRUE(provisionals.isEmpty());

    listener->listen(LanguagePack::english(), true);
    ASSERT_TRUE(waitFor([&] { return recognizer_->requests.size() == 2 && mic_->running(); }));
    EXPECT_EQ(request().search, questions);
}

// ---------------------------------------------- permissions and the status line

struct StatusCase {
    const char* name;
    Machine machine;
    // The words for microphone and speech access do not depend on the language. The recognition
    // word and canRequest are checked for the English pack alone, the status line for both packs.
    QString mic;
    QString speech;
    QString english;  // recognition word for the English pack
    QString statusEnglish;
    QString statusVietnamese;
    bool canRequest;
};

TEST_F(ListenerTurn, PermissionWordsAndStatusLines) {
    Machine unconfigured;
    unconfigured.configured = false;
    Machine micDenied;
    micDenied.mic = Access::denied;
    Machine speechUnasked;
    speechUnasked.speech = Access::undetermined;
    // Unavailable on purpose. The expected word is "unchecked" and the status line still invites a
    // request, which can only be so if the recognizer is not consulted before speech access has
    // been asked for.
    speechUnasked.available = false;
    Machine micUnasked;
    micUnasked.mic = Access::undetermined;
    Machine bothUnasked;
    bothUnasked.mic = Access::undetermined;
    bothUnasked.speech = Access::undetermined;
    // There is not even a recognizer here, and the answers still match those of a machine where
    // nothing has been asked yet.
    bothUnasked.recognizerExists = false;
    Machine unavailable;
    unavailable.available = false;
    Machine none;
    none.recognizerExists = false;
    Machine underscore;
    // "en_US" must count as "en-US". The machine gives this same locale to a Vietnamese request,
    // so the Vietnamese status line says local recognition is unavailable while the English one is
    // fine.
    underscore.locale = QStringLiteral("en_US");
    Machine british;
    // The language is the same but the region is not, and that is enough to make the recognizer
    // unsupported for the English pack.
    british.locale = QStringLiteral("en-GB");
    Machine server;
    server.onDevice = false;
    Machine noModel;
    noModel.speech = Access::restricted;
    Machine micRestricted;
    micRestricted.mic = Access::restricted;

    // Lines for refused or missing access, as opposed to those for a recognizer that cannot be
    // used. Access is judged first: with the microphone denied the recognizer is still
    // "available", yet the status is this line.
    const QString voiceOff = QStringLiteral("Voice input unavailable · use text");
    const QString voiceOffVi = QStringLiteral("Không thể nhập giọng nói · hãy nhập chữ");
    const QString local = QStringLiteral("Local recognition unavailable · use text");
    const QString localVi = QStringLiteral("Không hỗ trợ nhận dạng trên máy · hãy nhập chữ");
    const StatusCase cases[] = {
        {"no usage descriptions", unconfigured, "unconfigured", "unconfigured", "unchecked", voiceOff, voiceOffVi,
         false},
        {"microphone denied, speech available", micDenied, "denied", "allowed", "available", voiceOff, voiceOffVi,
         false},
        {"no input device", micRestricted, "restricted", "allowed", "available", voiceOff, voiceOffVi, false},
        {"no recognizer model", noModel, "allowed", "restricted", "unchecked", voiceOff, voiceOffVi, false},
        {"speech not asked: recognizer not consulted", speechUnasked, "allowed", "not requested", "unchecked",
         QStringLiteral("Mic allowed · Speech not requested · English"),
         QStringLiteral("Mic đã cho phép · Nhận dạng chưa yêu cầu · Tiếng Việt"), true},
        {"both allowed and available", Machine{}, "allowed", "allowed", "available",
         QStringLiteral("Mic allowed · Speech allowed · English"),
         QStringLiteral("Mic đã cho phép · Nhận dạng đã cho phép · Tiếng Việt"), true},
        {"microphone not asked", micUnasked, "not requested", "allowed", "available",
         QStringLiteral("Mic not requested · Speech allowed · English"),
         QStringLiteral("Mic chưa yêu cầu · Nhận dạng đã cho phép · Tiếng Việt"), true},
        {"both not asked, whatever the recognizer", bothUnasked, "not requested", "not requested", "unchecked",
         QStringLiteral("Mic not requested · Speech not requested · English"),
         QStringLiteral("Mic chưa yêu cầu · Nhận dạng chưa yêu cầu · Tiếng Việt"), true},
        {"recognizer unavailable", unavailable, "allowed", "allowed", "unavailable", local, localVi, false},
        {"no recognizer", none, "allowed", "allowed", "unsupported", local, localVi, false},
        {"region after an underscore", underscore, "allowed", "allowed", "available",
         QStringLiteral("Mic allowed · Speech allowed · English"), localVi, true},
        {"another region", british, "allowed", "allowed", "unsupported", local, localVi, false},
        {"no on-device recognition", server, "allowed", "allowed", "unsupported", local, localVi, false},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        // These functions take the platform and need no listener, so the words can be read without
        // starting a turn or touching the microphone.
        const Listener::Platform platform = platformOf(c.machine);
        EXPECT_EQ(Listener::configured(platform), c.machine.configured);
        EXPECT_EQ(Listener::micPermission(platform), c.mic);
        EXPECT_EQ(Listener::speechPermission(platform), c.speech);
        EXPECT_EQ(Listener::recognition(platform, LanguagePack::english()), c.english);
        EXPECT_EQ(Listener::status(platform, LanguagePack::english()), c.statusEnglish);
        EXPECT_EQ(Listener::status(platform, LanguagePack::vietnamese()), c.statusVietnamese);
        EXPECT_EQ(Listener::canRequest(platform, LanguagePack::english()), c.canRequest);
    }
}

TEST_F(ListenerTurn, GivenAvailabilityReplacesTheLiveCheck) {
    Machine unavailable;
    unavailable.available = false;
    const Listener::Platform busy = platformOf(unavailable);
    const LanguagePack& en = LanguagePack::english();
    // The last argument overrides the platform: the recognizer is unavailable here, yet the given
    // word makes the line positive. The next check turns this round with a ready recognizer and
    // the word "unsupported".
    EXPECT_EQ(Listener::status(busy, en, "allowed", "allowed", QStringLiteral("available")),
              QStringLiteral("Mic allowed · Speech allowed · English"));
    const Listener::Platform ready = platformOf(Machine{});
    EXPECT_EQ(Listener::status(ready, en, "allowed", "allowed", QStringLiteral("unsupported")),
              QStringLiteral("Local recognition unavailable · use text"));
    // Ignored when speech was not asked.
    EXPECT_EQ(Listener::status(ready, en, "allowed", "not requested", QStringLiteral("unsupported")),
              QStringLiteral("Mic allowed · Speech not requested · English"));
    // A permission word the listener does not know counts as refused, even though speech is
    // allowed and the recognizer is said to be available.
    EXPECT_EQ(Listener::status(ready, en, "unknown", "allowed", QStringLiteral("available")),
              QStringLiteral("Voice input unavailable · use text"));
}

TEST(ListenerAudio, ValidAnswerAudio) {
    struct Case {
        const char* name;
        std::function<void(PcmBuffer&)> change;
        bool valid;
    };
    const Case cases[] = {
        {"a tone", [](PcmBuffer&) {}, true},
        {"no channel data", [](PcmBuffer& b) { b.channels.clear(); }, false},
        {"no frames", [](PcmBuffer& b) { b.frameLength = 0; }, false},
        {"more frames than samples", [](PcmBuffer& b) { b.frameLength = 513; }, false},
        {"no rate", [](PcmBuffer& b) { b.sampleRate = 0; }, false},
        {"infinite rate", [](PcmBuffer& b) { b.sampleRate = std::numeric_limits<double>::infinity(); }, false},
        {"NaN in the second channel",
         [](PcmBuffer& b) {
             // Copies the good channel and spoils only the copy, so a check that looks at the
             // first channel alone would pass this buffer.
             b.channels.push_back(b.channels[0]);
             b.channels[1][100] = std::numeric_limits<float>::quiet_NaN();
         },
         false},
        {"NaN past the frame length",
         [](PcmBuffer& b) {
             // Index 505 lies beyond the 500 frames in use, so its value must not matter. The
             // opposite case claims 513 frames with 512 samples and must be refused before
             // anything reads past the end.
             b.frameLength = 500;
             b.channels[0][505] = std::numeric_limits<float>::quiet_NaN();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh buffer for each case, since the change is made in place and would otherwise
        // carry over.
        PcmBuffer buffer = tone(0.1f);
        c.change(buffer);
        EXPECT_EQ(Listener::validAnswerAudio(buffer), c.valid);
    }
}

// ------------------------------------------------------ the machine's recognizers

// This machine recognizes English alone: a Vietnamese turn must never be
// handed the English recognizer, whichever factory the platform holds.
TEST(ListenerRecognizers, EachFactoryAnswersItsOwnLocaleAlone) {
    // Keeps its own spelling with the underscore. The factory must match it to a request for
    // "en-US", but the recognizer it gives still names itself "en_US", which is what the table
    // expects.
    auto underscored = std::make_shared<ScriptedRecognizer>();
    underscored->locale = QStringLiteral("en_US");
    struct Case {
        const char* name;
        Recognizers::Factory factory;
        QString locale;
        std::optional<QString> answers;  // the locale of the recognizer it gives, or none
    };
    const Case cases[] = {
        {"this machine, English", Listener::machine().recognizer, QStringLiteral("en-US"), QStringLiteral("en-US")},
        {"this machine, Vietnamese", Listener::machine().recognizer, QStringLiteral("vi-VN"), std::nullopt},
        {"another folder, English", Recognizers::over(QStringLiteral("/nonexistent")), QStringLiteral("en-US"),
         QStringLiteral("en-US")},
        {"another folder, Vietnamese", Recognizers::over(QStringLiteral("/nonexistent")), QStringLiteral("vi-VN"),
         std::nullopt},
        {"one recognizer, its locale", Recognizers::only(underscored), QStringLiteral("en-US"),
         QStringLiteral("en_US")},
        {"one recognizer, another locale", Recognizers::only(underscored), QStringLiteral("vi-VN"), std::nullopt},
        {"no recognizer", Recognizers::only(nullptr), QStringLiteral("en-US"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<SpeechRecognizer> recognizer = c.factory(c.locale);
        // A null recognizer becomes an empty optional, so one comparison covers both being given
        // the wrong recognizer and being given one where there should be none.
        EXPECT_EQ(recognizer ? std::optional<QString>(recognizer->localeIdentifier()) : std::nullopt, c.answers);
    }
    // Without its resources the recognizer says so instead of answering.
    EXPECT_FALSE(Recognizers::over(QStringLiteral("/nonexistent"))(QStringLiteral("en-US"))->isAvailable());
}

}  // namespace
