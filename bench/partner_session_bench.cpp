// The cost of opening partner practice: making and closing one
// PartnerSession over the embedded case book (which lists the installed
// voices and makes its listener), beside making one tutor Session, which
// does the same for the chat. Run: build/bench/partner_session_bench.
#include "BenchAround.h"
#include "partner/PartnerPractice.h"
#include "partner/PartnerSession.h"
#include "tutor/Session.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

double partnerMean = 0;
double sessionMean = 0;

void createAndClosePartner(benchmark::State& state) {
    const std::optional<PartnerPractice>& book = PartnerPractice::embedded();
    if (!book) {
        state.SkipWithError("no case book in the program's image");
        return;
    }
    for (auto _ : state) {
        PartnerSession session(*book, LanguagePack::english(), QString(), true, PracticeProbe(), nullptr);
        session.close();
        benchmark::DoNotOptimize(session.closed());
    }
}

void createSession(benchmark::State& state) {
    for (auto _ : state) {
        Session session(true);
        benchmark::DoNotOptimize(session.voices().size());
    }
}

// Keeps each benchmark's mean real time per iteration, in microseconds.
class Means : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.iterations == 0 || run.error_occurred)
                continue;
            const double mean = run.real_accumulated_time / static_cast<double>(run.iterations) * 1e6;
            if (run.benchmark_name().rfind("createAndClosePartner", 0) == 0)
                partnerMean = mean;
            else if (run.benchmark_name().rfind("createSession", 0) == 0)
                sessionMean = mean;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

BENCHMARK(createAndClosePartner)->Unit(benchmark::kMicrosecond);
BENCHMARK(createSession)->Unit(benchmark::kMicrosecond);

namespace {

// The two means side by side, after the run.
struct Around : BenchAround {
    Means console;
    benchmark::BenchmarkReporter* reporter() override { return &console; }
    void after() override {
        if (partnerMean > 0 && sessionMean > 0)
            std::printf("partner session create+close %.1f µs, tutor session create %.1f µs, ratio %.2f\n", partnerMean,
                        sessionMean, partnerMean / sessionMean);
    }
} around;

}  // namespace
