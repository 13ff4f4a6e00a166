#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// Where the keyboard goes through a dictation that a screen's control
// started: the control that starts it gives way to Done while the
// microphone listens and to Cancel while it prepares or finishes; once the
// dictation ends, Done or Cancel give way to the control it was started
// from, else to the first of the screen's fallbacks that is there. Called
// at the end of a refresh with the control that had the focus before it.
class TurnFocus {
public:
    // True when it moved the focus.
    bool place(QWidget* scope, bool dictating, QWidget* before, const QList<QWidget*>& starters, QWidget* done,
               QWidget* cancel, const QList<QWidget*>& fallbacks);

private:
    QPointer<QWidget> from_;
    QPointer<QWidget> placed_;
};
