#pragma once

#include <QProcess>
#include <QString>
#include <QtGlobal>

// A null sink of one test's own on the test run's sound server, its monitor
// the default source of this process only: other tests play speech into the
// run's shared sink meanwhile.
class PrivateSink {
public:
    explicit PrivateSink(QString sinkName) : name(std::move(sinkName)) {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                                              QStringLiteral("sink_name=") + name});
        if (!pactl.waitForFinished(10000) || pactl.exitCode() != 0)
            return;
        module_ = QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
        qputenv("PULSE_SOURCE", (name + QStringLiteral(".monitor")).toUtf8());
    }
    ~PrivateSink() {
        qunsetenv("PULSE_SOURCE");
        if (!module_.isEmpty())
            QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("unload-module"), module_});
    }
    PrivateSink(const PrivateSink&) = delete;
    PrivateSink& operator=(const PrivateSink&) = delete;

    bool ready() const { return !module_.isEmpty(); }

    const QString name;

private:
    QString module_;
};
