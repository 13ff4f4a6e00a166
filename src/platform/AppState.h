#pragma once

#include <QObject>
#include <functional>

// Whether the application is in front and which of its windows has the
// keyboard, for the models that may only listen or act while the learner is
// working in them. One process-wide source, set and read on the main thread;
// the application installs probes over the window system, tests their own.
// Without a probe the application is inactive and no window is key.
namespace AppState {

void setActiveProbe(std::function<bool()> probe);
void setKeyWindowProbe(std::function<QObject*()> probe);

bool active();
// The identity of the key window (a top-level widget), or null.
QObject* keyWindow();

}  // namespace AppState
