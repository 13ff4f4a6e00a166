#pragma once

// The capture-deadline suite of the self-check run: the silence end point,
// the hard limit and delivery after stop of Listener with CaptureWindow.
namespace Checks {

void captureDeadlines();

}  // namespace Checks
