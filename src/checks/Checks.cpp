#include "checks/Checks.h"

#include <QApplication>
#include <QtGlobal>

namespace Checks {

void run() {
    // One application object for the whole run; off screen without a display.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "pellax-tutor";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    Q_UNUSED(application);
}

}  // namespace Checks
