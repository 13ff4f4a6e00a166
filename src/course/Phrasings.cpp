#include "course/Phrasings.h"

#include "course/CourseTokens.h"

#include <QList>
#include <algorithm>
#include <cmath>

// The counts made at build time, placed in the program's image beside the
// course; absent where they are not linked in.
extern const char __start___quib_phrasings[] __attribute__((weak, visibility("hidden")));
extern const char __stop___quib_phrasings[] __attribute__((weak, visibility("hidden")));

namespace {

constexpr double smoothing = 0.1;
constexpr qsizetype maxWords = 96;

quint64 keyOf(const QString& feature) {
    // FNV-1a over the UTF-16 units: stable across runs, unlike qHash.
    quint64 h = 14695981039346656037ull;
    for (QChar c : feature) {
        h ^= c.unicode();
        h *= 1099511628211ull;
    }
    return h;
}

bool hasMarks(QStringView word) {
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c.unicode() >= 0x80; });
}

// Words ("w:") and word pairs ("p:") are scored; the other lines only say
// which marks were typed.
bool isScored(QStringView feature) {
    return feature.startsWith(u"w:") || feature.startsWith(u"p:");
}

// The "f:" feature of a word with marks; empty for a word of marks alone,
// which folds to nothing.
QString foldedFeature(const QString& marked) {
    const QString folded = courseTokens(marked).join(u' ');
    return folded.isEmpty() ? QString() : QStringLiteral("f:") + folded;
}

}  // namespace

// The scored features: single words ("w:") and neighbouring pairs ("p:").
// The words with their marks ("m:") and their folded forms ("f:") are
// counted beside them.
QStringList Phrasings::features(const QStringList& words) {
    QStringList out;
    const qsizetype n = std::min(words.size(), maxWords);
    for (qsizetype i = 0; i < n; ++i) {
        out.append(QStringLiteral("w:") + words[i]);
        if (i + 1 < n)
            out.append(QStringLiteral("p:") + words[i] + u' ' + words[i + 1]);
    }
    return out;
}

// "dừng" (stop) and "dùng" (use) fold alike; with the marks kept they stay
// apart.
QStringList Phrasings::markedWords(const QString& text) {
    // Invisible format characters (a soft hyphen, a zero-width space) split
    // no word, as the folded words read through them.
    QString visible = text;
    visible.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
    const QString s = visible.toLower().normalized(QString::NormalizationForm_C);
    QStringList out;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= s.size(); ++i) {
        const bool letter = i < s.size() && (s[i].isLetterOrNumber() || s[i].isMark());
        if (letter && start < 0)
            start = i;
        else if (!letter && start >= 0) {
            const QStringView word = QStringView(s).mid(start, i - start);
            if (hasMarks(word) && out.size() < maxWords)
                out.append(word.toString());
            start = -1;
        }
    }
    return out;
}

qsizetype Phrasings::classOf(Asked asked) {
    for (qsizetype k = 0; k < qsizetype(classes_.size()); ++k)
        if (classes_[k].asked == asked)
            return k;
    if (classes_.size() >= maxClasses)
        return -1;
    classes_.push_back(Class{asked});
    return qsizetype(classes_.size()) - 1;
}

void Phrasings::count(const QString& feature, qsizetype cls) {
    const quint64 key = keyOf(feature);
    auto& list = counts_[key];
    names_.emplace(key, feature);
    if (list.empty() && isScored(feature))
        ++scored_;
    for (Count& c : list)
        if (c.cls == cls) {
            ++c.n;
            return;
        }
    list.push_back(Count{quint16(cls), 1});
}

quint32 Phrasings::countIn(const QString& feature, qsizetype cls) const {
    const auto it = counts_.find(keyOf(feature));
    if (it == counts_.end())
        return 0;
    for (const Count& c : it->second)
        if (c.cls == cls)
            return c.n;
    return 0;
}

void Phrasings::add(const QString& text, Asked asked) {
    if (asked.question.contains(u'\t') || asked.question.contains(u'\n'))
        return;
    const qsizetype cls = classOf(asked);
    if (cls < 0)
        return;
    const QStringList scored = features(courseTokens(text));
    classes_[cls].texts += 1;
    classes_[cls].features += scored.size();
    for (const QString& f : scored)
        count(f, cls);
    for (const QString& m : markedWords(text)) {
        count(QStringLiteral("m:") + m, cls);
        if (const QString folded = foldedFeature(m); !folded.isEmpty())
            count(folded, cls);
    }
}

// "phrasings 1", then one line per class ("class", lesson, index, texts,
// scored features, the English question), then one per feature: the feature, then "class:count"
// pairs, tab separated.
QByteArray Phrasings::toData() const {
    QByteArray out = "phrasings 1\n";
    for (const Class& c : classes_)
        out += "class\t" + QByteArray::number(c.asked.lesson) + '\t' + QByteArray::number(c.asked.index) + '\t' +
               QByteArray::number(c.texts) + '\t' + QByteArray::number(c.features) + '\t' + c.asked.question.toUtf8() +
               '\n';
    // In the order of the names, so the same sets give the same bytes.
    std::vector<std::pair<QString, const std::vector<Count>*>> rows;
    for (const auto& [key, list] : counts_)
        rows.emplace_back(names_.at(key), &list);
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [name, list] : rows) {
        out += name.toUtf8();
        for (const Count& c : *list)
            out += '\t' + QByteArray::number(c.cls) + ':' + QByteArray::number(c.n);
        out += '\n';
    }
    return out;
}

std::optional<Phrasings> Phrasings::fromData(QByteArrayView data) {
    if (data.size() > maxDataBytes || !data.startsWith("phrasings 1\n"))
        return std::nullopt;
    Phrasings p;
    const QList<QByteArray> lines = data.toByteArray().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split('\t');
        bool ok = true;
        const auto number = [&](const QByteArray& f) {
            bool good = false;
            const qlonglong v = f.toLongLong(&good);
            ok = ok && good && v >= -1;
            return v;
        };
        if (fields[0] == "class") {
            if (fields.size() != 6 || p.classes_.size() >= maxClasses || !p.counts_.empty())
                return std::nullopt;
            Class c;
            c.asked.lesson = int(number(fields[1]));
            c.asked.index = int(number(fields[2]));
            c.texts = quint64(number(fields[3]));
            c.features = quint64(number(fields[4]));
            c.asked.question = QString::fromUtf8(fields[5]);
            const bool fits = ok && c.asked.index >= 0 && c.asked.index < 1024 && c.asked.lesson < 1024 &&
                              qlonglong(c.texts) >= 0 && qlonglong(c.features) >= 0;
            if (!fits ||
                std::any_of(p.classes_.begin(), p.classes_.end(), [&](const Class& o) { return o.asked == c.asked; }))
                return std::nullopt;
            p.classes_.push_back(c);
            continue;
        }
        const QString name = QString::fromUtf8(fields[0]);
        if (fields.size() < 2 || name.size() < 3 || name[1] != u':' ||
            (name[0] != u'w' && name[0] != u'p' && name[0] != u'm' && name[0] != u'f'))
            return std::nullopt;
        const quint64 key = keyOf(name);
        if (p.counts_.count(key))
            return std::nullopt;
        std::vector<Count> list;
        for (qsizetype k = 1; k < fields.size(); ++k) {
            const qsizetype colon = fields[k].indexOf(':');
            if (colon < 0)
                return std::nullopt;
            const qlonglong cls = number(fields[k].left(colon));
            const qlonglong n = number(fields[k].mid(colon + 1));
            if (!ok || cls < 0 || cls >= qlonglong(p.classes_.size()) || n < 1 || n > 0xFFFFFFFFll ||
                std::any_of(list.begin(), list.end(), [&](const Count& c) { return c.cls == cls; }))
                return std::nullopt;
            list.push_back(Count{quint16(cls), quint32(n)});
        }
        if (isScored(name))
            ++p.scored_;
        p.counts_.emplace(key, std::move(list));
    }
    if (p.classes_.empty())
        return std::nullopt;
    return p;
}

bool Phrasings::typedMostlyFor(const QString& word, const Asked& asked) const {
    constexpr quint32 fewest = 3;
    constexpr double mostly = 0.8;
    const auto it = counts_.find(keyOf(QStringLiteral("w:") + word));
    if (asked.lesson < 0 || it == counts_.end())
        return false;
    quint64 all = 0;
    quint64 mine = 0;
    for (const Count& c : it->second) {
        all += c.n;
        if (c.cls < classes_.size() && classes_[c.cls].asked == asked)
            mine = c.n;
    }
    return mine >= fewest && double(mine) >= mostly * double(all);
}

QByteArrayView Phrasings::embeddedData() {
    const char* start = __start___quib_phrasings;
    const char* stop = __stop___quib_phrasings;
    if (!start || !stop || stop <= start)
        return {};
    return QByteArrayView(start, stop - start);
}

const std::optional<Phrasings>& Phrasings::embedded() {
    static const std::optional<Phrasings> counts = []() -> std::optional<Phrasings> {
        const QByteArrayView data = embeddedData();
        if (data.isEmpty())
            return std::nullopt;
        return fromData(data);
    }();
    return counts;
}

std::optional<Phrasings::Asked> Phrasings::likeliest(const QString& text) const {
    const QStringList words = courseTokens(text);
    if (words.isEmpty() || words.size() > maxWords || classes_.empty())
        return std::nullopt;
    const QStringList scored = features(words);
    quint64 allTexts = 0;
    for (const Class& c : classes_)
        allTexts += c.texts;
    if (allTexts == 0)
        return std::nullopt;
    // Naive Bayes over the words and pairs seen before; unseen ones say
    // nothing of any question. Each class starts as if it had none of the
    // seen features and gains what it has, so each feature is looked up once.
    std::vector<double> logs(classes_.size());
    std::vector<double> denominators(classes_.size());
    for (qsizetype k = 0; k < qsizetype(classes_.size()); ++k) {
        const Class& c = classes_[k];
        denominators[k] = std::log(double(c.features) + smoothing * double(scored_));
        logs[k] = c.texts == 0 ? -INFINITY : std::log(double(c.texts) / double(allTexts));
    }
    const double none = std::log(smoothing);
    for (const QString& f : scored) {
        const auto it = counts_.find(keyOf(f));
        if (it == counts_.end())
            continue;
        for (qsizetype k = 0; k < qsizetype(classes_.size()); ++k)
            logs[k] += none - denominators[k];
        for (const Count& count : it->second)
            logs[count.cls] += std::log(double(count.n) + smoothing) - none;
    }
    const auto best = std::max_element(logs.begin(), logs.end());
    const qsizetype cls = best - logs.begin();
    if (classes_[cls].asked.lesson < 0 || !std::isfinite(*best))
        return std::nullopt;
    double total = 0;
    for (double l : logs)
        total += std::isfinite(l) ? std::exp(l - *best) : 0.0;
    if (1.0 / total < minShare)
        return std::nullopt;
    // Every word must have been typed for this question before; but a story
    // of many words brings its own people and things: up to a quarter of its
    // words may be new to the question, none of a shorter one's. A word
    // typed for it only with other marks ("dùng" for "dừng") is another
    // word, so new; typed without marks it may be either.
    qsizetype fresh = 0;
    for (const QString& w : words)
        if (countIn(QStringLiteral("w:") + w, cls) == 0)
            ++fresh;
    for (const QString& m : markedWords(text))
        if (countIn(QStringLiteral("m:") + m, cls) == 0 && countIn(foldedFeature(m), cls) > 0)
            ++fresh;
    if (fresh > (words.size() >= storyWords ? words.size() / 4 : 0))
        return std::nullopt;
    return classes_[cls].asked;
}
