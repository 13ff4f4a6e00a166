/*
 * A zero-interval single-shot timer folds repeated schedule() calls into one rebuild; destroying
 * the owner disconnects it.
 */
#include "kit/gui/Refresh.h"

Refresh::Refresh(QObject* owner, std::function<void()> rebuild) : rebuild_(std::move(rebuild)) {
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, owner, [this] { rebuild_(); });
}

void Refresh::schedule() {
    if (!timer_.isActive())
        timer_.start();
}

void Refresh::now() {
    timer_.stop();
    rebuild_();
}
