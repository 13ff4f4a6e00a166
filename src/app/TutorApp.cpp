#include "app/TutorApp.h"

#include "app/LaunchGuard.h"
#include "app/SleepWatch.h"
#include "app/TutorWindow.h"
#include "checks/Checks.h"
#include "checks/Exercise.h"
#include "platform/Process.h"
#include "platform/QuietMessages.h"
#include "reader/QuibReader.h"
#include "window/TutorView.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QSocketNotifier>
#include <QWidget>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <thread>

namespace {

int signalPipe[2] = {-1, -1};

void onTerminationSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] auto n = write(signalPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

TutorApp::TutorApp(bool qa) : qa_(qa), session_(qa) {}

TutorApp::~TutorApp() {
    delete window_;
}

QuibReader& TutorApp::reader() {
    if (!reader_)
        reader_ =
            std::make_unique<QuibReader>(QuibCourse::embedded(), session_.language().id() == QStringLiteral("vi-VN"),
                                         !session_.qa(), TutorView::windowEnvironment());
    return *reader_;
}

std::optional<QString> TutorApp::iconPath(const std::optional<std::string>& executable) {
    if (!executable)
        return std::nullopt;
    QString contents = QString::fromStdString(*executable);
    for (int i = 0; i < 2; ++i) {
        const qsizetype slash = contents.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            return std::nullopt;
        contents.truncate(slash);
    }
    return contents + QStringLiteral("/Resources/tutor.png");
}

bool TutorApp::authorized() {
    // In order; nothing after a failed test is read.
    if (!Process::standardInputIsPipe())
        return false;
    const auto host = LaunchGuard::expectedHost(Process::ownExecutablePath());
    if (!host)
        return false;
    const auto parent = Process::executablePath(getppid());
    return parent && *parent == *host;
}

int TutorApp::main(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);

    const LaunchGuard::Mode mode = LaunchGuard::modeFor(arguments);
    if (mode == LaunchGuard::Mode::SelfTest) {
        Checks::run();
        return 0;
    }
    if (mode == LaunchGuard::Mode::Refused || !authorized())
        std::exit(77);

    QuietMessages::install();
    signal(SIGPIPE, SIG_IGN);

    // Qt sees the program's name and nothing else of the command line.
    static int qtArgc = 1;
    static char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    QApplication::setApplicationName(QStringLiteral("Pellax Tutor"));
    QApplication::setDesktopFileName(QStringLiteral("pellax-tutor"));
    QApplication::setQuitOnLastWindowClosed(false);

    // The practices open the microphone only while the application is in front.
    ShiftSession::setApplicationActive([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; });
    TutorApp delegate(mode == LaunchGuard::Mode::Scripted);
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &delegate, &TutorApp::applicationWillTerminate);
    QMetaObject::invokeMethod(&delegate, &TutorApp::applicationDidFinishLaunching, Qt::QueuedConnection);
    return QApplication::exec();
}

void TutorApp::applicationDidFinishLaunching() {
    if (!session_.qa())
        setIcon();

    auto* content = new TutorView(session_, reader());
    content->setObjectName(QStringLiteral("tutor.content"));
    window_ = new TutorWindow(content);
    connect(window_, &TutorWindow::willClose, this, &TutorApp::windowWillClose);
    connect(window_, &TutorWindow::didResignKey, this, &TutorApp::windowDidResignKey);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window_->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window_->move(frame.topLeft());
    }
    window_->show();
    window_->raise();
    window_->activateWindow();

    active_ = QGuiApplication::applicationState() == Qt::ApplicationActive;
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        const bool active = state == Qt::ApplicationActive;
        if (active_ && !active)
            applicationWillResignActive();
        active_ = active;
    });

    startStandardInputWatcher();
    watchTerminationSignals();
    watchSleep();

    if (session_.qa()) {
        const QPointer<QWidget> view(content);
        QMetaObject::invokeMethod(
            this,
            [this, view] {
                if (view)
                    Checks::exercise(session_, view);
            },
            Qt::QueuedConnection);
    }
}

void TutorApp::setIcon() {
    // Any failure leaves the default icon, unreported.
    const std::optional<QString> path = iconPath(Process::ownExecutablePath());
    if (!path)
        return;
    const QPixmap icon(*path);
    if (!icon.isNull())
        QApplication::setWindowIcon(QIcon(icon));
}

void TutorApp::watchSleep() {
    sleepWatch_ = new SleepWatch(this);
    connect(sleepWatch_, &SleepWatch::willSleep, this, &TutorApp::sleeping);
}

void TutorApp::applicationWillResignActive() {
    reader().deactivate();
    if (ShiftSession* shift = session_.shift())
        shift->deactivate();
}

void TutorApp::windowDidResignKey() {
    reader().deactivate();
    if (ShiftSession* shift = session_.shift())
        shift->deactivate();
}

void TutorApp::sleeping() {
    reader().deactivate();
    session_.pause();
}

void TutorApp::windowWillClose() {
    reader().deactivate();
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TutorApp::applicationWillTerminate() {
    reader().deactivate();
    session_.stop();
}

void TutorApp::startStandardInputWatcher() {
    // Blocks in read on its own thread and touches no model: its only effect
    // is the termination it queues on the main thread at end of file.
    std::thread([] {
        char buffer[256];
        for (;;) {
            const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            if (n > 0)
                continue;
            if (n < 0 && errno == EINTR)
                continue;
            break;
        }
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    }).detach();
}

void TutorApp::watchTerminationSignals() {
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [] {
        char drain[16];
        while (read(signalPipe[0], drain, sizeof drain) > 0) {
        }
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}
