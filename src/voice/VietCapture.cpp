/*
 * Drives one answer to a single outcome: the recognizer's text, the deadline timer, a lost
 * microphone or a failed step all end in finish(), and the first one wins. start() leads to
 * begin(), which launches the recognizer and then opens the microphone. The tap fills a shared
 * store until endpoint() seals it, converts it and submits the result to the waiting decoder.
 * Worker threads touch only the shared store and decoders; the rest is posted to the main thread,
 * where the life_ token is tested before the capture is used.
 */
#include "voice/VietCapture.h"

#include "course/LanguagePack.h"
#include "platform/AppProperties.h"
#include "platform/Process.h"

#include <pthread.h>
#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Runs `work` on the main thread later; dropped when there is no application.
void postToMain(std::function<void()> work) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr)
        return;
    // Queued even when the caller is on the main thread, so the work runs after the caller has
    // returned and not inside it.
    QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
}

// Runs `work` on a thread of its own; false when no thread could be made.
bool detached(std::function<void()> work) {
    // A failed thread creation throws; it becomes a result here so that the caller can complete
    // the turn without a text.
    try {
        std::thread(std::move(work)).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

// The one serial worker on which every preview decode of the process runs,
// one after another.
class PreviewQueue {
public:
    static PreviewQueue& shared() {
        // Made on first use and kept for the life of the process.
        static PreviewQueue* queue = new PreviewQueue;
        return *queue;
    }

    void post(std::function<void()> job) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

private:
    PreviewQueue() {
        // The detached thread keeps using this object, which is why shared() never deletes it.
        std::thread([this] {
            // The kernel keeps 15 characters of "tutor.vi.preview".
            pthread_setname_np(pthread_self(), "tutor.vi.previe");
            for (;;) {
                std::function<void()> job;
                {
                    std::unique_lock<std::mutex> hold(lock_);
                    wake_.wait(hold, [this] { return !jobs_.empty(); });
                    job = std::move(jobs_.front());
                    jobs_.pop_front();
                }
                // Runs outside the lock, so a long decode does not hold up post() on the main
                // thread.
                job();
            }
        }).detach();
    }

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
};

}  // namespace

VietCapture::VietCapture(bool waitForDone, Update update, InputEvent inputEvent, Complete complete,
                         std::unique_ptr<AudioSource> source)
    : VietCapture(waitForDone, std::move(update), std::move(inputEvent), std::move(complete), std::move(source),
                  RecognizerProgram::product()) {}

// The decoder gets a copy of `program` and program_ takes the original. This works because
// decoder_ is declared before program_ and members are initialised in declaration order; reversed,
// the decoder would be given a moved-from value.
VietCapture::VietCapture(bool waitForDone, Update update, InputEvent inputEvent, Complete complete,
                         std::unique_ptr<AudioSource> source, std::optional<RecognizerProgram> program)
    : decoder_(std::make_shared<VietDecoder>(program)),
      source_(std::move(source)),
      waitForDone_(waitForDone),
      program_(std::move(program)),
      update_(std::move(update)),
      inputEvent_(std::move(inputEvent)),
      complete_(std::move(complete)) {}

VietCapture::~VietCapture() {
    // No recognizer run, preview or microphone outlives its capture.
    teardown();
}

void VietCapture::start() {
    if (started_ || stopped_)
        return;
    started_ = true;
    // Without a usage description or a source, the turn completes with nothing and permission is
    // not asked for.
    const auto description = AppProperties::string(QStringLiteral("NSMicrophoneUsageDescription"));
    if (!description || description->isEmpty() || !source_) {
        finish(std::nullopt);
        return;
    }
    switch (source_->access()) {
        case AudioSource::Access::authorized: begin(); return;
        case AudioSource::Access::undetermined: {
            const std::weak_ptr<Token> weak = life_;
            // Copied because the callback may release the capture, and the member with it; the
            // token then tells whether `this` still exists.
            const Update update = update_;
            update(LanguagePack::vietnamese()(QStringLiteral("Checking microphone permission…")));
            if (weak.expired())
                return;
            source_->requestAccess([weak, this](bool granted) {
                postToMain([weak, this, granted] {
                    if (weak.expired() || stopped_)
                        return;
                    if (granted)
                        begin();
                    else
                        finish(std::nullopt);
                });
            });
            return;
        }
        case AudioSource::Access::denied:
        case AudioSource::Access::restricted: finish(std::nullopt); return;
    }
}

void VietCapture::begin() {
    // Access is read again here. A failure at this point has no deadline yet, so finish() passes
    // on nothing.
    if (stopped_ || !source_ || source_->access() != AudioSource::Access::authorized) {
        finish(std::nullopt);
        return;
    }
    // One deadline serves the recognizer, the store and the timer. Time spent on the permission
    // question does not count against it.
    const Instant until = Clock::now() + 20s;
    deadline_ = until;
    // Started before the microphone opens, so the recognizer is ready when
    // the answer is.
    launch(until);

    // Only separate float channels are accepted. Any other layout ends the turn, and the teardown
    // in finish() also cancels the recognizer started above.
    const auto format = source_->format();
    if (!format || format->channels < 1 || !format->floatSamples || format->interleaved) {
        finish(std::nullopt);
        return;
    }
    auto store = VietUtterance::create(format->sampleRate, until, waitForDone_);
    if (!store) {
        finish(std::nullopt);
        return;
    }
    AudioSource::Tap tap = receiver(std::move(store));
    // Recorded before starting, so a failed start is still stopped.
    micOpen_ = true;
    if (Clock::now() >= until) {
        finish(std::nullopt);
        return;
    }
    const std::weak_ptr<Token> weak = life_;
    const bool running = source_->start(std::move(tap), [weak, this] {
        // A change of device or format ends the turn without a text.
        postToMain([weak, this] {
            if (!weak.expired())
                finish(std::nullopt);
        });
    });
    if (!running) {
        finish(std::nullopt);
        return;
    }
    activate(until);
}

// Runs the final decode on its own thread, where it waits for the payload that endpoint() submits.
// The thread shares ownership of the decoder, so releasing the capture leaves it valid; its late
// outcome is then dropped by the token.
void VietCapture::launch(Instant until) {
    const std::weak_ptr<Token> weak = life_;
    const bool launched = detached([decoder = decoder_, until, weak, this] {
        const std::optional<QString> text = decoder->run(until);
        postToMain([weak, this, text] {
            if (!weak.expired())
                finish(text);
        });
    });
    // Posted and not called directly, so begin() does not go on with a capture that its owner
    // released inside the completion.
    if (!launched) {
        postToMain([weak, this] {
            if (!weak.expired())
                finish(std::nullopt);
        });
    }
}

AudioSource::Tap VietCapture::receiver(std::shared_ptr<VietUtterance> store) {
    // The capture keeps one reference for sealing and previews, the tap another for appending.
    utterance_ = store;
    const std::weak_ptr<Token> weak = life_;
    // Made once: the tap thread only appends and posts.
    std::function<void()> onVoice = [weak, this] {
        postToMain([weak, this] {
            if (weak.expired() || stopped_ || ending_)
                return;
            const InputEvent event = inputEvent_;
            event(AnswerInputEvent::voice);
        });
    };
    return [store = std::move(store), onVoice = std::move(onVoice), weak, this](const PcmBuffer& buffer,
                                                                                uint64_t hostTime) {
        // Leads to the same endpoint() as Done; whichever comes second finds ending_ set and does
        // nothing.
        if (store->append(buffer, hostTime, onVoice)) {
            postToMain([weak, this] {
                if (!weak.expired())
                    endpoint();
            });
        }
    };
}

void VietCapture::activate(Instant until) {
    // Clamped at zero here and rounded up below, so the timer is not set short of the deadline:
    // 1200.3 ms left become 1201 ms.
    const auto left = std::max(Clock::duration::zero(), until - Clock::now());
    timeout_ = new QTimer;
    timeout_->setSingleShot(true);
    timeout_->setTimerType(Qt::PreciseTimer);
    const std::weak_ptr<Token> weak = life_;
    QObject::connect(timeout_, &QTimer::timeout, timeout_, [weak, this] {
        if (!weak.expired())
            finish(std::nullopt);
    });
    timeout_->start(std::chrono::ceil<std::chrono::milliseconds>(left));
    // The last step, on a copy: the handler may cancel or release the capture, so no member is
    // used after it.
    const InputEvent event = inputEvent_;
    event(AnswerInputEvent::started);
}

void VietCapture::doneSpeaking() {
    endpoint();
}

void VietCapture::endpoint() {
    // Without an utterance there is nothing to close, so Done during the permission question has
    // no effect.
    if (stopped_ || ending_ || !utterance_)
        return;
    ending_ = true;
    setPreview(nullptr);
    utterance_->seal();
    releaseMic();
    const std::weak_ptr<Token> weak = life_;
    // On success nothing is reported here: submit() frees the decode started by launch() from its
    // wait, and its text reaches finish(). The deadline timer keeps running meanwhile.
    const bool converting = detached([store = utterance_, decoder = decoder_, weak, this] {
        const std::optional<QByteArray> pcm = store->finish();
        postToMain([weak, this, decoder, pcm] {
            if (weak.expired() || stopped_)
                return;
            // The final decode, already waiting, now has its payload.
            if (!pcm || !decoder->submit(*pcm))
                finish(std::nullopt);
        });
    });
    if (!converting) {
        postToMain([weak, this] {
            if (!weak.expired())
                finish(std::nullopt);
        });
    }
    const InputEvent event = inputEvent_;
    event(AnswerInputEvent::finishing);
}

void VietCapture::releaseMic() {
    if (micOpen_ && source_)
        source_->stop();
    micOpen_ = false;
}

// May run more than once, as the destructor follows cancel() or finish(); a repeat finds nothing
// left to stop.
void VietCapture::teardown() {
    stopped_ = true;
    setPreview(nullptr);
    if (timeout_ != nullptr) {
        timeout_->stop();
        // Possibly inside its own timeout signal.
        timeout_->deleteLater();
        timeout_ = nullptr;
    }
    // Ends the recognizer's wait for a payload, or kills its process if one runs.
    decoder_->cancel();
    if (utterance_) {
        utterance_->cancel();
        utterance_.reset();
    }
    releaseMic();
}

void VietCapture::cancel() {
    teardown();
}

void VietCapture::finish(const std::optional<QString>& text) {
    // Later outcomes stop here, so complete_ is called at most once.
    if (stopped_)
        return;
    teardown();
    // Judged when the outcome is taken up on the main thread: a text that arrives 20.1 s after
    // begin() set the deadline is delivered as nothing.
    const bool inTime = deadline_ && Clock::now() < *deadline_;
    const Complete complete = complete_;
    complete(inTime ? text : std::nullopt);
}

bool VietCapture::canPreview() const {
    return !stopped_ && !ending_ && utterance_ && utterance_->previewOpen();
}

bool VietCapture::previewSpent() const {
    return utterance_ && utterance_->previewSpent();
}

void VietCapture::setPreview(Preview preview) {
    previewID_.reset();
    previewText_ = nullptr;
    if (utterance_)
        utterance_->preview(nullptr);
    // A decode in flight stays recorded until its outcome comes back.
    if (previewDecoder_)
        previewDecoder_->cancel();
    if (!preview)
        return;
    if (canPreview() && !previewSpent()) {
        // The serial tells listeners apart. If decode 1 returns after listener 2 was installed,
        // previewID_ is 2 and the text of decode 1 is not shown.
        static uint64_t serial = 0;
        previewID_ = ++serial;
        previewText_ = std::move(preview);
        const std::weak_ptr<Token> weak = life_;
        utterance_->preview([weak, this] {
            postToMain([weak, this] {
                if (!weak.expired())
                    requestPreview();
            });
        });
    }
}

void VietCapture::requestPreview() {
    // A recorded decoder means that a preview is in flight, which limits the capture to one at a
    // time. The outcome handler below asks again, so a listener installed meanwhile still gets its
    // turn.
    if (previewDecoder_ || !previewID_ || !canPreview() || !deadline_ || !utterance_)
        return;
    const auto range = utterance_->takePrefix();
    if (!range)
        return;
    // Each preview needs a new decoder, because a decoder runs only once.
    auto decoder = std::make_shared<VietDecoder>(program_);
    previewDecoder_ = decoder;
    const uint64_t id = *previewID_;
    const Instant until = *deadline_;
    const std::weak_ptr<Token> weak = life_;
    PreviewQueue::shared().post([decoder, store = utterance_, range = *range, until, weak, id, this] {
        std::optional<QString> text;
        const auto pcm = store->prefixPCM(range);
        if (pcm && decoder->submit(*pcm))
            text = decoder->run(until);
        postToMain([decoder, text, weak, id, this] {
            if (weak.expired() || previewDecoder_ != decoder)
                return;
            previewDecoder_.reset();
            if (previewID_ == id && canPreview() && previewText_) {
                // A failed decode is shown as an empty text. The listener may release the capture,
                // hence the copy here and the check after the call.
                const Preview show = previewText_;
                show(text.value_or(QString()));
                if (weak.expired())
                    return;
            }
            requestPreview();
        });
    });
}

VietCapture::Feed VietCapture::syntheticStream(double rate) {
    // A set deadline marks a turn that has already begun, so a capture gives out one feed at most.
    if (!Process::selfTestRun() || deadline_ || stopped_)
        return {};
    const Instant until = Clock::now() + 20s;
    auto store = VietUtterance::create(rate, until, waitForDone_);
    if (!store)
        return {};
    // Keeps a later start() from opening the microphone beside the feed.
    started_ = true;
    deadline_ = until;
    launch(until);
    AudioSource::Tap tap = receiver(std::move(store));
    activate(until);
    return [tap = std::move(tap)](const PcmBuffer& buffer) { tap(buffer, VietUtterance::hostNow()); };
}

void VietCapture::synthetic(const PcmBuffer& buffer) {
    const Feed feed = syntheticStream(buffer.sampleRate);
    if (feed)
        feed(buffer);
}
