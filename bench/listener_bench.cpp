// English voice input against the pocketsphinx_continuous command line.
//
//   Done → final: a 3-second English answer (espeak-ng, American voice,
//     resampled to 16 kHz with sox) played through the listener's own audio
//     path at the pace of real time, as a microphone would deliver it; the
//     time from doneSpeaking() to the final text on the main thread, on a
//     warm recognizer (its model loaded, the microphone's channel learned).
//     Once through the course grammar, once through dictation.
//   command line: `pocketsphinx_continuous -infile FILE` with the same
//     acoustic model and dictionary (the general one plus the tutor's words),
//     the course grammar and its decoder settings, or, for dictation, the
//     general language model: start to exit, run with QProcess (argument
//     list, no shell).
//
// Targets: Done → final under 300 ms and no slower than the command line.
// Run: build-…/bench/listener_bench
#include "../tests/support/RecordedMicrophone.h"
#include "course/LanguagePack.h"
#include "platform/PocketSphinx.h"
#include "platform/Process.h"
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
#include <cstdio>

namespace {

const QString answer = QStringLiteral("What is the difference between a channel, module and agent?");

struct Fixture {
    QTemporaryDir folder;
    QString speech;      // the generated resources
    QString wav;         // the answer at 16 kHz
    QString dictionary;  // the general dictionary with the tutor's words
    std::optional<Recording> recording;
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
        made.dictionary = made.folder.filePath(QStringLiteral("merged.dict"));
        QFile general(PocketSphinx::modelFolder() + QStringLiteral("/cmudict-en-us.dict"));
        QFile own(made.speech + QStringLiteral("/tutor.dict"));
        QFile merged(made.dictionary);
        if (!made.recording || !general.open(QIODevice::ReadOnly) || !own.open(QIODevice::ReadOnly) ||
            !merged.open(QIODevice::WriteOnly))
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

struct Timed {
    double seconds = -1;  // negative when the turn ended without a final text
    QString text;
};

// One listener turn over the recording at real-time pace; Done as soon as
// the last sample is delivered.
Timed doneToFinal(SpeechSearch search) {
    Fixture& f = fixture();
    std::shared_ptr<std::atomic<bool>> fed;
    Listener::Platform platform = Listener::machine();
    platform.microphoneAccess = [] { return AudioSource::Access::authorized; };
    platform.recognizer = [recognizer = f.recognizer](const QString&) { return recognizer; };
    platform.microphone = [&]() -> std::unique_ptr<AudioSource> {
        auto source = std::make_unique<RecordingSource>(*f.recording, true);
        fed = source->fed;
        return source;
    };
    Listener::usePlatform(platform);

    Listener listener(true);
    listener.search = search;
    QEventLoop loop;
    QElapsedTimer clock;
    Timed timed;
    bool over = false;
    listener.final = [&](const QString& text) {
        timed.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        timed.text = text;
        over = true;
        loop.quit();
    };
    listener.unavailable = [&](const QString&) {
        over = true;
        loop.quit();
    };
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (fed && fed->load() && !clock.isValid()) {
            clock.start();
            listener.doneSpeaking();
        }
    });
    poll.start(1);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    listener.listen(LanguagePack::english(), true);
    if (!over)
        loop.exec();
    Listener::usePlatform(std::nullopt);
    return timed;
}

// Once, so the model is loaded and the channel learned before timing. The
// first turns pay for that (the channel's second pass); they are printed.
void warm() {
    static const bool done = [] {
        const Timed course = doneToFinal(SpeechSearch::courseQuestions);
        const Timed dictation = doneToFinal(SpeechSearch::dictation);
        std::printf("first turns after start, Done -> final: course %.1f ms, then dictation %.1f ms\n",
                    course.seconds * 1e3, dictation.seconds * 1e3);
        std::fflush(stdout);
        return true;
    }();
    (void)done;
}

void BM_DoneToFinal(benchmark::State& state, SpeechSearch search) {
    if (!fixture().ready) {
        state.SkipWithError("espeak-ng, sox, the en-us model or the speech resources are missing");
        return;
    }
    warm();
    QString heard;
    for (auto _ : state) {
        const Timed timed = doneToFinal(search);
        if (timed.seconds < 0) {
            state.SkipWithError("the turn ended without a final text");
            return;
        }
        state.SetIterationTime(timed.seconds);
        heard = timed.text;
    }
    state.SetLabel(heard.toStdString());
    state.counters["answer_s"] = static_cast<double>(fixture().recording->samples.size()) / fixture().recording->rate;
}

void BM_CommandLine(benchmark::State& state, SpeechSearch search) {
    Fixture& f = fixture();
    if (!f.ready) {
        state.SkipWithError("espeak-ng, sox, the en-us model or the speech resources are missing");
        return;
    }
    QStringList arguments = {QStringLiteral("-infile"), f.wav,
                             QStringLiteral("-hmm"),    PocketSphinx::modelFolder() + QStringLiteral("/en-us"),
                             QStringLiteral("-dict"),   f.dictionary,
                             QStringLiteral("-logfn"),  QStringLiteral("/dev/null")};
    if (search == SpeechSearch::courseQuestions)
        arguments << QStringLiteral("-jsgf") << f.speech + QStringLiteral("/course.gram")
                  << PocketSphinx::grammarOptions();
    else
        arguments << QStringLiteral("-lm") << PocketSphinx::modelFolder() + QStringLiteral("/en-us.lm.bin")
                  << PocketSphinx::dictationOptions();
    QString heard;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QProcess process;
        process.start(QStringLiteral("pocketsphinx_continuous"), arguments);
        if (!process.waitForFinished(30000) || process.exitCode() != 0) {
            state.SkipWithError("pocketsphinx_continuous failed");
            return;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        heard = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }
    state.SetLabel(heard.toStdString());
}

BENCHMARK_CAPTURE(BM_DoneToFinal, course, SpeechSearch::courseQuestions)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CommandLine, course, SpeechSearch::courseQuestions)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DoneToFinal, dictation, SpeechSearch::dictation)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CommandLine, dictation, SpeechSearch::dictation)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
