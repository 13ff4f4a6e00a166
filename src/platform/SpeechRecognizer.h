#pragma once

#include "platform/PcmBuffer.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

// What a caller listens for, so the recognizer can search for it: free
// dictation, where a sentence outside the tutor's texts still comes out as
// words, or one of the grammars among the recognizer's resources, by name.
// The caller chooses whether speech its grammar fits far worse than a free
// run of sounds gives no result at all.
struct SpeechSearch {
    // Which of the caller's answers a text gives, or none; called on the
    // recognizer's thread.
    using Meaning = std::function<std::optional<int>(const QString& text)>;

    // The grammar's name (its file "<name>.gram"); empty for dictation.
    QString name;
    bool rejectsOtherSpeech = false;
    // For a search that rejects other speech: what the grammar's text and
    // free dictation of the same audio mean are compared, a second opinion
    // on whether the answer was said.
    Meaning meaning;

    static SpeechSearch dictation() { return {}; }
    static SpeechSearch grammar(QString name, bool rejectsOtherSpeech = false) {
        return {std::move(name), rejectsOtherSpeech, {}};
    }
    bool isDictation() const { return name.isEmpty(); }
    bool operator==(const SpeechSearch& other) const {
        return name == other.name && rejectsOtherSpeech == other.rejectsOtherSpeech;
    }
};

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
