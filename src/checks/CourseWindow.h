#pragma once

#include <functional>

class QWidget;
class Session;

// The course window, as the checks draw it. The window is above the checks:
// whoever runs them with the real window (the application, a test that
// links the window) installs the maker first.
namespace Checks {

using CourseWindowMaker = std::function<QWidget*(Session& session)>;

void setCourseWindow(CourseWindowMaker make);
// A new course window over `session`, owned by the caller; stops the run
// when no maker is installed.
QWidget* courseWindow(Session& session);

}  // namespace Checks
