// The drill screens: the time from a click on a drill button of the
// workshop page to the drill's screen painted for the first time, offscreen
// in the 820 × 636 frame. The page stack stands in for the partner screen's:
// on the session's change it makes the drill's screen at the next turn of
// the event loop and shows it in place of the workshop page. Target: under
// 16 ms, so the drill opens within one frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "course/LanguagePack.h"
#include "drills/gui/DrillStyles.h"
#include "drills/gui/HandoverView.h"
#include "drills/gui/LateRepliesView.h"
#include "partner/PartnerPractice.h"
#include "partner/PartnerSession.h"
#include "platform/AppState.h"
#include "platform/gui/InputRecorder.h"
#include "window/Theme.h"

namespace {

struct Workshop {
    Workshop() : session(*PartnerPractice::embedded(), LanguagePack::english(), QString(), true, nullptr, nullptr) {
        window.setFixedSize(820, 636);
        window.setPalette(Theme::lightPalette());
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(18, 18, 18, 18);
        pages = new QStackedWidget(&window);
        page = new QWidget(pages);
        auto* buttons = new QVBoxLayout(page);
        handover = new DefaultButton(page);
        handover->setTitle(QStringLiteral("Handover"));
        handover->setAction([this] { session.openHandover(); });
        late = new DefaultButton(page);
        late->setTitle(QStringLiteral("Late replies"));
        late->setAction([this] { session.openLateReplies(); });
        buttons->addWidget(handover);
        buttons->addWidget(late);
        buttons->addStretch(1);
        pages->addWidget(page);
        layout->addWidget(pages);
        refresh.setSingleShot(true);
        refresh.setInterval(0);
        QObject::connect(&refresh, &QTimer::timeout, [this] { follow(); });
        QObject::connect(&session, &PartnerSession::changed, [this] { refresh.start(); });
        window.show();
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
    }

    void follow() {
        const bool open = session.handover() || session.lateReplies();
        if (open && drill == nullptr) {
            drill = session.handover() ? static_cast<QWidget*>(new HandoverView(&session))
                                       : static_cast<QWidget*>(new LateRepliesView(&session));
            pages->addWidget(drill);
            pages->setCurrentWidget(drill);
        } else if (!open && drill != nullptr) {
            pages->setCurrentWidget(page);
            delete drill;
        }
    }

    // The click, the refresh it causes, and the window's paint.
    void open(DefaultButton* button) {
        QTest::lastMouseTimestamp += 10000;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        window.repaint();
    }

    void close() {
        session.exitHandover();
        session.setLateReplies(std::nullopt);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    PartnerSession session;
    QWidget window;
    QStackedWidget* pages = nullptr;
    QWidget* page = nullptr;
    DefaultButton* handover = nullptr;
    DefaultButton* late = nullptr;
    QPointer<QWidget> drill;
    QTimer refresh;
};

void opening(benchmark::State& state, bool handover) {
    Workshop workshop;
    for (auto _ : state) {
        workshop.open(handover ? workshop.handover : workshop.late);
        state.PauseTiming();
        if (workshop.drill == nullptr)
            state.SkipWithError("the drill did not open");
        workshop.close();
        state.ResumeTiming();
    }
}

void BM_HandoverFirstFrame(benchmark::State& state) {
    opening(state, true);
}

void BM_LateRepliesFirstFrame(benchmark::State& state) {
    opening(state, false);
}

}  // namespace

BENCHMARK(BM_HandoverFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LateRepliesFirstFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    RecordingApplication application(argc, argv);
    AppState::setActiveProbe({});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
