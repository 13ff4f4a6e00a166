#pragma once

#include <QObject>

// Tells when the machine is about to sleep: logind's PrepareForSleep(true) on
// the system bus. Where there is no system bus, or no logind on it, there
// is no notice.
class SleepWatch : public QObject {
    Q_OBJECT

public:
    explicit SleepWatch(QObject* parent = nullptr);

signals:
    void willSleep();

private slots:
    void prepareForSleep(bool start);
};
