// English voice input against the pocketsphinx_continuous command line.
//
//   Done → final: a 3-second English answer (espeak-ng, American voice,
//     resampled to 16 kHz with sox) played through the listener's own audio
//     path at the pace of real time, as a microphone would deliver it; the
//     time from doneSpeaking() to the final text on the main thread, on a
//     warm recognizer (the search's model loaded by an untimed turn just
//     before, the microphone's channel learned). Once through the course
//     grammar, once through dictation (35 turns: the slow tail shows in the
//     95th percentile, p95_ms), and a 12-second answer through dictation.
//     Also dictation after a pause long enough for its decoder to have been
//     let go (reloaded while the answer's audio waits).
//   first turn: the same, as the first turn of a fresh process (this
//     program run again with --first-turn SEARCH), whose recognizer loads
//     while the answer's audio waits; beside it the anchor, the command
//     line's load time (its start to exit over a tenth of a second of
//     silence, load_ms), and the first turn as a multiple of it.
//   first turns: the first dictated turn of a fresh process for each of six
//     answers (`--first-turn dictation N [RATE]`), at espeak-ng's 22 050 Hz
//     and converted by sox to 16 and 48 kHz: median, 95th percentile and
//     slowest.
//   memory: the resident memory (VmRSS) of a fresh process (this program
//     run again with --memory) before any turn, right after one dictation
//     turn and 10 seconds after it. bench/voice_memory.sh measures the tutor
//     itself.
//   command line: `pocketsphinx_continuous -infile FILE` with the same
//     acoustic model and dictionary (the general one plus the tutor's words),
//     the course grammar and its decoder settings, or, for dictation, the
//     general language model: start to exit, run with QProcess (argument
//     list, no shell).
//
// Targets: warm Done → final under 1 ms through the course grammar, at most
// 60 ms through dictation for the 3-second answer (its 95th percentile too)
// and 80 ms for the 12-second one, no slower than the command line, and the
// first turn as quick as a warm one (at most 200 ms), a dictation turn after
// the pause at most 150 ms.
// Run: build-…/bench/listener_bench
#include "../tests/support/RecordedMicrophone.h"
#include "BenchAround.h"
#include "RecordedTurn.h"
#include "SpeechSamples.h"
#include "platform/PocketSphinx.h"
#include "platform/Process.h"
#include "voice/CourseSearch.h"
#include "voice/Listener.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {

const QString answer = QStringLiteral("What is the difference between a channel, module and agent?");
const QString longAnswer = QStringLiteral(
    "Start from a reviewed brief, build the module in the community repository and test it locally against the "
    "brief. Add the agent to the community repository with a short name, a one-paragraph role, its knowledge and its "
    "tools.");
// Answers of several lengths and openings, each the first turn of a fresh
// process: how soon a first answer comes depends on what its first second
// holds.
const QStringList firstAnswers = {
    answer,
    QStringLiteral("How do I hand over a task to another agent?"),
    QStringLiteral("Can you explain the review step again, please?"),
    QStringLiteral("I think the module should be tested before we share it with the team."),
    QStringLiteral("Where do I find the knowledge of an agent?"),
    QStringLiteral("So the brief comes first, and then the module and the agent."),
};

struct Fixture {
    QTemporaryDir folder;
    QString speech;      // the generated resources
    QString wav;         // the answer at 16 kHz
    QString silence;     // a tenth of a second of silence at 16 kHz
    QString dictionary;  // the general dictionary with the tutor's words
    std::optional<Recording> recording;
    std::optional<Recording> longRecording;
    std::shared_ptr<SpeechRecognizer> recognizer;
    bool ready = false;
};

Fixture& fixture() {
    static Fixture f = [] {
        Fixture made;
        const std::optional<std::string> exe = Process::ownExecutablePath();
        if (!exe || !made.folder.isValid())
            return made;
        made.speech = QDir::cleanPath(QFileInfo(QString::fromStdString(*exe)).absolutePath() +
                                      QStringLiteral("/../Pellax.app/Contents/Resources/speech"));
        const QString spoken = made.folder.filePath(QStringLiteral("spoken.wav"));
        made.wav = made.folder.filePath(QStringLiteral("answer.wav"));
        if (QProcess::execute(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), QStringLiteral("en-us"),
                                                            QStringLiteral("-w"), spoken, answer}) != 0 ||
            QProcess::execute(QStringLiteral("sox"), {spoken, QStringLiteral("-r"), QStringLiteral("16000"),
                                                      QStringLiteral("-b"), QStringLiteral("16"), made.wav}) != 0)
            return made;
        made.recording = readWav(made.wav);
        made.silence = made.folder.filePath(QStringLiteral("silence.wav"));
        if (QProcess::execute(QStringLiteral("sox"),
                              {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("16000"),
                               QStringLiteral("-b"), QStringLiteral("16"), QStringLiteral("-c"), QStringLiteral("1"),
                               made.silence, QStringLiteral("trim"), QStringLiteral("0"), QStringLiteral("0.1")}) != 0)
            return made;
        const QString longSpoken = made.folder.filePath(QStringLiteral("long.wav"));
        if (QProcess::execute(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), QStringLiteral("en-us"),
                                                            QStringLiteral("-w"), longSpoken, longAnswer}) != 0)
            return made;
        made.longRecording = readWav(longSpoken);
        made.dictionary = made.folder.filePath(QStringLiteral("merged.dict"));
        QFile general(PocketSphinx::modelFolder() + QStringLiteral("/cmudict-en-us.dict"));
        QFile own(made.speech + QStringLiteral("/tutor.dict"));
        QFile merged(made.dictionary);
        if (!made.recording || !made.longRecording || !general.open(QIODevice::ReadOnly) ||
            !own.open(QIODevice::ReadOnly) || !merged.open(QIODevice::WriteOnly))
            return made;
        merged.write(general.readAll());
        merged.write(own.readAll());
        merged.close();
        made.recognizer = PocketSphinx::english(made.speech);
        made.ready = made.recognizer->isAvailable();
        return made;
    }();
    return f;
}

// `text` spoken by espeak-ng's American voice, at its own 22 050 Hz or
// converted to `rate` by sox.
std::optional<Recording> speak(const QString& text, int rate = 0) {
    const QString file = fixture().folder.filePath(QStringLiteral("said.wav"));
    if (QProcess::execute(QStringLiteral("espeak-ng"),
                          {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-w"), file, text}) != 0)
        return std::nullopt;
    if (rate <= 0)
        return readWav(file);
    const QString converted = fixture().folder.filePath(QStringLiteral("said-%1.wav").arg(rate));
    if (QProcess::execute(QStringLiteral("sox"), {file, QStringLiteral("-r"), QString::number(rate),
                                                  QStringLiteral("-b"), QStringLiteral("16"), converted}) != 0)
        return std::nullopt;
    return readWav(converted);
}

struct Timed {
    double seconds = -1;  // negative when the turn ended without a final text
    QString text;
};

// One listener turn over the recording at real-time pace; Done as soon as
// the last sample is delivered.
Timed doneToFinal(SpeechSearch search, const Recording& recording) {
    const RecordedTurn turn = recordedTurn(fixture().recognizer, recording, search, true, 30000);
    if (!turn.text || turn.milliseconds < 0)
        return {};
    return {turn.milliseconds / 1e3, *turn.text};
}

Timed doneToFinal(SpeechSearch search) {
    return doneToFinal(search, *fixture().recording);
}

// The command line's arguments for `search` over `input`: the same acoustic
// model, dictionary and decoder settings.
QStringList commandLine(SpeechSearch search, const QString& input) {
    const Fixture& f = fixture();
    QStringList arguments = {QStringLiteral("-infile"), input,
                             QStringLiteral("-hmm"),    PocketSphinx::modelFolder() + QStringLiteral("/en-us"),
                             QStringLiteral("-dict"),   f.dictionary,
                             QStringLiteral("-logfn"),  QStringLiteral("/dev/null")};
    if (search == courseQuestionSearch())
        arguments << QStringLiteral("-jsgf") << f.speech + QStringLiteral("/course.gram")
                  << PocketSphinx::grammarOptions();
    else
        arguments << QStringLiteral("-lm") << PocketSphinx::modelFolder() + QStringLiteral("/en-us.lm.bin")
                  << PocketSphinx::dictationOptions();
    return arguments;
}

// One run of the command line, start to exit, in seconds (negative when it
// failed); its output in `heard`.
double runCommandLine(const QStringList& arguments, QString* heard = nullptr) {
    QElapsedTimer clock;
    clock.start();
    QProcess process;
    process.start(QStringLiteral("pocketsphinx_continuous"), arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return -1;
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    if (heard != nullptr)
        *heard = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    return seconds;
}

void BM_DoneToFinal(benchmark::State& state, SpeechSearch search, bool longer, bool pause = false) {
    if (!fixture().ready) {
        state.SkipWithError("espeak-ng, sox, the en-us model or the speech resources are missing");
        return;
    }
    const Recording& recording = longer ? *fixture().longRecording : *fixture().recording;
    // Untimed: loads this search's model and learns the channel.
    doneToFinal(search, recording);
    QString heard;
    std::vector<double> times;
    for (auto _ : state) {
        if (pause) {
            state.PauseTiming();
            QEventLoop wait;
            QTimer::singleShot(7000, &wait, &QEventLoop::quit);
            wait.exec();
            state.ResumeTiming();
        }
        const Timed timed = doneToFinal(search, recording);
        if (timed.seconds < 0) {
            state.SkipWithError("the turn ended without a final text");
            return;
        }
        state.SetIterationTime(timed.seconds);
        times.push_back(timed.seconds * 1e3);
        heard = timed.text;
    }
    state.SetLabel(heard.toStdString());
    state.counters["answer_s"] = static_cast<double>(recording.samples.size()) / recording.rate;
    state.counters["median_ms"] = percentile(times, 50);
    state.counters["p95_ms"] = percentile(times, 95);
    state.counters["max_ms"] = percentile(times, 100);
}

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

// Resident memory around one dictation turn of a fresh process.
void BM_Memory(benchmark::State& state) {
    if (!fixture().ready) {
        state.SkipWithError("espeak-ng, sox, the en-us model or the speech resources are missing");
        return;
    }
    const std::optional<std::string> exe = Process::ownExecutablePath();
    QStringList figures;
    for (auto _ : state) {
        QProcess process;
        process.start(QString::fromStdString(exe.value_or(std::string())), {QStringLiteral("--memory")});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            state.SkipWithError("the memory run failed");
            return;
        }
        figures = QString::fromUtf8(process.readAllStandardOutput()).trimmed().split(' ');
        state.SetIterationTime(1);
    }
    if (figures.size() == 3) {
        state.counters["before_kB"] = figures[0].toDouble();
        state.counters["after_turn_kB"] = figures[1].toDouble();
        state.counters["after_10s_kB"] = figures[2].toDouble();
    }
}

const char* searchName(SpeechSearch search) {
    return search == courseQuestionSearch() ? "course" : "dictation";
}

// The first turn of a fresh process: this program again, with `--first-turn`
// and `arguments`. Nothing when it ended without a final text.
std::optional<Timed> firstTurn(const QStringList& arguments) {
    const std::optional<std::string> exe = Process::ownExecutablePath();
    QProcess process;
    process.start(QString::fromStdString(exe.value_or(std::string())),
                  QStringList{QStringLiteral("--first-turn")} + arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return std::nullopt;
    const QStringList out = QString::fromUtf8(process.readAllStandardOutput()).trimmed().split('\t');
    bool ok = false;
    const double milliseconds = out.value(0).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return Timed{milliseconds / 1e3, out.value(1)};
}

void BM_FirstTurn(benchmark::State& state, SpeechSearch search) {
    if (!fixture().ready) {
        state.SkipWithError("espeak-ng, sox, the en-us model or the speech resources are missing");
        return;
    }
    QString heard;
    std::vector<double> times;
    std::vector<double> loads;
    for (auto _ : state) {
        // The anchor, in the same iteration: the command line's load.
        state.PauseTiming();
        const double load = runCommandLine(commandLine(search, fixture().silence));
        state.ResumeTiming();
        if (load < 0) {
            state.SkipWithError("pocketsphinx_continuous failed");
            return;
        }
        loads.push_back(load * 1e3);
        const std::optional<Timed> timed = firstTurn({QLatin1String(searchName(search))});
        if (!timed) {
            state.SkipWithError("the first turn ended without a final text");
            return;
        }
        heard = timed->text;
        state.SetIterationTime(timed->seconds);
        times.push_back(timed->seconds * 1e3);
    }
    state.SetLabel(heard.toStdString());
    state.counters["load_ms"] = percentile(loads, 50);
    state.counters["x_load"] = percentile(times, 50) / percentile(loads, 50);
}

// The first dictated turn of a fresh process for each of the answers, at
// espeak-ng's 22 050 Hz or converted to the rate given (a microphone's 48 kHz,
// or the decoder's own 16 kHz).
void BM_FirstTurns(benchmark::State& state, int rate) {
    if (!fixture().ready) {
        state.SkipWithError("espeak-ng, sox, the en-us model or the speech resources are missing");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        for (int which = 0; which < firstAnswers.size(); ++which) {
            const std::optional<Timed> timed =
                firstTurn({QStringLiteral("dictation"), QString::number(which), QString::number(rate)});
            if (!timed) {
                state.SkipWithError("a first turn ended without a final text");
                return;
            }
            times.push_back(timed->seconds * 1e3);
        }
        state.SetIterationTime(percentile(times, 50) / 1e3);
    }
    state.counters["answers"] = static_cast<double>(firstAnswers.size());
    state.counters["median_ms"] = percentile(times, 50);
    state.counters["p95_ms"] = percentile(times, 95);
    state.counters["max_ms"] = percentile(times, 100);
}

void BM_CommandLine(benchmark::State& state, SpeechSearch search) {
    Fixture& f = fixture();
    if (!f.ready) {
        state.SkipWithError("espeak-ng, sox, the en-us model or the speech resources are missing");
        return;
    }
    const QStringList arguments = commandLine(search, f.wav);
    QString heard;
    for (auto _ : state) {
        const double seconds = runCommandLine(arguments, &heard);
        if (seconds < 0) {
            state.SkipWithError("pocketsphinx_continuous failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.SetLabel(heard.toStdString());
}

BENCHMARK_CAPTURE(BM_DoneToFinal, course, courseQuestionSearch(), false)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CommandLine, course, courseQuestionSearch())
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DoneToFinal, dictation, SpeechSearch::dictation(), false)
    ->UseManualTime()
    ->Iterations(35)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DoneToFinal, dictation_12s, SpeechSearch::dictation(), true)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DoneToFinal, dictation_after_7s_pause, SpeechSearch::dictation(), false, true)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstTurn, course, courseQuestionSearch())
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstTurn, dictation, SpeechSearch::dictation())
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstTurns, 22050_Hz, 0)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstTurns, 16000_Hz, 16000)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstTurns, 48000_Hz, 48000)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memory)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CommandLine, dictation, SpeechSearch::dictation())
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The program's own modes, each one turn in a fresh process.
struct Around : BenchAround {
    std::optional<int> before(int argc, char** argv) override {
        // One turn, the process's first: "MILLISECONDS\tTEXT".
        if (argc >= 3 && argc <= 5 && std::string(argv[1]) == "--first-turn") {
            if (!fixture().ready)
                return 1;
            const SpeechSearch search =
                std::string(argv[2]) == "course" ? courseQuestionSearch() : SpeechSearch::dictation();
            std::optional<Recording> spoken;
            if (argc >= 4) {
                const int which = std::atoi(argv[3]);
                if (which < 0 || which >= firstAnswers.size())
                    return 1;
                spoken = speak(firstAnswers[which], argc == 5 ? std::atoi(argv[4]) : 0);
                if (!spoken)
                    return 1;
            }
            const Timed timed = spoken ? doneToFinal(search, *spoken) : doneToFinal(search);
            if (timed.seconds < 0)
                return 1;
            std::printf("%.3f\t%s\n", timed.seconds * 1e3, qPrintable(timed.text));
            return 0;
        }
        // "BEFORE AFTER LATER" in kB: before any turn, after one dictation turn
        // and 10 seconds after it.
        if (argc == 2 && std::string(argv[1]) == "--memory") {
            if (!fixture().ready)
                return 1;
            const long before = residentKilobytes();
            if (doneToFinal(SpeechSearch::dictation()).seconds < 0)
                return 1;
            const long after = residentKilobytes();
            QEventLoop wait;
            QTimer::singleShot(10000, &wait, &QEventLoop::quit);
            wait.exec();
            std::printf("%ld %ld %ld\n", before, after, residentKilobytes());
            return 0;
        }
        return std::nullopt;
    }
} around;

}  // namespace
