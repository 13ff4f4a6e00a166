// Word error rate of English dictation on the tutor's own texts.
//
// Each sentence (course questions, the first sentence of course answers,
// case-book questions, the dinner shift's spoken answers and the learner's
// likely questions of the late-replies debrief), and each case-book answer
// whole as a learner rehearses it, is spoken by three espeak-ng English
// voices into a WAV file at espeak-ng's 22 050 Hz, and those samples go
// through the listener's own path as a microphone's would: the answer window,
// the conversion to 16 kHz with libsoxr and the recognizer, Done pressed as
// the last sample is delivered. The rate is word edits (substitutions,
// insertions, deletions) over reference words, lower case, punctuation
// dropped. Beside it, the negation words said (no, not, never, can't, …)
// that the recognized text does not keep: one lost turns an answer around.
// The course questions are also decoded through the course grammar. Every
// fourth sentence in each voice is also dictated as the first turn of a fresh
// process, whose recognizer has not heard the channel yet. The processor time
// the dictation turns take is set beside the length of their speech.
//
// Prints one line per group and voice and the totals; no target here, the
// figures are compared before and after a change to the recognizer.
// Run: build/bench/dictation_wer_bench [--list]
#include "../tests/support/RecordedMicrophone.h"
#include "../tests/support/WordDistance.h"
#include "BenchAround.h"
#include "RecordedTurn.h"
#include "SpeechSamples.h"
#include "course/QuibCourse.h"
#include "partner/PartnerPractice.h"
#include "persona/PelFollowUp.h"
#include "platform/PocketSphinx.h"
#include "platform/Process.h"
#include "shift/DinnerShift.h"
#include "voice/CourseSearch.h"
#include "voice/Listener.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

namespace {

struct Sentence {
    QString group;
    QString text;
};

std::vector<Sentence> sentences() {
    std::vector<Sentence> out;
    const auto add = [&](const QString& group, const QString& text) {
        if (speakable(text))
            out.push_back({group, text});
    };
    if (const std::optional<QuibCourse>& course = QuibCourse::embedded()) {
        for (const QuibCourse::Lesson& lesson : course->lessons) {
            for (const QuibCourse::FAQ& faq : lesson.en.faqs)
                add(QStringLiteral("course question"), faq.question);
        }
        for (const QuibCourse::Lesson& lesson : course->lessons) {
            if (!lesson.en.faqs.isEmpty())
                add(QStringLiteral("course answer"), firstSentence(lesson.en.faqs.first().answer));
        }
    }
    if (const std::optional<PartnerPractice>& book = PartnerPractice::embedded()) {
        int taken = 0;
        for (const PartnerPractice::Workshop& workshop : book->workshops()) {
            if (!workshop.questions.isEmpty() && taken < 10) {
                const qsizetype before = static_cast<qsizetype>(out.size());
                add(QStringLiteral("case question"), firstSentence(workshop.questions.first().en.q));
                taken += static_cast<qsizetype>(out.size()) > before ? 1 : 0;
            }
        }
    }
    for (DinnerShift::Action action : DinnerShift::allActions)
        add(QStringLiteral("shift answer"), DinnerShift::label(action).en);
    for (int scene = 0; scene < 3; ++scene) {
        for (int index : {0, 2, 4}) {
            if (const std::optional<PelFollowUp> pair = PelFollowUp::pair(false, scene, index))
                add(QStringLiteral("learner question"), pair->question);
        }
    }
    // Last, so that the first-turn runs keep taking the sentences above.
    if (const std::optional<PartnerPractice>& book = PartnerPractice::embedded()) {
        for (const PartnerPractice::Workshop& workshop : book->workshops()) {
            for (const PartnerPractice::Case& c : workshop.questions)
                add(QStringLiteral("case answer"), c.en.answer);
        }
    }
    return out;
}

QStringList words(const QString& text) {
    static const QRegularExpression word(QStringLiteral("[a-z]+(?:'[a-z]+)*"));
    QString folded = text.toLower();
    folded.replace(QChar(0x2019), QLatin1Char('\''));
    QStringList out;
    auto it = word.globalMatch(folded);
    while (it.hasNext())
        out << it.next().captured();
    return out;
}

// One listener turn over the recording, fed as fast as it goes. The final
// text, or nothing.
std::optional<QString> turn(const std::shared_ptr<SpeechRecognizer>& recognizer, const Recording& recording,
                            SpeechSearch search) {
    return recordedTurn(recognizer, recording, search, false).text;
}

bool negation(const QString& word) {
    static const QSet<QString> words = {QStringLiteral("no"),      QStringLiteral("not"),    QStringLiteral("never"),
                                        QStringLiteral("nothing"), QStringLiteral("none"),   QStringLiteral("nobody"),
                                        QStringLiteral("nor"),     QStringLiteral("cannot"), QStringLiteral("neither"),
                                        QStringLiteral("nowhere")};
    return words.contains(word) || word.endsWith(QStringLiteral("n't"));
}

// The negation words of `reference` that a least-edit alignment with `heard`
// does not pair with the same word.
std::pair<int, int> negationsLost(const QStringList& reference, const QStringList& heard) {
    const qsizetype n = reference.size();
    const qsizetype m = heard.size();
    std::vector<std::vector<int>> cost(static_cast<size_t>(n) + 1, std::vector<int>(static_cast<size_t>(m) + 1));
    for (qsizetype i = 0; i <= n; ++i) {
        for (qsizetype j = 0; j <= m; ++j) {
            int& c = cost[size_t(i)][size_t(j)];
            if (i == 0 || j == 0) {
                c = static_cast<int>(i + j);
                continue;
            }
            c = std::min({cost[size_t(i - 1)][size_t(j)] + 1, cost[size_t(i)][size_t(j - 1)] + 1,
                          cost[size_t(i - 1)][size_t(j - 1)] + (reference[i - 1] == heard[j - 1] ? 0 : 1)});
        }
    }
    int said = 0;
    int kept = 0;
    for (const QString& w : reference)
        said += negation(w) ? 1 : 0;
    for (qsizetype i = n, j = m; i > 0 && j > 0;) {
        const bool same = reference[i - 1] == heard[j - 1];
        if (cost[size_t(i)][size_t(j)] == cost[size_t(i - 1)][size_t(j - 1)] + (same ? 0 : 1)) {
            kept += same && negation(reference[i - 1]) ? 1 : 0;
            --i;
            --j;
        } else if (cost[size_t(i)][size_t(j)] == cost[size_t(i - 1)][size_t(j)] + 1) {
            --i;
        } else {
            --j;
        }
    }
    return {said - kept, said};
}

struct Tally {
    int errors = 0;
    int words = 0;
    int exact = 0;
    int sentences = 0;
    int negationsLost = 0;
    int negations = 0;

    void add(const QStringList& reference, const QStringList& heard) {
        const int distance = editDistance(reference, heard);
        errors += distance;
        words += static_cast<int>(reference.size());
        exact += distance == 0 ? 1 : 0;
        ++sentences;
        const auto [lost, said] = ::negationsLost(reference, heard);
        negationsLost += lost;
        negations += said;
    }
    double rate() const { return words > 0 ? static_cast<double>(errors) / words : 0; }
};

// Processor time of this process, every thread: the recognizer's worker
// decodes while the main thread waits.
double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void print(const char* what, const Tally& tally) {
    std::printf("%-40s WER %.3f (%d of %d words), %d of %d sentences exact, %d of %d negation words lost\n", what,
                tally.rate(), tally.errors, tally.words, tally.exact, tally.sentences, tally.negationsLost,
                tally.negations);
}

}  // namespace

namespace {

// The whole measurement runs here, in place of registered benchmarks.
struct Around : BenchAround {
    std::optional<int> before(int, char**) override {
        const QStringList arguments = QCoreApplication::arguments();
        const bool list = arguments.contains(QStringLiteral("--list"));
        const std::optional<std::string> exe = Process::ownExecutablePath();
        QTemporaryDir folder;
        if (!exe || !folder.isValid())
            return 1;
        const QString speech = QDir::cleanPath(QFileInfo(QString::fromStdString(*exe)).absolutePath() +
                                               QStringLiteral("/../Pellax.app/Contents/Resources/speech"));
        const std::shared_ptr<SpeechRecognizer> recognizer = PocketSphinx::english(speech);
        if (!recognizer->isAvailable()) {
            std::fprintf(stderr, "the en-us model or the speech resources are missing\n");
            return 1;
        }
        // One dictation turn, the process's first: its final text.
        if (arguments.size() == 4 && arguments[1] == QStringLiteral("--first-turn")) {
            const std::optional<Recording> recording = spoken(folder, arguments[2], arguments[3]);
            if (!recording)
                return 1;
            std::printf("%s\n",
                        qPrintable(turn(recognizer, *recording, SpeechSearch::dictation()).value_or(QString())));
            return 0;
        }
        const std::vector<Sentence> all = sentences();
        std::printf("%zu sentences, 3 voices\n", all.size());
        const QStringList voices = {QStringLiteral("en-us"), QStringLiteral("en-gb-x-rp"), QStringLiteral("en-us+f3")};
        std::map<QString, Tally> byGroup;
        std::map<QString, Tally> byVoice;
        Tally dictation;
        Tally grammar;
        double dictationSeconds = 0;
        double spokenSeconds = 0;
        for (const QString& voice : voices) {
            for (const Sentence& sentence : all) {
                const std::optional<Recording> recording = spoken(folder, voice, sentence.text);
                if (!recording)
                    return 1;
                const QStringList reference = words(sentence.text);
                const double before = processSeconds();
                const QString heard = turn(recognizer, *recording, SpeechSearch::dictation()).value_or(QString());
                dictationSeconds += processSeconds() - before;
                spokenSeconds += static_cast<double>(recording->samples.size()) / recording->rate;
                const QStringList got = words(heard);
                dictation.add(reference, got);
                byGroup[sentence.group].add(reference, got);
                byVoice[voice].add(reference, got);
                if (list)
                    std::printf("  %-11s %s -> %s\n", qPrintable(voice), qPrintable(sentence.text), qPrintable(heard));
                if (sentence.group == QStringLiteral("course question")) {
                    const QString asked = turn(recognizer, *recording, courseQuestionSearch()).value_or(QString());
                    grammar.add(reference, words(asked));
                }
            }
            std::fflush(stdout);
        }
        // The first turn of a fresh process, whose recognizer has not heard this
        // channel yet: every fourth sentence in each voice, each in a process of
        // its own (this program again, with --first-turn).
        Tally first;
        for (const QString& voice : voices) {
            for (size_t i = 0; i < all.size(); i += 4) {
                QProcess child;
                child.start(QString::fromStdString(*exe), {QStringLiteral("--first-turn"), voice, all[i].text});
                if (!child.waitForFinished(120000) || child.exitCode() != 0) {
                    std::fprintf(stderr, "the first-turn run failed\n");
                    return 1;
                }
                const QString heard = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
                first.add(words(all[i].text), words(heard));
                if (list)
                    std::printf("  first turn %-11s %s -> %s\n", qPrintable(voice), qPrintable(all[i].text),
                                qPrintable(heard));
            }
        }
        for (const auto& [group, tally] : byGroup)
            print(qPrintable(QStringLiteral("dictation, ") + group), tally);
        for (const auto& [voice, tally] : byVoice)
            print(qPrintable(QStringLiteral("dictation, voice ") + voice), tally);
        print("dictation, all", dictation);
        print("dictation, first turn of a process", first);
        print("course grammar, course questions", grammar);
        std::printf("dictation decoding: %.1f s of processor time for %.1f s of speech (%.2f of real time)\n",
                    dictationSeconds, spokenSeconds, dictationSeconds / spokenSeconds);
        return 0;
    }
} around;

}  // namespace
