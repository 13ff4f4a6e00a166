#include "platform/QuietMessages.h"

#include <QtGlobal>
#include <cstdlib>

namespace {

void drop(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type == QtFatalMsg)
        std::abort();
}

}  // namespace

namespace QuietMessages {

void install() {
    qInstallMessageHandler(drop);
}

}  // namespace QuietMessages
