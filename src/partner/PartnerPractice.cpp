/*
 * Reads a bilingual book of practice cases from JSON and keeps the learner's place in it. Parsing
 * is all or nothing: one malformed, duplicate or incomplete case yields no book. Accepted cases
 * are copied into one list per level and into workshops that take one case from each level. The
 * selection is either a workshop or a plain level, and questions() picks the list that index_ then
 * points into. Changing the selection or moving returns stage_ to the question; reveal() advances
 * it, and visible() decides from it which texts may be shown.
 */
#include "partner/PartnerPractice.h"

#include "course/LanguagePack.h"
#include "platform/EmbeddedSection.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>

namespace {

using namespace Qt::StringLiterals;

// The numbers must stand in the order of allLevels, because fromData pairs numbers[k] with
// allLevels[k] to build an id.
struct Page {
    std::array<int, 3> numbers;  // basic, developer, advanced
    Bilingual name;
};

// Each number column is a permutation of 1…12, so every case of a full book
// sits in exactly one workshop.
const std::array<Page, 12> pages{{
    {{1, 1, 11}, {u"Design for a second client"_s, u"Thiết kế cho khách hàng thứ hai"_s}},
    {{2, 2, 4}, {u"Package a community module"_s, u"Đóng gói mô-đun cộng đồng"_s}},
    {{6, 6, 1}, {u"Switch communities safely"_s, u"Chuyển cộng đồng an toàn"_s}},
    {{7, 4, 6}, {u"Find the right evidence"_s, u"Tìm đúng bằng chứng"_s}},
    {{10, 5, 7}, {u"Prepare a private demo"_s, u"Chuẩn bị bản demo riêng tư"_s}},
    {{3, 10, 10}, {u"Review a Vietnamese screen"_s, u"Đánh giá giao diện tiếng Việt"_s}},
    {{9, 8, 8}, {u"Did the save work?"_s, u"Đã lưu thành công chưa?"_s}},
    {{11, 9, 3}, {u"Check before acting"_s, u"Kiểm tra trước khi hành động"_s}},
    {{4, 7, 5}, {u"Hand over a change"_s, u"Bàn giao thay đổi"_s}},
    {{5, 11, 2}, {u"Review a risky change"_s, u"Rà soát thay đổi có rủi ro"_s}},
    {{12, 12, 9}, {u"Report an incident"_s, u"Báo cáo sự cố"_s}},
    {{8, 3, 12}, {u"Decide on a pilot"_s, u"Quyết định chạy thử"_s}},
}};

// The enumerator's value is the index into levelCases_, so reordering or renumbering levels
// affects that array as well.
std::size_t slot(PartnerPractice::Level level) {
    return static_cast<std::size_t>(level);
}

// A missing key and a value of another type both give none, while an empty string is returned as
// it is; complete() rejects that later.
std::optional<QString> stringField(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

bool blank(const QString& text) {
    return text.trimmed().isEmpty();
}

// Checks what parsing lets through: a different revision, or a text that is empty or only spaces.
// A text field added to Case or Prompt is not covered until it is listed here.
bool complete(const PartnerPractice::Case& c) {
    if (c.revision != QLatin1String(PartnerPractice::revisionTag))
        return false;
    for (const QString* text : {&c.id, &c.topic, &c.source, &c.heading, &c.en.q, &c.en.hint, &c.en.answer, &c.en.next,
                                &c.vi.q, &c.vi.hint, &c.vi.answer, &c.vi.next})
        if (blank(*text))
            return false;
    return true;
}

}  // namespace

// These spellings are data: they are matched against the JSON and form the start of case ids such
// as "basic-01".
QString PartnerPractice::toString(Level level) {
    switch (level) {
        case Level::basic: return QStringLiteral("basic");
        case Level::developer: return QStringLiteral("developer");
        case Level::advanced: return QStringLiteral("advanced");
    }
    return {};
}

// Compares with toString, so both directions share one spelling. The match is exact: "Basic" gives
// none.
std::optional<PartnerPractice::Level> PartnerPractice::levelFromString(const QString& raw) {
    for (Level level : allLevels)
        if (raw == toString(level))
            return level;
    return std::nullopt;
}

QString PartnerPractice::toString(Part part) {
    switch (part) {
        case Part::question: return QStringLiteral("Question");
        case Part::hint: return QStringLiteral("Hint");
        case Part::answer: return QStringLiteral("Model answer");
        case Part::followUp: return QStringLiteral("Follow-up");
    }
    return {};
}

std::optional<PartnerPractice::Part> PartnerPractice::partFromString(const QString& title) {
    for (Part part : allParts)
        if (title == toString(part))
            return part;
    return std::nullopt;
}

// All four texts must be present as strings; other keys are ignored.
std::optional<PartnerPractice::Prompt> PartnerPractice::Prompt::fromJson(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto q = stringField(object, "q");
    const auto hint = stringField(object, "hint");
    const auto answer = stringField(object, "answer");
    const auto next = stringField(object, "next");
    if (!q || !hint || !answer || !next)
        return std::nullopt;
    return Prompt{*q, *hint, *answer, *next};
}

std::optional<PartnerPractice::Case> PartnerPractice::Case::fromJson(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto id = stringField(object, "id");
    const auto levelText = stringField(object, "level");
    const auto topic = stringField(object, "topic");
    const auto source = stringField(object, "source");
    const auto heading = stringField(object, "heading");
    const auto revision = stringField(object, "revision");
    if (!id || !levelText || !topic || !source || !heading || !revision)
        return std::nullopt;
    const auto level = levelFromString(*levelText);
    // An absent language object reads as an undefined value, which Prompt::fromJson refuses, so a
    // case needs both languages.
    const auto en = Prompt::fromJson(object.value(QLatin1String("en")));
    const auto vi = Prompt::fromJson(object.value(QLatin1String("vi")));
    if (!level || !en || !vi)
        return std::nullopt;
    // The values are matched to the members by position. Swapping two of the strings would still
    // compile and would silently mix up the fields.
    return Case{*id, *topic, *source, *heading, *revision, *level, *en, *vi};
}

// The reference points into this case and is valid only as long as the case is. Any language other
// than Vietnamese gets the English prompt.
const PartnerPractice::Prompt& PartnerPractice::Case::prompt(const LanguagePack& language) const {
    return language.isVietnamese() ? vi : en;
}

QString PartnerPractice::Workshop::label() const {
    return QString::asprintf("%02d", number);
}

QString PartnerPractice::Workshop::title(const LanguagePack& language) const {
    return language.text(name);
}

// Parsed on the first call and kept for the life of the program, a failure included: later calls
// do not try again.
const std::optional<PartnerPractice>& PartnerPractice::embedded() {
    static const std::optional<PartnerPractice> book = []() -> std::optional<PartnerPractice> {
        const auto bytes = EmbeddedSection::partnerCases();
        if (!bytes)
            return std::nullopt;
        return fromData(*bytes);
    }();
    return book;
}

std::optional<PartnerPractice> PartnerPractice::fromData(const QByteArray& data) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;

    PartnerPractice book;
    const QJsonArray array = document.array();
    for (const QJsonValue& value : array) {
        auto c = Case::fromJson(value);
        if (!c)
            return std::nullopt;
        book.cases_.append(std::move(*c));
    }

    // Ids are compared as canonically equivalent texts, so a decomposed copy
    // of an id still counts as a duplicate.
    QHash<QString, qsizetype> byId;
    QSet<Level> levels;
    for (qsizetype i = 0; i < book.cases_.size(); ++i) {
        // Inserting an existing key replaces its entry, so duplicates show up as a smaller table:
        // 36 cases with one repeated id leave 35 keys.
        byId.insert(book.cases_[i].id.normalized(QString::NormalizationForm_C), i);
        levels.insert(book.cases_[i].level);
    }
    if (byId.size() != book.cases_.size())
        return std::nullopt;
    // Every level needs at least one case, so that index 0 is valid whichever level is selected.
    // This also refuses an empty array.
    if (levels.size() != qsizetype(allLevels.size()))
        return std::nullopt;
    for (const Case& c : book.cases_)
        if (!complete(c))
            return std::nullopt;

    for (const Case& c : book.cases_)
        book.levelCases_[slot(c.level)].append(c);

    for (std::size_t p = 0; p < pages.size(); ++p) {
        QList<Case> questions;
        for (std::size_t k = 0; k < allLevels.size(); ++k) {
            const Level level = allLevels[k];
            // The first page looks up "basic-01", "developer-01" and "advanced-11".
            const QString id = toString(level) + QString::asprintf("-%02d", pages[p].numbers[k]);
            const auto found = byId.constFind(id);
            // The stored level must agree with the id; a case called "basic-01" but marked
            // developer does not fill the basic place.
            if (found == byId.constEnd() || book.cases_[*found].level != level)
                break;
            questions.append(book.cases_[*found]);
        }
        // A row missing any of its cases is left out; later rows keep their
        // page numbers.
        if (questions.size() != qsizetype(allLevels.size()))
            continue;
        book.workshops_.append(Workshop{int(p) + 1, pages[p].name, questions});
    }
    return book;
}

// In a workshop the reference points into workshop_, so it must not be kept across select() or
// selectWorkshop().
const QList<PartnerPractice::Case>& PartnerPractice::questions() const {
    return workshop_ ? workshop_->questions : levelCases_[slot(standardLevel_)];
}

// Inside a workshop the level follows the current case and so changes with move().
PartnerPractice::Level PartnerPractice::level() const {
    return workshop_ ? current().level : standardLevel_;
}

std::optional<int> PartnerPractice::workshopNumber() const {
    if (!workshop_)
        return std::nullopt;
    return workshop_->number;
}

void PartnerPractice::select(Level level) {
    workshop_.reset();
    standardLevel_ = level;
    index_ = 0;
    stage_ = Stage::question;
}

void PartnerPractice::selectWorkshop(std::optional<int> number) {
    if (!number) {
        // level() is evaluated before select() clears the workshop. Leaving at the developer case
        // therefore lands on the first case of the developer level.
        select(level());
        return;
    }
    // A number with no workshop, such as 13 or a page that was left out, changes nothing.
    for (const Workshop& w : workshops_) {
        if (w.number == *number) {
            workshop_ = w;
            index_ = 0;
            stage_ = Stage::question;
            return;
        }
    }
}

void PartnerPractice::move(int offset) {
    // Summed wide so that no offset can overflow into a valid position.
    const qint64 target = qint64(index_) + offset;
    // A step past either end is refused, not clamped, and leaves the stage as it was. An offset of
    // 0 passes and hides the revealed parts again.
    if (target < 0 || target >= questions().size())
        return;
    index_ = int(target);
    stage_ = Stage::question;
}

void PartnerPractice::reveal() {
    // Goes from question to hint to answer; further calls stay at the answer.
    stage_ = stage_ == Stage::question ? Stage::hint : Stage::answer;
}

// None means the part is still hidden. The hint stays visible once the answer is shown, and the
// follow-up appears together with the answer.
std::optional<QString> PartnerPractice::visible(Part part, const LanguagePack& language) const {
    const Prompt& p = current().prompt(language);
    switch (part) {
        case Part::question: return p.q;
        case Part::hint:
            if (stage_ == Stage::question)
                return std::nullopt;
            return p.hint;
        case Part::answer:
            if (stage_ != Stage::answer)
                return std::nullopt;
            return p.answer;
        case Part::followUp:
            if (stage_ != Stage::answer)
                return std::nullopt;
            return p.next;
    }
    return std::nullopt;
}
