// Builds the English recognizer's resources from the tutor's own texts (the
// course lessons, the partner case book and the English language pack):
//
//   course.gram  JSGF grammar: the course questions and their paraphrases
//   shift.gram   JSGF grammar: the dinner shift's spoken answers, alone or
//                as a self-correction ("retry the payment no wait …")
//   tutor.arpa   trigram language model of the tutor's texts (ARPA, absolute
//                discounting with back-off), each paragraph one run of words
//                across its sentences; the recognizer interpolates it with
//                the general English model at load time
//   tutor.dict   pronunciations of the words the general dictionary lacks
//   grammar.dict the general dictionary's entries for the grammars' words,
//                so the grammars' decoder loads a few hundred words, not all
//   dictation.dict
//                the general dictionary's entries for the words either
//                language model knows (the general model's and the
//                tutor's): dictation can say no other word, and the
//                decoder loads four words in seven of the dictionary
//   words.txt    how recognized words are written where not in lower case
//
// usage: pellax-speech-vocab OUTDIR CMUDICT GENERAL_LM CASES.json LESSON.md...
//
// Every word of the grammar and of the model gets a pronunciation: from the
// general dictionary, from the table below, from espeak-ng's phonemes, or,
// failing all of them, spelled letter by letter. A grammar word without one
// would make the whole grammar match nothing.
#include "course/LanguagePack.h"
#include "course/QuibCourse.h"
#include "partner/PartnerPractice.h"
#include "persona/PartnerCoaching.h"
#include "persona/PartnerFollowUp.h"
#include "persona/PelCafe.h"
#include "persona/PelFollowUp.h"
#include "persona/PelRestatement.h"
#include "shift/DinnerShift.h"
#include "shift/ShiftAnswer.h"
#include "tutor/Lesson.h"

#include <sphinxbase/err.h>
#include <sphinxbase/logmath.h>
#include <sphinxbase/ngram_model.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

// The chat phrases are the lines learners say to the lesson chat.
struct LanguagePackPeer {
    static QStringList phrases(const LanguagePack& pack) { return pack.phrases_.keys(); }
};

// The answers the dinner shift takes in words.
struct ShiftAnswerPeer {
    static QStringList english() {
        QStringList answers;
        for (const auto& phrases : ShiftAnswer::variants())
            answers << phrases.en;
        for (DinnerShift::Action action : DinnerShift::allActions)
            answers << DinnerShift::label(action).en;
        return answers;
    }
};

namespace {

using Words = QStringList;

// What a learner says in partner practice besides a case's own answer: the
// debrief's prepared questions, the cases' prepared follow-ups and the café
// replies, as written.
QStringList partnerProse() {
    QStringList texts;
    for (int scene = 0; scene < 3; ++scene) {
        for (int index = 0; index < 6; ++index) {
            if (const std::optional<PelFollowUp> pair = PelFollowUp::pair(false, scene, index))
                texts << pair->question;
        }
    }
    for (const char* id : {"basic-09", "developer-08", "advanced-08"}) {
        for (int index = 0; index < 3; ++index) {
            if (const std::optional<PartnerFollowUp::Reply> reply =
                    PartnerFollowUp::reply(index, QString::fromLatin1(id), false))
                texts << reply->question;
        }
    }
    // Every reply of every café script, whichever was picked before.
    for (const PartnerPractice::Level level : PartnerPractice::allLevels) {
        for (int first = 0; first < 2; ++first) {
            PelCafe cafe(level, false);
            for (const QString& option : cafe.options()) {
                if (!texts.contains(option))
                    texts << option;
            }
            cafe.choose(first);
            for (const QString& option : cafe.options()) {
                if (!texts.contains(option))
                    texts << option;
            }
        }
    }
    return texts;
}

// How a learner asks Pel to say an answer again (an example, simpler words,
// the reason). Each form must be one the coach's reading accepts.
const QStringList& partnerRequests() {
    static const QStringList forms = {
        "give me an example",
        "show me an example",
        "can you give me an example",
        "could you show me an example",
        "please give me an example",
        "for example",
        "can i get an example",
        "an example",
        "say it simply",
        "say that simply",
        "can you say it simply",
        "simplify it",
        "make it simpler",
        "make it shorter",
        "keep it short",
        "in simpler words",
        "in plain english",
        "why",
        "why is that",
        "why does that matter",
        "can you explain why",
        "explain why",
        "how come",
        "what could go wrong",
        "explain that again",
        "can you explain that again",
        "could you explain it again please",
    };
    return forms;
}

// The tutor's own names that the general dictionary lacks (it has NORTHSTAR,
// ROADMAP, SCOREBOARD, Minh and Ana). ARPAbet without stress, as the en-us
// dictionary writes it.
const QHash<QString, QStringList>& ownWords() {
    static const QHash<QString, QStringList> table = {
        {"pellax", {"P EH L AE K S"}},
        {"quib", {"K W IH B"}},
        {"corvel", {"K AO R V EH L"}},
    };
    return table;
}

// Questions are also asked in these words.
const std::vector<std::pair<QString, QStringList>>& paraphrases() {
    static const std::vector<std::pair<QString, QStringList>> rules = {
        {"how do i ", {"how can i ", "how should i "}},
        {"where do i ", {"where can i "}},
        {"can i ", {"could i "}},
        {"how can ", {"how could "}},
    };
    return rules;
}

const QSet<QString>& phoneSet() {
    static const QSet<QString> set = {"AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D", "DH", "EH", "ER", "EY",
                                      "F",  "G",  "HH", "IH", "IY", "JH", "K",  "L",  "M", "N",  "NG", "OW", "OY",
                                      "P",  "R",  "S",  "SH", "T",  "TH", "UH", "UW", "V", "W",  "Y",  "Z",  "ZH"};
    return set;
}

QString fold(const QString& text) {
    QString s = text;
    s.replace(QChar(0x2019), QLatin1Char('\'')).replace(QChar(0x2018), QLatin1Char('\''));
    s = s.normalized(QString::NormalizationForm_D);
    QString kept;
    for (QChar c : s) {
        if (c.category() != QChar::Mark_NonSpacing)
            kept.append(c);
    }
    kept.replace(QChar(0x0111), QLatin1Char('d')).replace(QChar(0x0110), QLatin1Char('D'));
    return kept;
}

QString numberWords(int n) {
    static const char* small[] = {"zero",     "one",     "two",     "three",     "four",     "five",    "six",
                                  "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
                                  "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const char* tens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (n < 20)
        return QString::fromLatin1(small[n]);
    if (n < 100)
        return QString::fromLatin1(tens[n / 10]) + (n % 10 ? QStringLiteral(" ") + small[n % 10] : QString());
    return QString::fromLatin1(small[n / 100]) + QStringLiteral(" hundred") +
           (n % 100 ? QStringLiteral(" ") + numberWords(n % 100) : QString());
}

// The words of one sentence as written (case kept): letters with inner
// apostrophes; numbers become words; everything else separates words.
Words tokens(const QString& sentence) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+(?:'[A-Za-z]+)*|[0-9]+"));
    Words out;
    auto it = word.globalMatch(fold(sentence));
    while (it.hasNext()) {
        const QString w = it.next().captured();
        if (w.front().isDigit()) {
            if (w.size() <= 3) {
                out << numberWords(w.toInt()).split(' ');
            } else {
                for (QChar d : w)
                    out << numberWords(d.digitValue());
            }
        } else {
            out << w;
        }
    }
    return out;
}

// A text's paragraphs: what a learner says in one breath, however many
// sentences it holds.
QStringList paragraphs(const QString& text) {
    static const QRegularExpression boundary(QStringLiteral("\\n+"));
    QStringList out;
    for (const QString& p : text.split(boundary, Qt::SkipEmptyParts)) {
        if (!p.trimmed().isEmpty())
            out << p.trimmed();
    }
    return out;
}

QStringList sentences(const QString& text) {
    static const QRegularExpression boundary(QStringLiteral("(?<=[.?!…])\\s+|\\n+"));
    QStringList out;
    for (const QString& s : text.split(boundary, Qt::SkipEmptyParts)) {
        if (!s.trimmed().isEmpty())
            out << s.trimmed();
    }
    return out;
}

Words lower(const Words& words) {
    Words out;
    for (const QString& w : words)
        out << w.toLower();
    return out;
}

bool readLines(const QString& path, QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    lines = QString::fromUtf8(file.readAll()).split('\n');
    return true;
}

// The words of the general language model (any format PocketSphinx reads).
std::optional<QSet<QString>> modelWords(const QString& path) {
    err_set_logfp(nullptr);
    logmath_t* logmath = logmath_init(1.0001, 0, 0);
    if (logmath == nullptr)
        return std::nullopt;
    ngram_model_t* model = ngram_model_read(nullptr, QFile::encodeName(path).constData(), NGRAM_AUTO, logmath);
    std::optional<QSet<QString>> words;
    if (model != nullptr) {
        words.emplace();
        const uint32* counts = ngram_model_get_counts(model);
        const auto count = static_cast<int32>(counts != nullptr ? counts[0] : 0);
        for (int32 id = 0; id < count; ++id) {
            if (const char* word = ngram_word(model, id))
                words->insert(QString::fromUtf8(word));
        }
        ngram_model_free(model);
    }
    logmath_free(logmath);
    return words;
}

bool save(const QString& path, const QString& text) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(text.toUtf8());
    return out.commit();
}

// ------------------------------------------------------------- pronunciations

// espeak-ng's American English phonemes (IPA) in ARPAbet; nothing when
// espeak-ng is missing or says something we cannot map.
QStringList espeakPronunciation(const QString& word) {
    static const QString program = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    if (program.isEmpty())
        return {};
    QProcess process;
    process.start(program,
                  {QStringLiteral("-q"), QStringLiteral("--ipa"), QStringLiteral("-v"), QStringLiteral("en-us"), word});
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    const QString ipa = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    // Longest symbols first.
    static const std::vector<std::pair<QString, QString>> table = {
        {"tʃ", "CH"},   {"dʒ", "JH"},   {"aɪ", "AY"}, {"aʊ", "AW"}, {"eɪ", "EY"}, {"oʊ", "OW"}, {"əʊ", "OW"},
        {"ɔɪ", "OY"},   {"iː", "IY"},   {"uː", "UW"}, {"ɑː", "AA"}, {"ɔː", "AO"}, {"ɜː", "ER"}, {"ɪə", "IH R"},
        {"eə", "EH R"}, {"ʊə", "UH R"}, {"i", "IY"},  {"ɪ", "IH"},  {"ᵻ", "IH"},  {"e", "EH"},  {"ɛ", "EH"},
        {"æ", "AE"},    {"a", "AE"},    {"ɑ", "AA"},  {"ɒ", "AA"},  {"ɔ", "AO"},  {"o", "OW"},  {"ʊ", "UH"},
        {"u", "UW"},    {"ʌ", "AH"},    {"ə", "AH"},  {"ɐ", "AH"},  {"ɚ", "ER"},  {"ɜ", "ER"},  {"ɝ", "ER"},
        {"p", "P"},     {"b", "B"},     {"t", "T"},   {"d", "D"},   {"k", "K"},   {"ɡ", "G"},   {"g", "G"},
        {"f", "F"},     {"v", "V"},     {"θ", "TH"},  {"ð", "DH"},  {"s", "S"},   {"z", "Z"},   {"ʃ", "SH"},
        {"ʒ", "ZH"},    {"h", "HH"},    {"m", "M"},   {"n", "N"},   {"ŋ", "NG"},  {"l", "L"},   {"ɹ", "R"},
        {"r", "R"},     {"j", "Y"},     {"w", "W"},   {"ɾ", "T"},   {"ʔ", "T"},   {"x", "K"},   {"ç", "HH"},
    };
    static const QString ignored = QStringLiteral("ˈˌː.‿- \u0329");
    QStringList phones;
    for (qsizetype i = 0; i < ipa.size();) {
        if (ignored.contains(ipa[i])) {
            ++i;
            continue;
        }
        bool found = false;
        for (const auto& [symbol, arpabet] : table) {
            if (QStringView(ipa).mid(i).startsWith(symbol)) {
                phones << arpabet.split(' ');
                i += symbol.size();
                found = true;
                break;
            }
        }
        if (!found)
            return {};
    }
    return phones;
}

QString spelled(const QString& word) {
    static const QHash<QChar, QString> letters = {{'a', "EY"},
                                                  {'b', "B IY"},
                                                  {'c', "S IY"},
                                                  {'d', "D IY"},
                                                  {'e', "IY"},
                                                  {'f', "EH F"},
                                                  {'g', "JH IY"},
                                                  {'h', "EY CH"},
                                                  {'i', "AY"},
                                                  {'j', "JH EY"},
                                                  {'k', "K EY"},
                                                  {'l', "EH L"},
                                                  {'m', "EH M"},
                                                  {'n', "EH N"},
                                                  {'o', "OW"},
                                                  {'p', "P IY"},
                                                  {'q', "K Y UW"},
                                                  {'r', "AA R"},
                                                  {'s', "EH S"},
                                                  {'t', "T IY"},
                                                  {'u', "Y UW"},
                                                  {'v', "V IY"},
                                                  {'w', "D AH B AH L Y UW"},
                                                  {'x', "EH K S"},
                                                  {'y', "W AY"},
                                                  {'z', "Z IY"}};
    QStringList phones;
    for (QChar c : word) {
        if (letters.contains(c))
            phones << letters.value(c);
    }
    return phones.join(' ');
}

// ------------------------------------------------------------ language model

struct Counts {
    // Counts of 1-, 2- and 3-grams over texts bracketed by <s> and </s>.
    std::map<Words, int> grams[4];

    void add(const Words& text) {
        Words s = {QStringLiteral("<s>")};
        s << text << QStringLiteral("</s>");
        for (int n = 1; n <= 3; ++n) {
            for (qsizetype i = 0; i + n <= s.size(); ++i)
                ++grams[n][s.mid(i, n)];
        }
    }
};

// Absolute discounting, interpolated and written in back-off form: the
// back-off weight of a history is exactly the mass its discounts freed.
QString arpa(const Counts& counts) {
    constexpr double discount = 0.6;
    const QString start = QStringLiteral("<s>");

    std::map<Words, double> p[4];
    std::map<Words, double> backoff[3];

    double total = 0;
    for (const auto& [gram, c] : counts.grams[1]) {
        if (gram[0] != start)
            total += c;
    }
    for (const auto& [gram, c] : counts.grams[1])
        p[1][gram] = gram[0] == start ? 0.0 : c / total;

    auto lowerOrder = [&](int n, const Words& gram) {
        // P(w | shorter history), itself possibly backed off.
        Words rest = gram.mid(1);
        const auto found = p[n - 1].find(rest);
        if (found != p[n - 1].end())
            return found->second;
        const Words history = rest.mid(0, rest.size() - 1);
        const auto bow = backoff[n - 2].find(history);
        const double weight = bow == backoff[n - 2].end() ? 1.0 : bow->second;
        return weight * p[n - 2].at(rest.mid(rest.size() - 1));
    };

    for (int n = 2; n <= 3; ++n) {
        std::map<Words, std::pair<double, int>> histories;  // total count, distinct followers
        for (const auto& [gram, c] : counts.grams[n]) {
            auto& h = histories[gram.mid(0, n - 1)];
            h.first += c;
            h.second += 1;
        }
        for (const auto& [gram, c] : counts.grams[n]) {
            const auto& h = histories.at(gram.mid(0, n - 1));
            const double alpha = discount * h.second / h.first;
            p[n][gram] = (c - discount) / h.first + alpha * lowerOrder(n, gram);
        }
        for (const auto& [history, h] : histories)
            backoff[n - 1][history] = discount * h.second / h.first;
    }

    auto log10p = [](double v) { return v > 0 ? std::log10(v) : -99.0; };
    QString out;
    QTextStream s(&out);
    s.setRealNumberNotation(QTextStream::FixedNotation);
    s.setRealNumberPrecision(5);
    s << "\\data\\\n";
    for (int n = 1; n <= 3; ++n)
        s << "ngram " << n << "=" << p[n].size() << "\n";
    for (int n = 1; n <= 3; ++n) {
        s << "\n\\" << n << "-grams:\n";
        for (const auto& [gram, prob] : p[n]) {
            s << log10p(prob) << " " << gram.join(' ');
            if (n < 3) {
                const auto bow = backoff[n].find(gram);
                s << " " << (bow == backoff[n].end() ? 0.0 : std::log10(bow->second));
            }
            s << "\n";
        }
    }
    s << "\n\\end\\\n";
    s.flush();
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() < 6) {
        std::fprintf(stderr, "usage: pellax-speech-vocab OUTDIR CMUDICT GENERAL_LM CASES.json LESSON.md...\n");
        return 2;
    }
    const QDir outDir(args[1]);
    if (!QDir().mkpath(outDir.path())) {
        std::fprintf(stderr, "pellax-speech-vocab: cannot make %s\n", qPrintable(outDir.path()));
        return 1;
    }

    QSet<QString> known;
    QHash<QString, QStringList> entries;
    {
        QStringList lines;
        if (!readLines(args[2], lines)) {
            std::fprintf(stderr, "pellax-speech-vocab: cannot read %s\n", qPrintable(args[2]));
            return 1;
        }
        for (const QString& line : lines) {
            QString w = line.section(' ', 0, 0);
            const qsizetype paren = w.indexOf('(');
            if (paren > 0)
                w.truncate(paren);
            if (!w.isEmpty()) {
                known.insert(w);
                entries[w] << line.trimmed();
            }
        }
    }

    const std::optional<QSet<QString>> general = modelWords(args[3]);
    if (!general) {
        std::fprintf(stderr, "pellax-speech-vocab: cannot read the language model %s\n", qPrintable(args[3]));
        return 1;
    }

    std::optional<PartnerPractice> cases;
    {
        QFile file(args[4]);
        if (file.open(QIODevice::ReadOnly))
            cases = PartnerPractice::fromData(file.readAll());
        if (!cases) {
            std::fprintf(stderr, "pellax-speech-vocab: %s is not a case book\n", qPrintable(args[4]));
            return 1;
        }
    }

    QStringList markdown;
    for (qsizetype i = 5; i < args.size(); ++i) {
        QFile file(args[i]);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "pellax-speech-vocab: cannot read %s\n", qPrintable(args[i]));
            return 1;
        }
        markdown << QString::fromUtf8(file.readAll());
    }
    const std::optional<QuibCourse> course = QuibCourse::fromMarkdown(markdown);
    if (!course) {
        std::fprintf(stderr, "pellax-speech-vocab: the lessons do not make a course\n");
        return 1;
    }

    // Every English text of the tutor, as sentences of words.
    // Prose shows how words are written; titles, sources, chat phrases and
    // the grammar's lower-case forms only feed the model.
    QStringList prose;
    QStringList other;
    QList<Words> questions;
    for (const QuibCourse::Lesson& lesson : course->lessons) {
        const QuibCourse::Localized& en = lesson.en;
        other << en.title << en.source;
        prose << en.overview << en.task << en.proof;
        for (const QuibCourse::FAQ& faq : en.faqs) {
            prose << faq.question << faq.answer;
            questions << tokens(faq.question);
        }
    }
    const LanguagePack& pack = LanguagePack::english();
    prose << pack.examples();
    other << pack.hints() << LanguagePackPeer::phrases(pack);
    // Spoken dinner-shift answers are whole sentences of their own; the
    // persona's lines show the words around them.
    other << ShiftAnswerPeer::english();
    for (DinnerShift::Scene scene : DinnerShift::allScenes)
        prose << DinnerShift::dialogue(scene).en;
    for (const QList<Reply>& replies : Presets::bank(pack)) {
        for (const Reply& reply : replies) {
            prose << reply.text();
            if (reply.narration)
                prose << *reply.narration;
        }
    }
    // Partner practice: the learner answers a case in the words of its
    // prompts, asks its prepared questions and says the café replies.
    for (const PartnerPractice::Level level : PartnerPractice::allLevels) {
        cases->select(level);
        for (const PartnerPractice::Case& c : cases->questions())
            prose << c.en.q << c.en.hint << c.en.answer << c.en.next;
    }
    prose << partnerProse();
    for (const QString& form : partnerRequests()) {
        if (!PartnerCoaching::request(form, false)) {
            std::fprintf(stderr, "pellax-speech-vocab: the coach does not take \"%s\"\n", qPrintable(form));
            return 1;
        }
    }
    other << partnerRequests();

    // The grammar: each question with its paraphrases, in lower case. What
    // the course window does with a recognized question is look it up, so a
    // form the course matcher does not lead back to its question is left out.
    QStringList alternatives;
    int lessonIndex = 0;
    int faqIndex = 0;
    for (const Words& question : questions) {
        const QString base = lower(question).join(' ');
        QStringList forms = {base};
        for (const auto& [from, tos] : paraphrases()) {
            if (base.startsWith(from)) {
                for (const QString& to : tos)
                    forms << to + base.mid(from.size());
            }
        }
        QStringList found;
        for (const QString& form : forms) {
            const std::optional<QuibCourse::Hit> hit = course->search(form, false);
            if (hit && hit->lesson == lessonIndex && hit->index == faqIndex)
                found << form;
        }
        if (found.isEmpty() || found.first() != base) {
            std::fprintf(stderr, "pellax-speech-vocab: the course matcher does not find \"%s\"\n", qPrintable(base));
            return 1;
        }
        other << found.mid(1);
        alternatives << "( " + found.join(" | ") + " )";
        if (++faqIndex == course->lessons[lessonIndex].en.faqs.size()) {
            faqIndex = 0;
            ++lessonIndex;
        }
    }

    // How each word is written: its forms inside sentences of prose. The
    // model counts a paragraph as one text, its sentences running on, so that
    // "No. The partner…" teaches what follows an answer's "no" and no full
    // stop makes "no" alone a likely answer.
    QHash<QString, QHash<QString, int>> forms;
    Counts counts;
    QSet<QString> vocabulary;
    for (const QString& text : prose + other) {
        const bool written = prose.contains(text);
        for (const QString& paragraph : paragraphs(text)) {
            Words run;
            for (const QString& sentence : sentences(paragraph)) {
                const Words words = tokens(sentence);
                for (qsizetype i = 0; i < words.size(); ++i) {
                    const QString w = words[i].toLower();
                    vocabulary.insert(w);
                    if (written && (i > 0 || words[i] == QStringLiteral("I")))
                        ++forms[w][words[i]];
                }
                run << lower(words);
            }
            if (!run.isEmpty())
                counts.add(run);
        }
    }

    // Pronunciations of the words the general dictionary lacks.
    QStringList dictionary;
    QStringList sorted = vocabulary.values();
    std::sort(sorted.begin(), sorted.end());
    for (const QString& w : sorted) {
        if (known.contains(w))
            continue;
        QStringList prons = ownWords().value(w);
        if (prons.isEmpty()) {
            QStringList phones = espeakPronunciation(w);
            const bool valid = !phones.isEmpty() && std::all_of(phones.begin(), phones.end(), [](const QString& ph) {
                return phoneSet().contains(ph);
            });
            prons << (valid ? phones.join(' ') : spelled(w));
        }
        for (qsizetype i = 0; i < prons.size(); ++i) {
            const QString entry = i == 0 ? w : QStringLiteral("%1(%2)").arg(w).arg(i + 1);
            dictionary << entry + " " + prons[i];
        }
    }

    QStringList written;
    for (const QString& w : sorted) {
        // A form other than lower case only where the texts nearly always
        // write the word so (names, acronyms, "I").
        const QHash<QString, int>& seen = forms.value(w);
        QString best = w;
        int most = 0;
        int all = 0;
        for (auto it = seen.constBegin(); it != seen.constEnd(); ++it) {
            all += it.value();
            if (it.value() > most || (it.value() == most && it.key() < best)) {
                best = it.key();
                most = it.value();
            }
        }
        if (best != w && most * 4 >= all * 3)
            written << w + "\t" + best;
    }

    QStringList answers;
    for (const QString& answer : ShiftAnswerPeer::english()) {
        const QString words = lower(tokens(answer)).join(' ');
        if (!words.isEmpty() && !answers.contains(words))
            answers << words;
    }
    const QString shiftGrammar = QStringLiteral(
                                     "#JSGF V1.0;\n\ngrammar shift;\n\npublic <answer> = <phrase> [ no wait <phrase> "
                                     "];\n\n<phrase> = ( ") +
                                 answers.join(QStringLiteral("\n    | ")) + QStringLiteral(" );\n");

    // Every word either grammar can match; the tutor's own words come from
    // tutor.dict, which every decoder adds.
    QSet<QString> grammarWords;
    for (const QString& text : alternatives + answers + QStringList{QStringLiteral("no wait")}) {
        for (const QString& w : text.split(' ', Qt::SkipEmptyParts)) {
            if (w != QStringLiteral("(") && w != QStringLiteral(")") && w != QStringLiteral("|"))
                grammarWords.insert(w);
        }
    }
    QStringList grammarWordList = grammarWords.values();
    std::sort(grammarWordList.begin(), grammarWordList.end());
    QStringList grammarDictionary;
    for (const QString& w : grammarWordList)
        grammarDictionary << entries.value(w);

    // Dictation's dictionary, in the general dictionary's order.
    QStringList dictationDictionary;
    {
        QStringList lines;
        readLines(args[2], lines);
        for (const QString& line : lines) {
            QString w = line.section(' ', 0, 0);
            w.truncate(w.indexOf('(') > 0 ? w.indexOf('(') : w.size());
            if (!w.isEmpty() && (general->contains(w) || vocabulary.contains(w)))
                dictationDictionary << line.trimmed();
        }
    }

    const QString grammar = QStringLiteral("#JSGF V1.0;\n\ngrammar course;\n\npublic <question> = ( ") +
                            alternatives.join(QStringLiteral("\n    | ")) + QStringLiteral(" );\n");
    const bool ok = save(outDir.filePath("course.gram"), grammar) &&
                    save(outDir.filePath("shift.gram"), shiftGrammar) &&
                    save(outDir.filePath("tutor.arpa"), arpa(counts)) &&
                    save(outDir.filePath("tutor.dict"), dictionary.join('\n') + '\n') &&
                    save(outDir.filePath("grammar.dict"), grammarDictionary.join('\n') + '\n') &&
                    save(outDir.filePath("dictation.dict"), dictationDictionary.join('\n') + '\n') &&
                    save(outDir.filePath("words.txt"), written.join('\n') + '\n');
    if (!ok) {
        std::fprintf(stderr, "pellax-speech-vocab: cannot write into %s\n", qPrintable(outDir.path()));
        return 1;
    }
    return 0;
}
