#pragma once

#include <QTimer>

#include <functional>

// A screen's redraw from its model: however many changes arrive in one turn
// of the event loop, the screen is rebuilt once, after the last of them.
// now() rebuilds at once and drops the one pending.
class Refresh {
public:
    Refresh(QObject* owner, std::function<void()> rebuild);

    void schedule();
    void now();
    // Drops the pending rebuild, for a screen that rebuilds itself first.
    void cancel() { timer_.stop(); }
    bool pending() const { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> rebuild_;
};
