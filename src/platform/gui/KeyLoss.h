#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

class QWidget;

// Reports the top-level widget of each window that loses the keyboard: the
// previous focus window at every change of QGuiApplication's focus window,
// also when the application itself goes inactive. A check can report a
// window itself. Main thread only.
class KeyLoss : public QObject {
    Q_OBJECT

public:
    static KeyLoss& instance();

    // As if `window` had just lost the keyboard.
    static void report(QWidget* window);

signals:
    void resigned(QWidget* window);

private:
    KeyLoss();
    void focusChanged(QWindow* now);

    QPointer<QWindow> last_;
};
