#include "checks/CaptureChecks.h"

#include "checks/Harness.h"
#include "voice/CaptureWindow.h"
#include "voice/Listener.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = CaptureWindow::Clock;

// Turns the main event loop for `seconds`, so the listener's timers fire.
void track(double seconds) {
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < deadline) {
        QEventLoop loop;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        QTimer::singleShot(std::max(0ms, left), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

}  // namespace

namespace Checks {

void captureDeadlines() {
    int updates = 0;
    int unavailables = 0;
    int deliveries = 0;
    Listener listener(false);
    listener.update = [&updates](const QString&) { ++updates; };
    listener.unavailable = [&unavailables](const QString&) { ++unavailables; };

    // Stop closes the window: nothing is delivered afterwards.
    const auto first = std::make_shared<CaptureWindow>(150ms, 60ms, false);
    listener.arm(first);
    listener.armEndpoint(CHECK_VALUE(first->partial(std::nullopt)));
    listener.stop();
    first->deliver(false, [] { CHECK_FATAL(QStringLiteral("Delivery after Stop")); });

    // A re-armed end point replaces the pending one and fires once, later.
    const auto second = std::make_shared<CaptureWindow>(500ms, 150ms, false);
    listener.arm(second);
    listener.armEndpoint(CHECK_VALUE(second->partial(std::nullopt)));
    track(0.09);
    listener.armEndpoint(CHECK_VALUE(second->partial(std::nullopt)));
    track(0.1);
    CHECK_THAT(updates == 0 && unavailables == 0);
    track(0.12);
    CHECK_THAT(updates == 1 && unavailables == 0);

    // The limit passes while the loop stands still: later deliveries are
    // refused before the overdue limit timer gets to fail the answer.
    listener.stop();
    const auto third = std::make_shared<CaptureWindow>(100ms, 1150ms, false);
    listener.arm(third);
    third->deliver(false, [&deliveries] { ++deliveries; });
    std::this_thread::sleep_for(160ms);
    third->deliver(false, [&deliveries] { ++deliveries; });
    CHECK_THAT(deliveries == 1);
    CHECK_THAT(!third->partial(std::nullopt));
    CHECK_THAT(unavailables == 0);
    track(0.12);
    CHECK_THAT(unavailables == 1);
    CHECK_THAT(updates == 1);
    CHECK_THAT(listener.released());
}

}  // namespace Checks
