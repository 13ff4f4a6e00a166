// The course window's Mic over three families of voices, in five conditions:
// whether the weighing of a course question holds on voices it was not set on.
//
// Every sample is made here, at run time, as a WAV file at the voice's own
// rate:
//
//   espeak-ng -v VOICE -w FILE TEXT                       (en-gb-scotland, en-029, en-us-nyc)
//   flite -voice VOICE -t TEXT -o FILE                    (awb, rms, slt)
//   echo TEXT | text2wave -eval '(voice_VOICE)' -o FILE   (kal_diphone, ked_diphone,
//                                                          cmu_us_slt_arctic_hts)
//
// and then, for each condition but "clean":
//
//   reverb   sox FILE OUT reverb 50 50 70
//   phone    sox FILE OUT sinc 300-3400 rate 8000
//   noise    sox FILE -r 16000 OUT, then pink noise (a fixed pseudo-random
//            sequence through Kellett's filter) 20 dB below the speech
//   babble   sox FILE -r 16000 OUT, then two sentences that ask nothing, by
//            two other voices, each 15 dB below the speech
//
// The 24 course questions and the sentences below that ask none go, in one
// fixed order that mixes them, through the listener's own path as a
// microphone's would (the answer window, the conversion to 16 kHz, the course
// grammar, dictation beside it), Done pressed as the last sample is
// delivered, each voice and condition on a recognizer that has heard nothing
// before, as a new learner's. Prints per family and condition: questions
// right, wrong (another question) and refused; other sentences named (their
// text finds a question). With --tsv FILE, one line per turn with what the
// weighing saw (bench/course_mic_voices writes the turns that
// bench/fit_course_mic.py fits the thresholds on).
//
// Targets: on the families the thresholds were not set on, at most 5 % of
// the other sentences named, clean and with reverberation, and right
// questions at most 1 % fewer than the code before, clean.
// Run: build/bench/course_mic_families_bench [--family F] [--condition C] [--tsv FILE] [--list]
#include "../tests/support/RecordedMicrophone.h"
#include "BenchAround.h"
#include "RecordedTurn.h"
#include "SpeechSamples.h"
#include "course/QuibCourse.h"
#include "platform/PocketSphinx.h"
#include "platform/Process.h"
#include "voice/CourseSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

struct Family {
    QString name;
    QStringList voices;
};

const Family families[] = {
    {QStringLiteral("espeak"),
     {QStringLiteral("en-gb-scotland"), QStringLiteral("en-029"), QStringLiteral("en-us-nyc")}},
    {QStringLiteral("flite"), {QStringLiteral("awb"), QStringLiteral("rms"), QStringLiteral("slt")}},
    {QStringLiteral("festival"),
     {QStringLiteral("kal_diphone"), QStringLiteral("ked_diphone"), QStringLiteral("cmu_us_slt_arctic_hts")}},
};

const QStringList conditions = {QStringLiteral("clean"), QStringLiteral("reverb"), QStringLiteral("phone"),
                                QStringLiteral("noise"), QStringLiteral("babble")};

// Sentences a learner might say to the Mic that ask none of the course's
// questions: the benches' everyday ones, then more, and questions shaped
// like the course's.
const QStringList others = everydaySentences + QStringList{
                                                   QStringLiteral("How does the bus get to the local market?"),
                                                   QStringLiteral("Where do I find the settings menu?"),
                                                   QStringLiteral("How do I delete a photo from my phone?"),
                                                   QStringLiteral("Who can fix the kitchen sink?"),
                                                   QStringLiteral("What is the difference between a lake and a pond?"),
                                                   QStringLiteral("How do I change the tyre on my bicycle?"),
                                                   QStringLiteral("Who should I call when the lights go out?"),
                                                   QStringLiteral("Where can I buy fresh bread in the morning?"),
                                                   QStringLiteral("What should I bring to the picnic?"),
                                                   QStringLiteral("How do I book a table for four people?"),
                                                   QStringLiteral("Can my brother borrow your car on Friday?"),
                                                   QStringLiteral("The meeting was moved to the afternoon."),
                                                   QStringLiteral("Please send me the photos from the wedding."),
                                                   QStringLiteral("How long does it take to boil an egg?"),
                                                   QStringLiteral("Which road goes to the beach?"),
                                                   QStringLiteral("I left my umbrella on the train."),
                                                   QStringLiteral("Why is the sky blue in the afternoon?"),
                                                   QStringLiteral("How do I keep my plants alive in winter?"),
                                                   QStringLiteral("What does the doctor say about my back?"),
                                                   QStringLiteral("Our neighbours are painting their house green."),
                                                   QStringLiteral("How do I build a bookshelf from old wood?"),
                                                   QStringLiteral("Where do the ducks go when the river freezes?"),
                                                   QStringLiteral("Can you review the menu for the party?"),
                                                   QStringLiteral("Who owns the blue boat by the harbour?"),
                                               };

struct Sample {
    QString text;
    int meant = -1;  // lesson * 100 + index of the question, or -1
};

// The sentence in the voice of its family, at the voice's own rate.
std::optional<Recording> synthesize(const QString& family, const QString& voice, const QString& text,
                                    const QString& wav) {
    QFile::remove(wav);
    QProcess process;
    if (family == QLatin1String("espeak")) {
        process.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), voice, QStringLiteral("-w"), wav, text});
    } else if (family == QLatin1String("flite")) {
        process.start(QStringLiteral("flite"),
                      {QStringLiteral("-voice"), voice, QStringLiteral("-t"), text, QStringLiteral("-o"), wav});
    } else {
        process.start(QStringLiteral("text2wave"),
                      {QStringLiteral("-eval"), QStringLiteral("(voice_%1)").arg(voice), QStringLiteral("-o"), wav});
        process.write(text.toUtf8());
        process.closeWriteChannel();
    }
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return std::nullopt;
    return readWav(wav);
}

std::optional<Recording> sox(const QTemporaryDir& folder, const Recording& in, const QStringList& effect) {
    const QString from = folder.filePath(QStringLiteral("from.wav"));
    const QString to = folder.filePath(QStringLiteral("to.wav"));
    QFile::remove(to);
    if (!writeWav(from, in))
        return std::nullopt;
    QStringList arguments = {from};
    if (!effect.isEmpty() && effect.first() == QLatin1String("-r"))
        arguments << effect.mid(0, 2) << to << effect.mid(2);
    else
        arguments << to << effect;
    if (QProcess::execute(QStringLiteral("sox"), arguments) != 0)
        return std::nullopt;
    return readWav(to);
}

double power(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples)
        sum += static_cast<double>(s) * s;
    return sum / static_cast<double>(std::max<size_t>(samples.size(), 1));
}

// `background` added under the speech, `below` dB below its power, repeated
// to its length.
Recording mixed(const Recording& speech, const std::vector<float>& background, double below) {
    Recording out = speech;
    const double p = power(background);
    if (background.empty() || !(p > 0))
        return out;
    const double gain = std::sqrt(power(speech.samples) / std::pow(10.0, below / 10) / p);
    for (size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] =
            static_cast<float>(std::clamp(out.samples[i] + gain * background[i % background.size()], -1.0, 1.0));
    return out;
}

std::vector<float> pinkNoise(size_t count) {
    std::vector<float> out(count);
    uint32_t state = 22222u;
    double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
    for (float& s : out) {
        state = state * 1664525u + 1013904223u;
        const double white = static_cast<double>(state >> 8) / 16777216.0 * 2 - 1;
        b0 = 0.99886 * b0 + white * 0.0555179;
        b1 = 0.99332 * b1 + white * 0.0750759;
        b2 = 0.96900 * b2 + white * 0.1538520;
        b3 = 0.86650 * b3 + white * 0.3104856;
        b4 = 0.55000 * b4 + white * 0.5329522;
        b5 = -0.7616 * b5 - white * 0.0168980;
        s = static_cast<float>((b0 + b1 + b2 + b3 + b4 + b5 + b6 + white * 0.5362) * 0.11);
        b6 = white * 0.115926;
    }
    return out;
}

struct Count {
    int right = 0;
    int wrong = 0;
    int refused = 0;
    int named = 0;
    int others = 0;
};

struct Around : BenchAround {
    std::optional<int> before(int, char**) override {
        const QStringList arguments = QCoreApplication::arguments();
        const auto option = [&](const char* name) -> QString {
            const qsizetype at = arguments.indexOf(QLatin1String(name));
            return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
        };
        const bool list = arguments.contains(QStringLiteral("--list"));
        const QString onlyFamily = option("--family");
        const QString onlyCondition = option("--condition");
        const std::optional<std::string> exe = Process::ownExecutablePath();
        QTemporaryDir folder;
        const std::optional<QuibCourse>& course = QuibCourse::embedded();
        if (!exe || !folder.isValid() || !course)
            return 1;
        const QString speech = QDir::cleanPath(QFileInfo(QString::fromStdString(*exe)).absolutePath() +
                                               QStringLiteral("/../Pellax.app/Contents/Resources/speech"));
        if (!PocketSphinx::english(speech)->isAvailable()) {
            std::fprintf(stderr, "the en-us model or the speech resources are missing\n");
            return 1;
        }
        QFile tsvFile(option("--tsv"));
        const bool tsv = !tsvFile.fileName().isEmpty() && tsvFile.open(QIODevice::WriteOnly | QIODevice::Append);
        QTextStream table(&tsvFile);

        std::vector<Sample> questions;
        for (int l = 0; l < course->lessons.size(); ++l) {
            for (int q = 0; q < course->lessons[l].en.faqs.size(); ++q)
                questions.push_back({course->lessons[l].en.faqs[q].question, l * 100 + q});
        }
        // One question, then about two sentences that ask none, and so on.
        std::vector<Sample> order;
        size_t o = 0;
        for (size_t q = 0; q < questions.size(); ++q) {
            order.push_back(questions[q]);
            const size_t upTo = (q + 1) * others.size() / questions.size();
            for (; o < upTo; ++o)
                order.push_back({others[static_cast<qsizetype>(o)]});
        }
        const auto meaning = [&](const QString& text) {
            const std::optional<QuibCourse::Hit> hit = course->search(text, false);
            return hit ? hit->lesson * 100 + hit->index : -1;
        };

        // The background voices of "babble": two sentences by voices of
        // another family, at 16 kHz.
        std::vector<float> babble;
        {
            const std::optional<Recording> a = synthesize(QStringLiteral("espeak"), QStringLiteral("en-us+f2"),
                                                          QStringLiteral("I think we should leave before the rain "
                                                                         "starts and take the long way home."),
                                                          folder.filePath(QStringLiteral("a.wav")));
            const std::optional<Recording> b =
                synthesize(QStringLiteral("flite"), QStringLiteral("kal16"),
                           QStringLiteral("Yesterday the market was full of people buying apples and warm bread."),
                           folder.filePath(QStringLiteral("b.wav")));
            if (!a || !b)
                return 1;
            const std::optional<Recording> a16 = sox(folder, *a, {QStringLiteral("-r"), QStringLiteral("16000")});
            const std::optional<Recording> b16 = sox(folder, *b, {QStringLiteral("-r"), QStringLiteral("16000")});
            if (!a16 || !b16)
                return 1;
            babble.assign(std::max(a16->samples.size(), b16->samples.size()), 0.0f);
            for (size_t i = 0; i < babble.size(); ++i)
                babble[i] = a16->samples[i % a16->samples.size()] + b16->samples[i % b16->samples.size()];
        }

        std::map<std::pair<QString, QString>, Count> counts;
        int fresh = 0;
        for (const Family& family : families) {
            if (!onlyFamily.isEmpty() && family.name != onlyFamily)
                continue;
            for (const QString& voice : family.voices) {
                std::vector<Recording> clean;
                for (const Sample& sample : order) {
                    std::optional<Recording> made =
                        synthesize(family.name, voice, sample.text, folder.filePath(QStringLiteral("spoken.wav")));
                    if (!made) {
                        std::fprintf(stderr, "%s could not speak with %s\n", qPrintable(family.name),
                                     qPrintable(voice));
                        return 1;
                    }
                    clean.push_back(std::move(*made));
                }
                for (const QString& condition : conditions) {
                    if (!onlyCondition.isEmpty() && condition != onlyCondition)
                        continue;
                    // A new learner: a recognizer that has heard nothing.
                    const QString link = folder.filePath(QStringLiteral("speech-%1").arg(++fresh));
                    if (!QFile::link(speech, link))
                        return 1;
                    const std::shared_ptr<SpeechRecognizer> recognizer = PocketSphinx::english(link);
                    Count& count = counts[{family.name, condition}];
                    for (size_t i = 0; i < order.size(); ++i) {
                        const Sample& sample = order[i];
                        std::optional<Recording> recording = clean[i];
                        if (condition == QLatin1String("reverb")) {
                            recording = sox(folder, clean[i],
                                            {QStringLiteral("reverb"), QStringLiteral("50"), QStringLiteral("50"),
                                             QStringLiteral("70")});
                        } else if (condition == QLatin1String("phone")) {
                            recording = sox(folder, clean[i],
                                            {QStringLiteral("sinc"), QStringLiteral("300-3400"), QStringLiteral("rate"),
                                             QStringLiteral("8000")});
                        } else if (condition != QLatin1String("clean")) {
                            recording = sox(folder, clean[i], {QStringLiteral("-r"), QStringLiteral("16000")});
                            if (recording) {
                                recording = condition == QLatin1String("noise")
                                                ? mixed(*recording, pinkNoise(recording->samples.size()), 20)
                                                : mixed(*recording, babble, 15 - 10 * std::log10(2.0));
                            }
                        }
                        if (!recording)
                            return 1;
                        const RecordedTurn heard = recordedTurn(recognizer, *recording, courseQuestionSearch(), false);
                        const std::optional<PocketSphinx::Judgement> judged = PocketSphinx::lastJudgement(recognizer);
                        const int named = heard.text ? meaning(*heard.text) : -1;
                        const char* verdict = "";
                        if (sample.meant >= 0) {
                            verdict = named < 0 ? "refused" : named == sample.meant ? "right" : "WRONG";
                            (named < 0 ? count.refused : named == sample.meant ? count.right : count.wrong) += 1;
                        } else {
                            verdict = named < 0 ? "none" : "NAMED";
                            count.named += named < 0 ? 0 : 1;
                            ++count.others;
                        }
                        if (list)
                            std::printf("  %-8s %-22s %-7s %-8s %s -> %s\n", qPrintable(family.name), qPrintable(voice),
                                        qPrintable(condition), verdict, qPrintable(sample.text),
                                        qPrintable(heard.text.value_or(QStringLiteral("(none)"))));
                        if (tsv && judged) {
                            table << family.name << '\t' << voice << '\t' << condition << '\t' << i << '\t'
                                  << sample.meant << '\t' << named << '\t' << judged->meant.value_or(-1) << '\t'
                                  << judged->dictatedMeant.value_or(-1) << '\t' << judged->lead << '\t'
                                  << (judged->usualLead ? QString::number(*judged->usualLead) : QStringLiteral("nan"))
                                  << '\t' << judged->pause << '\t' << int(judged->secondPass) << '\t'
                                  << int(judged->refused) << '\t' << sample.text << '\t' << judged->heard << '\t'
                                  << judged->dictated << '\n';
                            table.flush();
                        }
                    }
                    std::fflush(stdout);
                }
            }
        }
        std::printf("%-9s %-7s %5s %5s %7s   %s\n", "family", "cond.", "right", "wrong", "refused",
                    "other sentences named");
        for (const auto& [key, c] : counts) {
            const int asked = c.right + c.wrong + c.refused;
            std::printf("%-9s %-7s %5d %5d %7d   %3d of %3d (%4.1f %%)   right %5.1f %%\n", qPrintable(key.first),
                        qPrintable(key.second), c.right, c.wrong, c.refused, c.named, c.others,
                        c.others ? 100.0 * c.named / c.others : 0.0, asked ? 100.0 * c.right / asked : 0.0);
        }
        return 0;
    }
} around;

}  // namespace
