#pragma once

class QWidget;
class Session;

namespace Checks {

// The scripted run (--qa) of the live tutor in its course window: real speech,
// scripted hearing and synthetic microphone audio. Starts a task on the main
// thread and returns at its first wait; the task prints its "QA " lines and
// the verdict, then ends the process: status 1 on a failure, the
// application's normal termination on a pass. `contentView` is the window's
// content, rendered for the snapshots that TUTOR_QA_OUTPUT asks for.
void exercise(Session& session, QWidget* contentView);

}  // namespace Checks
