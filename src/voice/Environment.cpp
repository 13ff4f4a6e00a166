/*
 * Tells whether a window is in front, asking the `foreground` member first and the process's
 * probes otherwise.
 */
#include "voice/Environment.h"

#include "platform/AppState.h"

bool Environment::inFront(const QObject* window) const {
    if (foreground)
        return foreground(window);
    if (!AppState::active())
        return false;
    const QObject* key = AppState::keyWindow();
    return key != nullptr && (window == nullptr || key == window);
}
