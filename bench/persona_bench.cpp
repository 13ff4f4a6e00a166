#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "persona/gui/PelScene.h"
#include "persona/gui/PelStage.h"

namespace {

const QSize canvas(420, 240);

// One animated frame as the avatar paints it: the kept backdrop, then the
// figure at a new time.
void animatedFrame(benchmark::State& state, PelAvatar avatar, PelAttention attention) {
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    PelStageLayer layer;
    double t = 0;
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        PelScene(PelPose::speak, t, "hello", false, false, avatar, PelSky::observatory, std::nullopt, attention)
            .render(painter, QSizeF(canvas), &layer);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        t += 1.0 / 24;
    }
}

void BM_AnimatedFramePel(benchmark::State& state) {
    animatedFrame(state, PelAvatar::pel, PelAttention::none);
}
void BM_AnimatedFrameKiteProcessing(benchmark::State& state) {
    animatedFrame(state, PelAvatar::kite, PelAttention::processing);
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
BENCHMARK(BM_AnimatedFrameKiteProcessing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithFreshBackdrop)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
