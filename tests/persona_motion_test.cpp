#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include "persona/gui/Avatar.h"

// The desktop's animation setting reaches the avatar over a private session
// bus, from a stand-in for the desktop portal.

namespace {

class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    bool animations = false;

public slots:
    // Older portals wrap the value in a second variant; so does this one.
    QDBusVariant Read(const QString& group, const QString& key) {
        if (group == "org.gnome.desktop.interface" && key == "enable-animations")
            return QDBusVariant(QVariant::fromValue(QDBusVariant(animations)));
        return QDBusVariant(QVariant(QString("other")));
    }
};

}  // namespace

TEST(AvatarMotionSetting, FollowsTheDesktopPortal) {
    const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
    if (daemon.isEmpty())
        GTEST_SKIP() << "no dbus-daemon on this machine";
    QProcess bus;
    bus.start(daemon, {"--session", "--nofork", "--print-address"});
    ASSERT_TRUE(bus.waitForStarted(5000));
    ASSERT_TRUE(bus.waitForReadyRead(5000));
    const QByteArray address = bus.readLine().trimmed();
    ASSERT_FALSE(address.isEmpty());
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    // The portal answers from its own thread; nothing waits for it.
    QThread thread;
    thread.start();
    FakePortal portal;
    portal.moveToThread(&thread);
    QDBusConnection desktop = QDBusConnection::connectToBus(QString::fromUtf8(address), "fake-portal");
    ASSERT_TRUE(desktop.isConnected());
    ASSERT_TRUE(desktop.registerObject("/org/freedesktop/portal/desktop", &portal, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(desktop.registerService("org.freedesktop.portal.Desktop"));

    {
        Avatar avatar(PelPose::idle, "", false, PelAvatar::pel, PelSky::observatory);
        // Nothing waited for the portal: motion is on until its answer.
        EXPECT_FALSE(avatar.reduceMotion());
        avatar.resize(420, 240);
        avatar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&avatar));
        // The answer comes within the portal's time limit.
        EXPECT_TRUE(QTest::qWaitFor([&] { return avatar.reduceMotion(); }, 250));
        EXPECT_FALSE(avatar.animating());
        EXPECT_TRUE(avatar.scene().reduceMotion);

        // The learner turns animations on: the avatar moves again.
        QDBusMessage changed = QDBusMessage::createSignal("/org/freedesktop/portal/desktop",
                                                          "org.freedesktop.portal.Settings", "SettingChanged");
        changed << QString("org.gnome.desktop.interface") << QString("enable-animations")
                << QVariant::fromValue(QDBusVariant(true));
        ASSERT_TRUE(desktop.send(changed));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !avatar.reduceMotion(); }, 3000));
        EXPECT_TRUE(avatar.animating());

        // A setting set by the host is kept whatever the desktop says.
        avatar.setReduceMotion(true);
        changed = QDBusMessage::createSignal("/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings",
                                             "SettingChanged");
        changed << QString("org.gnome.desktop.interface") << QString("enable-animations")
                << QVariant::fromValue(QDBusVariant(true));
        ASSERT_TRUE(desktop.send(changed));
        QTest::qWait(200);
        EXPECT_TRUE(avatar.reduceMotion());
    }
    // A later avatar starts from the last value the desktop announced.
    Avatar later(PelPose::idle, "", false, PelAvatar::pel, PelSky::observatory);
    EXPECT_FALSE(later.reduceMotion());

    desktop.unregisterService("org.freedesktop.portal.Desktop");
    QDBusConnection::disconnectFromBus("fake-portal");
    thread.quit();
    thread.wait();
    bus.kill();
    bus.waitForFinished(5000);
}

#include "persona_motion_test.moc"
