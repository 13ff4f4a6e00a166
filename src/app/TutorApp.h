#pragma once

#include <QObject>
#include <QPointer>

#include "app/TutorWindow.h"

// The application's delegate: it owns the program's life once start-up has
// passed the guard. It opens the one course window, ends the program when the
// host closes the pipe on standard input, and routes every way of ending
// (quit, closed window, SIGTERM, SIGINT) through one termination path.
class TutorApp : public QObject {
    Q_OBJECT

public:
    explicit TutorApp(bool qa);
    ~TutorApp() override;

    // The process entry: chooses the mode, applies the guard, runs the loop.
    static int main(int argc, char** argv);

    // The host-launch guard over this process's real state.
    static bool authorized();

    bool qa() const { return qa_; }
    TutorWindow* window() const { return window_; }

    // Builds the menus and the window and starts the lifetime hooks.
    void applicationDidFinishLaunching();

private:
    void applicationWillTerminate();
    void windowWillClose();
    void startStandardInputWatcher();
    void watchTerminationSignals();

    bool qa_;
    QPointer<TutorWindow> window_;
};
