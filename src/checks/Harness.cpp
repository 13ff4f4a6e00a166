/*
 * Ends the process on the first failed check, prints result lines, and keeps Qt events flowing
 * while a suite waits. A failed write in report goes through fail, so lost output also ends the
 * run with status 1.
 */
#include "checks/Harness.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Checks {

void fail(const char* kind, const char* file, int line, const QString& detail) {
    // _Exit runs no destructors and need not flush stdio, so earlier output is pushed out by hand.
    std::fflush(stdout);
    if (detail.isEmpty())
        std::fprintf(stderr, "self-check stopped: %s at %s:%d\n", kind, file, line);
    else
        std::fprintf(stderr, "self-check stopped: %s at %s:%d: %s\n", kind, file, line, detail.toUtf8().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

void report(const QString& line) {
    // Cleared so a stale error isn't reported; if the failing call sets none, EIO stands in.
    errno = 0;
    const bool written = std::fputs(line.toUtf8().constData(), stdout) >= 0 && std::fputc('\n', stdout) != EOF &&
                         std::fflush(stdout) == 0;
    // A run whose report was not written did not pass.
    if (!written) {
        const int error = errno;
        fail("fatal error", __FILE__, __LINE__,
             QStringLiteral("cannot write the report to standard output: %1")
                 .arg(QString::fromLocal8Bit(std::strerror(error != 0 ? error : EIO))));
    }
}

void spinUntil(std::chrono::steady_clock::time_point deadline) {
    using namespace std::chrono;
    while (steady_clock::now() < deadline) {
        QEventLoop loop;
        // Rounded up, so 0.4 ms left waits 1 ms rather than 0.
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
