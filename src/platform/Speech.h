#pragma once

#include "platform/PcmBuffer.h"
#include "platform/SpokenWords.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

// Speech synthesis with espeak-ng, played through our audio output. This is
// the one door to the engine: nothing else calls espeak-ng or knows that it
// runs on a worker thread of its own.

enum class SpeechVoiceQuality { Default = 1, Enhanced = 2, Premium = 3 };

// An installed synthesis voice.
struct SpeechVoice {
    enum Trait : unsigned { Novelty = 1, Personal = 2 };

    QString language;    // "en-US", "en-gb", "vi-VN", …
    QString identifier;  // "espeak-ng." and the engine's own name for the voice
    QString name;
    SpeechVoiceQuality quality = SpeechVoiceQuality::Default;
    unsigned traits = 0;

    friend bool operator==(const SpeechVoice&, const SpeechVoice&) = default;
};

namespace SpeechVoices {

inline constexpr char prefix[] = "espeak-ng.";

// The voices espeak-ng offers: its ordinary voices, and its variant and
// mbrola voices marked as novelties. Empty when the engine is unavailable.
QList<SpeechVoice> installed();

// The engine's own voice for a language code, or nothing.
std::optional<SpeechVoice> forLanguage(const QString& code);

// The voice of `voices` with this identifier.
std::optional<SpeechVoice> withIdentifier(const QList<SpeechVoice>& voices, const QString& identifier);

// Tests list made-up voices in place of the engine's; an empty function
// brings the engine's back.
void replaceInstalled(std::function<QList<SpeechVoice>()> voices);

}  // namespace SpeechVoices

// One text to speak, with its voice and rate. Utterances are told apart by
// identity, never by text.
class SpeechUtterance {
public:
    explicit SpeechUtterance(QString text) : text_(std::move(text)) {}
    const QString& text() const { return text_; }

    std::optional<SpeechVoice> voice;  // absent: the engine's US English voice
    float rate = 0.5f;                 // 0 to 1; 0.49 is about 170 words a minute

private:
    QString text_;
};
using SpeechUtterancePtr = std::shared_ptr<SpeechUtterance>;

class SpeechSynthesizer;
struct SpeechJob;

// What a synthesizer reports about an utterance, always on the main thread:
// its first sample has played, a word's first sample has played, it played
// to the end, or it ended early (stopped, or it could not be played).
class SpeechSynthesizerDelegate {
public:
    virtual ~SpeechSynthesizerDelegate() = default;
    virtual void didStart(const std::shared_ptr<SpeechSynthesizer>& synth, const SpeechUtterancePtr& utterance) = 0;
    virtual void willSpeakRange(const std::shared_ptr<SpeechSynthesizer>& synth, TextRange range,
                                const SpeechUtterancePtr& utterance) = 0;
    virtual void didFinish(const std::shared_ptr<SpeechSynthesizer>& synth, const SpeechUtterancePtr& utterance) = 0;
    virtual void didCancel(const std::shared_ptr<SpeechSynthesizer>& synth, const SpeechUtterancePtr& utterance) = 0;
};

// Speaks utterances one at a time (later ones wait their turn). Main thread
// only; always made with std::make_shared.
class SpeechSynthesizer : public QObject, public std::enable_shared_from_this<SpeechSynthesizer> {
public:
    SpeechSynthesizer();
    ~SpeechSynthesizer() override;

    // Held weakly, as a delegate is.
    void setDelegate(std::weak_ptr<SpeechSynthesizerDelegate> delegate);

    void speak(const SpeechUtterancePtr& utterance);

    // From speak until the utterance has played out or been stopped.
    bool isSpeaking() const { return speaking_; }

    // Stops at once, here and now, and drops the waiting utterances; each is
    // reported cancelled a moment later. False when nothing was speaking.
    bool stopSpeaking();

    // For measurements: frames of the current utterance that have played, and
    // the first frame of the word reported last (-1 before any).
    struct Timing {
        qint64 playedFrames = 0;
        qint64 wordFrame = -1;
        int sampleRate = 0;
    };
    Timing timing() const;

private:
    void startNext();
    void poll();
    void end(bool finished);
    void schedule(qint64 nextFrame, qint64 played);

    std::weak_ptr<SpeechSynthesizerDelegate> delegate_;
    std::deque<SpeechUtterancePtr> waiting_;
    SpeechUtterancePtr current_;
    std::shared_ptr<SpeechJob> job_;
    quint64 generation_ = 0;
    bool speaking_ = false;
    bool started_ = false;
    size_t nextMark_ = 0;
    qint64 wordFrame_ = -1;
    qint64 lastPlayed_ = 0;
    std::chrono::steady_clock::time_point submittedAt_;
    std::chrono::steady_clock::time_point progressAt_;
    QTimer timer_;
};

// Renders one utterance without playing it: the synthesis worker takes it in
// its turn, behind whatever it is speaking, and the samples are thrown away.
// The handler hears, on the main thread, one empty buffer (frame length 0)
// when the rendering has ended. Main thread only; always made with
// std::make_shared.
class SpeechWriter : public QObject, public std::enable_shared_from_this<SpeechWriter> {
public:
    using Handler = std::function<void(const PcmBuffer& buffer)>;

    SpeechWriter();
    ~SpeechWriter() override;

    // False when it cannot render (no engine, or already writing).
    bool write(const SpeechUtterancePtr& utterance, Handler handler);
    // Ends the rendering at once; the handler is not called any more.
    void stopSpeaking();
    bool writing() const { return job_ != nullptr; }

private:
    void poll();

    std::shared_ptr<SpeechJob> job_;
    Handler handler_;
    QTimer timer_;
};
