/*
 * Paints an animated figure over a round glow, with a timer that asks for repaints and a steady
 * clock that gives the animation its time. Each paint builds its frame afresh from the pose, the
 * cue and the time since began_, so late or skipped ticks do not slow the motion. refreshClock()
 * decides whether the timer runs, and whatever changes visibility or motion has to call it.
 */
#include "shift/gui/CounterPel.h"

#include <QPainter>
#include <QRadialGradient>

#include "kit/gui/Controls.h"
#include "kit/gui/Theme.h"
#include "persona/gui/Avatar.h"
#include "persona/gui/PelDraw.h"
#include "shift/gui/Kitchen.h"

CounterPel::CounterPel(PelPose pose, const QString& cue, QWidget* parent)
    : QWidget(parent), pose_(pose), cue_(cue), began_(std::chrono::steady_clock::now()) {
    // Decoration: nothing here to read or press.
    hideFromAssistiveTechnology(staticMetaObject);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    timer_.setInterval(frameInterval);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Checked on each tick, so reduced motion switched on in the desktop stops the timer here,
        // and the update() below then paints the still frame.
        refreshClock();
        update();
    });
}

void CounterPel::set(PelPose pose, const QString& cue) {
    if (pose != pose_)
        began_ = std::chrono::steady_clock::now();
    // Compared before the members are overwritten, or it would be true every time.
    const bool same = pose == pose_ && cue == cue_;
    pose_ = pose;
    cue_ = cue;
    refreshClock();
    if (!same)
        update();
}

bool CounterPel::reduceMotion() const {
    return reduceOverride_ >= 0 ? reduceOverride_ == 1 : Avatar::desktopReducesMotion();
}

void CounterPel::setReduceMotion(bool reduce) {
    reduceOverride_ = reduce ? 1 : 0;
    refreshClock();
    update();
}

PelFrame CounterPel::frame() const {
    const bool still = reduceMotion();
    // Seconds since the pose began; a still figure is held at time 0 and gets no cue either.
    const double t = still ? 0 : std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count();
    return PelFrame(pose_, t, still ? QString() : cue_.toLower(), still, PelAvatar::pel, std::nullopt,
                    PelAttention::none);
}

void CounterPel::refreshClock() {
    const bool moving = isVisible() && !reduceMotion();
    if (moving && !timer_.isActive())
        timer_.start();
    else if (!moving && timer_.isActive())
        timer_.stop();
}

void CounterPel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refreshClock();
}

void CounterPel::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    refreshClock();
}

void CounterPel::paintEvent(QPaintEvent*) {
    const double w = width();
    const double h = height();
    if (w <= 0 || h <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The glow keeps its radii in view points whatever the figure's scale.
    QRadialGradient glow(QPointF(w / 2, h / 2), 56);
    // Stops are fractions of the radius 56: full tint out to 10, then a fade to nothing at 56.
    // Beyond that the gradient pads with its last, transparent colour.
    glow.setColorAt(10.0 / 56.0, Theme::alpha(Kitchen::mint(), 0.22));
    glow.setColorAt(1.0, Theme::alpha(Kitchen::mint(), 0.0));
    glow.setColorAt(0.0, Theme::alpha(Kitchen::mint(), 0.22));
    painter.fillRect(rect(), glow);

    // The shorter side sets the scale. At 420 by 210, s is 1 and the figure's offset is 20, 4.
    const double s = std::min(w, h) / 210.0;
    if (s <= 0)
        return;
    painter.save();
    PelContext context(painter);
    const PelContext figure = context.placed(w / 2 - 190 * s, h / 2 - 101 * s).scaled(s, s);
    frame().character(figure);
    painter.restore();
}
