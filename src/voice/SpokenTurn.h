#pragma once

#include "platform/PcmBuffer.h"
#include "publish/Published.h"
#include "voice/ModelClock.h"
#include "voice/VietCapture.h"
#include "voice/VoiceTurn.h"

#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

// One spoken turn of a model (dictation, an answer, a question): its phase,
// its token, its deadline on the model's clock and the capture that
// runs it. Every move of the phase is published (willChange(), the write,
// phaseChanged(), changed()); the owner forwards these as its own. Work of
// another turn carries an old token and is refused. Main thread only.
class SpokenTurn final : public Published {
    Q_OBJECT

public:
    using Clock = ModelClock::Steady;
    using Instant = ModelClock::Instant;

    // Preparing: the capture is being opened. Listening: the learner may
    // speak. Detected: a voice was heard. Processing: the final text is
    // being made.
    enum class Phase { idle, preparing, listening, detected, processing };

    // `vietnamese` tells whether a Vietnamese recognizer is there (empty:
    // the installed recognizer program).
    explicit SpokenTurn(ModelClock clock = {}, std::function<bool()> vietnamese = {}, QObject* parent = nullptr);
    // Stops the capture silently; nothing is published.
    ~SpokenTurn() override;

    Phase phase() const { return phase_; }
    const QUuid& token() const { return token_; }
    const std::optional<Instant>& deadline() const { return deadline_; }
    Instant now() const { return clock_.instant(); }

    // In `phase` the learner may speak: the microphone is on.
    static bool micOn(Phase phase) { return phase == Phase::listening || phase == Phase::detected; }

    // A turn runs; the learner may speak; the final text is being made.
    bool active() const { return phase_ != Phase::idle; }
    bool micActive() const { return micOn(phase_); }
    bool processing() const { return phase_ == Phase::processing; }
    // `token` is the running turn's.
    bool current(const QUuid& token) const { return active() && token == token_; }
    // The deadline is set and has not come; it is set and has come.
    bool inTime() const { return deadline_ && now() < *deadline_; }
    bool overdue() const { return deadline_ && !(now() < *deadline_); }
    // Whole seconds left while the learner may speak, rounded up; 0 once
    // the deadline has passed.
    std::optional<int> remainingSeconds() const;

    // A new turn: a new token, preparing, no deadline, no capture.
    QUuid begin();
    // The capture has opened: listening until the capture's own deadline,
    // or `fallback` when it has none. Only from preparing.
    bool start(const QUuid& token, std::optional<Instant> fallback = std::nullopt);
    // A voice was heard. Only while listening.
    bool hear(const QUuid& token);
    // The input ends; the final text is being made. Only while the learner
    // may speak.
    bool finish(const QUuid& token);
    // Ends the turn, also an idle one: a new token, idle, the deadline and
    // its expiry cancelled, the capture stopped.
    void end();

    // Moves the deadline; `expired`, if given, runs at it on the main thread
    // unless the turn or its deadline has changed by then.
    void setDeadline(Instant at, std::function<void()> expired = {});

    // The capture of the running turn, if any.
    VoiceTurn* capture() const { return capture_.get(); }
    // The capture when it is a Vietnamese one this turn made.
    VietnameseTurn* vietnamese() const { return vietnamese_; }
    // Holds `capture` as the running turn's, stopping one held before.
    void hold(std::shared_ptr<VoiceTurn> capture);
    // The Vietnamese recognizer is there: the owner's answer, else the
    // installed recognizer program.
    bool vietnameseAvailable() const;
    // A Vietnamese capture from the microphone (1024-frame buffers), held as
    // the running turn's; without an answer it reports `reason`.
    VietnameseTurn& captureVietnamese(bool waitForDone, const VoiceTurn::Handlers& handlers,
                                      const QString& reason = QString());
    // Stops the capture; it is released once the call it may be inside of
    // has returned.
    void dropCapture();

    // Self-check run only: a Vietnamese capture on a fabricated answer, while
    // the turn prepares and a Vietnamese recognizer is there. The caller decides
    // whether its turn may take one (scripted mode, Vietnamese).
    bool syntheticVI(const PcmBuffer& buffer, bool waitForDone, const VoiceTurn::Handlers& handlers,
                     const QString& reason = QString());
    // The same for a stream of buffers at `rate` (8 to 192 kHz), in the
    // self-check run, when no capture runs yet; an empty feed when refused.
    VietCapture::Feed syntheticVIStream(double rate, bool waitForDone, const VoiceTurn::Handlers& handlers,
                                        const QString& reason = QString());

signals:
    void phaseChanged();

private:
    bool move(const QUuid& token, std::initializer_list<Phase> from, Phase to);
    void cancelExpiry();
    bool mayTakeSynthetic() const;

    ModelClock clock_;
    std::function<bool()> vietnameseThere_;
    Phase phase_ = Phase::idle;
    QUuid token_ = QUuid::createUuid();
    std::optional<Instant> deadline_;
    ModelClock::Cancel expiry_;
    std::shared_ptr<VoiceTurn> capture_;
    VietnameseTurn* vietnamese_ = nullptr;
};
