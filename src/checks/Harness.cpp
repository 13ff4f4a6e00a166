#include "checks/Harness.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace Checks {

void fail(const char* kind, const char* file, int line, const QString& detail) {
    std::fflush(stdout);
    if (detail.isEmpty())
        std::fprintf(stderr, "self-check stopped: %s at %s:%d\n", kind, file, line);
    else
        std::fprintf(stderr, "self-check stopped: %s at %s:%d: %s\n", kind, file, line, detail.toUtf8().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

void report(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void spinUntil(std::chrono::steady_clock::time_point deadline) {
    using namespace std::chrono;
    while (steady_clock::now() < deadline) {
        QEventLoop loop;
        const auto left = ceil<milliseconds>(deadline - steady_clock::now());
        QTimer::singleShot(std::max(milliseconds(0), left), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

void spin(std::chrono::steady_clock::duration span) {
    spinUntil(std::chrono::steady_clock::now() + span);
}

QString seconds(std::chrono::steady_clock::duration elapsed) {
    return QString::number(std::chrono::duration<double>(elapsed).count(), 'g', 6) + QStringLiteral(" seconds");
}

}  // namespace Checks
