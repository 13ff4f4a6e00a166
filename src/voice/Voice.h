#pragma once

#include "platform/Speech.h"
#include "voice/SpeechEvents.h"
#include "voice/SpeechPlayback.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <tuple>

class LanguagePack;

// The spoken output of one model: picks a voice for a language among the
// installed ones, speaks a text through a fresh SpeechPlayback and interrupts
// the current reply on request. Main thread only.
class Voice;

// A weak reference to a voice: null once the voice is gone.
class VoiceRef {
public:
    VoiceRef() = default;
    Voice* get() const;

private:
    friend class Voice;
    explicit VoiceRef(std::weak_ptr<Voice*> anchor) : anchor_(std::move(anchor)) {}
    std::weak_ptr<Voice*> anchor_;
};

class Voice {
public:
    // A voice's priority for a pack: (locale, quality, name), compared in
    // that order; greater is better.
    using Rank = std::tuple<int, int, int>;

    Voice();
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // Interrupts the current reply, then schedules the text; false when it
    // cannot be spoken (empty text, no voice for the language).
    bool say(const QString& text, const LanguagePack& language);
    void interrupt();

    // True from a successful say until the reply (or the one being stopped)
    // is quiet.
    bool playing() const;

    // Some interrupted synthesizer of some Voice is still being stopped.
    static bool stopping();

    // The installed voices usable for the pack, in display order, one per name.
    static QList<SpeechVoice> choices(const LanguagePack& language);
    static Rank rank(const LanguagePack& language, const QString& locale, SpeechVoiceQuality quality,
                     const QString& name, bool system);
    static std::optional<SpeechVoice> defaultVoice(const LanguagePack& language, const QList<SpeechVoice>& installed);

    SpeechEvents& events() const { return *events_; }

    VoiceRef ref() const { return VoiceRef(anchor_); }

    // The voice the learner chose; absent means the default voice.
    std::optional<SpeechVoice> selected;

private:
    static bool compatible(const SpeechVoice& voice, const LanguagePack& language);

    std::shared_ptr<SpeechPlayback> playback_;
    std::shared_ptr<SpeechSynthesizer> idle_;
    std::weak_ptr<SpeechPlayback> draining_;
    const std::shared_ptr<SpeechEvents> events_;
    const std::shared_ptr<Voice*> anchor_ = std::make_shared<Voice*>(this);
};

inline Voice* VoiceRef::get() const {
    const std::shared_ptr<Voice*> voice = anchor_.lock();
    return voice ? *voice : nullptr;
}
