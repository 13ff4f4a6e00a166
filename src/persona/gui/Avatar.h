#pragma once

#include <QColor>
#include <QDBusVariant>
#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "kit/gui/Ahead.h"
#include "persona/PelEnums.h"
#include "persona/gui/PelFigureLayer.h"
#include "persona/gui/PelScene.h"
#include "persona/gui/PelStage.h"

// The animated persona. Keeps the clock of the current pose and paints a
// fresh scene at no more than 24 frames a second while anything moves; the
// backdrop and the parts of the figure that only move are kept as pictures
// until what they show changes, and each tick repaints only the rectangle
// the figure moved in (nothing when the frame is the last one). Has no size
// of its own and is hidden from assistive technology.
class Avatar : public QWidget {
    Q_OBJECT

public:
    Avatar(PelPose pose, const QString& cue, bool solved, PelAvatar avatar, PelSky sky,
           PelAttention attention = PelAttention::none, QWidget* parent = nullptr);

    // The host's new values. A change of pose or attention restarts the
    // clock; solved turning true marks the moment of acceptance.
    void set(PelPose pose, const QString& cue, bool solved, PelAvatar avatar, PelSky sky,
             PelAttention attention = PelAttention::none);

    PelPose pose() const { return pose_; }
    const QString& cue() const { return cue_; }
    bool solved() const { return solved_; }
    PelAvatar avatar() const { return avatar_; }
    PelSky sky() const { return sky_; }
    PelAttention attention() const { return attention_; }

    // Follows the desktop's animation setting until set here.
    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduce);
    // The desktop's animation setting as last heard (asked once per process).
    static bool desktopReducesMotion();

    // Whether the clock ticks: shown, motion allowed and not paused.
    bool animating() const { return timer_.isActive(); }
    // What the avatar shows at this moment.
    PelScene scene() const;

    // Draws the picture through a rounded rectangle with smooth corners and
    // strokes a hairline of that colour along it.
    void setRoundedFrame(qreal radius, const QColor& border);

    // Paints what lies behind the avatar in a region of it (in its own
    // coordinates). With it the avatar paints every one of its pixels, and
    // nothing behind it is painted again for a frame.
    using Underlay = std::function<void(QPainter&, const QRect&)>;
    void setUnderlay(Underlay underlay);

    static constexpr int frameInterval = 42;  // ms: at most 24 frames a second

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void desktopSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void refreshClock(bool visible);
    void tick();
    // Shows the scene of this moment, all of it.
    void showNow();
    void paintScene(QPainter& painter, const QRect& region);
    // The picture through the rounded frame, for a region reaching a corner.
    void paintFramed(QPainter& painter, const QImage& picture);
    bool reachesCorner(const QRect& region) const;
    void paintBorder(QPainter& painter, const QRect& region);

    // The first frame, drawn on workers from the moment the avatar has its
    // size until it first paints (while the window is being mapped), through
    // the rounded frame when there is one.
    struct Prepared {
        PelScene scene;
        QSize size;
        qreal ratio = 1;
        qreal radius = 0;
        QColor border;
        QImage image;
        PelStageLayer layer;
    };
    void prepareFirstFrame();
    bool paintPrepared(QPainter& painter);

    PelPose pose_;
    QString cue_;
    bool solved_;
    PelAvatar avatar_;
    PelSky sky_;
    PelAttention attention_;
    bool reduceMotion_;
    bool motionOverridden_ = false;
    double began_;
    double acceptedAt_;
    QTimer timer_;
    PelStageLayer layer_;
    PelFigureLayer figure_;
    // The frame on screen (or about to be) and where its figure lies.
    PelScene shown_;
    QRectF shownBounds_;
    Underlay underlay_;
    qreal radius_ = 0;
    QColor border_;
    QImage borderImage_;
    bool painted_ = false;
    Ahead<Prepared> prepared_;
};
