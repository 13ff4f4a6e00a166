#pragma once

#include "partner/PartnerStudio.h"
#include "partner/StudioCues.h"
#include "partner/StudioEnvelope.h"
#include "practice/PartContext.h"
#include "publish/Published.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <chrono>
#include <memory>
#include <optional>
#include <stop_token>

class PartnerPractice;
class QTimer;
class StudioCompletion;
class StudioPlayer;

// The recorded question ("Studio") of one partner session: the learner's
// request, a clip prepared off the main thread within five seconds and
// played only if it is the pinned one, pause and resume, the frame and the
// caption phrases, and the scripted hooks. Every step is keyed by the studio
// token, so a late result of an abandoned preparation never touches it.
class PartnerPlayback final : public Published {
    Q_OBJECT

public:
    using Clock = std::chrono::steady_clock;
    using Instant = Clock::time_point;

    enum class State { idle, loading, playing, paused, unavailable };

    // A caption phrase of the recorded question and where it ends: the
    // character position (grapheme clusters, words joined by single spaces)
    // for the phrases of a display text, the sample for a clip's own cues.
    using Phrase = StudioCue;

    // Elapsed and total seconds of the clip and its loudness at that time.
    struct Frame {
        double elapsed = 0;
        double duration = 0;
        double level = 0;
    };

    // Reads its owner's language, clock and state through `context`; in
    // the self-check run (`qa`) no player opens.
    PartnerPlayback(PartContext& context, bool qa);
    ~PartnerPlayback() override;

    // Published.
    State studio() const { return state_; }

    // Not published; read by the checks and the screens.
    const QList<Phrase>& studioPhrases() const { return studioPhrases_; }
    const QUuid& studioToken() const { return studioToken_; }
    const std::optional<double>& studioBookmark() const { return studioBookmark_; }
    double qaTime() const { return qaTime_; }

    // Starts the recorded question of `practice`'s current case, unless
    // the owner is closed or away or a question already plays.
    void studioQuestion(const PartnerPractice& practice);
    void pauseStudio();
    void resumeStudio();
    bool studioActive() const;
    // Ends any playback; `failed` leaves it unavailable.
    void stopStudio(bool failed = false);
    // None until a clip's envelope is loaded.
    std::optional<Frame> studioFrame() const;
    // The end of a clip, or of a failed preparation, for that token.
    void finishStudio(const QUuid& token, bool success);
    // Scripted sessions only: a clip made ready without a player (token
    // none: the current one), and the simulated playback clock.
    void studioReadyForQA(std::optional<QUuid> token, std::optional<StudioEnvelope> envelope, double time = 0,
                          std::optional<QByteArray> wave = std::nullopt);
    void studioTimeForQA(double seconds);

    // The caption line heard at `elapsed` of `duration` seconds.
    QString studioLine(double elapsed, double duration) const;
    static QList<Phrase> phrases(const QString& text);

signals:
    // The clip is heard, or no longer; the caption line that goes with it.
    void speakingChanged(bool speaking);
    void captionChanged(const QString& caption);

private:
    void prepareStudio();
    void studioReady(std::shared_ptr<StudioPlayer> player, std::optional<StudioEnvelope> envelope, const QUuid& token,
                     std::optional<QList<StudioCue>> schedule);
    void endPreparation();
    void releaseStudioPlayer();
    bool preparationOver() const { return prepareUntil_ && now() >= *prepareUntil_; }
    Instant now() const;

    PartContext& context_;
    const bool qa_;
    // The question asked; a new case or language stops the playback first.
    std::optional<PartnerStudio::Question> question_;
    State state_ = State::idle;
    QList<Phrase> studioPhrases_;
    QUuid studioToken_ = QUuid::createUuid();
    std::optional<double> studioBookmark_;
    double qaTime_ = 0;
    // The loading job's stop source; a stop never waits for the job.
    std::optional<std::stop_source> loading_;
    // The preparation watchdog, a single-shot timer dropped with deleteLater.
    QPointer<QTimer> preparation_;
    std::optional<Instant> prepareUntil_;
    std::optional<StudioEnvelope> envelope_;
    std::shared_ptr<StudioPlayer> player_;
    QPointer<StudioCompletion> completion_;
};
