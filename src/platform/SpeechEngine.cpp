/*
 * Speaks jobs on one detached worker thread, which makes all the espeak-ng calls here, from
 * start-up and voice listing to synthesis. Callers queue tasks under a mutex or wait for what
 * start-up found. A speak task opens the job's output and runs the synthesizer, whose callback
 * records word marks and writes samples until the text ends or the job is cancelled. A later close
 * task gives the device up, so each submitted job stays in the worker's open list until it is
 * released.
 */
#include "platform/SpeechEngine.h"

#include "platform/Process.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>
#include <pthread.h>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <thread>

namespace {

// The device of a silent job: it plays everything at once, to nobody.
class DiscardOutput final : public AudioOutput {
public:
    bool open(int) override { return true; }
    void write(const qint16*, qsizetype count) override { written_.fetch_add(count); }
    bool start() override { return true; }
    // Each written frame counts as played at once, so a silent job's playback position never lags
    // behind synthesis.
    qint64 playedFrames(Clock::time_point) const override { return written_.load(); }
    void silence() override {}
    void close() override {}

private:
    std::atomic<qint64> written_{0};
};

std::unique_ptr<AudioOutput> discard() {
    return std::make_unique<DiscardOutput>();
}

using Clock = std::chrono::steady_clock;

// espeak-ng's language tags in the packs' spelling: US English is "en-US",
// other English variants keep their own tag, and every Vietnamese voice
// speaks "vi-VN".
QString languageCode(const char* tag) {
    // Lowering the case first makes the comparisons ignore it: "VI-VN-x-south" gives "vi-VN",
    // while "en-GB" comes back as "en-gb".
    const QString raw = QString::fromUtf8(tag).toLower();
    if (raw == QLatin1String("en-us"))
        return QStringLiteral("en-US");
    if (raw == QLatin1String("vi") || raw == QLatin1String("vi-vn") || raw.startsWith(QLatin1String("vi-vn-x-")))
        return QStringLiteral("vi-VN");
    return raw;
}

// In espeak-ng's list a language is a priority byte followed by its tag, so the tag begins one
// past the pointer. A voice without languages keeps the default language.
SpeechVoice describe(const espeak_VOICE* voice, unsigned traits) {
    SpeechVoice result;
    // The first of the voice's languages is its own.
    if (voice->languages != nullptr && voice->languages[0] != 0)
        result.language = languageCode(voice->languages + 1);
    result.identifier = QString::fromLatin1(SpeechVoices::prefix) + QString::fromUtf8(voice->identifier);
    result.name = QString::fromUtf8(voice->name);
    result.traits = traits;
    return result;
}

// Either speaks a job or, with close set, closes its device, no sooner than notBefore. The shared
// pointer keeps the job alive while it is queued.
struct Task {
    Clock::time_point notBefore;
    std::shared_ptr<SpeechJob> job;
    bool close = false;
};

class Engine {
public:
    static Engine& shared() {
        // Never destroyed: the worker may outlive static destruction.
        static Engine* engine = new Engine;
        return *engine;
    }

    QList<SpeechVoice> voices() {
        std::unique_lock lock(mutex_);
        // If start-up takes longer than this, available_ is still false and the caller gets an
        // empty list; a later call can still get the voices.
        ready_.wait_for(lock, std::chrono::seconds(5), [this] { return initialized_; });
        return available_ ? voices_ : QList<SpeechVoice>{};
    }

    int sampleRate() {
        std::unique_lock lock(mutex_);
        // The result is 0 when the engine failed to start or is not ready in time.
        ready_.wait_for(lock, std::chrono::seconds(5), [this] { return initialized_; });
        return rate_;
    }

    void post(Task task) {
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        wake_.notify_one();
    }

private:
    // The members are initialized before this body runs, so the worker may use them at once.
    Engine() {
        std::thread worker([this] { run(); });
        pthread_setname_np(worker.native_handle(), "tutor.speech");
        worker.detach();
        std::atexit([] { Engine::shared().shutdown(); });
    }

    // At exit the devices are closed, if the worker answers within a second.
    void shutdown() {
        std::unique_lock lock(mutex_);
        quitting_ = true;
        wake_.notify_one();
        // Waiting gives up the mutex, which the worker needs to see quitting_. It looks only
        // between tasks, so a long synthesis can use up the whole second, and the exit then goes
        // on without it.
        ready_.wait_for(lock, std::chrono::seconds(1), [this] { return exited_; });
    }

    void run() {
        initialize();
        for (;;) {
            Task task;
            {
                std::unique_lock lock(mutex_);
                for (;;) {
                    // Quitting is tested before the queue, so tasks still waiting at exit are
                    // dropped.
                    if (quitting_) {
                        // Devices are closed without the lock, so posting is not held up; it is
                        // taken again to publish exited_.
                        lock.unlock();
                        for (const auto& job : open_)
                            job->output->close();
                        open_.clear();
                        lock.lock();
                        exited_ = true;
                        ready_.notify_all();
                        return;
                    }
                    const auto now = Clock::now();
                    auto due = tasks_.end();
                    auto earliest = Clock::time_point::max();
                    // Takes the first due task in queue order, not the one with the earliest time.
                    // A close due in 300 ms therefore does not hold up a speak queued behind it,
                    // while a job's speak still runs before its own close when both are due.
                    for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
                        if (it->notBefore <= now) {
                            due = it;
                            break;
                        }
                        earliest = std::min(earliest, it->notBefore);
                    }
                    if (due != tasks_.end()) {
                        task = std::move(*due);
                        tasks_.erase(due);
                        break;
                    }
                    // No pending time was found, so the queue is empty and only a notification can
                    // bring work. After any wake-up, spurious ones included, the loop looks at
                    // everything afresh.
                    if (earliest == Clock::time_point::max())
                        wake_.wait(lock);
                    else
                        wake_.wait_until(lock, earliest);
                }
            }
            if (task.close) {
                close(*task.job);
                // Drops the worker's own reference first, so that a job nobody else holds is freed
                // before the memory is handed back.
                task = {};
                // A reading leaves its samples and the device's buffers free
                // in the heaps; once nothing plays they go back.
                if (open_.empty() && idle())
                    Process::returnFreeMemory();
            } else {
                speak(task.job);
            }
        }
    }

    // Takes the mutex itself, so it must be called without it.
    bool idle() {
        std::lock_guard lock(mutex_);
        return tasks_.empty();
    }

    // The slow work fills local variables without the lock; the results are then published
    // together, so a waiter never sees a half-filled state. On failure initialized_ is set all the
    // same, which ends the waiting.
    void initialize() {
        bool available = false;
        int rate = 0;
        QList<SpeechVoice> voices;
        espeak_ng_InitializePath(nullptr);
        espeak_ng_ERROR_CONTEXT context = nullptr;
        // The engine's status comes back as a value; nothing is printed.
        if (espeak_ng_Initialize(&context) == ENS_OK &&
            espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 20, nullptr) == ENS_OK) {
            rate = espeak_ng_GetSampleRate();
            espeak_SetSynthCallback(&Engine::synthesized);
            voices = readVoices();
            available = rate > 0;
        }
        espeak_ng_ClearErrorContext(&context);
        std::lock_guard lock(mutex_);
        available_ = available;
        rate_ = rate;
        voices_ = voices;
        initialized_ = true;
        ready_.notify_all();
    }

    // Each listing frees the one before, so each is copied at once.
    static QList<SpeechVoice> readVoices() {
        QList<SpeechVoice> result;
        for (const espeak_VOICE** v = espeak_ListVoices(nullptr); v != nullptr && *v != nullptr; ++v)
            result.push_back(describe(*v, 0));
        espeak_VOICE variants{};
        variants.languages = "variant";
        for (const espeak_VOICE** v = espeak_ListVoices(&variants); v != nullptr && *v != nullptr; ++v)
            result.push_back(describe(*v, SpeechVoice::Novelty));
        for (const char* language : {"en", "vi"}) {
            espeak_VOICE spec{};
            spec.languages = language;
            for (const espeak_VOICE** v = espeak_ListVoices(&spec); v != nullptr && *v != nullptr; ++v) {
                // Other voices of the language are already in the first listing.
                if (std::strncmp((*v)->identifier, "mb/", 3) != 0)
                    continue;
                SpeechVoice voice = describe(*v, SpeechVoice::Novelty);
                if (!result.contains(voice))
                    result.push_back(voice);
            }
        }
        return result;
    }

    void speak(const std::shared_ptr<SpeechJob>& job) {
        // A job cancelled while it was queued ends here, before a voice is loaded or a device
        // opened.
        if (job->cancelled.load() || !available_ || espeak_ng_SetVoiceByName(job->engineVoice.constData()) != ENS_OK) {
            job->phase.store(SpeechJob::Failed, std::memory_order_release);
            return;
        }
        // The engine keeps its rate from job to job, so it is set each time; the final 0 makes the
        // value absolute, not relative.
        espeak_ng_SetParameter(espeakRATE, job->wordsPerMinute, 0);
        std::unique_ptr<AudioOutput> output = job->silent ? discard() : AudioOutput::make();
        if (output == nullptr || !output->open(rate_)) {
            // The output is kept even on failure, so that the close task can still close it; it
            // may be null, which close() allows for.
            job->output = std::move(output);
            job->phase.store(SpeechJob::Failed, std::memory_order_release);
            return;
        }
        job->output = std::move(output);
        open_.push_back(job);
        // Pairs with the acquire load in release(): a thread that sees Playing also sees the
        // output stored above.
        job->phase.store(SpeechJob::Playing, std::memory_order_release);

        SpokenWords words(job->text);
        // The callback reaches the job and the local words through these pointers. Synthesis is
        // synchronous, so they are needed only during the call and cleared before words goes out
        // of scope.
        current_ = job.get();
        words_ = &words;
        written_ = 0;
        lastFrame_ = 0;
        // Plain UTF-8 text: no markup, no phoneme input.
        espeak_ng_Synthesize(job->utf8.constData(), static_cast<size_t>(job->utf8.size()) + 1, 0, POS_CHARACTER, 0,
                             espeakCHARS_UTF8, nullptr, nullptr);
        current_ = nullptr;
        words_ = nullptr;
        // A last buffer may have been written after release() silenced the output, so it is
        // silenced once more.
        if (job->cancelled.load())
            job->output->silence();
        // The total is stored before the flag, so whoever sees synthesized with an acquire load
        // reads the final count. For a cancelled job that is what was written until it stopped.
        job->totalFrames.store(written_, std::memory_order_relaxed);
        job->synthesized.store(true, std::memory_order_release);
    }

    // The task still holds the job, so removing it from open_ cannot destroy it here.
    void close(SpeechJob& job) {
        if (job.output != nullptr)
            job.output->close();
        std::erase_if(open_, [&job](const auto& open) { return open.get() == &job; });
    }

    // Called by espeak-ng on the worker, once per buffer of samples.
    static int synthesized(short* samples, int count, espeak_EVENT* events) {
        // Returning 1 tells espeak-ng to stop the synthesis, 0 to go on.
        Engine& engine = shared();
        SpeechJob* job = engine.current_;
        if (job == nullptr)
            return 1;
        if (job->cancelled.load()) {
            job->output->silence();
            return 1;
        }
        for (espeak_EVENT* event = events; event != nullptr && event->type != espeakEVENT_LIST_TERMINATED; ++event) {
            if (event->type != espeakEVENT_WORD)
                continue;
            const std::optional<TextRange> range = engine.words_->align(event->text_position);
            if (!range)
                continue;
            // The event's time is in milliseconds: 250 ms at 22050 Hz is frame 5512. The product
            // is 64-bit, since 32 bits would overflow after about 97 seconds at that rate. Taking
            // the maximum keeps the marks in frame order.
            const qint64 frame =
                std::max(engine.lastFrame_, static_cast<qint64>(event->audio_position) * engine.rate_ / 1000);
            engine.lastFrame_ = frame;
            std::lock_guard lock(job->mutex);
            job->marks.push_back(SpeechMark{frame, *range});
        }
        // Marks go first: a word must be known before its samples can play.
        if (samples != nullptr && count > 0) {
            job->output->write(samples, count);
            // The device starts only once it holds a first buffer to play.
            const bool first = engine.written_ == 0;
            engine.written_ += count;
            if (first && !job->output->start()) {
                job->phase.store(SpeechJob::Failed, std::memory_order_release);
                return 1;
            }
        }
        return 0;
    }

    // Guards the members down to voices_. The worker alone writes available_ and rate_, so it may
    // read them without the lock.
    std::mutex mutex_;
    std::condition_variable wake_;
    // Signals both the end of start-up and the worker's exit; each waiter's condition tells them
    // apart.
    std::condition_variable ready_;
    std::deque<Task> tasks_;
    bool initialized_ = false;
    bool available_ = false;
    bool quitting_ = false;
    bool exited_ = false;
    int rate_ = 0;
    QList<SpeechVoice> voices_;

    // Worker only.
    std::vector<std::shared_ptr<SpeechJob>> open_;
    SpeechJob* current_ = nullptr;
    SpokenWords* words_ = nullptr;
    qint64 written_ = 0;
    qint64 lastFrame_ = 0;
};

}  // namespace

namespace SpeechEngine {

QList<SpeechVoice> voices() {
    return Engine::shared().voices();
}

int sampleRate() {
    return Engine::shared().sampleRate();
}

void submit(const std::shared_ptr<SpeechJob>& job) {
    Engine::shared().post(Task{Clock::now(), job, false});
}

void release(const std::shared_ptr<SpeechJob>& job, bool silenceNow, std::chrono::milliseconds delay) {
    // Set before silencing, so a worker in mid-synthesis stops at its next buffer.
    job->cancelled.store(true);
    // Before Playing is seen the output may not be set, and a failed job may have none.
    if (silenceNow && job->phase.load(std::memory_order_acquire) == SpeechJob::Playing)
        job->output->silence();
    Engine::shared().post(Task{Clock::now() + delay, job, true});
}

}  // namespace SpeechEngine
