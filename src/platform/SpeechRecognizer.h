#pragma once

#include "platform/PcmBuffer.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

// What a caller listens for, so the recognizer can search for it: the course
// questions (and their paraphrases) asked in the course window, the dinner
// shift's spoken answers, or free dictation, where a sentence outside the
// tutor's texts still comes out as words.
enum class SpeechSearch { dictation, courseQuestions, shiftAnswers };

// One recognition: the audio of one answer goes in, results come out through
// the handler it was made with.
class Recognition {
public:
    virtual ~Recognition() = default;
    // Any thread; short, so it may run inside the answer window's lock.
    virtual void append(const PcmBuffer& buffer) = 0;
    // No more audio: the final result follows.
    virtual void endAudio() = 0;
    // Drops the recognition: no handler call begins after this returns.
    virtual void cancel() = 0;
};

// An on-device speech recognizer for one locale.
class SpeechRecognizer {
public:
    struct Result {
        QString text;
        bool isFinal = false;
    };
    // Runs on the recognizer's own thread: a partial or final result, or no
    // result and an error.
    using Handler = std::function<void(const std::optional<Result>& result, bool error)>;

    virtual ~SpeechRecognizer() = default;

    // Such as "en-US" (or "en_US").
    virtual QString localeIdentifier() const = 0;
    virtual bool supportsOnDeviceRecognition() const = 0;
    virtual bool isAvailable() const = 0;

    virtual std::shared_ptr<Recognition> recognize(SpeechSearch search, Handler handler) = 0;
};
