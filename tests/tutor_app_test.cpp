#include "app/TutorApp.h"
#include "app/TutorStyle.h"
#include "app/TutorWindow.h"

#include "partner/PartnerCafe.h"
#include "partner/PartnerSession.h"
#include "platform/AudioOutput.h"
#include "support/PacedOutput.h"
#include "voice/Voice.h"
#include "window/QuibReader.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStyleOption>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

struct TutorAppPeer {
    static QuibReader& reader(TutorApp& app) { return app.reader(); }
    static Session& session(TutorApp& app) { return app.session_; }
    static void sleeping(TutorApp& app) { app.sleeping(); }
    static void watchSleep(TutorApp& app) { app.watchSleep(); }
};

namespace {

// A reader with a did-you-mean suggestion on offer, which deactivation drops.
void offerSuggestion(QuibReader& reader) {
    reader.open(3);
    reader.setQuery(QStringLiteral("Where do I fnd Agents?"));
    reader.ask();
    ASSERT_TRUE(reader.suggestion().has_value());
}

// Runs the application's loop until something quits it; false when nothing
// did within the limit.
bool quitsWithin(int milliseconds) {
    bool timedOut = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&timedOut] {
        timedOut = true;
        QCoreApplication::quit();
    });
    guard.start(milliseconds);
    QCoreApplication::exec();
    return !timedOut;
}

}  // namespace

// The window is shown before its content is built; the menus, shown after
// the window, and the content it is then given are shown and laid out at
// once, so no frame goes without them.
TEST(TutorWindow, ContentGivenToAShownWindowIsLaidOutAtOnce) {
    TutorWindow window;
    window.show();
    // No event loop ran since.
    EXPECT_TRUE(window.menuBar()->isVisible());
    EXPECT_EQ(window.menuBar()->geometry(),
              QRect(0, 0, TutorWindow::contentWidth, window.menuBar()->sizeHint().height()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.minimumSize(),
              QSize(TutorWindow::minimumContentWidth, TutorWindow::minimumContentHeight + window.menuBar()->height()));
    auto* content = new QWidget;
    window.setContent(content);
    // No event loop ran in between.
    EXPECT_TRUE(content->isVisible());
    EXPECT_EQ(content->size(), QSize(TutorWindow::contentWidth, TutorWindow::contentHeight));
    EXPECT_EQ(content->y(), window.menuBar()->height());
    EXPECT_EQ(content->minimumSize(), QSize(TutorWindow::minimumContentWidth, TutorWindow::minimumContentHeight));
}

// The window keeps 960 x 710 of content and its minimum of 850 x 680 on a
// screen whose free area holds them, and takes what the area holds on one
// that does not, its frame and menu bar counted.
TEST(TutorWindow, FitsTheScreenItOpensOn) {
    const struct {
        QSize room;
        QSize size;
        QSize minimum;
    } cases[] = {
        {QSize(1918, 1035), QSize(960, 710), QSize(850, 680)}, {QSize(960, 710), QSize(960, 710), QSize(850, 680)},
        {QSize(958, 671), QSize(958, 671), QSize(850, 671)},   {QSize(851, 439), QSize(851, 439), QSize(850, 439)},
        {QSize(800, 500), QSize(800, 500), QSize(800, 500)},
    };
    for (const auto& c : cases) {
        const TutorWindow::ContentFit fit = TutorWindow::fitContent(c.room);
        EXPECT_EQ(fit.size, c.size) << c.room.width() << "x" << c.room.height();
        EXPECT_EQ(fit.minimum, c.minimum) << c.room.width() << "x" << c.room.height();
    }

    // 1280 x 720 at 1.5 is 853 x 480; a frame of 1, 1, 15 and 3 around it.
    TutorWindow window;
    auto* content = new QWidget;
    window.setContent(content);
    const int menus = window.menuBar()->sizeHint().height();
    window.fitInto(QRect(0, 0, 853, 480), QMargins(1, 15, 1, 3));
    EXPECT_EQ(window.size(), QSize(851, 462));
    EXPECT_EQ(window.minimumSize(), QSize(850, 462));
    EXPECT_EQ(content->minimumSize(), QSize(850, 462 - menus));
    // Content given later takes the fitted minimum.
    auto* later = new QWidget;
    window.setContent(later);
    EXPECT_EQ(later->minimumSize(), QSize(850, 462 - menus));
    // A screen that holds the window.
    window.fitInto(QRect(0, 0, 1920, 1080), QMargins(1, 22, 1, 5));
    EXPECT_EQ(window.size(), QSize(960, 710 + menus));
    EXPECT_EQ(window.minimumSize(), QSize(850, 680 + menus));
}

// On a scaled screen the window system keeps device pixels: the frame's
// margins reach the window rounded to logical pixels, and the window's place
// and size go back rounded to device pixels. Rounded so, the fitted and
// placed frame still lies inside the screen.
TEST(TutorWindow, TheFrameLiesInsideScaledScreens) {
    const struct {
        QSize screen;
        qreal scale;
        bool natural;
    } screens[] = {
        {{1280, 720}, 1, false}, {{1280, 720}, 1.25, false}, {{1280, 720}, 1.5, false}, {{1280, 720}, 2, false},
        {{1920, 1080}, 1, true}, {{1920, 1080}, 1.5, false}, {{1920, 1080}, 2, false},
    };
    // In device pixels: openbox's here, none, and thicker ones.
    const QMargins frames[] = {{1, 22, 1, 5}, {0, 0, 0, 0}, {4, 29, 4, 4}, {3, 31, 2, 7}};
    const auto logical = [](int pixels, qreal scale) { return qRound(pixels / scale); };
    const auto device = [](int points, qreal scale) { return qRound(points * scale); };
    TutorWindow window;
    window.setContent(new QWidget);
    const int menus = window.menuBar()->sizeHint().height();
    for (const auto& s : screens) {
        for (const QMargins& native : frames) {
            SCOPED_TRACE(testing::Message()
                         << s.screen.width() << "x" << s.screen.height() << " at " << s.scale << ", frame "
                         << native.left() << " " << native.top() << " " << native.right() << " " << native.bottom());
            const QRect available(0, 0, logical(s.screen.width(), s.scale), logical(s.screen.height(), s.scale));
            const QMargins frame(logical(native.left(), s.scale), logical(native.top(), s.scale),
                                 logical(native.right(), s.scale), logical(native.bottom(), s.scale));
            window.fitInto(available, frame, s.scale);
            const QSize framed = window.size().grownBy(frame);
            // Centred first, as the window opens.
            QRect centred(QPoint(), framed);
            centred.moveCenter(available.center());
            const QPoint at =
                TutorWindow::placeFrame(available, framed, centred.topLeft(), TutorWindow::edgeSlack(s.scale));
            const QRect client(device(at.x() + frame.left(), s.scale), device(at.y() + frame.top(), s.scale),
                               device(window.width(), s.scale), device(window.height(), s.scale));
            const QRect outer = client.marginsAdded(native);
            EXPECT_TRUE(QRect(QPoint(), s.screen).contains(outer))
                << outer.width() << "x" << outer.height() << "+" << outer.x() << "+" << outer.y();
            if (s.natural) {
                EXPECT_EQ(window.size(), QSize(TutorWindow::contentWidth, TutorWindow::contentHeight + menus));
            }
        }
    }
}

// The menus open from the keyboard: Alt and their letter, or F10 for the
// first; the items read as they are titled.
TEST(TutorWindow, MenusOpenFromTheKeyboard) {
    TutorWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    const QList<QAction*> menus = window.menuBar()->actions();
    ASSERT_EQ(menus.size(), 2);
    const struct {
        int menu;
        QKeySequence keys;
        QStringList items;
    } cases[] = {
        {0, QKeySequence(Qt::ALT | Qt::Key_P), {QStringLiteral("Quit Pellax Tutor")}},
        {1,
         QKeySequence(Qt::ALT | Qt::Key_E),
         {QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Paste"), QStringLiteral("Select All")}},
        {0, QKeySequence(Qt::Key_F10), {QStringLiteral("Quit Pellax Tutor")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.toString().toStdString());
        QAction* menu = menus[c.menu];
        EXPECT_EQ(QKeySequence::mnemonic(menu->text()).isEmpty(), false);
        QTest::keySequence(&window, c.keys);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.menuBar()->activeAction(), menu);
        ASSERT_NE(menu->menu(), nullptr);
        EXPECT_TRUE(menu->menu()->isVisible());
        QStringList items;
        // As a screen reader reads them, from the open menu.
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(menu->menu());
        ASSERT_NE(access, nullptr);
        for (int i = 0; i < access->childCount(); ++i)
            items << access->child(i)->text(QAccessible::Name);
        EXPECT_EQ(items, c.items);
        menu->menu()->hide();
        window.menuBar()->setActiveAction(nullptr);
        QCoreApplication::processEvents();
    }
}

// The window's style draws the menu bar's overflow button with the desktop
// style's own picture, in either direction, though it reads it only then; the
// other icons are the desktop style's.
TEST(TutorStyle, OverflowIconIsTheDesktopStylesOwn) {
    TutorStyle style;
    QStyle* desktop = style.baseStyle();
    ASSERT_NE(desktop, nullptr);
    const auto same = [](const QIcon& a, const QIcon& b, const char* what) {
        EXPECT_EQ(a.isNull(), b.isNull()) << what;
        EXPECT_EQ(a.availableSizes(), b.availableSizes()) << what;
        for (const QSize size : {QSize(8, 16), QSize(16, 32), QSize(14, 14)})
            EXPECT_EQ(a.pixmap(size).toImage(), b.pixmap(size).toImage()) << what << " " << size.width();
    };
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QStyleOption option;
        option.direction = direction;
        same(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option),
             desktop->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option),
             direction == Qt::LeftToRight ? "overflow, left to right" : "overflow, right to left");
    }
    same(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton),
         desktop->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton), "overflow, no option");
    same(style.standardIcon(QStyle::SP_ArrowUp), desktop->standardIcon(QStyle::SP_ArrowUp), "arrow");
}

TEST(TutorApp, IconIsBesideTheExecutableInTheBundle) {
    const struct {
        std::optional<std::string> executable;
        std::optional<QString> icon;
    } cases[] = {
        {"/opt/Pellax.app/Contents/MacOS/pellax-tutor", QStringLiteral("/opt/Pellax.app/Contents/Resources/tutor.png")},
        {"/x/y/z", QStringLiteral("/x/Resources/tutor.png")},
        {"/MacOS/pellax-tutor", QStringLiteral("/Resources/tutor.png")},
        {"pellax-tutor", std::nullopt},
        {"MacOS/pellax-tutor", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.executable.value_or("(none)"));
        EXPECT_EQ(TutorApp::iconPath(c.executable), c.icon);
    }
}

// Every way of leaving the front or ending deactivates the reader and an
// open dinner shift; sleeping also pauses the session and terminating stops
// it, and both close the shift.
TEST(TutorApp, LifetimeHooksDeactivateTheReader) {
    enum class After { running, paused, stopped };
    const struct {
        const char* name;
        std::function<void(TutorApp&)> hook;
        After session;
    } cases[] = {
        {"resign active", [](TutorApp& app) { app.applicationWillResignActive(); }, After::running},
        {"resign key", [](TutorApp& app) { app.windowDidResignKey(); }, After::running},
        {"sleep", [](TutorApp& app) { TutorAppPeer::sleeping(app); }, After::paused},
        {"terminate", [](TutorApp& app) { app.applicationWillTerminate(); }, After::stopped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TutorApp app(true);
        Session& session = TutorAppPeer::session(app);
        session.setAloud(false);
        session.start();
        QuibReader& reader = TutorAppPeer::reader(app);
        offerSuggestion(reader);
        // An open dinner shift with its answer panel open.
        session.openShift();
        const std::shared_ptr<ShiftSession> shift = session.sharedShift();
        ASSERT_TRUE(shift);
        shift->choose(DinnerShift::Action::start, DinnerShift::Scene::intro, std::nullopt);
        shift->openAnswer();
        ASSERT_TRUE(shift->answerOpen());

        c.hook(app);
        EXPECT_EQ(reader.suggestion(), std::nullopt);
        EXPECT_FALSE(reader.searched());
        EXPECT_FALSE(shift->answerOpen());
        switch (c.session) {
            case After::running:
                EXPECT_EQ(session.lesson().phase(), Lesson::Phase::active);
                EXPECT_EQ(session.shift(), shift.get()) << "leaving the front only deactivates the shift";
                EXPECT_FALSE(shift->closed());
                break;
            case After::paused:
                EXPECT_EQ(session.lesson().phase(), Lesson::Phase::paused);
                EXPECT_EQ(session.shift(), nullptr);
                EXPECT_TRUE(shift->closed());
                break;
            case After::stopped:
                EXPECT_EQ(session.lesson().phase(), Lesson::Phase::ready);
                EXPECT_EQ(session.caption(), QStringLiteral("Session cleared. Start again when ready."));
                EXPECT_EQ(session.shift(), nullptr);
                EXPECT_TRUE(shift->closed());
                break;
        }
    }
}

// Leaving the front stops an open partner practice; a sheet taking the key
// from the course window leaves it alone.
TEST(TutorApp, OnlyResigningActiveStopsThePartnersSpeech) {
    ASSERT_TRUE(PartnerPractice::embedded().has_value());
    ASSERT_FALSE(Voice::choices(LanguagePack::english()).isEmpty()) << "espeak-ng has no English voice";
    AudioOutput::replaceFactory([] { return std::make_unique<PacedOutput>(); });
    const struct {
        const char* name;
        std::function<void(TutorApp&)> hook;
        bool stops;
    } cases[] = {
        {"resign key", [](TutorApp& app) { app.windowDidResignKey(); }, false},
        {"resign active", [](TutorApp& app) { app.applicationWillResignActive(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TutorApp app(true);
        Session& session = TutorAppPeer::session(app);
        session.openPartner(*PartnerPractice::embedded());
        PartnerSession* partner = session.partner();
        ASSERT_NE(partner, nullptr);
        partner->selectWorkshop(12);
        partner->roleplay().beginCafe();
        partner->roleplay().readCafe();
        ASSERT_TRUE(QTest::qWaitFor([&] { return partner->speaking(); }, 20000));

        c.hook(app);
        EXPECT_EQ(session.partner(), partner);
        if (c.stops) {
            // The café's lines take several seconds to read.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !partner->speaking(); }, 1500));
        } else {
            QTest::qWait(300);
            EXPECT_TRUE(partner->speaking());
        }
        partner->interrupt();
    }
    EXPECT_TRUE(QTest::qWaitFor([] { return !Voice::stopping(); }, 5000));
    AudioOutput::replaceFactory({});
}

TEST(TutorApp, ClosingTheWindowDeactivatesAndTerminates) {
    TutorApp app(true);
    QuibReader& reader = TutorAppPeer::reader(app);
    offerSuggestion(reader);
    app.windowWillClose();
    EXPECT_EQ(reader.suggestion(), std::nullopt);
    EXPECT_TRUE(quitsWithin(3000));
}

TEST(TutorApp, ReaderStartsInTheSessionsLanguageWithoutMicrophoneWhenScripted) {
    for (const bool vi : {false, true}) {
        SCOPED_TRACE(vi);
        TutorApp app(true);
        if (vi)
            TutorAppPeer::session(app).selectLanguage(QStringLiteral("vi-VN"));
        QuibReader& reader = TutorAppPeer::reader(app);
        EXPECT_EQ(reader.vi(), vi);
        EXPECT_EQ(&TutorAppPeer::reader(app), &reader);
        reader.open(0);
        reader.beginMic();
        EXPECT_FALSE(reader.capturing());
    }
}

// logind's PrepareForSleep on a private bus standing in for the system bus.
class SleepHook : public testing::Test {
protected:
    static void SetUpTestSuite() {
        daemon_ = new QProcess;
        daemon_->start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        ASSERT_TRUE(daemon_->waitForStarted(5000)) << "dbus-daemon is missing; run scripts/setup";
        QElapsedTimer clock;
        clock.start();
        while (!daemon_->canReadLine() && clock.elapsed() < 5000)
            daemon_->waitForReadyRead(100);
        address_ = QString::fromUtf8(daemon_->readLine()).trimmed();
        ASSERT_FALSE(address_.isEmpty());
        // Read by the system bus connection the first time it is made.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", address_.toUtf8());
    }
    static void TearDownTestSuite() {
        QDBusConnection::disconnectFromBus(QStringLiteral("login1"));
        daemon_->kill();
        daemon_->waitForFinished(5000);
        delete daemon_;
        daemon_ = nullptr;
    }

    static void announce(bool start) {
        QDBusConnection login1 = QDBusConnection::connectToBus(address_, QStringLiteral("login1"));
        ASSERT_TRUE(login1.isConnected());
        ASSERT_TRUE(login1.registerService(QStringLiteral("org.freedesktop.login1")));
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                         QStringLiteral("org.freedesktop.login1.Manager"),
                                                         QStringLiteral("PrepareForSleep"));
        signal << start;
        ASSERT_TRUE(login1.send(signal));
    }

    static void spin(int milliseconds, const std::function<bool()>& until = {}) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds && !(until && until()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    static QProcess* daemon_;
    static QString address_;
};

QProcess* SleepHook::daemon_ = nullptr;
QString SleepHook::address_;

TEST_F(SleepHook, GoingToSleepPausesTheSessionAndWakingDoesNothing) {
    TutorApp app(true);
    Session& session = TutorAppPeer::session(app);
    session.setAloud(false);
    session.start();
    QuibReader& reader = TutorAppPeer::reader(app);
    offerSuggestion(reader);
    TutorAppPeer::watchSleep(app);

    announce(false);
    spin(500);
    EXPECT_EQ(session.lesson().phase(), Lesson::Phase::active);
    EXPECT_TRUE(reader.suggestion().has_value());

    announce(true);
    spin(3000, [&] { return session.lesson().phase() == Lesson::Phase::paused; });
    EXPECT_EQ(session.lesson().phase(), Lesson::Phase::paused);
    EXPECT_EQ(reader.suggestion(), std::nullopt);
}
