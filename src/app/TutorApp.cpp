#include "app/TutorApp.h"

#include "app/LaunchGuard.h"
#include "app/SleepWatch.h"
#include "app/TutorStyle.h"
#include "app/TutorWindow.h"
#include "checks/Checks.h"
#include "checks/CourseWindow.h"
#include "checks/Exercise.h"
#include "course/QuibCourse.h"
#include "partner/PartnerSession.h"
#include "platform/AppState.h"
#include "platform/Process.h"
#include "platform/QuietMessages.h"
#include "platform/Speech.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/InputRecorder.h"
#include "window/QuibReader.h"
#include "window/gui/TutorView.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>

namespace {

int signalPipe[2] = {-1, -1};

void onTerminationSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] auto n = write(signalPipe[1], &byte, 1);
    errno = saved;
}

// A window that is never exposed (started minimised, say) still gets its
// delegate after this long.
constexpr int launchLimit = 1000;

// Runs `then` once, from the event loop, after `widget` has painted its first
// frame, or after the limit.
void afterFirstFrame(QWidget* widget, std::function<void()> then) {
    class Watch : public QObject {
    public:
        Watch(QWidget* widget, std::function<void()> then) : QObject(widget), then_(std::move(then)) {
            widget->installEventFilter(this);
            QTimer::singleShot(launchLimit, this, [this] { fire(); });
        }
        bool eventFilter(QObject* watched, QEvent* event) override {
            // Queued: the frame is flushed to the window system when its
            // paint returns.
            if (event->type() == QEvent::Paint)
                QMetaObject::invokeMethod(
                    this, [this] { fire(); }, Qt::QueuedConnection);
            return QObject::eventFilter(watched, event);
        }

    private:
        void fire() {
            if (!then_)
                return;
            parent()->removeEventFilter(this);
            const std::function<void()> then = std::move(then_);
            then_ = nullptr;
            deleteLater();
            then();
        }
        std::function<void()> then_;
    };
    new Watch(widget, std::move(then));
}

// What the session asks for as it is made: the speech engine's voice
// catalogue takes tens of milliseconds. Blocks until it is ready; for a
// worker thread. The sound devices wait for the first sound or microphone
// turn: PortAudio's probe opens every ALSA plugin, and the libraries they
// load stay, megabytes an idle window has no use for.
void prepareSession() {
    SpeechVoices::installed();
}

// Whether Qt will open the window through X11: asked for, or no Wayland
// compositor to open it on.
bool opensOnX11() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        return platform.startsWith("xcb");
    return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Whether the platform's accessibility bridge connects to the session bus as
// the first window shows (the X11 and Wayland platforms do; offscreen does
// not).
bool bridgeUsesSessionBus() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

// Any failure leaves the default icon, unreported.
QImage iconImage() {
    const std::optional<QString> path = TutorApp::iconPath(Process::ownExecutablePath());
    return path ? QImage(*path) : QImage();
}

bool applicationActive() {
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

}  // namespace

TutorApp::TutorApp(bool qa) : qa_(qa), session_(qa) {}

TutorApp::TutorApp(bool qa, std::unique_ptr<QuibReader> reader) : qa_(qa), session_(qa), reader_(std::move(reader)) {
    reader_->setVietnamese(session_.language().isVietnamese());
}

TutorApp::~TutorApp() {
    delete window_;
}

std::unique_ptr<QuibReader> TutorApp::makeReader(bool vi, bool qa) {
    return std::make_unique<QuibReader>(QuibCourse::embedded(), vi, !qa, TutorView::windowEnvironment());
}

QuibReader& TutorApp::reader() {
    if (!reader_)
        reader_ = makeReader(session_.language().isVietnamese(), session_.qa());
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
        Checks::setCourseWindow([](Session& session) { return new TutorView(session); });
        Checks::run();
        return 0;
    }
    if (mode == LaunchGuard::Mode::Refused || !authorized())
        std::exit(77);

    // Most of the time the application object takes to make goes to Qt
    // loading its X11 plugin and the libraries under it. Loaded here on a
    // worker meanwhile, they are in place when Qt asks for them; like Qt's
    // platform, they stay loaded.
    std::jthread platform;
    if (opensOnX11())
        platform = std::jthread([] { dlopen("libQt6XcbQpa.so.6", RTLD_LAZY | RTLD_LOCAL); });

    QuietMessages::install();
    signal(SIGPIPE, SIG_IGN);
    const bool qa = mode == LaunchGuard::Mode::Scripted;

    // The font configuration of the bundle's own faces is made while Qt
    // starts, and is current before the first text is laid out; the course
    // is read then too.
    std::future<void> prepared = std::async(std::launch::async, [] {
        Fonts::usePrivateConfiguration();
        QuibCourse::embedded();
    });

    // Qt sees the program's name and nothing else of the command line.
    static int qtArgc = 1;
    static char* qtArgv[] = {argv[0], nullptr};
    // The menus stay in the window: looking for a desktop-wide menu bar on
    // the session bus would hold the first frame back.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QuietMessages::openingDisplay();
    RecordingApplication application(qtArgc, qtArgv);
    QuietMessages::displayOpened();
    platform = {};  // done: Qt has loaded what it needs
    QApplication::setApplicationName(QStringLiteral("Pellax Tutor"));
    QApplication::setDesktopFileName(QStringLiteral("org.pellax.tutor"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Before the first widget is made, which would make the default style.
    QApplication::setStyle(new TutorStyle);
    // The accessibility bridge waits for the session bus (or, with none, for
    // an attempt to launch one) inside the window's show. Connected here, on
    // a worker while the window is built, the bridge finds the connection
    // made, or its failure known.
    std::jthread bus;
    if (bridgeUsesSessionBus())
        bus = std::jthread([] { QDBusConnection::sessionBus(); });
    prepared.wait();

    // The practices open the microphone only while the application is in front.
    AppState::setActiveProbe(applicationActive);
    AppState::setKeyWindowProbe([]() -> QObject* { return QApplication::activeWindow(); });
    watchTerminationSignals();

    // The window paints before the delegate is made. A new session speaks
    // English, and once launched the window follows its session's language.
    std::unique_ptr<TutorWindow> window(openWindow());
    std::unique_ptr<QuibReader> reader = makeReader(false, qa);
    fillWindow(*window, *reader);

    // Decoded on a worker; set once the window has painted. Started once the
    // window is built, which then does not share the processor and the
    // library loader with the image plugins the decoding loads.
    std::future<QImage> icon;
    if (!qa)
        icon = std::async(std::launch::async, iconImage);

    std::unique_ptr<TutorApp> delegate;
    const auto launch = [&] {
        if (delegate)
            return;
        delegate = std::make_unique<TutorApp>(qa, std::move(reader));
        delegate->applicationDidFinishLaunching(window.release());
    };
    // After the first frame the platform is prepared on a worker, so the main
    // thread never waits for it, and then the delegate is made. The worker is
    // joined before the application goes.
    std::jthread preparing;
    afterFirstFrame(window->centralWidget(), [&] {
        // The machine's fonts, for text in scripts the bundled faces lack:
        // listing them before the first frame would hold it back.
        Fonts::addSystemFallback();
        applyIcon(std::move(icon));
        startStandardInputWatcher();
        preparing = std::jthread([&application, launch] {
            prepareSession();
            QMetaObject::invokeMethod(&application, launch, Qt::QueuedConnection);
        });
    });
    // Whatever the window reports first makes the delegate at once.
    QObject::connect(window.get(), &TutorWindow::willClose, &application, [&] {
        launch();
        delegate->windowWillClose();
    });
    QObject::connect(window.get(), &TutorWindow::didResignKey, &application, [&] {
        launch();
        delegate->windowDidResignKey();
    });
    QObject::connect(&application, &QCoreApplication::aboutToQuit, [&] {
        if (delegate)
            delegate->applicationWillTerminate();
    });
    return QApplication::exec();
}

TutorWindow* TutorApp::openWindow() {
    auto* window = new TutorWindow();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // The frame is not known before the window is shown; the window
        // takes it into account then.
        if (TutorWindow::seenOnScreen())
            window->fitInto(screen->availableGeometry());
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void TutorApp::fillWindow(TutorWindow& window, QuibReader& reader) {
    auto* content = new TutorView(reader);
    content->setObjectName(QStringLiteral("tutor.content"));
    window.setContent(content);
}

void TutorApp::applyIcon(std::future<QImage> icon) {
    if (!icon.valid())
        return;
    const QImage image = icon.get();
    if (!image.isNull())
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(image)));
}

void TutorApp::applicationDidFinishLaunching(TutorWindow* window) {
    window_ = window;
    if (auto* view = qobject_cast<TutorView*>(window->centralWidget()))
        view->follow(session_);

    active_ = QGuiApplication::applicationState() == Qt::ApplicationActive;
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        const bool active = state == Qt::ApplicationActive;
        if (active_ && !active)
            applicationWillResignActive();
        active_ = active;
    });

    watchSleep();

    if (session_.qa()) {
        const QPointer<QWidget> view(window->centralWidget());
        QMetaObject::invokeMethod(
            this,
            [this, view] {
                if (view)
                    Checks::exercise(session_, view);
            },
            Qt::QueuedConnection);
    }
}

void TutorApp::watchSleep() {
    sleepWatch_ = new SleepWatch(this);
    connect(sleepWatch_, &SleepWatch::willSleep, this, &TutorApp::sleeping);
}

void TutorApp::applicationWillResignActive() {
    reader().deactivate();
    if (ShiftSession* shift = session_.shift())
        shift->deactivate();
    if (PartnerSession* partner = session_.partner())
        partner->deactivate();
}

void TutorApp::windowDidResignKey() {
    // An open partner practice keeps running: its own sheets take the key.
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
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    connect(notifier, &QSocketNotifier::activated, notifier, [] {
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
