#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "persona/gui/PelFigureLayer.h"
#include "persona/gui/PelScene.h"
#include "persona/gui/PelStage.h"

namespace {

const QSize canvas(420, 240);

// One animated frame as the avatar paints it: the kept backdrop, then the
// figure at a new time, from its kept pictures (or drawn afresh), over the
// whole canvas.
void animatedFrame(benchmark::State& state, PelPose pose, PelAvatar avatar, PelAttention attention, bool kept) {
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    PelStageLayer layer;
    PelFigureLayer figure;
    // Past the squash that starts speaking.
    double t = 1;
    const auto scene = [&] {
        return PelScene(pose, t, pose == PelPose::speak ? "hello" : "", false, false, avatar, PelSky::observatory,
                        std::nullopt, attention);
    };
    if (kept)
        figure.prepare(scene(), QSizeF(canvas), 1);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        scene().render(painter, QSizeF(canvas), &layer, kept ? &figure : nullptr);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        t += 1.0 / 24;
    }
    state.counters["kept_kB"] = double(figure.bytes()) / 1024;
}

void BM_AnimatedFramePel(benchmark::State& state) {
    animatedFrame(state, PelPose::idle, PelAvatar::pel, PelAttention::none, true);
}
void BM_AnimatedFramePelSpeaking(benchmark::State& state) {
    animatedFrame(state, PelPose::speak, PelAvatar::pel, PelAttention::none, true);
}
void BM_AnimatedFrameKiteProcessing(benchmark::State& state) {
    animatedFrame(state, PelPose::speak, PelAvatar::kite, PelAttention::processing, true);
}
// The same frame with the figure drawn afresh, as before it was kept.
void BM_AnimatedFramePelFresh(benchmark::State& state) {
    animatedFrame(state, PelPose::idle, PelAvatar::pel, PelAttention::none, false);
}
void BM_AnimatedFramePelSpeakingFresh(benchmark::State& state) {
    animatedFrame(state, PelPose::speak, PelAvatar::pel, PelAttention::none, false);
}

// The kept pictures of one pose drawn, as a worker does after a change.
void BM_KeepFigure(benchmark::State& state) {
    for (auto _ : state) {
        PelFigureLayer figure;
        figure.prepare(PelScene(PelPose::idle, 1, "", false, false), QSizeF(canvas), 1);
        benchmark::DoNotOptimize(figure.bytes());
    }
}

// A frame whose backdrop must be drawn again (pose, success or sky changed).
void BM_FrameWithFreshBackdrop(benchmark::State& state) {
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    double t = 0;
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        PelScene(PelPose::solved, t, "", true, false).render(painter, QSizeF(canvas));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        t += 1.0 / 24;
    }
}

}  // namespace

BENCHMARK(BM_AnimatedFramePel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnimatedFramePelSpeaking)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnimatedFrameKiteProcessing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnimatedFramePelFresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnimatedFramePelSpeakingFresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeepFigure)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithFreshBackdrop)->Unit(benchmark::kMillisecond);
