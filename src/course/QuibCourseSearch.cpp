#include "course/QuibCourse.h"

#include "course/CourseTokens.h"
#include "course/Phrasings.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <vector>

// The everyday forms of the course's words (data/course/words.tsv), placed in
// the program's image beside the course; absent where it is not linked in.
extern const char __start___quib_words[] __attribute__((weak, visibility("hidden")));
extern const char __stop___quib_words[] __attribute__((weak, visibility("hidden")));

namespace {

// A keyword set, kept sorted and distinct so that subset tests are one merge.
using Keys = QStringList;

constexpr double exactScore = 2.0;
constexpr double minLead = 0.08;
constexpr qsizetype minWords = 5;
constexpr qsizetype maxWords = 32;
constexpr qsizetype maxWordBytes = 40;
constexpr qsizetype maxWordChars = 40;

const char16_t* const vowels = u"aeiouy";
const char16_t* const closingConsonants = u"ctp";

bool isVowel(char32_t c) {
    return c < 0x80 && std::u16string_view(vowels).find(char16_t(c)) != std::u16string_view::npos;
}

char32_t codePointAt(QStringView s, qsizetype& i) {
    const QChar c = s[i++];
    if (c.isHighSurrogate() && i < s.size() && s[i].isLowSurrogate())
        return QChar::surrogateToUcs4(c, s[i++]);
    return c.unicode();
}

bool isMark(char32_t c) {
    switch (QChar::category(c)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing: return true;
        default: return false;
    }
}

// Invisible characters (zero-width space and joiners, soft hyphen, byte
// order mark, bidi controls) that a paste or an input method leaves inside
// a word; they are dropped, so the word around them stays whole.
bool isFormat(char32_t c) {
    return QChar::category(c) == QChar::Other_Format;
}

bool isApostrophe(char32_t c) {
    return c == u'\'' || c == 0x2019 || c == 0x02BC;
}

bool isAlphabetic(char32_t c) {
    return QChar::isLetter(c) || QChar::category(c) == QChar::Number_Letter;
}

bool isAscii(QStringView s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// The size of toUtf8() without building the bytes (a lone surrogate becomes
// one byte there).
qsizetype utf8Bytes(QStringView s) {
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < s.size();) {
        const char32_t c = codePointAt(s, i);
        bytes += c < 0x80 || QChar::isSurrogate(c) ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    }
    return bytes;
}

// Lower case, accents and tone marks removed (marks dropped after canonical
// decomposition), format characters removed, and đ read as d.
QString foldSlowly(const QString& text) {
    const QString s = text.toLower().normalized(QString::NormalizationForm_D);
    QString kept;
    kept.reserve(s.size());
    for (qsizetype i = 0; i < s.size();) {
        const qsizetype start = i;
        const char32_t c = codePointAt(s, i);
        if (!isMark(c) && !isFormat(c))
            kept.append(QStringView(s).mid(start, i - start));
    }
    kept.replace(QChar(0x0111), QLatin1Char('d'));
    return kept;
}

// Case mapping and canonical decomposition work character by character, so
// the fold of the common scripts is looked up per character, built once:
// 0 for a dropped mark, 0xFFFF where the fold is not a single unit.
constexpr char32_t tableEnd = 0x2000;
constexpr char16_t dropped = 0;
constexpr char16_t notSingle = 0xFFFF;

const std::array<char16_t, tableEnd>& foldTable() {
    static const std::array<char16_t, tableEnd> table = [] {
        std::array<char16_t, tableEnd> t{};
        for (char32_t c = 0x80; c < tableEnd; ++c) {
            const QString f = foldSlowly(QString::fromUcs4(&c, 1));
            t[c] = f.isEmpty() ? dropped : f.size() == 1 ? f[0].unicode() : notSingle;
        }
        return t;
    }();
    return table;
}

// The same fold as foldSlowly, without normalizing the whole text.
QString fold(const QString& text) {
    const auto& table = foldTable();
    QString out;
    out.reserve(text.size());
    bool jamo = false;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype start = i;
        const char32_t c = codePointAt(text, i);
        if (c < 0x80) {
            out.append(QChar(char16_t(c >= u'A' && c <= u'Z' ? c + 32 : c)));
            continue;
        }
        jamo = jamo || (c >= 0x1100 && c <= 0x11FF);
        if (c < tableEnd && table[c] != notSingle) {
            if (table[c] != dropped)
                out.append(QChar(table[c]));
            continue;
        }
        if (QChar::isSurrogate(c)) {
            out.append(QChar(char16_t(c)));
            continue;
        }
        const QString f = foldSlowly(text.mid(start, i - start));
        jamo = jamo ||
               std::any_of(f.begin(), f.end(), [](QChar u) { return u.unicode() >= 0x1100 && u.unicode() <= 0x11FF; });
        out.append(f);
    }
    // With the marks gone only Hangul jamo can still compose.
    return jamo ? out.normalized(QString::NormalizationForm_C) : out;
}

const QSet<QString>& notVerbs() {
    static const QSet<QString> verbs = {"do",   "does", "did",   "is",     "are",   "was",  "were", "has",
                                        "have", "had",  "could", "should", "would", "must", "need", "might"};
    return verbs;
}

// The stems of can't, won't and shan't.
const std::pair<QString, QString> irregularNot[] = {{"ca", "can"}, {"wo", "will"}, {"sha", "shall"}};

// The two words of a regular English contraction, split at its apostrophe
// into `host` and `ending`; empty for anything else there (a possessive, a
// name), which stays split.
QStringList expanded(const QString& host, const QString& ending) {
    if (ending == u"t" && host.endsWith(u'n')) {
        const QString verb = host.chopped(1);
        if (notVerbs().contains(verb))
            return {verb, QStringLiteral("not")};
        for (const auto& [stem, word] : irregularNot)
            if (verb == stem)
                return {word, QStringLiteral("not")};
        return {};
    }
    if (host == u"let" && ending == u"s")
        return {host, QStringLiteral("us")};
    struct Contraction {
        QString ending;
        QString word;
        QSet<QString> hosts;
    };
    static const Contraction contractions[] = {
        {"s", "is", {"it", "that", "what", "who", "where", "when", "why", "how", "there", "here", "he", "she"}},
        {"m", "am", {"i"}},
        {"re", "are", {"you", "we", "they", "what", "who", "where", "when", "why", "how", "there"}},
        {"ve", "have", {"i", "you", "we", "they", "who", "what", "could", "should", "would", "might", "must"}},
        {"ll", "will", {"i", "you", "he", "she", "it", "we", "they", "that", "who", "what", "there"}},
        {"d", "would", {"i", "you", "he", "she", "it", "we", "they", "who", "that", "there"}},
    };
    for (const Contraction& c : contractions)
        if (ending == c.ending && c.hosts.contains(host))
            return {host, c.word};
    return {};
}

// Contractions as people type them without the apostrophe, read as their
// two words. Left out are the forms that are words of their own (its, were,
// well, ill, shell, shed, wed, id, lets) and im, a folded Vietnamese
// syllable.
const QHash<QString, QStringList>& gluedContractions() {
    static const QHash<QString, QStringList> table = [] {
        QHash<QString, QStringList> t;
        for (const QString& verb : notVerbs())
            t.insert(verb + QStringLiteral("nt"), {verb, QStringLiteral("not")});
        for (const auto& [stem, word] : irregularNot)
            t.insert(stem + QStringLiteral("nt"), {word, QStringLiteral("not")});
        const std::pair<const char*, const char*> others[] = {
            {"whats", "what is"},      {"wheres", "where is"},    {"whens", "when is"},
            {"whys", "why is"},        {"hows", "how is"},        {"whos", "who is"},
            {"thats", "that is"},      {"theres", "there is"},    {"heres", "here is"},
            {"hes", "he is"},          {"shes", "she is"},        {"youre", "you are"},
            {"theyre", "they are"},    {"whatre", "what are"},    {"ive", "i have"},
            {"youve", "you have"},     {"weve", "we have"},       {"theyve", "they have"},
            {"whove", "who have"},     {"couldve", "could have"}, {"shouldve", "should have"},
            {"wouldve", "would have"}, {"mightve", "might have"}, {"mustve", "must have"},
            {"youll", "you will"},     {"theyll", "they will"},   {"itll", "it will"},
            {"thatll", "that will"},   {"wholl", "who will"},     {"youd", "you would"},
            {"theyd", "they would"},   {"hed", "he would"},
        };
        for (const auto& [written, words] : others)
            t.insert(QString::fromLatin1(written), QString::fromLatin1(words).split(u' '));
        return t;
    }();
    return table;
}

// Maximal runs of letters and numbers of the folded text, a contraction
// read as its two words.
QStringList tokens(const QString& text) {
    const QString folded = fold(text);
    QStringList out;
    qsizetype start = -1;
    qsizetype lastEnd = -1;
    const auto add = [&](qsizetype end) {
        const QString word = folded.mid(start, end - start);
        // The apostrophes are single units, right between the two words.
        if (!out.isEmpty() && lastEnd == start - 1 && isApostrophe(folded[lastEnd].unicode())) {
            const QStringList both = expanded(out.last(), word);
            if (!both.isEmpty()) {
                out.removeLast();
                out += both;
                lastEnd = end;
                return;
            }
        }
        out.append(word);
        lastEnd = end;
    };
    for (qsizetype i = 0; i < folded.size();) {
        const qsizetype at = i;
        const char32_t c = codePointAt(folded, i);
        const bool word =
            (c < 0x80 ? QChar(char16_t(c)).isLetterOrNumber() : QChar::isLetterOrNumber(c)) && !isApostrophe(c);
        if (word && start < 0)
            start = at;
        else if (!word && start >= 0) {
            add(at);
            start = -1;
        }
    }
    if (start >= 0)
        add(folded.size());
    return out;
}

// The tokens as typing means them, for the folded pass only: a contraction
// without its apostrophe read as its two words, and a lone s dropped, as a
// possessive or an 's for is after a noun leaves one, so that the word
// before it stays a keyword of its own. Nothing when that changes nothing.
std::optional<QStringList> looseTokens(const QStringList& tokens) {
    QStringList out;
    bool changed = false;
    for (const QString& token : tokens) {
        if (token == u"s") {
            changed = true;
            continue;
        }
        const auto glued = gluedContractions().constFind(token);
        changed = changed || glued != gluedContractions().constEnd();
        if (glued != gluedContractions().constEnd())
            out += *glued;
        else
            out.append(token);
    }
    if (!changed)
        return std::nullopt;
    return out;
}

// The question as written, split where the tokens split; marks stay with
// their letters, as they vanish rather than separate when folded, and
// format characters are left out, as they are when folded. A contraction
// stays two words, as it gives two tokens.
QStringList writtenWords(const QString& text) {
    QStringList out;
    QString word;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype at = i;
        const char32_t c = codePointAt(text, i);
        if (isFormat(c))
            continue;
        if ((QChar::isLetterOrNumber(c) && !isApostrophe(c)) || isMark(c)) {
            word.append(QStringView(text).mid(at, i - at));
        } else if (!word.isEmpty()) {
            out.append(word);
            word.clear();
        }
    }
    if (!word.isEmpty())
        out.append(word);
    return out;
}

// Three lines of stop words: English, names, folded Vietnamese. Views into
// one static list, so that words are looked up without copies.
const QSet<QStringView>& fillers() {
    static const QStringList list = [] {
        const char* const lines[] = {
            "a an the this that my i we our do does can could should is are what where when which how why to on in for",
            "of it with please tell me you pel quib using today about just from pellax",
            "toi minh em ban chung co the se nen can phai duoc dc la gi nao sao nhu lam o trong de cho cua voi khi vay "
            "cach",
        };
        QStringList words;
        for (const char* line : lines)
            words += QString::fromLatin1(line).split(u' ', Qt::SkipEmptyParts);
        return words;
    }();
    static const QSet<QStringView> set(list.begin(), list.end());
    return set;
}

const QSet<QString>& guardWords() {
    static const QSet<QString> set = {
        "not",   "no",   "never", "or",    "and", "stop", "disable", "off", "delete", "remove", "deny",
        "khong", "chua", "dung",  "chang", "hay", "va",   "tat",     "xoa", "huy",    "bo",     "ngan",
    };
    return set;
}

struct WordFold {
    QString from;
    QString to;
    bool english;  // its inflections may fold to it
};

const std::vector<WordFold>& wordFolds() {
    static const std::vector<WordFold> folds = {
        {"tao", "create", false},    {"creating", "create", true}, {"make", "create", true},
        {"building", "build", true}, {"cai", "install", false},    {"installing", "install", true},
        {"bat", "enable", false},    {"enabling", "enable", true}, {"repo", "repository", true},
    };
    return folds;
}

const std::vector<std::pair<QString, QString>>& phraseFolds() {
    static const std::vector<std::pair<QString, QString>> folds = {
        {" dao tao ", " training "},    {" mo dun ", " module "},  {" tac nhan ", " agent "},
        {" cong dong ", " community "}, {" xay dung ", " build "},
    };
    return folds;
}

QStringView wordFold(QStringView word) {
    for (const WordFold& fold : wordFolds())
        if (word == fold.from)
            return fold.to;
    return word;
}

Keys keywords(const QStringList& tokens) {
    QString text = u' ' + tokens.join(u' ') + u' ';
    for (const auto& [from, to] : phraseFolds())
        text.replace(from, to);
    QSet<QStringView> distinct;
    for (QStringView word : QStringView(text).split(u' ', Qt::SkipEmptyParts)) {
        const QStringView folded = wordFold(word);
        if (!fillers().contains(folded))
            distinct.insert(folded);
    }
    Keys keys;
    keys.reserve(distinct.size());
    for (QStringView word : distinct)
        keys.append(word.toString());
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The English words that an inflected form may fold to: the keywords of the
// course's English questions and the English words of the folds. Stop words
// are never among them, so folding never drops a keyword. `bare` holds the
// form without its -s or -es of such a word that the course has only with
// it (ask for asks, go for goes), for the bare form to fold to.
struct Vocabulary {
    QSet<QString> words;
    QHash<QString, QString> bare;
    // The same for every inflected word (-ed and -ing too), read only when
    // the question is read in the learner's everyday words.
    QHash<QString, QString> bases;
    // The words and the bases by their first letter, where slips of typing
    // are looked for.
    QHash<QChar, QStringList> wordsByFirst;
    QHash<QChar, QList<QPair<QString, QString>>> basesByFirst;
};

bool isConsonant(QChar c) {
    return c >= u'a' && c <= u'z' && !QStringView(u"aeiou").contains(c);
}

// What `word` might be a regular English inflection of (-s, -es, -ies, -ed,
// -ing, after a final e or a doubled consonant too), most likely first.
QStringList inflectionCandidates(const QString& word) {
    const qsizetype n = word.size();
    const auto ends = [&](const char16_t* ending) { return word.endsWith(QStringView(ending)); };
    const auto doubled = [&](qsizetype suffix) {
        return n > suffix + 2 && word[n - suffix - 1] == word[n - suffix - 2] && isConsonant(word[n - suffix - 1]);
    };
    QStringList candidates;
    if (n < 3)
        return candidates;
    if (ends(u"s") && !ends(u"ss")) {
        candidates << word.chopped(1);
        if (ends(u"es")) {
            const QString es = word.chopped(2);
            if (es.endsWith(u's') || es.endsWith(u'x') || es.endsWith(u'z') || es.endsWith(u"ch") ||
                es.endsWith(u"sh") || es.endsWith(u'o'))
                candidates << es;
        }
        if (ends(u"ies"))
            candidates << word.chopped(3) + u'y';
    } else if (ends(u"ed")) {
        candidates << word.chopped(1) << word.chopped(2);
        if (ends(u"ied"))
            candidates << word.chopped(3) + u'y';
        if (doubled(2))
            candidates << word.chopped(3);
    } else if (ends(u"ing")) {
        candidates << word.chopped(3) << word.chopped(3) + u'e';
        if (doubled(3))
            candidates << word.chopped(4);
    }
    // A plural of two letters ("AIs") or a verb such as go in goes; anything
    // else keeps three.
    const auto tooShort = [&](const QString& base) {
        if (base.size() >= 3)
            return false;
        return base.size() < 2 || !(ends(u"s") && (base.size() == n - 1 || base.endsWith(u'o')));
    };
    candidates.removeIf(tooShort);
    return candidates;
}

Vocabulary vocabulary(const QList<Keys>& englishKeys) {
    Vocabulary v;
    for (const Keys& keys : englishKeys)
        for (const QString& key : keys)
            v.words.insert(key);
    for (const WordFold& fold : wordFolds()) {
        v.words.insert(fold.to);
        if (fold.english)
            v.words.insert(fold.from);
    }
    for (const auto& [from, to] : phraseFolds())
        v.words.insert(to.trimmed());
    for (auto it = v.words.begin(); it != v.words.end();)
        it = fillers().contains(*it) ? v.words.erase(it) : std::next(it);
    // A bare form that two of the words could have is left alone.
    QSet<QString> shared;
    for (const QString& word : v.words) {
        if (!word.endsWith(u's'))
            continue;
        for (const QString& base : inflectionCandidates(word)) {
            if (v.words.contains(base) || fillers().contains(base) || guardWords().contains(base))
                continue;
            const auto it = v.bare.constFind(base);
            if (it != v.bare.constEnd() && *it != word)
                shared.insert(base);
            v.bare.insert(base, word);
        }
    }
    for (const QString& base : shared)
        v.bare.remove(base);
    shared.clear();
    for (const QString& word : v.words)
        for (const QString& base : inflectionCandidates(word)) {
            if (v.words.contains(base) || fillers().contains(base) || guardWords().contains(base))
                continue;
            const auto it = v.bases.constFind(base);
            if (it != v.bases.constEnd() && *it != word)
                shared.insert(base);
            v.bases.insert(base, word);
        }
    for (const QString& base : shared)
        v.bases.remove(base);
    for (const QString& word : v.words)
        if (!word.isEmpty())
            v.wordsByFirst[word[0]].append(word);
    for (auto it = v.bases.constBegin(); it != v.bases.constEnd(); ++it)
        if (!it.key().isEmpty())
            v.basesByFirst[it.key()[0]].append({it.key(), it.value()});
    return v;
}

// The same word in American spelling (-ize, -ization, -or), as the course
// writes it; else the word itself.
QString americanSpelling(const QString& word) {
    static const std::pair<QString, QString> endings[] = {
        {"isations", "izations"}, {"isation", "ization"}, {"ising", "izing"}, {"ised", "ized"},
        {"ises", "izes"},         {"iser", "izer"},       {"isers", "izers"}, {"ise", "ize"},
    };
    for (const auto& [british, american] : endings)
        if (word.size() > british.size() + 1 && word.endsWith(british))
            return word.chopped(british.size()) + american;
    // colour, colours, coloured, behaviour, favourite
    const qsizetype our = word.lastIndexOf(QStringLiteral("our"));
    if (our >= 2)
        return word.left(our) + QStringLiteral("or") + word.mid(our + 3);
    return word;
}

// The word of the vocabulary that `word` is a regular English inflection of,
// else the word itself. No Vietnamese syllable ends in s, d or ing, so only
// English words fold.
QString inflectionBase(const QString& word, const QSet<QString>& words) {
    for (const QString& base : inflectionCandidates(word))
        if (words.contains(base))
            return base;
    return word;
}

// The word of the vocabulary that `word` is a form of: its inflection, its
// bare form, its British spelling; else the word itself.
QString formOf(const QString& word, const Vocabulary& v) {
    const QString base = inflectionBase(word, v.words);
    if (base != word || v.words.contains(word))
        return base;
    if (const auto it = v.bare.constFind(word); it != v.bare.constEnd())
        return *it;
    const QString american = americanSpelling(word);
    if (american != word) {
        const QString americanBase = inflectionBase(american, v.words);
        if (americanBase != american || v.words.contains(american))
            return americanBase;
    }
    return word;
}

// The keys with every form read as its word of the vocabulary, and then
// folded as that word is.
Keys stems(const Keys& keys, const Vocabulary& vocabulary) {
    Keys out;
    out.reserve(keys.size());
    for (const QString& key : keys)
        out.append(wordFold(formOf(key, vocabulary)).toString());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The stem of one word, as stems reads it.
QString stemOf(const QString& word, const Vocabulary& vocabulary) {
    return stems(Keys{word}, vocabulary).value(0);
}

// The loose tokens with each word read as its word of the vocabulary, and
// without what an English plural question changes in its singular: the
// article, and are for is.
QStringList form(const QStringList& looseTokens, const Vocabulary& vocabulary) {
    QStringList out;
    out.reserve(looseTokens.size());
    for (const QString& token : looseTokens) {
        if (token == u"a" || token == u"an" || token == u"the")
            continue;
        out.append(token == u"are" ? QStringLiteral("is") : wordFold(formOf(token, vocabulary)).toString());
    }
    return out;
}

constexpr qsizetype maxFormsBytes = 65536;
constexpr qsizetype maxFormWords = 5;
constexpr qsizetype maxReadings = 4;
constexpr qsizetype maxVariants = 16;

// One form: its folded words, and the course's words it may stand for.
struct EverydayForm {
    QStringList words;
    QList<QStringList> readings;
    // Which readings are written in Vietnamese (with a letter beyond ASCII).
    QList<bool> vietnamese;
    bool onlyVietnamese = false;
};

// Lines of a form, a tab and its readings separated by "|"; comments and
// anything malformed are skipped, so a bad line costs only itself. Longer
// forms first, so that a phrase is read before its words.
std::vector<EverydayForm> parseForms(const QByteArray& bytes) {
    std::vector<EverydayForm> forms;
    if (bytes.size() > maxFormsBytes)
        return forms;
    for (const QString& rawLine : QString::fromUtf8(bytes).split(u'\n')) {
        const QString line = rawLine.trimmed();
        const qsizetype tab = rawLine.indexOf(u'\t');
        if (line.isEmpty() || line.startsWith(u'#') || tab < 0)
            continue;
        EverydayForm form{tokens(rawLine.left(tab)), {}, {}};
        if (form.words.isEmpty() || form.words.size() > maxFormWords)
            continue;
        for (const QString& reading : rawLine.mid(tab + 1).split(u'|')) {
            const QStringList words = tokens(reading);
            if (!words.isEmpty() && words.size() <= maxFormWords && form.readings.size() < maxReadings) {
                form.readings.append(words);
                form.vietnamese.append(!isAscii(reading));
            }
        }
        form.onlyVietnamese = std::all_of(form.vietnamese.begin(), form.vietnamese.end(), [](bool b) { return b; });
        if (!form.readings.isEmpty())
            forms.push_back(std::move(form));
    }
    std::stable_sort(forms.begin(), forms.end(),
                     [](const EverydayForm& a, const EverydayForm& b) { return a.words.size() > b.words.size(); });
    return forms;
}

const std::vector<EverydayForm>& everydayForms() {
    static const std::vector<EverydayForm> forms = [] {
        const char* start = __start___quib_words;
        const char* stop = __stop___quib_words;
        if (!start || !stop || stop <= start)
            return std::vector<EverydayForm>();
        return parseForms(QByteArray(start, stop - start));
    }();
    return forms;
}

// The forms by their first word, each list in the forms' own order, so
// that a word is tried only against the forms it can open.
const QHash<QString, std::vector<qsizetype>>& formsByFirstWord() {
    static const QHash<QString, std::vector<qsizetype>> index = [] {
        QHash<QString, std::vector<qsizetype>> byWord;
        const std::vector<EverydayForm>& forms = everydayForms();
        for (qsizetype k = 0; k < qsizetype(forms.size()); ++k)
            byWord[forms[k].words.first()].push_back(k);
        return byWord;
    }();
    return index;
}

// The auxiliaries that tell of the past: "where did we keep it", "when was it".
const QSet<QString>& pastAuxiliaries() {
    static const QSet<QString> words = {"did", "was", "were", "had"};
    return words;
}

const QSet<QString>& auxiliaries() {
    static const QSet<QString> words = {"do",   "does",  "did",  "is",    "are",    "was",   "were",
                                        "can",  "could", "will", "would", "should", "shall", "has",
                                        "have", "had",   "may",  "might", "must"};
    return words;
}

// The words that ask where, how, what and the like, and the everyday forms
// that stand for one of them alone ("wat").
const QSet<QString>& questionWords() {
    static const QSet<QString> words = [] {
        const QSet<QString> asking = {"where", "how", "what", "who", "which", "when", "why", "whether"};
        QSet<QString> all = asking;
        for (const EverydayForm& form : everydayForms())
            if (form.words.size() == 1 &&
                std::all_of(form.readings.begin(), form.readings.end(),
                            [&](const QStringList& r) { return r.size() == 1 && asking.contains(r.first()); }))
                all.insert(form.words.first());
        return all;
    }();
    return words;
}

// Words that open a question without asking anything.
const QSet<QString>& openers() {
    static const QSet<QString> words = {"so",   "ok",   "okay", "well", "hey", "hi",  "hello",   "but", "now",
                                        "also", "then", "oh",   "um",   "uh",  "yes", "alright", "gio", "excuse"};
    return words;
}

// Words that carry no question of their own, in English and folded
// Vietnamese (the particles nhỉ, nhé, thì, ra in ra sao, "z" typed for
// vậy, those of plurals and of one): read as stop words in the everyday
// reading only. Not "nha": folded, it is also nhà (a house); as a particle
// it closes a clause, and is read there.
const QSet<QString>& everydayFillers() {
    static const QSet<QString> words = {
        "yet",     "now",    "again",       "so",        "ok",       "okay",     "hey",   "hi",      "hello",
        "thanks",  "thank",  "pls",         "plz",       "really",   "actually", "also",  "still",   "currently",
        "exactly", "anyway", "basically",   "kindly",    "even",     "then",     "well",  "oh",      "um",
        "uh",      "btw",    "maybe",       "perhaps",   "possibly", "probably", "if",    "whether", "wondering",
        "wonder",  "help",   "question",    "quick",     "quickly",  "here",     "wanna", "gonna",   "gotta",
        "nhi",     "nhe",    "thi",         "ra",        "nhung",    "cac",      "mot",   "xin",     "hoi",
        "giup",    "ha",     "vui",         "long",      "would",    "will",     "did",   "was",     "were",
        "has",     "had",    "may",         "might",     "must",     "shall",    "am",    "be",      "been",
        "vay",     "day",    "happen",      "happens",   "len",      "roi",      "too",   "already", "luon",
        "xong",    "one",    "themselves",  "ourselves", "myself",   "het",      "ca",    "da",      "itself",
        "vua",     "bi",     "immediately", "instantly", "after",    "once",     "first", "safely",  "z",
        "con",     "ta",     "else",        "q",
    };
    return words;
}

// The first word of "want to", "need to", "be able to" and the like, which
// only lead to the verb that asks.
const QSet<QString>& leadsToVerb() {
    static const QSet<QString> words = {"want",    "wants",    "wanted", "need",  "needs",    "needed", "have",
                                        "has",     "had",      "try",    "tries", "trying",   "like",   "able",
                                        "allowed", "supposed", "going",  "way",   "possible", "meant",  "ought"};
    return words;
}

// The tokens without a closing that asks nothing more: "by itself" or
// "instead of a person" (its article often left out) says again that nobody
// else acts, which the question already asks, and "instead (of) building it
// myself" what the learner would do otherwise.
QStringList withoutClosing(const QStringList& loose, bool vietnamese) {
    if (vietnamese)
        return loose;
    static const QList<QStringList> alone = {{"by", "itself"},
                                             {"by", "themselves"},
                                             {"on", "its", "own"},
                                             {"on", "their", "own"},
                                             {"instead", "of", "a", "person"},
                                             {"instead", "of", "a", "human"},
                                             {"instead", "of", "person"},
                                             {"instead", "of", "human"},
                                             {"instead", "of", "people"},
                                             {"instead", "of", "humans"},
                                             {"instead", "a", "person"},
                                             {"instead", "a", "human"},
                                             {"without", "a", "human"},
                                             {"without", "human"},
                                             {"without", "humans"}};
    qsizetype end = loose.size();
    // "... is working now or it is stop", "... or it stop", "... and not stopped": the other
    // case of a question whether something runs.
    static const QSet<QString> runs = {"running", "working", "run", "work", "on", "up", "live", "active"};
    static const QSet<QString> stopped = {"stop", "stopped", "stopping", "off", "down", "dead"};
    for (qsizetype k = end - 2; k >= 3; --k) {
        if (loose[k] != u"or" && loose[k] != u"and")
            continue;
        qsizetype at = k + 1;
        if (at + 1 < end &&
            ((loose[at] == u"it" && loose[at + 1] == u"is") || (loose[at] == u"is" && loose[at + 1] == u"it")))
            at += 2;
        else if (at < end && (loose[at] == u"is" || loose[at] == u"it"))
            ++at;
        const bool negated = at < end && loose[at] == u"not";
        if (negated)
            ++at;
        const bool closes = at == end ? negated : at + 1 == end && stopped.contains(loose[at]);
        if (closes && std::any_of(loose.begin(), loose.begin() + k, [](const QString& w) { return runs.contains(w); }))
            end = k;
        break;
    }
    for (const QStringList& closing : alone)
        if (end > closing.size() + 2 && loose.mid(end - closing.size()) == closing) {
            end -= closing.size();
            break;
        }
    static const QSet<QString> otherwise = {"it",   "one",     "myself", "ourselves", "ourself",
                                            "from", "scratch", "a",      "our",       "own"};
    for (qsizetype k = 3; k + 1 < end; ++k) {
        if (loose[k] != u"instead")
            continue;
        const qsizetype doing = loose[k + 1] == u"of" ? k + 2 : k + 1;
        if (doing < end && loose[doing].size() > 4 && loose[doing].endsWith(u"ing") &&
            std::all_of(loose.begin() + doing + 1, loose.begin() + end,
                        [](const QString& w) { return otherwise.contains(w); })) {
            end = k;
            break;
        }
    }
    return loose.mid(0, end);
}

// The words that say a way is the one to take: "the right way", "the
// safest way".
const QSet<QString>& properWays() {
    static const QSet<QString> words = {"best", "right", "easiest", "safe", "safest", "proper", "correct", "usual"};
    return words;
}

// The tokens as the reading takes them: "cannot" as its two words, a lone
// "r" as "are" in English and left out in Vietnamese, "thru" as "through",
// "n" as "and", and "got merged" as "merged"; "step by step", "from
// start to end" and "in a safe way" left out.
QStringList typedWords(const QStringList& loose, bool vietnamese) {
    static const QSet<QString> getting = {"get", "gets", "got", "gotten", "getting"};
    static const QSet<QString> participles = {"put", "set", "made", "built", "done", "written", "sent", "shown"};
    QStringList t;
    t.reserve(loose.size());
    for (qsizetype i = 0; i < loose.size(); ++i) {
        const QString& token = loose[i];
        // "Which colleagues can ..." asks who can.
        static const QSet<QString> people = {"person",   "people",    "colleague", "colleagues",
                                             "coworker", "coworkers", "teammate",  "teammates",
                                             "member",   "members",   "role",      "roles"};
        if (!vietnamese && token == u"which" && i + 2 < loose.size() && people.contains(loose[i + 1]) &&
            auxiliaries().contains(loose[i + 2])) {
            t.append(QStringLiteral("who"));
            ++i;
            continue;
        }
        // "Where are the agents kept" asks where they are, as "located" does,
        // not where to store them; where data is kept asks where it is stored.
        if (!vietnamese && token == u"kept" && i >= 2) {
            static const QSet<QString> being = {"is", "are", "r", "was", "were"};
            static const QSet<QString> stored = {"data", "file", "files", "information", "info", "records"};
            const qsizetype where = loose.mid(0, i).lastIndexOf(QStringLiteral("where"));
            if (where >= 0 && where + 1 < i && being.contains(loose[where + 1]) &&
                std::none_of(loose.begin() + where, loose.begin() + i,
                             [](const QString& w) { return stored.contains(w); }) &&
                (i + 1 == loose.size() || loose[i + 1] == u"in" || loose[i + 1] == u"on")) {
                t.append(QStringLiteral("located"));
                continue;
            }
        }
        // "Máy in" is a printer, no English "may" and "in" to leave out.
        if (vietnamese && token == u"may" && i + 1 < loose.size() && loose[i + 1] == u"in") {
            t.append(QStringLiteral("mayin"));
            ++i;
            continue;
        }
        // "Many thanks" and "thanks in advance" thank; "many" alone asks
        // how many.
        if (token == u"many" && i + 1 < loose.size() && loose[i + 1] == u"thanks")
            continue;
        if (!vietnamese && token == u"in" && i > 0 && i + 1 < loose.size() && loose[i + 1] == u"advance" &&
            (loose[i - 1] == u"thanks" || loose[i - 1] == u"you")) {
            ++i;
            continue;
        }
        // "Got merged" is "was merged": the passive asks what the participle does.
        if (!vietnamese && getting.contains(token) && i + 1 < loose.size() &&
            ((loose[i + 1].size() > 4 && loose[i + 1].endsWith(u"ed")) || participles.contains(loose[i + 1])))
            continue;
        // "With my second account" leaves the learner the one who does it.
        static const QSet<QString> whose = {"my", "a", "an", "another"};
        static const QSet<QString> other = {"second", "other", "alt", "extra", "spare", "different"};
        if (!vietnamese && (token == u"with" || token == u"using") && i + 2 < loose.size() &&
            whose.contains(loose[i + 1])) {
            const qsizetype account = other.contains(loose[i + 2]) ? i + 3 : i + 2;
            if (account < loose.size() && loose[account] == u"account") {
                i = account;
                continue;
            }
        }
        // "Step by step", "from start to end" and "in a safe way" say how
        // carefully, not what.
        static const QList<QStringList> manners = {{"step", "by", "step"},
                                                   {"from", "start", "to", "end"},
                                                   {"from", "start", "to", "finish"},
                                                   {"from", "beginning", "to", "end"},
                                                   {"from", "beginning", "to", "the", "end"},
                                                   {"from", "start", "to", "the", "end"},
                                                   {"from", "the", "start", "to", "the", "end"},
                                                   {"from", "the", "beginning", "to", "the", "end"},
                                                   {"in", "a", "safe", "way"},
                                                   {"in", "safe", "way"}};
        if (!vietnamese) {
            const auto whole = std::find_if(manners.begin(), manners.end(), [&](const QStringList& words) {
                return words.first() == token && loose.mid(i, words.size()) == words;
            });
            if (whole != manners.end()) {
                i += whole->size() - 1;
                continue;
            }
        }
        // So does "(in) the correct way" closing the text.
        const QSet<QString>& proper = properWays();
        if (!vietnamese && i >= 3) {
            qsizetype k = i;
            if (loose[k] == u"in")
                ++k;
            if (k < loose.size() && (loose[k] == u"the" || loose[k] == u"a"))
                ++k;
            if (k + 2 == loose.size() && proper.contains(loose[k]) && loose[k + 1] == u"way")
                break;
        }
        // Nor does "trong app này" (in this app), anywhere in a Vietnamese text.
        if (vietnamese && (token == u"trong" || token == u"tren") && i + 1 < loose.size() &&
            (loose[i + 1] == u"app" || (loose[i + 1] == u"ung" && i + 2 < loose.size() && loose[i + 2] == u"dung"))) {
            i += loose[i + 1] == u"app" ? 1 : 2;
            if (i + 1 < loose.size() && loose[i + 1] == u"nay")
                ++i;
            continue;
        }
        // Nor does "in this app": Quib is the app.
        if (!vietnamese && token == u"in" && i + 2 < loose.size() &&
            (loose[i + 1] == u"this" || loose[i + 1] == u"the") && loose[i + 2] == u"app" && i + 3 == loose.size()) {
            i += 2;
            continue;
        }
        // "Where are the agents in the community?": where one looks, which
        // the answer tells, is no thing the question asks of.
        // So is "where to store data for our community": whose it is.
        if (!vietnamese && (token == u"in" || token == u"for") && i > 1 && loose[0] == u"where") {
            static const QSet<QString> whose = {"the", "this", "my", "our", "your"};
            static const QList<QStringList> places = {{"community"},     {"app"},
                                                      {"quib"},          {"sidebar"},
                                                      {"team", "space"}, {"menu"},
                                                      {"left", "menu"},  {"menu", "on", "the", "left"},
                                                      {"side", "menu"},  {"left", "sidebar"},
                                                      {"project"},       {"pilot"}};
            const qsizetype at = i + 1 < loose.size() && whose.contains(loose[i + 1]) ? i + 2 : i + 1;
            if (std::any_of(places.begin(), places.end(),
                            [&](const QStringList& place) { return loose.mid(at) == place; }))
                break;
        }
        // So is "where in the menu do the bots live": where one looks, told first.
        if (!vietnamese && token == u"in" && i == 1 && loose[0] == u"where") {
            static const QList<QStringList> places = {
                {"the", "menu"},         {"the", "sidebar"}, {"the", "left", "menu"},
                {"the", "side", "menu"}, {"quib"},           {"the", "app"}};
            static const QSet<QString> asking = {"do", "does", "are", "is", "can", "should"};
            const auto place = std::find_if(places.begin(), places.end(), [&](const QStringList& p) {
                return loose.mid(i + 1, p.size()) == p && i + 1 + p.size() < loose.size() &&
                       asking.contains(loose[i + 1 + p.size()]);
            });
            if (place != places.end()) {
                i += place->size();
                continue;
            }
        }
        if (token == u"cannot")
            t << QStringLiteral("can") << QStringLiteral("not");
        // "r" is a typed "are", or a Vietnamese "rồi" (already), which asks nothing.
        else if (token == u"r" && !vietnamese)
            t << QStringLiteral("are");
        else if (token == u"thru" && !vietnamese)
            t << QStringLiteral("through");
        else if (token == u"n" && !vietnamese)
            t << QStringLiteral("and");
        else if (token == u"hw" && !vietnamese)
            t << QStringLiteral("how");
        // "who is allow review" is "who is allowed review".
        else if (token == u"allow" && !vietnamese && i > 0 && (loose[i - 1] == u"is" || loose[i - 1] == u"are"))
            t << QStringLiteral("allowed");
        // "were is the ..." opens a question of where.
        else if (token == u"were" && !vietnamese && i == 0 && i + 1 < loose.size() &&
                 (loose[1] == u"is" || loose[1] == u"do" || loose[1] == u"can" || loose[1] == u"should" ||
                  loose[1] == u"to"))
            t << QStringLiteral("where");
        // "what is the meaning of a community", "community is what meaning":
        // the meaning of a thing is what it is.
        else if (token == u"meaning" && !vietnamese && i > 0 && (loose[i - 1] == u"what" || loose[i - 1] == u"the")) {
            if (i + 1 < loose.size() && loose[i + 1] == u"of")
                ++i;
        }
        // "where do the bots show up" asks where they are found.
        else if (token == u"show" && !vietnamese && i + 1 < loose.size() && loose[i + 1] == u"up" && loose.size() > 3 &&
                 t.value(0) == u"where" && (t.value(1) == u"do" || t.value(1) == u"does")) {
            t << QStringLiteral("find");
            ++i;
        }
        // "where do the bots live" asks where they are found.
        else if (token == u"live" && !vietnamese && loose.size() > 2 && t.value(0) == u"where" &&
                 (t.value(1) == u"do" || t.value(1) == u"does"))
            t << QStringLiteral("find");
        // "where should pilot data live" asks where it is kept.
        else if (token == u"live" && !vietnamese && loose.size() > 3 && t.value(0) == u"where" &&
                 (t.value(1) == u"should" || t.value(1) == u"must" || t.value(1) == u"can") && i + 1 == loose.size() &&
                 t.contains(QStringLiteral("data")))
            t << QStringLiteral("store");
        // "what is one of these team spaces" asks what one is.
        else if (token == u"one" && !vietnamese && i + 2 < loose.size() && loose[i + 1] == u"of" &&
                 (loose[i + 2] == u"these" || loose[i + 2] == u"those") && t.size() >= 2 && t[0] == u"what")
            i += 2;
        // Nor a Vietnamese "v", a typed "vậy", which asks nothing.
        else if (token != u"r" && !(vietnamese && token == u"v"))
            t.append(token);
    }
    return t;
}

// Openings that ask nothing: a polite Vietnamese one, "so", "ok" and the like.
void dropOpening(QStringList& t, bool vietnamese) {
    // "Anh ơi, ...", "mọi người ơi" call whom the question is asked of.
    static const QSet<QString> called = {"anh", "chi", "em", "ban", "ad", "admin"};
    if (vietnamese && t.size() > 3 && t[1] == u"oi" && called.contains(t[0]))
        t = t.mid(2);
    else if (vietnamese && t.size() > 4 && t[0] == u"moi" && t[1] == u"nguoi" && t[2] == u"oi")
        t = t.mid(3);
    // A polite Vietnamese opening ("anh chị cho em hỏi", "xin hỏi", "cho
    // tôi hỏi") asks nothing of its own.
    static const QSet<QString> polite = {"da",  "anh", "chi", "em", "toi", "minh",
                                         "ban", "cho", "xin", "oi", "a",   "muon"};
    // Nor do "xin cho biết" and "em muốn biết" (I'd like to know).
    for (qsizetype i = 0; vietnamese && i < t.size() && i < 6 && polite.contains(t[i]); ++i) {
        if (i + 2 < t.size() && (t[i + 1] == u"hoi" || (t[i] == u"cho" && t[i + 1] == u"biet"))) {
            t = t.mid(i + 2);
            break;
        }
        if (i + 3 < t.size() && t[i] == u"muon" && t[i + 1] == u"biet") {
            t = t.mid(i + 2);
            break;
        }
    }
    // "Anh chị có thể chỉ giúp em cách X không ạ?" (could you show me how
    // to X) asks how to X, and so do "nhờ bạn chỉ giúp cách X" and "phiền
    // bạn hướng dẫn mình cách X" (may I ask you to show me how to X).
    if (vietnamese) {
        static const QSet<QString> showing = {"anh", "chi",  "ban", "co",  "the",   "giup",  "em",
                                              "toi", "minh", "cho", "nho", "phien", "huong", "dan"};
        qsizetype k = 0;
        while (k < t.size() && k < 8 && showing.contains(t[k]) && t[k] != u"cach")
            ++k;
        const QStringList opening = t.mid(0, k);
        const auto has = [&opening](const char16_t* w) { return opening.contains(QString::fromUtf16(w)); };
        const bool shows = has(u"chi") || opening.join(u' ').contains(QStringLiteral("huong dan"));
        const bool polite =
            k >= 3 && shows && (has(u"em") || has(u"toi") || has(u"minh") || has(u"nho") || has(u"phien"));
        if (polite && k + 2 < t.size() && t[k] == u"cach") {
            QStringList asked = t.mid(k + 1);
            static const QSet<QString> particles = {"a", "vay", "nhe", "nha", "nhi"};
            while (!asked.isEmpty() && particles.contains(asked.last()))
                asked.removeLast();
            if (!asked.isEmpty() && (asked.last() == u"khong" || asked.last() == u"ko"))
                asked.removeLast();
            t = asked + QStringList{QStringLiteral("the"), QStringLiteral("nao")};
        }
    }
    // "Anh chị giải thích giúp em X là gì được không ạ?" (could you explain
    // what X is) asks what X is; its "được không" pleads and asks no yes or no.
    if (vietnamese) {
        static const QSet<QString> pleading = {"da",   "anh", "chi", "ban", "co", "the", "em",   "toi",
                                               "minh", "cho", "xin", "hay", "oi", "nho", "phien"};
        static const QSet<QString> forWhom = {"giup", "gium", "dum", "ho", "cho", "em", "toi", "minh", "ve"};
        qsizetype k = 0;
        while (k < t.size() && k < 6 && pleading.contains(t[k]))
            ++k;
        // "Nhờ bạn chỉ giúp mình X gì" (please show me what X) too: a "chỉ"
        // (show) folds as "chị" (you) does, and shows where "giúp" follows.
        const bool explains =
            k + 3 < t.size() && ((t[k] == u"giai" && t[k + 1] == u"thich") || (t[k] == u"huong" && t[k + 1] == u"dan"));
        const bool shows = k >= 2 && k + 2 < t.size() && t[k - 1] == u"chi" && t[k] != u"cach" &&
                           forWhom.contains(t[k]) && (t[0] == u"nho" || t[0] == u"phien");
        if (explains || shows) {
            k += explains ? 2 : 0;
            while (k < t.size() && forWhom.contains(t[k]))
                ++k;
            QStringList asked = t.mid(k);
            static const QSet<QString> particles = {"a",    "nhe", "nha",  "voi",   "giup",
                                                    "gium", "dum", "duoc", "khong", "ko"};
            static const QSet<QString> asking = {"gi", "nao", "sao", "dau", "ai"};
            qsizetype end = asked.size();
            while (end > 0 && particles.contains(asked[end - 1]))
                --end;
            if (end > 1 && asking.contains(asked[end - 1]))
                t = asked.mid(0, end);
        }
    }
    // "Nhóm tôi muốn X" (my team wants to X) leads to the verb too.
    static const QSet<QString> wanting = {"nhom", "toi", "minh", "chung", "em", "ben"};
    for (qsizetype k = 1; vietnamese && k < t.size() - 2 && k <= 3 && wanting.contains(t[k - 1]); ++k)
        if (t[k] == u"muon") {
            t = t.mid(k + 1);
            break;
        }
    // "Sorry if this is a dumb question, but ...", "sorry for basic question
    // but ..." and "sorry, I'm new here" ask nothing of their own.
    static const QSet<QString> sorry = {"sorry", "if",       "this", "is",    "a",    "dumb",   "stupid",   "silly",
                                        "basic", "question", "but",  "i",     "im",   "am",     "m",        "new",
                                        "here",  "to",       "the",  "maybe", "very", "really", "probably", "for"};
    if (!vietnamese && !t.isEmpty() && t[0] == u"sorry") {
        qsizetype k = 1;
        while (k < t.size() && sorry.contains(t[k]))
            ++k;
        t = t.mid(k);
    }
    // "If not, who may review it" asks the question after it.
    if (!vietnamese && t.size() > 3 && ((t[0] == u"if" && t[1] == u"not") || (t[0] == u"or" && t[1] == u"else")) &&
        questionWords().contains(t[2]))
        t = t.mid(2);
    else if (!vietnamese && t.size() > 2 && t[0] == u"otherwise" && questionWords().contains(t[1]))
        t = t.mid(1);
    // "Good morning" greets.
    static const QSet<QString> times = {"morning", "afternoon", "evening", "day"};
    if (!vietnamese && t.size() > 2 && t[0] == u"good" && times.contains(t[1]))
        t = t.mid(2);
    qsizetype first = 0;
    // A Vietnamese "muốn ..." (want to ...) at the start leads to the verb.
    while (first < t.size() && (openers().contains(t[first]) || (first == 0 && t[first] == u"muon")))
        ++first;
    t = t.mid(first);
}

// Whom a Vietnamese question calls after it is asked: "... chưa anh", "...
// không chị", "... vậy ad", "... vậy mn" (mọi người, everyone).
const QSet<QString>& calledAfter() {
    static const QSet<QString> words = {"anh", "chi", "ad", "admin", "mn"};
    return words;
}

// The folded Vietnamese particles that may close a clause after the word
// that asks (ạ, vậy, nhỉ, thế, hả, nhé, nha, đây, ta, chứ) and whom it is
// asked of (bạn, anh, chị).
const QSet<QString>& closingParticles() {
    static const QSet<QString> words = {"a",   "vay", "nhi", "the", "ha",  "nhe", "nha",
                                        "day", "ta",  "chu", "ban", "anh", "chi"};
    return words;
}

// The folded Vietnamese words that ask whether where they close a clause:
// không, "ko" typed short, and chưa. The everyday readings see the short
// forms written out (see readEveryday).
const QSet<QString>& whetherWords() {
    static const QSet<QString> words = {"khong", "ko", "chua"};
    return words;
}

// A Vietnamese "sao ..." at the start is "làm sao ..." (how), and so is
// "... sao" at the end, unless "thì sao" (what if) or "làm sao". "X nghĩa là
// sao" asks what X means, as "X nghĩa là gì" does.
void readVietnameseHow(QStringList& t, bool vietnamese) {
    qsizetype n = t.size();
    while (n > 0 && closingParticles().contains(t[n - 1]))
        --n;
    // "X đang chạy ..., xem ở đâu" (where do I look whether X runs) asks how
    // to know it, not where X is.
    if (vietnamese && n > 5 && t[n - 3] == u"xem" && t[n - 2] == u"o" && t[n - 1] == u"dau") {
        for (qsizetype i = 0; i + 1 < n - 3; ++i)
            if (t[i] == u"dang" && t[i + 1] == u"chay") {
                t = QStringList{QStringLiteral("lam"), QStringLiteral("sao"), QStringLiteral("biet")} + t.mid(0, n - 3);
                return;
            }
    }
    if (vietnamese && n > 3 && t[n - 1] == u"sao" && t[n - 2] == u"la" && t[n - 3] == u"nghia")
        t[n - 1] = QStringLiteral("gi");
    else if (t.size() > 2 && t[0] == u"sao")
        t.prepend(QStringLiteral("lam"));
    else if (t.size() > 2 && t.last() == u"sao" && t[t.size() - 2] != u"thi" && t[t.size() - 2] != u"lam" &&
             t[t.size() - 2] != u"tinh" && vietnamese) {
        t.last() = QStringLiteral("the");
        t.append(QStringLiteral("nao"));
    }
}

// Whether the question opens "is it true that X", asking X as a yes/no
// question; the opening is left out.
bool readIsItTrue(QStringList& t) {
    const bool askedTrue = t.size() > 5 && t[0] == u"is" && t[1] == u"it" &&
                           (t[2] == u"true" || t[2] == u"right" || t[2] == u"correct") && t[3] == u"that";
    if (askedTrue)
        t = t.mid(4);
    return askedTrue;
}

// "What does X mean", "what mean X" and "what X mean" ask what X is.
void readMeaning(QStringList& t) {
    if (t.size() > 3 && t[0] == u"what" && (t[1] == u"does" || t[1] == u"do")) {
        const qsizetype mean = std::max(t.indexOf(QStringLiteral("mean"), 3), t.indexOf(QStringLiteral("means"), 3));
        if (mean > 0) {
            t.remove(mean);
            t[1] = QStringLiteral("is");
            // "What do you mean by X" asks what X is.
            if (mean < t.size() && t[mean] == u"by" && t[2] == u"you") {
                t.remove(mean);
                t.remove(2);
            }
        }
    }
    // "Does merged mean it is live" asks whether what is merged is live,
    // and so do "does that mean users have it" and "my change got merged,
    // doesn't that mean it's live".
    if (const qsizetype does = t.indexOf(QStringLiteral("does")); does >= 0 && does + 3 < t.size()) {
        const qsizetype from = does + (t[does + 1] == u"not" ? 2 : 1);
        const qsizetype mean = t.indexOf(QStringLiteral("mean"), from + 1);
        qsizetype is = mean + 1;
        if (is < t.size() && (t[is] == u"it" || t[is] == u"that" || t[is] == u"its"))
            ++is;
        if (is < t.size() && t[is] == u"is" && t[is - 1] != u"its")
            ++is;
        const bool pointed = mean == from + 1 && (t[from] == u"that" || t[from] == u"it");
        if (mean > from && mean <= from + 3 && is < t.size() && (does == 0 || pointed))
            t = QStringList{QStringLiteral("is")} + t.mid(0, does) + t.mid(from, mean - from) + t.mid(is);
    }
    // So does "what mean X", as a learner of English may put it.
    if (t.size() > 2 && t[0] == u"what" && (t[1] == u"mean" || t[1] == u"means"))
        t[1] = QStringLiteral("is");
    else if (t.size() > 3 && t[0] == u"what" && t[1] == u"is" && t[2] == u"mean")
        t.remove(2);
    // And "what X mean", its "does" left out.
    else if (t.size() > 2 && t[0] == u"what" && t[1] != u"does" && t[1] != u"do") {
        for (qsizetype m = 2; m <= 3 && m < t.size(); ++m)
            if (t[m] == u"mean" || t[m] == u"means") {
                t.remove(m);
                t.insert(1, QStringLiteral("is"));
                return;
            }
        // "What is community in Quib mean", its "mean" last.
        if (t.size() > 3 && t.size() <= 7 && (t.last() == u"mean" || t.last() == u"means")) {
            t.removeLast();
            if (t[1] != u"is")
                t.insert(1, QStringLiteral("is"));
        }
    }
}

// "Does X mean it's Y", "X means Y" and "is X the same as Y" ask whether X
// is Y.
void readSameAs(QStringList& t) {
    if (t.size() < 3 || questionWords().contains(t[0]))
        return;
    for (qsizetype i = 2; i + 3 < t.size(); ++i)
        if (t[i] == u"the" && t[i + 1] == u"same" && t[i + 2] == u"as") {
            if (t[0] == u"is")
                t.remove(i, 3);
            return;
        }
    qsizetype mean = 1;
    while (mean < t.size() && t[mean] != u"mean" && t[mean] != u"means")
        ++mean;
    qsizetype after = mean + 1;
    if (after < t.size() && t[after] == u"that")
        ++after;
    if (after + 1 < t.size() && t[after] == u"its")
        ++after;
    else if (after + 2 < t.size() && t[after] == u"it" && t[after + 1] == u"is")
        after += 2;
    const bool asked = t[0] == u"does" || t[0] == u"do";
    const QStringList subject = asked ? t.mid(1, mean - 1) : t.mid(0, mean);
    // "Does that mean ..." points back to a clause before it, which says X.
    static const QSet<QString> pointing = {"that", "this", "it", "which"};
    if (mean >= t.size() || subject.isEmpty() || subject.size() > 4 || after >= t.size() ||
        std::all_of(subject.begin(), subject.end(), [](const QString& w) { return pointing.contains(w); }))
        return;
    t = QStringList{QStringLiteral("is")} + subject + t.mid(after);
}

// "ok to keep pilot data in my google drive?", "can we put the data on our
// laptops" and "lưu data ở drive cá nhân được không" ask whether a place
// will do for data: where data should be kept.
void readPlaceForData(QStringList& t, bool vietnamese) {
    const auto within = [&](qsizetype from, qsizetype to, const QSet<QString>& words) {
        for (qsizetype k = std::max<qsizetype>(from, 0); k < to && k < t.size(); ++k)
            if (words.contains(t[k]))
                return k;
        return qsizetype(-1);
    };
    if (vietnamese) {
        static const QSet<QString> keeping = {"luu", "de", "cat", "giu"};
        static const QSet<QString> places = {"o", "vao", "tren", "len"};
        const QSet<QString>& closing = whetherWords();
        const qsizetype data = std::max(t.indexOf(QStringLiteral("data")), t.indexOf(QStringLiteral("lieu")));
        // The keeping before the data or after it ("dữ liệu demo lưu ở ...").
        const qsizetype keep = within(data - 4, data + 4, keeping);
        if (data < 1 || t.size() < 4 || !closing.contains(t.last()) || keep < 0 ||
            within(std::max(data, keep) + 1, std::max(data, keep) + 5, places) < 0)
            return;
        t = QStringList{"nen", "luu", "du", "lieu", "o", "dau"};
        return;
    }
    static const QSet<QString> keeping = {"keep", "store", "put", "save", "upload", "host", "leave"};
    static const QSet<QString> places = {"in", "on", "to", "into", "onto"};
    static const QList<QStringList> asking = {{"ok", "to"},      {"okay", "to"},   {"fine", "to"}, {"safe", "to"},
                                              {"alright", "to"}, {"can", "i"},     {"can", "we"},  {"could", "i"},
                                              {"could", "we"},   {"may", "i"},     {"may", "we"},  {"should", "i"},
                                              {"should", "we"},  {"allowed", "to"}};
    // "ok to" is read without its "ok", which opens many a text. The rest
    // ask where the text opens, after "is it" at most.
    qsizetype at = !t.isEmpty() && t[0] == u"to" ? 1 : -1;
    for (qsizetype k = 0; at < 0 && k < asking.size(); ++k)
        if (const auto found = std::search(t.begin(), t.end(), asking[k].begin(), asking[k].end());
            found != t.end() && found - t.begin() <= 3)
            at = (found - t.begin()) + asking[k].size();
    if (at < 0 || at >= t.size() || !keeping.contains(t[at]))
        return;
    const qsizetype data = t.indexOf(QStringLiteral("data"), at + 1);
    if (data < 0 || data > at + 4 || within(data + 1, data + 4, places) < 0)
        return;
    t = QStringList{"where", "should", "we", "store", "data"};
}

// "Switch X on" is "switch on X".
void readSwitchOn(QStringList& t) {
    static const QSet<QString> onVerbs = {"turn",   "turns",    "turned",   "turning",
                                          "switch", "switches", "switched", "switching"};
    for (qsizetype i = 0; i + 2 < t.size(); ++i) {
        if (!onVerbs.contains(t[i]))
            continue;
        for (qsizetype j = i + 2; j < t.size() && j <= i + 4; ++j)
            if (t[j] == u"on") {
                t.move(j, i + 1);
                break;
            }
    }
}

// An agent "switched on" or "turned on" runs: "is my bot actually switched
// on?" asks whether it runs, where Training switched on is enabled.
void readAgentSwitchedOn(QStringList& t) {
    static const QSet<QString> agents = {"agent", "agents", "bot", "bots", "helper", "assistant"};
    static const QSet<QString> being = {"is", "are", "s"};
    for (qsizetype i = 2; i + 1 < t.size(); ++i) {
        if ((t[i] != u"switched" && t[i] != u"turned") || t[i + 1] != u"on")
            continue;
        const auto from = t.begin() + std::max<qsizetype>(0, i - 4);
        const auto at = t.begin() + i;
        if (std::any_of(from, at, [](const QString& w) { return agents.contains(w); }) &&
            std::any_of(from, at, [](const QString& w) { return being.contains(w); })) {
            t[i] = QStringLiteral("running");
            t.remove(i + 1);
        }
    }
}

// "Can my second account approve my own pull request?" asks who may review
// the learner's work, which the answer tells along with who may not. Not of
// an AI judge, whose own question that is, nor of what is no reviewer.
void readWhoMayReview(QStringList& t) {
    static const QSet<QString> reviewing = {"review", "approve", "check"};
    static const QSet<QString> work = {"work", "change", "changes", "pr", "code", "commit", "commits", "branch"};
    // Who would review: the learner, another account, another person.
    static const QSet<QString> reviewers = {
        "i",       "me",       "myself", "self",    "my",     "own",    "second",   "other",     "another",
        "alt",     "account",  "a",      "an",      "the",    "team",   "teammate", "colleague", "coworker",
        "someone", "somebody", "anyone", "anybody", "person", "member", "friend",   "manager",   "lead",
        "agent",   "bot",      "we",     "our",     "us",     "also",   "just",     "really",    "actually"};
    if (t.size() < 4 || t[0] != u"can")
        return;
    const QStringList asked = {QStringLiteral("who"), QStringLiteral("can"), QStringLiteral("review"),
                               QStringLiteral("my"), QStringLiteral("work")};
    // "Can my second account do the review?" asks it of the work told before.
    const auto did = std::find(t.begin() + 1, t.end(), QStringLiteral("do"));
    if (did != t.begin() + 1 && did - t.begin() <= 6 && t.end() - did == 3 && (did[1] == u"the" || did[1] == u"a") &&
        (did[2] == u"review" || did[2] == u"approval") &&
        std::all_of(t.begin() + 1, did, [](const QString& w) { return reviewers.contains(w); })) {
        t = asked;
        return;
    }
    qsizetype v = 1;
    while (v < t.size() && v <= 6 && !reviewing.contains(t[v]))
        ++v;
    if (v == 1 || v > 6 || v + 2 >= t.size() || t[v + 1] != u"my" ||
        !std::all_of(t.begin() + 1, t.begin() + v, [](const QString& w) { return reviewers.contains(w); }))
        return;
    qsizetype k = v + 2;
    if (k < t.size() && t[k] == u"own")
        ++k;
    const bool pull = k + 1 < t.size() && t[k] == u"pull" && t[k + 1] == u"request";
    if ((pull ? k + 2 : k + 1) != t.size() || (!pull && !work.contains(t[k])))
        return;
    t = asked;
}

// "How do I get Training switched on?" asks how to switch it on: what is
// done to the thing takes the place of "get". Only where the participle
// closes the thing's words ("get the shared repository" gets one).
void readGetItDone(QStringList& t) {
    static const QSet<QString> getting = {"get", "gets", "got", "getting"};
    static const QSet<QString> participles = {"put",     "set",  "made",  "built", "done",
                                              "written", "sent", "shown", "kept"};
    static const QSet<QString> after = {"on",    "up",    "so",     "for",     "by",      "in",
                                        "to",    "from",  "and",    "without", "at",      "with",
                                        "into",  "or",    "if",     "when",    "because", "now",
                                        "today", "again", "please", "fast",    "quickly", "automatically"};
    const auto isDone = [](const QString& word) {
        return participles.contains(word) || (word.size() > 4 && word.endsWith(u"ed") && !word.endsWith(u"eed"));
    };
    for (qsizetype i = 0; i + 2 < t.size(); ++i) {
        if (!getting.contains(t[i]))
            continue;
        for (qsizetype p = i + 2; p < t.size() && p <= i + 4; ++p) {
            const QString& between = t[p - 1];
            if (between == u"to" || questionWords().contains(between) || auxiliaries().contains(between))
                break;
            if (!isDone(t[p]) || (p + 1 < t.size() && !after.contains(t[p + 1])))
                continue;
            const qsizetype end = p + 1 < t.size() && (t[p + 1] == u"on" || t[p + 1] == u"up") ? p + 2 : p + 1;
            const QStringList done = t.mid(p, end - p);
            t.remove(p, end - p);
            t.remove(i);
            for (qsizetype k = 0; k < done.size(); ++k)
                t.insert(i + k, done[k]);
            return;
        }
    }
}

// "My boss wants training switched on for our community" asks how to do
// what someone wants done, read as "how do I switched on training for our
// community": a reading beside the statement itself, which may be the
// question ("my partner wants answers published automatically"). The thing
// wanted comes between the wish and what is done to it.
QStringList wantedDone(const QStringList& t) {
    static const QSet<QString> wishes = {"want", "wants", "wanted", "need", "needs", "needed", "expects", "expect"};
    static const QSet<QString> done = {"built", "made", "done", "set", "kept", "put", "turned", "switched"};
    if (t.isEmpty() || questionWords().contains(t[0]) || auxiliaries().contains(t[0]))
        return {};
    qsizetype w = 1;
    while (w < t.size() && w <= 3 && !wishes.contains(t[w]))
        ++w;
    if (w >= t.size() || w > 3 || !wishes.contains(t[w]))
        return {};
    const auto isDone = [](const QString& word) {
        return done.contains(word) || (word.size() > 4 && word.endsWith(u"ed") && !word.endsWith(u"eed"));
    };
    // The thing wanted: one to four words, none of them a verb of its own ("to").
    for (qsizetype p = w + 2; p < t.size() && p <= w + 5; ++p) {
        if (t[p - 1] == u"to")
            return {};
        if (!isDone(t[p]))
            continue;
        qsizetype end = p + 1;
        if (end < t.size() && (t[end] == u"on" || t[end] == u"up"))
            ++end;
        return QStringList{QStringLiteral("how"), QStringLiteral("do"), QStringLiteral("i")} + t.mid(p, end - p) +
               t.mid(w + 1, p - w - 1) + t.mid(end);
    }
    return {};
}

// A situation with "what do I do" or "what now" after it, or "what do
// I do when" before it, asks what if it happens.
void readSituation(QStringList& t) {
    static const QList<QStringList> whatNow = {{"what", "do", "i", "do"},
                                               {"what", "do", "we", "do"},
                                               {"what", "should", "i", "do"},
                                               {"what", "should", "we", "do"},
                                               {"what", "should", "the", "team", "do"},
                                               {"what", "can", "i", "do"},
                                               {"what", "can", "we", "do"},
                                               {"what", "now"},
                                               {"what", "i", "do"},
                                               {"what", "we", "do"},
                                               {"what", "am", "i", "supposed", "to", "do"},
                                               {"what", "are", "we", "supposed", "to", "do"},
                                               {"what", "should", "i", "do", "now"},
                                               {"what", "i", "should", "do"},
                                               {"what", "we", "should", "do"},
                                               {"how", "should", "i", "respond"},
                                               {"how", "should", "we", "respond"},
                                               {"how", "do", "i", "respond"},
                                               {"how", "do", "we", "respond"},
                                               {"how", "should", "i", "handle", "that"},
                                               {"how", "should", "i", "handle", "this"},
                                               {"how", "should", "i", "handle", "it"},
                                               {"how", "should", "we", "handle", "that"},
                                               {"how", "do", "i", "handle", "that"},
                                               {"how", "do", "we", "handle", "that"},
                                               {"what", "i", "do"},
                                               {"what", "we", "do"},
                                               {"what", "to", "do"},
                                               {"what", "do", "i", "tell", "them"},
                                               {"what", "i", "tell", "them"},
                                               {"what", "i", "should", "tell", "them"},
                                               {"what", "should", "i", "tell", "him"},
                                               {"what", "should", "i", "tell", "her"},
                                               {"what", "should", "i", "tell", "them"},
                                               {"what", "do", "we", "tell", "them"},
                                               {"what", "should", "we", "tell", "them"},
                                               {"what", "am", "i", "supposed", "to", "tell", "them"},
                                               {"what", "are", "we", "supposed", "to", "tell", "them"},
                                               {"what", "can", "we", "tell", "them"},
                                               {"what", "should", "i", "say"},
                                               {"what", "should", "we", "say"},
                                               {"what", "is", "the", "first", "thing", "we", "should", "do"},
                                               {"what", "is", "the", "first", "thing", "to", "do"},
                                               {"what", "is", "the", "right", "move"},
                                               {"what", "is", "the", "best", "move"},
                                               {"what", "is", "our", "move"},
                                               {"what", "is", "our", "first", "move"},
                                               {"what", "is", "our", "first", "step"},
                                               {"what", "is", "the", "first", "step"},
                                               {"what", "is", "the", "right", "step"},
                                               {"what", "is", "the", "first", "thing", "we", "do"},
                                               {"how", "should", "we", "respond", "to", "them"},
                                               {"how", "should", "i", "respond", "to", "them"},
                                               {"how", "should", "we", "reply"},
                                               {"phai", "noi", "sao"},
                                               {"nen", "lam", "gi"},
                                               {"nen", "lam", "gi", "truoc"},
                                               {"phai", "lam", "gi", "truoc"},
                                               {"can", "lam", "gi", "truoc"},
                                               {"viec", "dau", "tien", "can", "lam", "la", "gi"},
                                               {"noi", "sao", "voi", "ho"},
                                               {"noi", "voi", "ho", "the", "nao"},
                                               {"tra", "loi", "ho", "the", "nao"},
                                               {"what", "am", "i", "supposed", "to", "do"},
                                               {"what", "are", "we", "supposed", "to", "do"},
                                               {"what", "i", "am", "supposed", "to", "do"},
                                               {"what", "we", "are", "supposed", "to", "do"},
                                               {"phai", "lam", "sao"},
                                               {"phai", "lam", "gi"},
                                               {"xu", "ly", "the", "nao"},
                                               {"xu", "ly", "sao"},
                                               {"tinh", "sao"},
                                               {"tra", "loi", "ho", "sao"},
                                               {"gio", "sao", "day"},
                                               {"gio", "lam", "sao"},
                                               {"lam", "sao", "bay", "gio"},
                                               {"gio", "phai", "lam", "sao"},
                                               {"lam", "gi", "truoc"},
                                               {"what", "i", "must", "do"},
                                               {"what", "must", "i", "do"},
                                               {"what", "must", "we", "do"},
                                               {"how", "to", "respond"},
                                               {"how", "to", "reply"},
                                               {"how", "to", "handle", "it"},
                                               {"how", "to", "handle", "this"},
                                               {"how", "to", "handle", "that"}};
    for (const QStringList& ask : whatNow) {
        const bool vietnamese = ask.first() != u"what" && ask.first() != u"how";
        const auto at = std::search(t.begin(), t.end(), ask.begin(), ask.end());
        if (at == t.end())
            continue;
        const qsizetype from = at - t.begin();
        const qsizetype to = from + ask.size();
        // "... how should we respond to that request", "what must I do first"
        // and "what do I do right now" too.
        qsizetype end = t.size();
        while (end > to && (everydayFillers().contains(t[end - 1]) || fillers().contains(t[end - 1]) ||
                            t[end - 1] == u"request" || t[end - 1] == u"first" || t[end - 1] == u"right"))
            --end;
        QStringList situation;
        if (to == end && from >= 3)
            situation = t.mid(0, from);
        else if (from == 0 && to + 3 <= t.size() && (t[to] == u"when" || t[to] == u"if" || t[to] == u"khi"))
            situation = t.mid(to + 1);
        if (situation.isEmpty())
            continue;
        t = vietnamese ? QStringList{QStringLiteral("neu")} + situation +
                             QStringList{QStringLiteral("thi"), QStringLiteral("sao")}
                       : QStringList{QStringLiteral("what"), QStringLiteral("if")} + situation;
        break;
    }
}

// A situation whose people can no longer get their work done after a
// release ("we shipped an update and now the team can't finish their
// tasks") tells that the new version broke the workflow, in whatever words.
void readWorkStopped(QStringList& t) {
    // "Nếu bản mới lên xong mà cả nhóm không bàn giao việc được nữa thì sao"
    // tells it in Vietnamese: "không" (not) before the work that stopped.
    const bool vietnamese = t.size() >= 4 && t[0] == u"neu";
    if (t.size() < 4 || !(vietnamese || (t[0] == u"what" && t[1] == u"if")) ||
        t.contains(vietnamese ? QStringLiteral("hong") : QStringLiteral("breaks")))
        return;
    // "Yesterday's release stopped our workflow" names it.
    const bool named = t.contains(vietnamese ? QStringLiteral("trinh") : QStringLiteral("workflow"));
    static const QSet<QString> released = {"release", "released", "update",  "updated", "version",
                                           "shipped", "deployed", "rollout", "pushed"};
    static const QSet<QString> working = {"work",   "working",    "finish",  "get",      "do",      "complete",
                                          "submit", "processing", "process", "continue", "handing", "hand"};
    // bản mới, phiên bản (a new version), cập nhật (an update)
    static const QSet<std::pair<QString, QString>> releasedVI = {{"ban", "moi"}, {"phien", "ban"}, {"cap", "nhat"}};
    // làm (do), việc (work), bàn giao (hand over), chạy (run), nộp (submit), xử lý (process)
    static const QSet<QString> workingVI = {"lam", "viec", "giao", "chay", "nop", "xu"};
    bool release = false;
    for (qsizetype i = 0; i < t.size() && !release; ++i)
        release = vietnamese ? t[i] == u"release" || (i + 1 < t.size() && releasedVI.contains({t[i], t[i + 1]}))
                             : released.contains(t[i]);
    if (!release)
        return;
    for (qsizetype i = 2; i < t.size(); ++i) {
        const bool cannot = vietnamese ? t[i] == u"khong"
                                       : t[i] == u"cannot" || (t[i] == u"not" && t[i - 1] == u"can") ||
                                             t[i] == u"nobody" || t[i] == u"stopped";
        if (!cannot)
            continue;
        // The work may come after a long subject: "nobody on the support desk can finish".
        for (qsizetype j = i + 1; j < t.size() && j <= i + 7; ++j)
            if (named || (vietnamese ? workingVI : working).contains(t[j])) {
                t += vietnamese
                         ? QStringList{QStringLiteral("lam"), QStringLiteral("hong"), QStringLiteral("quy"),
                                       QStringLiteral("trinh")}
                         : QStringList{QStringLiteral("breaks"), QStringLiteral("the"), QStringLiteral("workflow")};
                return;
            }
    }
}

// "What info should a bug report have?", "bug report should contain which
// details" and "what does the roadmap need": what a thing should hold asks
// what goes in it. Not what an agent should have, which its own question asks.
void readWhatItHolds(QStringList& t) {
    static const QSet<QString> contents = {"info",     "information", "details", "detail", "fields",   "content",
                                           "contents", "stuff",       "things",  "data",   "sections", "parts"};
    static const QSet<QString> modals = {"should", "must", "does", "do", "would", "will", "shoud", "need", "needs"};
    static const QSet<QString> holding = {"have",     "contain",  "include", "hold", "has",
                                          "contains", "includes", "need",    "needs"};
    static const QSet<QString> determiners = {"a", "an", "the", "my", "our", "this", "that", "each", "every", "good"};
    qsizetype end = t.size();
    while (end > 0 && everydayFillers().contains(t[end - 1]))
        --end;
    // "... have in it" holds the same.
    if (end >= 5 && t[end - 1] == u"it" && t[end - 2] == u"in" && holding.contains(t[end - 3]))
        end -= 2;
    QStringList thing;
    // "Fields for a bug report?", "what info in a debug report": the
    // contents named alone, by a word that says what kind ("stuff for a
    // demo" does not).
    static const QSet<QString> vague = {"stuff", "things", "data"};
    static const QSet<QString> of = {"for", "in", "of", "on"};
    const bool what = t.value(0) == u"what" || t.value(0) == u"wat";
    const qsizetype bare = what ? 1 : 0;
    // "What's the scoreboard note for?": what one of the notes is for is
    // what goes in it.
    static const QSet<QString> notes = {"northstar", "roadmap", "scoreboard"};
    static const QSet<QString> noting = {"northstar", "roadmap", "scoreboard", "note", "notes", "file", "doc", "one"};
    if (what && end >= 4 && t[1] == u"is" && t[end - 1] == u"for") {
        const qsizetype k = determiners.contains(t[2]) ? 3 : 2;
        const QStringList named = t.mid(k, end - 1 - k);
        if (!named.isEmpty() && notes.contains(named.first()) &&
            std::all_of(named.begin(), named.end(), [](const QString& w) { return noting.contains(w); })) {
            t = QStringList{QStringLiteral("what"), QStringLiteral("goes"), QStringLiteral("in")} + named;
            return;
        }
    }
    if (end >= bare + 3 && contents.contains(t[bare]) && !vague.contains(t[bare]) && of.contains(t[bare + 1])) {
        qsizetype k = bare + 2;
        if (determiners.contains(t[k]))
            ++k;
        thing = t.mid(k, end - k);
    } else if (end >= 4 && what) {
        // what (info) should (a) X have
        qsizetype k = 1;
        if (contents.contains(t[k]))
            ++k;
        if (k >= end || !modals.contains(t[k]))
            return;
        ++k;
        if (k < end && determiners.contains(t[k]))
            ++k;
        if (!holding.contains(t[end - 1]) || k >= end - 1)
            return;
        thing = t.mid(k, end - 1 - k);
    } else if (end >= 4) {
        // X should have which (info), X need what information
        qsizetype k = end - 1;
        if (contents.contains(t[k]))
            --k;
        if (k < 2 || (t[k] != u"what" && t[k] != u"which" && t[k] != u"wich" && t[k] != u"wat"))
            return;
        const qsizetype verb = k - 1;
        if (!holding.contains(t[verb]))
            return;
        qsizetype from = verb;
        if (from > 0 && modals.contains(t[from - 1]) && t[from - 1] != t[verb])
            --from;
        qsizetype start = 0;
        while (start < from && determiners.contains(t[start]))
            ++start;
        thing = t.mid(start, from - start);
    }
    if (thing.isEmpty() || thing.size() > 3 || std::any_of(thing.begin(), thing.end(), [](const QString& w) {
            return w == u"agent" || w == u"agents" || w == u"bot" || w == u"it" || w == u"i" || w == u"we";
        }))
        return;
    t = QStringList{QStringLiteral("what"), QStringLiteral("goes"), QStringLiteral("in")} + thing;
}

// "We made a demo ... now I have to turn it into a brief": the "it" a
// thing is turned into, or made or written up as, is the course's thing
// named last before it.
void readWhatIsTurned(QStringList& t) {
    static const QSet<QString> things = {"demo", "draft", "module", "agent", "brief"};
    static const QSet<QString> turning = {"turn", "make", "write", "convert", "change"};
    QString last;
    for (qsizetype i = 0; i + 2 < t.size(); ++i) {
        if (things.contains(t[i])) {
            last = t[i];
        } else if (!last.isEmpty() && turning.contains(t[i]) && (t[i + 1] == u"it" || t[i + 1] == u"that") &&
                   (t[i + 2] == u"into" || t[i + 2] == u"up" || t[i + 2] == u"to" || t[i + 2] == u"as")) {
            t[i + 1] = last;
            t.insert(i + 1, QStringLiteral("a"));
            ++i;
        }
    }
}

// How to X, asked as "I need to X, what are the steps", "X, where do I
// start" or as "steps for X".
void readHowTo(QStringList& t) {
    // "How can they customize it" asks how it is done, whoever does it.
    static const QSet<QString> modals = {"can", "could", "should", "would", "do", "will"};
    if (t.size() > 3 && t[0] == u"how" && modals.contains(t[1]) && t[2] == u"they")
        t.remove(2);
    // "I need to X, what are the steps" (or "how") asks how to X.
    static const QList<QStringList> howNow = {{"what", "are", "the", "steps"},
                                              {"what", "steps"},
                                              {"how"},
                                              {"how", "do", "i", "do", "it"},
                                              {"how", "do", "i", "do", "that"},
                                              {"any", "idea", "how"},
                                              {"how", "to", "do", "it"}};
    static const QSet<QString> goals = {"need", "needs", "want", "wants", "have", "has", "trying", "try"};
    // Where `ask` starts when it closes the text, but for words of no weight
    // and "please" after it; else -1.
    const auto closingAsk = [&t](const QStringList& ask) -> qsizetype {
        qsizetype end = t.size();
        while (end > 0 && (everydayFillers().contains(t[end - 1]) || t[end - 1] == u"please"))
            --end;
        const qsizetype from = end - ask.size();
        return from >= 0 && std::equal(ask.begin(), ask.end(), t.begin() + from) ? from : -1;
    };
    for (const QStringList& ask : howNow) {
        const qsizetype from = closingAsk(ask);
        if (from < 3)
            continue;
        qsizetype goal = (t[0] == u"i" || t[0] == u"we") ? 1 : 0;
        // After a story, the last "I need to" or "wants me to" tells the goal.
        if (!goals.contains(t[goal]) || t[goal + 1] != u"to")
            for (qsizetype g = from - 3; g > 0; --g)
                if (goals.contains(t[g]) && t[g + 1] == u"to" &&
                    (t[g - 1] == u"i" || t[g - 1] == u"we" || t[g - 1] == u"me")) {
                    goal = g;
                    break;
                }
        if (!goals.contains(t[goal]) || t[goal + 1] != u"to" || goal + 2 >= from)
            continue;
        t = QStringList{QStringLiteral("how"), QStringLiteral("do"), QStringLiteral("i")} +
            t.mid(goal + 2, from - goal - 2);
        break;
    }
    // "There is a proper way to X, what is it?" asks how to X.
    static const QList<QStringList> whatIsIt = {{"what", "is", "it"}, {"what", "is", "that"}, {"which", "is", "it"}};
    for (const QStringList& ask : whatIsIt) {
        const qsizetype from = closingAsk(ask);
        if (from < 3)
            continue;
        for (qsizetype w = from - 2; w > 0; --w)
            if (t[w] == u"way" && t[w + 1] == u"to" && w + 2 < from) {
                t = QStringList{QStringLiteral("how"), QStringLiteral("do"), QStringLiteral("i")} +
                    t.mid(w + 2, from - w - 2);
                break;
            }
        break;
    }
    // "Setting up X, where do I start?" asks how to set up X.
    static const QList<QStringList> whereToStart = {{"steps"},
                                                    {"where", "do", "i", "start"},
                                                    {"where", "do", "we", "start"},
                                                    {"where", "should", "i", "start"},
                                                    {"where", "to", "start"},
                                                    {"where", "do", "i", "begin"},
                                                    {"where", "to", "begin"}};
    for (const QStringList& ask : whereToStart) {
        const qsizetype from = closingAsk(ask);
        if (from < 2 || questionWords().contains(t[0]))
            continue;
        t = QStringList{QStringLiteral("how"), QStringLiteral("do"), QStringLiteral("i")} + t.mid(0, from);
        break;
    }
    // "New community repo how?" asks how to create one.
    if (const qsizetype from = closingAsk({QStringLiteral("how")}); from >= 2 && t[0] == u"new")
        t = QStringList{QStringLiteral("how"), QStringLiteral("do"), QStringLiteral("i"), QStringLiteral("create")} +
            t.mid(0, from);
    // "Steps for X" or "what are the steps to X" asks how to X, and so do
    // "I'd like to know the steps for X" and "could you tell me the proper
    // procedure for X".
    {
        static const QSet<QString> wishing = {"i",      "would", "like", "to",    "know", "want", "need",
                                              "please", "tell",  "me",   "could", "can",  "you",  "explain"};
        static const QSet<QString> asking = {"i", "could", "can", "please"};
        static const QSet<QString> proper = {"proper", "right", "correct", "usual"};
        qsizetype at = 0;
        if (t.size() > 3 && t[0] == u"what" && (t[1] == u"are" || t[1] == u"is"))
            at = 2;
        else if (t.size() > 3 && asking.contains(t[0]))
            while (at < t.size() && wishing.contains(t[at]))
                ++at;
        if (at < t.size() && t[at] == u"the")
            ++at;
        if (at < t.size() && proper.contains(t[at]))
            ++at;
        if (at + 2 < t.size() && (t[at] == u"steps" || t[at] == u"step" || t[at] == u"procedure") &&
            (t[at + 1] == u"for" || t[at + 1] == u"to"))
            t = QStringList{QStringLiteral("how"), QStringLiteral("do"), QStringLiteral("i")} + t.mid(at + 2);
        // After a story, "... I need to know the right steps for X".
        else if (!questionWords().contains(t.value(0)))
            for (qsizetype k = t.size() - 3; k >= 3; --k)
                if ((t[k] == u"steps" || t[k] == u"procedure") && (t[k + 1] == u"for" || t[k + 1] == u"to") &&
                    (t[k - 1] == u"the" || proper.contains(t[k - 1]))) {
                    t = QStringList{QStringLiteral("how"), QStringLiteral("do"), QStringLiteral("i")} + t.mid(k + 2);
                    break;
                }
    }
    // "My agent isn't running, how do I check" asks how to know whether it
    // is: the answer is the same either way round.
    static const QList<QStringList> howToTell = {{"how", "do", "i", "check"},  {"how", "can", "i", "check"},
                                                 {"how", "do", "i", "know"},   {"how", "can", "i", "know"},
                                                 {"how", "do", "i", "tell"},   {"how", "can", "i", "tell"},
                                                 {"how", "do", "i", "verify"}, {"how", "to", "check"}};
    static const QSet<QString> things = {"my", "our", "the", "a", "an"};
    static const QSet<QString> thinking = {"think", "guess", "believe", "suspect", "feel"};
    for (const QStringList& ask : howToTell) {
        const qsizetype from = closingAsk(ask);
        if (from < 3 || questionWords().contains(t[0]) || auxiliaries().contains(t[0]))
            continue;
        QStringList said = t.mid(0, from);
        said.removeAll(QStringLiteral("not"));
        // "I launched our agent, but I'm not sure it's doing anything": what
        // is in doubt comes after the "but", its "it" the thing before.
        if (const qsizetype but = said.lastIndexOf(QStringLiteral("but")); but > 0) {
            static const QSet<QString> named = {"agent", "bot",   "helper", "assistant", "module",
                                                "addon", "draft", "demo",   "change",    "repository"};
            QString thing;
            for (qsizetype i = 0; i < but; ++i)
                if (named.contains(said[i]))
                    thing = said[i];
            QStringList doubt = said.mid(but + 1);
            static const QSet<QString> unsure = {"i", "we", "am", "m", "are", "sure", "really"};
            while (!doubt.isEmpty() && unsure.contains(doubt.first()))
                doubt.removeFirst();
            const qsizetype it = doubt.indexOf(QStringLiteral("it"));
            if (!thing.isEmpty() && it >= 0) {
                doubt[it] = thing;
                said = doubt;
            }
        }
        // "I think my agent ...": what is said is of the thing.
        qsizetype of = (!said.isEmpty() && (said[0] == u"i" || said[0] == u"we")) ? 1 : 0;
        if (of == 1 && of < said.size() && thinking.contains(said[of]))
            ++of;
        if (of < said.size() && things.contains(said[of]))
            said = said.mid(of);
        t = QStringList{QStringLiteral("how"), QStringLiteral("do"), QStringLiteral("i"), QStringLiteral("know")} +
            said;
        break;
    }
}

// Openings that lead in to the question they end with ("I don't know
// where", "could you walk me through", "would you mind walking me through",
// "could you advise me on how", "best place to", "I'd like to know if").
void readLeadIns(QStringList& t) {
    // "I don't know where ...", "I don't really get what ...", "not sure
    // how ..." and "I wonder how ..." ask what follows.
    static const QSet<QString> leadIns = {
        "i",       "we",         "do",     "not",        "know",     "wonder", "wondering", "am",       "m",  "sure",
        "unsure",  "no",         "idea",   "understand", "get",      "really", "can",       "tell",     "me", "you",
        "please",  "would",      "like",   "want",       "to",       "help",   "could",     "be",       "so", "kind",
        "as",      "explain",    "kindly", "remind",     "let",      "may",    "ask",       "grateful", "if", "mind",
        "telling", "explaining", "forgot", "forget",     "remember", "advise", "on"};
    // "... if you could tell me how" too.
    static const QSet<QString> leadInStarts = {"i",     "we",    "not",    "unsure", "no",  "can",
                                               "could", "would", "please", "remind", "may", "you"};
    // Whether the words before `p` only lead in to what follows.
    const auto ledIn = [&t](qsizetype p) {
        return leadInStarts.contains(t[0]) && std::all_of(t.begin(), t.begin() + p, [](const QString& w) {
                   return leadIns.contains(w) || everydayFillers().contains(w);
               });
    };
    // "Could you walk me through X", or "walk me through X" alone, asks how to X.
    for (qsizetype p = 0; p + 3 < t.size(); ++p) {
        if ((t[p] != u"walk" && t[p] != u"walking") || t[p + 1] != u"me" || t[p + 2] != u"through")
            continue;
        if (p == 0 ? t[0] == u"walk" : ledIn(p))
            t = QStringList{QStringLiteral("how"), QStringLiteral("do"), QStringLiteral("i")} + t.mid(p + 3);
        break;
    }
    // A story that ends "... but I don't really get how X" asks how X.
    if (!t.isEmpty() && !questionWords().contains(t[0]) && !auxiliaries().contains(t[0])) {
        static const QSet<QString> knowing = {"get", "know", "understand", "see", "sure"};
        for (qsizetype k = t.size() - 3; k >= 3; --k)
            if (knowing.contains(t[k]) && questionWords().contains(t[k + 1]) &&
                std::find(t.begin() + k - 3, t.begin() + k, QStringLiteral("not")) != t.begin() + k) {
                t = t.mid(k + 1);
                break;
            }
    }
    // "What is the (best) way to X" asks how to X, and so does "could you
    // tell me the correct way to X".
    {
        const QSet<QString>& ways = properWays();
        qsizetype at = 0;
        if (t.size() > 4 && t[0] == u"what" && t[1] == u"is")
            at = 2;
        else if (t.size() > 3 && t[0] == u"whats")
            at = 1;
        else
            for (qsizetype p = 2; p + 3 < t.size(); ++p)
                if (t[p] == u"the" && ways.contains(t[p + 1]) && ledIn(p)) {
                    at = p;
                    break;
                }
        if (at > 0 && t[at] == u"the")
            ++at;
        if (at > 0 && at < t.size() && ways.contains(t[at]))
            ++at;
        // "What is correct way change it", its "to" left out, too.
        if (at > 0 && at + 2 < t.size() && t[at] == u"way" && (t[at + 1] == u"to" || t[at + 1] == u"for"))
            t = QStringList{QStringLiteral("how"), QStringLiteral("do"), QStringLiteral("i")} + t.mid(at + 2);
        else if (at > 1 && at + 2 < t.size() && t[at] == u"way" && ways.contains(t[at - 1]) &&
                 !fillers().contains(t[at + 1]) && !everydayFillers().contains(t[at + 1]))
            t = QStringList{QStringLiteral("how"), QStringLiteral("do"), QStringLiteral("i")} + t.mid(at + 1);
    }
    // "Best place to X", "what's the right place to X" and "where is a
    // good place to X" ask where to X.
    {
        qsizetype at = 0;
        if (t.size() > 3 && (t[0] == u"what" || t[0] == u"where") && t[1] == u"is")
            at = 2;
        else if (t.size() > 3 && t[0] == u"whats")
            at = 1;
        if (at < t.size() && (t[at] == u"the" || t[at] == u"a"))
            ++at;
        if (at + 3 < t.size() && (properWays().contains(t[at]) || t[at] == u"good") && t[at + 1] == u"place" &&
            (t[at + 2] == u"to" || t[at + 2] == u"for"))
            t = QStringList{QStringLiteral("where"), QStringLiteral("should"), QStringLiteral("we")} + t.mid(at + 3);
    }
    // "Which part is it under" and "which menu are agents in" ask where.
    {
        static const QSet<QString> places = {"part", "section", "menu", "tab", "page", "area", "panel"};
        static const QSet<QString> within = {"under", "in", "inside", "on"};
        if (t.size() > 3 && t[0] == u"which" && places.contains(t[1]) && (t[2] == u"is" || t[2] == u"are") &&
            within.contains(t.last()))
            t = QStringList{QStringLiteral("where"), QStringLiteral("is")} + t.mid(3, t.size() - 4);
    }
    // "I'd like to know if X" and "I wonder whether X" ask X, yes or no;
    // twice, for "I'd be grateful if you could tell me how X".
    for (int pass = 0; pass < 2; ++pass)
        for (qsizetype p = 1; p < t.size(); ++p) {
            if (!questionWords().contains(t[p]) && t[p] != u"if")
                continue;
            if (ledIn(p))
                t = t.mid(t[p] == u"if" || t[p] == u"whether" ? p + 1 : p);
            break;
        }
}

// Vietnamese "... hay không" at the end is the "or not" below, however
// "không" is typed (ko, k).
void readVietnameseWhether(QStringList& t) {
    static const QSet<QString> no = [] {
        QSet<QString> words = {QStringLiteral("khong")};
        for (const EverydayForm& f : everydayForms())
            if (f.words.size() == 1 && f.readings == QList<QStringList>{{QStringLiteral("khong")}})
                words.insert(f.words.first());
        return words;
    }();
    // The last word before the particles (nhỉ, vậy).
    const auto lastWord = [&] {
        qsizetype last = t.size() - 1;
        while (last > 0 && everydayFillers().contains(t[last]))
            --last;
        return last;
    };
    // "... hay không", "... hay chưa" (or not, or not yet) ask the same.
    const auto endsWhether = [&](qsizetype last) { return no.contains(t[last]) || t[last] == u"chua"; };
    if (const qsizetype last = lastWord(); last > 3 && endsWhether(last) && t[last - 1] == u"hay")
        t.remove(last - 1, 2);
    // "... rồi phải không", "... rồi đúng không" (already ..., right?) ask
    // whether yet, as "... chưa" does; folded, "dùng không" (use?) is read
    // so after "rồi" alone.
    qsizetype tagged = lastWord();
    if (tagged > 5 && t[tagged] == u"nguoi" && t[tagged - 1] == u"moi")  // "..., mọi người?" (everyone)
        tagged -= 2;
    if (const qsizetype last = tagged; last > 3 && no.contains(t[last]) &&
                                       (t[last - 1] == u"phai" || t[last - 1] == u"dung") && t[last - 2] == u"roi") {
        t[last] = QStringLiteral("chua");
        t.remove(last - 1);
    } else if (last > 3 && no.contains(t[last])) {
        // So does "X xong rồi là ... (phải) không": what was done, told
        // first, and whether it holds now; not "chấm rồi duyệt được không"
        // (then, may it).
        const qsizetype tag = t[last - 1] == u"phai" || t[last - 1] == u"dung" ? last - 1 : last;
        const auto done =
            std::find_if(t.begin(), t.begin() + tag - 1, [](const QString& w) { return w == u"roi" || w == u"xong"; });
        if (done != t.begin() + tag - 1 && done != t.begin() && t[tag - 1] != u"duoc" && t[tag - 1] != u"dc") {
            t[last] = QStringLiteral("chua");
            t.remove(tag, last - tag);
        }
    }
    // "... biết X (có) ... không" (know whether X ...) asks the same as "... biết X ...".
    const qsizetype last = lastWord();
    // So does "kiểm tra X có ... không", "xem X có ... không" (check whether),
    // the English "check" among them.
    const auto knowAt = [&] {
        for (qsizetype i = 0; i < t.size(); ++i)
            if (t[i] == u"biet" || t[i] == u"xem" || t[i] == u"check" ||
                (t[i] == u"kiem" && i + 1 < t.size() && t[i + 1] == u"tra"))
                return t[i] == u"kiem" ? i + 1 : i;
        return qsizetype(-1);
    };
    const qsizetype know = last > 3 && endsWhether(last) ? knowAt() : -1;
    if (know >= 0 && know + 2 < last) {
        const qsizetype whether = t.indexOf(QStringLiteral("co"), know + 2);
        t.remove(last);
        if (whether > know && whether + 1 < last)
            t.remove(whether);
    }
}

// "... or not" asks the same as the question without it, and "I can't
// find" or "we don't know" ask for what they say is missing.
void readNegations(QStringList& t) {
    // "Can't find X", its "I" left out, says what the learner looks for too.
    if (t.size() > 3 && t[0] == u"can" && t[1] == u"not" && (t[2] == u"find" || t[2] == u"see"))
        t.prepend(QStringLiteral("i"));
    // "Is there (really) no module store install?" asks whether there is one.
    if (t.size() > 3 && (t[0] == u"is" || t[0] == u"are") && t[1] == u"there") {
        const qsizetype no = (t[2] == u"really" || t[2] == u"still") ? 3 : 2;
        if (no + 1 < t.size() && t[no] == u"no")
            t.remove(no);
    }
    // "..., or no?" asks yes or no, as "or not" does.
    if (t.size() > 3 && t.last() == u"no" && t[t.size() - 2] == u"or")
        t.resize(t.size() - 2);
    static const QSet<QString> askingSubjects = {"i", "we"};
    static const QSet<QString> askingVerbs = {"can", "could", "do", "did"};
    static const QSet<QString> knowing = {"know", "tell", "check", "see"};
    for (qsizetype i = t.size() - 1; i > 0; --i) {
        if (t[i] != u"not")
            continue;
        if (t[i - 1] == u"or")
            t.remove(--i, 2);
        else if (i >= 2 && askingVerbs.contains(t[i - 1]) && askingSubjects.contains(t[i - 2]))
            t.remove(i);
        // "Who can't review it" asks the rule "who can" tells; "how do I
        // know it isn't running" asks whether it runs.
        else if (i >= 2 && (t[i - 1] == u"can" || t[i - 1] == u"could") && t[i - 2] == u"who")
            t.remove(i);
        // "What tools shouldn't an agent have" asks the rule "what should" tells.
        else if (i >= 2 && t[i - 1] == u"should" && (t[0] == u"what" || t[0] == u"which"))
            t.remove(i);
        // "..., doesn't that grant them access" asks whether it does: the
        // verb before "that" turns it into a question, not a denial.
        else if (i + 2 < t.size() && (t[i - 1] == u"does" || t[i - 1] == u"do" || t[i - 1] == u"would") &&
                 (t[i + 1] == u"that" || t[i + 1] == u"it" || t[i + 1] == u"this"))
            t.remove(i);
        else if ((t[i - 1] == u"is" || t[i - 1] == u"are") &&
                 std::any_of(t.begin(), t.begin() + i - 1, [](const QString& w) { return knowing.contains(w); }))
            t.remove(i);
    }
}

// The words a clause opens with when it says who or what does something:
// "so nobody sees it", "until it is finished"; not "so slow", "until then".
const QSet<QString>& doers() {
    static const QSet<QString> words = {"i",      "we",     "you",      "it",        "they",   "she",    "he",
                                        "its",    "nobody", "everyone", "everybody", "people", "others", "someone",
                                        "anyone", "that",   "this",     "the",       "my",     "our",    "their",
                                        "his",    "her",    "no",       "other"};
    return words;
}

// Whether the clause after "so" asked the question (see below); a clause
// that says why is left out.
bool readReason(QStringList& t, bool vietnamese, bool marked) {
    // "... so nobody sees it" or "... because ..." says why, after the
    // question: a clause of its own that asks nothing.
    // But "I merged my change, so it is live now?" asks whether a merged
    // change is live, and so does "the AI judge passed the agent, so it is
    // approved?" of what the judge did.
    static const QSet<QString> pronouns = {"it", "she", "he", "they"};
    bool askedSo = false;
    // A situation keeps its reasons: they tell what happened.
    if (t.size() > 2 && t[0] == u"what" && t[1] == u"if")
        return false;
    const bool self = !t.isEmpty() && (t[0] == u"i" || t[0] == u"we");
    const bool tells = !t.isEmpty() && !questionWords().contains(t[0]) && !auxiliaries().contains(t[0]);
    // A Vietnamese "so" is a syllable of its own (cơ sở, số).
    for (qsizetype i = 3; !vietnamese && i + 1 < t.size(); ++i)
        if ((t[i] == u"so" && doers().contains(t[i + 1])) || t[i] == u"because") {
            // "so it approved?": the "is" left out, as a learner of English may.
            const bool withoutIs = marked && pronouns.contains(t[i + 1]) && i + 2 < t.size() && t[i + 2].size() > 4 &&
                                   t[i + 2].endsWith(u"ed");
            const bool asked =
                t[i] == u"so" && (self || (marked && tells)) &&
                ((i + 3 < t.size() &&
                  ((pronouns.contains(t[i + 1]) && auxiliaries().contains(t[i + 2])) || t[i + 1] == u"its")) ||
                 withoutIs);
            if (asked) {
                askedSo = true;
                const bool is = t[i + 1] == u"its" || withoutIs;
                const qsizetype body = is ? i + 2 : i + 3;
                t = QStringList{is ? QStringLiteral("is") : t[i + 2]} + t.mid(self ? 1 : 0, self ? i - 1 : i) +
                    t.mid(body);
            } else {
                t.resize(i);
            }
            break;
        }
    return askedSo;
}

// Whether the question asks yes or no: it opens with an auxiliary or "is it
// true that", or a tag after a statement asks it ("..., does it", "...,
// isn't it"), now left out.
bool readTags(QStringList& t, bool askedTrue, bool askedSo, bool marked) {
    bool yesNo = askedTrue || (!t.isEmpty() && auxiliaries().contains(t.first()));
    // A negated statement with a question mark ("the invite doesn't give
    // access?") asks yes or no as "doesn't the invite ..." does.
    if (marked && !yesNo && !questionWords().contains(t.value(0)))
        for (qsizetype i = 1; i + 1 < t.size() && i < 5; ++i)
            if (t[i + 1] == u"not" && auxiliaries().contains(t[i]) &&
                std::none_of(t.begin(), t.begin() + i, [](const QString& w) { return questionWords().contains(w); })) {
                yesNo = true;
                break;
            }
    // So does one typed without its verb: "module store install not working?!"
    if (marked && !yesNo && !questionWords().contains(t.value(0)))
        for (qsizetype i = 2; i + 1 < t.size() && i < 6; ++i)
            if (t[i] == u"not" && !auxiliaries().contains(t[i - 1]) &&
                (t[i + 1] == u"work" || (t[i + 1].size() > 4 && t[i + 1].endsWith(u"ing"))) &&
                std::none_of(t.begin(), t.begin() + i, [](const QString& w) { return questionWords().contains(w); })) {
                yesNo = true;
                break;
            }
    static const QSet<QString> tagSubjects = {"it", "they", "he", "she", "you", "we", "i", "there"};
    const qsizetype n = t.size();
    // "... users already have it" has its verb there, no tag.
    const bool owns = t.value(n - 2) == u"have" || t.value(n - 2) == u"has" || t.value(n - 2) == u"had";
    // "..., where are they" asks where, not yes or no.
    if (n > 4 && tagSubjects.contains(t[n - 1]) && !questionWords().contains(t[n - 3]) &&
        ((auxiliaries().contains(t[n - 2]) && !owns) || (t[n - 2] == u"not" && auxiliaries().contains(t[n - 3])))) {
        t.resize(n - (t[n - 2] == u"not" ? 3 : 2));
        yesNo = true;
    }
    // So does "..., right?" or "..., correct?" after a negated statement.
    if (t.size() > 4 && (t.last() == u"right" || t.last() == u"correct") &&
        (askedSo || t.contains(QStringLiteral("not")))) {
        t.removeLast();
        yesNo = true;
    }
    return yesNo;
}

// The words without "want to", "need to" and the like, which only lead to
// the verb that asks.
QStringList withoutLeads(const QStringList& t) {
    // Words that only stress, left out before the forms are read so that
    // they part none ("where should the data actually go").
    static const QSet<QString> stress = {"actually",  "really",    "even",    "still",  "exactly",
                                         "basically", "currently", "already", "proper", "properly"};
    QStringList kept;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (stress.contains(t[i]))
            continue;
        // "the Pellax way to ..." names the way: an everyday form reads it.
        if (i + 1 < t.size() && t[i + 1] == u"to" && leadsToVerb().contains(t[i]) &&
            !(t[i] == u"way" && i > 0 && t[i - 1] == u"pellax")) {
            // "Who is allowed to review" asks who can.
            if ((t[i] == u"allowed" || t[i] == u"able") && !kept.isEmpty() &&
                (kept.last() == u"is" || kept.last() == u"are"))
                kept.last() = QStringLiteral("can");
            // "Where are we meant to keep ..." asks where we should.
            static const QSet<QString> subjects = {"i", "we", "you", "they"};
            if ((t[i] == u"meant" || t[i] == u"supposed") && kept.size() >= 2 && subjects.contains(kept.last()) &&
                (kept[kept.size() - 2] == u"are" || kept[kept.size() - 2] == u"am"))
                kept[kept.size() - 2] = QStringLiteral("should");
            ++i;
            continue;
        }
        kept.append(t[i]);
    }
    return kept;
}

// What is said around a question asks nothing of its own: "keeps asking"
// (goes on asking), "chưa xong" (unfinished), a lone Vietnamese "giờ"
// (now), and the "cái" of "mỗi cái", "cái gì" (a thing, not "cài",
// install). When something happened is read as one word said around it,
// "week" or "hôm" (day), which only the covering reading tolerates: "what's
// new in yesterday's release" asks of that release.
void dropSaidAround(QStringList& t, bool vietnamese) {
    static const QSet<std::pair<QString, QString>> english = {{"last", "week"},    {"this", "week"},
                                                              {"next", "week"},    {"last", "night"},
                                                              {"this", "morning"}, {"this", "afternoon"}};
    static const QSet<std::pair<QString, QString>> folded = {
        {"hom", "qua"},    {"hom", "nay"},  {"sang", "nay"}, {"chieu", "nay"},   {"toi", "qua"},   {"bay", "gio"},
        {"tuan", "truoc"}, {"tuan", "sau"}, {"tuan", "nay"}, {"thang", "truoc"}, {"nam", "ngoai"}, {"chua", "xong"}};
    static const QSet<QString> counting = {"moi", "cac", "nhung", "mot", "hai", "ba"};
    static const QSet<QString> pointing = {"gi", "nay", "do", "nao", "kia"};
    // "Straight away" and "right away" say when, "as well" how much,
    // "cho đúng" (done right) how and "có sẵn" (ready) which, not what.
    static const QSet<std::pair<QString, QString>> englishHow = {
        {"straight", "away"}, {"right", "away"}, {"as", "well"}};
    static const QSet<QString> unbroken = {"things",     "anything", "something", "stuff",
                                           "everything", "it",       "prod",      "production"};
    static const QSet<QString> pointers = {"the",   "a",     "an",   "other", "another", "any",  "some",
                                           "every", "this",  "that", "these", "those",   "what", "which",
                                           "one",   "first", "last", "same",  "only",    "next", "main",
                                           "whole", "big",   "good", "bad",   "new",     "old"};
    static const QSet<std::pair<QString, QString>> foldedHow = {{"cho", "dung"}, {"moi", "dung"}, {"co", "san"}};
    const auto& pairs = vietnamese ? folded : english;
    const auto& how = vietnamese ? foldedHow : englishHow;
    // The one the question calls after it asks nothing.
    static const QSet<QString> asking = {"chua", "khong", "ko", "k", "ha", "a", "nhi", "vay", "the", "nhe", "nha"};
    if (vietnamese && t.size() > 2 && calledAfter().contains(t.back()) && asking.contains(t[t.size() - 2]))
        t.removeLast();
    // So does "..., mọi người ơi" (everyone).
    if (vietnamese && t.size() > 4 && t.back() == u"oi" && t[t.size() - 2] == u"nguoi" && t[t.size() - 3] == u"moi")
        t.resize(t.size() - 3);
    else if (vietnamese && t.size() > 4 && t.back() == u"nguoi" && t[t.size() - 2] == u"moi" &&
             asking.contains(t[t.size() - 3]))
        t.resize(t.size() - 2);
    // "... được không hay vẫn cần người", "biết ... đang chạy hay đã chết"
    // and "... hay còn phải làm gì nữa" (or is there more to do) offer the
    // other case after what is asked ("hay không" is read below).
    static const QSet<QString>& closes = whetherWords();
    static const QStringList moreToDo = {QStringLiteral("phai"), QStringLiteral("lam"), QStringLiteral("gi")};
    for (qsizetype k = 3; vietnamese && k + 1 < t.size(); ++k)
        if (t[k] == u"hay" && !closes.contains(t[k + 1]) &&
            (closes.contains(t[k - 1]) || t.mid(0, k).contains(QStringLiteral("biet")) || t.mid(k + 1, 3) == moreToDo ||
             (t[k + 1] == u"con" && t.mid(k + 2, 3) == moreToDo))) {
            t.resize(k);
            break;
        }
    // "... ở đâu vậy, mình không thấy" (I don't see it) says why it is asked.
    static const QSet<QString> who = {"minh", "em", "toi", "tui"};
    if (vietnamese) {
        qsizetype k = t.size();
        if (k > 0 && t[k - 1] == u"dau")
            --k;
        if (k >= 2 && t[k - 1] == u"thay" && closes.contains(t[k - 2])) {
            k -= 2;
            if (k > 0 && t[k - 1] == u"tim")
                --k;
            if (k > 0 && who.contains(t[k - 1]))
                --k;
            if (k >= 2 && t.mid(0, k).contains(QStringLiteral("dau")))
                t.resize(k);
        }
    }
    // "Không thấy mục Agents đâu" (can't see it anywhere) asks where it is,
    // and so does "em tìm mãi không thấy mục Agents ở đâu" (I looked and
    // looked).
    if (vietnamese) {
        qsizetype k = 0;
        if (k < t.size() && who.contains(t[k]))
            ++k;
        if (k < t.size() && t[k] == u"tim") {
            ++k;
            if (k < t.size() && t[k] == u"mai")
                ++k;
        }
        static const QSet<QString> particles = {"a", "vay", "nhi", "nhe", "nha", "ha"};
        qsizetype end = t.size();
        while (end > k && particles.contains(t[end - 1]))
            --end;
        // "... đâu cả" (anywhere at all).
        if (end > k + 1 && t[end - 1] == u"ca" && t[end - 2] == u"dau")
            --end;
        if (end > k + 3 && closes.contains(t[k]) && t[k + 1] == u"thay" && t[end - 1] == u"dau")
            t.remove(0, k + 2);
    }
    // "Where agents at" asks where they are.
    if (!vietnamese && t.size() > 2 && t.first() == u"where" && t.last() == u"at")
        t.removeLast();
    QStringList kept;
    for (qsizetype i = 0; i < t.size(); ++i) {
        // "... until it is finished" and "... before I share it" say when,
        // after what is asked; so do "before merging", a closing "before
        // merge" and "before it gets accepted". "Where did we keep it before
        // we used Quib" asks of the past, and a situation ("what if ...")
        // keeps what it tells.
        const auto past = [&t](qsizetype k) {
            return k < t.size() && (pastAuxiliaries().contains(t[k]) || (t[k].size() > 3 && t[k].endsWith(u"ed")));
        };
        const auto askedThen = [&t](qsizetype k) {
            return (t.size() > 2 && t[0] == u"what" && t[1] == u"if") ||
                   std::any_of(t.begin(), t.begin() + k,
                               [](const QString& w) { return pastAuxiliaries().contains(w); });
        };
        const bool until = t[i] == u"until" || t[i] == u"til" || t[i] == u"till";
        // "... until finished" too, and "... if nobody else is free" says
        // when the learner would do what is asked.
        static const QSet<QString> finished = {"finish", "finished", "done", "ready", "complete", "completed"};
        static const QSet<QString> nobody = {"nobody", "noone", "none"};
        if (!vietnamese && (until || t[i] == u"before") && i >= 3 && i + 1 < t.size() &&
            ((doers().contains(t[i + 1]) && !(t[i] == u"before" && past(i + 2) && askedThen(i))) ||
             (t[i] == u"before" && t[i + 1].size() > 4 && t[i + 1].endsWith(u"ing")) ||
             (t[i] == u"before" && i + 2 == t.size() && (t[i + 1] == u"merge" || t[i + 1] == u"merged")) ||
             (until && finished.contains(t[i + 1]))))
            break;
        if (!vietnamese && t[i] == u"if" && i >= 3 && i + 2 < t.size() &&
            (nobody.contains(t[i + 1]) || (t[i + 1] == u"no" && t[i + 2] == u"one")) && !askedThen(i))
            break;
        // So does a closing "trước khi ..." (before ...).
        if (vietnamese && t[i] == u"truoc" && i >= 3 && i + 2 < t.size() && t[i + 1] == u"khi")
            break;
        // "Into our other communities" goes into other ones.
        if (!vietnamese && (t[i] == u"our" || t[i] == u"my") && i > 0 && i + 1 < t.size() && t[i + 1] == u"other")
            continue;
        if (i + 1 < t.size() && how.contains({t[i], t[i + 1]})) {
            ++i;
            continue;
        }
        // "The community thing" is the community; "the other thing" is no
        // community at all, and "breaks things" is said of no thing.
        if (!vietnamese && (t[i] == u"thing" || t[i] == u"things") && i > 1 && pointers.contains(t[i - 2]) &&
            !pointers.contains(t[i - 1]))
            continue;
        // "... cho an toàn" (safely) says how it should go, even right after
        // "làm sao", and so does "... without breaking things".
        if (vietnamese && t[i] == u"cho" && i >= 2 && i + 2 < t.size() && t[i + 1] == u"an" && t[i + 2] == u"toan") {
            i += 2;
            continue;
        }
        // "Theo đúng quy trình" follows the process, done right.
        if (vietnamese && t[i] == u"dung" && i > 0 && t[i - 1] == u"theo")
            continue;
        // "... cho mọi người" (for everyone) says for whom.
        if (vietnamese && t[i] == u"cho" && i >= 3 && i + 2 < t.size() && t[i + 1] == u"moi" && t[i + 2] == u"nguoi") {
            i += 2;
            continue;
        }
        if (!vietnamese && t[i] == u"without" && i >= 3 && i + 2 < t.size() &&
            (t[i + 1] == u"breaking" || t[i + 1] == u"break") && unbroken.contains(t[i + 2])) {
            i += 2;
            continue;
        }
        if (i + 1 < t.size() && pairs.contains({t[i], t[i + 1]})) {
            if (t[i] != u"chua")
                kept.append(vietnamese ? QStringLiteral("hom") : QStringLiteral("week"));
            ++i;
            continue;
        }
        // "keeps asking", "keep getting": going on, not keeping anything.
        if (!vietnamese && (t[i] == u"keep" || t[i] == u"keeps" || t[i] == u"kept") && i + 1 < t.size() &&
            t[i + 1].size() > 4 && t[i + 1].endsWith(u"ing"))
            continue;
        // "Trên" (on) says where, but "trên máy" is local, and a module on
        // the store ("bán mô-đun trên cửa hàng") is one sold there; one
        // installed "trên cửa hàng" is installed from it ("cài mô-đun trên
        // cửa hàng được chưa", từ).
        if (vietnamese && t[i] == u"tren") {
            static const QSet<QString> installing = {"cai", "install", "tai"};
            const bool store = i + 2 < t.size() && t[i + 1] == u"cua" && t[i + 2] == u"hang";
            if (store && !t.contains(QStringLiteral("ban")) &&
                std::any_of(t.begin(), t.begin() + i, [](const QString& w) { return installing.contains(w); })) {
                kept.append(QStringLiteral("tu"));
                continue;
            }
            if (!store && !(i + 1 < t.size() && t[i + 1] == u"may"))
                continue;
        }
        // "Mã đã ghép thì nó ..." (it) names again what the text named, and
        // so does "đã merge rồi thì nó ...": what was merged.
        static const QSet<QString> things = {"ma",   "dun", "module", "nhan", "agent", "nhap",
                                             "demo", "pr",  "change", "ly",   "bot",   "merge"};
        if (vietnamese && t[i] == u"no" &&
            std::any_of(t.begin(), t.begin() + i, [](const QString& w) { return things.contains(w); }))
            continue;
        // "mấy giờ" asks what time, a lone "giờ" means now.
        if (vietnamese && t[i] == u"gio" && (i == 0 || t[i - 1] != u"may"))
            continue;
        // Nor is it before a thing no one installs ("cái northstar", "cái cộng đồng").
        static const QSet<QString> notInstalled = {"northstar", "roadmap",   "scoreboard", "kho",  "du",
                                                   "luoc",      "community", "channel",    "kenh", "repository"};
        const bool community = i + 2 < t.size() && t[i + 1] == u"cong" && t[i + 2] == u"dong";
        if (vietnamese && t[i] == u"cai" &&
            ((i > 0 && counting.contains(t[i - 1])) ||
             (i + 1 < t.size() && (pointing.contains(t[i + 1]) || notInstalled.contains(t[i + 1]) || community))))
            continue;
        kept.append(t[i]);
    }
    t = std::move(kept);
}

const QSet<QString>& thingsPutIn();

// Each way of reading the everyday forms among the words, and the words of
// no weight left out.
QList<QStringList> readForms(const QStringList& kept, bool vietnamese) {
    QList<QStringList> variants = {QStringList()};
    QList<QStringList> bases;
    bases.reserve(kept.size());
    for (const QString& word : kept)
        bases.append(inflectionCandidates(word));
    // The word at `k` is `word`, or may be an inflection of it.
    const auto formWord = [&](qsizetype k, const QString& word) { return kept[k] == word || bases[k].contains(word); };
    const std::vector<EverydayForm>& forms = everydayForms();
    const QHash<QString, std::vector<qsizetype>>& byFirstWord = formsByFirstWord();
    std::vector<qsizetype> candidates;
    for (qsizetype i = 0; i < kept.size();) {
        // The forms this word or one of its bases opens, in their order.
        candidates.clear();
        const auto opened = [&](const QString& first) {
            if (const auto it = byFirstWord.constFind(first); it != byFirstWord.constEnd())
                candidates.insert(candidates.end(), it->begin(), it->end());
        };
        opened(kept[i]);
        for (const QString& base : bases[i])
            opened(base);
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        const EverydayForm* match = nullptr;
        for (const qsizetype k : candidates) {
            const EverydayForm& form = forms[k];
            // A Vietnamese form is read in a Vietnamese question only: an
            // English "cat" is no "cất".
            if (form.onlyVietnamese && !vietnamese)
                continue;
            const qsizetype n = form.words.size();
            // The first word (a candidate opens with it) and the last may be
            // inflected: keeps, switched on, AI helpers.
            if (i + n <= kept.size() &&
                (n == 1 || (std::equal(form.words.begin() + 1, form.words.end() - 1, kept.begin() + i + 1) &&
                            formWord(i + n - 1, form.words[n - 1])))) {
                match = &form;
                break;
            }
        }
        if (!match) {
            for (QStringList& v : variants)
                v.append(kept[i]);
            ++i;
            continue;
        }
        // A Vietnamese reading beside an English one is for an English word
        // in a Vietnamese question (cài module từ store) only.
        // A form whose reading the words before it already begin ("thay" before
        // "đổi", read as "thay đổi") is read as it stands.
        const qsizetype n = match->words.size();
        QList<QStringList> grown;
        for (const QStringList& v : variants)
            for (qsizetype r = 0; r < match->readings.size(); ++r)
                if (grown.size() < maxVariants && (vietnamese || !match->vietnamese[r])) {
                    const QStringList& reading = match->readings[r];
                    const qsizetype lead = reading.size() - n;
                    const bool said = lead > 0 && v.size() >= lead && reading.mid(lead) == match->words &&
                                      v.mid(v.size() - lead) == reading.mid(0, lead);
                    grown.append(said ? v + kept.mid(i, n) : v + reading);
                }
        variants = grown;
        i += match->words.size();
    }
    for (QStringList& v : variants) {
        v.removeIf([](const QString& w) { return everydayFillers().contains(w); });
        // Someone added or brought to Quib is invited: "I added a contractor
        // to Quib".
        static const QSet<QString> bringing = {"create", "brought", "bring", "got"};
        for (qsizetype i = 0; i + 1 < v.size(); ++i) {
            const qsizetype who =
                (v[i + 1] == u"a" || v[i + 1] == u"an" || v[i + 1] == u"my" || v[i + 1] == u"our") ? i + 2 : i + 1;
            if (bringing.contains(v[i]) && who < v.size() && v[who] == u"someone")
                v[i] = QStringLiteral("inviting");
        }
        // What is put into the code store is in it: "thêm tác nhân vào kho mã".
        // And what is written into it is made there: "viết một trợ lý AI mới vào kho mã".
        static const QSet<QString> writing = {"ghi", "viet"};
        // The community whose code store it is says where it goes, not what
        // is made: "thêm tác nhân vào kho mã của cộng đồng", "thêm demo …".
        static const QSet<QString> things = [] {
            QSet<QString> all = thingsPutIn();
            all.unite(QSet<QString>{"nhan", "dun"});
            return all;
        }();
        for (qsizetype i = 0; vietnamese && i + 1 < v.size(); ++i)
            if ((v[i] == u"vao" || v[i] == u"trong") && v[i + 1] == u"kho") {
                v[i] = QStringLiteral("trong");
                for (qsizetype j = 0; j < i; ++j)
                    if (writing.contains(v[j])) {
                        v[j] = QStringLiteral("tao");
                        break;
                    }
                const qsizetype whose = i + 3;
                // A new thing too: "tạo tác nhân mới trong kho mã của cộng đồng".
                const qsizetype thing = i > 1 && v[i - 1] == u"moi" ? i - 2 : i - 1;
                if (thing >= 0 && things.contains(v[thing]) && whose + 2 < v.size() && v[i + 2] == u"ma" &&
                    (v[whose] == u"cua" || v[whose] == u"cho") && v[whose + 1] == u"cong" && v[whose + 2] == u"dong")
                    v.remove(whose, 3);
            }
        // An agent made in the community's repository is made in a repository:
        // "set up a new bot in our team space's codebase".
        for (qsizetype i = 1; !vietnamese && i + 2 < v.size(); ++i) {
            if ((v[i] != u"in" && v[i] != u"into" && v[i] != u"inside" && v[i] != u"to") ||
                std::find(v.begin(), v.begin() + i, QStringLiteral("agent")) == v.begin() + i)
                continue;
            const qsizetype k =
                v[i + 1] == u"our" || v[i + 1] == u"the" || v[i + 1] == u"my" || v[i + 1] == u"a" ? i + 2 : i + 1;
            if (k + 1 < v.size() && v[k] == u"community" && v[k + 1] == u"repository") {
                v.remove(i + 1, k + 1 - (i + 1));
                v.insert(i + 1, QStringLiteral("a"));
            }
        }
        // What is created is new: "create a new repository".
        for (qsizetype i = 1; i < v.size(); ++i)
            if (v[i] == u"new" &&
                (v[i - 1] == u"create" || (i > 1 && v[i - 2] == u"create" && (v[i - 1] == u"a" || v[i - 1] == u"an"))))
                v.remove(i--);
    }
    return variants;
}

// The question in the learner's everyday words, read as the course says it:
// openers, "want to" and the like, and words of no weight left out; the
// "not" of a negated yes/no question dropped, as the answer is the same;
// each everyday form read as the course's words (a Vietnamese reading of an
// English word only in a `vietnamese` text). One token list per way of
// reading the forms, at most maxVariants.
QList<QStringList> everydayReadings(const QStringList& loose, bool vietnamese, bool marked, bool* droppedNot) {
    QStringList t = typedWords(withoutClosing(loose, vietnamese), vietnamese);
    dropOpening(t, vietnamese);
    readVietnameseHow(t, vietnamese);
    const bool askedTrue = readIsItTrue(t);
    readSameAs(t);
    readPlaceForData(t, vietnamese);
    readSwitchOn(t);
    if (!vietnamese) {
        readAgentSwitchedOn(t);
        readGetItDone(t);
        readWhoMayReview(t);
    }
    QList<QStringList> starts = {t};
    if (QStringList done = wantedDone(t); !done.isEmpty())
        starts.append(std::move(done));
    QList<QStringList> readings;
    for (QStringList& s : starts) {
        readSituation(s);
        readWorkStopped(s);
        readWhatIsTurned(s);
        if (!vietnamese)
            readWhatItHolds(s);
        readHowTo(s);
        readLeadIns(s);
        // After the openings, which may hide it.
        readMeaning(s);
        readVietnameseWhether(s);
        readNegations(s);
        const bool askedSo = readReason(s, vietnamese, marked);
        dropSaidAround(s, vietnamese);
        if (readTags(s, askedTrue, askedSo, marked) && s.removeAll(QStringLiteral("not")) > 0)
            *droppedNot = true;
        readings += readForms(withoutLeads(s), vietnamese);
    }
    return readings;
}

// Insertions, deletions, substitutions and swaps of neighbours needed to
// turn a into b, stopping at 2.
int typingSteps(QStringView a, QStringView b) {
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    if (std::abs(n - m) > 1)
        return 2;
    std::vector<int> before(m + 1), row(m + 1), next(m + 1);
    for (qsizetype j = 0; j <= m; ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        next[0] = int(i);
        for (qsizetype j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            next[j] = std::min({row[j] + 1, next[j - 1] + 1, row[j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                next[j] = std::min(next[j], before[j - 2] + 1);
        }
        before.swap(row);
        row.swap(next);
    }
    return std::min(row[m], 2);
}

bool isLowerAscii(QStringView word) {
    return std::all_of(word.begin(), word.end(), [](QChar c) { return c >= u'a' && c <= u'z'; });
}

Keys keysOf(std::initializer_list<QString> words) {
    Keys keys(words);
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool subset(const Keys& small, const Keys& big) {
    return std::includes(big.begin(), big.end(), small.begin(), small.end());
}

QString lowerComposed(const QString& text) {
    return text.toLower().normalized(QString::NormalizationForm_C);
}

// The question that the Vietnamese aliases below lead to.
const QString& aliasTarget() {
    static const QString target = lowerComposed(QStringLiteral("làm sao biết tác nhân đang chạy?"));
    return target;
}

const QStringList& vietnameseAliases() {
    static const QStringList aliases = [] {
        QStringList list = {
            QStringLiteral("làm sao biết trợ lý đang hoạt động"),
            QStringLiteral("làm sao biết tác nhân đang hoạt động"),
            QStringLiteral("làm sao biết trợ lý đang chạy"),
        };
        for (QString& alias : list)
            alias = alias.normalized(QString::NormalizationForm_C);
        return list;
    }();
    return aliases;
}

// Words that join or point rather than ask: a question is found without
// them, and a learner may add them.
const QSet<QString>& joiningWords() {
    // With Vietnamese "ngay" (right away), as "today" is a stop word, and
    // "này" (this), as "this" is.
    static const QSet<QString> words = {"between", "and",  "if",    "into",  "onto", "out",  "them", "they", "their",
                                        "us",      "your", "his",   "her",   "its",  "he",   "she",  "have", "va",
                                        "thi",     "neu",  "nhung", "nghia", "or",   "ngay", "nay"};
    return words;
}

// Vietnamese words that tell a question typed without its accents from
// an English one.
bool vietnameseContext(const QString& text, const QStringList& tokens) {
    static const QSet<QString> words = {
        "toi", "minh", "em",    "ban", "chung", "co",   "se",   "nen", "phai", "duoc", "la",    "gi",   "nao",
        "sao", "nhu",  "lam",   "o",   "trong", "de",   "cho",  "cua", "voi",  "khi",  "vay",   "cach", "cac",
        "ra",  "mot",  "nhung", "tac", "nhan",  "cong", "dong", "tao", "chua", "tu",   "khong", "ko",   "dang",
        "dc",  "kieu", "cuc",   "tai", "biet",  "xem",  "thay", "sua", "dau",  "ntn"};
    // A letter beyond ASCII or an accent, not an invisible character.
    bool accented = false;
    for (qsizetype i = 0; i < text.size() && !accented;) {
        const char32_t c = codePointAt(text, i);
        accented = c >= 0x80 && (QChar::isLetter(c) || isMark(c));
    }
    return accented || std::any_of(tokens.begin(), tokens.end(), [](const QString& t) { return words.contains(t); });
}

// What a question asks besides its keywords: who someone is or does ("who
// can ...", "... là ai", "ai ...", a Vietnamese who unlike the capitals of
// AI), or what a thing is ("what is a ...", "what does ... mean", "... là
// gì").
enum class Asks { other, what, who };

Asks asksWhoOrWhat(const QString& text, const QStringList& tokens) {
    static const QSet<QString> prepositions = {"in",   "on",     "for", "of", "to",      "with",  "about", "from",
                                               "into", "inside", "at",  "by", "between", "under", "behind"};
    static const QSet<QString> particles = {"vay", "the", "nhi", "a", "ha", "nhe", "nha", "day"};
    qsizetype first = 0;
    while (first < tokens.size() && openers().contains(tokens[first]))
        ++first;
    const QStringList t = tokens.mid(first);
    if (t.isEmpty())
        return Asks::other;
    const bool vietnamese = vietnameseContext(text, tokens);
    if (!vietnamese) {
        if (t[0] == u"who")
            return Asks::who;
        if (t[0] != u"what" || t.size() < 3)
            return Asks::other;
        // "What are the steps to ..." asks how.
        static const QSet<QString> steps = {"step", "steps", "procedure"};
        const qsizetype named = t[2] == u"the" ? 3 : 2;
        if ((t[1] == u"is" || t[1] == u"are") && named + 1 < t.size() && steps.contains(t[named]) &&
            (t[named + 1] == u"to" || t[named + 1] == u"for"))
            return Asks::other;
        if (t[1] == u"is" || t[1] == u"are")
            return prepositions.contains(t[2]) ? Asks::other : Asks::what;
        const bool means = (t[1] == u"does" || t[1] == u"do") &&
                           (t.indexOf(QStringLiteral("mean"), 3) > 0 || t.indexOf(QStringLiteral("means"), 3) > 0);
        return means ? Asks::what : Asks::other;
    }
    qsizetype n = t.size();
    while (n > 0 && particles.contains(t[n - 1]))
        --n;
    const auto endsWith = [&](std::initializer_list<const char16_t*> words) {
        if (qsizetype(words.size()) > n)
            return false;
        qsizetype k = n - qsizetype(words.size());
        for (const char16_t* w : words)
            if (t[k++] != QStringView(w))
                return false;
        return true;
    };
    if (endsWith({u"la", u"ai"}))
        return Asks::who;
    if (endsWith({u"la", u"gi"}) || endsWith({u"la", u"cai", u"gi"}) || endsWith({u"nghia", u"la", u"sao"}))
        return Asks::what;
    const QStringList written = writtenWords(text);
    // "ai judge" is the AI judge, however it is written.
    const auto isAI = [&](qsizetype k) {
        return (first + k < written.size() && written[first + k] == QLatin1String("AI")) ||
               (k + 1 < t.size() && t[k + 1] == u"judge");
    };
    // "... do ai ..." (made by whom) asks who, as "ai ..." does.
    for (qsizetype k = 1; k + 1 < n; ++k)
        if (t[k] == u"do" && t[k + 1] == u"ai" && !isAI(k + 1))
            return Asks::who;
    if (t[0] != u"ai")
        return Asks::other;
    return isAI(0) ? Asks::other : Asks::who;
}

// One FAQ question of one language half, folded once.
struct Entry {
    QString question;  // as written, to tell whether the index still fits the course
    QStringList words;
    Keys keys;
    QStringList loose;        // tokens read loosely, for the folded pass
    Keys stems;               // keys of the loose tokens with their forms folded, set by the index
    QStringList form;         // the loose tokens as their words of the vocabulary, set by the index
    std::vector<bool> label;  // per token: an English name inside the question
    bool fits = false;        // within the byte limit
    bool isAliasTarget = false;
    Asks asks = Asks::other;
    bool yesNo = false;  // answered yes or no
    // The stems of the things an English question lists ("A, B and C"),
    // set by the index; a learner may ask of fewer of them.
    std::vector<Keys> listed;

    explicit Entry(const QString& text)
        : question(text),
          words(tokens(text)),
          keys(keywords(words)),
          loose(looseTokens(words).value_or(words)),
          fits(utf8Bytes(text) <= QuibCourse::maxQuestionBytes),
          isAliasTarget(lowerComposed(text) == aliasTarget()),
          asks(asksWhoOrWhat(text, loose)),
          yesNo(!words.isEmpty() &&
                (auxiliaries().contains(words.first()) || words.last() == u"khong" || words.last() == u"chua")) {
        const QStringList written = writtenWords(text);
        label.resize(words.size());
        for (qsizetype k = 0; k < words.size() && k < written.size(); ++k) {
            const QString& word = written[k];
            qsizetype i = 0;
            label[k] = QChar::isUpper(codePointAt(word, i)) && isAscii(word) && words[k].toUcs4().size() > 3;
        }
    }
};

// The things an English question lists, "... A, B and C", three or more,
// each as its keywords: the last word before the first comma, what lies
// between commas, and the first word after the last "and".
std::vector<Keys> listedThings(const QString& question) {
    const QStringList parts = fold(question).split(u',');
    if (parts.size() < 2)
        return {};
    QStringList things;
    const QStringList head = tokens(parts.first());
    if (head.isEmpty())
        return {};
    things << head.last();
    for (qsizetype k = 1; k + 1 < parts.size(); ++k)
        things << parts[k];
    const QStringList tail = tokens(parts.last());
    const qsizetype joined = tail.indexOf(QStringLiteral("and"));
    if (joined < 0 || joined + 1 >= tail.size())
        return {};
    things << tail.mid(0, joined).join(u' ') << tail[joined + 1];
    std::vector<Keys> out;
    for (const QString& thing : things) {
        const Keys keys = keywords(tokens(thing));
        if (!keys.isEmpty())
            out.push_back(keys);
    }
    return out.size() >= 3 ? out : std::vector<Keys>();
}

// The keys of the two search aliases of lesson 1's first question.
struct Aliases {
    Keys openAgents = keysOf({"open", "agents"});
    Keys findAgents = keysOf({"find", "agents"});
    Keys openAgentsWhere = keysOf({"mo", "agents", "dau"});
    Keys findSection = keysOf({"tim", "muc", "agents", "dau"});
};

struct Index {
    // [lesson][language: 0 English, 1 Vietnamese][FAQ]
    std::vector<std::array<std::vector<Entry>, 2>> lessons;
    Vocabulary english;
    QSet<QString> lexicon;  // every token of every question, in both languages
    Aliases aliases;
    Aliases stemmedAliases;

    explicit Index(const QuibCourse& course) {
        lessons.reserve(course.lessons.size());
        QList<Keys> englishKeys;
        for (const QuibCourse::Lesson& lesson : course.lessons) {
            auto& halves = lessons.emplace_back();
            for (int side = 0; side < 2; ++side)
                for (const QuibCourse::FAQ& faq : lesson.copy(side == 1).faqs)
                    halves[side].emplace_back(faq.question);
            for (const Entry& entry : halves[0])
                englishKeys.append(entry.keys);
        }
        english = vocabulary(englishKeys);
        for (auto& halves : lessons)
            for (auto& entries : halves)
                for (Entry& entry : entries) {
                    entry.stems = stems(keywords(entry.loose), english);
                    if (&entries == &halves[0])
                        for (const Keys& thing : listedThings(entry.question))
                            entry.listed.push_back(stems(thing, english));
                    entry.form = form(entry.loose, english);
                    for (const QString& word : entry.words)
                        lexicon.insert(word);
                }
        for (Keys Aliases::*keys :
             {&Aliases::openAgents, &Aliases::findAgents, &Aliases::openAgentsWhere, &Aliases::findSection})
            stemmedAliases.*keys = stems(aliases.*keys, english);
    }

    bool fits(const QuibCourse& course) const {
        if (qsizetype(lessons.size()) != course.lessons.size())
            return false;
        for (qsizetype li = 0; li < course.lessons.size(); ++li)
            for (int side = 0; side < 2; ++side) {
                const auto& faqs = course.lessons[li].copy(side == 1).faqs;
                const auto& entries = lessons[li][side];
                if (qsizetype(entries.size()) != faqs.size())
                    return false;
                for (qsizetype fi = 0; fi < faqs.size(); ++fi)
                    if (entries[fi].question != faqs[fi].question)
                        return false;
            }
        return true;
    }
};

// The folded questions of the course last asked about. A course is a value
// whose lessons may change, so the index is reused only while its questions
// are exactly the course's.
std::shared_ptr<const Index> indexFor(const QuibCourse& course) {
    static std::mutex mutex;
    static std::shared_ptr<const Index> last;
    {
        std::lock_guard lock(mutex);
        if (last && last->fits(course))
            return last;
    }
    auto built = std::make_shared<const Index>(course);
    std::lock_guard lock(mutex);
    last = built;
    return built;
}

QuibCourse::Hit hitAt(const QuibCourse& course, qsizetype li, qsizetype fi, bool vi) {
    const QuibCourse::Localized& half = course.lessons[li].copy(vi);
    return {int(li), int(fi), half.faqs[fi].question, half.faqs[fi].answer, half.source};
}

// The entries of the question `hit` names, in both languages.
std::vector<const Entry*> entriesOf(const Index& index, const QuibCourse::Hit& hit) {
    std::vector<const Entry*> out;
    if (hit.lesson < 0 || hit.lesson >= qsizetype(index.lessons.size()))
        return out;
    for (const auto& side : index.lessons[hit.lesson])
        if (hit.index >= 0 && hit.index < qsizetype(side.size()))
            out.push_back(&side[hit.index]);
    return out;
}

// Every keyword of `have` that weighs is in `wanted`.
bool covers(const Keys& wanted, const Keys& have) {
    return std::all_of(have.begin(), have.end(), [&](const QString& key) {
        return joiningWords().contains(key) || std::binary_search(wanted.begin(), wanted.end(), key);
    });
}

// The FAQ asks what the question asks, in either language's wording: who
// for who, who or what for what, and anything for anything else.
bool asksAlike(const Index& index, qsizetype li, qsizetype fi, Asks asks) {
    if (asks == Asks::other)
        return true;
    const auto& halves = index.lessons[li];
    return std::any_of(halves.begin(), halves.end(), [&](const std::vector<Entry>& entries) {
        return fi < qsizetype(entries.size()) &&
               (entries[fi].asks == Asks::who || (asks == Asks::what && entries[fi].asks == Asks::what));
    });
}

bool answersYesOrNo(const Index& index, qsizetype li, qsizetype fi) {
    const auto& halves = index.lessons[li];
    return std::any_of(halves.begin(), halves.end(), [&](const std::vector<Entry>& entries) {
        return fi < qsizetype(entries.size()) && entries[fi].yesNo;
    });
}

// Which keys a search compares: the keywords, or their stems.
enum class Forms { keywords, stems };

// `query` holds the tokens, `whole` what a question must equal to match
// exactly (the tokens, or their form; nothing for no such match), and
// `wanted` the keywords, or their stems.
std::optional<QuibCourse::Hit> searchTokens(const QuibCourse& course, const Index& index, const QStringList& query,
                                            const QStringList& whole, Keys wanted, bool vi, Forms forms, Asks asks,
                                            bool yesNoOnly, bool* tied = nullptr) {
    if (query.isEmpty())
        return std::nullopt;
    const bool stemmed = forms == Forms::stems;
    const Aliases& alias = stemmed ? index.stemmedAliases : index.aliases;
    if (query.contains(QStringLiteral("where")) && wanted == alias.openAgents) {
        wanted = alias.findAgents;
    } else {
        Keys rest = wanted;
        rest.removeAll(QStringLiteral("muc"));
        if (rest == alias.openAgentsWhere)
            wanted = alias.findSection;
    }

    struct Candidate {
        double score;
        qsizetype lesson;
        qsizetype faq;
    };
    std::vector<Candidate> candidates;
    for (qsizetype li = 0; li < course.lessons.size(); ++li) {
        const auto& faqs = course.lessons[li].copy(vi).faqs;
        for (qsizetype fi = 0; fi < faqs.size(); ++fi) {
            double best = 0;
            // Asking who does a thing, or what a thing is, of a question that
            // asks another thing about it, is no question of the course's;
            // what a thing is may still be a question's every keyword.
            const bool alike = asksAlike(index, li, fi, asks);
            if (yesNoOnly && !answersYesOrNo(index, li, fi))
                continue;
            for (int side = 0; side < 2; ++side) {
                const auto& entries = index.lessons[li][side];
                if (fi >= qsizetype(entries.size()))
                    continue;
                const Entry& entry = entries[fi];
                if (!whole.isEmpty() && (stemmed ? entry.form : entry.words) == whole) {
                    best = exactScore;
                    break;
                }
                const Keys& have = stemmed ? entry.stems : entry.keys;
                if (wanted.size() >= 2 && subset(wanted, have) &&
                    (alike || (asks == Asks::what && covers(wanted, have))))
                    best = std::max(best, double(wanted.size()) / double(have.size()));
            }
            if (best > 0)
                candidates.push_back({best, li, fi});
        }
    }
    if (candidates.empty())
        return std::nullopt;
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    if (candidates.size() > 1 && !(candidates[0].score - candidates[1].score > minLead)) {
        if (tied)
            *tied = true;
        return std::nullopt;
    }
    return hitAt(course, candidates[0].lesson, candidates[0].faq, vi);
}

// The word of the vocabulary that `word` is, or is an inflection or a
// spelling of; none for a word the course does not know.
std::optional<QString> knownForm(const QString& word, const Vocabulary& v) {
    const QString f = formOf(word, v);
    if (f != word || v.words.contains(word))
        return f;
    if (const auto it = v.bases.constFind(word); it != v.bases.constEnd())
        return *it;
    for (const QString& base : inflectionCandidates(word))
        if (const auto it = v.bases.constFind(base); it != v.bases.constEnd())
            return *it;
    return std::nullopt;
}

const QSet<QString>& looseWords();
const QSet<QString>& formWords();
const QHash<QPair<qsizetype, QChar>, QStringList>& vietnameseFormWords();
const QHash<QChar, QStringList>& longFormWords();

// The list `by` holds for `key`, none when it holds none; read in place, not
// copied.
template <typename Key, typename Value>
const QList<Value>& bucketOf(const QHash<Key, QList<Value>>& by, const Key& key) {
    static const QList<Value> none;
    const auto it = by.constFind(key);
    return it == by.constEnd() ? none : *it;
}

// The one word of the course that `word`, which it does not know, is a slip
// of typing away from (see everydayForm); empty for none or more than one.
QString slipOf(const QString& word, const Index& index) {
    const Vocabulary& v = index.english;
    const QStringList candidates = inflectionCandidates(word);
    if (word.size() > maxWordChars || !isLowerAscii(word) || index.lexicon.contains(word) || fillers().contains(word) ||
        guardWords().contains(word) || everydayFillers().contains(word))
        return {};
    // A letter typed twice (maa, khongg, aggent) makes the course's word that
    // has it once, in either language.
    for (qsizetype k = 1; k < word.size(); ++k)
        if (word[k] == word[k - 1]) {
            const QString once = QString(word).remove(k, 1);
            if (once.size() >= 2 && index.lexicon.contains(once))
                return once;
        }
    // A letter left out of a Vietnamese syllable of the course or of its
    // everyday forms (rieg, nap for nháp, ngui for người) makes that
    // syllable, when only one has it.
    if (word.size() >= 3) {
        const QStringView typed(word);
        QString dropped;
        bool several = false;
        const auto consider = [&](const QString& known) {
            if (known.size() != word.size() + 1 || known[0] != word[0] || v.words.contains(known))
                return;
            // The first letter where they part is the one left out.
            qsizetype p = 1;
            while (p < typed.size() && known[p] == typed[p])
                ++p;
            if (QStringView(known).mid(p + 1) != typed.mid(p))
                return;
            several = several || (!dropped.isEmpty() && dropped != known);
            dropped = known;
        };
        for (const QString& known : index.lexicon)
            consider(known);
        // Not a syllable of the forms itself (chủ is no chưa).
        if (!formWords().contains(word))
            for (const QString& known : bucketOf(vietnameseFormWords(), {word.size() + 1, word[0]}))
                consider(known);
        if (several)
            return {};
        if (!dropped.isEmpty())
            return dropped;
    }
    // So does one typed with two neighbours swapped (nhna) or with the tone
    // key of Telex typing left after it (chayj).
    if (word.size() >= 4) {
        QString meant;
        bool several = false;
        const auto consider = [&](const QString& known) {
            if (!index.lexicon.contains(known) || v.words.contains(known) || known == meant)
                return;
            several = several || !meant.isEmpty();
            meant = known;
        };
        for (qsizetype k = 0; k + 1 < word.size(); ++k)
            if (word[k] != word[k + 1]) {
                QString swapped = word;
                std::swap(swapped[k], swapped[k + 1]);
                consider(swapped);
            }
        if (QStringView(u"sfrxj").contains(word.back()))
            consider(word.chopped(1));
        if (!meant.isEmpty() && !several)
            return meant;
    }
    QString found;
    // Takes `known` for the word meant; false when another was taken first.
    const auto take = [&found](const QString& known) {
        if (!found.isEmpty() && found != known)
            return false;
        found = known;
        return true;
    };
    // Three letters and no vowel make no word: the one word of four letters
    // of the course that has it with a vowel dropped (fnd, wrk).
    if (word.size() == 3) {
        if (std::any_of(word.begin(), word.end(), [](QChar c) { return isVowel(c.unicode()); }))
            return {};
        for (const QString& known : v.words) {
            if (known.size() != 4 || known[0] != word[0])
                continue;
            for (qsizetype k = 1; k < 4; ++k)
                if (isVowel(known[k].unicode()) && QString(known).remove(k, 1) == word && !take(known))
                    return {};
        }
        return found;
    }
    if (word.size() < 4)
        return {};
    // A slip in a longer word of no weight (shoud, wheter, plese), or in one
    // said around a question (anywere), makes it that word, for the reading
    // to leave out or tolerate.
    static const QStringList weightless = [] {
        QStringList words;
        for (QStringView w : fillers())
            if (w.size() >= 5)
                words.append(w.toString());
        for (const QString& w : everydayFillers())
            if (w.size() >= 5)
                words.append(w);
        for (const QString& w : looseWords())
            if (w.size() >= 6)
                words.append(w);
        return words;
    }();
    for (const QString& typed : QStringList{word} + candidates) {
        if (typed.size() < 4)
            continue;
        // So does a slip in a word that asks (whre, whcih).
        if (typed == word)
            for (const QString& known : questionWords())
                if (known.size() >= 5 && known[0] == typed[0] && typingSteps(typed, known) == 1 && !take(known))
                    return {};
        if (typed == word && typed.size() >= 5)
            for (const QString& known : weightless)
                if (known[0] == typed[0] && typingSteps(typed, known) == 1 && !take(known))
                    return {};
        bool several = false;
        // `known`, or the word of the course it is the bare form of (invite
        // for inviting), stands for `meant`.
        const auto consider = [&](const QString& known, const QString& meant) {
            if (known.size() < 4 || known[0] != typed[0] || typingSteps(typed, known) != 1)
                return;
            // A changed letter in a short word makes another word too often
            // (word for work, date for data).
            if (known.size() == typed.size() && typed.size() < 5) {
                QString a = typed, b = known;
                std::sort(a.begin(), a.end());
                std::sort(b.begin(), b.end());
                if (a != b)
                    return;
            }
            // The slip of a word and of its plural (agnets: agents, agent)
            // is one slip; the first found stands.
            if (!found.isEmpty() && found != meant && !inflectionCandidates(found).contains(meant) &&
                !inflectionCandidates(meant).contains(found))
                several = true;
            if (found.isEmpty())
                found = meant;
        };
        for (const QString& known : bucketOf(v.wordsByFirst, typed[0]))
            consider(known, known);
        if (found.isEmpty())
            for (const auto& [base, meant] : bucketOf(v.basesByFirst, typed[0]))
                consider(base, meant);
        if (several)
            return {};
    }
    // Two letters left out of a long word of the course (norstar) make it,
    // when only one has them.
    if (found.isEmpty() && word.size() >= 6)
        for (const QString& known : bucketOf(v.wordsByFirst, word[0])) {
            if (known.size() != word.size() + 2 || known.size() < 8)
                continue;
            qsizetype k = 0;
            for (const QChar c : known)
                if (k < word.size() && word[k] == c)
                    ++k;
            if (k == word.size() && !take(known))
                return {};
        }
    // Else a slip in a longer word of the everyday forms (automaticaly,
    // othes for others). A word of five letters that a form only lengthens
    // is most often a word of its own (grade, grader).
    if (found.isEmpty() && word.size() >= 5)
        for (const QString& known : bucketOf(longFormWords(), word[0]))
            if (typingSteps(word, known) == 1 &&
                (word.size() > 5 || (!formWords().contains(word) && !known.startsWith(word))) && !take(known))
                return {};
    return found;
}

// The word of the vocabulary that `word` is a form of, read more widely than
// formOf: the base of any inflection the course has (asked for asks, runs
// for running), or the one word of the course that it is a slip of typing
// away from (a letter added, dropped or swapped with its neighbour, or,
// in a word of five letters or more, changed; never the first). Else the
// word itself.
QString everydayForm(const QString& word, const Index& index) {
    if (std::optional<QString> known = knownForm(word, index.english))
        return *known;
    const QString slip = slipOf(word, index);
    return slip.isEmpty() ? word : slip;
}

// The ways of reading a question's everyday words, each with its keys read
// as the course's words; every word is looked up once.
struct Everyday {
    QList<QStringList> readings;
    QList<Keys> wanted;
    // A "not" was read through, which only a yes/no question answers alike.
    bool yesNoOnly = false;
};

// Every word of the everyday forms.
const QSet<QString>& formWords() {
    static const QSet<QString> words = [] {
        QSet<QString> all;
        for (const EverydayForm& form : everydayForms())
            for (const QString& word : form.words)
                all.insert(word);
        return all;
    }();
    return words;
}

// The words of six letters or more of the everyday forms, by their first
// letter: a slip is looked for among those alone.
const QHash<QChar, QStringList>& longFormWords() {
    static const QHash<QChar, QStringList> words = [] {
        QHash<QChar, QStringList> by;
        for (const QString& word : formWords())
            if (word.size() >= 6)
                by[word[0]].append(word);
        return by;
    }();
    return words;
}

// The words of the everyday forms read only in Vietnamese, its syllables,
// by their length and first letter: a slip is looked for among those alone.
const QHash<QPair<qsizetype, QChar>, QStringList>& vietnameseFormWords() {
    static const QHash<QPair<qsizetype, QChar>, QStringList> words = [] {
        QSet<QString> all;
        for (const EverydayForm& form : everydayForms())
            if (form.onlyVietnamese)
                for (const QString& word : form.words)
                    all.insert(word);
        QHash<QPair<qsizetype, QChar>, QStringList> by;
        for (const QString& word : all)
            if (!word.isEmpty())
                by[{word.size(), word[0]}].append(word);
        return by;
    }();
    return words;
}

// Whether the text's closing marks ("?", "?!", "!?") hold a question mark.
bool closesAsking(const QString& text) {
    for (qsizetype i = text.size() - 1; i >= 0 && (text[i].isSpace() || text[i].isPunct()); --i)
        if (text[i] == u'?')
            return true;
    return false;
}

// `marked`: the text closes with a question mark.
Everyday readEveryday(const QStringList& loose, bool vietnamese, bool marked, const Index& index) {
    Everyday e;
    // A slip in a word is mended before the forms are read, so that a form
    // with a slip in it (reveiw my change) is still read as that form.
    QStringList mended = loose;
    // Vietnamese typed short ("ng khac ko doc dc") is read as written out,
    // so that the forms of the words written out read it too.
    if (vietnamese) {
        static const QHash<QString, QString> shorthand = {{"ko", "khong"}, {"k", "khong"}, {"dc", "duoc"},
                                                          {"ng", "nguoi"}, {"j", "gi"},    {"lm", "lam"},
                                                          {"vt", "viet"}};
        for (QString& word : mended)
            if (const auto it = shorthand.constFind(word); it != shorthand.constEnd())
                word = *it;
    }
    // A word of no known form and no slip reads as itself below.
    QHash<QString, QString> seen;
    for (QString& word : mended) {
        // An English word of the course typed without its final e (chang for
        // change) is that word, though it may also be a Vietnamese syllable
        // (chẳng), which only a Vietnamese text means.
        if (!vietnamese && word.size() >= 4 && !fillers().contains(word) && !knownForm(word, index.english)) {
            if (const std::optional<QString> known = knownForm(word + u'e', index.english)) {
                word = *known;
                continue;
            }
            // And so is a word of the everyday forms (writ for write).
            if (!formWords().contains(word) && formWords().contains(word + u'e')) {
                word += u'e';
                continue;
            }
        }
        if (knownForm(word, index.english) || formWords().contains(word))
            continue;
        if (QString slip = slipOf(word, index); !slip.isEmpty())
            word = std::move(slip);
        else
            seen.insert(word, wordFold(word).toString());
    }
    // A word that is none of the course's in any form, and no filler: a name.
    const auto isName = [&](const QString& w) {
        return !fillers().contains(w) && !everydayFillers().contains(w) && !index.lexicon.contains(w) &&
               !formWords().contains(w) && !knownForm(w, index.english);
    };
    // "The finance community" names a community by its name: another one.
    for (qsizetype i = 1; !vietnamese && i + 1 < mended.size(); ++i)
        if (mended[i + 1] == u"community" &&
            (mended[i - 1] == u"the" || mended[i - 1] == u"our" || mended[i - 1] == u"their") && isName(mended[i])) {
            mended[i - 1] = QStringLiteral("another");
            mended.remove(i);
        }
    // "I invited Bob, can he see the sales community?": whom one invites by
    // name is someone, and the "he" or "she" after it is them.
    static const QSet<QString> inviting = {"invite", "invited", "inviting", "invites"};
    static const QSet<QString> persons = {"he", "she", "him", "her"};
    // Only where someone invites: not "an invite lets people in".
    static const QSet<QString> inviters = {"i", "we", "you", "just", "already", "have", "had"};
    for (qsizetype i = 0; !vietnamese && i + 1 < mended.size(); ++i) {
        if (!inviting.contains(mended[i]) || (i > 0 && !inviters.contains(mended[i - 1])) || !isName(mended[i + 1]))
            continue;
        mended[i + 1] = QStringLiteral("someone");
        for (qsizetype j = i + 2; j < mended.size(); ++j)
            if (persons.contains(mended[j]))
                mended[j] = QStringLiteral("them");
        break;
    }
    // So does "cộng đồng (của) kế toán": a community named by what it does.
    // The name ends at whose it is (mình, tôi), at "khác", or at the verb or
    // particle that follows it.
    static const QSet<QString> nameEnds = {"minh", "toi", "chung", "ban",  "em",   "anh",   "chi", "ho",
                                           "khac", "nay", "moi",   "dang", "co",   "tu",    "bi",  "se",
                                           "van",  "ma",  "la",    "va",   "kieu", "nghia", "roi", "thuc"};
    for (qsizetype i = 0; vietnamese && i + 2 < mended.size(); ++i) {
        if (mended[i] != u"cong" || mended[i + 1] != u"dong")
            continue;
        qsizetype j = i + 2;
        if (mended[j] == u"cua")
            ++j;
        qsizetype end = j;
        // "Bán hàng" (sales) names it too; "bạn" folds alike.
        const auto ends = [&](qsizetype k) {
            if (mended[k] == u"ban" && k + 1 < mended.size() && mended[k + 1] == u"hang")
                return false;
            // So does a word of the course's: "cộng đồng duyệt cho em" (the
            // community reviews it for me) names no community.
            return nameEnds.contains(mended[k]) || fillers().contains(mended[k]) ||
                   everydayFillers().contains(mended[k]) || guardWords().contains(mended[k]) ||
                   index.lexicon.contains(mended[k]);
        };
        while (end < mended.size() && !ends(end))
            ++end;
        if (end > j) {
            mended.remove(i + 2, end - (i + 2));
            mended.insert(i + 2, QStringLiteral("khac"));
        }
    }
    for (const QStringList& reading : everydayReadings(mended, vietnamese, marked, &e.yesNoOnly)) {
        Keys out;
        for (const QString& key : keywords(reading)) {
            // Read as no word before a slip could make one of it ("trên" is no "triển").
            if (everydayFillers().contains(key))
                continue;
            auto it = seen.constFind(key);
            if (it == seen.constEnd())
                it = seen.insert(key, wordFold(everydayForm(key, index)).toString());
            if (!fillers().contains(*it) && !everydayFillers().contains(*it))
                out.append(*it);
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        e.readings.append(reading);
        e.wanted.append(out);
    }
    return e;
}

// As form, with the words read as everydayForm reads them.
QStringList everydayWhole(const QStringList& reading, const Index& index) {
    QStringList out;
    out.reserve(reading.size());
    for (const QString& token : reading) {
        if (token == u"a" || token == u"an" || token == u"the")
            continue;
        out.append(token == u"are" ? QStringLiteral("is") : wordFold(everydayForm(token, index)).toString());
    }
    return out;
}

// Takes `hit` as the one question found, unless another was: false then.
bool agreesWith(std::optional<QuibCourse::Hit>& found, const QuibCourse::Hit& hit) {
    if (found && (found->lesson != hit.lesson || found->index != hit.index))
        return false;
    found = hit;
    return true;
}

// A reading that names only some of a question's words and asks with
// another question word ("how do I release it" of "what if the new version
// breaks the workflow") asks another thing of those words; a learner may
// still ask of fewer of the things a question lists. "Where do I turn it on"
// asks how, of the place it is done.
// "What information do I put in it" asks which, not where it goes.
bool asksWhich(const QStringList& reading) {
    static const QSet<QString> places = {"place", "places", "location", "spot"};
    return !reading.isEmpty() && reading.first() == u"what" && !reading.contains(QStringLiteral("where")) &&
           std::none_of(reading.begin(), reading.end(), [](const QString& w) { return places.contains(w); });
}

bool asksOtherOf(const QStringList& reading, const Keys& wanted, const Index& index, const QuibCourse::Hit& hit) {
    if (reading.isEmpty() || !questionWords().contains(reading.first()))
        return false;
    // "Which" asks what.
    const auto asked = [&reading](const QString& word) {
        return reading.contains(word) || (word == u"what" && reading.contains(QStringLiteral("which"))) ||
               (word == u"how" && reading.contains(QStringLiteral("where")));
    };
    const bool which = asksWhich(reading);
    for (const Entry* entry : entriesOf(index, hit))
        if (!entry->words.isEmpty() && questionWords().contains(entry->words.first()) && !asked(entry->words.first()) &&
            ((wanted.size() < entry->stems.size() && entry->listed.empty()) ||
             (which && entry->words.first() == u"where")))
            return true;
    return false;
}

// The words a clause points back with: "how do I turn it into a brief",
// "what is one".
const QSet<QString>& pointingWords() {
    static const QSet<QString> words = {"it", "its", "that", "this", "them", "they", "those", "these", "one"};
    return words;
}

// A reading that says the learner does what a question has the AI do
// ("em tự duyệt được không": may I approve it myself), or names neither the
// AI nor what it approves ("tự review được không"), asks of the learner, not
// of the AI; the Vietnamese "tự" (by itself) is all they share.
bool asksOfTheLearner(const QStringList& reading, const Keys& wanted, const Index& index, const QuibCourse::Hit& hit) {
    // Not the English "I": the recognizer hears "an AI" so.
    static const QSet<QString> learner = {"toi", "em", "minh"};
    static const QString ai = QStringLiteral("ai");
    static const QString agent = QStringLiteral("agent");
    const auto has = [&wanted](const QString& key) { return std::binary_search(wanted.begin(), wanted.end(), key); };
    // "ai được duyệt cho mình" asks who may approve it, not the AI.
    bool asksWho = false;
    for (qsizetype i = 0; i + 1 < reading.size(); ++i)
        asksWho = asksWho || (reading[i] == ai && reading[i + 1] == u"duoc");
    if (has(ai) && !asksWho)
        return false;
    const bool learnerDoes =
        std::any_of(reading.begin(), reading.end(), [](const QString& w) { return learner.contains(w); });
    if (!learnerDoes && has(agent))
        return false;
    // In the English half "ai" is the AI; in the Vietnamese it is also "who".
    const auto entries = entriesOf(index, hit);
    if (entries.empty())
        return false;
    if (std::binary_search(entries[0]->stems.begin(), entries[0]->stems.end(), ai))
        return true;
    // "What knowledge do I need before I start" asks what the learner
    // needs, not what an agent is given; "it" may still be the agent.
    static const QSet<QString> learnerSays = {"i", "we", "toi", "em", "minh"};
    return !has(agent) && std::binary_search(entries[0]->stems.begin(), entries[0]->stems.end(), agent) &&
           std::any_of(reading.begin(), reading.end(), [](const QString& w) { return learnerSays.contains(w); }) &&
           std::none_of(reading.begin(), reading.end(), [](const QString& w) { return pointingWords().contains(w); });
}

// The FAQ that the question in the learner's everyday words clearly asks;
// every way of reading its forms that finds one must find the same.
std::optional<QuibCourse::Hit> searchEveryday(const QuibCourse& course, const Index& index, const Everyday& e, bool vi,
                                              Asks asks) {
    std::optional<QuibCourse::Hit> found;
    for (qsizetype r = 0; r < e.readings.size(); ++r) {
        const QStringList& reading = e.readings[r];
        const Keys& wanted = e.wanted[r];
        // "are people already using them" names only who and "them", and
        // "what should I give them" only the giving: no thing of the course's.
        static const QSet<QString> noThing = {"someone", "them", "they", "it", "grant", "have"};
        if (std::all_of(wanted.begin(), wanted.end(), [](const QString& w) { return noThing.contains(w); }))
            continue;
        const QStringList whole = wanted.size() < 2 ? everydayWhole(reading, index) : QStringList();
        auto hit = searchTokens(course, index, reading, whole, wanted, vi, Forms::stems, asks, e.yesNoOnly);
        if (hit && (asksOtherOf(reading, wanted, index, *hit) || asksOfTheLearner(reading, wanted, index, *hit)))
            hit.reset();
        if (hit && !agreesWith(found, *hit))
            return std::nullopt;
    }
    return found;
}

// The one FAQ whose every keyword the question has, with a single word more
// that is no guard word: near enough to offer, not to answer.
std::optional<QuibCourse::Hit> oneWordMore(const QuibCourse& course, const Index& index, const Everyday& e, bool vi) {
    std::optional<std::pair<qsizetype, qsizetype>> found;
    for (const Keys& wanted : e.wanted) {
        for (qsizetype li = 0; li < course.lessons.size(); ++li)
            for (int side = 0; side < 2; ++side) {
                const auto& entries = index.lessons[li][side];
                for (qsizetype fi = 0; fi < qsizetype(entries.size()); ++fi) {
                    const Keys& have = entries[fi].stems;
                    if (have.size() < 2 || wanted.size() != have.size() + 1 || !subset(have, wanted))
                        continue;
                    if (e.yesNoOnly && !answersYesOrNo(index, li, fi))
                        continue;
                    const auto extra = std::find_if(wanted.begin(), wanted.end(), [&](const QString& w) {
                        return !std::binary_search(have.begin(), have.end(), w);
                    });
                    if (extra == wanted.end() || guardWords().contains(*extra))
                        continue;
                    if (found && *found != std::pair(li, fi))
                        return std::nullopt;
                    found = std::pair(li, fi);
                }
            }
    }
    if (!found || found->second >= course.lessons[found->first].copy(vi).faqs.size())
        return std::nullopt;
    return hitAt(course, found->first, found->second, vi);
}

// Words a learner adds around a question without asking another: where on
// the screen, when, how much.
const QSet<QString>& looseWords() {
    // Among them when something happened, as dropSaidAround reads it.
    static const QSet<QString> words = {
        "anywhere", "somewhere", "everywhere", "section",   "page",     "tab",     "menu",      "screen",
        "panel",    "area",      "place",      "part",      "button",   "list",    "option",    "possible",
        "once",     "say",       "sidebar",    "toolbar",   "window",   "thing",   "things",    "stuff",
        "right",    "first",     "correctly",  "properly",  "safely",   "around",  "back",      "all",
        "any",      "some",      "own",        "each",      "every",    "more",    "much",      "many",
        "too",      "very",      "like",       "something", "anything", "there",   "way",       "ways",
        "muc",      "hiding",    "side",       "bar",       "note",     "notes",   "file",      "files",
        "docs",     "documents", "yesterday",  "tomorrow",  "tonight",  "morning", "afternoon", "evening",
        "week",     "hom",       "ago",        "hour",      "hours",    "minutes", "days",      "left",
        "top",      "bottom",    "corner",     "spot",      "smth",     "sth",     "located",
    };
    return words;
}

// Words that change what is asked when added: how often, how, except.
bool narrows(const QString& word) {
    static const QSet<QString> words = {"always", "sometimes", "often",  "usually", "rarely", "ever",
                                        "only",   "without",   "except", "instead", "unless", "against"};
    // Of the words in -ly, those said around a question (properly) do not.
    return words.contains(word) || guardWords().contains(word) ||
           (word.size() >= 5 && word.endsWith(u"ly") && !looseWords().contains(word));
}

// The course's kinds of thing: each in its two Vietnamese words, folded,
// and the English word of the course's wording ("Tìm mục Agents ở đâu?"
// asks of agents).
struct Kind {
    QString first;
    QString second;
    QString english;
};

const QList<Kind>& courseKinds() {
    static const QList<Kind> kinds = {{"tac", "nhan", "agents"},     {"mo", "dun", "module"},
                                      {"cong", "dong", "community"}, {"kho", "ma", "repository"},
                                      {"ban", "nhap", "draft"},      {"luoc", "do", "schema"}};
    return kinds;
}

// The kinds of thing that Vietnamese words put something inside ("trong
// kho mã"), as indexes into courseKinds().
QList<qsizetype> kindsInside(const QStringList& words) {
    QList<qsizetype> found;
    const QList<Kind>& kinds = courseKinds();
    for (qsizetype k = 0; k + 2 < words.size(); ++k)
        for (qsizetype n = 0; words[k] == u"trong" && n < kinds.size(); ++n)
            if (words[k + 1] == kinds[n].first && words[k + 2] == kinds[n].second)
                found.append(n);
    return found;
}

// The FAQ whose every weighty keyword the question in everyday words has,
// with the learner's other words tolerated: words that join or point,
// words said around a question, and, beside a question of three weighty
// keywords or more, a few others. Never past a word that narrows the
// question or negates it; the best must lead the next clearly.
std::optional<QuibCourse::Hit> searchCovering(const QuibCourse& course, const Index& index, const Everyday& e, bool vi,
                                              Asks asks) {
    std::vector<double> best(course.lessons.size() * 3, 0.0);
    // Of each Vietnamese wording: what it puts things inside, and whether
    // its "tác nhân AI" is an agent, "AI" said or not.
    std::vector<QList<qsizetype>> inside(best.size());
    std::vector<char> aiAgent(best.size(), 0);
    for (qsizetype li = 0; li < course.lessons.size(); ++li) {
        const auto& entries = index.lessons[li][1];
        for (qsizetype fi = 0; fi < qsizetype(entries.size()) && fi < 3; ++fi) {
            const QStringList& wording = entries[fi].words;
            inside[li * 3 + fi] = kindsInside(wording);
            for (qsizetype k = 2; k < wording.size(); ++k)
                if (wording[k] == u"ai" && wording[k - 1] == u"nhan" && wording[k - 2] == u"tac")
                    aiAgent[li * 3 + fi] = 1;
        }
    }
    for (qsizetype r = 0; r < e.wanted.size(); ++r) {
        const Keys& wanted = e.wanted[r];
        const QStringList& reading = e.readings[r];
        const QList<qsizetype> readInside = kindsInside(reading);
        // Asking where a thing is asks where to find it.
        const bool asksWhere = reading.contains(QStringLiteral("where"));
        // A situation told before "what do we do" ("we released version 2
        // and now nobody can finish") tells more than it asks: of a question
        // of what if, every word must be in it, and the rest is the story.
        // The "if" is a word of no weight by now.
        const bool situation = reading.size() > 3 && (reading[0] == u"what" || reading[0] == u"neu");
        const bool asksWhereVI = reading.contains(QStringLiteral("dau"));
        const bool which = asksWhich(reading);
        for (qsizetype li = 0; li < course.lessons.size(); ++li)
            for (int side = 0; side < 2; ++side) {
                const auto& entries = index.lessons[li][side];
                for (qsizetype fi = 0; fi < qsizetype(entries.size()) && fi < 3; ++fi) {
                    // What a thing is may be asked of any question it covers.
                    if ((asks == Asks::who && !asksAlike(index, li, fi, asks)) ||
                        (e.yesNoOnly && !answersYesOrNo(index, li, fi)))
                        continue;
                    if (which && side == 0 && !entries[fi].words.isEmpty() && entries[fi].words.first() == u"where")
                        continue;
                    const Keys& have = entries[fi].stems;
                    const auto asked = [&](const QString& key) {
                        return std::binary_search(wanted.begin(), wanted.end(), key) || (asksWhere && key == u"find") ||
                               (asksWhereVI && key == u"tim");
                    };
                    // Of the things a question lists, those asked weigh; one
                    // at least must be.
                    const auto& listed = entries[fi].listed;
                    const auto inList = [&](const QString& key) {
                        return std::any_of(listed.begin(), listed.end(), [&](const Keys& thing) {
                            return std::binary_search(thing.begin(), thing.end(), key);
                        });
                    };
                    qsizetype weighty = 0;
                    bool covered = true;
                    qsizetype thingsAsked = 0;
                    for (const Keys& thing : listed)
                        if (std::all_of(thing.begin(), thing.end(), asked)) {
                            ++thingsAsked;
                            weighty += thing.size();
                        }
                    if (!listed.empty() && thingsAsked == 0)
                        continue;
                    // "Tạo kho mã bên trong tác nhân" puts another kind of
                    // thing inside than the question does.
                    const QList<qsizetype>& own = inside[li * 3 + fi];
                    if (side == 1 && !own.isEmpty() &&
                        std::any_of(readInside.begin(), readInside.end(),
                                    [&](qsizetype kind) { return !own.contains(kind); }))
                        continue;
                    const bool agentOfAI = side == 1 && aiAgent[li * 3 + fi];
                    for (const QString& key : have) {
                        // "Who can ..." is answered for "can I ..." too.
                        // Nor need a learner say where on the screen it is.
                        if (joiningWords().contains(key) || key == u"who" || inList(key) ||
                            looseWords().contains(key) || (agentOfAI && key == u"ai"))
                            continue;
                        ++weighty;
                        covered = covered && asked(key);
                    }
                    // A question of one weighty keyword is found only by
                    // that keyword alone, asked with the same first word,
                    // and "what is" with no word of what to do: "what
                    // should the community do" asks no "what is a community".
                    static const QSet<QString> modals = {"should", "can",   "could", "would", "will",
                                                         "must",   "shall", "might", "may"};
                    const auto& words = entries[fi].words;
                    // Nor does "what was in it" ask what it is.
                    static const QSet<QString> within = {"in", "inside", "into", "on"};
                    const bool whatIs = words.size() > 1 && words[1] == u"is";
                    bool asksWithin = false;
                    for (qsizetype j = 0; whatIs && j + 1 < reading.size(); ++j)
                        asksWithin = asksWithin || (within.contains(reading[j]) &&
                                                    std::binary_search(have.begin(), have.end(), reading[j + 1]));
                    const bool asksToDo =
                        !words.isEmpty() && words.first() == u"what" &&
                        (asksWithin || std::any_of(reading.begin(), reading.end(),
                                                   [](const QString& w) { return modals.contains(w); }));
                    // Nor does "nên cho cộng đồng ăn gì" (what to feed it) ask "cộng đồng là gì".
                    const bool whatItIs =
                        side == 1 && words.size() > 2 && words[words.size() - 2] == u"la" && words.back() == u"gi";
                    if (!covered || weighty < 1 ||
                        (weighty == 1 && (wanted != have || words.isEmpty() || !reading.contains(words.first()) ||
                                          asksToDo || (whatItIs && !reading.contains(QStringLiteral("la"))))))
                        continue;
                    const bool story = situation && words.size() > 1 &&
                                       ((words[0] == u"what" && words[1] == u"if") || words[0] == u"neu");
                    qsizetype loose = 0;
                    qsizetype other = 0;
                    bool refused = false;
                    for (const QString& word : wanted) {
                        // "Bật ở đâu" (where to turn it on) asks how, with the word that asks where.
                        if (std::binary_search(have.begin(), have.end(), word) || joiningWords().contains(word) ||
                            (asksWhereVI && word == u"dau"))
                            continue;
                        // A story's words are the story's.
                        if (narrows(word) && !story)
                            refused = true;
                        else if (looseWords().contains(word))
                            ++loose;
                        else
                            ++other;
                    }
                    if (refused || (other > std::max<qsizetype>(weighty - 2, 0) && !story) ||
                        (weighty == 1 && loose > 0))
                        continue;
                    const double score = double(weighty) / (double(weighty) + double(other) + 0.5 * double(loose));
                    double& b = best[li * 3 + fi];
                    b = std::max(b, score);
                }
            }
    }
    qsizetype top = -1;
    double second = 0;
    for (qsizetype k = 0; k < qsizetype(best.size()); ++k) {
        if (best[k] <= 0)
            continue;
        if (top < 0 || best[k] > best[top]) {
            if (top >= 0)
                second = std::max(second, best[top]);
            top = k;
        } else {
            second = std::max(second, best[k]);
        }
    }
    if (top < 0 || !(best[top] - second > minLead))
        return std::nullopt;
    const qsizetype li = top / 3;
    const qsizetype fi = top % 3;
    if (fi >= course.lessons[li].copy(vi).faqs.size())
        return std::nullopt;
    return hitAt(course, li, fi, vi);
}

bool isClosing(char32_t c) {
    return c < 0x80 && std::u16string_view(closingConsonants).find(char16_t(c)) != std::u16string_view::npos;
}

// Insertions plus deletions of a shortest edit without substitutions.
qsizetype editSteps(const QList<uint>& a, const QList<uint>& b) {
    std::vector<qsizetype> row(b.size() + 1, 0);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        qsizetype diagonal = 0;
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const qsizetype above = row[j];
            row[j] = a[i - 1] == b[j - 1] ? diagonal + 1 : std::max(row[j], row[j - 1]);
            diagonal = above;
        }
    }
    return a.size() + b.size() - 2 * row[b.size()];
}

QList<uint> withoutVowels(const QList<uint>& word) {
    QList<uint> out;
    for (uint c : word)
        if (!isVowel(c))
            out.append(c);
    return out;
}

QString spelledAlike(const QString& word) {
    QString s = word;
    s.replace(QStringLiteral("tr"), QStringLiteral("ch"));
    s.replace(u'y', u'i');
    return s;
}

// The heard tokens are one word away from the question's. Tokens hold no
// combining marks, so a code point is a character here.
bool near(const QStringList& words, const Entry& entry, bool vi) {
    const QStringList& q = entry.words;
    if (words.size() != q.size() && words.size() != q.size() + 1)
        return false;
    qsizetype i = 0;
    while (i < q.size() && q[i] == words[i])
        ++i;
    if (i == q.size())
        return false;
    const QString& expected = q[i];
    const QString& heard = words[i];
    if (guardWords().contains(expected) || guardWords().contains(heard))
        return false;
    const QList<uint> e = expected.toUcs4();
    const QList<uint> h = heard.toUcs4();
    const auto isLabel = [&](qsizetype k) { return k >= 0 && k < qsizetype(entry.label.size()) && entry.label[k]; };

    if (words.size() == q.size()) {
        if (!std::equal(words.begin() + i + 1, words.end(), q.begin() + i + 1))
            return false;
        if (std::min(e.size(), h.size()) < 2 || std::max(e.size(), h.size()) > maxWordChars)
            return false;
        const qsizetype n = editSteps(e, h);
        if (e[0] == h[0] && e.size() > 3 && n == 1)
            return true;
        if (!vi || q.size() <= 6)
            return false;
        if (e[0] == h[0] && e[1] == h[1] && n <= 2)
            return true;
        if (withoutVowels(e) == h && n <= 2)
            return true;
        if (spelledAlike(expected) == spelledAlike(heard))
            return true;
        return isLabel(i) && e[0] == h[0] && h.size() == 3 && isVowel(h[1]) && isVowel(h[2]);
    }

    // One word of the question heard as two: an English label said as two
    // Vietnamese syllables, right after a word with a misheard final consonant.
    if (!vi || i == 0 || i + 3 >= q.size())
        return false;
    if (!isLabel(i + 1))
        return false;
    if (e.size() != 3 || h.size() != 3 || e[0] != h[0])
        return false;
    if (!isClosing(e[2]) || !isClosing(h[2]))
        return false;
    if (!std::equal(words.begin() + i + 3, words.end(), q.begin() + i + 2))
        return false;
    const QList<uint> a = q[i + 1].toUcs4();
    const QString& second = words[i + 2];
    const QList<uint> b1 = words[i + 1].toUcs4();
    const QList<uint> b2 = second.toUcs4();
    const bool onset = a[1] == u'g' && (a[2] == u'e' || a[2] == u'i' || a[2] == u'y');
    if (onset && !second.startsWith(QStringLiteral("gi")))
        return false;
    if (b1.size() != 2 || !isVowel(b1[0]) || !isVowel(b1[1]))
        return false;
    if (b2.size() != 3 || guardWords().contains(second))
        return false;
    return a[0] == b1[0] && a[1] == b2[0];
}

// Letters, spaces, hyphens and commas only, judged per user-perceived
// character.
bool plainWords(const QString& core) {
    const auto plain = [](QChar c) { return c == u' ' || c == u'-' || c == u','; };
    if (isAscii(core))
        return std::all_of(core.begin(), core.end(), [&](QChar c) { return plain(c) || c.isLetter(); });
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, core);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end > 0; start = end, end = finder.toNextBoundary()) {
        const QStringView character = QStringView(core).mid(start, end - start);
        if (character.size() == 1 && plain(character[0]))
            continue;
        qsizetype i = 0;
        if (!isAlphabetic(codePointAt(character, i)))
            return false;
    }
    return true;
}

QString singleSpaced(const QString& text) {
    return text.split(u' ', Qt::SkipEmptyParts).join(u' ');
}

// The text without its format characters, which the fold drops too.
QString withoutFormat(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype start = i;
        if (!isFormat(codePointAt(text, i)))
            out.append(QStringView(text).mid(start, i - start));
    }
    return out;
}

// The one FAQ question of the language asked for that the tokens are a
// single word away from, or that an alias leads to.
std::optional<QuibCourse::Hit> nearTokens(const QuibCourse& course, const Index& index, const QStringList& words,
                                          bool vi, bool alias) {
    if (words.size() < minWords || words.size() > maxWords)
        return std::nullopt;
    if (std::any_of(words.begin(), words.end(), [](const QString& w) { return utf8Bytes(w) > maxWordBytes; }))
        return std::nullopt;

    std::optional<QuibCourse::Hit> candidate;
    for (qsizetype li = 0; li < course.lessons.size(); ++li) {
        const auto& faqs = course.lessons[li].copy(vi).faqs;
        const auto& entries = index.lessons[li][vi ? 1 : 0];
        for (qsizetype fi = 0; fi < faqs.size(); ++fi) {
            const Entry& entry = entries[fi];
            if (!entry.fits)
                continue;
            if ((alias && entry.isAliasTarget) || near(words, entry, vi)) {
                if (candidate)
                    return std::nullopt;
                candidate = hitAt(course, li, fi, vi);
            }
        }
    }
    return candidate;
}

// Letters, spaces, hyphens and commas, and one final "?" or ".": what a
// suggestion is made for.
bool ordinaryWords(const QString& question) {
    // Judged as the tokens are, without the invisible characters.
    QString core = withoutFormat(question).trimmed();
    if (core.endsWith(u'?') || core.endsWith(u'.'))
        core.chop(1);
    return plainWords(core);
}

// The near question to suggest, for a question of ordinary words.
std::optional<QuibCourse::Hit> nearQuestion(const QuibCourse& course, const Index& index, const QString& question,
                                            const QStringList& words, bool vi, bool withAliases = true) {
    // Judged as the tokens are, without the invisible characters.
    QString core = withoutFormat(question).trimmed();
    if (core.endsWith(u'?') || core.endsWith(u'.'))
        core.chop(1);
    if (!plainWords(core))
        return std::nullopt;
    const bool alias = withAliases && vi && vietnameseAliases().contains(singleSpaced(lowerComposed(core)));
    return nearTokens(course, index, words, vi, alias);
}

// Whether the question, read loosely, asks who or what.
Asks asksWho(const QString& question, const QStringList& words) {
    return asksWhoOrWhat(question, looseTokens(words).value_or(words));
}

// Whether a clause asks something itself: it ends with "?", opens with a
// question word or an auxiliary, or holds a Vietnamese word that asks.
bool asksItself(const QString& clause, const QStringList& words) {
    // With "j" and "ntn" typed for "gì" and "như thế nào".
    static const QSet<QString> vietnameseAsking = {"sao", "nao", "dau", "gi", "khong", "chua", "ko", "j", "ntn"};
    // Politeness alone (", please?") asks nothing, whatever its mark.
    static const QSet<QString> polite = {"please", "pls", "plz", "thanks", "thank", "you"};
    if (std::all_of(words.begin(), words.end(), [](const QString& w) { return polite.contains(w); }))
        return false;
    // "Yesterday I put a form into a channel maybe?" tells, unsure.
    if (words.size() > 3 && words.last() == u"maybe" && !questionWords().contains(words[0]) &&
        !auxiliaries().contains(words[0]))
        return false;
    if (closesAsking(clause))
        return true;
    // "..., or who is allowed to review it" asks as well.
    qsizetype first = 0;
    while (first < words.size() && (openers().contains(words[first]) || words[first] == u"or"))
        ++first;
    // And "if not, who may review it" and "otherwise, how ...".
    if (first + 2 < words.size() && words[first] == u"if" && words[first + 1] == u"not")
        first += 2;
    else if (first + 1 < words.size() && words[first] == u"otherwise")
        ++first;
    // A plea for an answer ("can someone explain", "please help") asks
    // nothing of its own.
    static const QSet<QString> pleas = {"can", "could", "someone", "somebody", "anyone", "you",
                                        "pls", "plz",   "please",  "explain",  "help",   "me",
                                        "it",  "this",  "that",    "simply",   "simple", "thanks"};
    if (std::all_of(words.begin() + first, words.end(), [](const QString& w) { return pleas.contains(w); }))
        return false;
    // A Vietnamese "cần" (needs) and "do" (because) fold to English auxiliaries.
    const bool foldedAuxiliary =
        (words.value(first) == u"can" || words.value(first) == u"do") && vietnameseContext(clause, words);
    if (first < words.size() && !foldedAuxiliary &&
        (questionWords().contains(words[first]) || auxiliaries().contains(words[first])))
        return true;
    // "Ai được review code của mình" asks who may.
    static const QSet<QString> may = {"duoc", "dc", "se", "phai"};
    if (words.size() > 2 && words[0] == u"ai" &&
        (may.contains(words[1]) || (words.size() > 3 && words[1] == u"co" && words[2] == u"the")))
        return true;
    // So does one that says what the learner doesn't know: "but I don't
    // know how to delete it", "no idea where".
    static const QSet<QString> knowing = {"know", "get", "understand", "sure", "idea", "wonder", "wondering"};
    for (qsizetype i = 1; i < words.size(); ++i)
        if (questionWords().contains(words[i]) && knowing.contains(words[i - 1]) &&
            (words[i - 1].startsWith(u"wonder") ||
             std::any_of(words.begin() + std::max<qsizetype>(0, i - 5), words.begin() + i - 1,
                         [](const QString& w) { return w == u"not" || w == u"dont" || w == u"no" || w == u"unsure"; })))
            return true;
    // "Không biết nó có đang chạy không" (I don't know if it is running) asks
    // whether it is.
    for (qsizetype i = 0; i + 3 < words.size(); ++i)
        if ((words[i] == u"khong" || words[i] == u"ko" || words[i] == u"chua") && words[i + 1] == u"biet" &&
            words[i + 2] != u"gi" &&
            std::any_of(words.begin() + i + 3, words.end(),
                        [](const QString& w) { return w == u"khong" || w == u"ko"; }) &&
            std::find(words.begin() + i + 2, words.end(), QStringLiteral("co")) != words.end())
            return true;
    // "Bắt đầu" (begin), "ban đầu" (at first) and "đầu tiên" (first) fold to
    // the "đâu" that asks where; "chưa" and "không" ask only at the end ("vẫn
    // chưa thấy" says not yet).
    static const QSet<QString>& closing = whetherWords();
    static const QSet<QString>& particles = closingParticles();
    // Nor do the "gì" and "nào" of "không thấy gì" and "chẳng thấy gì" (see
    // nothing) and "chưa có tác nhân nào" (no agent at all), nor the "đâu"
    // of "không thấy nó đâu cả" (can't find it anywhere); "... nằm ở đâu
    // hết" still asks where.
    static const QSet<QString> negating = {"chua", "khong", "ko", "chang", "cha"};
    const auto none = [&](qsizetype i) {
        const bool anywhere = words[i] == u"dau" && i + 1 < words.size() &&
                              (words[i + 1] == u"ca" || words[i + 1] == u"het") && (i == 0 || words[i - 1] != u"o");
        if (words[i] != u"gi" && words[i] != u"j" && words[i] != u"nao" && !anywhere)
            return false;
        // So does "cái nào cũng ..." (every one of them).
        if (words[i] == u"nao" && i + 1 < words.size() && words[i + 1] == u"cung")
            return true;
        for (qsizetype j = 0; j + 1 < i; ++j)
            if (negating.contains(words[j]) && (words[j + 1] == u"thay" || words[j + 1] == u"co"))
                return true;
        return false;
    };
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (!vietnameseAsking.contains(words[i]) ||
            (words[i] == u"dau" && ((i > 0 && (words[i - 1] == u"bat" || words[i - 1] == u"ban")) ||
                                    (i + 1 < words.size() && words[i + 1] == u"tien"))) ||
            none(i))
            continue;
        if (!closing.contains(words[i]) ||
            std::all_of(words.begin() + i + 1, words.end(), [](const QString& w) { return particles.contains(w); }))
            return true;
    }
    return false;
}

std::optional<QuibCourse::Hit> find(const QuibCourse& course, const Index& index, const QString& question,
                                    const QStringList& words, bool vi, Everyday* everyday, bool clauses = true,
                                    bool typed = true);

// Whether a clause only asks if the learner's own idea will do ("is my
// drive ok?", "my drive or somewhere else?"), after or before the question
// it follows up.
bool followsUp(const QStringList& words) {
    // "..., để trên drive cá nhân được không" (may I put it on my drive).
    static const QSet<QString> put = {"de", "luu", "bo", "cat", "dat"};
    static const QSet<QString> at = {"tren", "trong", "vao", "o"};
    static const QSet<QString> closing = {"khong", "ko", "k"};
    // So does "..., drive cá nhân được không".
    static const QSet<QString> places = {"drive", "dia", "cloud", "laptop"};
    const bool asksIfFine = words.size() >= 3 && closing.contains(words.last()) &&
                            (words[words.size() - 2] == u"duoc" || words[words.size() - 2] == u"dc");
    if (asksIfFine && ((words.size() >= 4 && put.contains(words[0]) && at.contains(words[1])) ||
                       std::any_of(words.begin(), words.end(), [](const QString& w) { return places.contains(w); })))
        return true;
    // And "..., nhưng không biết có được không" (but is that all right).
    static const QSet<QString> whether = {"nhung", "ma", "khong", "ko", "k", "biet", "co", "duoc", "dc", "lieu"};
    if (asksIfFine && words.contains(QStringLiteral("biet")) &&
        std::all_of(words.begin(), words.end(), [](const QString& w) { return whether.contains(w); }))
        return true;
    // And "..., cho hết luôn được không" (may I just give it everything) and
    // "..., maybe all of them to be safe?": the learner's own idea.
    static const QSet<QString> everything = {"cho",  "het", "luon", "tat", "ca",  "duoc",  "dc",  "khong",
                                             "ko",   "k",   "co",   "sao", "vay", "quyen", "no",  "chac",
                                             "tien", "a",   "anh",  "chi", "em",  "minh",  "cung"};
    if (words.size() >= 3 && (words.contains(QStringLiteral("het")) || words.contains(QStringLiteral("tat"))) &&
        std::all_of(words.begin(), words.end(), [](const QString& w) { return everything.contains(w); }))
        return true;
    static const QSet<QString> allOfThem = {"maybe", "all",    "of",   "them", "it",         "to",
                                            "be",    "safe",   "just", "give", "everything", "sure",
                                            "is",    "better", "ok",   "fine", "or"};
    if (words.size() >= 2 && words.size() <= 8 && words[0] == u"maybe" &&
        (words.contains(QStringLiteral("all")) || words.contains(QStringLiteral("everything"))) &&
        std::all_of(words.begin(), words.end(), [](const QString& w) { return allOfThem.contains(w); }))
        return true;
    // And "..., ok to just edit it live?": the learner's own idea of editing
    // it in place, which the answer to changing a schema tells not to do.
    static const QSet<QString> editing = {"edit", "change", "modify", "update", "alter"};
    static const QSet<QString> inPlace = {"live", "directly"};
    if (words.size() <= 8 && words.contains(QStringLiteral("just")) &&
        std::any_of(words.begin(), words.end(), [](const QString& w) { return editing.contains(w); }) &&
        std::any_of(words.begin(), words.end(), [](const QString& w) { return inPlace.contains(w); }))
        return true;
    // And "..., can I just edit the live table?" or "..., sửa thẳng vào bảng
    // được không" (may I edit the table directly): what the answer to
    // changing a schema tells not to do.
    static const QSet<QString> table = {"table", "tables", "bang"};
    static const QSet<QString> directly = {"live", "directly", "thang"};
    if (words.size() <= 10 &&
        std::any_of(words.begin(), words.end(), [](const QString& w) { return directly.contains(w); }) &&
        std::any_of(words.begin(), words.end(), [](const QString& w) { return table.contains(w); }))
        return true;
    // And "..., I think this is not allowed?": the learner's own guess of it.
    static const QSet<QString> guessing = {"think", "guess", "believe", "suppose", "assume"};
    static const QSet<QString> pointing = {"this", "it", "that", "its", "thats"};
    if (words.size() >= 4 && words.size() <= 8 && words[0] == u"i" && guessing.contains(words[1]) &&
        (pointing.contains(words[2]) || pointing.contains(words[3])))
        return true;
    // And "..., no need human?" or "..., without a person?": the other case,
    // which the answer to whether it may be done alone tells.
    static const QSet<QString> human = {"human", "humans", "person", "people"};
    static const QSet<QString> noHuman = {"no", "need", "needed",  "human", "humans", "person", "people",
                                          "a",  "any",  "without", "is",    "still",  "or"};
    if (words.size() >= 2 && words.size() <= 5 && (words[0] == u"no" || words[0] == u"without") &&
        std::any_of(words.begin(), words.end(), [](const QString& w) { return human.contains(w); }) &&
        std::all_of(words.begin(), words.end(), [](const QString& w) { return noHuman.contains(w); }))
        return true;
    // And "..., but maybe that is too much?", "is that a bad idea?" or "vậy
    // có ổn không nhỉ" (is that all right): the learner doubts the idea just
    // told.
    static const QSet<QString> doubting = {"but",      "and",     "so",  "or",   "maybe", "perhaps",  "is",    "was",
                                           "would",    "be",      "a",   "too",  "much",  "bad",      "good",  "idea",
                                           "wrong",    "right",   "ok",  "okay", "fine",  "overkill", "risky", "really",
                                           "actually", "mistake", "not", "that", "this",  "it",       "thats", "its"};
    static const QSet<QString> judged = {"wrong", "right", "ok",       "okay",  "fine",   "bad",
                                         "idea",  "much",  "overkill", "risky", "mistake"};
    static const QSet<QString> doubtingVI = {"vay", "co",  "on",  "khong", "ko",  "k",    "nhi", "a",
                                             "the", "chu", "hop", "ly",    "nhu", "lieu", "nhe", "nhung"};
    const auto only = [&](const QSet<QString>& set) {
        return std::all_of(words.begin(), words.end(), [&](const QString& w) { return set.contains(w); });
    };
    const auto has = [&](const QSet<QString>& set) {
        return std::any_of(words.begin(), words.end(), [&](const QString& w) { return set.contains(w); });
    };
    if (words.size() >= 3 && words.size() <= 8 && only(doubting) && has(pointing) && has(judged))
        return true;
    if (words.size() >= 3 && words.size() <= 7 && only(doubtingVI) &&
        (words.contains(QStringLiteral("on")) || words.contains(QStringLiteral("hop"))))
        return true;
    static const QSet<QString> fine = {"ok", "okay", "fine", "alright", "elsewhere"};
    qsizetype last = words.size() - 1;
    while (last >= 0 && everydayFillers().contains(words[last]) && !fine.contains(words[last]))
        --last;
    if (last < 1)
        return false;
    // So does "..., (I think) maybe all tools is easier?": the learner's own idea.
    static const QSet<QString> easier = {"easier", "better", "simpler", "faster", "safer"};
    const qsizetype maybe = words[0] == u"i" && guessing.contains(words[1]) ? 2 : 0;
    if (words[maybe] == u"maybe" && last < maybe + 8 && easier.contains(words[last]))
        return true;
    // And "..., in my own drive?": the learner's own guess of where.
    static const QSet<QString> ownPlaces = {"drive", "laptop", "cloud", "computer", "desktop", "disk"};
    const bool namesOwnPlace =
        std::any_of(words.begin(), words.end(), [](const QString& w) { return ownPlaces.contains(w); });
    if (words.size() <= 6 && (words[0] == u"in" || words[0] == u"on") && namesOwnPlace)
        return true;
    // And "..., and what's inside one?" after what a thing is, whose answer
    // tells what it holds.
    {
        const qsizetype a = words.value(0) == u"and" ? 1 : 0;
        if (words.size() == a + 4 && words[a] == u"what" && (words[a + 1] == u"is" || words[a + 1] == u"are") &&
            (words[a + 2] == u"inside" || words[a + 2] == u"in") &&
            (words[a + 3] == u"one" || words[a + 3] == u"it" || words[a + 3] == u"them"))
            return true;
    }
    // And "..., can we use real customer data?": the answer to where data is
    // kept says that pilot data is made up.
    {
        qsizetype k = words.value(0) == u"and" ? 1 : 0;
        const bool asks = words.value(k) == u"can" || words.value(k) == u"could";
        ++k;
        if (words.value(k) == u"i" || words.value(k) == u"we")
            ++k;
        if (words.value(k) == u"just")
            ++k;
        static const QSet<QString> data = {"data", "records", "info", "information", "details"};
        if (asks && words.size() <= k + 8 && words.value(k) == u"use" && words.contains(QStringLiteral("real")) &&
            std::any_of(words.begin(), words.end(), [](const QString& w) { return data.contains(w); }))
            return true;
    }
    // And "can I put the data on my drive, or ...", before the question.
    static const QSet<QString> putting = {"put", "store", "keep", "save", "upload", "use"};
    if (words.size() >= 4 && words.size() <= 10 && (words[0] == u"can" || words[0] == u"could") &&
        (words[1] == u"i" || words[1] == u"we") && putting.contains(words[2]) && namesOwnPlace)
        return true;
    static const QSet<QString> own = {"my", "our", "own", "personal", "it", "this", "that"};
    const bool elsewhere = words[last] == u"elsewhere" || (words[last] == u"else" && words[last - 1] == u"somewhere");
    // "is personal drive ok", typed with a slip or "google" for the owner, names the place too.
    return elsewhere ||
           (fine.contains(words[last]) && std::any_of(words.begin(), words.begin() + last, [](const QString& w) {
                return own.contains(w) || ownPlaces.contains(w);
            }));
}

// "..., like a team space?" or "..., I mean the sidebar one?" says again,
// in other words, what the clause before it asks.
bool restates(const QStringList& words) {
    if (words.size() < 2 || words.size() > 6)
        return false;
    // So does "..., có giống team không?" (is it like a team).
    return words[0] == u"like" || (words[0] == u"such" && words[1] == u"as") ||
           (words[0] == u"i" && words[1] == u"mean") || words[0] == u"giong" ||
           (words[0] == u"co" && words[1] == u"giong");
}

// "..., làm sao để biết vậy ạ?" (how do I tell) after a clause that asks
// whether something is so asks that again.
bool asksHowToTell(const QStringList& words) {
    static const QSet<QString> telling = {"biet", "know", "tell", "check"};
    static const QSet<QString> asking = {"lam",  "sao",   "de",   "biet", "duoc", "vay",  "a",    "nhi", "the", "nao",
                                         "ha",   "nhe",   "co",   "cach", "how",  "can",  "do",   "i",   "we",  "tell",
                                         "know", "check", "that", "this", "so",   "then", "kiem", "tra"};
    return words.size() <= 7 &&
           std::any_of(words.begin(), words.end(), [](const QString& w) { return telling.contains(w); }) &&
           std::all_of(words.begin(), words.end(), [](const QString& w) { return asking.contains(w); });
}

// "..., what's the difference?" after the things to tell apart ("the
// sidebar shows channels, modules and agents. ...") asks what the clauses
// before name.
bool asksOnlyTheDifference(const QStringList& words, const Index& index, const QuibCourse::Hit& earlier) {
    static const QSet<QString> asking = {"what", "whats", "is", "s", "the", "difference", "so", "then", "exactly"};
    const auto entries = entriesOf(index, earlier);
    return words.size() <= 6 && words.contains(QStringLiteral("difference")) &&
           std::all_of(words.begin(), words.end(), [](const QString& w) { return asking.contains(w); }) &&
           !entries.empty() && entries.front()->words.contains(QStringLiteral("difference"));
}

// "What's the northstar doc for, and how is it different from the
// scoreboard one?": how one thing the question `earlier` names differs from
// another it names is what its answer tells of each.
bool asksHowItDiffers(const QStringList& words, const Index& index, const QuibCourse::Hit& earlier) {
    static const QSet<QString> differing = {"different", "diffrent", "differ", "differs", "difference"};
    static const QSet<QString> around = {"and",  "but", "how",  "is",  "s",       "it",   "its",  "does",
                                         "from", "the", "a",    "one", "note",    "doc",  "file", "than",
                                         "to",   "vs",  "then", "so",  "exactly", "what", "whats"};
    const auto entries = entriesOf(index, earlier);
    if (entries.empty() || words.size() > 10)
        return false;
    const QStringList& asked = entries.front()->words;
    bool differs = false;
    bool named = false;
    for (const QString& typed : looseTokens(words).value_or(words)) {
        // "the scorebaord one": a slip of the note's name names it.
        const QString slip = asked.contains(typed) ? QString() : slipOf(typed, index);
        const QString& w = slip.isEmpty() ? typed : slip;
        if (differing.contains(w))
            differs = true;
        else if (asked.contains(w) && !around.contains(w))
            named = true;
        else if (!around.contains(w))
            return false;
    }
    return differs && named;
}

// Whether `words` hold a word of `key` and nothing but words of `key` and
// `around`: a clause made only of asking for help, of "yes?" or of delight.
bool onlyAround(const QStringList& words, const QSet<QString>& key, const QSet<QString>& around) {
    return std::any_of(words.begin(), words.end(), [&](const QString& w) { return key.contains(w); }) &&
           std::all_of(words.begin(), words.end(),
                       [&](const QString& w) { return key.contains(w) || around.contains(w); });
}

// "..., can you explain?" or "can you help me out?" only asks for the answer
// to what the clauses before ask or tell.
bool asksForHelp(const QStringList& words) {
    static const QSet<QString> asking = {"explain", "help", "advise", "idea", "ideas", "advice", "thoughts", "walk"};
    static const QSet<QString> polite = {"can",  "could", "would",  "you", "someone", "anyone", "somebody", "please",
                                         "pls",  "plz",   "me",     "out", "us",      "any",    "with",     "this",
                                         "that", "it",    "kindly", "one", "a",       "bit",    "little",   "through"};
    return words.size() <= 6 && onlyAround(words, asking, polite);
}

// "..., yes?" or "..., right?" asks whether the clause before holds.
bool asksIfSo(const QStringList& words) {
    static const QSet<QString> so = {"yes", "yeah", "right", "correct", "true", "ok", "okay"};
    static const QSet<QString> around = {"or", "is", "it", "that", "am", "i"};
    return words.size() <= 3 && onlyAround(words, so, around);
}

// "..., and is it hard?" asks nothing the answer to the clause before
// leaves out.
bool asksHowHard(const QStringList& words) {
    static const QSet<QString> hard = {"hard", "easy", "difficult", "complicated", "tricky"};
    qsizetype i = (!words.isEmpty() && (words[0] == u"and" || words[0] == u"but")) ? 1 : 0;
    if (i + 2 >= words.size() || words[i] != u"is" || words[i + 1] != u"it")
        return false;
    i += 2;
    if (i + 1 < words.size() && (words[i] == u"very" || words[i] == u"really" || words[i] == u"too"))
        ++i;
    return i + 1 == words.size() && hard.contains(words[i]);
}
// Whether a clause only asks again where the thing the one before it named
// is ("where are they?", "where is it listed?").
bool asksWhereAgain(const QStringList& words) {
    // "..., xem ở đâu (để) biết vậy" (where do I look to know).
    static const QSet<QString> look = {"xem", "o", "dau", "biet", "vay", "thi", "de", "a", "nhi"};
    if (words.contains(QStringLiteral("xem")) && words.contains(QStringLiteral("dau")) &&
        std::all_of(words.begin(), words.end(), [](const QString& w) { return look.contains(w); }))
        return true;
    static const QSet<QString> pronouns = {"they", "them", "it", "those", "these", "that", "this"};
    static const QSet<QString> placed = {"listed", "located", "kept", "shown", "hiding", "hidden", "gone", "go"};
    // So does "..., or where should it go", after the learner's own idea.
    const qsizetype at = words.value(0) == u"or" ? 1 : 0;
    if (words.size() < at + 3 || words.size() > at + 6 || words[at] != u"where" ||
        !auxiliaries().contains(words[at + 1]) || !pronouns.contains(words[at + 2]))
        return false;
    return std::all_of(words.begin() + at + 3, words.end(), [](const QString& w) {
        return placed.contains(w) || everydayFillers().contains(w) || looseWords().contains(w);
    });
}

// Whether a clause only asks for the steps of what the one before it asks
// how to do ("..., is there steps?", "..., what steps?", "any guide?").
bool asksForSteps(const QStringList& words) {
    static const QSet<QString> steps = {"steps", "step", "guide", "tutorial", "instructions", "docs", "documentation"};
    static const QSet<QString> around = {"is",   "are", "there", "any", "a",    "some",
                                         "what", "the", "for",   "it",  "that", "this"};
    // So does "..., what is the right way", or "how is correct way": the way
    // to do what was told.
    static const QSet<QString> right = {"right", "correct", "proper", "best"};
    if (words.size() >= 3 && words.size() <= 5 && (words[0] == u"what" || words[0] == u"how") &&
        words.last() == u"way" && right.contains(words[words.size() - 2]) &&
        std::all_of(words.begin() + 1, words.end() - 2, [](const QString& w) { return around.contains(w); }))
        return true;
    // And "..., phải làm theo các bước thế nào cho an toàn" (what steps to
    // follow, safely), or "làm sao cho đúng quy trình" (by the right process).
    static const QSet<QString> followingVI = {"phai", "lam", "theo", "cac",  "nhung", "the",  "nao",  "nhu",
                                              "ra",   "sao", "gi",   "cho",  "an",    "toan", "dung", "nhi",
                                              "vay",  "a",   "nhe",  "minh", "em",    "toi",  "can",  "co"};
    const qsizetype process = words.indexOf(QStringLiteral("quy"));
    const bool namesProcess = process >= 0 && process + 1 < words.size() && words[process + 1] == u"trinh";
    if (words.size() <= 12 && (words.contains(QStringLiteral("buoc")) || namesProcess) &&
        std::all_of(words.begin(), words.end(), [&](const QString& w) {
            return w == u"buoc" || (namesProcess && (w == u"quy" || w == u"trinh")) || followingVI.contains(w);
        }))
        return true;
    if (words.isEmpty() || words.size() > 6 ||
        !std::any_of(words.begin(), words.end(), [](const QString& w) { return steps.contains(w); }))
        return false;
    return std::all_of(words.begin(), words.end(), [](const QString& w) {
        return steps.contains(w) || around.contains(w) || everydayFillers().contains(w);
    });
}

// Whether a word of an earlier clause names no thing "it" could point to.
bool namesNothing(const QString& w) {
    return fillers().contains(w) || everydayFillers().contains(w) || openers().contains(w) ||
           looseWords().contains(w) || pointingWords().contains(w) || guardWords().contains(w);
}

// The words that ask how things differ.
const QSet<QString>& differingWords() {
    static const QSet<QString> words = {"differ", "differs", "different", "difference"};
    return words;
}

// Whether the words point back at a thing. "They" asks of people as often as
// of things ("how should they build it"): only the other words do, but for
// things that differ ("how they differ"). Without its accents a Vietnamese
// "thật" (really) is "that" and "thêm" (add) is "them": in Vietnamese words
// they point at nothing.
bool pointsBack(const QStringList& words, bool vietnamese) {
    const bool differ =
        std::any_of(words.begin(), words.end(), [](const QString& w) { return differingWords().contains(w); });
    return std::any_of(words.begin(), words.end(), [vietnamese, differ](const QString& w) {
        return (w != u"they" || differ) && pointingWords().contains(w) &&
               !(vietnamese && (w == u"that" || w == u"them"));
    });
}

bool pointsBack(const QStringList& words) {
    return pointsBack(words, vietnameseContext(words.join(u' '), words));
}

// Whether a word names something the course does not know; a course word
// with a slip in it ("databse") is the course's.
bool namesAThingOutside(const QString& word, const Index& index) {
    return !namesNothing(word) && !index.lexicon.contains(word) && !formWords().contains(word) &&
           !knownForm(word, index.english) && slipOf(word, index).isEmpty();
}

// The words that say whose a thing is.
const QSet<QString>& ownerWords() {
    static const QSet<QString> words = {"my", "our", "his", "her", "their", "your"};
    return words;
}

// The words for people, whom "it" never points back to.
const QSet<QString>& peopleWords() {
    static const QSet<QString> words = {
        "manager",    "boss",       "lead",       "teacher",    "sister",   "brother",    "cousin",     "mom",
        "dad",        "mother",     "father",     "wife",       "husband",  "son",        "daughter",   "mentor",
        "customer",   "customers",  "developer",  "developers", "engineer", "engineers",  "designer",   "intern",
        "supervisor", "company",    "department", "students",   "users",    "members",    "family",     "parents",
        "kids",       "classmate",  "classmates", "tutor",      "director", "ceo",        "admin",      "staff",
        "vendor",     "vendors",    "supplier",   "provider",   "client",   "clients",    "colleague",  "coworker",
        "teammate",   "team",       "group",      "tester",     "testers",  "contractor", "friend",     "guy",
        "person",     "volunteers", "analyst",    "partner",    "partners", "coworkers",  "colleagues", "owner",
        "owners",     "deputy"};
    return words;
}

// "I left my umbrella in the meeting about agents. Where do I find it?"
// asks of the umbrella: a thing of the learner's own that the course does
// not know, named before the course's word. People are not "it".
bool ownsAThingOutside(const QStringList& earlier, const Index& index) {
    const QSet<QString>& owners = ownerWords();
    const QSet<QString>& people = peopleWords();
    // So does "... a picture of our agent. Can an AI judge approve it?": the
    // picture is the thing, the agent only what it shows.
    static const QSet<QString> determiners = {"the", "a", "an", "my", "our", "his", "her", "their", "your"};
    for (qsizetype i = 2; i + 2 < earlier.size(); ++i)
        if (earlier[i] == u"of" && determiners.contains(earlier[i + 1]) && determiners.contains(earlier[i - 2]) &&
            namesAThingOutside(earlier[i - 1], index) && !people.contains(earlier[i - 1]) &&
            (index.lexicon.contains(earlier[i + 2]) || knownForm(earlier[i + 2], index.english)))
            return true;
    // And "... vẽ tranh về tác nhân AI. Nên treo nó ở đâu?" (a picture about agents).
    for (qsizetype i = 1; i + 1 < earlier.size(); ++i)
        if (earlier[i] == u"ve" && namesAThingOutside(earlier[i - 1], index) && index.lexicon.contains(earlier[i + 1]))
            return true;
    // So does "I knitted a scarf for my reviewer": a thing the learner made
    // or got that names nothing of the course's, up to what it is for.
    static const QSet<QString> learners = {"i", "we"};
    // "I wrote a poem about our agent": the poem, up to what it is about.
    static const QSet<QString> stops = {"for", "to", "in", "on", "at", "and", "but", "with", "from", "about", "of"};
    for (qsizetype i = 2; i + 1 < earlier.size(); ++i) {
        if ((earlier[i] != u"a" && earlier[i] != u"an") || !learners.contains(earlier[i - 2]))
            continue;
        qsizetype end = i + 1;
        while (end < earlier.size() && !stops.contains(earlier[end]))
            ++end;
        if (std::all_of(earlier.begin() + i + 1, earlier.begin() + end,
                        [&](const QString& w) { return namesNothing(w) || namesAThingOutside(w, index); }) &&
            std::any_of(earlier.begin() + i + 1, earlier.begin() + end,
                        [&](const QString& w) { return namesAThingOutside(w, index) && !people.contains(w); }))
            return true;
    }
    // "Our design community" is the course's thing, of a kind.
    const auto kindOf = [&](const QString& w) {
        return !namesNothing(w) && (index.lexicon.contains(w) || knownForm(w, index.english));
    };
    bool owned = false;
    for (qsizetype i = 0; i + 1 < earlier.size(); ++i) {
        // "Our ops lead" is someone too.
        if (owners.contains(earlier[i]) && namesAThingOutside(earlier[i + 1], index) &&
            !people.contains(earlier[i + 1]) &&
            (i + 2 == earlier.size() || (!people.contains(earlier[i + 2]) && !kindOf(earlier[i + 2]))))
            owned = true;
        else if (owned && (index.lexicon.contains(earlier[i + 1]) || knownForm(earlier[i + 1], index.english)))
            return true;
    }
    return false;
}

// The question whose every weighty word a clause read with the word it
// points back to has.
std::optional<QuibCourse::Hit> coveredBy(const QuibCourse& course, const Index& index, const QStringList& read,
                                         bool vietnamese, bool marked, bool vi) {
    const Everyday e = readEveryday(looseTokens(read).value_or(read), vietnamese, marked, index);
    return searchCovering(course, index, e, vi, asksWho(read.join(u' '), read));
}

// The things a learner puts in a repository.
const QSet<QString>& thingsPutIn() {
    static const QSet<QString> things = {"agent", "agents", "module", "modules", "draft", "demo", "brief", "bot"};
    return things;
}

// What an English clause makes: the last word of the thing after "create",
// "make" or "build" ("create a community repository" makes a repository),
// if it is one of the course's kinds of thing, as its stem.
QString madeThing(const QStringList& words, const Index& index) {
    static const QSet<QString> making = {"create", "make", "build", "add"};
    static const QSet<QString> leading = {"a", "an", "the", "that", "this", "my", "our", "new", "one", "actually"};
    const auto kindOf = [&](const QString& word) {
        const QString stem = stemOf(word, index.english);
        return std::any_of(courseKinds().begin(), courseKinds().end(),
                           [&](const Kind& kind) { return stemOf(kind.english, index.english) == stem; })
                   ? stem
                   : QString();
    };
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (!making.contains(words[i]))
            continue;
        qsizetype j = i + 1;
        while (j < words.size() && leading.contains(words[j]))
            ++j;
        QString made;
        for (QString kind; j < words.size() && !(kind = kindOf(words[j])).isEmpty(); ++j)
            made = kind;
        return made;
    }
    return {};
}

// "..., how do I actually create that repository?" makes the repository,
// not the agent that a question found with the clause before makes in one.
bool makesAnotherThing(const QStringList& words, const Index& index, const QuibCourse::Hit& hit) {
    const QString made = madeThing(words, index);
    if (made.isEmpty())
        return false;
    const auto entries = entriesOf(index, hit);
    if (entries.empty())
        return false;
    const QString asked = madeThing(entries.front()->words, index);
    return !asked.isEmpty() && asked != made;
}

// A clause that asks of "it" or "that" ("we showed a demo. How do I turn it
// into a brief?"), read with the word it points back to: each word of the
// clauses before it, nearest first, that one question must agree on.
std::optional<QuibCourse::Hit> findPointedAt(const QuibCourse& course, const Index& index,
                                             const QList<QPair<QString, QStringList>>& before, const QStringList& words,
                                             bool marked, bool vi) {
    const QSet<QString>& pointing = pointingWords();
    constexpr qsizetype maxPointedAt = 12;
    const bool vietnamese = vietnameseContext(words.join(u' '), words);
    // "I see channels and modules and agents ..., how are they different?"
    // asks how the things named before differ.
    static const QSet<QString> them = {"they", "them", "these", "those", "all", "each"};
    // So does "what is each one for?".
    const bool eachFor = words.contains(QStringLiteral("each")) &&
                         (words.contains(QStringLiteral("for")) || words.contains(QStringLiteral("do")) ||
                          words.contains(QStringLiteral("does")));
    if (!vietnamese &&
        (eachFor ||
         std::any_of(words.begin(), words.end(), [](const QString& w) { return differingWords().contains(w); })) &&
        std::any_of(words.begin(), words.end(), [](const QString& w) { return them.contains(w); })) {
        static const QStringList kinds = {"channel", "module", "agent"};
        QStringList things;
        for (const auto& clause : before)
            for (const QString& w : clause.second) {
                QString thing = wordFold(everydayForm(w, index)).toString();
                if (thing.endsWith(u's'))
                    thing.chop(1);
                if (kinds.contains(thing) && !things.contains(thing))
                    things.append(thing);
            }
        if (things.size() >= 2) {
            QStringList read = {"what", "is", "the", "difference", "between"};
            for (qsizetype i = 0; i < things.size(); ++i)
                read += i == 0 ? QStringList{things[i]} : QStringList{QStringLiteral("and"), things[i]};
            return coveredBy(course, index, read, false, marked, vi);
        }
    }
    const auto at = std::find_if(words.begin(), words.end(),
                                 [&](const QString& w) { return vietnamese ? w == u"no" : pointing.contains(w); });
    if (at != words.end() && (vietnamese || *at == u"it") && !before.isEmpty() &&
        ownsAThingOutside(before.back().second, index))
        return std::nullopt;
    // A Vietnamese clause may leave the thing out altogether ("giờ viết thành
    // đề bài thế nào"): it is read with the word added, when it asks of
    // something of its own ("phải làm gì", what to do, asks of nothing).
    // So may an English one that opens with how ("how does loading work").
    if (at == words.end()) {
        if (!vietnamese && (words.size() < 3 || words[0] != u"how"))
            return std::nullopt;
        const std::optional<QStringList> retyped = looseTokens(words);
        const Everyday own = readEveryday(retyped ? *retyped : words, vietnamese, marked, index);
        if (std::all_of(own.wanted.begin(), own.wanted.end(), [](const Keys& k) { return k.isEmpty(); }))
            return std::nullopt;
    }
    // A Vietnamese word is often two syllables (tác nhân): each pair of
    // them is read too. So is each English pair of naming words, the words
    // of no weight between them left out ("a module in the store").
    // The English pairs are counted apart, so that they crowd out no word.
    QList<QStringList> named;
    QList<QStringList> pairs;
    // The repository a thing goes in is no thing "it" names: "set up an
    // agent in our community repository ... how to create it" asks of the
    // agent.
    static const QSet<QString> places = {"in", "into", "inside"};
    for (qsizetype c = before.size() - 1; c >= 0 && named.size() < maxPointedAt; --c) {
        const QStringList& earlier = before[c].second;
        qsizetype place = -1;
        const auto repository = [&](qsizetype from) {
            for (qsizetype k = from; k < earlier.size() && k <= from + 3; ++k)
                if (earlier[k] == u"repository" || earlier[k] == u"repo")
                    return true;
            return false;
        };
        for (qsizetype i = 1; !vietnamese && place < 0 && i < earlier.size(); ++i)
            if (places.contains(earlier[i]) && repository(i + 1) &&
                std::any_of(earlier.begin(), earlier.begin() + i,
                            [](const QString& w) { return thingsPutIn().contains(w); }))
                place = i;
        for (qsizetype i = earlier.size() - 1; i >= 0 && named.size() < maxPointedAt; --i) {
            if (namesNothing(earlier[i]) || (place >= 0 && i > place))
                continue;
            if (const QStringList one = {earlier[i]}; !named.contains(one))
                named.append(one);
            if (vietnamese && i > 0 && !namesNothing(earlier[i - 1]))
                named.append({earlier[i - 1], earlier[i]});
            qsizetype j = i - 1;
            while (!vietnamese && j >= 0 && namesNothing(earlier[j]))
                --j;
            if (!vietnamese && j >= 0 && pairs.size() < maxPointedAt)
                pairs.append({earlier[j], earlier[i]});
        }
    }
    named += pairs;
    // "... it needs a repo for its modules and agents. How do I get that
    // repository created?": what goes in a repository is no repository.
    if (!vietnamese && at != words.end() && at + 1 != words.end() && (*at == u"that" || *at == u"this") &&
        (at[1] == u"repository" || at[1] == u"repo"))
        named.removeIf([](const QStringList& w) { return thingsPutIn().contains(w.last()); });
    // "I built the intake form myself. Who should review it?" asks who may
    // review the learner's work.
    static const QSet<QString> built = {"form", "feature", "code", "pr", "addon", "plugin"};
    if (!vietnamese && std::any_of(before.begin(), before.end(), [](const auto& clause) {
            return std::any_of(clause.second.begin(), clause.second.end(),
                               [](const QString& w) { return built.contains(w); });
        }))
        named.append({QStringLiteral("my"), QStringLiteral("work")});
    std::optional<QuibCourse::Hit> found;
    const qsizetype k = at - words.begin();
    // "How can they customize it": a second word that points is read with
    // the words before too, each with another one.
    // So is "there" after "from" or "in": "can we install one from there".
    auto second = at == words.end() ? words.end() : at + 1;
    while (second != words.end() &&
           !(!vietnamese && (pointing.contains(*second) ||
                             (*second == u"there" && (*(second - 1) == u"from" || *(second - 1) == u"in")))))
        ++second;
    const qsizetype k2 = second - words.begin();
    for (const QStringList& w : named) {
        QStringList read = k < words.size() ? words.mid(0, k) + w + words.mid(k + 1) : words + w;
        QList<QStringList> reads = {read};
        if (second != words.end())
            for (const QStringList& w2 : named)
                if (w2 != w)
                    reads.append(words.mid(0, k) + w + words.mid(k + 1, k2 - k - 1) + w2 + words.mid(k2 + 1));
        for (const QStringList& r : reads)
            if (const auto hit = coveredBy(course, index, r, vietnamese, marked, vi); hit && !agreesWith(found, *hit))
                return std::nullopt;
    }
    return found;
}

// Whether the clause asks of "it" or "that" and the clause before it names
// no word of the question `hit` found, nor a form of one, but something else:
// it asks of that thing ("my sister wrote a novel. Who can review it?", "the
// module failed and my lead wants a report. What does it need to have?").
bool pointsOutside(const QStringList& before, const QStringList& words, const Index& index,
                   const QuibCourse::Hit& hit) {
    // "We're starting a pilot. Where should we keep the data for it?" asks of
    // the data, for a thing of the course's ("I started a book club. How do
    // I enable training for it?" asks of the club).
    static const QSet<QString> qualifying = {"for", "of", "about"};
    QStringList pointing = words;
    const bool ownThings = std::none_of(before.begin(), before.end(), [&](const QString& w) {
        return !w.endsWith(u"ing") && !w.endsWith(u"ed") && w != u"next" && w != u"last" &&
               namesAThingOutside(w, index);
    });
    for (qsizetype i = 1; ownThings && i < pointing.size(); ++i)
        if (pointing[i] == u"it" && qualifying.contains(pointing[i - 1]) &&
            (i + 1 == pointing.size() || namesNothing(pointing[i + 1])))
            pointing[i].clear();
    if (!pointsBack(pointing))
        return false;
    if (words.contains(QStringLiteral("it")) && ownsAThingOutside(before, index))
        return true;
    QSet<QString> asked;
    for (const Entry* entry : entriesOf(index, hit))
        for (const QStringList* list : {&entry->words, &entry->loose, &entry->stems})
            for (const QString& w : *list)
                asked.insert(w);
    // The work a question asks of may be any thing a learner builds: "Tamsin
    // built the new intake form ... who is allowed to review it?"
    static const QSet<QString> built = {"module", "form", "change", "feature", "code", "pr", "tool", "addon", "plugin"};
    if (asked.contains(QStringLiteral("work")))
        asked.unite(built);
    // And the data a question asks of may be any the learner collects: "we
    // start collecting survey answers. Where are we meant to keep that?"
    static const QSet<QString> collected = {"answers", "responses", "feedback", "survey",  "surveys",
                                            "results", "records",   "entries",  "logs",    "submissions",
                                            "files",   "documents", "numbers",  "figures", "spreadsheet"};
    if (asked.contains(QStringLiteral("data")))
        asked.unite(collected);
    const auto namesAsked = [&](const QString& w) {
        if (asked.contains(w) || asked.contains(wordFold(everydayForm(w, index)).toString()) ||
            asked.contains(stemOf(w, index.english)))
            return true;
        // A form of as many words as its reading reads each word as the word
        // in its place: "check my change" is "review my work", so "change"
        // can name the work. A form of other length maps no word of it alone
        // ("put a new agent" names no agent for "new").
        for (const EverydayForm& form : everydayForms())
            for (qsizetype i = 0; i < form.words.size(); ++i)
                if (form.words[i] == w)
                    for (const QStringList& reading : form.readings)
                        if (reading.size() == form.words.size() && reading[i] != w && !namesNothing(reading[i]) &&
                            (asked.contains(reading[i]) || asked.contains(stemOf(reading[i], index.english))))
                            return true;
        return false;
    };
    bool named = false;
    for (const QString& w : before) {
        if (namesNothing(w))
            continue;
        if (namesAsked(w))
            return false;
        named = true;
    }
    return named;
}

// Whether the words, with the keys `read` besides, name every keyword of a
// question `hit` is.
bool namesWhole(const QStringList& words, const Index& index, const QuibCourse::Hit& hit, const Keys& read = {}) {
    Keys named = stems(keywords(words), index.english);
    if (!read.isEmpty()) {
        named += read;
        std::sort(named.begin(), named.end());
        named.erase(std::unique(named.begin(), named.end()), named.end());
    }
    for (const Entry* entry : entriesOf(index, hit))
        if (!entry->stems.isEmpty() && subset(entry->stems, named))
            return true;
    return false;
}

// Whether the words name a keyword of some course question that `hit` does
// not have.
bool namesOtherKeys(const QStringList& words, const Index& index, const QuibCourse::Hit& hit) {
    // The Vietnamese words that ask (where, what, whether) name no thing, nor
    // does "tu" (từ: from; tự: by itself), which folded is both.
    static const QSet<QString> asking = {"dau", "gi", "nao", "sao", "the", "khong", "chua", "tu"};
    const auto entries = entriesOf(index, hit);
    for (const QString& key : stems(keywords(words), index.english)) {
        if (joiningWords().contains(key) || asking.contains(key) ||
            std::any_of(entries.begin(), entries.end(), [&](const Entry* e) { return e->stems.contains(key); }))
            continue;
        for (const auto& lesson : index.lessons)
            for (const auto& side : lesson)
                for (const Entry& entry : side)
                    if (entry.stems.contains(key))
                        return true;
    }
    return false;
}

// Whether a Vietnamese clause names one of the course's kinds of thing, in
// its two words (tác nhân, mô-đun, kho mã ...), that the question `hit` does
// not ask of. ("… is it live now for the community" names the community
// only as where, so English is left alone.) Without `communities`, a
// community is left alone too.
bool namesAnotherKind(const QStringList& words, const Index& index, const QuibCourse::Hit& hit,
                      bool communities = true) {
    const auto entries = entriesOf(index, hit);
    for (qsizetype i = 0; i + 1 < words.size(); ++i)
        for (const Kind& kind : courseKinds()) {
            if (!communities && kind.english == u"community")
                continue;
            const auto asks = [&](const Entry* e) {
                return (e->words.contains(kind.first) && e->words.contains(kind.second)) ||
                       e->words.contains(kind.english);
            };
            if (words[i] == kind.first && words[i + 1] == kind.second &&
                std::none_of(entries.begin(), entries.end(), asks))
                return true;
        }
    return false;
}

// "Ai được review code của em, em tự review được không": whether the learner
// may do it themselves, after the clause that asks who may, asks of the same
// question when it names no other.
bool asksToDoItSelf(const QStringList& words, const Index& index, const QuibCourse::Hit& hit) {
    // "..., can I do it myself?" as well.
    // So does "..., i can approve by myself?", or "can i do self".
    static const QSet<QString> doing = {"self",    "can",    "could", "may",     "i",      "do",  "it", "myself",
                                        "or",      "just",   "that",  "this",    "by",     "on",  "my", "own",
                                        "approve", "review", "merge", "publish", "change", "work"};
    if ((words.contains(QStringLiteral("myself")) || words.contains(QStringLiteral("self"))) &&
        std::all_of(words.begin(), words.end(), [](const QString& w) { return doing.contains(w); }))
        return true;
    // "..., can I review my own change with my second account?" asks it of
    // the learner's own work, with only the hit's words and what is reviewed.
    const auto entries = entriesOf(index, hit);
    const auto inHit = [&](const QString& key) {
        return std::any_of(entries.begin(), entries.end(), [&](const Entry* e) { return e->stems.contains(key); });
    };
    if (words.contains(QStringLiteral("myself")) || words.contains(QStringLiteral("own"))) {
        static const QSet<QString> own = {"myself",  "own", "my",     "second",  "another", "other",
                                          "account", "alt", "change", "changes", "code",    "work"};
        // "... if no one else is free" says when.
        const qsizetype when = words.indexOf(QStringLiteral("if"));
        const Keys keys = stems(keywords(when > 2 ? words.mid(0, when) : words), index.english);
        if (std::any_of(keys.begin(), keys.end(), inHit) &&
            std::all_of(keys.begin(), keys.end(),
                        [&](const QString& k) { return inHit(k) || own.contains(k) || joiningWords().contains(k); }))
            return true;
    }
    if (!words.contains(QStringLiteral("tu")))
        return false;
    // Without "tự" and the words that ask yes or no.
    static const QSet<QString> asking = {"tu", "duoc", "dc", "khong", "ko", "k", "chua"};
    QStringList rest = words;
    // Nor "bằng tài khoản thứ hai" (with a second account): whose hands, not what.
    for (qsizetype i = 0; i + 1 < rest.size(); ++i)
        if (rest[i] == u"tai" && rest[i + 1] == u"khoan")
            rest.remove(i, 2);
    static const QSet<QString> account = {"bang", "acc", "nick", "account", "thu", "hai", "khac", "phu"};
    rest.removeIf([](const QString& w) { return asking.contains(w) || account.contains(w); });
    const Keys keys = stems(keywords(rest), index.english);
    return !namesOtherKeys(rest, index, hit) && std::any_of(keys.begin(), keys.end(), inHit);
}

// Whether a clause asks only whether what the clause before it proposes may
// be done: "is that possible right now?", "can we do that yet?", "is that
// enough?", "như vậy có được không?", "hiện giờ làm vậy được chưa?".
bool asksWhetherItMayBe(const QStringList& words, bool vietnamese) {
    // When, and how sure: no part of what is asked. Folded Vietnamese too:
    // "hiện giờ" (now), "thì", "ạ", "nhỉ", and the "vậy" and "thế" (so) that
    // point back.
    static const QSet<QString> around = {"right", "now",   "yet",  "already", "today", "at",  "the",  "moment",
                                         "point", "still", "even", "really",  "or",    "not", "just", "currently",
                                         "hien",  "gio",   "bay",  "thi",     "a",     "nhi", "vay"};
    QStringList w = words;
    // "... at this point": "this" only says when.
    for (qsizetype i = 0; i + 2 < w.size(); ++i)
        if (w[i] == u"at" && w[i + 1] == u"this" && w[i + 2] == u"point")
            w.remove(i + 1);
    if (vietnamese) {
        // [như|làm] vậy/thế [có] được/ổn không/chưa
        // "Có được không?" alone asks it too.
        const bool points =
            words.contains(QStringLiteral("vay")) || words.contains(QStringLiteral("the")) || words.size() <= 3;
        static const QSet<QString> allowed = {"nhu", "lam", "co", "duoc", "dc", "on", "khong", "ko", "k", "chua"};
        w.removeIf([](const QString& x) { return around.contains(x); });
        return points && !w.isEmpty() &&
               std::all_of(w.begin(), w.end(), [](const QString& x) { return allowed.contains(x); });
    }
    w.removeIf([](const QString& x) { return around.contains(x); });
    static const QSet<QString> pointing = {"that", "this", "it"};
    static const QSet<QString> judged = {"possible", "ok",     "okay",   "allowed", "acceptable",
                                         "fine",     "doable", "enough", "work"};
    if (w.size() < 3)
        return false;
    // "Is that possible", "would that work", "is that enough to approve it",
    // "is that something we can do".
    if ((w[0] == u"is" || w[0] == u"would" || w[0] == u"does") && pointing.contains(w[1]) && judged.contains(w[2])) {
        const QStringList tail = w.mid(3);
        static const QList<QStringList> tails = {
            {}, {"to", "approve", "it"}, {"for", "approval"}, {"to", "sign", "it", "off"}, {"to", "sign", "off"}};
        return tails.contains(tail);
    }
    static const QStringList canDo = {"something", "we", "can", "do"};
    static const QStringList option = {"an", "option"};
    if (w[0] == u"is" && pointing.contains(w[1]) && (w.mid(2) == canDo || w.mid(2) == option))
        return true;
    // "Can we do that now?"
    return w.size() == 4 && (w[0] == u"can" || w[0] == u"could") && (w[1] == u"we" || w[1] == u"i") && w[2] == u"do" &&
           pointing.contains(w[3]);
}

// What a clause proposes, after who proposes it: "a vendor told us to just
// grab the module from the store", "the team would rather grab a module",
// "nhóm tôi định dùng ...": where each stretch after a word that leads to
// what is proposed starts, longest first.
QList<qsizetype> proposals(const QStringList& words, bool vietnamese) {
    static const QSet<QString> english = {"to",  "can",     "could", "whether", "if",    "rather",
                                          "let", "letting", "says",  "said",    "wants", "want"};
    // bảo (tells), nói (says), định (plans to), muốn (wants to), đề xuất (proposes), cứ (just go ahead)
    static const QSet<QString> vietnameseLeads = {"bao", "noi", "dinh", "muon", "xuat", "cu"};
    const QSet<QString>& leads = vietnamese ? vietnameseLeads : english;
    QList<qsizetype> out;
    for (qsizetype i = 0; i + 2 < words.size(); ++i)
        if (leads.contains(words[i]))
            out.append(i + 1);
    return out;
}

// The clause before, as read and as written, when the two agree word for
// word, and whether it is Vietnamese.
struct ToldBefore {
    QStringList earlier;
    QStringList written;
    bool vietnamese = false;
};

std::optional<ToldBefore> toldBefore(const QString& before) {
    ToldBefore told{tokens(before), writtenWords(withoutFormat(before))};
    if (told.earlier.size() != told.written.size())
        return std::nullopt;
    told.vietnamese = vietnameseContext(before, told.earlier);
    return told;
}

// The question a clause that asks whether what the clause before proposes
// may be done asks: "can we" and what is proposed, as a yes/no question.
// Every way of reading what is proposed that finds one must find the same.
std::optional<QuibCourse::Hit> findProposed(const QuibCourse& course, const Index& index, const QString& before,
                                            const QString& clause, const QStringList& words, bool vi) {
    if (!asksWhetherItMayBe(words, vietnameseContext(clause, words)))
        return std::nullopt;
    const auto told = toldBefore(before);
    if (!told)
        return std::nullopt;
    const auto& [earlier, written, vietnamese] = *told;
    std::optional<QuibCourse::Hit> found;
    // What is proposed ends where the clause says what for or what else:
    // "... than build one", "... instead of building", "... to save time",
    // "... for the customer portal", "... cho nhanh" (to be quick).
    static const QSet<QString> ends = {"than", "instead", "so", "because", "before", "since", "like", "to", "for"};
    for (const qsizetype from : proposals(earlier, vietnamese)) {
        // "The team wants the AI judge to sign off": who is to do it, and what.
        const bool wants = !vietnamese && (earlier[from - 1] == u"wants" || earlier[from - 1] == u"want");
        qsizetype doer = -1;
        for (qsizetype k = from + 1; wants && k < earlier.size() && k <= from + 4; ++k)
            if (earlier[k] == u"to")
                doer = k;
        qsizetype end = (doer >= 0 ? doer : from) + 1;
        while (end < earlier.size() && !(vietnamese ? earlier[end] == u"cho" : ends.contains(earlier[end])))
            ++end;
        QStringList kept = written.mid(from, end - from);
        if (doer >= 0)
            kept.removeAt(doer - from);
        const QString proposed = kept.join(u' ');
        const QString asked = vietnamese ? QStringLiteral("Có thể ") + proposed + QStringLiteral(" được không?")
                                         : QStringLiteral("Can we ") + proposed + u'?';
        const auto hit = find(course, index, asked, tokens(asked), vi, nullptr, false, false);
        if (hit && (!answersYesOrNo(index, hit->lesson, hit->index) || !agreesWith(found, *hit)))
            return std::nullopt;
    }
    return found;
}

// Whether a clause asks only how to do what was told before: "How would
// they go about it?", "Họ làm thế nào?".
bool asksOnlyHow(const QStringList& words, bool vietnamese) {
    static const QSet<QString> english = {"how",     "do",       "does",      "would",  "could", "can",   "should",
                                          "we",      "they",     "i",         "you",    "go",    "about", "it",
                                          "that",    "this",     "so",        "then",   "get",   "doing", "going",
                                          "exactly", "properly", "correctly", "safely", "right"};
    // "Cho đúng", "cho an toàn": done rightly, safely.
    static const QSet<QString> vietnameseWords = {"ho",  "minh", "chung", "toi", "em",   "ban",  "lam",
                                                  "the", "nao",  "sao",   "ra",  "thi",  "phai", "nen",
                                                  "vay", "a",    "duoc",  "cho", "dung", "an",   "toan"};
    const QSet<QString>& only = vietnamese ? vietnameseWords : english;
    if (words.size() < 2 ||
        !std::all_of(words.begin(), words.end(), [&](const QString& w) { return only.contains(w); }))
        return false;
    return vietnamese ? words.contains(QStringLiteral("sao")) || words.contains(QStringLiteral("nao"))
                      : words.contains(QStringLiteral("how"));
}

// The question a clause that asks only how asks of what the clause before
// says someone wants ("The Oslo office wants to run it with their own
// examples. How would they go about it?"): how they may do it. Every want
// read that finds one must find the same, and no yes/no question.
std::optional<QuibCourse::Hit> findWanted(const QuibCourse& course, const Index& index, const QString& before,
                                          const QString& clause, const QStringList& words, bool vi) {
    if (!asksOnlyHow(words, vietnameseContext(clause, words)))
        return std::nullopt;
    const auto told = toldBefore(before);
    if (!told)
        return std::nullopt;
    const auto& [earlier, written, vietnamese] = *told;
    static const QSet<QString> wanting = {"wants", "want", "muon", "dinh"};
    std::optional<QuibCourse::Hit> found;
    for (qsizetype from : proposals(earlier, vietnamese)) {
        if (!wanting.contains(earlier[from - 1]))
            continue;
        const QString who = written.mid(0, from - 1).join(u' ');
        if (!vietnamese && earlier[from] == u"to")
            ++from;
        const QString wanted = written.mid(from).join(u' ');
        const QString asked = vietnamese ? who + u' ' + wanted + QStringLiteral(" thế nào?")
                                         : QStringLiteral("How can ") + who + u' ' + wanted + u'?';
        const auto hit = find(course, index, asked, tokens(asked), vi, nullptr, false, false);
        if (hit && (answersYesOrNo(index, hit->lesson, hit->index) || !agreesWith(found, *hit)))
            return std::nullopt;
    }
    return found;
}

// "..., or do we still need someone?" after a yes/no question offers the
// other case, which the answer to it tells.
bool offersTheOtherCase(const QStringList& words) {
    // So does "..., hay em còn thiếu bước nào" (or am I missing a step).
    static const QSet<QString> missing = {"hay", "em",  "minh", "toi", "con", "thieu", "can", "phai", "lam",  "buoc",
                                          "gi",  "nao", "nua",  "nhi", "a",   "vay",   "the", "khac", "chua", "j"};
    return (words.size() >= 3 && words[0] == u"or" && auxiliaries().contains(words[1])) ||
           (words.size() >= 3 && words[0] == u"hay" && words.contains(QStringLiteral("buoc")) &&
            std::all_of(words.begin(), words.end(), [](const QString& w) { return missing.contains(w); }));
}

// Where a clause puts "it" in a repository ("how do I add it in the
// community repository", "put it into the repo"): the index of "it", or -1.
qsizetype putsItIn(const QStringList& words) {
    static const QSet<QString> putting = {"add", "put", "create", "make", "build", "place", "store"};
    static const QSet<QString> into = {"in", "into", "inside", "to"};
    for (qsizetype i = 1; i + 2 < words.size(); ++i) {
        if (words[i] != u"it" || !putting.contains(words[i - 1]) || !into.contains(words[i + 1]))
            continue;
        for (qsizetype k = i + 2; k < words.size() && k <= i + 5; ++k)
            if (words[k] == u"repository" || words[k] == u"repo")
                return i;
    }
    return -1;
}

// The clause read with each thing the clauses before name in place of the
// "it" put in the repository, which is the repository it goes in, whoever
// it is for ("the community repository"); every reading that finds one
// must find the same. `own` is what the clause found as it was written.
std::optional<QuibCourse::Hit> findPutIn(const QuibCourse& course, const Index& index,
                                         const QList<QPair<QString, QStringList>>& before, const QStringList& words,
                                         bool marked, bool vi, const QuibCourse::Hit& own) {
    const qsizetype at = putsItIn(words);
    std::optional<QuibCourse::Hit> found;
    QSet<QString> tried;
    for (const auto& clause : before)
        for (const QString& thing : clause.second) {
            if (!thingsPutIn().contains(thing) || tried.contains(thing))
                continue;
            tried.insert(thing);
            QStringList read = words;
            read[at] = thing;
            for (qsizetype k = at + 2; k + 1 < read.size(); ++k)
                if (read[k] == u"community" && (read[k + 1] == u"repository" || read[k + 1] == u"repo"))
                    read.remove(k);
            if (const auto hit = coveredBy(course, index, read, false, marked, vi); hit && !agreesWith(found, *hit))
                return std::nullopt;
        }
    // Nothing is put in it when no thing was named: the clause stands as it was read.
    return tried.isEmpty() ? own : found;
}

// Whether a clause only tells the span of what the one before it named
// ("steps to build a module, from brief to release?"): no verb, no question.
bool onlySpans(const QStringList& words, const Index& index) {
    if (words.size() < 4 || words.size() > 6 || words[0] != u"from")
        return false;
    const qsizetype to = words.indexOf(QStringLiteral("to"), 2);
    return to > 1 && to + 1 < words.size() && std::none_of(words.begin(), words.end(), [&](const QString& w) {
               return questionWords().contains(w) || auxiliaries().contains(w) || namesAThingOutside(w, index);
           });
}

// The marks that close a clause.
const QString& clauseMarks() {
    static const QString marks = QStringLiteral(".,;:!?");
    return marks;
}

// A question among clauses that tell the situation around it ("we had a
// demo yesterday, how do I write the brief, I never did one"): the one clause
// that finds a question (or the clauses that find the same one), when no
// other clause asks anything the course does not answer.
std::optional<QuibCourse::Hit> findInClauses(const QuibCourse& course, const Index& index, const QString& question,
                                             bool vi) {
    const QString& breaks = clauseMarks();
    // Split as the tokens are read, without the invisible characters, and
    // composed, as the Vietnamese words below are written; a dash between
    // words parts clauses too ("setting up X - how?").
    static const QRegularExpression dash(QStringLiteral("\\s+[-–—]+\\s+|—"));
    const QString text =
        withoutFormat(question).normalized(QString::NormalizationForm_C).replace(dash, QStringLiteral("; "));
    QStringList parts;
    // Each clause keeps its own closing marks, which tell whether it asks.
    qsizetype from = 0;
    // A dot with a letter or digit right after it (S.H.I.E.L.D., 2.0) ends no clause.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (breaks.contains(text[i]) && (i + 1 == text.size() || !breaks.contains(text[i + 1])) &&
            !(text[i] == u'.' && i + 1 < text.size() && text[i + 1].isLetterOrNumber())) {
            parts << text.mid(from, i + 1 - from);
            from = i + 1;
        }
    parts << text.mid(from);
    // So does "... and I can't find them": it says what the learner looks
    // for, and so does "... nhưng em tìm mãi không thấy X" (but I can't find
    // X). And "... or where does it go" asks again, after the learner's own
    // idea.
    static const QRegularExpression joined(
        QStringLiteral(
            "\\s+(?:and|but)\\s+(?=(?:i|we)\\s+(?:can['’]?t|cannot|can not|couldn['’]?t)\\s+(?:see|find)\\b)|"
            "\\s+(?:nhưng|nhung)\\s+(?=(?:em|mình|minh|tôi|toi)\\s+(?:\\S+\\s+){0,3}(?:không|ko|chẳng|chang)\\s+"
            "(?:tìm\\s+)?(?:thấy|thay)(?:\\s|$))|"
            "\\s+(?=or\\s+where\\b)|"
            // "I made the files but what goes in them" asks after what it tells.
            "\\s+but\\s+(?=(?:what|how|where|who|which)\\s)"),
        QRegularExpression::CaseInsensitiveOption);
    // "..., like how does it pick up a local module" asks with the "like" of
    // speech before it.
    static const QRegularExpression like(QStringLiteral("^\\W*like\\s+"), QRegularExpression::CaseInsensitiveOption);
    QList<QPair<QString, QStringList>> clauses;
    for (const QString& sentence : parts)
        for (QString part : sentence.split(joined))
            if (QStringList words = tokens(part); !words.isEmpty()) {
                if (words.size() > 2 && words[0] == u"like" && questionWords().contains(words[1]) &&
                    part.contains(like)) {
                    part.remove(like);
                    words.removeFirst();
                }
                clauses.append({part, std::move(words)});
            }
    if (clauses.size() < 2)
        return std::nullopt;
    // What a clause that asks finds comes before what one that tells finds
    // ("I just created an agent, how do I know it is running?").
    std::optional<QuibCourse::Hit> asked;
    std::optional<QuibCourse::Hit> told;
    bool toldApart = false;
    // A clause that asks and finds nothing leaves the text unanswered,
    // unless a clause that asks names every word of the question it finds,
    // or the clauses together do ("make it a development brief, ... how to
    // turn a demo into brief, what I must write down"), and the one that
    // finds nothing names none of the course's other words ("..., how do I
    // know the agent is running, is there some status?"; not "is the store
    // open?! how do I change the schema").
    QList<QStringList> unanswered;
    bool askedWhole = false;
    // The clauses that ask and find the question.
    QList<qsizetype> askedIn;
    for (qsizetype c = 0; c < clauses.size(); ++c) {
        const auto& [part, words] = clauses[c];
        // Read without its marks, so that a mark after the text (a "!")
        // changes no clause's reading.
        QString bare = part;
        while (!bare.isEmpty() && breaks.contains(bare.back()))
            bare.chop(1);
        // "When something breaks, what goes in ..." says when, before the
        // clause that asks.
        const bool when = words.first() == u"when" && c + 1 < clauses.size() && !closesAsking(part);
        const bool asks = !when && asksItself(part, words);
        // A clause that only follows up is read as no question of its own.
        const bool follows = asks && followsUp(words);
        // The words learners asked before in are read in an English clause
        // that asks; in a Vietnamese one, "ghi những gì" (what to write) asks
        // of whatever the clauses before it name.
        const bool typed = asks && !vietnameseContext(part, words);
        auto hit = follows ? std::nullopt : find(course, index, bare, words, vi, nullptr, false, typed);
        // "Mình muốn đổi tên mấy cột ... phải làm theo các bước thế nào": a
        // Vietnamese clause that only asks for the steps asks them of what
        // the clauses before tell, whatever process its steps alone read as.
        if (hit && asks && c > 0 && !typed && asksForSteps(words))
            hit.reset();
        // "... chuyển nó thành đề bài phát triển. Phải ghi những gì vậy ạ?":
        // a Vietnamese clause that only asks what to write asks it of the
        // thing the clauses before it name, and finds no question whose thing
        // they do not name.
        if (hit && asks && c > 0 && !typed) {
            static const QSet<QString> writing = {"ghi", "viet", "nhung", "dien"};
            const Keys keys = stems(keywords(words), index.english);
            if (!keys.isEmpty() &&
                std::all_of(keys.begin(), keys.end(), [](const QString& k) { return writing.contains(k); })) {
                QStringList earlier;
                for (qsizetype b = 0; b < c; ++b)
                    earlier += clauses[b].second;
                const Keys named = stems(keywords(earlier), index.english);
                const auto entries = entriesOf(index, *hit);
                const bool thingNamed = std::any_of(entries.begin(), entries.end(), [&](const Entry* e) {
                    return std::all_of(e->stems.begin(), e->stems.end(),
                                       [&](const QString& k) { return keys.contains(k) || named.contains(k); });
                });
                if (!thingNamed)
                    hit = findPointedAt(course, index, clauses.mid(0, c), words, closesAsking(part), vi);
            }
        }
        // "I want an agent for our team, how do I add it in the community
        // repository": "it" is the thing put in the repository, named before,
        // not the repository; the clause is read with it.
        if (hit && c > 0 && putsItIn(words) >= 0)
            hit = findPutIn(course, index, clauses.mid(0, c), words, closesAsking(part), vi, *hit);
        // A clause before that points too ("... but users can't see it")
        // says its "it" of the one before that.
        for (qsizetype b = c - 1; hit && b >= 0; --b) {
            if (!pointsOutside(clauses[b].second, words, index, *hit))
                break;
            if (b == 0 || !pointsBack(clauses[b].second))
                hit.reset();
        }
        if (!hit && asks && !follows) {
            hit = findPointedAt(course, index, clauses.mid(0, c), words, closesAsking(part), vi);
            // "... em có quyền ghi vào kho mã của cộng đồng rồi. Vậy giờ em tạo
            // tác nhân trong kho mã thế nào để nó hiện lên": the clause names
            // its own thing (the agent), which the question found with the
            // clause before does not have.
            if (hit && (namesAnotherKind(words, index, *hit) || makesAnotherThing(words, index, *hit)))
                hit.reset();
        }
        if (!hit && asks && c > 0)
            hit = findProposed(course, index, clauses[c - 1].first, part, words, vi);
        // What is wanted may be told a clause or two before ("em muốn sửa
        // schema, thêm cột mới, làm thế nào cho đúng").
        for (qsizetype b = c - 1; !hit && asks && b >= 0 && b >= c - 2; --b)
            hit = findWanted(course, index, clauses[b].first, part, words, vi);
        if (hit) {
            if (asks && !agreesWith(asked, *hit))
                return std::nullopt;
            if (asks) {
                askedWhole = askedWhole || namesWhole(words, index, *hit);
                askedIn.append(c);
            }
            if (!asks && !agreesWith(told, *hit))
                toldApart = true;
        } else if (asks && !followsUp(words) && !asksWhereAgain(words)) {
            // A clause that only follows up what an earlier one asked or told.
            const std::optional<QuibCourse::Hit>& earlier = asked ? asked : told;
            const bool followsEarlier =
                c > 0 &&
                (restates(words) || asksHowHard(words) || asksForSteps(words) || asksForHelp(words) ||
                 asksIfSo(words) || (asked && asksHowToTell(words)) || (earlier && onlySpans(words, index)) ||
                 (earlier && (asksToDoItSelf(words, index, *earlier) || asksOnlyTheDifference(words, index, *earlier) ||
                              asksHowItDiffers(words, index, *earlier) ||
                              (offersTheOtherCase(words) && answersYesOrNo(index, earlier->lesson, earlier->index)))));
            if (!followsEarlier)
                unanswered.append(words);
        }
    }
    if (!unanswered.isEmpty()) {
        QStringList every;
        for (const auto& clause : clauses)
            every += clause.second;
        if (!asked)
            return std::nullopt;
        // Named whole only in everyday forms, the question stands when each
        // clause left unanswered speaks of its things too ("I don't get what
        // Quib is doing, like how does it pick up a local module") or of no
        // thing outside the course ("..., what is correct place"); not "...,
        // is the weather ok?".
        if (!askedWhole && !namesWhole(every, index, *asked)) {
            // The question's words as those clauses name them in the
            // learner's everyday forms ("pick up" for load).
            Keys askedRead;
            for (const qsizetype c : askedIn) {
                const auto& [part, words] = clauses[c];
                const Everyday e =
                    readEveryday(looseTokens(words).value_or(words), vietnameseContext(part, words), false, index);
                for (const Keys& wanted : e.wanted)
                    askedRead += stems(wanted, index.english);
            }
            const auto entries = entriesOf(index, *asked);
            // Quib's own name is no keyword, but names its thing all the same.
            const auto speaksOf = [&](const QStringList& words) {
                const Keys keys = stems(keywords(words), index.english);
                return std::any_of(entries.begin(), entries.end(),
                                   [&](const Entry* e) {
                                       return std::any_of(keys.begin(), keys.end(),
                                                          [&](const QString& k) { return e->stems.contains(k); }) ||
                                              (words.contains(QStringLiteral("quib")) &&
                                               e->loose.contains(QStringLiteral("quib")));
                                   }) ||
                       std::none_of(words.begin(), words.end(),
                                    [&](const QString& w) { return namesAThingOutside(w, index); });
            };
            if (!namesWhole(every, index, *asked, askedRead) ||
                !std::all_of(unanswered.begin(), unanswered.end(), speaksOf))
                return std::nullopt;
        }
        // Whether the learner may do it themselves may come first too.
        for (const QStringList& words : unanswered)
            if (namesOtherKeys(words, index, *asked) && !asksToDoItSelf(words, index, *asked))
                return std::nullopt;
    }
    if (asked)
        return asked;
    return toldApart ? std::nullopt : told;
}

// Whether the question asks when something was done or who did it ("when
// was Training switched on", "who reviewed my work", "ai đã duyệt"): no
// course question tells what happened, so the everyday reading, which
// reads past its tense, must not answer it.
bool asksOfThePast(const QStringList& words) {
    static const QSet<QString> didIt = {"made", "wrote", "built", "did", "was", "had"};
    if (words.size() >= 2 && words[0] == u"when" && pastAuxiliaries().contains(words[1]))
        return true;
    // "Who allowed to review" and "who allowed review" ask who may, in a
    // learner's English.
    static const QSet<QString> mayDo = {"review", "approve", "check", "merge", "see", "edit"};
    if (words.size() >= 2 && words[0] == u"who" &&
        (didIt.contains(words[1]) || (words[1].size() > 4 && words[1].endsWith(u"ed"))) &&
        !(words.size() > 2 && (words[2] == u"to" || (words[1] == u"allowed" && mayDo.contains(words[2])))))
        return true;
    // So does "what changed in the schema yesterday".
    if (words.size() >= 3 && words[0] == u"what" && words[1].size() > 4 && words[1].endsWith(u"ed"))
        return true;
    // "ai" is "AI" too ("AI đã duyệt chưa"): "ai đã" asks who when it opens
    // the question or follows when ("tuần trước ai đã duyệt").
    static const QSet<QString> when = {"qua", "truoc", "nay", "ngoai"};
    for (qsizetype i = 0; i + 1 < words.size(); ++i)
        if (words[i] == u"ai" && words[i + 1] == u"da" && (i == 0 || when.contains(words[i - 1])))
            return true;
    // "khi nào" at the end asks when it happened ("lược đồ thay đổi lần cuối
    // khi nào"); at the start, when it will. ("Chưa ... bao giờ" is never.)
    static const QSet<QString> particles = {"vay", "a", "the", "nhi", "nhe"};
    qsizetype end = words.size();
    while (end > 0 && particles.contains(words[end - 1]))
        --end;
    if (end > 2 && words[end - 2] == u"khi" && words[end - 1] == u"nao")
        return true;
    return false;
}
// "Năm ngoái chúng ta lưu dữ liệu ở đâu" asks where it was kept, not where
// it should be ("nên"): the time and the "ở đâu" in one clause.
bool asksWhereItWas(const QString& question) {
    const auto end = std::find_if(question.begin(), question.end(), [](QChar c) { return clauseMarks().contains(c); });
    const QStringList words = tokens(question.left(end - question.begin()));
    static const QSet<std::pair<QString, QString>> past = {
        {"nam", "ngoai"}, {"hom", "qua"}, {"tuan", "truoc"}, {"thang", "truoc"}, {"nam", "truoc"}};
    if (words.size() <= 4 || !past.contains({words[0], words[1]}) || words.contains(QStringLiteral("nen")))
        return false;
    for (qsizetype i = 2; i + 1 < words.size(); ++i)
        if (words[i] == u"o" && words[i + 1] == u"dau")
            return true;
    return false;
}

// Whether the text turns the other way what `hit` turns into something ("turn
// a development brief back into a demo" for "turn a demo into a development
// brief"): what the question makes comes before "into", what it starts from
// after.
bool turnsTheOtherWay(const QStringList& words, const Index& index, const QuibCourse::Hit& hit) {
    const auto named = [&](const QString& w) { return wordFold(everydayForm(w, index)).toString(); };
    for (const QString& into : {QStringLiteral("into"), QStringLiteral("thanh")}) {
        const qsizetype k = words.indexOf(into);
        if (k < 0)
            continue;
        for (const Entry* entry : entriesOf(index, hit)) {
            const QStringList& asked = entry->words;
            const qsizetype q = asked.indexOf(into);
            if (q < 0)
                continue;
            const auto among = [&](qsizetype from, qsizetype to, const QStringList& in, qsizetype inFrom,
                                   qsizetype inTo) {
                for (qsizetype i = from; i < to; ++i)
                    if (!namesNothing(words[i]) && in.mid(inFrom, inTo - inFrom).contains(named(words[i])))
                        return true;
                return false;
            };
            if (among(0, k, asked, q + 1, asked.size()) && among(k + 1, words.size(), asked, 0, q))
                return true;
        }
    }
    return false;
}

// Whether the things on either side of the verb of `hit` change sides in the
// text: "How does a local module load Quib?" for "How does Quib load a local
// module?", "How does the agent know that I am running?". A passive ("is
// loaded by Quib") keeps them.
bool swapsTheRoles(const QStringList& words, const Index& index, const QuibCourse::Hit& hit) {
    static const QSet<QString> verbs = {"load",    "approve", "find",  "create",    "know",  "store", "install",
                                        "protect", "change",  "build", "customize", "grant", "review"};
    static const QSet<QString> passive = {"is", "are", "was", "were", "be", "been", "being", "get", "gets", "got"};
    const auto thing = [&](const QString& w) -> QString {
        if (w == u"i" || w == u"me")
            return QStringLiteral("i");
        if (w == u"we" || w == u"us")
            return QStringLiteral("we");
        if (namesNothing(w))
            return {};
        return stemOf(wordFold(everydayForm(w, index)).toString(), index.english);
    };
    const auto things = [&](const QStringList& in, qsizetype from, qsizetype to) {
        QSet<QString> out;
        for (qsizetype i = from; i < to; ++i)
            if (const QString t = thing(in[i]); !t.isEmpty() && !verbs.contains(t))
                out.insert(t);
        return out;
    };
    // A short question whose verb follows the auxiliary that asks ("how
    // does X load Y"), not a story that names the verb before.
    const auto aux =
        std::find_if(words.begin(), words.end(), [](const QString& w) { return auxiliaries().contains(w); });
    if (words.size() > 12 || aux == words.end())
        return false;
    const qsizetype asking = aux - words.begin();
    // Stems are dear: only a word that opens like a verb is stemmed.
    static const QSet<QString> openings = [] {
        QSet<QString> out;
        for (const QString& v : verbs)
            out.insert(v.left(4));
        return out;
    }();
    const auto verbOf = [&](const QString& w) -> QString {
        if (!openings.contains(w.left(4)))
            return {};
        const QString stem = stemOf(w, index.english);
        return verbs.contains(stem) ? stem : QString();
    };
    for (const Entry* entry : entriesOf(index, hit)) {
        const QStringList& asked = entry->words;
        for (qsizetype v = 0; v < asked.size(); ++v) {
            const QString verb = verbOf(asked[v]);
            if (verb.isEmpty())
                continue;
            qsizetype k = -1;
            for (qsizetype i = 0; i < words.size() && k < 0; ++i)
                if (words[i].startsWith(QStringView(verb).left(4)) && verbOf(words[i]) == verb)
                    k = i;
            if (k <= asking || passive.contains(words[k - 1]) || words.mid(k + 1).contains(QStringLiteral("by")))
                continue;
            // Most texts keep the question's order: the first side tells.
            const QSet<QString> before = things(asked, 0, v);
            const QSet<QString> saidBefore = things(words, 0, k);
            if (saidBefore.isEmpty() || saidBefore.intersects(before) ||
                !saidBefore.intersects(things(asked, v + 1, asked.size())))
                continue;
            if (things(words, k + 1, words.size()).intersects(before))
                return true;
        }
    }
    return false;
}

// Whether the text asks to undo what `hit` or another question does: a word
// of it with "un" or "dis" before it ("unload a module", "disable training",
// "uninstall a module I loaded").
bool asksToUndo(const QStringList& words, const Index& index, const QuibCourse::Hit& hit) {
    static const QSet<QString> doneWords = {"install", "load", "publish", "merge", "enable", "create", "approve"};
    for (const Entry* entry : entriesOf(index, hit)) {
        const Keys& asked = entry->stems;
        for (const QString& w : words)
            for (QStringView undo : {u"un", u"dis"})
                if (w.size() > undo.size() + 3 && w.startsWith(undo)) {
                    const QString done = stemOf(w.mid(undo.size()), index.english);
                    if (asked.contains(done) || doneWords.contains(done))
                        return true;
                }
    }
    return false;
}

// Whether the text says a thing `hit` asks of belongs to a thing no question
// names ("the schema of my resume").
bool ownedOutside(const QStringList& words, const Index& index, const QuibCourse::Hit& hit) {
    static const QSet<QString> owners = {"my", "our", "the", "a", "an", "his", "her", "their"};
    for (qsizetype i = 0; i + 3 < words.size(); ++i) {
        if (words[i + 1] != u"of" || !owners.contains(words[i + 2]))
            continue;
        const QString& owner = words[i + 3];
        // "a draft of the proposal" says what the draft holds, and "a demo
        // of a feedback form" what the demo shows; "the new version of the
        // timesheet module" names a module, of a kind.
        // Nor does "the other community of our company": the learner's own
        // workplace holds the course's things.
        static const QSet<QString> workplaces = {"company", "organization", "organisation", "org",     "business",
                                                 "firm",    "workplace",    "office",       "employer"};
        if (!namesAThingOutside(owner, index) || workplaces.contains(owner) || words[i] == u"draft" ||
            words[i] == u"demo" || (i + 4 < words.size() && knownForm(words[i + 4], index.english)))
            continue;
        for (const Entry* entry : entriesOf(index, hit))
            if (entry->stems.contains(stemOf(words[i], index.english)))
                return true;
    }
    return false;
}

// "How does Moodle load a local module?" and "... using the Scrum process"
// ask of another product or way of working: a word the course does not know
// stands between the two words that hold the question's own name, or their
// everyday forms ("inviting someone to Slack give them ..."), and the name
// itself is not there. A slip of the name ("Pelax") is the name.
bool namesAnotherInstead(const QStringList& words, const Index& index, const QuibCourse::Hit& hit) {
    static const QSet<QString> names = {"quib", "pellax"};
    if (std::any_of(words.begin(), words.end(), [](const QString& w) { return names.contains(w); }))
        return false;
    // "... the proper way" says how, and names nothing.
    static const QSet<QString> manner = {"proper", "right", "correct",  "official",
                                         "usual",  "best",  "standard", "normal"};
    // A word reads as `meant` itself or through its one-word form ("give": grant, have).
    const auto readsAs = [](const QString& word, const QString& meant) {
        if (word == meant)
            return true;
        const auto opened = formsByFirstWord().constFind(word);
        if (opened == formsByFirstWord().constEnd())
            return false;
        for (const qsizetype k : *opened)
            if (const EverydayForm& form = everydayForms()[static_cast<size_t>(k)]; form.words.size() == 1)
                return std::any_of(form.readings.begin(), form.readings.end(),
                                   [&](const QStringList& r) { return r.size() == 1 && r.first() == meant; });
        return false;
    };
    for (const Entry* entry : entriesOf(index, hit)) {
        const QStringList& q = entry->loose;
        for (qsizetype p = 0; p < q.size(); ++p) {
            if (!names.contains(q[p]))
                continue;
            for (qsizetype i = 0; i < words.size(); ++i) {
                const bool before = p == 0 ? i == 0 : i > 0 && readsAs(words[i - 1], q[p - 1]);
                const bool after =
                    p + 1 == q.size() ? i + 1 == words.size() : i + 1 < words.size() && readsAs(words[i + 1], q[p + 1]);
                if (before && after && typingSteps(words[i], q[p]) > 1 && !manner.contains(words[i]) &&
                    namesAThingOutside(words[i], index))
                    return true;
            }
        }
    }
    return false;
}

// "my change got merged this morning, is it live or not": a clause that
// opens with "is" or "can" asks, though typed without its question mark.
// The forms of "have", which tell what there is as often as they ask.
const QSet<QString>& havingWords() {
    static const QSet<QString> words = {"have", "has", "had"};
    return words;
}

bool opensAClauseAsking(const QString& question) {
    const QStringList parts = question.split(u',');
    return std::any_of(parts.begin(), parts.end(), [](const QString& part) {
        const QStringList clause = tokens(part);
        return !clause.isEmpty() && auxiliaries().contains(clause.first()) && !havingWords().contains(clause.first());
    });
}

// The tokens of each clause between commas, full stops, semicolons and "!",
// as the statement checks read them.
QList<QStringList> markedClauses(const QString& question) {
    static const QRegularExpression clauseEnd(QStringLiteral("[,.;!]+"));
    QList<QStringList> clauses;
    for (const QString& part : question.split(clauseEnd, Qt::SkipEmptyParts))
        clauses.append(tokens(part));
    return clauses;
}

// "The schema change was approved yesterday." and "Training is switched
// on." tell what was done and ask nothing: no question mark, no question
// word, and no verb but the "was" or "is" that could ask ("can he get in",
// "doesn't that mean").
bool tellsWhatWasDone(const QString& question, const QStringList& words) {
    if (question.contains(u'?') || opensAClauseAsking(question))
        return false;
    // "Dạ, làm ơn chỉ giúp em ..." opens with the polite "dạ", which folds
    // as "đã" (done) does: read without it.
    static const QRegularExpression polite(
        QStringLiteral("^\\W*dạ(?!\\w)\\W*"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    if (words.size() > 1 && words[0] == u"da") {
        const QString composed = question.normalized(QString::NormalizationForm_C);
        if (const auto opening = polite.match(composed); opening.hasMatch())
            return tellsWhatWasDone(composed.mid(opening.capturedEnd()), words.mid(1));
    }
    const QString closed = question.trimmed();
    const bool fullStop = closed.endsWith(u'.');
    // "We already have a repository set up for our community." tells what is
    // there, with nothing that asks.
    if (words.size() > 3 && (words[0] == u"i" || words[0] == u"we") && words[1] == u"already" &&
        (havingWords().contains(words[2]) || words[2] == u"got") &&
        std::none_of(words.begin(), words.end(), [](const QString& w) { return questionWords().contains(w); }))
        return true;
    // So does "tôi đã bật Training rồi" (I have turned Training on), with
    // nothing that asks.
    static const QSet<QString> speakers = {"toi", "minh", "em", "chung"};
    static const QSet<QString> asking = {"khong", "ko", "k", "chua", "sao", "nao", "gi", "the", "dau", "ai"};
    // And "tuần trước tôi đã viết một báo lỗi" (last week I wrote one): a
    // time gone by before the speaker tells it as well as "rồi" after.
    static const QList<QStringList> gone = {{"tuan", "truoc"}, {"hom", "qua"},     {"hom", "truoc"},
                                            {"sang", "nay"},   {"thang", "truoc"}, {"nam", "ngoai"}};
    qsizetype speaker = 0;
    for (const QStringList& when : gone)
        if (words.size() > when.size() + 3 && std::equal(when.begin(), when.end(), words.begin()))
            speaker = when.size();
    // "sao lưu" (back up) and "sao chép" (copy) do not ask "sao" (how), nor
    // "đầu tiên" (first) "đâu" (where).
    static const QSet<std::pair<QString, QString>> notAsking = {{"sao", "luu"}, {"sao", "chep"}, {"dau", "tien"}};
    bool asksNothing = true;
    for (qsizetype i = 0; i < words.size(); ++i)
        if (asking.contains(words[i]) && !(i + 1 < words.size() && notAsking.contains({words[i], words[i + 1]})))
            asksNothing = false;
    // A full stop tells it too: "Tôi đã mời em họ vào cộng đồng của mình."
    const bool told = speaker > 0 || words.last() == u"roi" || fullStop;
    if (words.size() > speaker + 3 && speakers.contains(words[speaker]) && told) {
        const qsizetype done = speaker + (words[speaker + 1] == u"toi" ? 2 : 1);
        // "Tôi mời bạn vào Quib rồi." tells it with "rồi" alone, and "vừa"
        // (just) too, with a full stop after them.
        if ((words[done] == u"da" || (fullStop && (words[done] == u"vua" || words.last() == u"roi"))) && asksNothing)
            return true;
    }
    // "Cộng đồng mình đã bật Training rồi." tells it of a subject of a few
    // words too, with a full stop after it.
    if (words.size() > 3 && words.last() == u"roi" && fullStop && asksNothing) {
        const auto subjectEnd = words.begin() + std::min<qsizetype>(words.size() - 1, 5);
        if (std::find(words.begin() + 1, subjectEnd, QStringLiteral("da")) != subjectEnd)
            return true;
    }
    // "Tác nhân của tôi chạy ổn rồi." and "Học xong khóa rồi, đi nhậu thôi!"
    // tell what is done: a clause that ends in "rồi", a full stop or "!"
    // after the text, and nothing that asks. So does "Mô-đun đã tải được
    // trên máy tôi." with "đã" (done) and a full stop.
    if (words.size() > 2 && asksNothing && (fullStop || closed.endsWith(u'!'))) {
        if (fullStop && words.contains(QStringLiteral("da")))
            return true;
        for (const QStringList& clause : markedClauses(question))
            if (clause.size() > 1 && clause.last() == u"roi")
                return true;
    }
    // "ok đã mời đồng nghiệp xong" (done inviting a colleague) tells it with
    // "đã" and "xong" closing it.
    if (words.size() > 2 && asksNothing && words.last() == u"xong" && words.contains(QStringLiteral("da")))
        return true;
    // "Đã bật Training cho nhóm mình rồi nhé" and "Tác nhân chạy rồi, cảm
    // ơn nhé" tell it too: "rồi" closed by "nhé" or followed by thanks. Not
    // "rồi à", which asks, and folds as "rồi ạ" does.
    if (words.size() > 2 && asksNothing) {
        static const QSet<QString> telling = {"nhe", "nha", "nhen"};
        static const QSet<QString> thanking = {"cam", "on",  "nhe", "nha", "nhieu", "ban",
                                               "a",   "anh", "chi", "em",  "ad"};
        const QList<QStringList> parts = markedClauses(question);
        for (qsizetype p = 0; p < parts.size(); ++p) {
            const QStringList& clause = parts[p];
            const auto done = std::find(clause.begin(), clause.end(), QStringLiteral("roi"));
            if (clause.size() < 2 || done == clause.end() || done == clause.begin())
                continue;
            if (done + 1 != clause.end() &&
                std::all_of(done + 1, clause.end(), [](const QString& w) { return telling.contains(w); }))
                return true;
            if (done + 1 == clause.end() && p + 1 < parts.size()) {
                const QStringList& next = parts[p + 1];
                if (next.size() >= 2 && next[0] == u"cam" && next[1] == u"on" &&
                    std::all_of(next.begin(), next.end(), [](const QString& w) { return thanking.contains(w); }))
                    return true;
            }
        }
    }
    // "Kho mã đã xong rồi" (the repository is done) tells it is done.
    if (words.size() > 3 && words.last() == u"roi" && words[words.size() - 2] == u"xong" &&
        words.contains(QStringLiteral("da")) && asksNothing)
        return true;
    // "Báo lỗi để trên bàn tôi." (the report lies on my desk) tells where a thing is.
    static const QSet<QString> lies = {"tren", "o", "trong", "duoi", "canh"};
    if (fullStop && asksNothing)
        for (qsizetype i = 1; i + 2 < words.size(); ++i)
            if (words[i] == u"de" && lies.contains(words[i + 1]))
                return true;
    static const QSet<QString> being = {"was", "were", "is", "are"};
    static const QSet<QString> asked = {"it", "that", "this", "there", "they"};
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& w = words[i];
        if (questionWords().contains(w) || (auxiliaries().contains(w) && !being.contains(w)))
            return false;
        // "Is it live", "if a change is merged is it live".
        if (being.contains(w) && (i == 0 || (i + 1 < words.size() && asked.contains(words[i + 1]))))
            return false;
    }
    // Past forms without "-ed" too: "The debug report took me an hour to write."
    static const QSet<QString> done = {"made",  "built", "done", "written", "set",  "took", "wrote",
                                       "spent", "sent",  "gave", "went",    "came", "saw",  "found"};
    const auto past = [&](const QString& w) { return (w.size() > 4 && w.endsWith(u"ed")) || done.contains(w); };
    // "I switched on Training for my team."; not "I merged it so it is live
    // now right", which asks after what was done.
    static const QSet<QString> after = {"so", "but", "then", "right", "correct", "yes", "no", "ok", "okay"};
    // "The module loaded fine on my laptop.": a full stop after what was
    // done tells it, unless it asks for something ("please explain ...") or
    // tells what someone wants ("my partner wants answers published").
    static const QSet<QString> asksFor = {"please", "explain", "describe", "know", "check", "tell",
                                          "if",     "whether", "wonder",   "sure", "show",  "need",
                                          "needs",  "want",    "wants",    "asks", "asked", "help"};
    if (words.size() > 3 && fullStop && !past(words[0]) && std::any_of(words.begin() + 1, words.end(), past) &&
        std::none_of(words.begin(), words.end(), [](const QString& w) { return asksFor.contains(w); }))
        return true;
    if (words.size() > 3 && (words[0] == u"i" || words[0] == u"we") &&
        std::none_of(words.begin(), words.end(), [](const QString& w) { return after.contains(w); })) {
        qsizetype j = 1;
        while (j + 1 < words.size() && (words[j] == u"already" || words[j] == u"just" || words[j] == u"finally"))
            ++j;
        if (past(words[j]))
            return true;
    }
    for (qsizetype i = 1; i + 1 < words.size(); ++i) {
        if (!being.contains(words[i]))
            continue;
        // "Is now switched on", "was already merged"; and "my draft is
        // private for now", what a thing is said to be, at the end ("... is
        // running" may be a question heard without its first words).
        qsizetype j = i + 1;
        while (j + 1 < words.size() && everydayFillers().contains(words[j]))
            ++j;
        // A text typed with a full stop after it is no question heard in part,
        // unless it says what the learner wants to know ("I need to check the
        // agent is running.").
        static const QSet<QString> wondering = {"know", "check", "tell", "if",   "whether", "wonder",
                                                "sure", "see",   "find", "show", "confirm", "verify"};
        const bool stated = fullStop && std::none_of(words.begin(), words.begin() + i,
                                                     [](const QString& w) { return wondering.contains(w); });
        if (past(words[j]) || ((!words[j].endsWith(u"ing") || stated) &&
                               std::all_of(words.begin() + j + 1, words.end(), [](const QString& w) {
                                   return fillers().contains(w) || everydayFillers().contains(w);
                               })))
            return true;
    }
    return false;
}

// "I already know what a community is." tells what the learner knows; "I
// don't know what ..." and "I want to know ..." ask.
bool tellsItIsKnown(const QString& question, const QStringList& all) {
    // After an opening ("okay, I get it now").
    QStringList words = all;
    while (!words.isEmpty() && openers().contains(words.first()))
        words.removeFirst();
    if (question.contains(u'?') || words.size() < 4 || (words[0] != u"i" && words[0] != u"we"))
        return false;
    static const QSet<QString> stress = {"already", "do", "really", "now", "just"};
    qsizetype i = 1;
    while (i < words.size() && stress.contains(words[i]))
        ++i;
    if (i + 1 < words.size() && (words[i] == u"know" || words[i] == u"understand") &&
        questionWords().contains(words[i + 1]))
        return true;
    // "I get the difference between channels and modules now."
    if (i + 2 < words.size() && (words[i] == u"get" || words[i] == u"understand" || words[i] == u"know") &&
        words[i + 1] == u"the" && words[i + 2] == u"difference")
        return true;
    // "I like the way modules load locally" says what the learner thinks of it.
    static const QSet<QString> liking = {"like", "love", "enjoy", "prefer", "hate", "dislike"};
    return i + 2 < words.size() && liking.contains(words[i]) &&
           ((words[i + 1] == u"the" && words[i + 2] == u"way") || words[i + 1] == u"how");
}

// "Có cài Quib từ App Store được chưa?" asks to install Quib itself, not a
// module from its store.
bool installsQuibItself(const QStringList& words, const QStringList& asked) {
    static const QSet<QString> installing = {"install", "download", "get", "cai", "tai"};
    if (!asked.contains(QStringLiteral("install")))
        return false;
    for (qsizetype i = 0; i + 1 < words.size(); ++i)
        if (installing.contains(words[i]) && words[i + 1] == u"quib")
            return true;
    return false;
}

// Whether the text, though it has the words of the question `hit` is, does
// not ask it: it asks it the other way round or to undo it, the thing is
// another's, what was done or is known is told, another product is named.
// Neither answered nor offered.
bool asksNotOf(const QString& question, const QStringList& loose, const Index& index, const QuibCourse::Hit& hit) {
    return turnsTheOtherWay(loose, index, hit) || swapsTheRoles(loose, index, hit) || asksToUndo(loose, index, hit) ||
           ownedOutside(loose, index, hit) || tellsWhatWasDone(question, loose) || tellsItIsKnown(question, loose) ||
           namesAnotherInstead(loose, index, hit) ||
           installsQuibItself(loose, index.lessons[hit.lesson][0][hit.index].words);
}

// "I hate schema changes." tells a feeling and asks nothing.
bool tellsAFeeling(const QString& question, const QStringList& words) {
    static const QSet<QString> feeling = {"hate", "hated", "love", "loved", "dislike", "enjoy", "enjoyed"};
    return words.size() > 2 && (words[0] == u"i" || words[0] == u"we") && feeling.contains(words[1]) &&
           !question.contains(u'?');
}

// Whether the text only tells what the learner will do next ("ok got it,
// I'll write the debug report after lunch").
bool tellsAPlan(const QStringList& words) {
    static const QSet<QString> acknowledging = {"ok",    "okay",   "got",   "it",  "alright", "sure", "cool",
                                                "great", "thanks", "thank", "you", "then",    "yes",  "fine"};
    qsizetype i = 0;
    while (i < words.size() && acknowledging.contains(words[i]))
        ++i;
    if (i + 2 >= words.size() || (words[i] != u"i" && words[i] != u"we"))
        return false;
    const QString& next = words[i + 1];
    return next == u"will" || next == u"shall" ||
           (i + 3 < words.size() && (next == u"am" || next == u"are") && words[i + 2] == u"going" &&
            words[i + 3] == u"to");
}

// Whether the word at `i` wants only to tell: "(just) wanted to let you
// know", "want to say", "wanted to tell you".
bool lettingKnow(const QStringList& words, qsizetype i) {
    static const QSet<QString> wanting = {"want", "wants", "wanted"};
    static const QSet<QString> telling = {"say", "share", "thank", "update"};
    if (!wanting.contains(words[i]) || i + 2 >= words.size() || words[i + 1] != u"to")
        return false;
    const QString& next = words[i + 2];
    return telling.contains(next) ||
           (i + 4 < words.size() && next == u"let" && words[i + 3] == u"you" && words[i + 4] == u"know") ||
           (i + 3 < words.size() && next == u"tell" && words[i + 3] == u"you");
}

// Whether the text tells something for the learner's own sake: "... just
// wanted to let you know it works now".
bool letsItBeKnown(const QStringList& words) {
    for (qsizetype i = 0; i < words.size(); ++i)
        if (lettingKnow(words, i))
            return true;
    return false;
}

// Whether the text asks or asks for something at all: a question mark, a
// word that asks, an auxiliary before its subject, or a word that says what
// the learner wants ("my partner wants
// automatic publishing"). "Training is switched on for our community." asks
// nothing.
bool asksAnything(const QString& question, const QStringList& words) {
    if (question.contains(u'?') || question.contains(u'\uFF1F'))
        return true;
    static const QSet<QString> asking = {"want", "wants", "wanted", "need", "needs", "wonder", "wondering", "explain",
                                         "tell", "show", "help", "please",
                                         // Vietnamese, folded: how, what, which, where, who, want, need,
                                         // help, ask, the way to.
                                         "sao", "gi", "nao", "dau", "ai", "muon", "can", "giup", "hoi", "cach"};
    // "Không" and "chưa" ask whether only where they close a clause, or
    // come before "hay" (or), or say what the learner does not know ("không
    // biết làm"): "... chưa chia sẻ với ai." tells that it is not yet shared.
    // And "ai" after "với" or "cho" is anyone.
    const QSet<QString>& closing = whetherWords();
    const QSet<QString>& particles = closingParticles();
    static const QRegularExpression clauseEnd(QStringLiteral("[,.;:!…]+"));
    for (const QString& part : question.split(clauseEnd)) {
        const QStringList t = tokens(part);
        for (qsizetype i = 0; i < t.size(); ++i) {
            if (!closing.contains(t[i]))
                continue;
            qsizetype j = i + 1;
            while (j < t.size() && particles.contains(t[j]))
                ++j;
            if (j == t.size() || t[j] == u"hay" || t[j] == u"biet")
                return true;
        }
    }
    // An auxiliary asks where it opens the text or comes before its subject
    // ("so can I …"), not in "I already have a repository".
    static const QSet<QString> subjects = {"i",  "we",    "you",  "they",    "he",     "she",
                                           "it", "there", "this", "someone", "anyone", "people"};
    static const QSet<QString> relatives = {"that", "which", "who", "what"};
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& w = words[i];
        if (w == u"ai" && i > 0 && (words[i - 1] == u"voi" || words[i - 1] == u"cho"))
            continue;
        // "... không giúp được gì" (did not help at all) denies, and asks nothing.
        if (w == u"giup" && i > 0 && words[i - 1] == u"khong")
            continue;
        if (w == u"gi" && i > 1 && words[i - 1] == u"duoc" &&
            (words[i - 2] == u"khong" || (i > 2 && words[i - 3] == u"khong")))
            continue;
        if (lettingKnow(words, i))
            continue;
        if (questionWords().contains(w) || asking.contains(w))
            return true;
        if (auxiliaries().contains(w) && (i == 0 || (i + 1 < words.size() && subjects.contains(words[i + 1]))))
            return true;
        // "if I invite someone does that person get in": not the relative
        // "a module that does that", nor "does that mean", which points
        // back to what was told.
        if ((w == u"does" || w == u"did") && i > 0 && i + 2 < words.size() && words[i + 1] == u"that" &&
            words[i + 2] != u"mean" && !relatives.contains(words[i - 1]))
            return true;
    }
    return false;
}

// The everyday forms of a single word: "app" alone is none, only a word of
// "app store".
const QSet<QString>& singleWordForms() {
    static const QSet<QString> words = [] {
        QSet<QString> all;
        for (const EverydayForm& form : everydayForms())
            if (form.words.size() == 1)
                all.insert(form.words.first());
        return all;
    }();
    return words;
}

// Where the text's last sentence starts, after the last full stop, "!" or
// "?" before its end; 0 for a text of one sentence.
qsizetype lastClauseStart(const QString& text) {
    const QString trimmed = text.trimmed();
    for (qsizetype i = trimmed.size() - 2; i > 0; --i)
        if (trimmed[i] == u'.' || trimmed[i] == u'!' || trimmed[i] == u'?')
            return text.indexOf(trimmed) + i + 1;
    return 0;
}

// Whether a word, by itself, is one of the course's: a word of its
// questions, an everyday form of one word, or another form of a course word.
bool knownAlone(const QString& word, const Index& index) {
    return index.lexicon.contains(word) || singleWordForms().contains(word) || knownForm(word, index.english);
}

// Whether a word, by itself, names something the course does not know.
bool unknownAlone(const QString& word, const Index& index) {
    return !namesNothing(word) && !knownAlone(word, index) && slipOf(word, index).isEmpty();
}

// Whether a word is the course's only as a slip of a syllable that only its
// Vietnamese questions have ("dog" for "đồng").
bool slipsIntoVietnameseOnly(const QString& word, const Index& index) {
    if (namesNothing(word) || knownAlone(word, index))
        return false;
    const QString slip = slipOf(word, index);
    if (slip.isEmpty())
        return false;
    bool vietnamese = false;
    for (const auto& lesson : index.lessons)
        for (int side = 0; side < 2; ++side)
            for (const Entry& entry : lesson[side])
                if (entry.words.contains(slip)) {
                    if (side == 0)
                        return false;
                    vietnamese = true;
                }
    return vietnamese;
}

// "How do I switch Training off?", "Làm sao dừng tác nhân?": the opposite of
// what a question asks, unless it asks that word too. So is doing it
// ("removing someone from Quib"), but not "stopping", which tells what goes
// wrong ("what is stopping my agent").
bool asksTheOpposite(const QString& question, const QStringList& words, const QStringList& asked, const Index& index) {
    static const QSet<QString> opposites = {"off",        "disable",   "disabled",  "stop",         "stopped",
                                            "delete",     "deleted",   "remove",    "undo",         "uninstall",
                                            "revert",     "cancel",    "unload",    "unpublish",    "deactivate",
                                            "deleting",   "removing",  "disabling", "uninstalling", "reverting",
                                            "cancelling", "canceling", "unloading", "unpublishing", "deactivating"};
    // "How do I hide the Agents section" asks the opposite of finding it;
    // "where are they hide" and "where they hide" ask where they are hidden.
    static const QSet<QString> being = {"is", "are", "was", "were", "be", "been", "being"};
    if (asked.contains(QStringLiteral("find")))
        for (qsizetype i = 0; i < words.size(); ++i) {
            if (words[i] != u"hide" || (i > 0 && being.contains(words[i - 1])))
                continue;
            const bool hidden = i > 1 && (words[i - 1] == u"they" || words[i - 1] == u"it") &&
                                (being.contains(words[i - 2]) || words[i - 2] == u"where");
            if (!hidden)
                return true;
        }
    static const QSet<QString> signing = {"sign", "signs", "signed", "signing"};
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& w = words[i];
        if (!opposites.contains(w) || asked.contains(w))
            continue;
        // "sign it off", "the sign-off" approve; "the release stopped the
        // team from filing", "it stopped working" tell what broke.
        const auto from = words.begin() + std::max<qsizetype>(0, i - 3);
        if (w == u"off" && std::any_of(from, words.begin() + i, [](const QString& v) { return signing.contains(v); }))
            continue;
        // "It broke our flow, how do I undo this": undoing a release that
        // broke the work is what the question of its breaking answers.
        static const QSet<QString> undoing = {"undo", "revert", "reverting"};
        static const QSet<QString> broke = {"broke", "breaks", "broken", "break", "breaking"};
        if (undoing.contains(w) && asked.contains(QStringLiteral("breaks")) &&
            std::any_of(words.begin(), words.begin() + i, [](const QString& v) { return broke.contains(v); }))
            continue;
        // "Training is off I think, how to activate?" tells how it is now.
        if (w == u"off" && i > 1 && (being.contains(words[i - 1]) || words[i - 1] == u"s"))
            continue;
        if (w == u"stopped" && i > 0) {
            // Not "the update stopped my alarm from ringing": a thing of the
            // learner's own.
            const auto to = words.begin() + std::min(words.size(), i + 5);
            const bool ownThing = i + 2 < words.size() && ownerWords().contains(words[i + 1]) &&
                                  namesAThingOutside(words[i + 2], index) && !peopleWords().contains(words[i + 2]);
            if (!ownThing && (std::find(words.begin() + i + 1, to, QStringLiteral("from")) != to ||
                              (i + 1 < words.size() && words[i + 1] == u"working")))
                continue;
        }
        return true;
    }
    // Folded, "dừng" (stop) would be "dùng" (use), so these are compared
    // with their marks.
    static const QSet<QString> marked = {QStringLiteral("tắt"), QStringLiteral("xóa"),  QStringLiteral("xoá"),
                                         QStringLiteral("gỡ"),  QStringLiteral("dừng"), QStringLiteral("hủy"),
                                         QStringLiteral("huỷ"), QStringLiteral("ngăn"), QStringLiteral("chặn")};
    const QStringList typed = Phrasings::markedWords(question);
    return std::any_of(typed.begin(), typed.end(), [](const QString& w) { return marked.contains(w); });
}

// "Does inviting someone give them admin rights in our community?": in the
// learner's own thing, named once, where the question asks of another.
bool keepsToItsOwn(const QStringList& words, const QStringList& asked) {
    static const QSet<QString> own = {"our", "my", "this"};
    static const QSet<QString> others = {"another", "other", "others", "different"};
    const qsizetype at = asked.indexOf(QStringLiteral("another"));
    if (at < 0 || at + 1 >= asked.size() ||
        std::any_of(words.begin(), words.end(), [](const QString& w) { return others.contains(w); }))
        return false;
    const QString& thing = asked[at + 1];
    if (words.count(thing) != 1)
        return false;
    const qsizetype i = words.indexOf(thing);
    return i > 1 && own.contains(words[i - 1]) && words[i - 2] == u"in";
}

// "Another company wants to buy this training": the course sells nothing
// but what the store may one day hold.
bool tradesIt(const QStringList& words, const QStringList& asked) {
    static const QSet<QString> trading = {"buy",       "buys", "buying", "bought",  "purchase", "purchasing",
                                          "purchased", "sell", "sells",  "selling", "sold",     "mua"};
    return !asked.contains(QStringLiteral("store")) &&
           std::any_of(words.begin(), words.end(), [](const QString& w) { return trading.contains(w); });
}

// "We have a developer spec, how do I turn it into a demo?": what the
// question turns something into is another thing than what the text does.
bool turnsTheOtherWay(const QStringList& words, const QStringList& asked) {
    static const QSet<QString> into = {"into", "thanh"};
    static const QSet<QString> articles = {"a", "an", "the", "my", "our", "this", "that"};
    const qsizetype at = asked.indexOf(QStringLiteral("into"));
    if (at < 1)
        return false;
    const QString& turned = asked[at - 1];
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        if (!into.contains(words[i]))
            continue;
        qsizetype j = i + 1;
        while (j < words.size() && articles.contains(words[j]))
            ++j;
        if (j < words.size() && words[j] == turned)
            return true;
    }
    return false;
}

// "How do I turn a demo into a pitch deck?": what the text turns it into is
// a thing the course does not know, where the question `asked` turns
// something into one of its own.
bool turnsIntoAnother(const QStringList& words, const QStringList& asked, const Index& index) {
    static const QSet<QString> articles = {"a", "an", "the", "my", "our", "this", "that", "some"};
    if (!asked.contains(QStringLiteral("into")))
        return false;
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        if (words[i] != u"into")
            continue;
        qsizetype j = i + 1;
        while (j < words.size() && articles.contains(words[j]))
            ++j;
        // The thing's words, a word that says of what kind among them ("a
        // proper brief"): none of them the course's.
        const qsizetype end = std::min(words.size(), j + 3);
        if (j < end && namesAThingOutside(words[j], index) &&
            std::none_of(words.begin() + j, words.begin() + end,
                         [&](const QString& w) { return knownAlone(w, index) || formWords().contains(w); }))
            return true;
    }
    return false;
}

// "my partner does not want automatic publishing": a "not" in a statement
// that asks nothing, as the readings above refuse it. Vietnamese "nó" (it)
// folds to "no", so the test is English.
bool deniesInAStatement(const QString& question, const QStringList& words) {
    static const QSet<QString> denying = {"not", "no", "never", "without", "nothing", "none"};
    // A "..., right?" after "does not want" asks only whether the statement
    // holds ("..., no need for a person, right?" asks whether it may).
    static const QRegularExpression tag(QStringLiteral(",\\s*(?:right|correct|true)\\s*[?!.]*\\s*$"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QSet<QString> wanting = {"want", "wants", "need", "needs", "like"};
    bool deniesWanting = false;
    for (qsizetype i = 0; i + 1 < words.size(); ++i)
        deniesWanting =
            deniesWanting || ((words[i] == u"not" || words[i] == u"never") && wanting.contains(words[i + 1]));
    const QString said = deniesWanting ? QString(question).remove(tag) : question;
    if (said.contains(u'?') || words.isEmpty() || auxiliaries().contains(words.first()) || opensAClauseAsking(said) ||
        vietnameseContext(question, words))
        return false;
    return std::none_of(words.begin(), words.end(), [](const QString& w) { return questionWords().contains(w); }) &&
           std::any_of(words.begin(), words.end(), [](const QString& w) { return denying.contains(w); });
}

// Whether the text names a thing the question `hit` asks of, in its own
// words or a reading of them (the question's words in the text's language
// but those that say what is done, where, or of what kind), if it asks of
// one: "the printer we bought ... how can I check it is up" is not the
// agent's.
// The question's words that say what is done, where, or of what kind.
const QSet<QString>& doingWords() {
    static const QSet<QString> doing = {
        "find", "create", "enable", "grant", "invite", "inviting", "turn", "build", "load", "install", "store",
        "protect", "change", "know", "run", "running", "review", "approve", "go", "goes", "belong", "belongs", "break",
        "breaks", "customize", "ask", "asks", "use", "using", "merge", "merged", "live", "access", "today", "local",
        "new", "another", "private", "automatic", "difference", "and", "between", "into", "have", "if",
        // and of the Vietnamese wording, folded
        "tim", "tao", "bat", "biet", "duyet", "doi", "thay", "cai", "xay", "dung", "chuyen", "bao", "ve", "dang",
        "chay", "moi", "khac", "rieng", "tu", "dong", "dau", "va", "nhau", "nhung", "neu", "thi", "chua", "nay", "da",
        "ghep", "nghia", "co", "la"};
    return doing;
}

bool namesAThingOf(const QString& question, const QStringList& loose, const Everyday& e, const Index& index,
                   const QuibCourse::Hit& hit) {
    const QSet<QString>& doing = doingWords();
    const Entry& entry = index.lessons[hit.lesson][vietnameseContext(question, loose) ? 1 : 0][hit.index];
    const Keys own = stems(keywords(loose), index.english);
    bool asksOfOne = false;
    for (const QString& key : entry.stems) {
        if (doing.contains(key))
            continue;
        asksOfOne = true;
        if (own.contains(key) ||
            std::any_of(e.wanted.begin(), e.wanted.end(), [&](const Keys& wanted) { return wanted.contains(key); }))
            return true;
    }
    return !asksOfOne;
}

// "how I set up a repository for our community": of two questions of the
// same thing (the repository) and one thing more each, the text names the
// other's (the community) and not that of the question `hit` (the agent).
bool namesTheOthersThing(const QString& question, const QStringList& loose, const Everyday& e, const Index& index,
                         const QuibCourse::Hit& hit) {
    const qsizetype side = vietnameseContext(question, loose) ? 1 : 0;
    const Keys own = stems(keywords(loose), index.english);
    const auto things = [&](const Entry& entry) {
        QStringList out;
        for (const QString& key : entry.stems)
            if (!doingWords().contains(key))
                out << key;
        return out;
    };
    const auto names = [&](const QString& k) {
        return own.contains(k) ||
               std::any_of(e.wanted.begin(), e.wanted.end(), [&](const Keys& wanted) { return wanted.contains(k); });
    };
    const QStringList mine = things(index.lessons[hit.lesson][side][hit.index]);
    const auto apart = [](const QStringList& of, const QStringList& from) {
        QStringList out;
        for (const QString& k : of)
            if (!from.contains(k))
                out << k;
        return out;
    };
    for (qsizetype li = 0; li < qsizetype(index.lessons.size()); ++li) {
        const auto& entries = index.lessons[li][side];
        for (qsizetype fi = 0; fi < qsizetype(entries.size()); ++fi) {
            if (li == hit.lesson && fi == hit.index)
                continue;
            const QStringList keys = things(entries[fi]);
            const QStringList theirs = apart(keys, mine);
            const QStringList ours = apart(mine, keys);
            if (keys.size() >= 2 && theirs.size() == 1 && ours.size() == 1 && names(theirs.first()) &&
                !names(ours.first()))
                return true;
        }
    }
    return false;
}

// "viết thành", "chuyển thành" (write, turn into) with nothing between:
// Vietnamese leaves out the "it" that English points back with.
bool dropsTheObject(const QStringList& words) {
    static const QSet<QString> turning = {"viet", "chuyen", "bien", "doi", "lam"};
    for (qsizetype i = 0; i + 1 < words.size(); ++i)
        if (turning.contains(words[i]) && words[i + 1] == u"thanh")
            return true;
    return false;
}

// Whether a Vietnamese text only asks what a thing of the question worded
// `asked` is: its words, then "là gì (vậy)", where the question asks no "gì".
bool asksWhatItIs(const QStringList& words, const QStringList& asked) {
    qsizetype end = words.size();
    while (end > 0 && closingParticles().contains(words[end - 1]))
        --end;
    if (end < 3 || words[end - 1] != u"gi" || words[end - 2] != u"la" || asked.contains(QStringLiteral("gi")))
        return false;
    return std::all_of(words.begin(), words.begin() + end - 2, [&](const QString& w) { return asked.contains(w); });
}

// The clause without an "it" that points at nothing: "is it fine to keep
// our files on my drive", "it is safe to ...".
QStringList withoutEmptyIt(QStringList words) {
    static const QSet<QString> judged = {"fine",   "ok",   "okay", "safe", "alright", "possible", "allowed",
                                         "better", "good", "wise", "bad",  "smart",   "normal",   "risky"};
    for (qsizetype i = 0; i + 3 < words.size(); ++i) {
        const bool asked = words[i] == u"is" && words[i + 1] == u"it";
        const bool told = words[i] == u"it" && words[i + 1] == u"is";
        if ((asked || told) && judged.contains(words[i + 2]) && (words[i + 3] == u"to" || words[i + 3] == u"if")) {
            words.removeAt(asked ? i + 1 : i);
            break;
        }
    }
    return words;
}

// "Nếu bản phát hành cũ làm hỏng bản mới thì sao?" asks of the old version,
// where the question `asked` asks of the new one.
bool asksOfTheOldVersion(const QStringList& words, const QStringList& asked) {
    static const QSet<QString> versions = {"version", "release", "ban", "hanh"};
    static const QSet<QString> old = {"old", "older", "previous", "cu"};
    if (!asked.contains(QStringLiteral("new")))
        return false;
    for (qsizetype i = 0; i + 1 < words.size(); ++i)
        if ((old.contains(words[i]) && versions.contains(words[i + 1]) && words[i] != u"cu") ||
            (versions.contains(words[i]) && words[i + 1] == u"cu"))
            return true;
    return false;
}

// "How can I tell if my agent is making up facts?" asks what the agent
// does, where the question `asked` asks whether it runs at all: its doing is
// one the learners' words for running do not hold.
bool asksAnotherDoing(const QStringList& words, const QStringList& asked) {
    static const QSet<QString> doers = {"agent", "agents", "it", "bot", "helper", "assistant"};
    static const QSet<QString> be = {"is", "s", "are"};
    static const QSet<QString> adverbs = {"actually", "really", "even", "still", "just"};
    static const QSet<QString> running = {"running", "runing",    "runnin",   "runnign",    "working",
                                          "doing",   "sitting",   "sleeping", "responding", "answering",
                                          "waiting", "listening", "replying", "going",      "loading"};
    if (!asked.contains(QStringLiteral("running")))
        return false;
    for (qsizetype i = 0; i + 2 < words.size(); ++i) {
        if (!doers.contains(words[i]) || !be.contains(words[i + 1]))
            continue;
        qsizetype k = i + 2;
        while (k + 1 < words.size() && adverbs.contains(words[k]))
            ++k;
        if (words[k].size() > 4 && words[k].endsWith(u"ing") && !running.contains(words[k]))
            return true;
    }
    return false;
}

// Which of the words an everyday form of several words reads as it stands.
std::vector<bool> readByForms(const QStringList& words) {
    std::vector<bool> read(size_t(words.size()));
    for (qsizetype i = 0; i < words.size(); ++i) {
        const auto opened = formsByFirstWord().constFind(words[i]);
        if (opened == formsByFirstWord().constEnd())
            continue;
        for (const qsizetype k : *opened) {
            const QStringList& form = everydayForms()[size_t(k)].words;
            if (form.size() > 1 && words.mid(i, form.size()) == form)
                std::fill(read.begin() + i, read.begin() + i + form.size(), true);
        }
    }
    return read;
}

// The course question learners asked before in these words, when the
// readings above find none (Phrasings). Only a text long enough to tell it
// apart from the near questions the course does not hold: a short text
// ("can i install an app from the store") is the readings' alone unless its
// every word is the course's; a text that denies or asks the opposite is
// never.
std::optional<QuibCourse::Hit> typedBefore(const QuibCourse& course, const Index& index, const QString& question,
                                           const QStringList& loose, bool vi, const Everyday& e) {
    constexpr qsizetype minWords = 7;
    constexpr qsizetype shortWords = 12;
    const auto& phrasings = Phrasings::embedded();
    if (!phrasings || loose.size() < minWords || !asksAnything(question, loose) || deniesInAStatement(question, loose))
        return std::nullopt;
    const auto asked = phrasings->likeliest(question);
    if (!asked || asked->lesson < 0 || asked->lesson >= course.lessons.size() ||
        asked->index >= course.lessons[asked->lesson].en.faqs.size() ||
        asked->index >= course.lessons[asked->lesson].vi.faqs.size() ||
        course.lessons[asked->lesson].en.faqs[asked->index].question != asked->question)
        return std::nullopt;
    // After the counts, which refuse most texts at less cost than the slips.
    // "for a dog" in an English text is no Vietnamese "đồng" with a letter
    // left out.
    const bool vietnamese = vietnameseContext(question, loose);
    const auto unknown = [&](const QString& w) {
        return unknownAlone(w, index) || (!vietnamese && slipsIntoVietnameseOnly(w, index));
    };
    // A Vietnamese word that an everyday form of several words reads ("phần"
    // of "bật phần training") is known there, and so is the one the text
    // calls ("... ở đâu vậy anh").
    const std::vector<bool> read = vietnamese ? readByForms(loose) : std::vector<bool>(size_t(loose.size()));
    qsizetype calling = loose.size();
    while (vietnamese && calling > 0 &&
           (closingParticles().contains(loose[calling - 1]) || calledAfter().contains(loose[calling - 1])))
        --calling;
    bool unknownWord = false;
    for (qsizetype i = 0; i < calling && !unknownWord; ++i)
        unknownWord = !read[size_t(i)] && unknown(loose[i]);
    if (loose.size() < shortWords && unknownWord)
        return std::nullopt;
    // "the difference between a module and a plugin in WordPress": the
    // things compared must be the course's.
    const auto between = std::find(loose.begin(), loose.end(), QStringLiteral("between"));
    if (between != loose.end() && std::any_of(between, loose.end(), unknown))
        return std::nullopt;
    // The last sentence, and the words of those before it; a last one that
    // only asks for help ("Can you explain?") asks with the one before it.
    qsizetype cut = lastClauseStart(question);
    if (cut > 0 && asksForHelp(tokens(question.mid(cut))))
        cut = lastClauseStart(question.left(cut));
    const QStringList last = cut > 0 ? tokens(question.mid(cut)) : QStringList();
    const QStringList said = cut > 0 ? tokens(question.left(cut)) : QStringList();
    const QStringList before = looseTokens(said).value_or(said);
    // "The team adopted a puppy. What knowledge and tools should it have?":
    // what "it" points back to is no thing of the course's.
    if (cut > 0 && pointsBack(withoutEmptyIt(last))) {
        const Keys earlier = keywords(before);
        // The course's words first: they are cheaper to look up than slips.
        // People who do the telling ("The team adopted a puppy") are not
        // what "it" points back to.
        const qsizetype opener = !before.isEmpty() && (before[0] == u"the" || ownerWords().contains(before[0])) ? 1 : 0;
        const QString teller =
            opener < before.size() && peopleWords().contains(before[opener]) ? before[opener] : QString();
        // Things that differ ("I have a cat and a parrot. How do they
        // differ?") are named before by words of the course's own things.
        const bool theyDiffer = std::none_of(
            last.begin(), last.end(), [](const QString& w) { return w != u"they" && pointingWords().contains(w); });
        const auto named = [&](const QString& w) {
            return theyDiffer ? !joiningWords().contains(w) && !namesNothing(w) &&
                                    (vietnamese ? knownAlone(w, index)
                                                : index.english.words.contains(w) || knownForm(w, index.english))
                              : knownAlone(w, index);
        };
        const bool knownBefore =
            std::any_of(earlier.begin(), earlier.end(), [&](const QString& w) { return w != teller && named(w); });
        if (!knownBefore && std::any_of(before.begin(), before.end(), unknown))
            return std::nullopt;
    }
    const QStringList& wording = index.lessons[asked->lesson][0][asked->index].words;
    // "Lược đồ cơ sở dữ liệu là gì?" asks what the schema is, not how to
    // change it: it names only the question's thing.
    if (vietnamese && asksWhatItIs(loose, index.lessons[asked->lesson][1][asked->index].words))
        return std::nullopt;
    if (asksTheOpposite(question, loose, wording, index) || turnsTheOtherWay(loose, wording) ||
        tradesIt(loose, wording) || keepsToItsOwn(loose, wording))
        return std::nullopt;
    const QuibCourse::Hit hit = hitAt(course, asked->lesson, asked->index, vi);
    // "Nhóm mình đang nướng bánh. Giờ muốn viết thành đề bài thì làm sao?":
    // what is turned is named before, and must be a thing of the question.
    if (cut > 0 && vietnamese && dropsTheObject(last) &&
        !namesAThingOf(question.left(cut), before, Everyday{}, index, hit))
        return std::nullopt;
    // The text names a thing of the question, or a word learners typed
    // mostly for it ("bug" for the debug report) that its wording does not
    // have: the wording's own words there say what is done ("install ...
    // from the app store").
    const auto entries = entriesOf(index, hit);
    const auto typedFor = [&](const QString& w) {
        const QString stem = stemOf(w, index.english);
        return !namesNothing(w) && w.size() > 2 &&
               std::none_of(entries.begin(), entries.end(),
                            [&](const Entry* entry) { return entry->stems.contains(stem); }) &&
               phrasings->typedMostlyFor(w, *asked);
    };
    if (!namesAThingOf(question, loose, e, index, hit) && std::none_of(loose.begin(), loose.end(), typedFor))
        return std::nullopt;
    if (namesTheOthersThing(question, loose, e, index, hit))
        return std::nullopt;
    if (asksOfTheOldVersion(loose, wording) || turnsIntoAnother(loose, wording, index) ||
        asksAnotherDoing(loose, wording))
        return std::nullopt;
    // "What knowledge and tools should a new intern have?": a person where
    // the question's agent would be is no agent. Listed beside other things,
    // an agent is often told of in other words ("the AI ones").
    const QString agent = QStringLiteral("agent");
    if (std::any_of(entries.begin(), entries.end(), [&](const Entry* entry) { return entry->stems.contains(agent); }) &&
        std::all_of(entries.begin(), entries.end(), [](const Entry* entry) { return entry->listed.empty(); }) &&
        !stems(keywords(loose), index.english).contains(agent) &&
        std::none_of(e.wanted.begin(), e.wanted.end(), [&](const Keys& wanted) { return wanted.contains(agent); }) &&
        std::any_of(loose.begin(), loose.end(), [](const QString& w) { return peopleWords().contains(w); }))
        return std::nullopt;
    // "I left my jacket in the class about agents. Where do I find it?": the
    // jacket is what is asked of, as the readings above find; a thing named
    // after the last "it" is none it points back to.
    for (qsizetype i = loose.size() - 1; i > 0; --i)
        if (pointsBack({loose[i]}, vietnamese)) {
            if (ownsAThingOutside(loose.mid(0, i), index))
                return std::nullopt;
            break;
        }
    return hit;
}

// Whether the text's last clause only thanks ("..., thank you!", "... Thanks a lot").
bool closesWithThanks(const QString& question) {
    static const QSet<QString> thanking = {"thank", "thanks", "thx", "ty",    "you",    "so",
                                           "much",  "a",      "lot", "again", "cheers", "mate"};
    const QList<QStringList> parts = markedClauses(question);
    if (parts.size() < 2)
        return false;
    const QStringList& last = parts.last();
    if (!last.isEmpty() && (last[0] == u"thank" || last[0] == u"thanks" || last[0] == u"thx" || last[0] == u"cheers") &&
        std::all_of(last.begin(), last.end(), [](const QString& w) { return thanking.contains(w); }))
        return true;
    // So does delight at what was told ("... now. Great!", "Tuyệt vời!").
    static const QSet<QString> delighted = {"great", "awesome", "perfect",   "nice",      "cool",
                                            "yay",   "amazing", "excellent", "wonderful", "tuyet"};
    static const QSet<QString> around = {"that", "thats", "s", "is", "so", "very", "really", "news", "voi", "qua"};
    if (onlyAround(last, delighted, around))
        return true;
    // And that all is well now ("ok I invited my teammate, all good"), or
    // that nothing is asked ("..., no questions").
    static const QSet<QString> settled = {"good", "set", "done", "fine", "sorted"};
    static const QSet<QString> well = {"all", "now", "so", "we", "re", "are", "is", "it", "s", "thats", "that"};
    if (last.size() <= 4 && last.contains(QStringLiteral("all")) && onlyAround(last, settled, well))
        return true;
    static const QSet<QString> asking = {"question", "questions"};
    static const QSet<QString> none = {"no", "more", "other", "further", "for", "now"};
    return last.size() <= 4 && last.value(0) == u"no" && onlyAround(last, asking, none);
}

// Whether a clause only thanks ("Thanks in advance", "Cảm ơn bạn nhiều"),
// "Em cảm ơn ạ" with who thanks first too.
bool onlyThanks(const QStringList& words) {
    static const QSet<QString> thanking = {"cam", "on",  "ban", "nhieu", "a",   "nhe",   "nha", "minh",    "anh",
                                           "chi", "em",  "moi", "nguoi", "rat", "truoc", "toi", "thank",   "thanks",
                                           "thx", "you", "so",  "much",  "lot", "again", "in",  "advance", "very"};
    if (words.isEmpty() ||
        !std::all_of(words.begin(), words.end(), [](const QString& w) { return thanking.contains(w); }))
        return false;
    const qsizetype k = words.size() > 2 && (words[0] == u"em" || words[0] == u"minh" || words[0] == u"toi");
    return (words.size() >= k + 2 && words[k] == u"cam" && words[k + 1] == u"on") || words[0] == u"thank" ||
           words[0] == u"thanks" || words[0] == u"thx";
}

// Whether the text opens by thanking ("thanks, I enabled Training", "cảm ơn
// nha, ..."): what follows tells what was done.
bool opensWithThanks(const QString& question) {
    const QList<QStringList> parts = markedClauses(question);
    return parts.size() >= 2 && onlyThanks(parts.first());
}

// Whether the text opens by saying the learner has understood ("ok got it,
// ...", "I see.", "À hiểu rồi, ..."): what follows tells what they took in.
bool opensUnderstood(const QString& question) {
    static const QSet<QString> understood = {"got", "see", "understood", "sense", "hieu"};
    static const QSet<QString> around = {"ok",      "okay",  "oh", "ah",   "a",  "i",   "it", "makes",
                                         "alright", "right", "em", "minh", "da", "roi", "ra"};
    const QList<QStringList> parts = markedClauses(question);
    return parts.size() >= 2 && parts.first().size() <= 4 && onlyAround(parts.first(), understood, around);
}

// "community = ?" written out as the question it shorthands, "what is a
// community?", with whatever follows; empty when the text opens otherwise.
QString asWhatItIs(const QString& question, bool vietnamese) {
    static const QRegularExpression equals(QStringLiteral("^\\s*([^=?]{1,40}?)\\s*=\\s*\\?+"));
    // Read as the tokens are, without the invisible characters.
    const QString visible = withoutFormat(question);
    const QRegularExpressionMatch m = equals.match(visible);
    if (!m.hasMatch())
        return {};
    const QString thing = m.captured(1);
    const qsizetype words = tokens(thing).size();
    if (words == 0 || words > 4)
        return {};
    const QString rest = visible.mid(m.capturedEnd());
    return (vietnamese ? thing + QStringLiteral(" là gì?") : QStringLiteral("what is ") + thing + u'?') + rest;
}

// "What is the difference between a module and a plugin?": the everyday
// forms read both things compared as one of the course's, so the text
// compares that thing with another outside the course.
bool comparesWithItself(const QStringList& loose, const Everyday& e) {
    const qsizetype at = loose.indexOf(QStringLiteral("between"));
    if (at < 0)
        return false;
    // The things compared, named right after "between".
    static const QSet<QString> kinds = {"channel", "module", "agent", "community", "repository"};
    const auto repeats = [](const QStringList& words, qsizetype from) {
        QSet<QString> seen;
        for (qsizetype i = from; i < words.size() && i < from + 6; ++i) {
            if (!kinds.contains(words[i]))
                continue;
            if (seen.contains(words[i]))
                return true;
            seen.insert(words[i]);
        }
        return false;
    };
    if (repeats(loose, at + 1))
        return false;
    return std::any_of(e.readings.begin(), e.readings.end(), [&](const QStringList& reading) {
        const qsizetype b = reading.indexOf(QStringLiteral("between"));
        return b >= 0 && repeats(reading, b + 1);
    });
}

// The text without a greeting that opens it ("Chào bạn, ...", "Hi all!")
// or thanks that close it ("... Cảm ơn bạn!", "Thanks in advance."), each a
// clause of its own; empty when it has neither, or nothing besides them.
QString withoutCourtesy(const QString& question) {
    static const QSet<QString> greeting = {"xin",   "chao", "ban",     "anh",       "chi",      "em",    "a",   "moi",
                                           "nguoi", "ca",   "nha",     "nhe",       "hi",       "hello", "hey", "there",
                                           "all",   "good", "morning", "afternoon", "everyone", "team",  "dear"};
    static const QSet<QString> greets = {"chao", "hi", "hello", "hey"};
    const auto opensWith = [](const QStringList& words, const QSet<QString>& heads) {
        return std::any_of(words.begin(), words.end(), [&](const QString& w) { return heads.contains(w); });
    };
    const auto only = [](const QStringList& words, const QSet<QString>& allowed) {
        return !words.isEmpty() &&
               std::all_of(words.begin(), words.end(), [&](const QString& w) { return allowed.contains(w); });
    };
    static const QRegularExpression clauseEnd(QStringLiteral("[,.;:!?]+"));
    qsizetype from = 0;
    qsizetype to = question.size();
    if (const auto first = clauseEnd.match(question); first.hasMatch()) {
        const QStringList words = tokens(question.left(first.capturedStart()));
        if (only(words, greeting) && opensWith(words, greets))
            from = first.capturedEnd();
    }
    // The last clause: after the last mark that has words after it.
    qsizetype cut = -1;
    for (auto it = clauseEnd.globalMatch(question); it.hasNext();) {
        const auto m = it.next();
        if (m.capturedEnd() < question.size() && !tokens(question.mid(m.capturedEnd())).isEmpty())
            cut = m.capturedEnd();
    }
    if (cut > from && onlyThanks(tokens(question.mid(cut))))
        to = cut;
    if (from == 0 && to == question.size())
        return {};
    const QString rest = question.mid(from, to - from).trimmed();
    return tokens(rest).isEmpty() ? QString() : rest;
}

// What search finds; `everyday` gets the everyday reading once it is made.
// A question that a suggestion offers in either face is left to it, so that
// the same text finds the same in both and its near form is never answered
// first; what the suggestion refuses (a "?!" after it) is read on.
std::optional<QuibCourse::Hit> find(const QuibCourse& course, const Index& index, const QString& question,
                                    const QStringList& words, bool vi, Everyday* everyday, bool clauses, bool typed) {
    const Keys keys = keywords(words);
    // Questions that the keywords find alike are not told apart by reading
    // the learner's words more widely.
    bool tied = false;
    const Asks asks = asksWho(question, words);
    if (auto hit = searchTokens(course, index, words, words, keys, vi, Forms::keywords, asks, false, &tied))
        return hit;
    if (words.isEmpty() || nearQuestion(course, index, question, words, false) ||
        nearQuestion(course, index, question, words, true))
        return std::nullopt;
    const std::optional<QStringList> retyped = looseTokens(words);
    const QStringList& loose = retyped ? *retyped : words;
    const Keys wanted = stems(retyped ? keywords(loose) : keys, index.english);
    // Only a query of one keyword, which no ratio can match, is compared
    // whole once folded, so that the plural of such a question finds it;
    // longer ones are left to the ratios.
    const QStringList whole = wanted.size() < 2 ? form(loose, index.english) : QStringList();
    if (auto hit = searchTokens(course, index, loose, whole, wanted, vi, Forms::stems, asks, false))
        return hit;
    // A question of what happened is neither answered nor offered, and no
    // course question tells how long or how often.
    if (asksOfThePast(loose) || asksWhereItWas(question) ||
        (loose.size() > 2 && loose[0] == u"how" && (loose[1] == u"long" || loose[1] == u"often")))
        return std::nullopt;
    const bool vietnamese = vietnameseContext(question, words);
    Everyday e = readEveryday(loose, vietnamese, closesAsking(question), index);
    auto hit = searchEveryday(course, index, e, vi, asks);
    if (!hit && !tied) {
        hit = searchCovering(course, index, e, vi, asks);
        // "Làm sao thêm tác nhân mới vào kho mã của nhóm": a Vietnamese text
        // that names a kind of thing besides those of the question it covers
        // asks of that thing. Not a community, which is often whose the
        // thing is ("dữ liệu nhóm lưu chỗ nào").
        if (hit && vietnamese && std::any_of(e.readings.begin(), e.readings.end(), [&](const QStringList& reading) {
                return namesAnotherKind(reading, index, *hit, false);
            }))
            hit.reset();
    }
    if (!hit && !tied && clauses)
        hit = findInClauses(course, index, question, vi);
    // "Ai viết ra NORTHSTAR, ROADMAP và SCOREBOARD?": a text that asks who
    // asks it of every clause, though the list after a comma names the
    // question, and the counts do not tell who writes from what goes there.
    const auto asksNoWho = [&] { return hit && asks == Asks::who && !asksAlike(index, hit->lesson, hit->index, asks); };
    if (asksNoWho())
        hit.reset();
    if (!hit && !tied && typed) {
        hit = typedBefore(course, index, question, loose, vi, e);
        if (vietnamese && asksNoWho())
            hit.reset();
    }
    // A greeting or thanks around the question asks nothing of its own.
    if (!hit && !tied && clauses)
        if (const QString rest = withoutCourtesy(question); !rest.isEmpty())
            hit = find(course, index, rest, tokens(rest), vi, nullptr, clauses, typed);
    if (!hit && !tied && clauses)
        if (const QString asked = asWhatItIs(question, vietnamese); !asked.isEmpty())
            hit = find(course, index, asked, tokens(asked), vi, nullptr, clauses, typed);
    if (hit && (asksNotOf(question, loose, index, *hit) || comparesWithItself(loose, e) ||
                tellsAFeeling(question, loose) || (tellsAPlan(loose) && !asksAnything(question, loose))))
        hit.reset();
    // "I kept my draft private." tells and asks nothing; "I would like to
    // know ..." asks politely. So does a text closed by thanks ("The agent
    // is up and running now, thank you!").
    // So does one opened by understanding ("ok got it, the module loads locally").
    if (hit &&
        (question.trimmed().endsWith(u'.') || closesWithThanks(question) || opensWithThanks(question) ||
         opensUnderstood(question) || letsItBeKnown(loose)) &&
        !asksAnything(question, loose) && !words.contains(QStringLiteral("would")) &&
        !words.contains(QStringLiteral("could")))
        hit.reset();
    if (everyday)
        *everyday = std::move(e);
    return hit;
}

}  // namespace

QStringList courseTokens(const QString& text) {
    return tokens(text);
}

std::optional<QuibCourse::Hit> QuibCourse::search(const QString& question, bool vi, Said said) const {
    if (utf8Bytes(question) > maxQuestionBytes)
        return std::nullopt;
    const auto index = indexFor(*this);
    return find(*this, *index, question, tokens(question), vi, nullptr, true, said == Said::typed);
}

std::optional<QuibCourse::Hit> QuibCourse::suggestion(const QString& question, bool vi) const {
    if (utf8Bytes(question) > maxQuestionBytes)
        return std::nullopt;
    const auto index = indexFor(*this);
    const QStringList words = tokens(question);
    if (searchTokens(*this, *index, words, words, keywords(words), vi, Forms::keywords, asksWho(question, words),
                     false))
        return std::nullopt;
    if (auto near = nearQuestion(*this, *index, question, words, vi))
        return near;
    // Near the other language's wording of a question: offered all the
    // same, as search leaves it in both faces. The aliases are the
    // Vietnamese face's own.
    if (auto near = nearQuestion(*this, *index, question, words, !vi, false))
        return hitAt(*this, near->lesson, near->index, vi);
    Everyday everyday;
    if (find(*this, *index, question, words, vi, &everyday) || !ordinaryWords(question))
        return std::nullopt;
    // The word more may say whose the thing is ("the schema of my novel")
    // or name another product; what was done is told, not asked.
    auto more = oneWordMore(*this, *index, everyday, vi);
    const QStringList loose = looseTokens(words).value_or(words);
    if (more && asksNotOf(question, loose, *index, *more))
        return std::nullopt;
    return more;
}
