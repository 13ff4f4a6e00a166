/*
 * Turns queued utterances into SpeechEngine jobs and follows them from the Qt event loop. A
 * single-shot timer drives poll(), which reads the job's phase and the frames played, reports the
 * start and the word marks reached, and sets its own next wake-up. end() and stopSpeaking() both
 * detach the job and raise generation_, which tells a poll() still on the stack that its utterance
 * is gone. The writer uses the same jobs and voice choice but waits only for synthesis to end.
 */
#include "platform/Speech.h"

#include "platform/SpeechEngine.h"

#include <QMetaObject>
#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How long a device may take to open, and to go without taking audio,
// before the utterance is given up as unplayable.
constexpr auto openLimit = 5s;
constexpr auto stallLimit = 3s;
// A finished utterance's last buffer is still in the device for a moment.
constexpr auto drainTime = 250ms;

// Allocated once and never deleted, so it can still be locked while other static objects are being
// destroyed.
std::mutex& replacementMutex() {
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

std::function<QList<SpeechVoice>()>& replacement() {
    static auto* voices = new std::function<QList<SpeechVoice>()>;
    return *voices;
}

// A rate of 0.5 gives 173 words a minute, 0 is raised to 80 and 1 gives 347. NaN must be replaced
// first, because clamp would let it through to lround.
int wordsPerMinute(float rate) {
    if (!std::isfinite(rate))
        rate = 0.5f;
    rate = std::clamp(rate, 0.0f, 1.0f);
    return std::clamp(static_cast<int>(std::lround(rate / 0.49f * 170.0f)), 80, 450);
}

// The engine speaks only its own ordinary voices.
std::optional<QByteArray> engineVoice(const std::optional<SpeechVoice>& chosen) {
    // Checks against the engine's own list rather than installed(), so a voice from a replaced
    // list is refused unless the engine has it too. The result is the identifier without its
    // prefix. With no voice chosen and no ordinary en-US voice, the identifier stays empty and is
    // refused as well.
    const QString prefix = QString::fromLatin1(SpeechVoices::prefix);
    QString identifier;
    if (chosen) {
        identifier = chosen->identifier;
    } else {
        for (const SpeechVoice& voice : SpeechEngine::voices()) {
            if (voice.traits == 0 && voice.language == QLatin1String("en-US")) {
                identifier = voice.identifier;
                break;
            }
        }
    }
    if (!identifier.startsWith(prefix))
        return std::nullopt;
    for (const SpeechVoice& voice : SpeechEngine::voices()) {
        if (voice.identifier == identifier && voice.traits == 0)
            return identifier.mid(prefix.size()).toUtf8();
    }
    return std::nullopt;
}

}  // namespace

namespace SpeechVoices {

QList<SpeechVoice> installed() {
    std::function<QList<SpeechVoice>()> voices;
    {
        std::lock_guard lock(replacementMutex());
        // Copied under the lock but called outside it, so the function may itself call
        // replaceInstalled() without deadlock.
        voices = replacement();
    }
    return voices ? voices() : SpeechEngine::voices();
}

std::optional<SpeechVoice> forLanguage(const QString& code) {
    for (const SpeechVoice& voice : installed()) {
        if (voice.traits == 0 && voice.language == code && voice.identifier.startsWith(QLatin1String(prefix)))
            return voice;
    }
    return std::nullopt;
}

void replaceInstalled(std::function<QList<SpeechVoice>()> voices) {
    std::lock_guard lock(replacementMutex());
    replacement() = std::move(voices);
}

std::optional<SpeechVoice> withIdentifier(const QList<SpeechVoice>& voices, const QString& identifier) {
    for (const SpeechVoice& candidate : voices) {
        if (candidate.identifier == identifier)
            return candidate;
    }
    return std::nullopt;
}

}  // namespace SpeechVoices

SpeechSynthesizer::SpeechSynthesizer() {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
}

SpeechSynthesizer::~SpeechSynthesizer() {
    timer_.stop();
    if (job_)
        SpeechEngine::release(job_, true, 0ms);
}

void SpeechSynthesizer::setDelegate(std::weak_ptr<SpeechSynthesizerDelegate> delegate) {
    delegate_ = std::move(delegate);
}

void SpeechSynthesizer::speak(const SpeechUtterancePtr& utterance) {
    if (!utterance)
        return;
    waiting_.push_back(utterance);
    if (!speaking_)
        startNext();
}

// Needs a waiting utterance: both callers make sure of one before calling.
void SpeechSynthesizer::startNext() {
    current_ = waiting_.front();
    waiting_.pop_front();
    ++generation_;
    speaking_ = true;
    started_ = false;
    nextMark_ = 0;
    wordFrame_ = -1;
    lastPlayed_ = 0;
    submittedAt_ = Clock::now();
    // The zero time means the job has not yet been seen past Waiting. poll() fills it in then, so
    // time spent opening the device does not count towards stallLimit.
    progressAt_ = Clock::time_point{};
    const std::optional<QByteArray> voice = engineVoice(current_->voice);
    job_ = std::make_shared<SpeechJob>(current_->text(), voice.value_or(QByteArray()), wordsPerMinute(current_->rate));
    if (voice)
        SpeechEngine::submit(job_);
    else
        job_->phase.store(SpeechJob::Failed);
    // Reports always come later, from the event loop, never inside speak().
    timer_.start(0);
}

void SpeechSynthesizer::poll() {
    // Holds the object through the delegate calls below, any of which may drop its last other
    // owner.
    const std::shared_ptr<SpeechSynthesizer> self = weak_from_this().lock();
    if (!self || !job_)
        return;
    // A local owner, since a delegate that stops speech resets job_ while this function still uses
    // the job.
    const std::shared_ptr<SpeechJob> job = job_;
    const quint64 generation = generation_;
    const auto now = Clock::now();
    const int phase = job->phase.load(std::memory_order_acquire);
    if (phase == SpeechJob::Failed) {
        end(false);
        return;
    }
    if (phase == SpeechJob::Waiting) {
        if (now - submittedAt_ > openLimit)
            end(false);
        else
            timer_.start(2);
        return;
    }
    if (progressAt_ == Clock::time_point{})
        progressAt_ = now;
    const bool synthesized = job->synthesized.load(std::memory_order_acquire);
    // The length is known only after synthesis; until then -1 stands for unknown.
    const qint64 total = synthesized ? job->totalFrames.load(std::memory_order_relaxed) : -1;
    const qint64 played = job->output->playedFrames(now);
    if (played > lastPlayed_) {
        lastPlayed_ = played;
        progressAt_ = now;
    }
    const bool playedOut = synthesized && played >= total;
    const auto delegate = [this] { return delegate_.lock(); };

    // An utterance without any frames counts as played out at once, so it still reports its start
    // before its finish.
    if (!started_ && (played > 0 || playedOut)) {
        started_ = true;
        if (auto d = delegate())
            d->didStart(self, current_);
        if (generation != generation_)
            return;
    }
    if (started_) {
        for (;;) {
            SpeechMark mark;
            {
                std::lock_guard lock(job->mutex);
                // Once everything has played, the remaining marks are reported even if their frame
                // lies beyond the last one played. The lock covers only the copy of the mark, so
                // the delegate never runs under it.
                if (nextMark_ >= job->marks.size() || (job->marks[nextMark_].frame > played && !playedOut))
                    break;
                mark = job->marks[nextMark_++];
            }
            wordFrame_ = mark.frame;
            if (auto d = delegate())
                d->willSpeakRange(self, mark.range, current_);
            if (generation != generation_)
                return;
        }
    }
    if (playedOut) {
        end(true);
        return;
    }
    // Measured from the last time the played count grew, not from the start of the utterance.
    if (now - progressAt_ > stallLimit) {
        end(false);
        return;
    }

    // Wake up when the next word or the end is due, but at least every 10 ms.
    qint64 due = -1;
    {
        std::lock_guard lock(job->mutex);
        if (nextMark_ < job->marks.size())
            due = job->marks[nextMark_].frame;
    }
    if (due < 0 && synthesized)
        due = total;
    int wait = started_ ? 10 : 2;
    const int rate = SpeechEngine::sampleRate();
    if (due >= 0 && rate > 0)
        wait = std::clamp(static_cast<int>((due - played) * 1000 / rate) + 1, 1, wait);
    timer_.start(wait);
}

void SpeechSynthesizer::end(bool finished) {
    timer_.stop();
    const std::shared_ptr<SpeechSynthesizer> self = shared_from_this();
    // The state is cleared before the delegate hears of the end, so it can call speak() or
    // stopSpeaking() from its callback.
    const std::shared_ptr<SpeechJob> job = std::exchange(job_, nullptr);
    const SpeechUtterancePtr utterance = std::exchange(current_, nullptr);
    ++generation_;
    speaking_ = false;
    started_ = false;
    if (job)
        SpeechEngine::release(job, !finished, finished ? std::chrono::milliseconds(drainTime) : 0ms);
    if (auto d = delegate_.lock()) {
        if (finished)
            d->didFinish(self, utterance);
        else
            d->didCancel(self, utterance);
    }
    // The delegate may already have started an utterance through speak(); starting another here
    // would replace its job.
    if (!speaking_ && !waiting_.empty())
        startNext();
}

bool SpeechSynthesizer::stopSpeaking() {
    if (!speaking_)
        return false;
    timer_.stop();
    if (job_)
        SpeechEngine::release(job_, true, 0ms);
    job_.reset();
    std::vector<SpeechUtterancePtr> stopped;
    stopped.push_back(std::exchange(current_, nullptr));
    // The current utterance comes first, then the waiting ones in their order, and they are
    // reported cancelled in that order.
    stopped.insert(stopped.end(), waiting_.begin(), waiting_.end());
    waiting_.clear();
    ++generation_;
    speaking_ = false;
    started_ = false;
    // Queued so that no delegate runs inside stopSpeaking(). With this object as context, Qt drops
    // the call if the object is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, stopped] {
            const std::shared_ptr<SpeechSynthesizer> self = weak_from_this().lock();
            if (!self)
                return;
            for (const SpeechUtterancePtr& utterance : stopped) {
                if (auto d = delegate_.lock())
                    d->didCancel(self, utterance);
            }
        },
        Qt::QueuedConnection);
    return true;
}

SpeechSynthesizer::Timing SpeechSynthesizer::timing() const {
    Timing timing;
    // Keeps the last word's frame after the utterance ends, until the next one starts; the played
    // count is 0 unless a job is playing.
    timing.wordFrame = wordFrame_;
    timing.sampleRate = SpeechEngine::sampleRate();
    if (job_ && job_->phase.load(std::memory_order_acquire) == SpeechJob::Playing)
        timing.playedFrames = job_->output->playedFrames(Clock::now());
    return timing;
}

SpeechWriter::SpeechWriter() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
}

SpeechWriter::~SpeechWriter() {
    stopSpeaking();
}

bool SpeechWriter::write(const SpeechUtterancePtr& utterance, Handler handler) {
    if (!utterance || job_)
        return false;
    const std::optional<QByteArray> voice = engineVoice(utterance->voice);
    if (!voice)
        return false;
    job_ = std::make_shared<SpeechJob>(utterance->text(), *voice, wordsPerMinute(utterance->rate));
    // Set before submitting, since the worker may take up the job immediately.
    job_->silent = true;
    handler_ = std::move(handler);
    SpeechEngine::submit(job_);
    timer_.start(2);
    return true;
}

void SpeechWriter::stopSpeaking() {
    timer_.stop();
    handler_ = nullptr;
    if (job_)
        SpeechEngine::release(std::exchange(job_, nullptr), false, std::chrono::milliseconds(0));
}

void SpeechWriter::poll() {
    if (!job_)
        return;
    const int phase = job_->phase.load(std::memory_order_acquire);
    // Failure and completed synthesis end the same way, so the handler cannot tell them apart.
    const bool done = phase == SpeechJob::Failed || job_->synthesized.load(std::memory_order_acquire);
    if (!done) {
        timer_.start(5);
        return;
    }
    // The end of the rendering is told as an empty buffer.
    Handler handler = std::exchange(handler_, nullptr);
    // Both members are emptied before the handler runs, so it can call write() again from inside.
    SpeechEngine::release(std::exchange(job_, nullptr), false, std::chrono::milliseconds(0));
    if (handler)
        handler(PcmBuffer{});
}
