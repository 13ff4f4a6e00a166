/*
 * Holds the two built-in language packs and reduces a typed or heard line to one of a fixed set of
 * intents. Each pack is built once, on first use, and its constructor turns the intent table into
 * a flat phrase hash. match cleans a line step by step into a key and looks that key up exactly,
 * so the phrase tables and the cleaning steps have to agree. Packs are compared by identifier,
 * because copies of them circulate.
 */
#include "course/LanguagePack.h"

#include "course/VietnameseText.h"
#include "platform/Text.h"

#include <QtGlobal>
#include <array>

namespace {

// Digits, apostrophes, tabs, combining marks and letters without case are all refused. Vietnamese
// letters pass because match composes them first: an "e" followed by its separate marks becomes
// the single lower-case letter "ệ".
bool allowedInLine(char32_t c) {
    switch (QChar::category(c)) {
        case QChar::Letter_Lowercase:
        case QChar::Letter_Uppercase: return true;
        default: return c == U' ' || c == U'.' || c == U',' || c == U'?' || c == U'!' || c == U'-';
    }
}

// Strips plain spaces only, unlike QString::trimmed, so a tab at either end stays and later makes
// allowedInLine refuse the line. Text made only of spaces comes back empty.
QString trimU0020(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    return text.mid(start, end - start);
}

}  // namespace

// ---------------------------------------------------------------- LanguagePack

LanguagePack::LanguagePack(QString id, QString name, QStringList hints, QStringList examples,
                           QHash<QString, QString> translations, const IntentTable& intents)
    : id_(std::move(id)),
      name_(std::move(name)),
      hints_(std::move(hints)),
      examples_(std::move(examples)),
      translations_(std::move(translations)) {
    // Phrases must be written the way match leaves its key: lower case, composed, with no final
    // mark and no tutor prefix. One written as "Why?" could never be found.
    for (const auto& [intent, phrases] : intents) {
        for (const QString& phrase : phrases) {
            // A repeated phrase ends the program at first use of the pack, even under the same
            // intent. Otherwise the later insert would silently replace the earlier intent.
            if (phrases_.contains(phrase))
                qFatal("language pack %s: phrase \"%s\" listed twice", qPrintable(id_), qPrintable(phrase));
            phrases_.insert(phrase, intent);
        }
    }
}

// The lambda fills the table once and every later call returns the same hash. A repeated English
// key is fatal, since insert would keep only the last translation.
const QHash<QString, QString>& LanguagePack::vietnameseText() {
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> built;
        for (const auto& [english, vietnamese] : VietnameseText::rows()) {
            if (built.contains(english))
                qFatal("Vietnamese UI table: key \"%s\" listed twice", qPrintable(english));
            built.insert(english, vietnamese);
        }
        return built;
    }();
    return table;
}

// The translations are empty, so operator() falls through to the English text it was given.
const LanguagePack& LanguagePack::english() {
    static const LanguagePack pack(
        QStringLiteral("en-US"), QStringLiteral("English"),
        {QStringLiteral("reviewer"), QStringLiteral("judge"), QStringLiteral("Minh"), QStringLiteral("Ana")},
        {QStringLiteral("Can the builder and reviewer be the same person?"),
         QStringLiteral("Show me where I choose a reviewer"), QStringLiteral("What did I complete?")},
        {},
        {
            {Intent::interrupt, {"stop", "stop let me try", "let me try", "interrupt"}},
            {Intent::progress,
             {"what did i complete", "what have i completed", "did i pass", "progress", "what did i finish"}},
            {Intent::identity, {"who are you", "are you a person", "are you human"}},
            {Intent::practice,
             {"where do i choose a reviewer", "show me where i choose a reviewer", "how do i choose a reviewer",
              "let me practice", "practice", "choose a reviewer"}},
            {Intent::selfReview,
             {"self review", "can i review my own change", "can i review my own work", "can i approve my own change",
              "can i self review", "can i be my own reviewer", "can the builder and reviewer be the same seat",
              "can the builder and reviewer be the same person", "can the builder and the reviewer be the same person",
              "can the builder review their own work", "can the builder be the reviewer",
              "can minh review his own work", "can the builder review", "can i review my own code",
              "can the same person build and review"}},
            {Intent::rule,
             {"review rule", "review", "reviewer", "who can review", "who can review my work",
              "who can review my change", "who should review it", "what is the review rule", "why", "why not",
              "who can be a reviewer"}},
            {Intent::judge, {"judge", "what is a judge", "how does the judge work", "who writes the judge"}},
            {Intent::greeting, {"hello", "hi", "hey", "good morning", "good afternoon", "good evening"}},
            {Intent::help, {"help", "help me", "what can i ask", "what can you do", "how do i get started"}},
            {Intent::joke,
             {"tell me a joke", "tell me another joke", "another joke", "tell me a clean joke", "joke",
              "tell me a joke please", "can you tell me a joke"}},
            {Intent::again,
             {"repeat", "repeat that", "say that again", "repeat your answer", "same answer", "can you repeat that"}},
        });
    return pack;
}

// Tone marks count: match folds case but not accents, so "dừng lại" interrupts while "dung lai" is
// redacted. English phrases such as "stop" are not listed here and are unknown to this pack.
const LanguagePack& LanguagePack::vietnamese() {
    static const LanguagePack pack(
        QStringLiteral("vi-VN"), QStringLiteral("Tiếng Việt"),
        {QStringLiteral("người duyệt"), QStringLiteral("đánh giá"), QStringLiteral("Minh"), QStringLiteral("Ana")},
        {QStringLiteral("Tôi có thể tự duyệt thay đổi của mình không?"), QStringLiteral("Chọn người duyệt ở đâu?"),
         QStringLiteral("Tôi đã hoàn thành gì?")},
        vietnameseText(),
        {
            {Intent::interrupt,
             {QStringLiteral("dừng"), QStringLiteral("dừng lại"), QStringLiteral("để tôi thử"),
              QStringLiteral("dừng để tôi thử"), QStringLiteral("dừng lại để tôi thử"), QStringLiteral("ngắt lời")}},
            {Intent::progress,
             {QStringLiteral("tôi đã hoàn thành gì"), QStringLiteral("tôi đã hoàn thành những gì"),
              QStringLiteral("tiến độ"), QStringLiteral("tôi đã đạt chưa")}},
            {Intent::identity, {QStringLiteral("bạn là ai"), QStringLiteral("bạn có phải là người không")}},
            {Intent::practice,
             {QStringLiteral("chọn người duyệt ở đâu"), QStringLiteral("tôi chọn người đánh giá ở đâu"),
              QStringLiteral("thực hành"), QStringLiteral("chọn người duyệt"), QStringLiteral("cho tôi thực hành")}},
            {Intent::selfReview,
             {QStringLiteral("tôi có thể tự duyệt thay đổi của mình không"),
              QStringLiteral("tôi có thể tự kiểm tra công việc của mình không"),
              QStringLiteral("tôi có thể tự đánh giá công việc của mình không"),
              QStringLiteral("minh có thể tự duyệt không"),
              QStringLiteral("người thực hiện và người duyệt có thể cùng một vai trò không"),
              QStringLiteral("người xây dựng và người đánh giá có thể là cùng một người không"),
              QStringLiteral("tự duyệt")}},
            {Intent::rule,
             {QStringLiteral("quy tắc duyệt"), QStringLiteral("quy tắc duyệt là gì"),
              QStringLiteral("quy tắc đánh giá là gì"), QStringLiteral("quy tắc đánh giá"),
              QStringLiteral("quy tắc xét duyệt là gì"), QStringLiteral("ai có thể duyệt"),
              QStringLiteral("ai nên duyệt"), QStringLiteral("ai có thể đánh giá"),
              QStringLiteral("ai có thể duyệt thay đổi của tôi"), QStringLiteral("tại sao"), QStringLiteral("vì sao")}},
            {Intent::judge,
             {QStringLiteral("bộ kiểm tra"), QStringLiteral("bộ kiểm tra là gì"),
              QStringLiteral("ai viết bộ kiểm tra")}},
            {Intent::greeting, {QStringLiteral("xin chào"), QStringLiteral("chào"), QStringLiteral("chào bạn")}},
            {Intent::help,
             {QStringLiteral("trợ giúp"), QStringLiteral("giúp tôi"), QStringLiteral("tôi có thể hỏi gì")}},
            {Intent::joke,
             {QStringLiteral("kể chuyện cười"), QStringLiteral("kể cho tôi một câu chuyện cười"),
              QStringLiteral("chuyện cười")}},
            {Intent::again,
             {QStringLiteral("lặp lại"), QStringLiteral("nhắc lại"), QStringLiteral("nói lại"),
              QStringLiteral("nói lại đi")}},
        });
    return pack;
}

// The list holds copies, so its elements have other addresses than english() and vietnamese().
// Compare packs by id, not by pointer.
const QList<LanguagePack>& LanguagePack::all() {
    static const QList<LanguagePack> packs{english(), vietnamese()};
    return packs;
}

// The pointer leads into the static list of all(), so callers neither own nor delete it.
const LanguagePack* LanguagePack::find(const QString& id) {
    for (const LanguagePack& pack : all())
        if (pack.id_ == id)
            return &pack;
    return nullptr;
}

bool LanguagePack::isEnglish() const {
    return id_ == english().id_;
}

bool LanguagePack::isVietnamese() const {
    return id_ == vietnamese().id_;
}

QString LanguagePack::text(const QString& english, const QString& vietnamese) const {
    return isVietnamese() ? vietnamese : english;
}

// A missing entry is no error: the lookup key itself is returned. Changing one character of an
// English text in the code therefore brings back English until the table's key is changed too.
QString LanguagePack::operator()(const QString& english) const {
    const auto found = translations_.constFind(english);
    return found == translations_.constEnd() ? english : *found;
}

// Works through limits, allowed characters, cleaning and lookup, and gives up with the redacted
// caption at the first step that fails. "Pellax Tutor, who are you?" becomes the key "who are you"
// and yields the identity intent, captioned as it was written. An intent comes back only for a
// listed phrase.
LanguagePack::Match LanguagePack::match(const QString& line, bool partial) const {
    const QString redacted = (*this)(QStringLiteral("Input redacted"));
    // The byte limit comes before normalizing and counting, so an overlong line costs little work.
    // It leaves room for the limit below: 120 composed letters of three bytes each, such as "ệ",
    // take 360 bytes.
    if (line.toUtf8().size() > 512)
        return {redacted, std::nullopt};

    const QString shown = trimU0020(line.normalized(QString::NormalizationForm_C));
    if (shown.isEmpty() || Text::graphemeCount(shown) > 120)
        return {redacted, std::nullopt};
    // Walks whole code points, so a character stored as a surrogate pair is judged once and not as
    // two halves. A single refused character redacts the whole line.
    for (char32_t c : shown.toUcs4())
        if (!allowedInLine(c))
            return {redacted, std::nullopt};

    // Only the key is lowered and cut from here on; shown keeps the capitals and punctuation for
    // the caption.
    QString key = shown.toLower();
    if (key.endsWith(u'.') || key.endsWith(u'?') || key.endsWith(u'!'))
        key.chop(1);
    // The form of address is dropped once, with or without its comma, and only when a space
    // follows it. The prefixes are in lower case because the key already is.
    for (const QLatin1StringView prefix : {QLatin1StringView("pellax tutor, "), QLatin1StringView("pellax tutor ")}) {
        if (key.startsWith(prefix)) {
            key.remove(0, prefix.size());
            break;
        }
    }
    // Reached by "?" alone, or by "Pellax Tutor ?", where the mark and then the prefix use up the
    // whole line.
    if (key.isEmpty())
        return {redacted, std::nullopt};

    if (const auto found = phrases_.constFind(key); found != phrases_.constEnd())
        return {shown, *found};

    // "Stop, let me try" and "stop. let me try" still interrupt; no other
    // intent is loosened this way.
    QString joined = key;
    // The replacements go into a copy because the partial test below still needs the unjoined key.
    // "why, not" joins to the listed "why not" but is still turned away, since that phrase is a
    // rule question and no interrupt.
    joined.replace(QLatin1StringView(". "), QLatin1StringView(" "));
    joined.replace(QLatin1StringView(", "), QLatin1StringView(" "));
    if (const auto found = phrases_.constFind(joined); found != phrases_.constEnd() && *found == Intent::interrupt)
        return {shown, Intent::interrupt};

    // An unfinished line may be shown once it has a space and begins a listed phrase: "who can" is
    // shown without an intent, while "who c" is too but "wh" is redacted. The scan visits the
    // whole hash in the worst case, as a hash cannot search by prefix.
    if (partial && key.contains(u' ')) {
        for (auto it = phrases_.constBegin(); it != phrases_.constEnd(); ++it)
            if (it.key().startsWith(key))
                return {shown, std::nullopt};
    }
    return {redacted, std::nullopt};
}
