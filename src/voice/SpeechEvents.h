#pragma once

#include "platform/Speech.h"

#include <QString>
#include <functional>
#include <optional>

// Carries the progress of the one utterance being spoken to captions and the
// avatar: whether a voice is being prepared, whether speech is under way, the
// running caption and the word being spoken. Every report about any other
// utterance, too early, or not moving forward is dropped. Main thread only.
class SpeechEvents {
public:
    std::function<void(bool)> preparing = [](bool) {};
    std::function<void(bool)> activity = [](bool) {};
    std::function<void(const QString&)> caption = [](const QString&) {};
    std::function<void(const QString&)> cue = [](const QString&) {};

    void prepare(const SpeechUtterancePtr& utterance);
    void start(const SpeechUtterancePtr& utterance);
    void word(const SpeechUtterancePtr& utterance, TextRange range);
    void finish(const SpeechUtterancePtr& utterance);
    void reset();

    // The voice of the current utterance while it is being spoken.
    std::optional<QString> activeVoiceID() const;

    // The caption holds at most this many words, cut from this many
    // characters before the end of the word being spoken.
    static constexpr int captionWords = 7;
    static constexpr int captionCharacters = 60;

private:
    bool isCurrent(const SpeechUtterancePtr& utterance) const { return current_ && current_ == utterance; }

    SpeechUtterancePtr current_;
    bool started_ = false;
    qint64 lastLocation_ = -1;
};
