// The dinner-shift screens: the time from a model change (a move of the
// shift, an input of the rush, a keystroke in the answer draft) to the
// refreshed screen painted, and one frame
// of Pel at the counter at its full size. Targets: a refresh within one 16 ms
// frame, a counter frame under 4 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include "shift/ShiftSession.h"
#include "shift/gui/CounterPel.h"
#include "shift/gui/ShiftView.h"

namespace {

using Action = DinnerShift::Action;
using Scene = DinnerShift::Scene;
const std::optional<InputEvent> none;

// The screen in a shown window, as a learner has it.
struct Shown {
    Shown() : session(LanguagePack::english(), QString(), true) {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        view = new ShiftView(&session, [] {});
        layout->addWidget(view);
        window.resize(960, 710);
        window.show();
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
    }

    // The coalesced refresh runs, then the window paints.
    void settle() {
        QApplication::processEvents();
        window.repaint();
    }

    ShiftSession session;
    QWidget window;
    ShiftView* view = nullptr;
};

void BM_RefreshAfterChoose(benchmark::State& state) {
    Shown shown;
    ShiftSession& session = shown.session;
    for (auto _ : state) {
        // first → checked, and back through Stop and Start.
        session.choose(Action::start, session.state().scene, none);
        shown.settle();
        session.choose(Action::check, Scene::first, none);
        shown.settle();
        state.PauseTiming();
        session.stop();
        shown.settle();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(2 * state.iterations());
}

void BM_RefreshAfterRushChoose(benchmark::State& state) {
    Shown shown;
    ShiftSession& session = shown.session;
    session.startRush(RushChallenge::fixture(), none);
    shown.settle();
    using Input = RushChallenge::Input;
    const Input script[] = {Input::evidence(RushChallenge::Evidence::one), Input::action(RushChallenge::Action::log),
                            Input::next()};
    std::size_t step = 0;
    for (auto _ : state) {
        if (!session.rush()->current()) {
            state.PauseTiming();
            session.rushChoose(Input::replay(), session.rush()->token(), none);
            shown.settle();
            step = 0;
            state.ResumeTiming();
        }
        session.rushChoose(script[step % 3], session.rush()->token(), none);
        ++step;
        shown.settle();
    }
}

// Every keystroke in the answer draft resets the answer turn; only what
// shows the turn needs redrawing.
void BM_RefreshAfterDraftEdit(benchmark::State& state) {
    Shown shown;
    ShiftSession& session = shown.session;
    session.choose(Action::start, Scene::intro, none);
    session.openAnswer();
    shown.settle();
    if (!session.answerOpen()) {
        state.SkipWithError("the answer panel did not open");
        return;
    }
    for (auto _ : state) {
        session.edited();
        shown.settle();
    }
}

void BM_CounterPelFrame(benchmark::State& state) {
    CounterPel pel(PelPose::speak, QStringLiteral("hello"));
    pel.setReduceMotion(false);
    pel.resize(112, 126);
    QImage image(QSize(112, 126), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        pel.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(image.constBits());
    }
}

}  // namespace

BENCHMARK(BM_RefreshAfterChoose)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshAfterRushChoose)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshAfterDraftEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CounterPelFrame)->Unit(benchmark::kMillisecond);
