// The recognizer runs of the signed fixture, with the test bundle's
// stand-in: from the start of a payload-less run until the child is
// running (then cancelled and reaped), and one whole decode of the short
// recording, the recognizer's part of the time from Done to the "Heard"
// proposal. Run: build/bench/signed_fixture_bench (after the build has laid
// out build/PellaxTest.app). bench/full_run.sh times the whole run.
#include "voice/VietDecoder.h"

#include <benchmark/benchmark.h>
#include <QCryptographicHash>
#include <QFile>
#include <chrono>
#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::optional<RecognizerProgram> standIn() {
    RecognizerProgram program;
    program.path = PELLAX_TEST_MACOS_DIR "/pellax-ears-vi";
    QFile file(QString::fromStdString(program.path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
    const auto pin = RecognizerProgram::digestFromHex(digest.toStdString());
    if (!pin)
        return std::nullopt;
    program.digests = {*pin};
    return program;
}

void untilRunning(benchmark::State& state) {
    const auto program = standIn();
    if (!program) {
        state.SkipWithError("no recognizer stand-in in the test bundle");
        return;
    }
    for (auto _ : state) {
        VietDecoder decoder(program);
        const Clock::time_point start = Clock::now();
        std::thread run([&decoder] { decoder.run(); });
        while (!decoder.running() && Clock::now() < start + 6s)
            std::this_thread::sleep_for(100us);
        const auto elapsed = Clock::now() - start;
        const bool running = decoder.running();
        decoder.cancel();
        run.join();
        if (!running) {
            state.SkipWithError("the child did not start within 6 s");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    }
}

void decodeShort(benchmark::State& state) {
    const auto program = standIn();
    QFile file(QStringLiteral(PELLAX_SOURCE_DIR "/data/recordings/short.raw"));
    if (!program || !file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no stand-in or no recording");
        return;
    }
    const QByteArray pcm = file.readAll();
    for (auto _ : state) {
        VietDecoder decoder(program);
        const Clock::time_point start = Clock::now();
        std::optional<QString> text;
        std::thread run([&] { text = decoder.run(); });
        decoder.submit(pcm);
        run.join();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!text) {
            state.SkipWithError("the stand-in gave no text");
            return;
        }
    }
}

}  // namespace

BENCHMARK(untilRunning)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(decodeShort)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
