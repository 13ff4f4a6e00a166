#pragma once

#include "platform/Speech.h"
#include "voice/SpeechEvents.h"

#include <array>
#include <chrono>
#include <memory>
#include <optional>

// Carries one utterance through a synthesizer and forwards its progress to
// SpeechEvents. An interrupted playback retires: it stops its synthesizer
// (never sooner than 15 ms after the reported start), and while any playback
// is retiring no new utterance is spoken. A retired playback whose utterance
// never finished stays parked with its synthesizer for as long as that
// synthesizer lives, so a late start can still be caught and stopped.
// Main thread only; always held by std::shared_ptr.
class SpeechPlayback : public SpeechSynthesizerDelegate, public std::enable_shared_from_this<SpeechPlayback> {
public:
    // Delays in milliseconds between stop attempts, and between the waits of
    // a new reply for a stopping synthesizer (1275 ms in all).
    static constexpr std::array<int, 8> backoff{5, 10, 20, 40, 80, 160, 320, 640};

    static std::shared_ptr<SpeechPlayback> create(const std::shared_ptr<SpeechEvents>& events,
                                                  std::shared_ptr<SpeechSynthesizer> synth);

    void bind(const SpeechUtterancePtr& utterance);
    void submit(const SpeechUtterancePtr& utterance);
    void unavailable(const SpeechUtterancePtr& utterance);
    void cancel();

    bool playing() const;
    bool reusable() const { return !submitted_ || !playing(); }
    const std::shared_ptr<SpeechSynthesizer>& synth() const { return synth_; }

    // Some playback is still being stopped (the list is pruned first).
    static bool stopping();

    void didStart(const std::shared_ptr<SpeechSynthesizer>& synth, const SpeechUtterancePtr& utterance) override;
    void willSpeakRange(const std::shared_ptr<SpeechSynthesizer>& synth, TextRange range,
                        const SpeechUtterancePtr& utterance) override;
    void didFinish(const std::shared_ptr<SpeechSynthesizer>& synth, const SpeechUtterancePtr& utterance) override;
    void didCancel(const std::shared_ptr<SpeechSynthesizer>& synth, const SpeechUtterancePtr& utterance) override;

private:
    SpeechPlayback(const std::shared_ptr<SpeechEvents>& events, std::shared_ptr<SpeechSynthesizer> synth);

    bool isBound(const SpeechUtterancePtr& utterance) const;
    void ended(const SpeechUtterancePtr& utterance);
    void stopWhenReady();
    void stopLoop(const std::shared_ptr<SpeechSynthesizer>& synth, size_t attempt);
    void releaseIfQuiet();
    static void prune();

    std::weak_ptr<SpeechEvents> events_;
    std::shared_ptr<SpeechSynthesizer> synth_;
    std::weak_ptr<SpeechUtterance> submittedText_;
    bool allowQuiet_ = false;
    bool submitted_ = false;
    std::optional<std::chrono::steady_clock::time_point> startedAt_;
    bool finished_ = false;
};
