// One preparation of the studio's longest clip (en-advanced-01, about
// 10.6 s), step by step as the loading job runs it: reading both files and
// pinning them, the envelope, the muted and the unmuted prepare (which opens
// the default output device), the cue schedule; and the whole preparation,
// which must stay well inside its five-second window. Run:
// build/bench/studio_bench (the unmuted steps need a sound device; under
// no device they report an error and the rest still runs).
#include "BenchAround.h"
#include "course/LanguagePack.h"
#include "partner/PartnerPractice.h"
#include "partner/PartnerStudio.h"
#include "partner/StudioCues.h"
#include "partner/StudioEnvelope.h"
#include "partner/StudioPins.h"
#include "partner/StudioPlayer.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

// The trailing slash matters, since file names are appended to this directly.
const std::string folder = PELLAX_SOURCE_DIR "/data/partner-studio/";
// Means::ReportRuns fills this during the run and Around::after reads it afterwards; a benchmark
// that was skipped or filtered out has no entry.
std::map<std::string, double> means;  // ms per iteration, by benchmark

// Moves a copy of the embedded book to the advanced level and takes the question its cursor then
// stands on. No clip lengths are compared, so the choice holds only while the course data keeps
// its longest clip there.
std::optional<PartnerStudio::Question> longest() {
    const auto& book = PartnerPractice::embedded();
    if (!book)
        return std::nullopt;
    PartnerPractice cursor = *book;
    cursor.select(PartnerPractice::Level::advanced);
    return PartnerStudio::Question::make(cursor, LanguagePack::english());
}

struct Clip {
    PartnerStudio::Question question;
    QByteArray manifest, wave;
    StudioEnvelope envelope;
};

// Untimed set-up that each benchmark runs before its loop. Any failed step gives nullopt, which
// callers must turn into a skip before they use the clip. Matching against the pin is left to
// readAndPin and wholePreparation.
std::optional<Clip> clip() {
    const auto question = longest();
    if (!question)
        return std::nullopt;
    const auto manifest = PartnerStudio::read(folder + "manifest.json", PartnerStudio::manifestLimit);
    const auto wave = PartnerStudio::read(folder + question->clipName().toStdString(), PartnerStudio::clipLimit);
    if (!manifest || !wave)
        return std::nullopt;
    const auto envelope = StudioEnvelope::make(*wave);
    if (!envelope)
        return std::nullopt;
    return Clip{*question, *manifest, *wave, *envelope};
}

// Converted once here, so the conversion stays out of the timed loops.
const QString pin = QString::fromLatin1(StudioPins::manifestSha256);

void readAndPin(benchmark::State& state) {
    const auto c = clip();
    if (!c)
        return state.SkipWithError("no clip");
    for (auto _ : state) {
        // Read again on every pass although c already holds the bytes, because the reading is part
        // of what is timed. clip() has just read both files, so they usually come from the
        // system's file cache.
        const auto manifest = PartnerStudio::read(folder + "manifest.json", PartnerStudio::manifestLimit);
        const auto wave = PartnerStudio::read(folder + c->question.clipName().toStdString(), PartnerStudio::clipLimit);
        const bool pinned = manifest && wave && PartnerStudio::matches(c->question, *manifest, *wave, pin);
        // SkipWithError does not leave a range-for loop by itself, hence the return.
        if (!pinned)
            return state.SkipWithError("the clip is not the pinned one");
        benchmark::DoNotOptimize(pinned);
    }
}

void envelope(benchmark::State& state) {
    const auto c = clip();
    if (!c)
        return state.SkipWithError("no clip");
    for (auto _ : state)
        benchmark::DoNotOptimize(StudioEnvelope::make(c->wave));
}

// Shared body of the muted and unmuted benchmarks. Each pass makes its own player, and stopping
// and releasing it count towards the time.
void prepare(benchmark::State& state, bool muted) {
    const auto c = clip();
    if (!c)
        return state.SkipWithError("no clip");
    for (auto _ : state) {
        auto player = PartnerStudio::prepare(c->wave, muted);
        if (!player)
            return state.SkipWithError("no player (no sound device?)");
        player->stop();
        benchmark::DoNotOptimize(player);
    }
}

void mutedPrepare(benchmark::State& state) {
    prepare(state, true);
}

void unmutedPrepare(benchmark::State& state) {
    prepare(state, false);
}

void schedule(benchmark::State& state) {
    const auto c = clip();
    if (!c)
        return state.SkipWithError("no clip");
    for (auto _ : state) {
        // Uses the envelope clip() made, so only the scheduling is timed.
        const auto cues = StudioCues::schedule(c->question, c->wave, c->envelope);
        if (!cues)
            return state.SkipWithError("no schedule");
        benchmark::DoNotOptimize(cues);
    }
}

// The loading job's own order, from the bundle-free reads on.
void wholePreparation(benchmark::State& state) {
    // Only the question is used from this clip; the loop reads the bytes and makes the envelope
    // afresh.
    const auto c = clip();
    if (!c)
        return state.SkipWithError("no clip");
    for (auto _ : state) {
        const auto manifest = PartnerStudio::read(folder + "manifest.json", PartnerStudio::manifestLimit);
        const auto wave = PartnerStudio::read(folder + c->question.clipName().toStdString(), PartnerStudio::clipLimit);
        if (!manifest || !wave || !PartnerStudio::matches(c->question, *manifest, *wave, pin))
            return state.SkipWithError("the clip is not the pinned one");
        const auto env = StudioEnvelope::make(*wave);
        // A missing envelope also ends as a null player, so the check below covers both cases and
        // *env can be dereferenced after it.
        auto player = env ? PartnerStudio::prepare(*wave, false) : nullptr;
        if (!player)
            return state.SkipWithError("no player (no sound device?)");
        benchmark::DoNotOptimize(StudioCues::schedule(c->question, *wave, *env));
        player->stop();
    }
}

class Means : public benchmark::ConsoleReporter {
public:
    // Plain runs have an empty aggregate name and are stored as they come, then the mean
    // overwrites them: repetitions of 40, 44 and 48 ms end as 44. Median and deviation are passed
    // over. The key is the bare function name, which after() looks up.
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions only their mean counts.
        for (const Run& run : runs)
            if (run.iterations > 0 && !run.error_occurred &&
                (run.aggregate_name.empty() || run.aggregate_name == "mean"))
                means[run.run_name.function_name] = run.GetAdjustedRealTime();  // ms, each benchmark's unit
        // The base class does the usual console printing.
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

// Keep every unit at milliseconds: the adjusted time is given in the benchmark's own unit, and
// after() prints it as ms.
BENCHMARK(readAndPin)->Unit(benchmark::kMillisecond);
BENCHMARK(envelope)->Unit(benchmark::kMillisecond);
BENCHMARK(mutedPrepare)->Unit(benchmark::kMillisecond);
BENCHMARK(unmutedPrepare)->Unit(benchmark::kMillisecond);
BENCHMARK(schedule)->Unit(benchmark::kMillisecond);
BENCHMARK(wholePreparation)->Unit(benchmark::kMillisecond);

namespace {

// The longest clip's figures, after the run.
struct Around : BenchAround {
    Means console;
    // The reporter stays owned by this object, which has static storage and so outlives the run.
    benchmark::BenchmarkReporter* reporter() override { return &console; }
    void after() override {
        if (const auto question = longest())
            std::printf("clip %s\n", question->clipName().toUtf8().constData());
        // The map orders the lines by name, not by the order the benchmarks ran in.
        for (const auto& [name, mean] : means)
            std::printf("%-18s %8.2f ms\n", name.c_str(), mean);
        // Left out when wholePreparation gave no figure, as without a sound device. The window and
        // the aim are only printed; nothing here fails when they are exceeded.
        if (const auto whole = means.find("wholePreparation"); whole != means.end())
            std::printf("one preparation of the longest clip: %.2f ms of its 5000 ms window (aim: under 150)\n",
                        whole->second);
    }
} around;

}  // namespace
