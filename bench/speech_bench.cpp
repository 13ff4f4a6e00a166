// Speech output against the espeak-ng command line.
//
//   say → first played sample: Voice::say until the first sample of the
//     reply has reached the device (activity(true), which is raised once the
//     output reports a played frame), on a warm engine.
//   command line: `espeak-ng -v VOICE -s 170 -w FILE SENTENCE` run with
//     QProcess (argument list, no shell), start to exit: its full synthesis.
//   cue offsets: for every word of the sentence, how long after the word's
//     first sample reached the device (as the output reckons it) its cue
//     was reported.
//
// Targets: say → first sample under 150 ms, and no slower than 1.5 × the
// command line. Run: build-…/bench/speech_bench (with a sound device).
#include "BenchAround.h"
#include "course/LanguagePack.h"
#include "platform/Speech.h"
#include "voice/Voice.h"

#include <benchmark/benchmark.h>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace {

struct Sentence {
    const LanguagePack* pack;
    QString engineVoice;
    QString text;
};

const Sentence& sentence(int index) {
    static const Sentence sentences[] = {
        {&LanguagePack::english(), QStringLiteral("en-us"),
         QStringLiteral("Pellax reads every lesson aloud so that you can follow the words on screen while the tutor "
                        "explains each step.")},
        {&LanguagePack::vietnamese(), QStringLiteral("vi"),
         QStringLiteral("Pellax đọc từng bài học để bạn có thể theo dõi chữ trên màn hình khi gia sư giải thích.")},
    };
    return sentences[index];
}

const char* label(int index) {
    return index == 0 ? "English" : "Vietnamese";
}

// Runs the event loop until the condition holds or the time is up.
bool spinUntil(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QEventLoop loop;
        QTimer::singleShot(1, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

std::map<std::string, double>& results() {
    static std::map<std::string, double> values;
    return values;
}

void sayToFirstSample(benchmark::State& state) {
    const Sentence& s = sentence(static_cast<int>(state.range(0)));
    Voice voice;
    bool started = false;
    voice.events().activity = [&started](bool on) { started = started || on; };
    double total = 0;
    for (auto _ : state) {
        spinUntil([] { return !Voice::stopping(); }, 5000);
        started = false;
        QElapsedTimer clock;
        clock.start();
        if (!voice.say(s.text, *s.pack) || !spinUntil([&started] { return started; }, 5000)) {
            state.SkipWithError("the reply did not start playing (no sound device?)");
            break;
        }
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        total += seconds;
        voice.interrupt();
    }
    spinUntil([] { return !Voice::stopping(); }, 5000);
    if (state.iterations() > 0)
        results()[std::string("say ") + label(static_cast<int>(state.range(0)))] =
            total * 1000 / static_cast<double>(state.iterations());
}

void commandLine(benchmark::State& state) {
    const Sentence& s = sentence(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("x.wav"));
    double total = 0;
    for (auto _ : state) {
        QProcess process;
        QElapsedTimer clock;
        clock.start();
        process.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), s.engineVoice, QStringLiteral("-s"),
                                                    QStringLiteral("170"), QStringLiteral("-w"), wav, s.text});
        if (!process.waitForFinished(10000) || process.exitCode() != 0) {
            state.SkipWithError("espeak-ng did not run");
            break;
        }
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        total += seconds;
    }
    if (state.iterations() > 0)
        results()[std::string("cli ") + label(static_cast<int>(state.range(0)))] =
            total * 1000 / static_cast<double>(state.iterations());
}

// Notes, for every reported word, how far playback was past its first frame.
class CueTimer final : public SpeechSynthesizerDelegate {
public:
    std::vector<double> offsets;
    QStringList words;
    bool done = false;

    void didStart(const std::shared_ptr<SpeechSynthesizer>&, const SpeechUtterancePtr&) override {}
    void willSpeakRange(const std::shared_ptr<SpeechSynthesizer>& synth, TextRange range,
                        const SpeechUtterancePtr& utterance) override {
        const SpeechSynthesizer::Timing timing = synth->timing();
        offsets.push_back(static_cast<double>(timing.playedFrames - timing.wordFrame) * 1000.0 / timing.sampleRate);
        words << utterance->text().mid(range.location, range.length);
    }
    void didFinish(const std::shared_ptr<SpeechSynthesizer>&, const SpeechUtterancePtr&) override { done = true; }
    void didCancel(const std::shared_ptr<SpeechSynthesizer>&, const SpeechUtterancePtr&) override { done = true; }
};

void cueOffsets(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    const Sentence& s = sentence(index);
    const auto voice = Voice::defaultVoice(*s.pack, Voice::choices(*s.pack));
    if (!voice) {
        state.SkipWithError("no voice");
        return;
    }
    for (auto _ : state) {
        const auto synth = std::make_shared<SpeechSynthesizer>();
        const auto timer = std::make_shared<CueTimer>();
        synth->setDelegate(timer);
        const auto utterance = std::make_shared<SpeechUtterance>(s.text);
        utterance->voice = voice;
        utterance->rate = 0.49f;
        QElapsedTimer clock;
        clock.start();
        synth->speak(utterance);
        if (!spinUntil([&timer] { return timer->done; }, 30000) || timer->offsets.empty()) {
            state.SkipWithError("the sentence did not play");
            break;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        const auto [low, high] = std::minmax_element(timer->offsets.begin(), timer->offsets.end());
        double mean = 0;
        for (double offset : timer->offsets)
            mean += offset;
        mean /= static_cast<double>(timer->offsets.size());
        state.counters["words"] = static_cast<double>(timer->offsets.size());
        state.counters["cue_min_ms"] = *low;
        state.counters["cue_mean_ms"] = mean;
        state.counters["cue_max_ms"] = *high;
        std::printf("%s cue offsets (ms):", label(index));
        for (qsizetype i = 0; i < timer->words.size(); ++i)
            std::printf(" %s %.1f", timer->words[i].toUtf8().constData(), timer->offsets[static_cast<size_t>(i)]);
        std::printf("\n");
    }
}

}  // namespace

BENCHMARK(sayToFirstSample)->Arg(0)->Arg(1)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(commandLine)->Arg(0)->Arg(1)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(cueOffsets)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

namespace {

// The engine's cold start before the run, the targets held to after it.
struct Around : BenchAround {
    std::optional<int> before(int, char**) override {
        // The first reply starts the engine and probes the devices; that cold
        // start is reported on its own and kept out of the timed runs.
        Voice voice;
        bool started = false;
        voice.events().activity = [&started](bool on) { started = started || on; };
        QElapsedTimer clock;
        clock.start();
        if (voice.say(QStringLiteral("Ready."), LanguagePack::english()) && spinUntil([&] { return started; }, 10000))
            std::printf("cold start, say to first played sample: %.1f ms\n",
                        static_cast<double>(clock.nsecsElapsed()) / 1e6);
        spinUntil([&voice] { return !voice.playing(); }, 10000);
        return std::nullopt;
    }
    void after() override {
        auto& r = results();
        for (const char* language : {"English", "Vietnamese"}) {
            const auto say = r.find(std::string("say ") + language);
            const auto cli = r.find(std::string("cli ") + language);
            if (say == r.end() || cli == r.end())
                continue;
            const bool met = say->second < 150.0 && say->second <= 1.5 * cli->second;
            std::printf("%s: say to first sample %.1f ms, command line %.1f ms, ratio %.2f: %s\n", language,
                        say->second, cli->second, say->second / cli->second, met ? "within target" : "TARGET MISSED");
        }
    }
} around;

}  // namespace
