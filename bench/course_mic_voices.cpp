// The course window's Mic on voices nobody tuned it for: does it keep out
// speech that asks no course question, and still name the questions asked?
//
// Material: the course's English questions, and 96 sentences that ask none
// (everyday questions and statements, and questions shaped like the course's
// that ask other things), written for this bench. Every sentence is in one
// half, FIT or TEST (marked in the tables below; the questions alternate), so
// a rule fitted on one half can be measured on the other. Voices come in
// families: espeak-ng accents the course Mic was never tuned on ("espeak"),
// the three espeak-ng voices its refusal was tuned on ("espeak-tuned"),
// flite's voices and festival's (both built from human recordings). Each
// sentence is spoken by each voice (bench/course_mic_voices.sh says exactly
// how), then heard in five conditions: clean, with reverberation, over a
// telephone band (300–3400 Hz through 8 kHz and back), in pink noise 20 dB
// below it, and with two other voices' sentences together about 10 dB below
// it in the background. The recordings are made at run time into a cache folder and
// kept there for the next run.
//
// Each voice in each condition is one learner: a process of its own, with a
// fresh recognizer, that hears its sentences in a fixed order (four other
// sentences, then a question, and so on), each through the listener's own
// path as a microphone's would be (the recording at its own rate, the answer
// window, the course grammar), Done pressed as the last sample is delivered.
// A question is right when the course search of the text finds it, wrong
// when it finds another, refused when there is no text or it finds none; a
// sentence that asks no question is named when its text finds one.
//
// Prints, per half, per family and condition: questions right, wrong and
// refused, and other sentences named; then, per family, both halves, beside
// today's figures: questions right clean, other sentences named clean and
// with reverberation, and whether the targets hold for the families a rule
// was not fitted on (--fitted names those it was, flite and festival unless
// said). --tsv writes one line per turn: family, voice, condition, half,
// sentence, the question expected (or -), the text heard (- for none), the
// question it found (or -), the class, and Done → final in ms (audio fed as
// fast as it goes, so a turn's backlog counts), then what the turn was
// weighed on (see judgementColumns); bench/fit_course_mic.py fits the
// weighing's thresholds on those lines.
//
// Targets, on families a rule was not fitted on: at most 5 % of the other
// sentences named, clean and with reverberation; questions right lose at
// most 1 % against today's code, clean.
//
// Run: build/bench/course_mic_voices [--family F,…] [--voice V,…]
//   [--condition C,…] [--limit N] [--jobs N] [--fitted F,…] [--tsv FILE]
//   [--cache DIR] [--list]
// --limit N keeps the first N questions and the first N other sentences of
// each half; --jobs (6) is how many learners run at once, and how many
// recordings are made at once; the cache is build/bench/course_mic_voices.cache
// unless named. Needs espeak-ng, flite, festival (with festvox-kallpc16k,
// festvox-kdlpc16k, festvox-us-slt-hts) and sox.
#include "../tests/support/RecordedMicrophone.h"
#include "BenchAround.h"
#include "RecordedTurn.h"
#include "course/QuibCourse.h"
#include "platform/PocketSphinx.h"
#include "platform/Process.h"
#include "voice/CourseSearch.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace {

enum class Half { fit, test };

const char* halfName(Half half) {
    return half == Half::fit ? "FIT" : "TEST";
}

struct Voice {
    const char* family;
    const char* kind;  // the synthesizer: espeak, flite or festival
    const char* name;  // its own name for the voice
};

const Voice voiceTable[] = {
    {"espeak", "espeak", "en-gb-scotland"},
    {"espeak", "espeak", "en-029"},
    {"espeak", "espeak", "en-us+m7"},
    {"espeak", "espeak", "en-gb-x-gbclan"},
    {"espeak", "espeak", "en-gb-x-gbcwmd"},
    {"espeak", "espeak", "en-us-nyc"},
    {"espeak-tuned", "espeak", "en-us"},
    {"espeak-tuned", "espeak", "en-gb-x-rp"},
    {"espeak-tuned", "espeak", "en-us+f3"},
    {"flite", "flite", "awb"},
    {"flite", "flite", "rms"},
    {"flite", "flite", "slt"},
    {"flite", "flite", "kal16"},
    {"flite", "flite", "kal"},
    {"festival", "festival", "kal_diphone"},
    {"festival", "festival", "ked_diphone"},
    {"festival", "festival", "cmu_us_slt_arctic_hts"},
};
constexpr int voiceCount = static_cast<int>(std::size(voiceTable));

const char* const conditionTable[] = {"clean", "reverb", "phone", "pink", "voices"};

struct Other {
    Half half;
    const char* text;
};

// Sentences that ask none of the course's questions. The first 48 are shaped
// like the course's questions; the rest are everyday questions and
// statements.
const Other otherTable[] = {
    {Half::fit, "How does the bus get to the local market?"},
    {Half::test, "Where do I find the settings menu?"},
    {Half::fit, "How do I delete a community repository?"},
    {Half::test, "What is a community garden?"},
    {Half::fit, "What is the difference between a lake and a pond?"},
    {Half::test, "How do I create a shopping list?"},
    {Half::fit, "Does inviting my cousin to dinner mean I have to cook?"},
    {Half::test, "How do I enable dark mode on my phone?"},
    {Half::fit, "What belongs in a first aid kit?"},
    {Half::test, "What if my partner forgets the tickets?"},
    {Half::fit, "How do I turn a hobby into a small business?"},
    {Half::test, "How do I build a bookshelf using old wood?"},
    {Half::fit, "How does the library lend a local map?"},
    {Half::test, "Can I buy a sandwich from the store today?"},
    {Half::fit, "Where should we park the car?"},
    {Half::test, "How do I protect my garden from rabbits?"},
    {Half::fit, "How do I change the batteries in the remote?"},
    {Half::test, "How do I create an account at the bank?"},
    {Half::fit, "What food and water should a hiker carry?"},
    {Half::test, "How do I know the oven is hot enough?"},
    {Half::fit, "Who can water my plants next week?"},
    {Half::test, "What goes in a vegetable soup?"},
    {Half::fit, "Can a teacher approve the school trip?"},
    {Half::test, "Is the swimming pool open late?"},
    {Half::fit, "What if the new printer breaks again?"},
    {Half::test, "How can another school join this football league?"},
    {Half::fit, "Where do I find the nearest post office?"},
    {Half::test, "How do I rename a folder on my computer?"},
    {Half::fit, "What is the difference between a cold and the flu?"},
    {Half::test, "How do I share a photo with my family?"},
    {Half::fit, "How do I install a new tap in the kitchen?"},
    {Half::test, "How does a train switch tracks?"},
    {Half::fit, "Where should we meet for lunch?"},
    {Half::test, "How do I reset my password?"},
    {Half::fit, "Who can fix a flat bicycle tire?"},
    {Half::test, "What goes in a birthday card?"},
    {Half::fit, "Can I return these shoes without a receipt?"},
    {Half::test, "How do I stop the kitchen sink from leaking?"},
    {Half::fit, "What should a new student bring on the first day?"},
    {Half::test, "How do I move my music to a new phone?"},
    {Half::fit, "Is the museum free on weekends?"},
    {Half::test, "How can a small village attract more visitors?"},
    {Half::fit, "What tools should a gardener have?"},
    {Half::test, "How do I know the milk has gone bad?"},
    {Half::fit, "Where do I find fresh bread in this town?"},
    {Half::test, "How do I update the map in my car?"},
    {Half::fit, "What if it rains during the picnic?"},
    {Half::test, "How do I plan a budget for the holidays?"},
    {Half::fit, "I left my umbrella on the train this morning."},
    {Half::test, "Could you pass me the salt, please?"},
    {Half::fit, "The meeting was moved to Thursday afternoon."},
    {Half::test, "What did you have for breakfast?"},
    {Half::fit, "My brother plays the guitar in a band."},
    {Half::test, "Please close the door when you leave."},
    {Half::fit, "How long does it take to boil an egg?"},
    {Half::test, "The dog barked at the postman again."},
    {Half::fit, "Do you know a good dentist nearby?"},
    {Half::test, "I need to buy new running shoes."},
    {Half::fit, "Why is the sky so blue in the afternoon?"},
    {Half::test, "She painted the fence green last summer."},
    {Half::fit, "Which road goes to the beach?"},
    {Half::test, "We are planning a trip to the mountains."},
    {Half::fit, "How many people live in this city?"},
    {Half::test, "The soup is too salty for me."},
    {Half::fit, "Can we go for a walk after dinner?"},
    {Half::test, "I forgot to call my mother yesterday."},
    {Half::fit, "When does the last bus leave tonight?"},
    {Half::test, "The library is closed for repairs."},
    {Half::fit, "What is your favourite colour?"},
    {Half::test, "He fixed the roof before the storm."},
    {Half::fit, "Where did you put my keys?"},
    {Half::test, "Our neighbours have a very loud cat."},
    {Half::fit, "Would you like some more tea?"},
    {Half::test, "The baby is sleeping in the next room."},
    {Half::fit, "How do you spell your last name?"},
    {Half::test, "I usually walk to work on Mondays."},
    {Half::fit, "Is it going to snow this weekend?"},
    {Half::test, "The flowers in the park are beautiful."},
    {Half::fit, "Who is coming to the party on Saturday?"},
    {Half::test, "My phone battery is almost empty."},
    {Half::fit, "Shall we order pizza tonight?"},
    {Half::test, "The river flooded the fields in spring."},
    {Half::fit, "What kind of music do you like?"},
    {Half::test, "I have never been to Japan."},
    {Half::fit, "How far is the hospital from here?"},
    {Half::test, "The bakery sells warm bread every morning."},
    {Half::fit, "Can you help me carry these boxes?"},
    {Half::test, "We lost the match by one goal."},
    {Half::fit, "What should I wear to the wedding?"},
    {Half::test, "The kitchen light needs a new bulb."},
    {Half::fit, "Did you remember to lock the car?"},
    {Half::test, "My uncle grows tomatoes on his balcony."},
    {Half::fit, "Where can I charge my laptop?"},
    {Half::test, "The concert starts at eight in the evening."},
    {Half::fit, "How often should I water a cactus?"},
    {Half::test, "I think the train will be late again."},
};
constexpr int otherCount = static_cast<int>(std::size(otherTable));

struct Sentence {
    QString id;  // q01… for the course's questions, s01… for the others
    QString text;
    Half half = Half::fit;
    std::optional<QuibCourse::Hit> question;  // the question it asks, if any
};

// The sentences, with --limit N the first N of each kind in each half.
std::vector<Sentence> questionSentences(const QuibCourse& course, int limit) {
    std::vector<Sentence> out;
    std::map<Half, int> taken;
    int n = 0;
    for (int l = 0; l < course.lessons.size(); ++l) {
        for (int q = 0; q < course.lessons[l].en.faqs.size(); ++q, ++n) {
            const Half half = n % 2 == 0 ? Half::fit : Half::test;
            if (taken[half]++ < limit)
                out.push_back({QStringLiteral("q%1").arg(n + 1, 2, 10, QLatin1Char('0')),
                               course.lessons[l].en.faqs[q].question, half, QuibCourse::Hit{l, q}});
        }
    }
    return out;
}

std::vector<Sentence> otherSentences(int limit) {
    std::vector<Sentence> out;
    std::map<Half, int> taken;
    for (int i = 0; i < otherCount; ++i) {
        if (taken[otherTable[i].half]++ < limit)
            out.push_back({QStringLiteral("s%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                           QString::fromUtf8(otherTable[i].text), otherTable[i].half, std::nullopt});
    }
    return out;
}

// The order one learner says them in: four other sentences, then a question.
std::vector<Sentence> turnOrder(const std::vector<Sentence>& questions, const std::vector<Sentence>& others) {
    std::vector<Sentence> out;
    size_t q = 0;
    size_t o = 0;
    while (q < questions.size() || o < others.size()) {
        for (int k = 0; k < 4 && o < others.size(); ++k)
            out.push_back(others[o++]);
        if (q < questions.size())
            out.push_back(questions[q++]);
    }
    return out;
}

QString digest(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
}

struct Paths {
    QString cache;
    QString script;
    QString scriptDigest;  // a changed generator makes every conditioned recording anew

    QString clean(const Voice& voice, const Sentence& s) const {
        return QStringLiteral("%1/speak/%2-%3/%4-%5.wav")
            .arg(cache, QLatin1String(voice.kind), QLatin1String(voice.name), s.id,
                 digest(QLatin1String(voice.kind) + QLatin1Char('\t') + QLatin1String(voice.name) + QLatin1Char('\t') +
                        s.text));
    }
};

// The two voices and sentences behind a sentence in the "voices" condition:
// other voices of the table, sentences that ask no course question.
struct Background {
    int voice[2];
    int sentence[2];
};

Background background(int voice, const Sentence& s) {
    const int i = s.id.mid(1).toInt();
    const int salt = s.id.startsWith(QLatin1Char('q')) ? 29 : 0;
    return {{(voice + 5) % voiceCount, (voice + 11) % voiceCount},
            {(i + salt + 17) % otherCount, (i + salt + 41) % otherCount}};
}

Sentence otherAt(int index) {
    return {QStringLiteral("s%1").arg(index + 1, 2, 10, QLatin1Char('0')), QString::fromUtf8(otherTable[index].text),
            otherTable[index].half, std::nullopt};
}

struct Turn {
    int voice;
    QString condition;
    Sentence sentence;
    QString recording;
    QStringList inputs;  // the clean recordings it is made of
};

QString conditioned(const Paths& paths, int voice, const QString& condition, const Sentence& s, QStringList& inputs) {
    const Voice& v = voiceTable[voice];
    inputs = {paths.clean(v, s)};
    if (condition == QLatin1String("voices")) {
        const Background b = background(voice, s);
        for (int k = 0; k < 2; ++k)
            inputs << paths.clean(voiceTable[b.voice[k]], otherAt(b.sentence[k]));
    }
    return QStringLiteral("%1/%2/%3-%4/%5-%6.wav")
        .arg(paths.cache, condition, QLatin1String(v.kind), QLatin1String(v.name), s.id,
             digest(inputs.join(QLatin1Char('\t')) + QLatin1Char('\t') + paths.scriptDigest));
}

std::vector<Turn> turns(const Paths& paths, int voice, const QString& condition, const std::vector<Sentence>& order) {
    std::vector<Turn> out;
    for (const Sentence& s : order) {
        Turn t{voice, condition, s, {}, {}};
        t.recording = conditioned(paths, voice, condition, s, t.inputs);
        out.push_back(t);
    }
    return out;
}

QString tsvField(QString text) {
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// What each turn was weighed on, after the columns above: the grammar's text
// and dictation's before the weighing, the questions the course search finds
// in each and the one asked (lesson.index, or -), the phone loop's and
// dictation's lead over the grammar per frame, the voice's usual leads then,
// the longest pause and the frames of the grammar's words, whether a second
// pass ran, whether the turn was refused, and how alike the two texts sound
// (PocketSphinx::soundSimilarity of their phones).
const QStringList judgementColumns = {
    QStringLiteral("grammar"),        QStringLiteral("dictated"),        QStringLiteral("grammar_hit"),
    QStringLiteral("dictated_hit"),   QStringLiteral("asked_hit"),       QStringLiteral("lead"),
    QStringLiteral("dictation_lead"), QStringLiteral("usual_lead"),      QStringLiteral("usual_dictation_lead"),
    QStringLiteral("pause"),          QStringLiteral("frames"),          QStringLiteral("second_pass"),
    QStringLiteral("refused"),        QStringLiteral("sound_agreement"),
};

QString questionText(const QuibCourse& course, const QuibCourse::Hit& hit) {
    return course.lessons[hit.lesson].en.faqs[hit.index].question;
}

// One learner: one voice in one condition, every turn through the listener,
// one TSV line each on standard output.
int runLearner(const QuibCourse& course, const std::vector<Turn>& all, const QString& speech, bool list) {
    const std::shared_ptr<SpeechRecognizer> recognizer = PocketSphinx::english(speech);
    if (!recognizer->isAvailable()) {
        std::fprintf(stderr, "the en-us model or the speech resources are missing\n");
        return 1;
    }
    QTextStream out(stdout);
    for (const Turn& t : all) {
        const std::optional<Recording> recording = readWav(t.recording);
        if (!recording) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(t.recording));
            return 1;
        }
        const RecordedTurn heard = recordedTurn(recognizer, *recording, courseQuestionSearch(), false);
        const std::optional<QuibCourse::Hit> hit = heard.text ? course.search(*heard.text, false) : std::nullopt;
        const char* verdict = nullptr;
        if (t.sentence.question)
            verdict = !hit ? "refused"
                      : hit->lesson == t.sentence.question->lesson && hit->index == t.sentence.question->index
                          ? "right"
                          : "wrong";
        else
            verdict = hit ? "named" : "none";
        const Voice& v = voiceTable[t.voice];
        const QStringList fields = {
            QLatin1String(v.family),
            QLatin1String(v.name),
            t.condition,
            QLatin1String(halfName(t.sentence.half)),
            t.sentence.id,
            t.sentence.question ? tsvField(t.sentence.text) : QStringLiteral("-"),
            heard.text ? tsvField(*heard.text) : QStringLiteral("-"),
            hit ? tsvField(questionText(course, *hit)) : QStringLiteral("-"),
            QLatin1String(verdict),
            QString::number(heard.milliseconds, 'f', 1),
        };
        QStringList judged(judgementColumns.size(), QStringLiteral("-"));
        if (const std::optional<PocketSphinx::Judgement> j = PocketSphinx::lastJudgement(recognizer)) {
            const auto found = [&](const QString& text) {
                const std::optional<QuibCourse::Hit> h = text.isEmpty() ? std::nullopt : course.search(text, false);
                return h ? QStringLiteral("%1.%2").arg(h->lesson).arg(h->index) : QStringLiteral("-");
            };
            const auto number = [](const std::optional<double>& x) {
                return x ? QString::number(*x, 'f', 2) : QStringLiteral("-");
            };
            judged = {
                j->heard.isEmpty() ? QStringLiteral("-") : tsvField(j->heard),
                j->dictated.isEmpty() ? QStringLiteral("-") : tsvField(j->dictated),
                found(j->heard),
                found(j->dictated),
                t.sentence.question
                    ? QStringLiteral("%1.%2").arg(t.sentence.question->lesson).arg(t.sentence.question->index)
                    : QStringLiteral("-"),
                j->frames > 0 ? QString::number(j->lead, 'f', 2) : QStringLiteral("-"),
                number(j->dictationLead),
                number(j->usualLead),
                number(j->usualDictationLead),
                QString::number(j->pause),
                QString::number(j->frames),
                QString::number(j->secondPass ? 1 : 0),
                QString::number(j->refused ? 1 : 0),
                number(j->soundAgreement),
            };
        }
        out << (fields + judged).join(QLatin1Char('\t')) << '\n';
        out.flush();
        if (list)
            std::fprintf(stderr, "  %-12s %-22s %-7s %-7s %s -> %s\n", v.family, v.name, qPrintable(t.condition),
                         verdict, qPrintable(t.sentence.text), qPrintable(heard.text.value_or(QStringLiteral("-"))));
    }
    return 0;
}

// Runs the generator over a list of jobs; false when it failed.
bool generate(const Paths& paths, const QString& stage, const QStringList& lines, int jobs) {
    if (lines.isEmpty())
        return true;
    QDir().mkpath(paths.cache);
    const QString list = paths.cache + QStringLiteral("/%1.list").arg(stage);
    QFile file(list);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    file.close();
    QProcess generator;
    generator.setProcessChannelMode(QProcess::ForwardedChannels);
    generator.start(QStringLiteral("bash"), {paths.script, stage, QString::number(jobs), list});
    if (!generator.waitForFinished(-1) || generator.exitStatus() != QProcess::NormalExit || generator.exitCode() != 0) {
        std::fprintf(stderr, "%s failed (%s)\n", qPrintable(paths.script), qPrintable(stage));
        return false;
    }
    QFile::remove(list);
    return true;
}

struct Tally {
    int voices = 0;
    int right = 0;
    int wrong = 0;
    int refused = 0;
    int named = 0;
    int others = 0;
    int questions() const { return right + wrong + refused; }
};

QString percent(int part, int whole) {
    return whole == 0 ? QStringLiteral("    -") : QString::asprintf("%5.1f", 100.0 * part / whole);
}

void printTable(Half half, const std::vector<QStringList>& rows, const QStringList& families,
                const QStringList& conditions) {
    // family → condition → counts; "all" sums the families.
    std::map<QString, std::map<QString, Tally>> tally;
    std::map<QString, std::set<QString>> voices;
    for (const QStringList& r : rows) {
        if (r[3] != QLatin1String(halfName(half)))
            continue;
        for (const QString& family : {r[0], QStringLiteral("all")}) {
            Tally& t = tally[family][r[2]];
            voices[family + QLatin1Char('\t') + r[2]].insert(r[1]);
            const QString& c = r[8];
            t.right += c == QLatin1String("right");
            t.wrong += c == QLatin1String("wrong");
            t.refused += c == QLatin1String("refused");
            t.named += c == QLatin1String("named");
            t.others += c == QLatin1String("named") || c == QLatin1String("none");
        }
    }
    std::printf("\n%s half\n", halfName(half));
    std::printf("%-13s %-9s %6s  %17s %6s %8s  %17s\n", "family", "condition", "voices", "questions right", "wrong",
                "refused", "others named");
    QStringList shown = families;
    if (families.size() > 1)
        shown << QStringLiteral("all");
    for (const QString& family : shown) {
        for (const QString& condition : conditions) {
            const Tally& t = tally[family][condition];
            if (t.questions() == 0 && t.others == 0)
                continue;
            const QString right = QStringLiteral("%1/%2").arg(t.right).arg(t.questions());
            const QString named = QStringLiteral("%1/%2").arg(t.named).arg(t.others);
            std::printf("%-13s %-9s %6zu  %9s %s %% %6d %8d  %9s %s %%\n", qPrintable(family), qPrintable(condition),
                        voices[family + QLatin1Char('\t') + condition].size(), qPrintable(right),
                        qPrintable(percent(t.right, t.questions())), t.wrong, t.refused, qPrintable(named),
                        qPrintable(percent(t.named, t.others)));
        }
    }
}

// This program on the code of today, on the development machine, both
// halves: questions right of those asked clean, other sentences named of
// those spoken clean and with reverberation.
struct Today {
    const char* family;
    int right, questions;
    int namedClean, othersClean;
    int namedReverb, othersReverb;
};
const Today today[] = {
    {"espeak", 133, 144, 38, 576, 258, 576},
    {"espeak-tuned", 72, 72, 42, 288, 126, 288},
    {"flite", 120, 120, 232, 480, 256, 480},
    {"festival", 72, 72, 131, 288, 142, 288},
};

void printTargets(const std::vector<QStringList>& rows, const QStringList& families, const QStringList& fitted) {
    std::map<QString, std::map<QString, Tally>> tally;
    for (const QStringList& r : rows) {
        Tally& t = tally[r[0]][r[2]];
        const QString& c = r[8];
        t.right += c == QLatin1String("right");
        t.wrong += c == QLatin1String("wrong");
        t.refused += c == QLatin1String("refused");
        t.named += c == QLatin1String("named");
        t.others += c == QLatin1String("named") || c == QLatin1String("none");
    }
    std::printf("\ntargets, both halves (fitted on: %s)\n", qPrintable(fitted.join(u',')));
    std::printf("%-13s %-8s %21s %10s  %16s %16s\n", "family", "", "right clean", "today", "named clean",
                "named reverb");
    for (const QString& family : families) {
        const Tally& clean = tally[family][QStringLiteral("clean")];
        const Tally& reverb = tally[family][QStringLiteral("reverb")];
        const auto was = std::find_if(std::begin(today), std::end(today),
                                      [&](const Today& t) { return family == QLatin1String(t.family); });
        // Today's figures only stand beside a run of the same material.
        const bool whole = was != std::end(today) && clean.questions() == was->questions &&
                           clean.others == was->othersClean && reverb.others == was->othersReverb;
        const bool heldOut = !fitted.contains(family);
        const QString right = QStringLiteral("%1/%2").arg(clean.right).arg(clean.questions());
        const QString named = QStringLiteral("%1/%2").arg(clean.named).arg(clean.others);
        const QString namedReverb = QStringLiteral("%1/%2").arg(reverb.named).arg(reverb.others);
        const QString before =
            whole ? QStringLiteral("%1/%2").arg(was->right).arg(was->questions) : QStringLiteral("-");
        QString verdict = QStringLiteral("-");
        if (heldOut && whole && clean.others > 0 && reverb.others > 0) {
            const bool keeps = (was->right - clean.right) * 100 <= was->right;
            const bool refuses = clean.named * 20 <= clean.others && reverb.named * 20 <= reverb.others;
            verdict = keeps && refuses ? QStringLiteral("holds")
                      : keeps          ? QStringLiteral("misses: others named")
                      : refuses        ? QStringLiteral("misses: questions lost")
                                       : QStringLiteral("misses: both");
        }
        std::printf("%-13s %-8s %9s %s %% %10s  %9s %s %% %9s %s %%  %s\n", qPrintable(family),
                    heldOut ? "held out" : "fitted", qPrintable(right),
                    qPrintable(percent(clean.right, clean.questions())), qPrintable(before), qPrintable(named),
                    qPrintable(percent(clean.named, clean.others)), qPrintable(namedReverb),
                    qPrintable(percent(reverb.named, reverb.others)), qPrintable(verdict));
    }
}

// Removes the recordings a changed sentence or generator left behind: in
// each folder, every other file of a sentence that has a recording wanted.
void pruneCache(const QStringList& wanted) {
    std::map<QString, std::set<QString>> folders;
    for (const QString& path : wanted) {
        const QFileInfo info(path);
        folders[info.absolutePath()].insert(info.fileName());
    }
    for (const auto& [folder, names] : folders) {
        std::set<QString> ids;
        for (const QString& name : names)
            ids.insert(name.section(QLatin1Char('-'), 0, 0));
        const QDir dir(folder);
        for (const QString& name : dir.entryList({QStringLiteral("*.wav"), QStringLiteral("*.txt")}, QDir::Files)) {
            if (!names.count(name) && ids.count(name.section(QLatin1Char('-'), 0, 0)))
                QFile::remove(dir.filePath(name));
        }
    }
}

QStringList listArgument(const QStringList& arguments, const QString& name, const QStringList& all) {
    const int at = arguments.indexOf(name);
    if (at < 0 || at + 1 >= arguments.size())
        return all;
    return arguments[at + 1].split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QString argument(const QStringList& arguments, const QString& name, const QString& otherwise) {
    const int at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : otherwise;
}

struct Around : BenchAround {
    std::optional<int> before(int, char**) override {
        QElapsedTimer wall;
        wall.start();
        const QStringList arguments = QCoreApplication::arguments();
        const bool list = arguments.contains(QStringLiteral("--list"));
        const std::optional<std::string> exe = Process::ownExecutablePath();
        const std::optional<QuibCourse>& course = QuibCourse::embedded();
        if (!exe || !course)
            return 1;
        const QString bin = QFileInfo(QString::fromStdString(*exe)).absolutePath();
        const QString speech = QDir::cleanPath(bin + QStringLiteral("/../Pellax.app/Contents/Resources/speech"));

        Paths paths;
        paths.cache =
            QDir(argument(arguments, QStringLiteral("--cache"), bin + QStringLiteral("/course_mic_voices.cache")))
                .absolutePath();
        paths.script = QStringLiteral(PELLAX_SOURCE_DIR "/bench/course_mic_voices.sh");
        QFile script(paths.script);
        if (!script.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(paths.script));
            return 1;
        }
        paths.scriptDigest = digest(QString::fromUtf8(script.readAll()));

        const int limit = argument(arguments, QStringLiteral("--limit"), QStringLiteral("1000")).toInt();
        const int jobs = std::max(1, argument(arguments, QStringLiteral("--jobs"), QStringLiteral("6")).toInt());
        const std::vector<Sentence> order = turnOrder(questionSentences(*course, limit), otherSentences(limit));

        // A learner of its own: --learner VOICE CONDITION.
        if (const int at = arguments.indexOf(QStringLiteral("--learner")); at >= 0 && at + 2 < arguments.size()) {
            const auto v = std::find_if(std::begin(voiceTable), std::end(voiceTable), [&](const Voice& voice) {
                return arguments[at + 1] == QLatin1String(voice.name);
            });
            if (v == std::end(voiceTable))
                return 2;
            return runLearner(*course,
                              turns(paths, static_cast<int>(v - std::begin(voiceTable)), arguments[at + 2], order),
                              speech, list);
        }

        QStringList allFamilies;
        QStringList allVoices;
        for (const Voice& v : voiceTable) {
            if (!allFamilies.contains(QLatin1String(v.family)))
                allFamilies << QLatin1String(v.family);
            allVoices << QLatin1String(v.name);
        }
        QStringList allConditions;
        for (const char* c : conditionTable)
            allConditions << QLatin1String(c);
        const QStringList families = listArgument(arguments, QStringLiteral("--family"), allFamilies);
        const QStringList voiceNames = listArgument(arguments, QStringLiteral("--voice"), allVoices);
        const QStringList conditions = listArgument(arguments, QStringLiteral("--condition"), allConditions);
        for (const QString& c : conditions) {
            if (!allConditions.contains(c)) {
                std::fprintf(stderr, "no condition %s (%s)\n", qPrintable(c), qPrintable(allConditions.join(u',')));
                return 2;
            }
        }
        for (const QString& f : families) {
            if (!allFamilies.contains(f)) {
                std::fprintf(stderr, "no family %s (%s)\n", qPrintable(f), qPrintable(allFamilies.join(u',')));
                return 2;
            }
        }

        // The learners, and the recordings they hear.
        std::vector<std::pair<int, QString>> learners;
        QStringList speak;
        QStringList condition;
        std::set<QString> made;
        QStringList wanted;
        for (int v = 0; v < voiceCount; ++v) {
            if (!families.contains(QLatin1String(voiceTable[v].family)) ||
                !voiceNames.contains(QLatin1String(voiceTable[v].name)))
                continue;
            for (const QString& c : conditions) {
                learners.emplace_back(v, c);
                for (const Turn& t : turns(paths, v, c, order)) {
                    wanted << t.recording;
                    QStringList line = {c, t.recording};
                    line += t.inputs;
                    condition << line.join(QLatin1Char('\t'));
                    for (int k = 0; k < t.inputs.size(); ++k) {
                        const int speaker = k == 0 ? v : background(v, t.sentence).voice[k - 1];
                        const Sentence said = k == 0 ? t.sentence : otherAt(background(v, t.sentence).sentence[k - 1]);
                        if (made.insert(t.inputs[k]).second) {
                            wanted << t.inputs[k];
                            speak << QStringList{QLatin1String(voiceTable[speaker].kind),
                                                 QLatin1String(voiceTable[speaker].name), t.inputs[k], said.text}
                                         .join(QLatin1Char('\t'));
                        }
                    }
                }
            }
        }
        if (learners.empty()) {
            std::fprintf(stderr, "no voice in that choice\n");
            return 2;
        }
        std::fprintf(stderr, "%zu learners, %zu turns each; making what the cache lacks in %s\n", learners.size(),
                     order.size(), qPrintable(paths.cache));
        pruneCache(wanted);
        if (!generate(paths, QStringLiteral("speak"), speak, jobs) ||
            !generate(paths, QStringLiteral("condition"), condition, jobs))
            return 1;
        const double madeSeconds = static_cast<double>(wall.elapsed()) / 1000;

        // The learners, `jobs` at a time, each a process of this program.
        std::vector<QString> output(learners.size());
        size_t next = 0;
        int running = 0;
        bool failed = false;
        QEventLoop loop;
        std::function<void()> startMore = [&] {
            while (running < jobs && next < learners.size() && !failed) {
                const size_t which = next++;
                auto* process = new QProcess;
                process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
                QStringList childArguments = {QStringLiteral("--learner"),
                                              QLatin1String(voiceTable[learners[which].first].name),
                                              learners[which].second,
                                              QStringLiteral("--cache"),
                                              paths.cache,
                                              QStringLiteral("--limit"),
                                              QString::number(limit)};
                if (list)
                    childArguments << QStringLiteral("--list");
                QObject::connect(
                    process, &QProcess::finished, [&, process, which](int code, QProcess::ExitStatus status) {
                        output[which] = QString::fromUtf8(process->readAllStandardOutput());
                        if (status != QProcess::NormalExit || code != 0) {
                            std::fprintf(stderr, "the learner %s, %s failed\n", voiceTable[learners[which].first].name,
                                         qPrintable(learners[which].second));
                            failed = true;
                        }
                        process->deleteLater();
                        --running;
                        if (!failed)
                            startMore();
                        if (running == 0)
                            loop.quit();
                    });
                ++running;
                process->start(QString::fromStdString(*exe), childArguments);
            }
        };
        startMore();
        if (running > 0)
            loop.exec();
        if (failed)
            return 1;

        std::vector<QStringList> rows;
        QString tsv =
            QStringLiteral("family\tvoice\tcondition\thalf\tsentence\texpected\theard\tfound\tclass\tdone_ms\t") +
            judgementColumns.join(QLatin1Char('\t')) + QLatin1Char('\n');
        for (const QString& learner : output) {
            for (const QString& line : learner.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                const QStringList fields = line.split(QLatin1Char('\t'));
                if (fields.size() < 10)
                    continue;
                rows.push_back(fields);
                tsv += line + QLatin1Char('\n');
            }
        }
        const QString tsvPath = argument(arguments, QStringLiteral("--tsv"), QString());
        if (!tsvPath.isEmpty()) {
            QFile file(tsvPath);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(tsv.toUtf8()) < 0) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(tsvPath));
                return 1;
            }
        }
        QStringList shownFamilies;
        for (const QString& f : allFamilies) {
            if (families.contains(f))
                shownFamilies << f;
        }
        std::printf("%zu turns: %zu learners (voice × condition) of %zu sentences each\n", rows.size(), learners.size(),
                    order.size());
        printTable(Half::fit, rows, shownFamilies, conditions);
        printTable(Half::test, rows, shownFamilies, conditions);
        printTargets(
            rows, shownFamilies,
            listArgument(arguments, QStringLiteral("--fitted"), {QStringLiteral("flite"), QStringLiteral("festival")}));
        std::printf("\nrecordings made in %.0f s, heard in %.0f s (%d at a time)\n", madeSeconds,
                    static_cast<double>(wall.elapsed()) / 1000 - madeSeconds, jobs);
        return 0;
    }
} around;

}  // namespace
