/*
 * Speaks one utterance per playback and keeps track of interrupted ones until they are quiet.
 * bind() attaches the utterance, and the delegate calls pass its progress to SpeechEvents.
 * cancel() cuts that link and puts the playback on a shared retiring list, where timers drive the
 * stop attempts until prune() finds it quiet and removes it. One that never finished moves to a
 * second shared list, keyed by synthesizer, from which didStart() can bring it back.
 */
#include "voice/SpeechPlayback.h"

#include "voice/MainTask.h"

#include <QObject>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto readyDelay = 15ms;
constexpr auto watchdogDelay = 1000ms;
constexpr auto watchdogGrace = 100ms;

// Cancelled playbacks that may still make sound, in the order they came.
std::vector<std::shared_ptr<SpeechPlayback>>& retiring() {
    // Allocated once and never freed, so static cleanup at program exit destroys no playback.
    static auto* list = new std::vector<std::shared_ptr<SpeechPlayback>>;
    return *list;
}

// Parked playbacks, each kept alive by its entry for exactly as long as its
// synthesizer lives. The key is compared while that synthesizer is alive
// only: its destruction removes the entry before the address can be reused.
struct Parked {
    const SpeechSynthesizer* synth;
    std::shared_ptr<SpeechPlayback> playback;
};

std::vector<Parked>& silent() {
    static auto* map = new std::vector<Parked>;
    return *map;
}

std::shared_ptr<SpeechPlayback> unpark(const SpeechSynthesizer* synth) {
    std::shared_ptr<SpeechPlayback> playback;
    auto& map = silent();
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it->synth == synth) {
            playback = std::move(it->playback);
            map.erase(it);
            break;
        }
    }
    // Released by the caller, once the map is consistent again.
    return playback;
}

void park(const std::shared_ptr<SpeechSynthesizer>& synth, const std::shared_ptr<SpeechPlayback>& playback) {
    // There is one entry per synthesizer: a newer playback replaces the parked one without
    // connecting another destroyed handler.
    for (Parked& entry : silent()) {
        if (entry.synth == synth.get()) {
            entry.playback = playback;
            return;
        }
    }
    silent().push_back(Parked{synth.get(), playback});
    const SpeechSynthesizer* key = synth.get();
    // The handler uses the address only as a key and never dereferences it; if the entry is
    // already gone, unpark() finds nothing.
    QObject::connect(synth.get(), &QObject::destroyed, [key] { unpark(key); });
}

}  // namespace

std::shared_ptr<SpeechPlayback> SpeechPlayback::create(const std::shared_ptr<SpeechEvents>& events,
                                                       std::shared_ptr<SpeechSynthesizer> synth) {
    return std::shared_ptr<SpeechPlayback>(new SpeechPlayback(events, std::move(synth)));
}

SpeechPlayback::SpeechPlayback(const std::shared_ptr<SpeechEvents>& events, std::shared_ptr<SpeechSynthesizer> synth)
    : events_(events), synth_(std::move(synth)) {}

bool SpeechPlayback::playing() const {
    // Until the utterance ends, a silent synthesizer still counts as playing, because it may
    // simply not have started. After that, or once allowQuiet_ is set, isSpeaking() decides.
    if (!finished_ && !allowQuiet_)
        return true;
    return synth_ && synth_->isSpeaking();
}

bool SpeechPlayback::stopping() {
    prune();
    return !retiring().empty();
}

bool SpeechPlayback::isBound(const SpeechUtterancePtr& utterance) const {
    const SpeechUtterancePtr bound = submittedText_.lock();
    return bound && bound == utterance;
}

void SpeechPlayback::bind(const SpeechUtterancePtr& utterance) {
    submitted_ = true;
    submittedText_ = utterance;
    if (synth_)
        synth_->setDelegate(weak_from_this());
}

void SpeechPlayback::submit(const SpeechUtterancePtr& utterance) {
    // While an earlier playback is still stopping, the utterance is not queued: it goes to
    // finish() at once, unspoken.
    if (synth_ && !stopping()) {
        bind(utterance);
        synth_->speak(utterance);
    } else {
        unavailable(utterance);
    }
}

void SpeechPlayback::unavailable(const SpeechUtterancePtr& utterance) {
    finished_ = true;
    if (auto events = events_.lock())
        events->finish(utterance);
}

void SpeechPlayback::cancel() {
    // With the link gone, a later start or word callback finds no events and stops the synthesizer
    // instead.
    events_.reset();
    retiring().push_back(shared_from_this());
    if (startedAt_) {
        stopWhenReady();
        return;
    }
    // A synthesizer that never starts the utterance is stopped after a
    // second and the playback let go as quiet shortly after.
    const std::weak_ptr<SpeechPlayback> weak = weak_from_this();
    MainTask::after(watchdogDelay, [weak] {
        const auto playback = weak.lock();
        if (!playback || playback->startedAt_ || !playback->synth_)
            return;
        if (playback->finished_ && !playback->synth_->isSpeaking()) {
            prune();
            return;
        }
        playback->synth_->stopSpeaking();
        // If the utterance starts during the grace time, didStart() has begun its own stop loop,
        // so this step leaves it alone.
        MainTask::after(watchdogGrace, [weak] {
            const auto later = weak.lock();
            if (later && !later->startedAt_)
                later->releaseIfQuiet();
        });
    });
}

void SpeechPlayback::didStart(const std::shared_ptr<SpeechSynthesizer>& synth, const SpeechUtterancePtr& utterance) {
    if (!isBound(utterance) || startedAt_)
        return;
    const std::shared_ptr<SpeechPlayback> self = shared_from_this();
    // A start withdraws any earlier permission to be quiet, so playing() holds again until the
    // utterance ends.
    allowQuiet_ = false;
    if (!synth_) {
        // A late start of a parked playback: it takes its synthesizer back
        // and retires again, so the synthesizer is stopped.
        const std::shared_ptr<SpeechPlayback> parked = unpark(synth.get());
        synth_ = synth;
        finished_ = false;
        retiring().push_back(self);
    }
    startedAt_ = Clock::now();
    if (auto events = events_.lock())
        events->start(utterance);
    else
        stopWhenReady();
}

void SpeechPlayback::willSpeakRange(const std::shared_ptr<SpeechSynthesizer>& synth, TextRange range,
                                    const SpeechUtterancePtr& utterance) {
    if (!isBound(utterance))
        return;
    if (auto events = events_.lock())
        events->word(utterance, range);
    else if (synth)
        synth->stopSpeaking();
}

void SpeechPlayback::didFinish(const std::shared_ptr<SpeechSynthesizer>&, const SpeechUtterancePtr& utterance) {
    ended(utterance);
}

void SpeechPlayback::didCancel(const std::shared_ptr<SpeechSynthesizer>&, const SpeechUtterancePtr& utterance) {
    ended(utterance);
}

void SpeechPlayback::ended(const SpeechUtterancePtr& utterance) {
    if (!isBound(utterance))
        return;
    finished_ = true;
    if (auto events = events_.lock())
        events->finish(utterance);
}

void SpeechPlayback::stopWhenReady() {
    if (!startedAt_ || !synth_)
        return;
    const auto readyAt = *startedAt_ + readyDelay;
    // Once the 15 ms have passed, the first stop happens right here. The loop is scheduled either
    // way, since a past instant becomes a zero delay. Its captures keep the playback and the
    // synthesizer alive even if prune() clears synth_ meanwhile.
    if (Clock::now() >= readyAt && synth_->isSpeaking())
        synth_->stopSpeaking();
    const std::shared_ptr<SpeechPlayback> self = shared_from_this();
    const std::shared_ptr<SpeechSynthesizer> synth = synth_;
    MainTask::at(readyAt, [self, synth] { self->stopLoop(synth, 0); });
}

void SpeechPlayback::stopLoop(const std::shared_ptr<SpeechSynthesizer>& synth, size_t attempt) {
    // Attempts 0 to 7 are followed by waits of 5, 10, 20 and so on up to 640 ms. Counted from the
    // reported start, the first falls at about 15 ms and the loop ends by about 1290 ms, or sooner
    // once playing() is false.
    if (attempt < backoff.size() && playing()) {
        if (synth->isSpeaking())
            synth->stopSpeaking();
        const std::shared_ptr<SpeechPlayback> self = shared_from_this();
        MainTask::after(std::chrono::milliseconds(backoff[attempt]),
                        [self, synth, attempt] { self->stopLoop(synth, attempt + 1); });
        return;
    }
    releaseIfQuiet();
}

void SpeechPlayback::releaseIfQuiet() {
    // From here on a missing end report no longer keeps the playback on the list, but a
    // synthesizer that still speaks does.
    allowQuiet_ = true;
    prune();
}

void SpeechPlayback::prune() {
    auto& list = retiring();
    std::vector<std::shared_ptr<SpeechPlayback>> kept;
    std::vector<std::shared_ptr<SpeechPlayback>> removed;
    for (const auto& playback : list)
        (playback->playing() ? kept : removed).push_back(playback);
    // The shared list is settled before parking starts, because parking can release other
    // playbacks.
    list = std::move(kept);
    for (const auto& playback : removed) {
        if (!playback->finished_ && playback->synth_) {
            park(playback->synth_, playback);
            // The parked entry owns the playback, so the playback must not own the synthesizer:
            // that cycle would keep both alive, and the destroyed signal that removes the entry
            // would never come.
            playback->synth_.reset();
        }
    }
}
