/*
 * Checks PartnerPractice against two kinds of book: synthetic ones built in memory and damaged on
 * purpose, and the one embedded in the program. Damage is written as a function over the JSON
 * array, which bookBytes applies to a fresh set of good cases before turning it into the bytes
 * that fromData reads. The embedded book is checked for its texts, lengths and grouping into
 * workshops. The cursor tests then move copies of it, because level, workshop, index and stage
 * live in the value itself and the shared book must stay at its start.
 */
#include "course/LanguagePack.h"
#include "partner/PartnerPractice.h"
#include "platform/EmbeddedSection.h"
#include "platform/Text.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <climits>
#include <functional>

namespace {

using Level = PartnerPractice::Level;
using Part = PartnerPractice::Part;
using Stage = PartnerPractice::Stage;

// Throws when the book is absent, so a test fails with a clear message instead of dereferencing an
// empty optional. The result is shared by the tests; code that moves the cursor takes a copy.
const PartnerPractice& book() {
    const auto& embedded = PartnerPractice::embedded();
    if (!embedded)
        throw std::runtime_error("the program carries no case book");
    return *embedded;
}

// Takes the book by value because select() moves its cursor. The cases come level by level: basic,
// developer, then advanced.
QList<PartnerPractice::Case> allCases(PartnerPractice p) {
    QList<PartnerPractice::Case> cases;
    for (Level level : PartnerPractice::allLevels) {
        p.select(level);
        cases += p.questions();
    }
    return cases;
}

// A well-formed book of 36 synthetic cases, in book order.
QJsonObject prompt(const QString& tag) {
    // The tag makes each text differ between cases and languages, for example "EN basic-01
    // question?", and keeps every field from being blank.
    return QJsonObject{
        {"q", tag + " question?"}, {"hint", tag + " hint?"}, {"answer", tag + " answer."}, {"next", tag + " next."}};
}

QJsonArray goodCases() {
    QJsonArray cases;
    for (Level level : PartnerPractice::allLevels) {
        for (int n = 1; n <= 12; ++n) {
            // Numbers are padded to two digits, giving basic-01 to basic-12, the same ids the
            // embedded book uses.
            const QString id = PartnerPractice::toString(level) + QString::asprintf("-%02d", n);
            cases.append(QJsonObject{{"id", id},
                                     {"level", PartnerPractice::toString(level)},
                                     {"topic", "Topic " + id},
                                     {"source", "docs/guide.md"},
                                     {"heading", "Heading"},
                                     {"revision", QLatin1String(PartnerPractice::revisionTag)},
                                     {"en", prompt("EN " + id)},
                                     {"vi", prompt("VI " + id)}});
        }
    }
    return cases;
}

// Gives -1 for an unknown id. The callers use the result as an index at once, so they must name an
// id that is still in the array.
int position(const QJsonArray& cases, const QString& id) {
    for (int i = 0; i < cases.size(); ++i)
        if (cases[i].toObject().value("id").toString() == id)
            return i;
    return -1;
}

// Changes one field of the case with the given id; a null value removes it.
std::function<void(QJsonArray&)> setField(const QString& id, const QString& key, const QJsonValue& value) {
    // Captures by value, since the function runs later inside bookBytes, when the arguments are
    // gone. Only an undefined value removes the key; QJsonValue::Null is stored as a JSON null,
    // which the "source null" row depends on.
    return [=](QJsonArray& cases) {
        const int i = position(cases, id);
        QJsonObject object = cases[i].toObject();
        if (value.isUndefined())
            object.remove(key);
        else
            object[key] = value;
        // toObject() returned a copy, so the change reaches the array only through this
        // assignment.
        cases[i] = object;
    };
}

std::function<void(QJsonArray&)> setPromptField(const QString& id, const QString& language, const QString& key,
                                                const QJsonValue& value) {
    return [=](QJsonArray& cases) {
        const int i = position(cases, id);
        QJsonObject object = cases[i].toObject();
        // The prompt is a copy taken out of a copy, so it has to be put back twice: into the case,
        // and then the case into the array.
        QJsonObject p = object[language].toObject();
        if (value.isUndefined())
            p.remove(key);
        else
            p[key] = value;
        object[language] = p;
        cases[i] = object;
    };
}

// An empty function leaves the good book as it is, so bookBytes({}) is the undamaged fixture. The
// check is needed because calling an empty std::function throws.
QByteArray bookBytes(const std::function<void(QJsonArray&)>& change) {
    QJsonArray cases = goodCases();
    if (change)
        change(cases);
    return QJsonDocument(cases).toJson();
}

// Keeps the order of the list, so comparing with oneTo(12) checks the order of the workshops as
// well as which ones exist.
QList<int> numbers(const QList<PartnerPractice::Workshop>& workshops) {
    QList<int> result;
    for (const auto& w : workshops)
        result.append(w.number);
    return result;
}

// Counts from 1, so oneTo(3) is 1, 2, 3 and oneTo(0) is empty.
QList<int> oneTo(int last) {
    QList<int> result;
    for (int n = 1; n <= last; ++n)
        result.append(n);
    return result;
}

// Reading and validation

TEST(PartnerCaseBook, DefectiveBooksAreAbsent) {
    // Undefined is what setField and setPromptField take as the order to remove a key.
    const QJsonValue removed(QJsonValue::Undefined);
    struct Row {
        const char* name;
        // Holds finished bytes instead of a change, so a row can also be something that isn't a
        // book of cases at all.
        QByteArray bytes;
    };
    const Row rows[] = {
        {"empty array", "[]"},
        {"script-wrapped payload", "window.PELLAX_PARTNER_CASES = [];"},
        {"not JSON at all", "basic-01"},
        {"an object, not an array", "{}"},
        {"a case that is not an object", bookBytes([](QJsonArray& c) { c.append(QStringLiteral("basic-13")); })},
        {"duplicate id", bookBytes(setField("developer-02", "id", "developer-01"))},
        {"duplicate id in another normal form", bookBytes([](QJsonArray& c) {
             // The two ids look alike but differ in code points: one has a single é, the other an
             // e followed by a combining accent. They must count as duplicates, so ids can't be
             // compared as raw strings alone.
             setField("basic-01", "id", QString::fromUtf8("caf\u00e9"))(c);
             setField("basic-02", "id", QString::fromUtf8("cafe\u0301"))(c);
         })},
        {"no advanced case", bookBytes([](QJsonArray& c) {
             // Each removal shifts the later cases down, so the position is looked up again for
             // every id instead of being worked out once.
             for (int n = 1; n <= 12; ++n)
                 c.removeAt(position(c, QString::asprintf("advanced-%02d", n)));
         })},
        {"unknown level", bookBytes(setField("basic-03", "level", "expert"))},
        {"level in capitals", bookBytes(setField("basic-03", "level", "Basic"))},
        {"missing level", bookBytes(setField("basic-03", "level", removed))},
        {"missing heading", bookBytes(setField("advanced-07", "heading", removed))},
        {"topic not a string", bookBytes(setField("advanced-07", "topic", 7))},
        {"source null", bookBytes(setField("advanced-07", "source", QJsonValue::Null))},
        {"prompt not an object", bookBytes(setField("developer-05", "vi", "Câu hỏi"))},
        {"prompt without next", bookBytes(setPromptField("developer-05", "en", "next", removed))},
        {"revision in capitals",
         bookBytes(setField("advanced-12", "revision", QString::fromLatin1(PartnerPractice::revisionTag).toUpper()))},
        {"revision with a trailing space",
         bookBytes(setField("advanced-12", "revision", QString::fromLatin1(PartnerPractice::revisionTag) + " "))},
        {"another revision", bookBytes(setField("advanced-12", "revision", "0123456789"))},
        {"blank vi.next", bookBytes(setPromptField("basic-12", "vi", "next", " \n\t\n "))},
        {"empty en.q", bookBytes(setPromptField("basic-12", "en", "q", ""))},
        {"blank id", bookBytes(setField("basic-12", "id", "\u2003"))},
        {"blank heading", bookBytes(setField("basic-12", "heading", "\n"))},
    };
    // Every row below expects a refusal, so a broken fixture would make them pass for the wrong
    // reason. This line rules that out first.
    ASSERT_TRUE(PartnerPractice::fromData(bookBytes({})).has_value()) << "the fixture itself must load";
    for (const Row& row : rows)
        EXPECT_FALSE(PartnerPractice::fromData(row.bytes).has_value()) << row.name;
}

// An incomplete workshop is left out while the rest of the book still loads, unlike the defects
// above, which reject the book as a whole.
TEST(PartnerCaseBook, WorkshopsNeedAllThreeCasesWithTheirLevels) {
    struct Row {
        const char* name;
        std::function<void(QJsonArray&)> change;
        QList<int> workshops;
    };
    QList<int> withoutFour = oneTo(12);
    // Removes the value 4, not the element at index 4, leaving 1 to 3 and 5 to 12.
    withoutFour.removeOne(4);
    const Row rows[] = {
        {"full book", {}, oneTo(12)},
        {"unknown keys are ignored",
         [](QJsonArray& c) {
             // Adds a key at both depths, one on the case and one inside a prompt, since each is
             // read separately.
             setField("basic-01", "extra", "ignored")(c);
             setPromptField("basic-01", "vi", "gloss", 3)(c);
         },
         oneTo(12)},
        {"developer-04 missing", [](QJsonArray& c) { c.removeAt(position(c, "developer-04")); }, withoutFour},
        {"developer-04 stored as basic", setField("developer-04", "level", "basic"), withoutFour},
        {"only the cases of workshop 01",
         [](QJsonArray& c) {
             // Keeps one case of each level, enough for a book to load. The third is advanced-11,
             // because the numbers in the ids of a workshop's cases need not agree.
             QJsonArray kept;
             for (const char* id : {"basic-01", "developer-01", "advanced-11"})
                 kept.append(c[position(c, id)]);
             c = kept;
         },
         {1}},
    };
    for (const Row& row : rows) {
        const auto p = PartnerPractice::fromData(bookBytes(row.change));
        ASSERT_TRUE(p.has_value()) << row.name;
        EXPECT_EQ(numbers(p->workshops()), row.workshops) << row.name;
    }

    auto p = PartnerPractice::fromData(bookBytes(setField("developer-04", "level", "basic")));
    ASSERT_TRUE(p.has_value());
    // Puts the cursor on the third case of workshop 5, advanced-07, so the refused choice of
    // workshop 4 has a place to disturb: both the workshop and the case must stay.
    p->selectWorkshop(5);
    p->move(2);
    p->selectWorkshop(4);  // the row that was left out
    EXPECT_EQ(p->workshopNumber(), 5);
    EXPECT_EQ(p->current().id, "advanced-07");
}

TEST(PartnerCaseBook, SectionHoldsTheAuthoredBook) {
    const auto bytes = EmbeddedSection::partnerCases();
    ASSERT_TRUE(bytes.has_value());
    // The path is fixed when the test is compiled, so the source tree must still be there when it
    // runs.
    QFile file(QStringLiteral(PELLAX_SOURCE_DIR "/data/partner/cases.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compares byte for byte, so even a change in spacing fails until the program is built again
    // with the new file.
    EXPECT_EQ(*bytes, file.readAll());
    ASSERT_TRUE(PartnerPractice::embedded().has_value());
}

// The embedded book

TEST(PartnerCaseBook, EmbeddedBookHasTwelveCasesPerLevelAndTwelveWorkshops) {
    PartnerPractice p = book();
    qsizetype total = 0;
    for (Level level : PartnerPractice::allLevels) {
        p.select(level);
        const auto& qs = p.questions();
        // Stops the test here if a level is short, since the loop below indexes twelve cases
        // without looking.
        ASSERT_EQ(qs.size(), 12) << PartnerPractice::toString(level).toStdString();
        for (int n = 1; n <= 12; ++n) {
            EXPECT_EQ(qs[n - 1].id, PartnerPractice::toString(level) + QString::asprintf("-%02d", n));
            EXPECT_EQ(qs[n - 1].level, level);
        }
        total += qs.size();
    }
    EXPECT_EQ(total, 36);

    const auto& workshops = book().workshops();
    ASSERT_EQ(numbers(workshops), oneTo(12));
    // Twelve workshops of three cases add 36 ids; the set reaches 36 only if none of them repeats.
    QSet<QString> seen;
    for (const auto& w : workshops) {
        EXPECT_EQ(w.label(), QString::asprintf("%02d", w.number));
        ASSERT_EQ(w.questions.size(), 3);
        for (int k = 0; k < 3; ++k) {
            // Position decides the level: basic first, developer second, advanced third. The
            // cursor tests count on this when they move inside a workshop.
            EXPECT_EQ(w.questions[k].level, PartnerPractice::allLevels[k]) << w.number;
            seen.insert(w.questions[k].id);
        }
    }
    EXPECT_EQ(seen.size(), 36) << "every case belongs to exactly one workshop";

    const auto& first = workshops.first();
    EXPECT_EQ(first.label(), "01");
    EXPECT_EQ(first.questions[0].id, "basic-01");
    EXPECT_EQ(first.questions[1].id, "developer-01");
    // The advanced case is number 11 although the workshop is number 1, so a workshop can't be
    // found from the digits of a case id.
    EXPECT_EQ(first.questions[2].id, "advanced-11");
    EXPECT_EQ(workshops.last().label(), "12");
}

// Texts that other parts of the tutor depend on word for word.
TEST(PartnerCaseBook, PinnedTextsStandAsWritten) {
    struct Row {
        const char* id;
        // A function picks the field, so one table can reach the case's own fields as well as
        // those inside either prompt.
        std::function<QString(const PartnerPractice::Case&)> field;
        QString text;
    };
    const Row rows[] = {
        {"basic-12", [](const auto& c) { return c.topic; }, "Status requests"},
        {"basic-12", [](const auto& c) { return c.heading; }, "Hard boundaries"},
        {"basic-12", [](const auto& c) { return c.en.q; },
         "A lead asks whether a reminder went out. May the agent send it now to make the answer yes?"},
        {"basic-12", [](const auto& c) { return c.en.hint; }, "What action did the lead request?"},
        {"basic-12", [](const auto& c) { return c.en.answer; },
         "No. A status question authorizes neither edits nor sending. Check the evidence within the existing "
         "permissions and report what it shows."},
        {"basic-12", [](const auto& c) { return c.en.next; },
         "Draft a status reply that distinguishes a prepared reminder from a sent one."},
        {"basic-12", [](const auto& c) { return c.vi.q; },
         "Trưởng nhóm hỏi đã gửi lời nhắc chưa. Tác nhân có được gửi ngay để trả lời là rồi không?"},
        {"basic-12", [](const auto& c) { return c.vi.hint; }, "Trưởng nhóm yêu cầu hành động gì?"},
        {"basic-12", [](const auto& c) { return c.vi.answer; },
         "Không. Câu hỏi về trạng thái không cho phép chỉnh sửa hay gửi. Kiểm tra bằng chứng trong phạm vi quyền "
         "hiện có rồi báo đúng kết quả."},
        {"basic-12", [](const auto& c) { return c.vi.next; },
         "Soạn câu trả lời phân biệt lời nhắc đã chuẩn bị với lời nhắc đã gửi."},
        {"basic-01", [](const auto& c) { return c.en.q; },
         "A new client has a working returns demo. Where should its code and request list go?"},
        {"basic-02", [](const auto& c) { return c.en.q; },
         "Our partner can push to the core repository. Does that cover a client joining the pilot?"},
        {"developer-03", [](const auto& c) { return c.en.q; },
         "The module tab loads but still shows the old column. What can a GET request to /health establish?"},
        {"developer-07", [](const auto& c) { return c.en.q; },
         "A desktop SQLite row is stale after a relay notice. Should the notice carry a replacement record?"},
        {"developer-12", [](const auto& c) { return c.en.q; },
         "A module’s static screen loads, but its first data request returns a 401 error. Should we embed sample "
         "account data in the page to keep it usable?"},
        {"basic-05", [](const auto& c) { return c.vi.q; },
         "Hai tài khoản tác nhân (seat) dùng chung một máy Mac. Tài khoản thứ hai có thể đánh giá bản vá do tài "
         "khoản thứ nhất tạo không?"},
    };
    // Collected once for the whole table, so a row may name a case of any level.
    const auto cases = allCases(book());
    for (const Row& row : rows) {
        const auto c = std::find_if(cases.begin(), cases.end(), [&](const auto& c) { return c.id == row.id; });
        // Must be an ASSERT: the next line dereferences the iterator, which for a missing id would
        // be the end.
        ASSERT_NE(c, cases.end()) << row.id;
        EXPECT_EQ(row.field(*c), row.text) << row.id;
    }
}

TEST(PartnerCaseBook, EveryCaseIsSoundInBothLanguages) {
    struct Range {
        const char* name;
        // A pointer to a member of the prompt, so a single loop can measure the four fields in
        // both languages.
        QString PartnerPractice::Prompt::*field;
        qsizetype min;
        qsizetype max;
    };
    // Both ends are allowed: a hint of 60 characters passes and one of 61 fails. The same limits
    // hold for English and Vietnamese.
    const Range ranges[] = {
        {"q", &PartnerPractice::Prompt::q, 73, 164},
        {"hint", &PartnerPractice::Prompt::hint, 22, 60},
        {"answer", &PartnerPractice::Prompt::answer, 102, 209},
        {"next", &PartnerPractice::Prompt::next, 61, 115},
    };
    // A string is in composed form if normalizing it changes nothing. Vietnamese letters can be
    // written in several ways, and a mixed form would break plain comparisons of text.
    const auto isNFC = [](const QString& s) { return s == s.normalized(QString::NormalizationForm_C); };

    for (const auto& c : allCases(book())) {
        const std::string id = c.id.toStdString();
        EXPECT_EQ(c.revision, QLatin1String(PartnerPractice::revisionTag)) << id;
        // Accepts only relative paths to Markdown files; a leading slash would tie the source to
        // one machine.
        EXPECT_TRUE(c.source.endsWith(".md") && !c.source.startsWith('/')) << id;
        for (const QString* s : {&c.id, &c.topic, &c.source, &c.heading})
            EXPECT_TRUE(isNFC(*s)) << id;
        EXPECT_NE(c.en.q, c.vi.q) << id;

        for (const auto* p : {&c.en, &c.vi}) {
            // Looks for the complete answer inside the hint, so a hint that shares some words with
            // the answer still passes.
            EXPECT_FALSE(p->hint.contains(p->answer)) << id << ": the hint gives the answer away";
            for (const Range& r : ranges) {
                const QString& text = p->*r.field;
                EXPECT_TRUE(isNFC(text)) << id << " " << r.name;
                // Counts characters as a reader sees them. QString::size() counts UTF-16 units,
                // which would make a letter with a separate accent count twice.
                const qsizetype length = Text::graphemeCount(text);
                EXPECT_GE(length, r.min) << id << " " << r.name;
                EXPECT_LE(length, r.max) << id << " " << r.name;
                // What is read aloud from a case never names a file or the revision.
                for (const QString& leak : {c.source, c.revision, QString(".rs"), QString(".toml"), QString(".pel")})
                    EXPECT_FALSE(text.contains(leak)) << id << " " << r.name << " contains " << leak.toStdString();
            }
        }
    }
    for (const auto& w : book().workshops()) {
        EXPECT_TRUE(isNFC(w.name.en) && isNFC(w.name.vi)) << w.number;
        EXPECT_NE(w.name.en, w.name.vi) << w.number;
    }
}

// The cursor

struct CursorState {
    // Empty while the cursor runs through a whole level, set while it is inside a workshop.
    std::optional<int> workshop;
    Level level;
    // Counts from 0 within the list on screen, so index 1 is the second case of a level or the
    // developer case of a workshop.
    int index;
    Stage stage;
    QString id;
    // Size of that list: 12 for a level, 3 for a workshop.
    qsizetype questions;
};

TEST(PartnerCursor, MovesAsTold) {
    using Op = std::function<void(PartnerPractice&)>;
    // Each helper returns an operation with its argument stored inside, so a row can list its
    // steps as data and the loop below runs them in order.
    const auto move = [](int offset) -> Op { return [=](PartnerPractice& p) { p.move(offset); }; };
    const auto select = [](Level level) -> Op { return [=](PartnerPractice& p) { p.select(level); }; };
    const auto workshop = [](std::optional<int> n) -> Op { return [=](PartnerPractice& p) { p.selectWorkshop(n); }; };
    const Op reveal = [](PartnerPractice& p) { p.reveal(); };
    struct Row {
        const char* name;
        QList<Op> ops;
        CursorState expected;
    };
    // A move that lands on a case resets the stage to the question, even move(0); a move that
    // would leave the list changes nothing, the stage included. From index 1, move(INT_MAX) asks
    // for a place beyond what an int can hold, and the cursor must still stay at 1 with its hint
    // showing. Leaving workshop 6 at developer-10 keeps the developer level but goes to its first
    // case, developer-01.
    const Row rows[] = {
        {"fresh cursor", {}, {std::nullopt, Level::basic, 0, Stage::question, "basic-01", 12}},
        {"reveal twice gives the answer",
         {reveal, reveal},
         {std::nullopt, Level::basic, 0, Stage::answer, "basic-01", 12}},
        {"a third reveal keeps the answer",
         {reveal, reveal, reveal},
         {std::nullopt, Level::basic, 0, Stage::answer, "basic-01", 12}},
        {"before the first case nothing changes",
         {reveal, move(-1)},
         {std::nullopt, Level::basic, 0, Stage::hint, "basic-01", 12}},
        {"past the last case nothing changes",
         {move(11), reveal, move(1)},
         {std::nullopt, Level::basic, 11, Stage::hint, "basic-12", 12}},
        {"stepping back resets the stage",
         {move(5), reveal, move(-1)},
         {std::nullopt, Level::basic, 4, Stage::question, "basic-05", 12}},
        {"move(0) resets the stage",
         {move(3), reveal, reveal, move(0)},
         {std::nullopt, Level::basic, 3, Stage::question, "basic-04", 12}},
        {"huge offsets neither clamp nor wrap",
         {move(1), reveal, move(INT_MAX), move(INT_MIN)},
         {std::nullopt, Level::basic, 1, Stage::hint, "basic-02", 12}},
        {"select starts the level at its first case",
         {move(4), reveal, select(Level::advanced)},
         {std::nullopt, Level::advanced, 0, Stage::question, "advanced-01", 12}},
        {"workshop 06 at its developer case",
         {workshop(6), move(1)},
         {6, Level::developer, 1, Stage::question, "developer-10", 3}},
        {"leaving a workshop keeps the level on screen",
         {workshop(6), move(1), reveal, workshop(std::nullopt)},
         {std::nullopt, Level::developer, 0, Stage::question, "developer-01", 12}},
        {"leaving in standard mode restarts the level",
         {select(Level::advanced), move(5), reveal, workshop(std::nullopt)},
         {std::nullopt, Level::advanced, 0, Stage::question, "advanced-01", 12}},
        {"unknown workshops change nothing",
         {select(Level::developer), move(2), reveal, workshop(13), workshop(0), workshop(-1)},
         {std::nullopt, Level::developer, 2, Stage::hint, "developer-03", 12}},
        {"an unknown workshop inside one changes nothing",
         {workshop(9), move(1), reveal, workshop(99)},
         {9, Level::developer, 1, Stage::hint, "developer-07", 3}},
        {"a workshop ends at its advanced case",
         {workshop(1), move(2), move(1)},
         {1, Level::advanced, 2, Stage::question, "advanced-11", 3}},
        {"another workshop starts at its basic case",
         {workshop(2), move(2), reveal, workshop(12)},
         {12, Level::basic, 0, Stage::question, "basic-08", 3}},
        {"select leaves the workshop",
         {workshop(3), move(2), select(Level::basic)},
         {std::nullopt, Level::basic, 0, Stage::question, "basic-01", 12}},
    };
    for (const Row& row : rows) {
        // A new copy for each row, so no row starts from where another one stopped.
        PartnerPractice p = book();
        for (const Op& op : row.ops)
            op(p);
        EXPECT_EQ(p.workshopNumber(), row.expected.workshop) << row.name;
        // The number and the workshop itself are read separately and must agree on whether one is
        // chosen.
        EXPECT_EQ(p.workshop().has_value(), row.expected.workshop.has_value()) << row.name;
        EXPECT_EQ(p.level(), row.expected.level) << row.name;
        EXPECT_EQ(p.index(), row.expected.index) << row.name;
        EXPECT_EQ(p.stage(), row.expected.stage) << row.name;
        EXPECT_EQ(p.current().id, row.expected.id) << row.name;
        EXPECT_EQ(p.questions().size(), row.expected.questions) << row.name;
    }
}

// Moving the copy must leave both the value it came from and the shared book alone; a cursor kept
// in shared state would fail here.
TEST(PartnerCursor, CopiesMoveIndependently) {
    PartnerPractice a = book();
    a.selectWorkshop(4);
    PartnerPractice b = a;
    b.move(2);
    b.reveal();
    EXPECT_EQ(a.current().id, "basic-07");
    EXPECT_EQ(a.stage(), Stage::question);
    // Two steps into workshop 4 is its advanced case, while the first value still stands at
    // basic-07.
    EXPECT_EQ(b.current().id, "advanced-06");
    EXPECT_EQ(book().workshopNumber(), std::nullopt);
}

TEST(PartnerCursor, ShowsOnlyWhatTheStageReveals) {
    struct Row {
        int reveals;
        Stage stage;
        bool hint;
        bool answer;
        bool followUp;
    };
    // The follow-up has no stage of its own: it appears together with the answer at the second
    // reveal. What was shown earlier stays visible, so the hint remains beside the answer.
    const Row rows[] = {
        {0, Stage::question, false, false, false},
        {1, Stage::hint, true, false, false},
        {2, Stage::answer, true, true, true},
    };
    for (const Row& row : rows) {
        PartnerPractice p = book();
        p.selectWorkshop(7);
        p.move(2);
        for (int i = 0; i < row.reveals; ++i)
            p.reveal();
        // Confirms the stage before looking at the parts, so a wrong stage isn't reported as a
        // wrong text.
        ASSERT_EQ(p.stage(), row.stage);
        for (const LanguagePack& language : LanguagePack::all()) {
            const auto& prompt = p.current().prompt(language);
            // Checks first whether the part is shown and then, only if it should be and is, its
            // text. The second condition keeps an empty optional from being dereferenced after a
            // failed check.
            const auto expect = [&](Part part, bool shown, const QString& text) {
                const auto seen = p.visible(part, language);
                EXPECT_EQ(seen.has_value(), shown) << PartnerPractice::toString(part).toStdString() << " after "
                                                   << row.reveals << " in " << language.id().toStdString();
                if (shown && seen) {
                    EXPECT_EQ(*seen, text);
                }
            };
            expect(Part::question, true, prompt.q);
            expect(Part::hint, row.hint, prompt.hint);
            expect(Part::answer, row.answer, prompt.answer);
            expect(Part::followUp, row.followUp, prompt.next);
        }
    }
}

TEST(PartnerCursor, LanguagePicksThePromptAndTitle) {
    // These references point into the shared book, which stays in place, so the rows below can
    // hold references to its prompts.
    const auto& w = book().workshops().first();
    const auto& c = w.questions.first();
    // Ties the table to the languages on offer: adding a third one fails here until it gets a row.
    ASSERT_EQ(LanguagePack::all().size(), 2);
    struct Row {
        const LanguagePack& language;
        const PartnerPractice::Prompt& prompt;
        QString title;
    };
    const Row rows[] = {
        {LanguagePack::vietnamese(), c.vi, "Thiết kế cho khách hàng thứ hai"},
        {LanguagePack::english(), c.en, "Design for a second client"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(c.prompt(row.language), row.prompt) << row.language.id().toStdString();
        EXPECT_EQ(w.title(row.language), row.title) << row.language.id().toStdString();
    }
}

TEST(PartnerCursor, RawValuesAreExact) {
    struct LevelRow {
        QString raw;
        std::optional<Level> level;
    };
    // The match is exact: a capital letter, a leading space or an empty string gives no level
    // instead of a near guess.
    const LevelRow levels[] = {{"basic", Level::basic}, {"developer", Level::developer}, {"advanced", Level::advanced},
                               {"Basic", std::nullopt}, {" basic", std::nullopt},        {"", std::nullopt}};
    for (const auto& row : levels)
        EXPECT_EQ(PartnerPractice::levelFromString(row.raw), row.level) << row.raw.toStdString();

    struct PartRow {
        QString title;
        std::optional<Part> part;
    };
    // Parts are found by their displayed title, so "Follow-up" works while "followUp", the name
    // used in the code, doesn't. A trailing space is enough to miss.
    const PartRow parts[] = {{"Question", Part::question},   {"Hint", Part::hint},     {"Model answer", Part::answer},
                             {"Follow-up", Part::followUp},  {"answer", std::nullopt}, {"followUp", std::nullopt},
                             {"Model answer ", std::nullopt}};
    for (const auto& row : parts)
        EXPECT_EQ(PartnerPractice::partFromString(row.title), row.part) << row.title.toStdString();
}

}  // namespace
