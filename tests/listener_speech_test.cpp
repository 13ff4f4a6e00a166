// Spoken English through the listener's own audio path: espeak-ng speaks a
// text into a WAV file, the file's samples stand in for the microphone, and
// everything after them (the tap, the answer window, the conversion to
// 16 kHz, PocketSphinx with the generated grammar and language model) runs
// for real: on a recognizer that has heard answers before, on one whose
// first answer it is, and on one whose decoders were let go after a pause.
#include "course/QuibCourse.h"
#include "platform/PocketSphinx.h"
#include "support/RecordedMicrophone.h"
#include "support/WaitFor.h"
#include "support/WordDistance.h"
#include "voice/CourseSearch.h"
#include "voice/Listener.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <thread>

using namespace std::chrono_literals;

namespace {

struct Outcome {
    std::optional<QString> final;
    std::optional<QString> failure;
    QStringList provisional;
};

QStringList words(const QString& text) {
    static const QRegularExpression word(QStringLiteral("[a-z']+"));
    QStringList out;
    auto it = word.globalMatch(text.toLower());
    while (it.hasNext())
        out << it.next().captured();
    return out;
}

class SpokenEnglish : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        ASSERT_TRUE(PocketSphinx::modelInstalled()) << "pocketsphinx-en-us is not installed";
        ASSERT_TRUE(QProcess::execute(QStringLiteral("espeak-ng"), {QStringLiteral("--version")}) == 0)
            << "the espeak-ng command is missing";
        ASSERT_TRUE(QProcess::execute(QStringLiteral("flite"), {QStringLiteral("-lv")}) == 0)
            << "the flite command is missing";
        ASSERT_TRUE(QFileInfo(QStringLiteral("/usr/bin/text2wave")).isExecutable())
            << "festival's text2wave is missing";
    }

    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        recognizer_ = PocketSphinx::english(QStringLiteral(PELLAX_MACOS_DIR "/../Resources/speech"));
        ASSERT_TRUE(recognizer_->isAvailable()) << "the generated speech resources are missing";
        Listener::Platform platform = Listener::machine();
        platform.microphoneAccess = [] { return AudioSource::Access::authorized; };
        platform.recognizer = [this](const QString& locale) {
            return locale == QStringLiteral("en-US") ? recognizer_ : nullptr;
        };
        platform.microphone = [this]() -> std::unique_ptr<AudioSource> {
            auto source = std::make_unique<RecordingSource>(*next_, realTime_);
            fed_ = source->fed;
            return source;
        };
        platform_ = platform;
    }

    // espeak-ng's American voice (or `voice`) speaks the text into a file,
    // at its own rate or at `speed` words a minute.
    std::optional<Recording> say(const QString& text, const QString& voice = QStringLiteral("en-us"), int speed = 0) {
        const QString path = folder_.filePath(QStringLiteral("spoken.wav"));
        QFile::remove(path);
        QStringList arguments = {QStringLiteral("-v"), voice, QStringLiteral("-w"), path};
        if (speed > 0)
            arguments << QStringLiteral("-s") << QString::number(speed);
        if (QProcess::execute(QStringLiteral("espeak-ng"), arguments << text) != 0)
            return std::nullopt;
        return readWav(path);
    }

    // The recording at another rate (sox), and with its gain changed.
    std::optional<Recording> resampled(const Recording& recording, int rate) {
        const QString in = folder_.filePath(QStringLiteral("in.wav"));
        const QString out = folder_.filePath(QStringLiteral("out.wav"));
        QFile::remove(out);
        if (!writeWav(in, recording) ||
            QProcess::execute(QStringLiteral("sox"), {in, QStringLiteral("-r"), QString::number(rate), out}) != 0)
            return std::nullopt;
        return readWav(out);
    }
    static Recording scaled(Recording recording, float gain) {
        for (float& s : recording.samples)
            s *= gain;
        return recording;
    }

    // The text in `voice`: espeak-ng's (see say), or after "flite:" or
    // "festival:" one of theirs, at its own rate.
    std::optional<Recording> speak(const QString& text, const QString& voice, int speed = 0) {
        const QString family = voice.section(QLatin1Char(':'), 0, 0);
        const QString name = voice.section(QLatin1Char(':'), 1);
        if (name.isEmpty())
            return say(text, voice, speed);
        const QString path = folder_.filePath(QStringLiteral("spoken.wav"));
        QFile::remove(path);
        QProcess process;
        if (family == QLatin1String("flite")) {
            process.start(QStringLiteral("flite"),
                          {QStringLiteral("-voice"), name, QStringLiteral("-t"), text, QStringLiteral("-o"), path});
        } else {
            process.start(QStringLiteral("text2wave"), {QStringLiteral("-eval"), QStringLiteral("(voice_%1)").arg(name),
                                                        QStringLiteral("-o"), path});
            process.write(text.toUtf8());
            process.closeWriteChannel();
        }
        if (!process.waitForFinished(120000) || process.exitCode() != 0)
            return std::nullopt;
        return readWav(path);
    }

    // One turn of a one-answer listener over the recording.
    Outcome turn(const Recording& recording, SpeechSearch search, bool waitForDone, bool realTime = false) {
        next_ = recording;
        realTime_ = realTime;
        fed_.reset();
        Outcome outcome;
        Listener listener(true, platform_);
        listener.search = search;
        listener.final = [&](const QString& t) { outcome.final = t; };
        listener.unavailable = [&](const QString& t) { outcome.failure = t; };
        listener.provisional = [&](const QString& t) { outcome.provisional << t; };
        listener.listen(LanguagePack::english(), waitForDone);
        const auto over = [&] { return outcome.final || outcome.failure; };
        EXPECT_TRUE(waitFor([&] { return (fed_ && fed_->load()) || over(); }, 60s));
        if (waitForDone && !over())
            listener.doneSpeaking();
        EXPECT_TRUE(waitFor(over, 20s));
        return outcome;
    }

    // A recognizer of its own, which has heard nothing yet: the resources
    // under another name, a link of its own to them.
    std::shared_ptr<SpeechRecognizer> fresh() {
        const QString link = folder_.filePath(QStringLiteral("speech-%1").arg(++fresh_));
        if (!QFile::link(QStringLiteral(PELLAX_MACOS_DIR "/../Resources/speech"), link))
            return nullptr;
        return PocketSphinx::english(link);
    }

    struct WordErrors {
        int errors = 0;
        int total = 0;
        double rate() const { return double(errors) / total; }
    };

    // Dictates each sentence in espeak-ng's voice "en-us+f2" and adds up its
    // word errors, printing each sentence's after `label`. With `freshEach`
    // every sentence is the first answer of a recognizer of its own; `check`
    // sees every final text.
    void dictate(const QStringList& sentences, const char* label, bool freshEach, WordErrors& counted,
                 const std::function<void(const QString&)>& check = {}) {
        for (const QString& sentence : sentences) {
            SCOPED_TRACE(sentence.toStdString());
            if (freshEach) {
                recognizer_ = fresh();
                ASSERT_TRUE(recognizer_ && recognizer_->isAvailable());
            }
            const std::optional<Recording> recording = say(sentence, QStringLiteral("en-us+f2"));
            ASSERT_TRUE(recording);
            const Outcome outcome = turn(*recording, SpeechSearch::dictation(), true);
            ASSERT_TRUE(outcome.final) << outcome.failure.value_or(QString()).toStdString();
            const int distance = editDistance(words(sentence), words(*outcome.final));
            counted.errors += distance;
            counted.total += int(words(sentence).size());
            std::printf("  %s%s -> %s (%d word errors)\n", label, qPrintable(sentence), qPrintable(*outcome.final),
                        distance);
            if (check)
                check(*outcome.final);
        }
    }

    QTemporaryDir folder_;
    int fresh_ = 0;
    std::shared_ptr<SpeechRecognizer> recognizer_;
    Listener::Platform platform_;
    std::optional<Recording> next_;
    bool realTime_ = false;
    std::shared_ptr<std::atomic<bool>> fed_;
};

TEST_F(SpokenEnglish, CourseQuestionsAskedByVoiceFindTheirAnswers) {
    const std::optional<QuibCourse>& course = QuibCourse::embedded();
    ASSERT_TRUE(course);
    int found = 0;
    int asked = 0;
    for (qsizetype l = 0; l < course->lessons.size(); ++l) {
        const QList<QuibCourse::FAQ>& faqs = course->lessons[l].en.faqs;
        for (qsizetype q = 0; q < faqs.size(); ++q) {
            ++asked;
            const std::optional<Recording> recording = say(faqs[q].question);
            ASSERT_TRUE(recording) << faqs[q].question.toStdString();
            const Outcome outcome = turn(*recording, courseQuestionSearch(), true);
            const QString heard = outcome.final.value_or(outcome.failure.value_or(QString()));
            const std::optional<QuibCourse::Hit> hit =
                outcome.final ? course->search(*outcome.final, false) : std::nullopt;
            const bool same = hit && hit->lesson == l && hit->index == q;
            found += same ? 1 : 0;
            std::printf("  %s  %s -> %s\n", same ? "found " : "MISSED", qPrintable(faqs[q].question),
                        qPrintable(heard));
        }
    }
    std::printf("course questions spoken, recognized and found: %d of %d\n", found, asked);
    std::fflush(stdout);
    EXPECT_EQ(asked, 24);
    EXPECT_GE(found, 21);
}

// The recognizer knows no search of its own: the caller names a grammar among
// its resources, and a name it lacks ends the turn without a text.
TEST_F(SpokenEnglish, ListensWithTheGrammarItsCallerNames) {
    const QDir resources(QStringLiteral(PELLAX_MACOS_DIR "/../Resources/speech"));
    // The resources with the course grammar under another name, or with none.
    const auto folder = [&](const QString& name, const QString& grammar) -> QString {
        const QString path = folder_.filePath(name);
        if (!QDir().mkpath(path))
            return QString();
        for (const QString& file : resources.entryList(QDir::Files)) {
            const bool isGrammar = file.endsWith(QStringLiteral(".gram"));
            if (isGrammar && (grammar.isEmpty() || file != QStringLiteral("course.gram")))
                continue;
            const QString as = isGrammar ? grammar + QStringLiteral(".gram") : file;
            if (!QFile::link(resources.filePath(file), QDir(path).filePath(as)))
                return QString();
        }
        return path;
    };
    const QString none = folder(QStringLiteral("no-grammar"), QString());
    ASSERT_FALSE(none.isEmpty());
    EXPECT_FALSE(PocketSphinx::english(none)->isAvailable());

    const QString renamed = folder(QStringLiteral("renamed"), QStringLiteral("asked"));
    ASSERT_FALSE(renamed.isEmpty());
    recognizer_ = PocketSphinx::english(renamed);
    ASSERT_TRUE(recognizer_->isAvailable());

    const std::optional<QuibCourse>& course = QuibCourse::embedded();
    ASSERT_TRUE(course);
    const QString question = course->lessons[0].en.faqs[0].question;
    const std::optional<Recording> recording = say(question);
    ASSERT_TRUE(recording);
    struct Case {
        const char* name;
        SpeechSearch search;
        bool heard;
    };
    const Case cases[] = {
        {"the grammar by its file's name", SpeechSearch::grammar(QStringLiteral("asked"), true), true},
        {"a grammar the resources lack", SpeechSearch::grammar(QStringLiteral("course"), true), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = turn(*recording, c.search, true);
        ASSERT_EQ(outcome.final.has_value(), c.heard) << outcome.failure.value_or(QString()).toStdString();
        if (!c.heard)
            continue;
        const std::optional<QuibCourse::Hit> hit = course->search(*outcome.final, false);
        ASSERT_TRUE(hit) << outcome.final->toStdString();
        EXPECT_EQ(hit->lesson, 0);
        EXPECT_EQ(hit->index, 0);
    }
}

TEST_F(SpokenEnglish, ParaphrasesOfCourseQuestionsAreFound) {
    const std::optional<QuibCourse>& course = QuibCourse::embedded();
    ASSERT_TRUE(course);
    struct Case {
        QString spoken;
        int lesson;
        int index;
    };
    const Case cases[] = {
        {QStringLiteral("How can I protect a private draft?"), 4, 1},
        {QStringLiteral("Where can I find agents?"), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spoken.toStdString());
        const std::optional<Recording> recording = say(c.spoken);
        ASSERT_TRUE(recording);
        const Outcome outcome = turn(*recording, courseQuestionSearch(), true);
        ASSERT_TRUE(outcome.final) << outcome.failure.value_or(QString()).toStdString();
        const std::optional<QuibCourse::Hit> hit = course->search(*outcome.final, false);
        ASSERT_TRUE(hit) << outcome.final->toStdString();
        EXPECT_EQ(hit->lesson, c.lesson);
        EXPECT_EQ(hit->index, c.index);
    }
}

// How alike two texts sound is the longest run of phones both hold in order
// over the longer text's phones: a word dictated wrong costs its phones, a
// dictated tail the question has not costs its share, and phones out of order
// do not count.
TEST(SoundSimilarity, CountsPhonesInOrderOverTheLongerText) {
    const auto phones = [](const char* text) {
        return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    const struct {
        const char* what;
        const char* heard;
        const char* dictated;
        double similarity;
    } cases[] = {
        {"the same words", "W AH T IH Z AH K AH M Y UW N AH T IY", "W AH T IH Z AH K AH M Y UW N AH T IY", 1.0},
        {"nothing heard", "", "W AH T", 0.0},
        {"nothing dictated", "W AH T", "", 0.0},
        {"neither", "", "", 0.0},
        {"module dictated as ordeal", "L OW D AH L OW K AH L M AA JH UW L", "L OW D AH L OW K AH L AO R D IY L",
         10.0 / 14},
        {"no phone alike", "M AA JH UW L", "K AE T S", 0.0},
        {"garden dictated after the question", "W AH T IH Z AH K AH M Y UW N AH T IY",
         "W AH T IH Z AH K AH M Y UW N AH T IY G AA R D AH N", 15.0 / 21},
        {"the question said after more words", "G AA R D AH N W AH T", "W AH T", 3.0 / 9},
        {"the same phones reversed", "HH AW D", "D AW HH", 1.0 / 3},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(PocketSphinx::soundSimilarity(phones(c.heard), phones(c.dictated)), c.similarity) << c.what;
}

// The course grammar names only a question that was asked: its own questions
// land, fast, slow or in noise, and a sentence that asks none comes out as no
// question at all rather than as the nearest listed one, in flite's and
// festival's voices, built from human recordings, and in espeak-ng's, which
// the refusal's thresholds were not fitted on. Each voice speaks to a
// recognizer of its own, as a learner does.
TEST_F(SpokenEnglish, TheCourseGrammarNamesOnlyQuestionsThatWereAsked) {
    const std::optional<QuibCourse>& course = QuibCourse::embedded();
    ASSERT_TRUE(course);
    struct Case {
        QString spoken;
        QString voice;  // espeak-ng's, "flite:" or "festival:" before another's
        int speed;      // words a minute (espeak-ng), 0: the voice's own
        double snr;     // dB below the speech; NaN: clean
        int lesson;     // the question asked, or -1: none
        int index;
    };
    const double clean = NAN;
    const QString rp = QStringLiteral("en-gb-x-rp");
    const QString us = QStringLiteral("en-us");
    const QString f3 = QStringLiteral("en-us+f3");
    const QString awb = QStringLiteral("flite:awb");
    const QString slt = QStringLiteral("flite:slt");
    const QString rms = QStringLiteral("flite:rms");
    const QString kal = QStringLiteral("festival:kal_diphone");
    const QString ked = QStringLiteral("festival:ked_diphone");
    const QString hts = QStringLiteral("festival:cmu_us_slt_arctic_hts");
    const std::vector<std::vector<Case>> families = {
        {
            {QStringLiteral("What is the difference between a channel, module and agent?"), rp, 230, clean, 0, 2},
            {QStringLiteral("How do I change the database schema?"), us, 230, clean, 4, 2},
            {QStringLiteral("How do I build a module using the Pellax process?"), rp, 130, clean, 3, 0},
            {QStringLiteral("Who can review my work?"), us, 175, 20, 6, 0},
            {QStringLiteral("What knowledge and tools should an agent have?"), f3, 175, 20, 5, 1},
            {QStringLiteral("My sister is a teacher in a small town."), us, 175, clean, -1, -1},
            {QStringLiteral("I am going to visit my grandmother next week."), rp, 175, clean, -1, -1},
            {QStringLiteral("Not until you know why it changed."), us, 175, clean, -1, -1},
            {QStringLiteral("Treat it as an incident: remove or restrict the video at once, note who could have seen "
                            "it and report it to the community owner."),
             us, 175, clean, -1, -1},
            {QStringLiteral("No, the author never approves their own patch."), f3, 175, clean, -1, -1},
        },
        {
            {QStringLiteral("How can I protect a private draft?"), slt, 0, clean, 4, 1},
            {QStringLiteral("Who can review my work?"), awb, 0, clean, 6, 0},
            {QStringLiteral("Where should we store data?"), rms, 0, clean, 4, 0},
            {QStringLiteral("How do I know the agent is running?"), slt, 0, clean, 5, 2},
            {QStringLiteral("How does the ferry get across the bay?"), slt, 0, clean, -1, -1},
            {QStringLiteral("Where do I find the spare blankets?"), awb, 0, clean, -1, -1},
            {QStringLiteral("My cousin plays the violin every evening."), rms, 0, clean, -1, -1},
            {QStringLiteral("Who can carry the boxes up the stairs?"), awb, 0, clean, -1, -1},
        },
        {
            {QStringLiteral("How do I create a community repository?"), kal, 0, clean, 1, 0},
            {QStringLiteral("What goes in a debug report?"), hts, 0, clean, 6, 1},
            {QStringLiteral("Can I install a module from the store today?"), ked, 0, clean, 3, 2},
            {QStringLiteral("How do I repair a broken chair?"), kal, 0, clean, -1, -1},
            {QStringLiteral("Who can water the garden while we are away?"), hts, 0, clean, -1, -1},
            {QStringLiteral("The library closes early on Saturdays."), ked, 0, clean, -1, -1},
            {QStringLiteral("What is the difference between tea and coffee?"), hts, 0, clean, -1, -1},
        },
    };
    std::map<QString, std::shared_ptr<SpeechRecognizer>> learners;
    for (const std::vector<Case>& family : families) {
        for (const Case& c : family) {
            std::shared_ptr<SpeechRecognizer>& learner = learners[c.voice];
            if (!learner)
                learner = fresh();
            ASSERT_TRUE(learner && learner->isAvailable());
            recognizer_ = learner;
            SCOPED_TRACE(
                QStringLiteral("%1 (%2, %3 wpm, %4 dB)").arg(c.spoken, c.voice).arg(c.speed).arg(c.snr).toStdString());
            std::optional<Recording> recording = speak(c.spoken, c.voice, c.speed);
            ASSERT_TRUE(recording);
            if (!std::isnan(c.snr))
                recording = withNoise(*recording, c.snr);
            const Outcome outcome = turn(*recording, courseQuestionSearch(), true);
            if (const std::optional<PocketSphinx::Judgement> judged = PocketSphinx::lastJudgement(recognizer_)) {
                std::printf("  %-28s %-8s lead %5.1f usual %5.1f pause %3d  %s | %s\n", qPrintable(c.voice),
                            judged->refused ? "refused" : "named", judged->lead, judged->usualLead.value_or(NAN),
                            judged->pause, qPrintable(judged->heard), qPrintable(judged->dictated));
            }
            if (c.lesson < 0) {
                EXPECT_FALSE(outcome.final) << outcome.final.value_or(QString()).toStdString();
                EXPECT_TRUE(outcome.failure);
                continue;
            }
            ASSERT_TRUE(outcome.final) << outcome.failure.value_or(QString()).toStdString();
            const std::optional<QuibCourse::Hit> hit = course->search(*outcome.final, false);
            ASSERT_TRUE(hit) << outcome.final->toStdString();
            EXPECT_EQ(hit->lesson, c.lesson) << outcome.final->toStdString();
            EXPECT_EQ(hit->index, c.index) << outcome.final->toStdString();
        }
    }
}

// Whether an answer is decoded again with its own channel depends on the
// channel alone: on a recognizer that knows the learner's channel the same
// answer again is not, the same answer far quieter (another microphone) is,
// and so is the answer at its first level after that, however long it is and
// at whatever rate the microphone delivers it; and the question is found
// every time.
TEST_F(SpokenEnglish, TheChannelAloneDecidesWhetherAnAnswerIsDecodedAgain) {
    const std::optional<QuibCourse>& course = QuibCourse::embedded();
    ASSERT_TRUE(course);
    struct Length {
        const char* name;
        QString question;
        int speed;
        int lesson;
        int index;
    };
    const Length lengths[] = {
        {"short", QStringLiteral("Who can review my work?"), 175, 6, 0},
        {"about 4 s", QStringLiteral("What is the difference between a channel, module and agent?"), 150, 0, 2},
        {"about 7 s", QStringLiteral("What is the difference between a channel, module and agent?"), 85, 0, 2},
    };
    const int rates[] = {16000, 22050, 48000};
    struct Step {
        const char* name;
        float gain;
        bool decodedAgain;
    };
    const Step steps[] = {
        {"the same channel again", 1.0f, false},
        {"a far quieter channel", 0.1f, true},
        {"the first channel back", 1.0f, true},
    };
    for (const Length& length : lengths) {
        const std::optional<Recording> spoken = say(length.question, QStringLiteral("en-us"), length.speed);
        ASSERT_TRUE(spoken);
        for (const int rate : rates) {
            SCOPED_TRACE(QStringLiteral("%1 answer at %2 Hz").arg(QLatin1String(length.name)).arg(rate).toStdString());
            const std::optional<Recording> recording = resampled(*spoken, rate);
            ASSERT_TRUE(recording);
            recognizer_ = fresh();
            ASSERT_TRUE(recognizer_ && recognizer_->isAvailable());
            // The learner's channel.
            turn(*recording, courseQuestionSearch(), true);
            for (const Step& step : steps) {
                SCOPED_TRACE(step.name);
                const Outcome outcome = turn(scaled(*recording, step.gain), courseQuestionSearch(), true);
                const std::optional<PocketSphinx::Judgement> judged = PocketSphinx::lastJudgement(recognizer_);
                ASSERT_TRUE(judged) << outcome.failure.value_or(QString()).toStdString();
                std::printf("  %-9s %5d Hz  %-22s again %d  lead %5.1f  %s\n", length.name, rate, step.name,
                            judged->secondPass, judged->lead,
                            qPrintable(outcome.final.value_or(QStringLiteral("(none)"))));
                EXPECT_EQ(judged->secondPass, step.decodedAgain);
                ASSERT_TRUE(outcome.final) << outcome.failure.value_or(QString()).toStdString();
                const std::optional<QuibCourse::Hit> hit = course->search(*outcome.final, false);
                ASSERT_TRUE(hit) << outcome.final->toStdString();
                EXPECT_EQ(hit->lesson, length.lesson);
                EXPECT_EQ(hit->index, length.index);
            }
        }
    }
}

TEST_F(SpokenEnglish, FreeDictationComesOutAsWordsNotAsACourseQuestion) {
    const std::optional<QuibCourse>& course = QuibCourse::embedded();
    ASSERT_TRUE(course);
    const QStringList sentences = {
        QStringLiteral("I would like to buy a new car."),
        QStringLiteral("My brother lives in a small house near the river."),
        QStringLiteral("We are going to the park this afternoon."),
        QStringLiteral("I forgot my keys at the office yesterday."),
    };
    WordErrors counted;
    ASSERT_NO_FATAL_FAILURE(dictate(sentences, "", false, counted, [&](const QString& heard) {
        EXPECT_FALSE(course->search(heard, false)) << heard.toStdString();
    }));
    const double rate = counted.rate();
    std::printf("dictation word error rate: %.2f (%d of %d words)\n", rate, counted.errors, counted.total);
    std::fflush(stdout);
    EXPECT_LE(rate, 0.35);
}

// The first answer a recognizer hears is decoded with the channel it shows
// while the learner speaks, as accurately as later ones.
TEST_F(SpokenEnglish, FirstDictatedAnswersOfFreshRecognizersComeOutAsWords) {
    const QStringList sentences = {
        QStringLiteral("My brother lives in a small house near the river."),
        QStringLiteral("We are going to the park this afternoon."),
        QStringLiteral("I forgot my keys at the office yesterday."),
    };
    WordErrors counted;
    ASSERT_NO_FATAL_FAILURE(dictate(sentences, "first answer: ", true, counted));
    const double rate = counted.rate();
    std::printf("first-answer word error rate: %.2f (%d of %d words)\n", rate, counted.errors, counted.total);
    std::fflush(stdout);
    EXPECT_LE(rate, 0.35);
}

// After a pause the recognizer lets its decoders go; the next answers load
// them again and come out as before, a course question and dictation alike.
TEST_F(SpokenEnglish, AnswersAfterThePauseThatLetTheDecodersGoAreRecognized) {
    const std::optional<QuibCourse>& course = QuibCourse::embedded();
    ASSERT_TRUE(course);
    recognizer_ = fresh();
    ASSERT_TRUE(recognizer_ && recognizer_->isAvailable());
    const std::optional<Recording> question = say(QStringLiteral("Who can review my work?"));
    const std::optional<Recording> sentence = say(QStringLiteral("I would like to buy a new car."));
    const std::optional<Recording> first = say(QStringLiteral("My brother lives in a small house near the river."));
    ASSERT_TRUE(question && sentence && first);
    // The learner's channel, from an answer long enough to show it.
    ASSERT_TRUE(turn(*first, SpeechSearch::dictation(), true).final);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "before the pause" : "after the pause");
        const Outcome asked = turn(*question, courseQuestionSearch(), true);
        ASSERT_TRUE(asked.final) << asked.failure.value_or(QString()).toStdString();
        const std::optional<QuibCourse::Hit> hit = course->search(*asked.final, false);
        ASSERT_TRUE(hit) << asked.final->toStdString();
        EXPECT_EQ(hit->lesson, 6);
        EXPECT_EQ(hit->index, 0);
        const Outcome dictated = turn(*sentence, SpeechSearch::dictation(), true);
        ASSERT_TRUE(dictated.final) << dictated.failure.value_or(QString()).toStdString();
        EXPECT_LE(editDistance(words(QStringLiteral("I would like to buy a new car")), words(*dictated.final)), 1)
            << dictated.final->toStdString();
        // Longer than the recognizer keeps an idle decoder.
        if (round == 0)
            QTest::qWait(7000);
    }
}

TEST_F(SpokenEnglish, AnAnswerEndsByItselfAfterThePause) {
    const std::optional<QuibCourse>& course = QuibCourse::embedded();
    ASSERT_TRUE(course);
    const std::optional<Recording> recording = say(QStringLiteral("Who can review my work?"));
    ASSERT_TRUE(recording);
    const Outcome outcome = turn(*recording, courseQuestionSearch(), false, true);
    ASSERT_TRUE(outcome.final) << outcome.failure.value_or(QString()).toStdString();
    EXPECT_FALSE(outcome.provisional.isEmpty());
    const std::optional<QuibCourse::Hit> hit = course->search(*outcome.final, false);
    ASSERT_TRUE(hit) << outcome.final->toStdString();
    EXPECT_EQ(hit->lesson, 6);
    EXPECT_EQ(hit->index, 0);
}

}  // namespace
