// The cost of one live-text update: PartnerDictation::previewTail over a
// Vietnamese transcript of 400 bytes and of 64 KB. Each update reads only
// the transcript's last 320 UTF-8 bytes, so the two should take about the
// same time. Run: build/bench/preview_tail_bench.
#include "partner/PartnerDictation.h"

#include <benchmark/benchmark.h>

namespace {

// Whole sentences of dictated Vietnamese, with the line breaks and double
// spaces a recognizer leaves, cut at `bytes` UTF-8 bytes (inside a
// character where the cut falls there).
QString transcript(qsizetype bytes) {
    const QByteArray sentence =
        QStringLiteral("Tôi sẽ lưu bản demo trong kho mã của khách hàng,  rồi mở yêu cầu mới.\n").toUtf8();
    QByteArray text;
    while (text.size() < bytes)
        text += sentence;
    text.truncate(bytes);
    return QString::fromUtf8(text);
}

void previewTail(benchmark::State& state) {
    const QString text = transcript(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(PartnerDictation::previewTail(text));
    state.SetLabel(std::to_string(text.toUtf8().size()) + " bytes");
}

}  // namespace

BENCHMARK(previewTail)->Arg(400)->Arg(64 * 1024)->Unit(benchmark::kMicrosecond);
