#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "app/TutorWindow.h"
#include "tutor/Session.h"

class QuibReader;
class SleepWatch;

// The application's delegate: it owns the program's life once start-up has
// passed the guard. Start-up opens the one course window, ends the program
// when the host closes the pipe on standard input, and routes every way of
// ending (quit, closed window, SIGTERM, SIGINT) through one termination path.
// The delegate is made once the window has painted its first frame (its
// session asks the sound devices and the speech engine, which that frame does
// not need) and takes over the window and its reader. Leaving the front,
// losing the keyboard, sleeping, closing and terminating each deactivate the
// course reader; leaving the front also deactivates an open practice, and
// losing the keyboard only the dinner shift (partner practice has sheets of
// its own). It installs the application's AppState probes.
class TutorApp : public QObject {
    Q_OBJECT

public:
    explicit TutorApp(bool qa);
    // Takes over the reader of a window already on screen; the reader follows
    // the session's language.
    TutorApp(bool qa, std::unique_ptr<QuibReader> reader);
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

    // Takes over the course window (over this delegate's reader) and starts
    // the lifetime hooks; in the scripted run, starts the scripted exercise.
    void applicationDidFinishLaunching(TutorWindow* window);

    // The lifetime hooks.
    void applicationWillResignActive();
    void windowDidResignKey();
    void windowWillClose();
    void applicationWillTerminate();

private:
    // The machine will sleep.
    void sleeping();
    static void startStandardInputWatcher();
    static void watchTerminationSignals();
    // Shows the window; the window system maps it while fillWindow builds
    // its content over `reader`. Nothing is painted before the event loop
    // runs, so the first frame is whole.
    static TutorWindow* openWindow();
    static void fillWindow(TutorWindow& window, QuibReader& reader);
    // Gives the application its icon, when there is one; after the first
    // frame, which does not wait for it.
    static void applyIcon(std::future<QImage> icon);
    static std::unique_ptr<QuibReader> makeReader(bool vi, bool qa);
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
