/*
 * Turns a learner's typed question or reviewer choice into a scripted reply and keeps the exchange
 * as a transcript. A question goes through the language pack's matcher to an intent; some intents
 * are answered from fixed text or from the practice state, the rest draw the next reply from a
 * bank of canned ones. Both ask() and check() end in record(), which stores the reply and hands
 * the same one back to the caller. The two banks are built on first use and checked then, and the
 * rotation through them relies on that check. Language, practice choice, transcript and rotation
 * positions are all state of the lesson, so changing language or stopping has to reset them
 * together.
 */
#include "tutor/Lesson.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <utility>

namespace {

using Bank = Presets::Bank;
using PresetIntent = Presets::Intent;

// makeBank() checks its rows against this list and fromString() searches it. An intent missing
// here would go unchecked in both banks and could not be found by its label, so a new one belongs
// here, in toString() and in both banks.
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
    // Built on the first call rather than at program start, so it does not depend on the
    // initialisation order of other statics. The banks copy this text into their replies when they
    // are built.
    static const QString text = QStringLiteral("“") + Lesson::passage() + QStringLiteral("”");
    return text;
}

// Turns the rows into a lookup table and ends the program through qFatal() if they break the rules
// that next() depends on. The name serves only to tell in the message which bank is at fault.
Bank makeBank(const char* name, const QList<std::pair<PresetIntent, QList<Reply>>>& rows) {
    Bank bank;
    for (const auto& [intent, replies] : rows) {
        // Without this test a second row for an intent would silently replace the first at
        // insert().
        if (bank.contains(intent))
            qFatal("reply bank %s: intent \"%s\" listed twice", name, qPrintable(Presets::toString(intent)));
        bank.insert(intent, replies);
    }
    // An intent with no row is caught here too: value() then gives an empty list, and 0 differs
    // from 3. This is what keeps next() from dividing by zero or indexing past the end of a list.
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
    // The displayed text is the sentence, the label and the quoted rule; the last argument is the
    // sentence alone, which spoken() prefers over the text and the source.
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
    // The same sentence is passed as text and as narration. The narration looks redundant but is
    // what stops spoken() from appending the source to it.
    QList<Reply> replies;
    for (const QString& sentence : sentences)
        replies.append(Reply(sentence, source, true, sentence));
    return replies;
}

// No narration is given, so spoken() reads the text and then names the source, as the English
// replies do.
QList<Reply> cited(const QStringList& texts, const QString& source) {
    QList<Reply> replies;
    for (const QString& text : texts)
        replies.append(Reply(text, source));
    return replies;
}

// For replies that quote no course material, such as greetings, help and jokes.
QList<Reply> plain(const QStringList& texts) {
    QList<Reply> replies;
    for (const QString& text : texts)
        replies.append(Reply(text));
    return replies;
}

}  // namespace

// ---------------------------------------------------------------- Reply

Reply::Reply(QString text, std::optional<QString> source, bool readAloud, std::optional<QString> narration)
    : text_(std::move(text)), source(std::move(source)), readAloud(readAloud), narration(std::move(narration)) {}

// Narration wins over everything, then text with source, then bare text. A cited reply "No." with
// the source "X" is spoken as "No. Source, X"; the same reply with a narration is spoken as the
// narration alone. The readAloud flag is not consulted here, so a caller has to look at it
// separately.
QString Reply::spoken() const {
    if (narration)
        return *narration;
    if (source)
        return text_ + QStringLiteral(" Source, ") + *source;
    return text_;
}

// ---------------------------------------------------------------- Presets

QString Presets::toString(Intent intent) {
    // These labels do double duty: fromString() matches against them, and Lesson::preset() passes
    // them through the language pack to become the question shown in the transcript. Rewording one
    // affects both.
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

// The match is exact, including case and punctuation, and against the English labels only: "Review
// rule" gives Intent::rule, while "review rule" gives nullopt.
std::optional<Presets::Intent> Presets::fromString(const QString& raw) {
    for (Intent intent : presetIntents)
        if (toString(intent) == raw)
            return intent;
    return std::nullopt;
}

// Three replies for each intent, in the order next() hands them out. The first greeting is the
// welcome text itself.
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

// Any pack that is not Vietnamese gets the English bank.
const Presets::Bank& Presets::bank(const LanguagePack& language) {
    return language.isVietnamese() ? vietnamese() : bank();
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
    const QList<Reply> replies = bank(language).value(intent);
    // Positions start at 0 and wrap after the last reply: calls for one intent use 0, 1, 2, then
    // (2 + 1) % 3 = 0 again. They are keyed by intent alone, so asking for a joke does not move
    // the position of the rule replies.
    const int i = indices_.value(intent, 0);
    indices_.insert(intent, int((i + 1) % replies.size()));
    return replies.at(i);
}

// ---------------------------------------------------------------- Reviewer

QString toString(Reviewer reviewer) {
    switch (reviewer) {
        case Reviewer::minh: return QStringLiteral("Minh · Engineering");
        case Reviewer::ana: return QStringLiteral("Ana · QA");
    }
    Q_UNREACHABLE();
}

// Reverses toString() by exact comparison with the untranslated names, so a translated name is not
// recognised and gives nullopt.
std::optional<Reviewer> reviewerFromString(const QString& display) {
    for (Reviewer reviewer : allReviewers())
        if (toString(reviewer) == display)
            return reviewer;
    return std::nullopt;
}

const QList<Reviewer>& allReviewers() {
    static const QList<Reviewer> reviewers{Reviewer::minh, Reviewer::ana};
    return reviewers;
}

// ---------------------------------------------------------------- Practice

Practice::Practice(LanguagePack language, std::optional<Reviewer> checked)
    : language(std::move(language)), checked_(checked) {}

// Composed on each call from the stored choice and the current language, so after a language
// change the same choice is reported in the new language. The unchecked case has to be tested
// first, since the last message assumes that a choice was made.
QString Practice::result() const {
    if (!checked_)
        return language(QStringLiteral("Choose a reviewer, then check your choice."));
    if (accepted())
        return language(QStringLiteral("Correct. Ana and Minh are different seats."));
    return language(QStringLiteral("Try again. Minh built this change and can’t review it."));
}

// ---------------------------------------------------------------- Lesson

Lesson::Line::Line(QString question, Reply reply)
    : id(QUuid::createUuid()), question(std::move(question)), reply(std::move(reply)) {}

const QString& Lesson::passage() {
    static const QString text = QStringLiteral("No self-approval. Builder and reviewer are always different seats.");
    return text;
}

const QString& Lesson::citation() {
    static const QString text = QStringLiteral("CORVEL.md § Review — proportional");
    return text;
}

// The English pack's first example is the lesson's question.
const QString& Lesson::sample() {
    // first() requires that the English pack has at least one example.
    return LanguagePack::english().examples().first();
}

// Also serves as the first English greeting and as what "repeat" gives while the transcript is
// empty.
const QString& Lesson::welcome() {
    static const QString text = QStringLiteral("I’m Pellax Tutor, an AI. Minh built a change. Who should review it?");
    return text;
}

// The phase methods act only from the one phase they expect and otherwise do nothing, so a
// repeated or late call is harmless: start() during a pause does not resume, and resume() before
// start() does not begin the lesson.
void Lesson::start() {
    if (phase_ == Phase::ready)
        phase_ = Phase::active;
}

void Lesson::pause() {
    if (phase_ == Phase::active)
        phase_ = Phase::paused;
}

void Lesson::resume() {
    if (phase_ == Phase::paused)
        phase_ = Phase::active;
}

void Lesson::stop() {
    // Taken as a copy, because the assignment below replaces the language that language() refers
    // to. Everything else, including the phase and the checked choice, goes back to what a new
    // Lesson has.
    const LanguagePack pack = language();
    *this = Lesson();
    select(pack);
}

void Lesson::select(const LanguagePack& pack) {
    // Choosing the current language again must not cost the learner the transcript, so it returns
    // before anything is cleared.
    if (pack.id() == language().id())
        return;
    // Only the language inside the practice changes; the checked choice and the phase survive. The
    // transcript is dropped because its lines are stored as finished text in the old language, and
    // the reply rotation starts again at the first reply.
    practice_.language = pack;
    lines_.clear();
    presets_ = Presets();
}

// Gives nullopt and records nothing unless the lesson is active. Otherwise the choice and its
// feedback become a transcript line, with the question built as "Reviewer · " plus the reviewer's
// name.
std::optional<Reply> Lesson::check(Reviewer reviewer) {
    if (!active())
        return std::nullopt;
    practice_.check(reviewer);
    const LanguagePack& pack = language();
    const QString question = pack(QStringLiteral("Reviewer")) + QStringLiteral(" · ") + pack(toString(reviewer));
    // Read after check(), so that the feedback is about the choice just made and not the one
    // before it.
    const QString result = practice_.result();
    // A Vietnamese reply speaks the feedback alone, not the English source.
    std::optional<QString> narration;
    if (pack.id() != LanguagePack::english().id())
        narration = result;
    return record(question, Reply(result, citation(), true, narration));
}

// Gives nullopt, with no transcript line, when the lesson is not active or the text is blank;
// empty text counts as blank because all_of() is true for an empty range. The learner's own words
// are never stored: every branch records a fixed label as the question.
std::optional<Reply> Lesson::ask(const QString& text) {
    if (!active())
        return std::nullopt;
    // Only U+0020 counts as blank here; a line of tabs reaches the matcher.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; }))
        return std::nullopt;

    const LanguagePack& pack = language();
    const std::optional<LanguagePack::Intent> intent = pack.match(text).intent;
    // An unmatched question still gets a line and a reply, but the line holds a placeholder, since
    // the text may contain personal details.
    if (!intent) {
        return record(pack(QStringLiteral("Input redacted")),
                      Reply(pack(QStringLiteral("I couldn’t match a lesson question. Delete any personal details. "
                                                "Try a suggested question or ask the course steward via Ask. Nothing "
                                                "was sent."))));
    }

    using Intent = LanguagePack::Intent;
    switch (*intent) {
        case Intent::interrupt:
            // The false marks this reply as not to be read aloud, as the turn passes to the
            // learner.
            return record(
                pack(QStringLiteral("Let me try")),
                Reply(pack(QStringLiteral("Your turn. Choose a reviewer in Practice.")), std::nullopt, false));
        case Intent::progress: {
            // result() is already in the lesson's language, so only the fallback goes through the
            // pack. The sentence joined on below begins with a space, which separates it from the
            // status.
            const QString status =
                practice_.checked() ? practice_.result() : pack(QStringLiteral("No choice checked yet."));
            return record(
                pack(QStringLiteral("My progress")),
                Reply(status +
                      pack(QStringLiteral(" This local practice grants no credit. I can’t verify lab completion."))));
        }
        case Intent::identity:
            return record(
                pack(QStringLiteral("Tutor identity")),
                Reply(pack(QStringLiteral("I’m Pellax Tutor, an AI. This rehearsal uses local course excerpts. "
                                          "No live agent is connected."))));
        // The pack's intents and the bank's intents are separate enums, paired by hand here. These
        // seven go through the rotating bank, so asking again brings a different wording.
        case Intent::practice: return preset(Presets::Intent::practice);
        case Intent::selfReview: return preset(Presets::Intent::selfReview);
        case Intent::rule: return preset(Presets::Intent::rule);
        case Intent::judge: return preset(Presets::Intent::judge);
        case Intent::greeting: return preset(Presets::Intent::greeting);
        case Intent::help: return preset(Presets::Intent::help);
        case Intent::joke: return preset(Presets::Intent::joke);
        case Intent::again: {
            // Copies the whole reply, with its source, narration and readAloud flag, so the repeat
            // sounds like the original. The copy is also needed because record() appends to the
            // list that the reply lives in. A repeat becomes the last line itself, so repeating
            // twice gives the same reply again, and the bank's rotation does not move.
            Reply again = lines_.isEmpty() ? Reply(pack(welcome())) : lines_.last().reply;
            return record(pack(QStringLiteral("Repeat")), std::move(again));
        }
    }
    Q_UNREACHABLE();
}

Reply Lesson::record(const QString& question, Reply reply) {
    // The line takes a copy, so what the caller receives matches what the transcript shows and
    // what a later repeat will return.
    lines_.append(Line(question, reply));
    return reply;
}

Reply Lesson::preset(Presets::Intent intent) {
    // Drawing the reply moves this intent's position on, so it must happen once for each question.
    Reply reply = presets_.next(intent, language());
    return record(language()(Presets::toString(intent)), std::move(reply));
}
