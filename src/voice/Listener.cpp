/*
 * Runs a spoken turn from the permission checks to the final text. `listen` passes through two
 * queued steps to `capture`, which connects microphone, recognizer and a CaptureWindow; audio and
 * results update that window where they arrive, then post the rest to the main thread. Two tokens
 * guard the posted work: `life_` tells whether the listener still exists, `generation` whether the
 * turn is still the current one. Ending the input leaves the recognition task running to produce
 * its final text, while `stop` discards the whole turn. `stop` therefore comes before the closing
 * callbacks, which may start the next turn.
 */
#include "voice/Listener.h"

#include "course/QuibCourse.h"
#include "platform/AppProperties.h"
#include "platform/Microphone.h"
#include "platform/Recognizers.h"
#include "voice/Onset.h"

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cmath>

using namespace std::chrono_literals;

namespace {

const QString allowed = QStringLiteral("allowed");
const QString notRequested = QStringLiteral("not requested");

QString permissionWord(AudioSource::Access access) {
    switch (access) {
        case AudioSource::Access::undetermined: return notRequested;
        case AudioSource::Access::restricted: return QStringLiteral("restricted");
        case AudioSource::Access::denied: return QStringLiteral("denied");
        case AudioSource::Access::authorized: return allowed;
    }
    // Reached for a value outside the enumeration; `status` then treats the word as closed, like a
    // denial.
    return QStringLiteral("unknown");
}

// The one search that rejects other speech is the course's questions: which
// of them a text asks, as the course's own search finds it.
std::optional<int> courseQuestion(const QString& text) {
    const std::optional<QuibCourse>& course = QuibCourse::embedded();
    const std::optional<QuibCourse::Hit> hit =
        course ? course->search(text, false, QuibCourse::Said::heard) : std::nullopt;
    if (!hit)
        return std::nullopt;
    // One number for lesson and index: lesson 3, index 7 gives 307. Two questions stay distinct as
    // long as the index is below 100.
    return static_cast<int>(hit->lesson * 100 + hit->index);
}

// An undecided permission passes, since it may still be granted; restricted and denied do not.
bool mayAsk(AudioSource::Access access) {
    return access == AudioSource::Access::authorized || access == AudioSource::Access::undetermined;
}

// Runs `work` on the main thread later, unless its listener is gone by then.
// Safe from any thread: only the weak reference is read here.
template <typename Life>
void postTo(const std::weak_ptr<Life>& life, std::function<void()> work) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr)
        return;
    // Queued even when the caller is already on the main thread, so the work never runs inside the
    // caller. Whether the listener is alive is checked when the work runs, not when it is posted.
    QMetaObject::invokeMethod(
        application,
        [life, work = std::move(work)] {
            if (!life.expired())
                work();
        },
        Qt::QueuedConnection);
}

// Takes the pointer by reference so that the field itself becomes null; `released` reads
// `timeout_` that way, and a second call does nothing.
void kill(QTimer*& timer) {
    if (timer == nullptr)
        return;
    timer->stop();
    // Possibly inside its own timeout.
    timer->deleteLater();
    timer = nullptr;
}

// Calls a callback field through a copy (the callback may replace it) and
// tells whether the listener is still there afterwards.
template <typename Life, typename Callback, typename... Args>
bool call(const std::shared_ptr<Life>& life, const Callback& callback, Args&&... args) {
    // `life` refers to the listener's own field, which is gone if the callback destroys the
    // listener. After the callback only this local weak copy may be read.
    const std::weak_ptr<Life> weak = life;
    const Callback copy = callback;
    if (copy)
        copy(std::forward<Args>(args)...);
    return !weak.expired();
}

}  // namespace

// ------------------------------------------------------------------ platform

Listener::Platform Listener::machine() {
    Platform platform;
    platform.configured = [] {
        for (const char* key : {"NSMicrophoneUsageDescription", "NSSpeechRecognitionUsageDescription"}) {
            const auto value = AppProperties::string(QString::fromLatin1(key));
            if (!value || value->isEmpty())
                return false;
        }
        return true;
    };
    platform.microphoneAccess = [] { return Microphone::probe(); };
    // A missing model is reported as restricted rather than undetermined, so `canRequest` refuses
    // the turn instead of treating the permission as one still to be asked for.
    platform.speechAccess = [] {
        return Recognizers::modelInstalled() ? AudioSource::Access::authorized : AudioSource::Access::restricted;
    };
    platform.recognizer = Recognizers::machine();
    platform.microphone = []() -> std::unique_ptr<AudioSource> { return std::make_unique<Microphone>(512); };
    return platform;
}

bool Listener::configured() {
    return configured(machine());
}

QString Listener::micPermission() {
    return micPermission(machine());
}

QString Listener::speechPermission() {
    return speechPermission(machine());
}

QString Listener::recognition(const LanguagePack& language) {
    return recognition(machine(), language);
}

QString Listener::status(const LanguagePack& language, const QString& mic, const QString& speech,
                         const std::optional<QString>& availability) {
    return status(machine(), language, mic, speech, availability);
}

bool Listener::canRequest(const LanguagePack& language) {
    return canRequest(machine(), language);
}

QString Listener::status(const Platform& platform, const LanguagePack& language) {
    return status(platform, language, micPermission(platform), speechPermission(platform), std::nullopt);
}

bool Listener::configured(const Platform& platform) {
    // A platform without a `configured` probe counts as unconfigured. The permission words are
    // looked up only after this test, so the access probes of such a platform are not called
    // there.
    return platform.configured && platform.configured();
}

QString Listener::micPermission(const Platform& platform) {
    if (!configured(platform))
        return QStringLiteral("unconfigured");
    return permissionWord(platform.microphoneAccess());
}

QString Listener::speechPermission(const Platform& platform) {
    if (!configured(platform))
        return QStringLiteral("unconfigured");
    return permissionWord(platform.speechAccess());
}

std::shared_ptr<SpeechRecognizer> Listener::local(const Platform& platform, const LanguagePack& language) {
    std::shared_ptr<SpeechRecognizer> recognizer = platform.recognizer ? platform.recognizer(language.id()) : nullptr;
    if (!recognizer)
        return nullptr;
    // Brings "en_US" into the form "en-US" before comparing. The match must be exact: a recognizer
    // for another region of the same language is turned down, as is one that cannot work on the
    // device.
    QString locale = recognizer->localeIdentifier();
    locale.replace(QLatin1Char('_'), QLatin1Char('-'));
    if (locale != language.id() || !recognizer->supportsOnDeviceRecognition())
        return nullptr;
    return recognizer;
}

QString Listener::recognition(const Platform& platform, const LanguagePack& language) {
    if (speechPermission(platform) != allowed)
        return QStringLiteral("unchecked");
    const std::shared_ptr<SpeechRecognizer> recognizer = local(platform, language);
    if (!recognizer)
        return QStringLiteral("unsupported");
    return recognizer->isAvailable() ? QStringLiteral("available") : QStringLiteral("unavailable");
}

QString Listener::status(const Platform& platform, const LanguagePack& language, const QString& mic,
                         const QString& speech, const std::optional<QString>& availability) {
    const auto open = [](const QString& word) { return word == allowed || word == notRequested; };
    if (!open(mic) || !open(speech))
        return language(QStringLiteral("Voice input unavailable · use text"));
    // Availability matters only once speech is allowed; before that `recognition` answers
    // "unchecked", which must not be shown as a failure. A value passed by the caller takes
    // precedence over the one looked up here.
    if (speech == allowed && availability.value_or(recognition(platform, language)) != QStringLiteral("available"))
        return language(QStringLiteral("Local recognition unavailable · use text"));
    return language(QStringLiteral("Mic ")) + language(mic) + language(QStringLiteral(" · Speech ")) +
           language(speech) + QStringLiteral(" · ") + language.name();
}

bool Listener::canRequest(const Platform& platform, const LanguagePack& language) {
    if (!configured(platform))
        return false;
    if (speechPermission(platform) == allowed && recognition(platform, language) != QStringLiteral("available"))
        return false;
    return mayAsk(platform.microphoneAccess()) && mayAsk(platform.speechAccess());
}

bool Listener::validAnswerAudio(const PcmBuffer& buffer) {
    if (buffer.channels.empty() || buffer.frameLength <= 0 || !std::isfinite(buffer.sampleRate) ||
        buffer.sampleRate <= 0)
        return false;
    // Only the first `frameLength` samples of each channel count. A longer channel passes, a
    // shorter one fails, and so does a single NaN or infinity among the counted samples.
    const auto frames = static_cast<size_t>(buffer.frameLength);
    for (const std::vector<float>& channel : buffer.channels) {
        if (channel.size() < frames)
            return false;
        for (size_t i = 0; i < frames; ++i) {
            if (!std::isfinite(channel[i]))
                return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------- turn

Listener::Listener(bool oneAnswer, std::optional<Platform> platform)
    : oneAnswer_(oneAnswer), platform_(std::move(platform)) {}

Listener::Platform Listener::platform() const {
    return platform_ ? *platform_ : machine();
}

QString Listener::refusal() const {
    return status(platform(), language_);
}

Listener::~Listener() {
    // No callback, no new token: only the resources go, and with the life
    // token every posted step and timer of this listener.
    life_.reset();
    kill(endpoint_);
    kill(timeout_);
    if (engine_)
        engine_->stop();
    if (request_)
        request_->cancel();
    if (task_)
        task_->cancel();
}

void Listener::setWaitPreview(Text preview) {
    waitPreview_ = std::move(preview);
    // Results that arrived up to now belong to the time before this callback; `transcript`
    // compares arrivals with this instant and holds them back.
    previewAfter_ = Clock::now();
}

std::optional<Listener::Instant> Listener::deadline() const {
    if (!window_)
        return std::nullopt;
    return window_->limit();
}

bool Listener::canPreview() const {
    return oneAnswer_ && !ending_ && window_ && window_->previewOpen();
}

bool Listener::released() const {
    return !engine_ && !task_ && !request_ && timeout_ == nullptr;
}

void Listener::listen(const LanguagePack& language, bool waitForDone) {
    // Ends any earlier turn and renews `generation`, so the token must be taken after this call.
    stop();
    language_ = language;
    const QUuid token = generation;
    if (!canRequest(platform(), language)) {
        fail(refusal());
        return;
    }
    // The callback may destroy the listener or start another turn. The order matters: `generation`
    // is a member and may be read only after `call` has confirmed that the listener still exists.
    if (!call(life_, update, text(QStringLiteral("Checking speech permission…"))) || generation != token)
        return;

    // Linux asks nobody: the answer is the model's presence, given at once
    // but, like any answer, taken on the main queue.
    const bool authorized = platform().speechAccess() == AudioSource::Access::authorized;
    const std::weak_ptr<Life> weak = life_;
    postTo(weak, [this, weak, token, authorized, waitForDone] {
        if (generation != token)
            return;
        if (!authorized) {
            fail(refusal());
            return;
        }
        const std::shared_ptr<SpeechRecognizer> recognizer = local(platform(), language_);
        if (!recognizer || !recognizer->isAvailable()) {
            fail(text(QStringLiteral("Local recognition unavailable · use text")));
            return;
        }
        recognizer_ = recognizer;
        if (!call(life_, update, text(QStringLiteral("Checking microphone permission…"))) || generation != token)
            return;
        const bool granted = platform().microphoneAccess() == AudioSource::Access::authorized;
        postTo(weak, [this, token, granted, waitForDone] {
            if (generation != token)
                return;
            if (!granted) {
                fail(refusal());
                return;
            }
            // Done applies only to a turn with one answer; otherwise the request for it is ignored
            // here.
            if (!capture(token, oneAnswer_ && waitForDone))
                fail(text(QStringLiteral("Mic could not start")));
        });
    });
}

// False means only that the source did not start, and the caller then reports it. The other
// failures are reported here and return true, so that no turn fails twice.
bool Listener::capture(const QUuid& token, bool waitForDone) {
    const Platform platform = this->platform();
    std::unique_ptr<AudioSource> source = platform.microphone ? platform.microphone() : nullptr;
    const std::optional<AudioSource::Format> format = source ? source->format() : std::nullopt;
    // Written as a negated comparison, the sample rate test turns away NaN as well as zero and
    // negative rates.
    if (!format || format->channels < 1 || !(format->sampleRate > 0) || !format->floatSamples || !recognizer_ ||
        !recognizer_->supportsOnDeviceRecognition()) {
        fail();
        return true;
    }

    auto window = std::make_shared<CaptureWindow>(20s, 1150ms, waitForDone);
    // Must precede `pcmReceiver`, which copies `window_`. The 20 seconds already run from here,
    // before recognizer and microphone have started.
    arm(window);
    SpeechSearch asked = search;
    // Filled in on a copy, and only when the caller gave no `meaning` of its own, so `search`
    // keeps its value for later turns.
    if (asked.rejectsOtherSpeech && !asked.meaning)
        asked.meaning = courseQuestion;
    const std::shared_ptr<Recognition> recognition = recognizer_->recognize(asked, resultHandler(window, token));
    if (!recognition) {
        fail();
        return true;
    }
    request_ = recognition;
    // The same object under two roles: `request_` is let go when the input ends, while `task_`
    // keeps the recognition until the turn stops, so that it can still be cancelled while the
    // final text is pending.
    task_ = recognition;

    const Receiver receiver = pcmReceiver(request_);
    engine_ = std::move(source);
    const quint64 observer = ++observers_;
    const std::weak_ptr<Life> weak = life_;
    const bool running = engine_->start([receiver](const PcmBuffer& buffer, uint64_t) { receiver(buffer); },
                                        [this, weak, token, observer] {
                                            postTo(weak, [this, token, observer] {
                                                if (generation == token && deviceChange_ == observer)
                                                    fail();
                                            });
                                        });
    // Engine, request and timer are already in place here; the caller's `fail` releases them
    // through `stop`.
    if (!running)
        return false;
    // A device change reported during the start is queued and so still finds this number set.
    // `releaseInput` clears it, so a change after the input has ended does not spoil a turn that
    // only awaits its text.
    deviceChange_ = observer;

    if (oneAnswer_)
        call(life_, inputEvent, AnswerInputEvent::started);
    else
        call(life_, update, text(QStringLiteral("Listening · one question")));
    return true;
}

Listener::Receiver Listener::pcmReceiver(std::shared_ptr<Recognition> request) {
    struct Tap {
        bool started = false;
        Onset onset;
    };
    // One state for every call of this receiver (and of its copies); the
    // audio thread calls it one buffer at a time.
    auto state = std::make_shared<Tap>();
    // What the audio thread needs is copied here, because the members may change on the main
    // thread while buffers still come in.
    const bool one = oneAnswer_;
    const std::shared_ptr<CaptureWindow> window = window_;
    // In automatic mode the detector keeps running after the first onset, since later voice must
    // go on pushing the cutoff. In the other modes it rests once speech has been heard.
    const bool automaticOnset = one && window && !window->waitForDone();
    const std::weak_ptr<Life> weak = life_;
    const QUuid token = generation;
    return [this, state, one, window, automaticOnset, weak, token, request](const PcmBuffer& buffer) {
        if (one && !validAnswerAudio(buffer)) {
            // `invalidate` succeeds once, on the open window, so a run of bad buffers posts a
            // single failure, and a bad buffer after the end of the input posts none.
            if (window && window->invalidate()) {
                postTo(weak, [this, token] {
                    if (generation == token)
                        fail();
                });
            }
            return;
        }
        bool loud = false;
        if (!state->started || automaticOnset)
            loud = state->onset.consume(buffer);
        if (window) {
            // Appending happens inside the window's lock, and a buffer that comes after the window
            // has closed is dropped.
            window->deliver(loud, [&] {
                if (request)
                    request->append(buffer);
            });
        }
        if (loud && !state->started) {
            // Taken on the audio thread, so `onset` reports when speech was heard and not when the
            // main thread got round to it.
            const Instant at = Clock::now();
            state->started = true;
            postTo(weak, [this, token, at, window, one] {
                if (generation != token || ending_)
                    return;
                if (one) {
                    // Loud audio alone is not enough: the window may have been closed when it
                    // came, or invalidated since, and then it holds no voice.
                    if (!window || !window->hasVoice() || !(Clock::now() < window->limit()))
                        return;
                    if (!call(life_, inputEvent, AnswerInputEvent::voice))
                        return;
                }
                call(life_, onset, at);
            });
        }
    };
}

SpeechRecognizer::Handler Listener::resultHandler(std::shared_ptr<CaptureWindow> window, const QUuid& token) {
    const std::weak_ptr<Life> weak = life_;
    return [this, window, weak, token](const std::optional<SpeechRecognizer::Result>& result, bool error) {
        const Instant arrival = Clock::now();
        // Judged on arrival, before queuing. If the final comes at 2.0 s and Done at 2.1 s, the
        // turn is spoiled here, and `transcript`, asking again with the same instant, gets the
        // same refusal.
        if (result && result->isFinal)
            window->receiveFinal(arrival);
        // Stays empty for a repeated or blank partial and for a closed window; then neither the
        // timer nor the provisional text is touched.
        std::optional<Instant> cutoff;
        if (result && !result->isFinal)
            cutoff = window->partial(result->text);
        postTo(weak, [this, window, token, result, error, arrival, cutoff] {
            if (generation != token)
                return;
            // A final text is taken even if an error comes along with it; the error counts only
            // without one.
            if (result && result->isFinal) {
                transcript(result->text, true, token, arrival);
            } else if (error) {
                fail();
            } else if (window->waitForDone()) {
                if (result && window_ == window && waitPreview_)
                    transcript(result->text, false, token, arrival);
            } else if (cutoff && !ending_) {
                armEndpoint(*cutoff);
                if (result)
                    transcript(result->text, false, token, Clock::now());
            }
        });
    };
}

// Timers belong to the turn in which they were made: after `generation` changes, a timeout does
// nothing. A wait of 1149.3 ms becomes 1150 ms, and an instant already past gives a wait of zero.
QTimer* Listener::timer(Instant at, std::function<void()> action) {
    auto* timer = new QTimer;
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    const QUuid token = generation;
    const std::weak_ptr<Life> weak = life_;
    QObject::connect(timer, &QTimer::timeout, timer, [this, weak, token, action = std::move(action)] {
        if (weak.expired() || generation != token)
            return;
        action();
    });
    // Rounded up, so the timer never fires before its instant.
    timer->start(std::max(0ms, std::chrono::ceil<std::chrono::milliseconds>(at - Clock::now())));
    return timer;
}

void Listener::arm(std::shared_ptr<CaptureWindow> window) {
    if (!window)
        return;
    if (oneAnswer_)
        window->enableAutomaticAnswer();
    window_ = std::move(window);
    // A window replaces the one before it, and so does its limit.
    kill(timeout_);
    // This timer outlives the end of the input and is removed by `stop`. If the input ends at 8 s
    // and no final text has come by 20 s, the turn fails instead of waiting on.
    timeout_ = timer(window_->limit(), [this] { fail(); });
}

void Listener::armEndpoint(Instant at) {
    if (ending_ || !window_ || window_->waitForDone())
        return;
    kill(endpoint_);
    // Each partial that moves the cutoff replaces the timer, so at most one end-point check is
    // pending.
    endpoint_ = timer(at, [this, window = window_] { endpointCheck(window); });
}

void Listener::endpointCheck(const std::shared_ptr<CaptureWindow>& window) {
    if (window_ != window || ending_)
        return;
    if (oneAnswer_) {
        // Voice moves the cutoff without touching the timer. Set for 4.15 s, the timer may find a
        // cutoff of 4.65 s and is armed again for the rest. If the cutoff has passed, this call
        // closes the window in the same step, leaving no gap in which voice could extend it.
        if (const std::optional<Instant> later = window->pendingCutoff()) {
            armEndpoint(*later);
            return;
        }
    }
    endInput();
}

void Listener::endInput() {
    if (ending_ || !window_)
        return;
    // At the limit there is no time left for a final text, so the turn fails at once.
    if (!(Clock::now() < window_->limit())) {
        fail();
        return;
    }
    ending_ = true;
    kill(endpoint_);
    releaseInput();
    if (oneAnswer_)
        call(life_, inputEvent, AnswerInputEvent::finishing);
    else
        call(life_, update, text(QStringLiteral("Finishing on device…")));
}

void Listener::doneSpeaking() {
    if (!oneAnswer_ || ending_)
        return;
    // Done must be recorded before `endInput` ends the audio. The final text which that may bring
    // forth has to arrive later than the recorded instant, or `receiveFinal` refuses it.
    if (window_)
        window_->markDone();
    endInput();
}

void Listener::transcript(const QString& text, bool complete, const QUuid& token, Instant arrival) {
    if (token != generation)
        return;
    if (complete) {
        if (oneAnswer_) {
            // The text is dropped here, and the user is asked to try again rather than being sent
            // to text input as `fail` does.
            if (window_ && !window_->receiveFinal(arrival)) {
                stop();
                call(life_, unavailable, this->text(QStringLiteral("Speech ended before Done. Please try again.")));
                return;
            }
            if (window_)
                window_->close();
            // A final text without voice in the window is not an answer, and neither is one
            // handled at or after the limit.
            if (!window_ || !window_->hasVoice() || !(Clock::now() < window_->limit())) {
                fail();
                return;
            }
        }
        stop();
        call(life_, final, text);
        return;
    }
    if (window_ && window_->waitForDone()) {
        const Instant now = Clock::now();
        // Previews must arrive in strictly rising order, so an older or equally old result is not
        // shown after a newer one.
        if (waitPreview_ && canPreview() && arrival > previewAfter_ && arrival <= now) {
            previewAfter_ = arrival;
            call(life_, waitPreview_, text);
        }
        return;
    }
    if (!ending_)
        call(life_, provisional, text);
}

void Listener::stop() {
    // Renewed first: steps and timers of the old turn find a foreign token from here on, whatever
    // the clean-up below sets off.
    generation = QUuid::createUuid();
    setWaitPreview(nullptr);
    kill(endpoint_);
    kill(timeout_);
    ending_ = false;
    releaseInput();
    // Only after `releaseInput`, which closes the window; the audio receiver shares it and would
    // otherwise still find it open.
    window_.reset();
    if (task_) {
        task_->cancel();
        task_.reset();
    }
    recognizer_.reset();
}

void Listener::releaseInput() {
    // Closing waits for an append in progress and bars further ones, so no buffer reaches the
    // recognizer after `endAudio`.
    if (window_)
        window_->close();
    deviceChange_.reset();
    if (engine_) {
        engine_->stop();
        engine_.reset();
    }
    if (request_) {
        request_->endAudio();
        request_.reset();
    }
}

void Listener::fail(const QString& text) {
    stop();
    const QString suffix = this->text(QStringLiteral(" · use text"));
    // "Mic could not start" becomes "Mic could not start · use text", while a message that already
    // ends in the suffix is passed on unchanged.
    const QString message = text.endsWith(suffix) ? text : this->text(text) + suffix;
    call(life_, unavailable, message);
}
