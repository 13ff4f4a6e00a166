/*
 * Installs a Qt message handler that discards everything but fatal messages; an atomic flag, set
 * while the display is being opened, picks how those end the process.
 */
#include "platform/QuietMessages.h"

#include <unistd.h>
#include <QtGlobal>
#include <atomic>
#include <cstdlib>

namespace {

std::atomic<bool> opening{false};

void drop(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type != QtFatalMsg)
        return;
    if (opening) {
        // Start-up's one failure status; Qt's own text is not passed on.
        static const char line[] = "pellax-tutor: could not open the display\n";
        [[maybe_unused]] auto n = write(STDERR_FILENO, line, sizeof line - 1);
        // _exit skips exit handlers and static destructors, so no half-started state is torn down.
        _exit(77);
    }
    std::abort();
}

}  // namespace

namespace QuietMessages {

void install() {
    qInstallMessageHandler(drop);
}

void openingDisplay() {
    opening = true;
}

void displayOpened() {
    opening = false;
}

}  // namespace QuietMessages
