/*
 * Subscribes to logind's sleep signal and passes on only its going-to-sleep half.
 */
#include "app/SleepWatch.h"

#include <QDBusConnection>

SleepWatch::SleepWatch(QObject* parent) : QObject(parent) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return;
    // The slot is found by this text at run time, so its name and bool parameter must stay in
    // step.
    bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                SLOT(prepareForSleep(bool)));
}

void SleepWatch::prepareForSleep(bool start) {
    // The same signal with false says the machine has woken up.
    if (start)
        emit willSleep();
}
