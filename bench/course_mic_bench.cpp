// The course window's Mic: its course questions, and speech that asks none.
//
// Every spoken sample is made here, at run time, by espeak-ng into a WAV file
// at its own 22 050 Hz:
//
//   espeak-ng -v VOICE -s SPEED -w FILE TEXT
//
// with VOICE each of en-us, en-gb-x-rp and en-us+f3. The course's own
// questions are spoken at SPEED 130, 175 and 230 words a minute, and at 175
// once more with white noise added at 20 dB and at 10 dB below the speech
// (a fixed pseudo-random sequence over the answer and half a second either
// side). The sentences that ask no course question (the first sentence of
// each partner-practice answer, and everyday sentences and questions) are
// spoken at 175. Each goes through the listener's own path as a microphone's
// would (the answer window, the conversion to 16 kHz, the course grammar),
// Done pressed as the last sample is delivered.
//
// Prints, beside the figures of the code before speech outside the grammar
// was rejected: questions right (the course search finds the question
// spoken), wrong (it finds another) and lost (no text, or text that finds
// nothing), per speed and noise; sentences named (their text finds a
// question); and Done → final of the course questions in en-us at 175, fed
// at the pace of real time on a warm recognizer: median, 95th percentile,
// slowest.
//
// Targets: every question right at every speed and at 20 dB that was right
// before, at most one in eight other sentences named, Done → final at most
// 150 ms at the 95th percentile.
// Run: build/bench/course_mic_bench [--list]
#include "../tests/support/RecordedMicrophone.h"
#include "BenchAround.h"
#include "RecordedTurn.h"
#include "SpeechSamples.h"
#include "course/QuibCourse.h"
#include "partner/PartnerPractice.h"
#include "platform/PocketSphinx.h"
#include "platform/Process.h"
#include "voice/CourseSearch.h"
#include "voice/Listener.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const QStringList voices = {QStringLiteral("en-us"), QStringLiteral("en-gb-x-rp"), QStringLiteral("en-us+f3")};

struct Sample {
    QString text;
    int lesson = -1;  // the question spoken, or -1
    int index = -1;
};

// One turn through the course grammar.
RecordedTurn turn(const std::shared_ptr<SpeechRecognizer>& recognizer, const Recording& recording, bool realTime) {
    return recordedTurn(recognizer, recording, courseQuestionSearch(), realTime);
}

struct Count {
    int right = 0;
    int wrong = 0;
    int lost = 0;
};

// The figures of the code that named a question for whatever it heard.
struct Before {
    const char* what;
    Count count;
};

}  // namespace

namespace {

struct Around : BenchAround {
    std::optional<int> before(int, char**) override {
        const bool list = QCoreApplication::arguments().contains(QStringLiteral("--list"));
        const std::optional<std::string> exe = Process::ownExecutablePath();
        QTemporaryDir folder;
        const std::optional<QuibCourse>& course = QuibCourse::embedded();
        const std::optional<PartnerPractice>& book = PartnerPractice::embedded();
        if (!exe || !folder.isValid() || !course || !book)
            return 1;
        const QString speech = QDir::cleanPath(QFileInfo(QString::fromStdString(*exe)).absolutePath() +
                                               QStringLiteral("/../Pellax.app/Contents/Resources/speech"));
        const std::shared_ptr<SpeechRecognizer> recognizer = PocketSphinx::english(speech);
        if (!recognizer->isAvailable()) {
            std::fprintf(stderr, "the en-us model or the speech resources are missing\n");
            return 1;
        }
        std::vector<Sample> questions;
        for (int l = 0; l < course->lessons.size(); ++l) {
            for (int q = 0; q < course->lessons[l].en.faqs.size(); ++q)
                questions.push_back({course->lessons[l].en.faqs[q].question, l, q});
        }
        std::vector<Sample> others;
        for (const QString& text : everydaySentences)
            others.push_back({text});
        for (const PartnerPractice::Workshop& workshop : book->workshops()) {
            for (const PartnerPractice::Case& c : workshop.questions) {
                const QString text = firstSentence(c.en.answer);
                if (speakable(text))
                    others.push_back({text});
            }
        }
        const auto named = [&](const QString& text) { return course->search(text, false); };

        // Untimed: loads the grammars and shows the recognizer the channel.
        if (const std::optional<Recording> warm = spoken(folder, voices[0], questions[0].text, 175))
            turn(recognizer, *warm, false);

        struct Condition {
            const char* name;
            int speed;
            double snr;  // NaN: clean
        };
        const Condition conditions[] = {
            {"130 wpm", 130, NAN},       {"175 wpm", 175, NAN},       {"230 wpm", 230, NAN},
            {"175 wpm, 20 dB", 175, 20}, {"175 wpm, 10 dB", 175, 10},
        };
        std::vector<std::pair<QString, Count>> counts;
        for (const Condition& condition : conditions) {
            Count count;
            for (const QString& voice : voices) {
                for (const Sample& sample : questions) {
                    std::optional<Recording> recording = spoken(folder, voice, sample.text, condition.speed);
                    if (!recording)
                        return 1;
                    if (!std::isnan(condition.snr))
                        recording = withNoise(*recording, condition.snr);
                    const RecordedTurn heard = turn(recognizer, *recording, false);
                    const std::optional<QuibCourse::Hit> hit = heard.text ? named(*heard.text) : std::nullopt;
                    const char* verdict = !hit                                                         ? "lost"
                                          : hit->lesson == sample.lesson && hit->index == sample.index ? "right"
                                                                                                       : "WRONG";
                    (!hit ? count.lost : *verdict == 'r' ? count.right : count.wrong) += 1;
                    if (list)
                        std::printf("  question %-15s %-10s %-5s %s -> %s\n", condition.name, qPrintable(voice),
                                    verdict, qPrintable(sample.text), qPrintable(heard.text.value_or("(none)")));
                }
            }
            counts.emplace_back(QLatin1String(condition.name), count);
            std::fflush(stdout);
        }
        int othersNamed = 0;
        int othersSpoken = 0;
        for (const QString& voice : voices) {
            for (const Sample& sample : others) {
                const std::optional<Recording> recording = spoken(folder, voice, sample.text, 175);
                if (!recording)
                    return 1;
                const RecordedTurn heard = turn(recognizer, *recording, false);
                const bool hit = heard.text && named(*heard.text);
                othersNamed += hit ? 1 : 0;
                ++othersSpoken;
                if (list)
                    std::printf("  other    %-10s %-5s %s -> %s\n", qPrintable(voice), hit ? "NAMED" : "none",
                                qPrintable(sample.text), qPrintable(heard.text.value_or("(none)")));
            }
        }
        std::vector<double> times;
        for (const Sample& sample : questions) {
            const std::optional<Recording> recording = spoken(folder, voices[0], sample.text, 175);
            if (!recording)
                return 1;
            const RecordedTurn heard = turn(recognizer, *recording, true);
            if (heard.milliseconds >= 0)
                times.push_back(heard.milliseconds);
        }

        // This program on the code before, on the development machine.
        const Before before[] = {
            {"130 wpm", {72, 0, 0}},        {"175 wpm", {72, 0, 0}},        {"230 wpm", {71, 0, 1}},
            {"175 wpm, 20 dB", {72, 0, 0}}, {"175 wpm, 10 dB", {72, 0, 0}},
        };
        const int namedBefore = 21;
        const double beforeMedian = 0.6;
        const double beforeP95 = 0.8;
        const double beforeMax = 0.8;
        std::printf("%zu course questions and %zu other sentences, %lld voices\n", questions.size(), others.size(),
                    static_cast<long long>(voices.size()));
        std::printf("%-32s %-22s %s\n", "", "now", "before");
        for (size_t i = 0; i < counts.size(); ++i) {
            const Count& now = counts[i].second;
            const Count& was = before[i].count;
            std::printf("questions %-22s right %3d wrong %2d lost %3d   right %3d wrong %2d lost %3d\n",
                        qPrintable(counts[i].first), now.right, now.wrong, now.lost, was.right, was.wrong, was.lost);
        }
        std::printf("%-32s named %3d of %3d         named %3d of %3d\n", "other sentences", othersNamed, othersSpoken,
                    namedBefore, othersSpoken);
        std::printf("%-32s median %5.1f p95 %5.1f max %5.1f ms   median %5.1f p95 %5.1f max %5.1f ms\n",
                    "Done -> final (en-us, 175 wpm)", percentile(times, 50), percentile(times, 95),
                    percentile(times, 100), beforeMedian, beforeP95, beforeMax);
        return 0;
    }
} around;

}  // namespace
