#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <chrono>

#include "persona/PelEnums.h"
#include "persona/gui/PelFrame.h"

// Pel at the restaurant counter: the figure for the session's pose and
// spoken word over a soft mint glow, redrawn at most 24 times a second
// while shown, and still under the desktop's reduce-motion setting. The
// pose's clock restarts only when the pose changes. Hidden from assistive
// technology.
class CounterPel : public QWidget {
    Q_OBJECT

public:
    CounterPel(PelPose pose, const QString& cue, QWidget* parent = nullptr);

    void set(PelPose pose, const QString& cue);
    PelPose pose() const { return pose_; }
    const QString& cue() const { return cue_; }

    // Follows the desktop until set here.
    bool reduceMotion() const;
    void setReduceMotion(bool reduce);

    bool animating() const { return timer_.isActive(); }
    // The frame drawn at this moment.
    PelFrame frame() const;
    std::chrono::steady_clock::time_point began() const { return began_; }

    static constexpr int frameInterval = 42;  // ms

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refreshClock();

    PelPose pose_;
    QString cue_;
    std::chrono::steady_clock::time_point began_;
    int reduceOverride_ = -1;  // -1: the desktop's setting
    QTimer timer_;
};
