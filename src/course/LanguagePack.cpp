#include "course/LanguagePack.h"

#include "course/Lesson.h"
#include "course/VietnameseText.h"
#include "platform/Text.h"

#include <QtGlobal>
#include <array>

namespace {

using Bank = Presets::Bank;
using PresetIntent = Presets::Intent;

constexpr std::array presetIntents = {PresetIntent::rule,  PresetIntent::selfReview, PresetIntent::practice,
                                      PresetIntent::judge, PresetIntent::greeting,   PresetIntent::help,
                                      PresetIntent::joke};

// Positions are shared by both banks, so every intent holds the same number
// of replies in each.
constexpr qsizetype repliesPerIntent = 3;

const QString& judgeCitation() {
    static const QString text = QStringLiteral("CORVEL.md § One cycle, step 2");
    return text;
}

// The rule between typographic quotation marks.
const QString& quote() {
    static const QString text = QStringLiteral("“") + Lesson::passage() + QStringLiteral("”");
    return text;
}

Bank makeBank(const char* name, const QList<std::pair<PresetIntent, QList<Reply>>>& rows) {
    Bank bank;
    for (const auto& [intent, replies] : rows) {
        if (bank.contains(intent))
            qFatal("reply bank %s: intent \"%s\" listed twice", name, qPrintable(Presets::toString(intent)));
        bank.insert(intent, replies);
    }
    for (PresetIntent intent : presetIntents) {
        if (bank.value(intent).size() != repliesPerIntent)
            qFatal("reply bank %s: intent \"%s\" needs %d replies", name, qPrintable(Presets::toString(intent)),
                   int(repliesPerIntent));
    }
    return bank;
}

// Vietnamese rule replies show the English rule after a label but speak only
// the sentence.
Reply quoting(const QString& sentence) {
    return Reply(sentence + QStringLiteral(" Nguyên văn: ") + quote(), Lesson::citation(), true, sentence);
}

QList<Reply> quotingAll(const QStringList& sentences) {
    QList<Reply> replies;
    for (const QString& sentence : sentences)
        replies.append(quoting(sentence));
    return replies;
}

// Cited, and spoken without the English source line.
QList<Reply> narrated(const QStringList& sentences, const QString& source) {
    QList<Reply> replies;
    for (const QString& sentence : sentences)
        replies.append(Reply(sentence, source, true, sentence));
    return replies;
}

QList<Reply> cited(const QStringList& texts, const QString& source) {
    QList<Reply> replies;
    for (const QString& text : texts)
        replies.append(Reply(text, source));
    return replies;
}

QList<Reply> plain(const QStringList& texts) {
    QList<Reply> replies;
    for (const QString& text : texts)
        replies.append(Reply(text));
    return replies;
}

bool allowedInLine(char32_t c) {
    switch (QChar::category(c)) {
        case QChar::Letter_Lowercase:
        case QChar::Letter_Uppercase: return true;
        default: return c == U' ' || c == U'.' || c == U',' || c == U'?' || c == U'!' || c == U'-';
    }
}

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

// ---------------------------------------------------------------- Reply

Reply::Reply(QString text, std::optional<QString> source, bool readAloud, std::optional<QString> narration)
    : text_(std::move(text)), source(std::move(source)), readAloud(readAloud), narration(std::move(narration)) {}

QString Reply::spoken() const {
    if (narration)
        return *narration;
    if (source)
        return text_ + QStringLiteral(" Source, ") + *source;
    return text_;
}

// ---------------------------------------------------------------- Presets

QString Presets::toString(Intent intent) {
    switch (intent) {
        case Intent::rule: return QStringLiteral("Review rule");
        case Intent::selfReview: return QStringLiteral("Can I review my own change?");
        case Intent::practice: return QStringLiteral("Choose a reviewer");
        case Intent::judge: return QStringLiteral("The judge");
        case Intent::greeting: return QStringLiteral("Greeting");
        case Intent::help: return QStringLiteral("Lesson help");
        case Intent::joke: return QStringLiteral("Joke");
    }
    Q_UNREACHABLE();
}

std::optional<Presets::Intent> Presets::fromString(const QString& raw) {
    for (Intent intent : presetIntents)
        if (toString(intent) == raw)
            return intent;
    return std::nullopt;
}

const Presets::Bank& Presets::bank() {
    static const Bank english = makeBank(
        "en",
        {
            {Intent::rule, cited({quote(), QStringLiteral("Here’s the rule. ") + quote(),
                                  quote() + QStringLiteral(" In this exercise, Minh is the builder.")},
                                 Lesson::citation())},
            {Intent::selfReview,
             cited({QStringLiteral("No. ") + quote(), QStringLiteral("No. Choose a different seat. ") + quote(),
                    QStringLiteral("No. ") + quote() + QStringLiteral(" Try choosing a reviewer for Minh.")},
                   Lesson::citation())},
            {Intent::practice,
             cited({QStringLiteral("In Practice, pick a seat other than Minh, then press Check choice."),
                    QStringLiteral("Minh built the change. In Practice, select another reviewer and press Check "
                                   "choice."),
                    QStringLiteral("Find Practice and choose someone who didn’t build the change. Press Check "
                                   "choice to see why.")},
                   Lesson::citation())},
            {Intent::judge,
             cited({QStringLiteral("The journeys or gates must pass on the static demo. A different seat writes "
                                   "them and they get reviewed."),
                    QStringLiteral("A different seat writes the journeys or gates. They need review and must pass "
                                   "on the static demo."),
                    QStringLiteral("The journeys or gates must pass on the static demo, and a different seat must "
                                   "write them. They also need review.")},
                   judgeCitation())},
            {Intent::greeting,
             plain({Lesson::welcome(),
                    QStringLiteral("Hello! I’m Pellax Tutor, an AI. Want to try choosing a reviewer?"),
                    QStringLiteral("Hi, I’m Pellax Tutor, an AI. Ask me about the review rule or try Practice.")})},
            {Intent::help,
             plain({QStringLiteral("Try asking “Can I review my own change?” or choose a reviewer in Practice."),
                    QStringLiteral("Ask about the judge, try Practice or say “Repeat that” to hear my last answer "
                                   "again."),
                    QStringLiteral("Start with “What is the review rule?” Then try the two choices in Practice.")})},
            {Intent::joke,
             plain({QStringLiteral("Why did the computer put on a sweater? It left its Windows open."),
                    QStringLiteral("Why did the developer bring a ladder? To reach the top of the stack."),
                    QStringLiteral("Why was the keyboard so relaxed? It had plenty of space.")})},
        });
    return english;
}

const Presets::Bank& Presets::vietnamese() {
    static const Bank vietnamese = makeBank(
        "vi",
        {
            {Intent::rule,
             quotingAll({QStringLiteral("Không được tự duyệt. Thực hiện và xét duyệt là hai vai trò độc lập."),
                         QStringLiteral("Không được tự duyệt. Vai trò xét duyệt phải độc lập với vai trò thực hiện."),
                         QStringLiteral("Minh đã thực hiện thay đổi. Việc xét duyệt cần một vai trò độc lập.")})},
            {Intent::selfReview,
             quotingAll({QStringLiteral("Không được tự duyệt. Cần một vai trò độc lập để xét duyệt."),
                         QStringLiteral("Không. Thực hiện và xét duyệt là hai vai trò độc lập."),
                         QStringLiteral("Không. Hãy chọn vai trò xét duyệt độc lập với vai trò của Minh.")})},
            {Intent::practice,
             narrated({QStringLiteral("Trong phần Thực hành, chọn vai trò độc lập với Minh rồi bấm Kiểm tra."),
                       QStringLiteral("Minh đã thực hiện thay đổi. Hãy chọn vai trò xét duyệt độc lập rồi bấm Kiểm "
                                      "tra."),
                       QStringLiteral("Chọn vai trò không thực hiện thay đổi. Bấm Kiểm tra để xem lý do.")},
                      Lesson::citation())},
            {Intent::judge,
             narrated({QStringLiteral("Một vai trò độc lập viết bộ kiểm tra. Bộ này phải được duyệt và chạy đạt trên "
                                      "bản mẫu tĩnh."),
                       QStringLiteral("Bộ kiểm tra phải do một vai trò độc lập viết, được duyệt và chạy đạt trên bản "
                                      "mẫu tĩnh."),
                       QStringLiteral("Cần một vai trò độc lập viết bộ kiểm tra. Sau khi được duyệt, bộ kiểm tra phải "
                                      "chạy đạt trên bản mẫu tĩnh.")},
                      judgeCitation())},
            {Intent::greeting, plain({QStringLiteral("Xin chào! Tôi là Pellax Tutor, một AI."),
                                      QStringLiteral("Chào bạn! Cùng chọn người duyệt nhé?"),
                                      QStringLiteral("Chào bạn! Hãy hỏi tôi về quy tắc duyệt.")})},
            {Intent::help, plain({QStringLiteral("Hãy hỏi “Ai có thể duyệt?”"),
                                  QStringLiteral("Thử chọn người duyệt trong phần Thực hành."),
                                  QStringLiteral("Nói “Nhắc lại” để nghe lại câu trả lời.")})},
            {Intent::joke, plain({QStringLiteral("Vì sao máy tính bị lạnh? Vì mở quá nhiều cửa sổ!"),
                                  QStringLiteral("Vì sao bàn phím thích nghỉ ngơi? Vì có phím cách!"),
                                  QStringLiteral("Chuột gì không sợ mèo? Chuột máy tính!")})},
        });
    return vietnamese;
}

Reply Presets::next(Intent intent) {
    return next(intent, LanguagePack::english());
}

Reply Presets::next(Intent intent, const LanguagePack& language) {
    // Every bank holds the same number of replies for every intent (checked
    // when the bank is built), so a stored position is valid in either pack.
    const QList<Reply> replies = language.bank().value(intent);
    const int i = indices_.value(intent, 0);
    indices_.insert(intent, int((i + 1) % replies.size()));
    return replies.at(i);
}

// ---------------------------------------------------------------- LanguagePack

LanguagePack::LanguagePack(QString id, QString name, QStringList hints, QStringList examples, Presets::Bank bank,
                           QHash<QString, QString> translations, const IntentTable& intents)
    : id_(std::move(id)),
      name_(std::move(name)),
      hints_(std::move(hints)),
      examples_(std::move(examples)),
      bank_(std::move(bank)),
      translations_(std::move(translations)) {
    for (const auto& [intent, phrases] : intents) {
        for (const QString& phrase : phrases) {
            if (phrases_.contains(phrase))
                qFatal("language pack %s: phrase \"%s\" listed twice", qPrintable(id_), qPrintable(phrase));
            phrases_.insert(phrase, intent);
        }
    }
}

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

const LanguagePack& LanguagePack::english() {
    static const LanguagePack pack(
        QStringLiteral("en-US"), QStringLiteral("English"),
        {QStringLiteral("reviewer"), QStringLiteral("judge"), QStringLiteral("Minh"), QStringLiteral("Ana")},
        {Lesson::sample(), QStringLiteral("Show me where I choose a reviewer"), QStringLiteral("What did I complete?")},
        Presets::bank(), {},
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

const LanguagePack& LanguagePack::vietnamese() {
    static const LanguagePack pack(
        QStringLiteral("vi-VN"), QStringLiteral("Tiếng Việt"),
        {QStringLiteral("người duyệt"), QStringLiteral("đánh giá"), QStringLiteral("Minh"), QStringLiteral("Ana")},
        {QStringLiteral("Tôi có thể tự duyệt thay đổi của mình không?"), QStringLiteral("Chọn người duyệt ở đâu?"),
         QStringLiteral("Tôi đã hoàn thành gì?")},
        Presets::vietnamese(), vietnameseText(),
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

const QList<LanguagePack>& LanguagePack::all() {
    static const QList<LanguagePack> packs{english(), vietnamese()};
    return packs;
}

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

QString LanguagePack::operator()(const QString& english) const {
    const auto found = translations_.constFind(english);
    return found == translations_.constEnd() ? english : *found;
}

LanguagePack::Match LanguagePack::match(const QString& line, bool partial) const {
    const QString redacted = (*this)(QStringLiteral("Input redacted"));
    if (line.toUtf8().size() > 512)
        return {redacted, std::nullopt};

    const QString shown = trimU0020(line.normalized(QString::NormalizationForm_C));
    if (shown.isEmpty() || Text::graphemeCount(shown) > 120)
        return {redacted, std::nullopt};
    for (char32_t c : shown.toUcs4())
        if (!allowedInLine(c))
            return {redacted, std::nullopt};

    QString key = shown.toLower();
    if (key.endsWith(u'.') || key.endsWith(u'?') || key.endsWith(u'!'))
        key.chop(1);
    for (const QLatin1StringView prefix : {QLatin1StringView("pellax tutor, "), QLatin1StringView("pellax tutor ")}) {
        if (key.startsWith(prefix)) {
            key.remove(0, prefix.size());
            break;
        }
    }
    if (key.isEmpty())
        return {redacted, std::nullopt};

    if (const auto found = phrases_.constFind(key); found != phrases_.constEnd())
        return {shown, *found};

    // "Stop, let me try" and "stop. let me try" still interrupt; no other
    // intent is loosened this way.
    QString joined = key;
    joined.replace(QLatin1StringView(". "), QLatin1StringView(" "));
    joined.replace(QLatin1StringView(", "), QLatin1StringView(" "));
    if (const auto found = phrases_.constFind(joined); found != phrases_.constEnd() && *found == Intent::interrupt)
        return {shown, Intent::interrupt};

    if (partial && key.contains(u' ')) {
        for (auto it = phrases_.constBegin(); it != phrases_.constEnd(); ++it)
            if (it.key().startsWith(key))
                return {shown, std::nullopt};
    }
    return {redacted, std::nullopt};
}
