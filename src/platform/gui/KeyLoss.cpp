/*
 * Remembers the last focus window and, when Qt reports another, finds the top-level widget behind
 * the old one and emits resigned() for it.
 */
#include "platform/gui/KeyLoss.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

KeyLoss& KeyLoss::instance() {
    static KeyLoss* watcher = new KeyLoss;
    return *watcher;
}

KeyLoss::KeyLoss() : last_(QGuiApplication::focusWindow()) {
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &KeyLoss::focusChanged);
}

void KeyLoss::report(QWidget* window) {
    if (window != nullptr)
        emit instance().resigned(window);
}

void KeyLoss::focusChanged(QWindow* now) {
    QPointer<QWindow> previous = last_;
    last_ = now;
    // A window destroyed in the meantime has cleared its QPointer and goes unreported.
    if (!previous || previous == now)
        return;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == previous) {
            emit resigned(top);
            return;
        }
    }
}
