/*
 * Drives a live session through a scripted lesson and judges it: opening speech, an injected
 * question, an interruption by loud audio, a rejected and an accepted choice, pause and resume, a
 * change of voice, and stop. The script is one coroutine on the main thread; Wait and Poll hand
 * control to the event loop and get it back by timer, so the session works on between steps.
 * Callbacks chained in front of the session's own record times in a shared Instants. A pass quits
 * the application; a fail kills the child processes and exits with status 1.
 */
#include "checks/Exercise.h"

#include "checks/Checks.h"
#include "checks/Harness.h"
#include "tutor/Lesson.h"
#include "tutor/Session.h"
#include "voice/Listener.h"
#include "voice/SpeechEvents.h"
#include "voice/Voice.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <coroutine>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using Instant = Clock::time_point;

// A task on the main thread that nobody awaits: it runs until its first
// wait inside the call that starts it, then on from the event loop. A run
// cut short (the host stopped the tutor) leaves it suspended until the
// process ends; its frame stays reachable from here, not destroyed, since
// its locals refer to the session that is gone by then.
struct Task {
    // Holds one handle: a second task started while the first is suspended would overwrite it.
    static inline std::coroutine_handle<> unfinished;

    struct promise_type {
        // Runs as the finished frame is freed, so no handle to a freed frame is left behind.
        ~promise_type() { unfinished = nullptr; }
        Task get_return_object() {
            unfinished = std::coroutine_handle<promise_type>::from_promise(*this);
            return {};
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        // Not suspending at the end lets the frame free itself; nobody keeps a handle with which
        // to destroy it.
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
};

// Sleeps on the main thread, letting the event loop run meanwhile.
struct Wait {
    int milliseconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> task) const {
        // The application is the timer's context object: once it is destroyed the timer no longer
        // fires, and the task stays suspended.
        QTimer::singleShot(milliseconds, Qt::PreciseTimer, QCoreApplication::instance(), [task] { task.resume(); });
    }
    void await_resume() const noexcept {}
};

// Up to `attempts` looks at `done`, each failed one followed by a wait of
// `interval` ms; true at the first look that holds, false after the last
// wait without a further look.
class Poll {
public:
    Poll(std::function<bool()> done, int attempts, int interval)
        : done_(std::move(done)), attempts_(attempts), interval_(interval) {}

    bool await_ready() const noexcept { return false; }
    // Returning false carries the task on at once, without a turn of the event loop, so a
    // condition that already holds costs no wait.
    bool await_suspend(std::coroutine_handle<> task) {
        if (attempts_ <= 0)
            return false;
        if (done_()) {
            result_ = true;
            return false;
        }
        task_ = task;
        again(1);
        return true;
    }
    bool await_resume() const noexcept { return result_; }

private:
    // `waited` is the number of waits done when the timer fires. With 60 attempts at 50 ms the
    // looks fall at about 0, 50 and so on to 2950 ms; the wait ending near 3000 ms finds `waited`
    // at 60 and gives false. Capturing `this` works because the Poll sits in the suspended task's
    // frame until the task resumes.
    void again(int waited) {
        QTimer::singleShot(interval_, Qt::PreciseTimer, QCoreApplication::instance(), [this, waited] {
            if (waited < attempts_ && !done_()) {
                again(waited + 1);
                return;
            }
            result_ = waited < attempts_;
            task_.resume();
        });
    }

    std::function<bool()> done_;
    int attempts_;
    int interval_;
    bool result_ = false;
    std::coroutine_handle<> task_;
};

Poll waitForSpeech(const Session& session) {
    return Poll([&session] { return session.speaking(); }, 60, 50);
}

QString ms(Instant from, Instant to) {
    const double milliseconds = std::chrono::duration<double, std::milli>(to - from).count();
    return QString::asprintf("%.2f", milliseconds);
}

QString word(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Writes the live view as "<name>.png" into TUTOR_QA_OUTPUT, never over an
// existing file; every failure is ignored.
void writeSnapshot(const QPointer<QWidget>& view, const QString& name) {
    // The view may be destroyed during one of the script's waits, which leaves the QPointer null.
    if (!qEnvironmentVariableIsSet("TUTOR_QA_OUTPUT") || !view)
        return;
    QString folder = qEnvironmentVariable("TUTOR_QA_OUTPUT");
    if (folder.isEmpty())
        folder = QDir::currentPath();
    const QPixmap pixmap = view->grab();
    if (pixmap.isNull())
        return;
    QByteArray png;
    QBuffer device(&png);
    device.open(QIODevice::WriteOnly);
    if (!pixmap.toImage().save(&device, "PNG") || png.isEmpty())
        return;
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(name + QStringLiteral(".png")));
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    qsizetype written = 0;
    // A write may take fewer bytes than offered, so the loop goes on from where the last one ended
    // and repeats a call that a signal broke off. A return of 0 ends it too, or it could turn
    // forever.
    while (written < png.size()) {
        const ssize_t n = write(fd, png.constData() + written, static_cast<size_t>(png.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
    }
    close(fd);
}

// This process's children, as every thread's /proc entry lists them.
std::set<pid_t> children() {
    std::set<pid_t> found;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return found;
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.')
            continue;
        // Each thread's list names just the children that thread started, hence the walk over all
        // threads. A thread that ends meanwhile has no file to open and is skipped.
        const std::string path = std::string("/proc/self/task/") + entry->d_name + "/children";
        if (FILE* file = std::fopen(path.c_str(), "re")) {
            int pid = 0;
            while (std::fscanf(file, "%d", &pid) == 1)
                found.insert(pid);
            std::fclose(file);
        }
    }
    closedir(tasks);
    return found;
}

// Kills and reaps every child before a failing run leaves. A pid is held
// through a pidfd that is taken while the pid is still listed as our child,
// so a pid reused after someone else reaped it is never signalled.
void endChildren() {
    for (const pid_t pid : children()) {
        const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
        if (pidfd < 0)
            continue;
        if (children().count(pid) != 0) {
            syscall(SYS_pidfd_send_signal, pidfd, SIGKILL, nullptr, 0);
            // Blocks until the killed child is reaped. Only a signal repeats the call; another
            // error, such as the child having been reaped elsewhere, ends the loop.
            while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        close(pidfd);
    }
}

// Each time is empty until its event is seen. The script shares them by shared_ptr, since the
// callbacks that write them can outlast its frame.
struct Instants {
    std::optional<Instant> didStart;
    std::optional<Instant> firstWord;
    std::optional<Instant> detection;
    std::optional<Instant> quiet;
};

Task scripted(Session& session, QPointer<QWidget> view) {
    Listener& listener = session.listener();
    SpeechEvents& events = session.voice().events();
    const Voice& voice = session.voice();

    Checks::report(QStringLiteral("QA mic=%1 speech=%2 onDeviceEN=%3")
                       .arg(Listener::micPermission(), Listener::speechPermission(),
                            Listener::recognition(LanguagePack::english())));
    co_await Wait{400};
    writeSnapshot(view, QStringLiteral("ready"));

    // Observers that record, then hand on to what the session installed.
    const auto seen = std::make_shared<Instants>();
    // `next` is copied before the assignment replaces the session's callback, and calling it keeps
    // the session working as before. Calling an empty one would throw and end the process, so the
    // session must have set its callbacks by now. Only the first start is kept, so later speech
    // doesn't move the measurement.
    events.activity = [seen, next = events.activity](bool on) {
        if (on && !seen->didStart)
            seen->didStart = Clock::now();
        next(on);
    };
    events.cue = [seen, next = events.cue](const QString& cue) {
        if (!cue.isEmpty() && !seen->firstWord)
            seen->firstWord = Clock::now();
        next(cue);
    };
    // Keeps the latest onset, unlike the two observers above, which keep the first.
    listener.onset = [seen, next = listener.onset](Listener::Instant at) {
        seen->detection = at;
        next(at);
    };

    const Instant start = Clock::now();
    session.start();
    co_await Poll([seen] { return seen->firstWord.has_value(); }, 150, 20);
    const bool synthesisStarted = seen->didStart && seen->firstWord;
    co_await Wait{400};

    // The question arrives as text, first an unfinished piece and then the whole, so the script
    // needs nobody to speak.
    listener.provisional(QStringLiteral("Pellax Tutor, can the builder"));
    co_await Wait{400};
    writeSnapshot(view, QStringLiteral("hearing"));

    listener.final(QStringLiteral("Pellax Tutor, ") + Lesson::sample());
    const bool answering = co_await waitForSpeech(session);
    co_await Wait{400};
    writeSnapshot(view, QStringLiteral("answer"));
    co_await Wait{850};

    // Quiet audio must not cut the answer off.
    const Listener::Receiver microphone = listener.pcmReceiver(nullptr);
    microphone(Checks::tone(0));
    microphone(Checks::tone(0.003f));
    co_await Wait{100};
    // Taken after the quiet audio, so it fails both when the answer never began and when the quiet
    // tones cut it off.
    const bool speechStarted = answering && session.speaking() && voice.playing();

    // Loud audio is a barge-in.
    microphone(Checks::tone(0.13f));
    seen->quiet.reset();
    // The look itself stamps the time, so a 2 ms interval keeps the measured gap close to the real
    // one. It gives up after about half a second, leaving `quiet` empty.
    co_await Poll(
        [seen, &voice] {
            if (!seen->detection || voice.playing())
                return false;
            seen->quiet = Clock::now();
            return true;
        },
        250, 2);
    // The timings are only reported: however long they are, they don't change the result.
    if (synthesisStarted && seen->didStart && seen->firstWord && seen->detection && seen->quiet) {
        Checks::report(
            QStringLiteral("QA synth ms startToDidStart=%1 startToFirstWord=%2 detectionToIsSpeakingFalse=%3")
                .arg(ms(start, *seen->didStart), ms(start, *seen->firstWord), ms(*seen->detection, *seen->quiet)));
    }
    co_await Wait{100};
    // Looked at 100 ms later, so speech that stops and then starts again doesn't pass as
    // interrupted.
    const bool interrupted =
        seen->quiet.has_value() && !session.speaking() && !voice.playing() && session.speechCue().isEmpty();

    listener.final(QStringLiteral("Stop. Let me try."));
    session.setChoice(Reviewer::minh);
    session.check();
    co_await Wait{400};
    writeSnapshot(view, QStringLiteral("retry"));
    const Practice& practice = session.lesson().practice();
    // The choice must have been checked and turned down; a check that did nothing fails here too.
    const bool rejectedSelf = practice.checked() == Reviewer::minh && !practice.accepted();

    session.setChoice(Reviewer::ana);
    session.check();
    co_await waitForSpeech(session);
    co_await Wait{400};
    writeSnapshot(view, QStringLiteral("different"));
    const bool acceptedOther = session.lesson().practice().accepted();

    session.pause();
    co_await Wait{400};
    writeSnapshot(view, QStringLiteral("paused"));
    const bool paused = session.speechCue().isEmpty() && listener.released() && !voice.playing() && !session.speaking();
    session.resume();
    const bool resumed = co_await waitForSpeech(session);

    // Another local English voice, then the last narration again.
    const std::optional<QString> current = events.activeVoiceID();
    const QList<SpeechVoice> english = Voice::choices(LanguagePack::english());
    std::optional<QString> other;
    for (const SpeechVoice& candidate : english) {
        // Takes the first voice that isn't the active one, or the first of all when none is
        // active. If the active voice is the only one, `other` stays empty and the whole run ends
        // as FAIL.
        if (!current || candidate.identifier != *current) {
            other = candidate.identifier;
            break;
        }
    }
    bool switchedAndReplayed = false;
    if (other) {
        session.selectVoice(*other);
        // Read with no wait in between, so selectVoice has to silence the speech before it
        // returns.
        const bool quiet = !session.speaking() && session.speechCue().isEmpty();
        session.replay();
        const bool replayed = co_await waitForSpeech(session);
        switchedAndReplayed = quiet && replayed && events.activeVoiceID() == other;
        co_await Wait{400};
        writeSnapshot(view, QStringLiteral("voice"));
    }
    Checks::report(QStringLiteral("QA localEnglishVoices=%1 switchedAndReplayed=%2")
                       .arg(english.size())
                       .arg(word(switchedAndReplayed)));

    session.stop();
    co_await Wait{400};
    writeSnapshot(view, QStringLiteral("cleared"));
    const bool stopped =
        session.speechCue().isEmpty() && session.lesson().lines().isEmpty() && listener.released() && !voice.playing();

    Checks::report(QStringLiteral("QA injected transcript + synthetic PCM · speechStarted=%1 interrupted=%2 "
                                  "paused=%3 resumed=%4 stopped=%5")
                       .arg(word(speechStarted), word(interrupted), word(paused), word(resumed), word(stopped)));
    const bool pass = switchedAndReplayed && synthesisStarted && speechStarted && interrupted && rejectedSelf &&
                      acceptedOther && paused && resumed && stopped;
    Checks::report(
        QStringLiteral("QA rejectedSelf=%1 acceptedOther=%2 result=%3")
            .arg(word(rejectedSelf), word(acceptedOther), pass ? QStringLiteral("PASS") : QStringLiteral("FAIL")));
    std::fflush(stdout);

    // _Exit runs no destructors and flushes no streams, so the session is stopped, the children
    // are ended and the output is flushed by hand first.
    if (!pass) {
        session.stop();
        endChildren();
        std::fflush(stdout);
        std::_Exit(1);
    }
    QCoreApplication::quit();
}

}  // namespace

namespace Checks {

// Returns at the script's first wait, with nearly all of it still to run. The caller must then run
// the event loop and keep `session` alive until the script ends; `contentView` may be null or go
// away earlier, which only leaves out the pictures.
void exercise(Session& session, QWidget* contentView) {
    scripted(session, QPointer<QWidget>(contentView));
}

}  // namespace Checks
