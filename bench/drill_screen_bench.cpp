// The drill screens: the time from a click on a drill button of the partner
// screen to the drill's screen painted for the first time, offscreen at
// 820 × 636 (the partner screen makes it at its refresh after the click).
// Target: under 16 ms, so the drill opens within one frame. And a write of
// one part drawn by the open screen, beside the same write with every widget
// redrawn (the anchor: how each write was drawn when a screen followed one
// change of the whole session); the figure is the ratio.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include "course/LanguagePack.h"
#include "drills/DrillGames.h"
#include "drills/gui/HandoverView.h"
#include "drills/gui/LateRepliesView.h"
#include "partner/PartnerPractice.h"
#include "partner/PartnerSession.h"
#include "partner/gui/PartnerDrillHost.h"
#include "partner/gui/PartnerView.h"

namespace {

struct Workshop {
    Workshop()
        : session(*PartnerPractice::embedded(), LanguagePack::english(), QString(), true, PracticeProbe(), nullptr) {
        window.setFixedSize(PartnerView::screenWidth, PartnerView::screenHeight);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        view = new PartnerView(&session, [] {});
        layout->addWidget(view);
        handover = view->findChild<QWidget*>(QStringLiteral("partner.handover"));
        late = view->findChild<QWidget*>(QStringLiteral("partner.lateReplies"));
        window.show();
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
    }

    QWidget* drill() const {
        if (view->pages()->currentWidget() != view->drillPage())
            return nullptr;
        QWidget* screen = view->drillPage()->findChild<HandoverView*>();
        return screen != nullptr ? screen : view->drillPage()->findChild<LateRepliesView*>();
    }

    // The click, the partner screen's refresh it causes, and the window's paint.
    void open(QWidget* button) {
        QTest::lastMouseTimestamp += 10000;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QApplication::processEvents();
        window.repaint();
    }

    void close() {
        session.cards().exitHandover();
        session.cards().setLateReplies(std::nullopt);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    PartnerSession session;
    QWidget window;
    PartnerView* view = nullptr;
    QWidget* handover = nullptr;
    QWidget* late = nullptr;
};

void opening(benchmark::State& state, bool handover) {
    Workshop workshop;
    for (auto _ : state) {
        workshop.open(handover ? workshop.handover : workshop.late);
        state.PauseTiming();
        if (workshop.drill() == nullptr)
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

// The share of the drill's own screen: made over an open handover and
// painted, with no partner screen around it.
void BM_HandoverScreenAlone(benchmark::State& state) {
    PartnerSession session(*PartnerPractice::embedded(), LanguagePack::english(), QString(), true, PracticeProbe(),
                           nullptr);
    session.cards().openHandover();
    QWidget window;
    window.setFixedSize(PartnerView::screenWidth, PartnerView::screenHeight);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(18, 18, 18, 18);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        auto* screen = partnerDrillScreen<HandoverView>(&session);
        layout->addWidget(screen);
        screen->show();
        layout->activate();
        window.repaint();
        state.PauseTiming();
        delete screen;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    session.close();
}

// The late-replies screen at the debrief with Pel's answer open, alone; a
// subclass only to mark every widget changed, as the anchor does.
class FullLateReplies final : public LateRepliesView {
public:
    using LateRepliesView::LateRepliesView;
    void redrawAll() {
        markChanged(Source::everything);
        refresh();
    }
};

// One write of Pel's pane (its answer restated, then back) and the refresh
// it causes; `whole` redraws every widget after each write.
void restating(benchmark::State& state, bool whole) {
    PartnerSession session(*PartnerPractice::embedded(), LanguagePack::english(), QString(), true, PracticeProbe(),
                           nullptr);
    session.cards().openLateReplies();
    std::optional<LateReplies> game = session.cards().lateReplies();
    for (int step = 0; step < 2; ++step) {
        game->pick(step);
        game->next();
    }
    session.cards().setLateReplies(game);
    session.cards().pelPane().askPel(0);
    QWidget window;
    window.setFixedSize(PartnerView::screenWidth, PartnerView::screenHeight);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(18, 18, 18, 18);
    auto* screen = new FullLateReplies(session.cards(), std::make_unique<PartnerDrillHost>(&session), &window);
    layout->addWidget(screen);
    window.show();
    QApplication::processEvents();
    bool example = false;
    for (auto _ : state) {
        example = !example;
        session.cards().pelPane().restate(example ? PelRestatement::example : PelRestatement::original);
        if (whole)
            screen->redrawAll();
        else
            screen->refresh();
    }
    if (session.cards().pelPane().restatement() != (example ? PelRestatement::example : PelRestatement::original))
        state.SkipWithError("the answer was not restated");
    session.close();
}

void BM_PelRestatedPartDrawn(benchmark::State& state) {
    restating(state, false);
}

void BM_PelRestatedAllDrawn(benchmark::State& state) {
    restating(state, true);
}

}  // namespace

BENCHMARK(BM_HandoverScreenAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandoverFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LateRepliesFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PelRestatedPartDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PelRestatedAllDrawn)->Unit(benchmark::kMicrosecond);
