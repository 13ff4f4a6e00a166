#pragma once

#include "course/LanguagePack.h"
#include "platform/AudioSource.h"
#include "platform/SpeechRecognizer.h"
#include "voice/AnswerInputEvent.h"
#include "voice/CaptureWindow.h"
#include "voice/ListenerPlatform.h"

#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

// Recognizes one spoken answer per turn on the machine: checks the speech and
// microphone permissions, opens the microphone, feeds the audio through a
// 20-second answer window to the on-device recognizer, decides when the
// answer has ended and reports through the callbacks below, all on the main
// thread, ending each turn with at most one of `final` and `unavailable`.
// After every turn it lets go of the microphone and the recognizer.
//
// Work from another thread, timers and recognizer results carry the turn's
// token (`generation`) and are dropped once it has changed.
class Listener {
public:
    using Clock = CaptureWindow::Clock;
    using Instant = CaptureWindow::Instant;
    using Receiver = std::function<void(const PcmBuffer& buffer)>;
    using Text = std::function<void(const QString& text)>;

    // The machine the listener runs on; tests put their own in place.
    using Platform = ListenerPlatform;
    static Platform machine();
    // `platform` is the machine this listener runs on (its owner's
    // environment hands it over); none: this machine.
    explicit Listener(bool oneAnswer = false, std::optional<Platform> platform = std::nullopt);
    // Lets go of the microphone and the recognition without any callback.
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    void listen(const LanguagePack& language, bool waitForDone = false);
    // Ends the turn silently and releases everything.
    void stop();
    // The learner pressed Done (one-answer mode).
    void doneSpeaking();

    // The audio tap's function for a request (or none): what the microphone
    // delivers, one buffer at a time, on the audio thread.
    Receiver pcmReceiver(std::shared_ptr<Recognition> request);
    // Attaches a window and starts its hard-limit timer.
    void arm(std::shared_ptr<CaptureWindow> window);
    // (Re)starts the end-point timer at `at`.
    void armEndpoint(Instant at);
    // Accepts a result of the current turn.
    void transcript(const QString& text, bool complete, const QUuid& token, Instant arrival = Clock::now());

    std::optional<Instant> deadline() const;
    bool canPreview() const;
    bool released() const;

    // Which search the recognizer runs for the next turns.
    SpeechSearch search = SpeechSearch::dictation();

    // The token of the current turn; replaced by every stop().
    QUuid generation = QUuid::createUuid();

    std::function<void(AnswerInputEvent event)> inputEvent = [](AnswerInputEvent) {};
    std::function<void(Instant at)> onset = [](Instant) {};
    Text update = [](const QString&) {};
    Text unavailable = [](const QString&) {};
    Text provisional = [](const QString&) {};
    Text final = [](const QString&) {};

    const Text& waitPreview() const { return waitPreview_; }
    // Any assignment, also of an empty function, restarts the preview clock.
    void setWaitPreview(Text preview);

    // Class-level facts about voice input, read afresh at every call.
    static bool configured();
    static QString micPermission();
    static QString speechPermission();
    static QString recognition(const LanguagePack& language);
    static QString status(const LanguagePack& language, const QString& mic = micPermission(),
                          const QString& speech = speechPermission(),
                          const std::optional<QString>& availability = std::nullopt);
    static bool canRequest(const LanguagePack& language);
    // The same on a given platform.
    static bool configured(const Platform& platform);
    static QString micPermission(const Platform& platform);
    static QString speechPermission(const Platform& platform);
    static QString recognition(const Platform& platform, const LanguagePack& language);
    static QString status(const Platform& platform, const LanguagePack& language, const QString& mic,
                          const QString& speech, const std::optional<QString>& availability);
    static QString status(const Platform& platform, const LanguagePack& language);
    static bool canRequest(const Platform& platform, const LanguagePack& language);

    // The platform this listener runs on, read afresh.
    Platform platform() const;

    // Whether a buffer is usable answer audio: float samples, frames,
    // channels, a finite positive rate and every sample finite.
    static bool validAnswerAudio(const PcmBuffer& buffer);

private:
    struct Life {};

    // Why this listener's platform refuses a turn in the turn's language.
    QString refusal() const;

    static std::shared_ptr<SpeechRecognizer> local(const Platform& platform, const LanguagePack& language);

    bool capture(const QUuid& token, bool waitForDone);
    void fail(const QString& text = QStringLiteral("Speech input ended"));
    QTimer* timer(Instant at, std::function<void()> action);
    void endpointCheck(const std::shared_ptr<CaptureWindow>& window);
    void endInput();
    void releaseInput();
    SpeechRecognizer::Handler resultHandler(std::shared_ptr<CaptureWindow> window, const QUuid& token);
    QString text(const QString& english) const { return language_(english); }
    // Runs `work` later on the main thread unless this listener is gone.
    void post(std::function<void()> work) const;

    const bool oneAnswer_;
    const std::optional<Platform> platform_;
    std::unique_ptr<AudioSource> engine_;
    std::shared_ptr<SpeechRecognizer> recognizer_;
    std::shared_ptr<Recognition> request_;
    std::shared_ptr<Recognition> task_;
    std::shared_ptr<CaptureWindow> window_;
    QTimer* endpoint_ = nullptr;
    QTimer* timeout_ = nullptr;
    // The device observer of the running engine: its changes count only
    // while it is this one.
    std::optional<quint64> deviceChange_;
    quint64 observers_ = 0;
    bool ending_ = false;
    Instant previewAfter_ = Clock::now();
    Text waitPreview_;
    LanguagePack language_ = LanguagePack::english();
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
};
