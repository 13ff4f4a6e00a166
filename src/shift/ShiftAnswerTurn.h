#pragma once

#include "platform/InputEvent.h"
#include "platform/PcmBuffer.h"
#include "platform/TextTarget.h"
#include "practice/PartContext.h"
#include "publish/Published.h"
#include "shift/DinnerShift.h"
#include "voice/Environment.h"
#include "voice/Listener.h"
#include "voice/SpokenTurn.h"
#include "voice/VietCapture.h"
#include "voice/VoiceTurn.h"

#include <QString>
#include <QUuid>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class LanguagePack;

// The answer-in-your-words panel of the dinner shift: one typed or spoken
// answer, matched to an action of the current scene and held as a proposal
// until the learner confirms it. Every spoken turn has an identifier of its
// own, and whatever an earlier turn reports is dropped. Main thread only.
//
// It reads the language of the practice that owns it, through its context,
// at every match, against the scene it was shown for.
class ShiftAnswerTurn final : public Published {
    Q_OBJECT

public:
    using Clock = SpokenTurn::Clock;
    using Instant = SpokenTurn::Instant;

    // A matched action waiting for the learner's confirmation. Only const
    // views of it are handed out.
    struct Proposal {
        QUuid id = QUuid::createUuid();  // fresh for every proposal
        DinnerShift::Action action{};
        // From speech (true) or typed (false).
        bool heard = false;
    };

    // Idle, preparing, listening (the learner may speak), detected (a voice
    // was heard), processing (the answer is being decoded).
    using InputPhase = SpokenTurn::Phase;

    // In the self-check run (`qa`) answers come only through the listener
    // or a fabricated recording, never a microphone.
    ShiftAnswerTurn(PartContext& context, bool qa, QObject* parent = nullptr);
    ~ShiftAnswerTurn() override;

    // The answer panel registers its draft editor here (held weakly).
    void setEditor(TextTarget* editor) { editor_ = TextTargetRef(editor); }
    // Self-check run only: starts the Vietnamese capture on a fabricated
    // answer in place of the microphone.
    void syntheticVI(const PcmBuffer& buffer);

private:
    // The session is the turn's one public face: it reads the turn's state
    // and makes its moves behind its own guards (closed, a running rush,
    // audio still playing); nobody else may skip those.
    friend class ShiftSession;

    bool localVI() const;
    // What a local capture completes with: a text goes to the turn's final
    // handler, none to its unavailable one.
    std::function<void(const std::optional<QString>&)> localCompletion();

    // Opens the panel for an answer to `scene`; the owner dismisses it
    // before the scene changes.
    void show(DinnerShift::Scene scene);
    // Ends the turn, clears the draft and closes the panel.
    void dismiss();
    // A spoken turn: prepare() arms its handlers; the owner then opens the
    // microphone or reports why it cannot.
    void prepare();

    // The input reset: a fresh turn, no capture, no feedback, no proposal.
    void edited();
    // edited(), and the draft emptied.
    void reset();
    void setWaitForDone(bool on);
    // Proposes the typed draft.
    void check();
    // The action a deliberate confirmation of proposal `id` applies, if any.
    std::optional<DinnerShift::Action> confirmation(const QUuid& id, const std::optional<InputEvent>& event) const;
    void doneSpeaking(const std::optional<InputEvent>& event);
    void capture();
    void refuse();

    void propose(const QString& text, bool heard);
    VietnameseTurn& makeLocalCapture();
    VoiceTurn::Handlers handlers();
    QString text(const QString& english) const;

    PartContext& context_;
    const bool qa_;
    const Environment environment_;
    bool open_ = false;
    DinnerShift::Scene scene_ = DinnerShift::Scene::intro;
    std::optional<Proposal> proposal_;
    QString feedback_;
    bool waitForDone_ = false;
    bool waitingForDone_ = false;
    // The turn itself: its phase, token, deadline and what is left of it.
    SpokenTurn spoken_{environment_.clock};
    Listener listener_{true, environment_.listener};
    // The turn's handlers on the listener, in either language: in scripted
    // mode the checks answer through the listener.
    std::unique_ptr<EnglishTurn> listenerTurn_;
    TextTargetRef editor_;
};
