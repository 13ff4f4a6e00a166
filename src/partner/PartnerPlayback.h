#pragma once

#include "partner/StudioCues.h"
#include "partner/StudioEnvelope.h"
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

class LanguagePack;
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

    // What the playback asks of the session that owns it.
    class Host {
    public:
        virtual ~Host() = default;
        virtual Instant now() const = 0;
        virtual bool qa() const = 0;
        virtual bool closed() const = 0;
        virtual bool inForeground() const = 0;
        // The café or a card game holds the screen.
        virtual bool occupied() const = 0;
        // Nothing else sounds or listens.
        virtual bool quiet() const = 0;
        virtual const PartnerPractice& practice() const = 0;
        virtual const LanguagePack& language() const = 0;
        virtual void interrupt() = 0;
        virtual void setSpeaking(bool speaking) = 0;
        virtual void setCaption(const QString& caption) = 0;
    };

    explicit PartnerPlayback(Host& host);
    ~PartnerPlayback() override;

    // Published.
    State studio() const { return state_; }

    // Not published; read by the checks and the screens.
    const QList<Phrase>& studioPhrases() const { return studioPhrases_; }
    const QUuid& studioToken() const { return studioToken_; }
    const std::optional<double>& studioBookmark() const { return studioBookmark_; }
    double qaTime() const { return qaTime_; }

    void studioQuestion();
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

private:
    void prepareStudio();
    void studioReady(std::shared_ptr<StudioPlayer> player, std::optional<StudioEnvelope> envelope, const QUuid& token,
                     std::optional<QList<StudioCue>> schedule);
    void endPreparation();
    void releaseStudioPlayer();
    bool preparationOver() const { return prepareUntil_ && host_.now() >= *prepareUntil_; }

    Host& host_;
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
