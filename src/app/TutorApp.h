#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "app/TutorWindow.h"
#include "reader/Session.h"

class QuibReader;
class SleepWatch;

// The application's delegate: it owns the program's life once start-up has
// passed the guard. It opens the one course window, ends the program when the
// host closes the pipe on standard input, and routes every way of ending
// (quit, closed window, SIGTERM, SIGINT) through one termination path. Leaving
// the front, losing the keyboard, sleeping, closing and terminating each
// deactivate the course reader.
class TutorApp : public QObject {
    Q_OBJECT

public:
    explicit TutorApp(bool qa);
    ~TutorApp() override;

    // The process entry: chooses the mode, applies the guard, runs the loop.
    static int main(int argc, char** argv);

    // The host-launch guard over this process's real state.
    static bool authorized();

    // "Resources/tutor.png" in the "Contents" folder two levels above the
    // executable; nothing for a path too short to have one.
    static std::optional<QString> iconPath(const std::optional<std::string>& executable);

    bool qa() const { return qa_; }
    TutorWindow* window() const { return window_; }

    // Sets the icon, builds the menus and the window and starts the lifetime
    // hooks; in the scripted run, starts the scripted exercise.
    void applicationDidFinishLaunching();

    // The lifetime hooks.
    void applicationWillResignActive();
    void windowDidResignKey();
    void windowWillClose();
    void applicationWillTerminate();

private:
    // The machine will sleep.
    void sleeping();
    void setIcon();
    void startStandardInputWatcher();
    void watchTerminationSignals();
    void watchSleep();
    // The one course reader, made on first use.
    QuibReader& reader();

    bool qa_;
    Session session_;
    std::unique_ptr<QuibReader> reader_;
    QPointer<TutorWindow> window_;
    SleepWatch* sleepWatch_ = nullptr;
    bool active_ = false;

    friend struct TutorAppPeer;
};
