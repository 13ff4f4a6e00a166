/*
 * Keeps one maker for the whole process; setting another replaces it, and setting an empty one
 * makes courseWindow stop the run.
 */
#include "checks/CourseWindow.h"

#include "checks/Harness.h"

#include <QString>
#include <utility>

namespace Checks {

namespace {

CourseWindowMaker& maker() {
    static CourseWindowMaker installed;
    return installed;
}

}  // namespace

void setCourseWindow(CourseWindowMaker make) {
    maker() = std::move(make);
}

QWidget* courseWindow(Session& session) {
    if (!maker())
        CHECK_FATAL(QStringLiteral("no course window installed"));
    return maker()(session);
}

}  // namespace Checks
