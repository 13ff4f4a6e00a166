#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "partner/PartnerPlayback.h"
#include "persona/gui/PelFigureLayer.h"
#include "persona/gui/PelScene.h"
#include "persona/gui/PelStage.h"

class FitLabel;
class PartnerSession;

// Pel speaking the recorded question, drawn from one playback frame: the
// figure's mouth follows the clip's loudness.
class StudioStage : public QWidget {
    Q_OBJECT

public:
    explicit StudioStage(QWidget* parent = nullptr);

    void setScene(const PelScene& scene);
    const PelScene& scene() const { return scene_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PelScene scene_;
    PelStageLayer layer_;
    PelFigureLayer figure_;
};

// The slim progress bar of a playing clip: a translucent white track with
// the ice fill over the played fraction. One element for assistive
// technology: named with the guide's status, the time text as its value.
class StudioProgress : public QWidget {
    Q_OBJECT

public:
    explicit StudioProgress(QWidget* parent = nullptr);

    // Clamped to 0...1; anything not finite counts as 0.
    void setFraction(double fraction);
    double fraction() const { return fraction_; }
    void setTimes(double elapsed, double duration);
    double elapsed() const { return elapsed_; }
    double duration() const { return duration_; }
    // "2.5 / 7.5 s", a full stop in every locale.
    const QString& timeText() const { return time_; }
    static QString timeText(double elapsed, double duration);
    // Where the fill ends, in the bar's own pixels.
    qreal fillWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double fraction_ = 0;
    double elapsed_ = 0;
    double duration_ = 0;
    QString time_;
};

// The time text beside the bar, in digits of equal width. Assistive
// technology skips it: the bar carries it as its value.
class StudioTime : public QWidget {
    Q_OBJECT

public:
    explicit StudioTime(QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return text_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

// What the guide card shows while the studio plays or pauses the recorded
// question: Pel speaking to the clip, the line being heard and the
// progress with its seconds. Playing, it is drawn anew every 0.04 s (every
// 0.25 s with reduced motion) while shown; paused, once per refresh. Each
// drawing reads the session's playback frame once.
class StudioPlaybackView : public QWidget {
    Q_OBJECT

public:
    explicit StudioPlaybackView(PartnerSession* session, QWidget* parent = nullptr);

    // Reads the session: the state decides whether the clock runs, and the
    // frame is drawn at once.
    void refresh();

    // Follows the desktop's animation setting until set here.
    bool reduceMotion() const;
    void setReduceMotion(bool reduce);

    // Milliseconds between drawings; 0 while the clock stands.
    int tickInterval() const { return timer_.isActive() ? timer_.interval() : 0; }
    // The frame of the last drawing.
    const std::optional<PartnerPlayback::Frame>& frame() const { return frame_; }

    static constexpr int playingInterval = 40;
    static constexpr int reducedInterval = 250;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void tick();
    void updateClock();
    void fitLine(const QString& line);

    QPointer<PartnerSession> model_;
    std::optional<bool> reduceMotion_;
    std::optional<PartnerPlayback::Frame> frame_;
    QTimer timer_;
    QString fittedLine_;
    int fittedWidth_ = -1;

    StudioStage* stage_;
    QWidget* below_;
    FitLabel* line_;
    QWidget* row_;
    StudioProgress* progress_;
    StudioTime* time_;
};
