#pragma once

#include "course/LanguagePack.h"
#include "persona/PelEnums.h"
#include "platform/InputEvent.h"
#include "platform/Speech.h"
#include "practice/PartContext.h"
#include "practice/PracticeProbe.h"
#include "publish/Published.h"
#include "shift/DinnerShift.h"
#include "shift/RushChallenge.h"
#include "shift/ShiftAnswerTurn.h"
#include "shift/ShiftRush.h"
#include "shift/ShiftWarmup.h"
#include "voice/Environment.h"
#include "voice/Voice.h"

#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

// The controller of the dinner-shift practice and of its rush drill: holds
// the shift, reads the persona's lines with a voice of its own, shows the
// procedure card and applies the learner's moves. Its parts hold the rest:
// the running rush (ShiftRush), the answer turn (ShiftAnswerTurn) and the
// rush voice's warm-up (ShiftWarmup); whatever a part publishes the session
// announces as its own. Main thread only.
//
// Every published field announces itself with willChange() before it is
// assigned and changed() after, also for an equal value; the session's own
// fields also emit fieldsChanged(), each part its own changed(), so that a
// screen redraws only what shows the part that changed.
//
// It is its parts' context: they read its language, clock and machine
// there, and interrupt it there.
class ShiftSession final : public Published, private PartContext {
    Q_OBJECT

public:
    using Clock = ShiftAnswerTurn::Clock;
    using Instant = ShiftAnswerTurn::Instant;
    using Proposal = ShiftAnswerTurn::Proposal;
    using InputPhase = ShiftAnswerTurn::InputPhase;

    // `host` is what the shift may ask of the conversation that opened it;
    // the shift reads only its voice, held weakly. `environment` gives the
    // clock of the answer turn, the listener's machine and whether the
    // application is in front (without a probe of its own: AppState's, and
    // with none installed the application counts as inactive and no window
    // as key, so no microphone opens).
    ShiftSession(const LanguagePack& language, const QString& selected = QString(), bool qa = false,
                 PracticeProbe host = PracticeProbe(), Environment environment = {}, QObject* parent = nullptr);
    ~ShiftSession() override;

    // The parts.
    ShiftAnswerTurn& answer() { return answer_; }
    const ShiftRush& rushPart() const { return rush_; }
    const ShiftWarmup& warmup() const { return warmup_; }

    // Published.
    const std::optional<RushChallenge>& rush() const { return rush_.challenge_; }
    const DinnerShift& state() const { return state_; }
    const LanguagePack& language() const override { return language_; }
    bool coaching() const { return rush_.coaching_; }
    bool continuous() const { return continuous_; }
    bool reading() const { return reading_; }
    bool speaking() const { return speaking_; }
    const QString& readAlong() const { return readAlong_; }
    const QString& cue() const { return cue_; }
    bool canRead() const { return canRead_; }
    bool procedureOpen() const { return procedureOpen_; }
    bool answerOpen() const { return answer_.open_; }
    const std::optional<Proposal>& proposal() const { return answer_.proposal_; }
    const QString& feedback() const { return answer_.feedback_; }
    InputPhase inputPhase() const { return answer_.spoken_.phase(); }
    bool waitForDone() const { return answer_.waitForDone_; }

    // Not published; read by the screens and the checks.
    bool waitingForDone() const { return answer_.waitingForDone_; }
    TextTarget* editor() const { return answer_.editor_.get(); }
    Listener& listener() { return answer_.listener_; }
    Voice* parentVoice() const { return host_.voice.get(); }
    bool qa() const { return qa_; }
    bool closed() const override { return closed_; }
    Voice& voice() { return voice_; }

    // Derived, computed on every read.
    bool listening() const { return answer_.spoken_.active(); }
    bool micActive() const { return answer_.spoken_.micActive(); }
    std::optional<int> remainingSeconds() const { return answer_.spoken_.remainingSeconds(); }
    bool localVI() const { return answer_.localVI(); }
    const LanguagePack& other() const;
    QString narration() const;
    bool showsProcedure() const;
    PelPose pose() const;
    bool canStartRush() const;

    // Moves, narration and the card.
    void select(const LanguagePack& pack);
    void read();
    void interrupt() override;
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
    std::function<void(const std::optional<QString>&)> localCompletion() { return answer_.localCompletion(); }

    // The rush.
    static bool rushPress(const std::optional<InputEvent>& event) { return ShiftRush::press(event); }
    void startRush(const std::optional<RushChallenge>& set, const std::optional<InputEvent>& event);
    void rushChoose(const RushChallenge::Input& input, const QUuid& token, const std::optional<InputEvent>& event);
    void setCoaching(bool on);

    // Self-check hook: the utterance of the rush narration, registered with
    // the voice's events so the check can drive its progress. Refuses
    // (returns null, changes nothing) outside the self-check run, without a
    // rush or once closed.
    SpeechUtterancePtr prepareRushReadForQA();

signals:
    // One of the session's own fields was written; emitted between the
    // write and changed(). Its parts announce their own.
    void fieldsChanged();

private:
    template <typename T>
    void store(T& field, std::type_identity_t<T> value) {
        publish(field, std::move(value), &ShiftSession::fieldsChanged);
    }
    const Environment& environment() const override { return environment_; }
    bool inForeground() const override;
    // Nothing of the session's or its parent's is being heard, and the rush
    // is still there to be read.
    bool quiet() const override;
    void configureVoice();
    void cancelAudio();
    void speak(const QString& text);

    const Environment environment_;
    ShiftRush rush_;
    DinnerShift state_;
    LanguagePack language_;
    bool continuous_ = false;
    bool reading_ = false;
    bool speaking_ = false;
    QString readAlong_;
    QString cue_;
    bool canRead_ = false;
    bool procedureOpen_ = false;
    ShiftAnswerTurn answer_;
    const PracticeProbe host_;
    const bool qa_;
    bool closed_ = false;
    Voice voice_;
    const QString preferredID_;
    ShiftWarmup warmup_;
};
