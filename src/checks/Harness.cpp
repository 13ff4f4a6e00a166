#include "checks/Harness.h"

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

}  // namespace Checks
