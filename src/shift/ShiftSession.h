#pragma once

#include "course/LanguagePack.h"
#include "persona/PelEnums.h"
#include "platform/InputEvent.h"
#include "platform/PcmBuffer.h"
#include "platform/Speech.h"
#include "platform/TextTarget.h"
#include "practice/PracticeProbe.h"
#include "shift/DinnerShift.h"
#include "shift/RushChallenge.h"
#include "voice/Listener.h"
#include "voice/VietCapture.h"
#include "voice/Voice.h"
#include "voice/VoiceTurn.h"

#include <QObject>
#include <QString>
#include <QUuid>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

// The controller of the dinner-shift practice and of its rush drill: holds
// the shift and the running rush, reads the persona's lines with a voice of
// its own, shows the procedure card, runs the answer-in-your-words turn and
// applies the learner's moves. Main thread only.
//
// Every published field announces itself with willChange() before it is
// assigned and changed() after, also for an equal value.
class ShiftSession final : public QObject {
    Q_OBJECT

public:
    using Clock = std::chrono::steady_clock;
    using Instant = Clock::time_point;

    // A matched action waiting for the learner's confirmation. The session
    // only ever hands out const views of it.
    struct Proposal {
        Proposal(DinnerShift::Action action, bool heard) : action(action), heard(heard) {}
        QUuid id = QUuid::createUuid();
        DinnerShift::Action action;
        // From speech (true) or typed (false).
        bool heard;
    };

    enum class InputPhase { idle, preparing, capturing, detected, processing };

    // `host` is what the shift may ask of the conversation that opened it;
    // the shift reads only its voice, held weakly.
    ShiftSession(const LanguagePack& language, const QString& selected = QString(), bool qa = false,
                 PracticeProbe host = PracticeProbe(), QObject* parent = nullptr);
    ~ShiftSession() override;

    // Whether the application is active (AppState's probe, which the app
    // installs and tests replace). Without one the application counts as
    // inactive, so no microphone opens.
    static void setApplicationActive(std::function<bool()> probe);
    static bool applicationActive();

    // Published.
    const std::optional<RushChallenge>& rush() const { return rush_; }
    const DinnerShift& state() const { return state_; }
    const LanguagePack& language() const { return language_; }
    bool coaching() const { return coaching_; }
    bool continuous() const { return continuous_; }
    bool reading() const { return reading_; }
    bool speaking() const { return speaking_; }
    const QString& readAlong() const { return readAlong_; }
    const QString& cue() const { return cue_; }
    bool canRead() const { return canRead_; }
    bool procedureOpen() const { return procedureOpen_; }
    bool answerOpen() const { return answerOpen_; }
    const std::optional<Proposal>& proposal() const { return proposal_; }
    const QString& feedback() const { return feedback_; }
    InputPhase inputPhase() const { return inputPhase_; }
    bool waitForDone() const { return waitForDone_; }

    // Not published; read by the checks.
    bool waitingForDone() const { return waitingForDone_; }
    const std::optional<Instant>& turnLimit() const { return turnLimit_; }
    VietCapture* localCapture() const { return localCapture_ ? &localCapture_->capture() : nullptr; }
    Voice* parentVoice() const { return host_.voice.get(); }
    const QUuid& turn() const { return turn_; }
    bool qa() const { return qa_; }
    Listener& listener() { return listener_; }
    const Listener& listener() const { return listener_; }
    TextTarget* editor() const { return editor_.get(); }
    // The answer panel registers its draft editor here (held weakly).
    void setEditor(TextTarget* editor) { editor_ = TextTargetRef(editor); }
    bool closed() const { return closed_; }
    Voice& voice() { return voice_; }
    const Voice& voice() const { return voice_; }
    const QString& preferredID() const { return preferredID_; }
    const std::optional<QString>& warmVoiceID() const { return warmVoiceID_; }
    bool warmTaskRunning() const { return warmTask_ != nullptr; }
    const std::optional<QUuid>& warmID() const { return warmID_; }
    SpeechWriter* writer() const { return writer_.get(); }

    // Derived, computed on every read.
    bool listening() const { return inputPhase_ != InputPhase::idle; }
    bool micActive() const { return inputPhase_ == InputPhase::capturing || inputPhase_ == InputPhase::detected; }
    std::optional<int> remainingSeconds() const;
    bool localVI() const;
    const LanguagePack& other() const;
    QString narration() const;
    bool showsProcedure() const;
    PelPose pose() const;
    bool canStartRush() const;

    // Moves, narration and the card.
    void select(const LanguagePack& pack);
    void read();
    void interrupt();
    void setContinuous(bool on);
    void showProcedure(bool open);
    void choose(DinnerShift::Action action, DinnerShift::Scene from, const std::optional<InputEvent>& event);
    void dismissAnswer();
    void edited();
    void setWaitForDone(bool on);
    void stop();
    void close();
    void deactivate();

    // The answer turn.
    void openAnswer();
    void checkAnswer();
    void confirm(const QUuid& id, const std::optional<InputEvent>& event);
    void doneSpeaking(const std::optional<InputEvent>& event);
    void listen();
    // What a local capture completes with: a text goes to the listener's
    // final callback, none to its unavailable one.
    std::function<void(const std::optional<QString>&)> localCompletion();
    // Self-check run only: starts the Vietnamese turn on a fabricated answer.
    void syntheticVI(const PcmBuffer& buffer);

    // The rush.
    static bool rushPress(const std::optional<InputEvent>& event);
    void startRush(const std::optional<RushChallenge>& set, const std::optional<InputEvent>& event);
    void rushChoose(const RushChallenge::Input& input, const QUuid& token, const std::optional<InputEvent>& event);
    void setCoaching(bool on);

    // Self-check hook: the utterance of the rush narration, registered with
    // the voice's events so the check can drive its progress. Refuses
    // (returns null, changes nothing) outside the self-check run, without a
    // rush or once closed.
    SpeechUtterancePtr prepareRushReadForQA();

signals:
    void willChange();
    void changed();

private:
    template <typename T>
    void publish(T& field, T value);

    void configureVoice();
    void cancelAudio();
    void resetInput();
    void cancelWarmup();
    void speak(const QString& text);
    void propose(const QString& text, bool heard);
    VietnameseTurn& makeLocalCapture();
    VoiceTurn::Handlers turnHandlers();
    void warmRushVoice(const QUuid& id);
    QString text(const QString& english) const { return language_(english); }

    std::optional<RushChallenge> rush_;
    DinnerShift state_;
    LanguagePack language_;
    bool coaching_ = false;
    bool continuous_ = false;
    bool reading_ = false;
    bool speaking_ = false;
    QString readAlong_;
    QString cue_;
    bool canRead_ = false;
    bool procedureOpen_ = false;
    bool answerOpen_ = false;
    std::optional<Proposal> proposal_;
    QString feedback_;
    InputPhase inputPhase_ = InputPhase::idle;
    bool waitForDone_ = false;
    bool waitingForDone_ = false;
    std::optional<Instant> turnLimit_;
    std::unique_ptr<VietnameseTurn> localCapture_;
    const PracticeProbe host_;
    QUuid turn_ = QUuid::createUuid();
    const bool qa_;
    Listener listener_{true};
    // The answer turn's handlers on the listener, in either language: in
    // scripted mode the checks answer through the listener.
    std::unique_ptr<EnglishTurn> listenerTurn_;
    TextTargetRef editor_;
    bool closed_ = false;
    Voice voice_;
    const QString preferredID_;
    std::optional<QString> warmVoiceID_;
    QTimer* warmTask_ = nullptr;
    std::optional<QUuid> warmID_;
    std::shared_ptr<SpeechWriter> writer_;
};
