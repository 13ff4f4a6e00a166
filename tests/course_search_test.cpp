#include "course/QuibCourse.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

const QuibCourse& shipped() {
    const auto& course = QuibCourse::embedded();
    if (!course)
        throw std::runtime_error("the embedded course is missing");
    return *course;
}

QString decomposed(const QString& text) {
    return text.normalized(QString::NormalizationForm_D);
}

// Pads with spaces, which make no token, to exactly `bytes` UTF-8 bytes.
QString padded(const QString& text, qsizetype bytes) {
    return text + QString(bytes - text.toUtf8().size(), u' ');
}

struct Where {
    int lesson;
    int index;
};

struct Case {
    const char* name;
    QString question;
    bool vi;
    std::optional<Where> expected;
};

void expectHit(const QuibCourse& course, const std::optional<QuibCourse::Hit>& hit, const Case& c) {
    SCOPED_TRACE(c.name);
    if (!c.expected) {
        EXPECT_FALSE(hit.has_value()) << "got lesson " << hit->lesson << " index " << hit->index;
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->lesson, c.expected->lesson);
    EXPECT_EQ(hit->index, c.expected->index);
    const auto& half = course.lessons[c.expected->lesson].copy(c.vi);
    EXPECT_EQ(hit->question, half.faqs[c.expected->index].question);
    EXPECT_EQ(hit->answer, half.faqs[c.expected->index].answer);
    EXPECT_EQ(hit->source, half.source);
}

// A small course: one lesson per pair of questions (English, Vietnamese),
// three FAQs a lesson, the rest filled with questions that match nothing.
QuibCourse fixture(const std::vector<std::pair<QString, QString>>& questions) {
    QuibCourse course;
    for (size_t i = 0; i < questions.size(); ++i) {
        QuibCourse::Lesson lesson;
        lesson.en.source = "Source. Guide " + QString::number(i);
        lesson.vi.source = "Nguồn. Hướng dẫn " + QString::number(i);
        lesson.en.faqs = {{questions[i].first, "Answer " + QString::number(i)},
                          {"Zzyzx number " + QString::number(i) + "?", "-"},
                          {"Qwv number " + QString::number(i) + "?", "-"}};
        lesson.vi.faqs = {{questions[i].second, "Trả lời " + QString::number(i)},
                          {"Xyz số " + QString::number(i) + "?", "-"},
                          {"Qvw số " + QString::number(i) + "?", "-"}};
        course.lessons.append(lesson);
    }
    return course;
}

// Distinct words that are neither stop words nor folded: `count` keywords.
QString words(int count) {
    static const char* const pool[] = {"apple", "banana", "cherry",  "damson", "elder", "figs",  "grape",
                                       "hazel", "iris",   "juniper", "kiwi",   "lemon", "mango", "nectar"};
    QStringList out;
    for (int i = 0; i < count; ++i)
        out.append(pool[i % 14] + QString(i / 14, u'x'));
    return out.join(u' ');
}

}  // namespace

TEST(CourseSearch, ShippedCourse) {
    const QuibCourse& course = shipped();
    const std::vector<Case> cases = {
        {"exact English wording", "Where do I find Agents?", false, Where{0, 0}},
        {"no question mark", "Where do I find Agents", false, Where{0, 0}},
        {"extra punctuation", "Where do I find Agents?!", false, Where{0, 0}},
        {"any case", "WHERE DO I FIND AGENTS", false, Where{0, 0}},
        {"English wording asked in Vietnamese", "Where do I find Agents?", true, Where{0, 0}},
        {"open alias", "where do i open agents", false, Where{0, 0}},
        {"open alias needs where", "open agents", false, std::nullopt},
        {"Vietnamese open alias", "mở mục agents ở đâu", true, Where{0, 0}},
        {"Vietnamese open alias without muc", "mở agents ở đâu", true, Where{0, 0}},
        {"Vietnamese wording asked in English", "Cộng đồng là gì?", false, Where{0, 1}},
        {"decomposed accents", decomposed("Cộng đồng là gì?"), false, Where{0, 1}},
        {"upper-case Đ", "CỘNG ĐỒNG LÀ GÌ", true, Where{0, 1}},
        {"keywords, only candidate", "How do I create an agent?", false, Where{5, 0}},
        {"make and repo fold", "how do I make a repo for my community", false, Where{1, 0}},
        {"two candidates tie", "How do I create a repository?", false, std::nullopt},
        {"single keyword needs exact match", "agents", false, std::nullopt},
        {"misspelt word", "Where do I fnd Agents?", false, std::nullopt},
        {"Vietnamese words, keyword ratio", "cài mô-đun từ cửa hàng", true, Where{3, 2}},
        {"phrase folds before word folds", "customize đào tạo", false, Where{7, 2}},
        {"hyphenated Vietnamese word folds", "install mô-đun store", false, Where{3, 2}},
        {"empty", "", false, std::nullopt},
        {"punctuation only", "?!", false, std::nullopt},
    };
    for (const Case& c : cases)
        expectHit(course, course.search(c.question, c.vi), c);
}

// Natural spellings of the course's questions: contractions, invisible format
// characters inside a word, and inflections of the course's own words.
TEST(CourseSearch, NaturalSpellings) {
    const QuibCourse& course = shipped();
    const std::vector<Case> cases = {
        {"what's", "what's a community", false, Where{0, 1}},
        {"what's, right single quotation mark", "What\u2019s a community?", false, Where{0, 1}},
        {"what's, modifier letter apostrophe", "What\u02BCs a community?", false, Where{0, 1}},
        {"what's asked in Vietnamese", "what's a community", true, Where{0, 1}},
        {"what's, then keywords", "What\u2019s in a debug report?", false, Where{6, 1}},
        {"who's and -ing", "Who's reviewing my work?", false, Where{6, 0}},
        {"zero-width space", "Where do I find Ag\u200Bents?", false, Where{0, 0}},
        {"zero-width joiner", "Where do I find Ag\u200Dents?", false, Where{0, 0}},
        {"zero-width non-joiner and word joiner", "Who can re\u200Cvi\u2060ew my work?", false, Where{6, 0}},
        {"soft hyphen", "How do I pro\u00ADtect a private draft?", false, Where{4, 1}},
        {"byte order mark", "Where should we st\uFEFFore data?", false, Where{4, 0}},
        {"zero-width space in Vietnamese", "Cộng đ\u200Bồng là gì?", true, Where{0, 1}},
        {"soft hyphen in Vietnamese", "Tìm mục Agents ở đ\u00ADâu?", true, Where{0, 0}},
        {"-s", "who reviews my work", false, Where{6, 0}},
        {"-ed", "who reviewed my work", false, Where{6, 0}},
        {"plural", "how do I protect private drafts", false, Where{4, 1}},
        {"plural of a folded word", "create agents", false, Where{5, 0}},
        {"plural in a Vietnamese question", "tạo agents", true, Where{5, 0}},
        {"agent finds Agents", "find agent", false, Where{0, 0}},
        {"-ies", "enable training for communities", false, Where{1, 2}},
        {"-ing after a final e", "changing the database schema", false, Where{4, 2}},
        {"-ing of a word folded to create", "making a repo for my community", false, Where{1, 0}},
        {"doubled consonant", "What goes in a debugging report?", false, Where{6, 1}},
        {"whats without its apostrophe", "whats a community", false, Where{0, 1}},
        {"whats, then keywords", "whats in a debug report", false, Where{6, 1}},
        {"wheres and -ed", "Wheres data stored?", false, Where{4, 0}},
        {"hows and -ed", "hows a local module loaded", false, Where{3, 1}},
        {"plural of a question of one keyword", "What are communities?", false, Where{0, 1}},
        {"possessive", "What are an agent's knowledge and tools?", false, Where{5, 1}},
        {"possessive, right single quotation mark", "How do I change the database\u2019s schema?", false, Where{4, 2}},
        {"'s for is after a noun", "the module's loading", false, Where{3, 1}},
        {"bare form of the course's -s", "what if partners ask for automatic publishing", false, Where{2, 1}},
        {"bare form of the course's -es", "what should go in a debug report", false, Where{6, 1}},
        {"bare form after the course's -s", "what should belong in NORTHSTAR, ROADMAP and SCOREBOARD", false,
         Where{2, 0}},
        {"British -ise", "how can another community customise this training", false, Where{7, 2}},
        {"British -ising", "customising this training for another community", false, Where{7, 2}},
        // A near question holds a folded form back for the suggestion, in
        // either face, however it is written; where the suggestion refuses
        // the text, the folded form answers.
        {"near question ending ?!", "How do I change the database schemas?!", false, Where{4, 2}},
        {"near question ending ??", "How do I change the database schemas??", true, Where{4, 2}},
        {"near question in the other face", "How do I change the database schemas?", true, std::nullopt},
        {"near question with a soft hyphen", "How do I change the database sche\u00ADmas?", false, std::nullopt},
        {"near question with a word joiner", "How do I change the database sche\u2060mas?", false, std::nullopt},
        // Each of these finds the same as before.
        {"access keeps its s", "grant access to another community", false, Where{1, 1}},
        {"process keeps its s", "build a module with the process", false, Where{3, 0}},
        {"always keeps its s", "How do I always protect a private draft?", false, std::nullopt},
        {"base of the course's -s", "What if a partner asked for automatic publishing?", false, Where{2, 1}},
        {"not of a negated yes/no question", "Can't an AI judge approve the agent?", false, Where{6, 2}},
        {"not of any other question stays", "Why can't an AI judge approve the agent?", false, std::nullopt},
        {"a near question is left to the suggestion", "Where do I find agent", false, std::nullopt},
        {"also in the other face", "Where do I find agent", true, std::nullopt},
        {"a word more beside two keywords is left to the suggestion", "where can i find a travel agent", false,
         std::nullopt},
    };
    for (const Case& c : cases)
        expectHit(course, course.search(c.question, c.vi), c);
}

// Every question of the course, in either language's wording, finds itself;
// the suggestion then stays silent.
// Forms of words that a course of its own shows: British spellings, and
// contractions of not typed without their apostrophe.
TEST(CourseSearch, FormsOfTheCoursesWords) {
    const QuibCourse course = fixture({
        {"How do I pick a color for the organization?", "Chọn màu thế nào?"},
        {"Why does the fence not open?", "Vì sao hàng rào không mở?"},
        {"Why is the kiosk not lit?", "Vì sao quầy không sáng?"},
        {"Why will the gate not close?", "Vì sao cổng không đóng?"},
        {"Can the behavior be customized?", "Có tùy chỉnh được không?"},
    });
    const std::vector<Case> cases = {
        {"-our and -isation", "pick a colour for the organisation", false, Where{0, 0}},
        {"-our before an ending", "picking colours for the organization", false, Where{0, 0}},
        {"-our inside a word, -ised", "can the behaviour be customised", false, Where{4, 0}},
        {"doesnt", "why doesnt the fence open", false, Where{1, 0}},
        {"dont and a plural", "why dont fences open", false, Where{1, 0}},
        {"isnt", "why isnt the kiosk lit", false, Where{2, 0}},
        {"wont", "why wont the gate close", false, Where{3, 0}},
    };
    for (const Case& c : cases)
        expectHit(course, course.search(c.question, c.vi), c);
}

TEST(CourseSearch, EveryQuestionFindsItself) {
    const QuibCourse& course = shipped();
    for (int l = 0; l < course.lessons.size(); ++l)
        for (int i = 0; i < 3; ++i)
            for (bool asked : {false, true})
                for (bool vi : {false, true}) {
                    const QString question = course.lessons[l].copy(asked).faqs[i].question;
                    SCOPED_TRACE(question.toStdString());
                    const auto hit = course.search(question, vi);
                    ASSERT_TRUE(hit.has_value());
                    EXPECT_EQ(hit->lesson, l);
                    EXPECT_EQ(hit->index, i);
                    EXPECT_EQ(hit->question, course.lessons[l].copy(vi).faqs[i].question);
                    EXPECT_FALSE(course.suggestion(question, vi).has_value());
                }
}

TEST(CourseSearch, LeadOverTheRunnerUp) {
    const QString twelve = words(12);
    const QuibCourse course = fixture({
        {"Where is the kiosk?", "Quầy ở đâu?"},
        {"Where is the kiosk?", "Quầy nằm ở đâu?"},
        {twelve + "?", "Một?"},
        {words(13) + "?", "Hai?"},
        {"Paint the blue fence?", "Sơn hàng rào xanh?"},
        {"Paint the fence?", "Sơn hàng rào?"},
    });
    const std::vector<Case> cases = {
        {"two exact matches tie", "Where is the kiosk?", false, std::nullopt},
        {"exact match beats a ratio", twelve, false, Where{2, 0}},
        {"ratio 1 against 2/3", "fence paint", false, Where{5, 0}},
    };
    for (const Case& c : cases)
        expectHit(course, course.search(c.question, c.vi), c);

    // n keywords in the question against n + 1 in the runner-up: a lead of
    // 1/12 (0.083) is enough, 1/13 (0.077) is not.
    for (int n : {11, 12}) {
        const QString asked = words(n);
        const QuibCourse close = fixture({{"the " + asked + "?", "Một?"}, {words(n + 1) + "?", "Hai?"}});
        const Case c{n == 11 ? "lead of 1/12" : "lead of 1/13", asked, false,
                     n == 11 ? std::optional<Where>(Where{0, 0}) : std::nullopt};
        expectHit(close, close.search(asked, false), c);
    }

    // Four keywords in questions of 25 and of 50: 0.16 against 0.08, a lead
    // of exactly 0.08, which is not enough; against 51 it is.
    for (int runnerUp : {50, 51}) {
        const QuibCourse close = fixture({{words(25) + "?", "Một?"}, {words(runnerUp) + "?", "Hai?"}});
        const Case c{runnerUp == 50 ? "lead of exactly 0.08" : "lead of 0.0816", words(4), false,
                     runnerUp == 51 ? std::optional<Where>(Where{0, 0}) : std::nullopt};
        expectHit(close, close.search(c.question, false), c);
    }
}

TEST(CourseSuggestion, ShippedCourse) {
    const QuibCourse& course = shipped();
    const std::vector<Case> cases = {
        {"one letter dropped", "Where do I fnd Agents?", false, Where{0, 0}},
        {"final full stop", "Where do I fnd Agents.", false, Where{0, 0}},
        {"two final marks", "Where do I fnd Agents?!", false, std::nullopt},
        {"a search hit suggests nothing", "Where do I find Agents?", false, std::nullopt},
        {"tie in search, nothing near", "How do I create a repository?", false, std::nullopt},
        {"too few words", "agents", false, std::nullopt},
        {"swapped letters", "Who can reveiw my work?", false, std::nullopt},
        {"guard word heard", "How do I chang the database schema?", false, std::nullopt},
        {"one letter added", "How do I change the database schemas?", false, Where{4, 2}},
        {"three-letter word is too short for rule A", "What if the nw version breaks the workflow?", false,
         std::nullopt},
        {"longer word one letter short", "What if the new versin breaks the workflow?", false, Where{7, 1}},
        {"extra word in English", "How do I know the agent is running now?", false, std::nullopt},
        {"same first two letters", "Làm sao biết tán nhân đang chạy?", true, Where{5, 2}},
        {"same, decomposed", decomposed("Làm sao biết tán nhân đang chạy?"), true, Where{5, 2}},
        {"Vietnamese rules need long questions", "Tìm mụt Agents ở đâu", true, std::nullopt},
        {"first two letters differ", "Làm sao biết túc nhân đang chạy?", true, std::nullopt},
        {"guard word tat", "Làm sao biết tát nhân đang chạy?", true, std::nullopt},
        {"vowels dropped", "làm sao bt tác nhân đang chạy", true, Where{5, 2}},
        {"tr heard for ch", "làm sao biết tác nhân đang trạy", true, Where{5, 2}},
        {"label heard as a syllable", "Nên ghi gì trong NORTHSTAR, rou và SCOREBOARD?", true, Where{2, 0}},
        {"syllable for a word that is no label", "làm sao biết tác nhân đang cau", true, std::nullopt},
        {"label syllable without two vowels", "Nên ghi gì trong NORTHSTAR, rap và SCOREBOARD?", true, std::nullopt},
        {"label heard as two syllables", "tìm mụt ây gin ở đâu", true, Where{0, 0}},
        {"second syllable must begin with gi", "tìm mụt ây gen ở đâu", true, std::nullopt},
        {"syllables must spell the label's start", "tìm mụt ây din ở đâu", true, std::nullopt},
        {"first syllable of two vowels", "tìm mụt an gin ở đâu", true, std::nullopt},
        {"words after the label must align", "tìm mụt ây gin ở đây", true, std::nullopt},
        {"misheard word must close with c, t or p", "tìm mụm ây gin ở đâu", true, std::nullopt},
        {"two syllables in English", "find mut ay gin o dau", false, std::nullopt},
        {"alias", "Làm sao biết trợ lý đang chạy?", true, Where{5, 2}},
        {"alias with doubled spaces", "Làm  sao biết   trợ lý đang chạy?", true, Where{5, 2}},
        {"alias with full stop", "Làm sao biết trợ lý đang chạy.", true, Where{5, 2}},
        {"other alias", "làm sao biết trợ lý đang hoạt động", true, Where{5, 2}},
        {"alias asked in English", "Làm sao biết trợ lý đang chạy?", false, std::nullopt},
        {"digit refuses", "Làm sao biết tác nhân đang chạy 2?", true, std::nullopt},
        {"digit in the misheard word", "Where do I fi1nd Agents?", false, std::nullopt},
        {"comma allowed", "Where, do I fnd Agents?", false, Where{0, 0}},
        {"other punctuation refuses", "Where do I fnd Agents!", false, std::nullopt},
        // Invisible characters are read through, as the search reads them.
        {"soft hyphen", "How do I change the database sche\u00ADmas?", false, Where{4, 2}},
        {"word joiner", "How do I change the database sche\u2060mas?", false, Where{4, 2}},
        {"byte order mark", "Where do I fnd Ag\uFEFFents?", false, Where{0, 0}},
        {"soft hyphen in Vietnamese", "Làm sao biết tán nh\u00ADân đang chạy?", true, Where{5, 2}},
        {"word joiner in an alias", "Làm sao biết trợ l\u2060ý đang chạy?", true, Where{5, 2}},
        // A question near the other language's wording is offered in either
        // face, in the language asked for.
        {"near the English wording, Vietnamese face", "How do I change the database schemas?", true, Where{4, 2}},
        {"near the Vietnamese wording, English face", "tim muc agent o dau", false, Where{0, 0}},
        // Every keyword of one question and a word more: offered, not
        // answered; never past a guard word, digits or other marks.
        {"one word more", "How do I always protect a private draft?", false, Where{4, 1}},
        {"one word more, Vietnamese face", "How do I always protect a private draft?", true, Where{4, 1}},
        {"one word more that is no word around a question", "where can i find a travel agent", false, Where{0, 0}},
        {"one guard word more", "How do I never protect a private draft?", false, std::nullopt},
        {"one word more after other marks", "How do I always protect a private draft?!", false, std::nullopt},
        {"two words more", "How do I always carefully protect a private draft?", false, std::nullopt},
        {"one word more than a question of one keyword", "What is a community manager?", false, std::nullopt},
    };
    for (const Case& c : cases)
        expectHit(course, course.suggestion(c.question, c.vi), c);
}

TEST(CourseSuggestion, AmbiguityAndBounds) {
    const QString long32 = words(31) + " fence";
    const QString long33 = words(32) + " fence";
    const QString greek20 = QString(20, QChar(0x03B1));  // 40 bytes
    const QString greek21 = QString(21, QChar(0x03B1));  // 42 bytes, 21 characters
    const QuibCourse course = fixture({
        {"How do I paint the fence?", "Sơn?"},
        {"How do I print the fence?", "In?"},
        {"Where do I find the kiosk" + QString(500, u'!') + "?", "Quầy?"},
        {long32 + "?", "Dài?"},
        {long33 + "?", "Dài hơn?"},
        {"Where is the " + greek20 + " crate?", "Hộp?"},
        {"Where is the " + greek21 + " crate?", "Hộp lớn?"},
    });
    const std::vector<Case> cases = {
        {"near two questions", "How do I pint the fence?", false, std::nullopt},
        {"near one question", "How do I paint the fenc?", false, Where{0, 0}},
        {"question over the byte limit is skipped", "Where do I find the kiok?", false, std::nullopt},
        {"32 words", words(31) + " fenc", false, Where{3, 0}},
        {"33 words", words(32) + " fenc", false, std::nullopt},
        {"word of 40 bytes", "Where is the " + greek20 + " crat?", false, Where{5, 0}},
        {"word of 42 bytes", "Where is the " + greek21 + " crat?", false, std::nullopt},
    };
    for (const Case& c : cases)
        expectHit(course, course.suggestion(c.question, c.vi), c);
}

// Only a capitalised ASCII word of the Vietnamese question counts as an
// English label that can be heard as syllables.
TEST(CourseSuggestion, LabelsAreCapitalisedAsciiWords) {
    struct Label {
        const char* word;
        bool label;
    };
    for (const Label& l : {Label{"Agents", true}, Label{"agents", false}, Label{"ÁGENTS", false}}) {
        const QuibCourse course =
            fixture({{"Where is it?", "Tìm mục " + QString(l.word) + " ở đâu?"},
                     {"What is it?", "Nên ghi gì trong NORTHSTAR, " + QString(l.word) + " và SCOREBOARD?"}});
        const std::vector<Case> cases = {
            {"two syllables", "tìm mụt ây gin ở đâu", true, l.label ? std::optional<Where>(Where{0, 0}) : std::nullopt},
            {"one syllable", "Nên ghi gì trong NORTHSTAR, aeu và SCOREBOARD?", true,
             l.label ? std::optional<Where>(Where{1, 0}) : std::nullopt},
        };
        SCOPED_TRACE(l.word);
        for (const Case& c : cases)
            expectHit(course, course.suggestion(c.question, c.vi), c);
    }
}

TEST(CourseMatcher, ByteLimit) {
    const QuibCourse& course = shipped();
    // Multi-byte text, so counting characters instead of bytes would let the
    // longer one through.
    const QString asked = "Cộng đồng là gì?";
    const QString misspelt = "Làm sao biết tán nhân đang chạy?";
    ASSERT_LT(padded(asked, 513).size(), 512);
    const std::vector<Case> search = {
        {"512 bytes", padded(asked, 512), false, Where{0, 1}},
        {"513 bytes", padded(asked, 513), false, std::nullopt},
    };
    for (const Case& c : search)
        expectHit(course, course.search(c.question, c.vi), c);
    const std::vector<Case> suggestion = {
        {"512 bytes", padded(misspelt, 512), true, Where{5, 2}},
        {"513 bytes", padded(misspelt, 513), true, std::nullopt},
    };
    for (const Case& c : suggestion)
        expectHit(course, course.suggestion(c.question, c.vi), c);
}

// The folded questions are reused between calls; a course whose questions
// changed must not be answered from another course's.
TEST(CourseMatcher, CoursesDoNotShareAnswers) {
    QuibCourse changed = shipped();
    changed.lessons[0].en.faqs[0].question = "Where is the kiosk?";
    EXPECT_TRUE(shipped().search("Where do I find Agents?", false).has_value());
    EXPECT_FALSE(changed.search("Where do I find Agents?", false).has_value());
    const auto hit = changed.search("Where is the kiosk?", false);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->question, "Where is the kiosk?");
    EXPECT_TRUE(shipped().search("Where do I find Agents?", false).has_value());
}

namespace {

// Typed questions as learners phrase them, in their own words: each must be
// answered directly by the question named, in either face, or, where it is a
// word away from a question's wording, offered; the off-course ones must be
// neither answered nor offered.
struct Phrasing {
    QString typed;
    std::optional<Where> expected;
    bool offered = false;
};

const std::vector<Phrasing>& englishPhrasings() {
    static const std::vector<Phrasing> table = {
        // a word of no weight added
        {"Where do I find Agents please?", Where{0, 0}},
        {"Can I install a module from the store yet?", Where{3, 2}},
        {"How do I know the agent is running now?", Where{5, 2}},
        {"Who can review my work again?", Where{6, 0}},
        {"So how do I protect a private draft?", Where{4, 1}},
        {"If I want to change the database schema, how do I do it?", Where{4, 2}},
        {"ok so where should we store data?", Where{4, 0}},
        // negated yes/no questions
        {"Doesn't inviting someone to Quib grant them access to another community?", Where{1, 1}},
        {"doesnt inviting someone to quib grant access to another community", Where{1, 1}},
        {"Can't an AI judge approve the agent?", Where{6, 2}},
        {"Isn't a merged change live?", Where{7, 0}},
        {"Does not inviting someone grant them access to another community?", Where{1, 1}},
        // inflections
        {"What if a partner asked for automatic publishing?", Where{2, 1}},
        {"How is Training enabled for a community?", Where{1, 2}},
        {"How does Quib loads local modules?", Where{3, 1}},
        {"How do I know if the agent runs?", Where{5, 2}},
        {"What if the new version broke the workflow?", Where{7, 1}},
        // a misspelling with another variant
        {"Wheres the data stord?", Where{4, 0}},
        {"how do i chnage the databse schemas", Where{4, 2}},
        {"Whats the diffrence between a channel, module and agent?", Where{0, 2}},
        {"Whos reviewing my wrok?", Where{6, 0}},
        // short and everyday forms of the course's words
        {"How do I change the db schema?", Where{4, 2}},
        {"What if a partner wants auto publishing?", Where{2, 1}},
        {"How do I turn a demo into a dev brief?", Where{2, 2}},
        {"How do I turn on Training for a community?", Where{1, 2}},
        {"Where should we keep data?", Where{4, 0}},
        {"How do I keep a draft private?", Where{4, 1}},
        {"how do i switch on training for my community", Where{1, 2}},
        {"Can I install a module from the app store?", Where{3, 2}},
        // statements
        {"my partner wants automatic publishing", Where{2, 1}},
        {"I want to create an agent in a repository", Where{5, 0}},
        {"I need to change the database schema", Where{4, 2}},
        {"the new version breaks the workflow", Where{7, 1}},
        // punctuation after a question a word away
        {"How do I change the database schemas?!", Where{4, 2}},
        {"How do I change the database schemas??", Where{4, 2}},
        // other wordings
        {"What tools and knowledge does an agent need?", Where{5, 1}},
        {"how can i tell if the agent is running", Where{5, 2}},
        {"What should I put in a debug report?", Where{6, 1}},
        {"how do I build a module with the Pellax process", Where{3, 0}},
        {"Who is allowed to review my work?", Where{6, 0}},
        {"Is a merged change not live?", Where{7, 0}},
        {"does inviting a person to quib give them access to other communities", Where{1, 1}},
        {"what happens if a partner asks for automatic publishing", Where{2, 1}},
        {"how can other communities customize the training", Where{7, 2}},
        {"where can i find the agents section", Where{0, 0}},
        // every weighty keyword of one question, other words around it
        {"i cant find my agents anywhere??", Where{0, 0}},
        {"where are the agents", Where{0, 0}},
        {"i dont know where to find agents", Where{0, 0}},
        {"what exactly is a community in quib", Where{0, 1}},
        {"channel vs module vs agent how do they differ", Where{0, 2}},
        {"inviting someone to quib doesnt grant access to another community does it", Where{1, 1}},
        {"if i invite somebody to quib do they get access to my other communities", Where{1, 1}},
        {"what do i write in the northstar, roadmap and scoreboard", Where{2, 0}},
        {"my partner wants answers published automatically what should i say", Where{2, 1}},
        {"i want to make a development brief out of a demo", Where{2, 2}},
        {"is installing modules from the store possible now", Where{3, 2}},
        {"where shoud our data be stored", Where{4, 0}},
        {"how do i add a new agent to the repo", Where{5, 0}},
        {"how do i know wheter the agent is running or not", Where{5, 2}},
        {"once i merge a change is it live", Where{7, 0}},
        {"how do i protect a privte draft", Where{4, 1}, true},
        // a place on the screen, a question word left out, a tag after a
        // negated statement, and a word of three consonants
        {"where are the agents in the sidebar", Where{0, 0}},
        {"what does a community mean", Where{0, 1}},
        {"can i review my work", Where{6, 0}},
        {"people i invite dont get access to another community, right?", Where{1, 1}},
        {"where do i fnd agent", Where{0, 0}},
        // more everyday forms
        {"can they see other communities if i invite someone to quib", Where{1, 1}},
        {"what are the steps to build a module the pellax way", Where{3, 0}},
        {"is the module store available today", Where{3, 2}},
        {"can the ai judge sign off on the agent", Where{6, 2}},
        {"how do i tell whether the agent is working", Where{5, 2}},
        {"what docs and tools should an agent have", Where{5, 1}},
        {"my colleague was invited to quib, can she get into another community", Where{1, 1}},
        // some of the things a question lists
        {"what goes in the roadmap", Where{2, 0}},
        {"whats the diff between a module and an agent", Where{0, 2}},
        {"how do we migrate the database schema", Where{4, 2}},
        // a clause that says why
        {"How do I protect a private draft, because my partner shares the screen?", Where{4, 1}},
        // off the course, some sharing one of its words
        {"What is a community manager?", std::nullopt},
        {"How do I delete an agent?", std::nullopt},
        {"How do I protect my house?", std::nullopt},
        {"Where should we store food?", std::nullopt},
        {"How does the bus get to the local market?", std::nullopt},
        {"Where do I find the settings menu?", std::nullopt},
        {"How do I delete a community repository?", std::nullopt},
        {"Who can fix my car?", std::nullopt},
        {"What is the weather today?", std::nullopt},
        {"Can I install games from the store?", std::nullopt},
        {"How do I know the weather is nice?", std::nullopt},
        {"How do I stop the agent running?", std::nullopt},
        {"How do I disable Training for a community?", std::nullopt},
        {"my partner does not want automatic publishing", std::nullopt},
        {"How do I change my password?", std::nullopt},
        {"Where is the train station?", std::nullopt},
        {"Who can review my restaurant?", std::nullopt},
        {"What is the difference between a cat and a dog?", std::nullopt},
        {"What is a commodity?", std::nullopt},
        {"Who can review my word?", std::nullopt},
        {"Where should we store the date?", std::nullopt},
        {"How do I keep my dog?", std::nullopt},
        {"What is a development?", std::nullopt},
        {"what is a database", std::nullopt},
        {"how do i delete my email account", std::nullopt},
        {"who is the agent", std::nullopt},
        {"can i install an app from the store", std::nullopt},
        {"how do i publish a book", std::nullopt},
        {"how do i know if my train is running late", std::nullopt},
        {"what if the new version breaks my phone", std::nullopt},
        {"what is the difference between coffee and tea", std::nullopt},
        {"What is the difference between a channel and a community?", std::nullopt},
        {"What goes in a channel?", std::nullopt},
        {"what goes in the roadmap of my house", std::nullopt},
        {"how do i know the weather because i want to go out", std::nullopt},
        {"i dont know where my keys are", std::nullopt},
        {"how do i turn a photo into a painting", std::nullopt},
        {"who can review my essay", std::nullopt},
        {"How do I never protect a private draft?", std::nullopt},
        {"inviting someone to quib does not grant access to another community", std::nullopt},
        // asking who or what a thing is, of questions that ask another thing about it
        {"what is a private draft", std::nullopt},
        {"what is an AI agent", std::nullopt},
        {"who makes the agents", std::nullopt},
        {"who runs the agent", std::nullopt},
        {"who makes the ag\u00ADents", std::nullopt},
        {"what does quib cost", std::nullopt},
        // a "not" is read through only for a question answered yes or no
        {"my partner does not want automatic publishing, right?", std::nullopt},
        {"the store does not open on sundays right", std::nullopt},
        // and of questions that ask the same, or in the course's own words
        {"what is the difference between a channel and an agent", Where{0, 2}},
        {"ai judge approve agent", Where{6, 2}},
        // a slip inside an everyday form, "what mean", a verb split from its "on"
        {"who can reveiw my changes", Where{6, 0}},
        {"what mean community", Where{0, 1}},
        {"what mean repository", std::nullopt},
        {"how do i switch training on for my team", Where{1, 2}},
        {"how do i switch training off for my team", std::nullopt},
        {"switch off training for my community", std::nullopt},
        // a situation and "what do I do" ask what if it happens
        {"the new version breaks the workflow, what do we do?", Where{7, 1}},
        {"what should I do when a partner asks for automatic publishing", Where{2, 1}},
        {"I deleted my community, what do I do", std::nullopt},
        {"what do I do", std::nullopt},
        // the one clause that asks, among clauses that only tell
        {"we had a demo yesterday and it went well, how do I turn a demo into a development brief, I never did one",
         Where{2, 2}},
        {"I need a new column. How do I change the database schema?", Where{4, 2}},
        {"I can create an agent in a repository, but how do I delete it?", std::nullopt},
        {"the store looks empty, where do I find agents? and what is a community?", std::nullopt},
        {"is the store open?! how do I change the database schema", std::nullopt},
        {"how do I create an agent in a repository, can someone explain", Where{5, 0}},
        {"my agents are gone, can someone help", std::nullopt},
        {"is it true that a merged change is live", Where{7, 0}},
        {"is it true that quib is free", std::nullopt},
        {"my partner wants automatic publishing, what do I tell them?", Where{2, 1}},
        // a goal and "what are the steps" or "how" ask how to reach it
        {"need to set up a repository for our new community, what are the steps?", Where{1, 0}},
        {"I want to change the database schema, how?", Where{4, 2}},
        {"I need to delete my community, what are the steps?", std::nullopt},
        {"I want to go home, how?", std::nullopt},
        {"channel and module is same thing? and what different from agent", Where{0, 2}},
        {"debug report contents", Where{6, 1}},
        // words said around a question, in -ly too
        {"How do I protect a private draft properly", Where{4, 1}},
        {"how should i change the schema safely?", Where{4, 2}},
        {"my client asks for auto posting, what I do?", Where{2, 1}},
        // an English word of the course in a Vietnamese question only
        {"How do I create a repository?", std::nullopt},
        // "I don't get what", "not sure how", "could you tell me", "walk me
        // through" and "steps for" lead to what they ask; "get" alone grants nothing
        {"i dont really get what communities are", Where{0, 1}},
        {"i dont really get communities", std::nullopt},
        {"not sure where agents are", Where{0, 0}},
        {"Could you tell me what exactly a community is in Quib?", Where{0, 1}},
        {"could you tell me what the weather is", std::nullopt},
        {"Could you walk me through building a module with the Pellax process?", Where{3, 0}},
        {"could you walk me through deleting a module", std::nullopt},
        {"steps for making a module the Pellax way please", Where{3, 0}},
        {"steps for deleting a community", std::nullopt},
        {"where r agents", Where{0, 0}},
        {"the update broke everything, what now", Where{7, 1}},
        {"my partner wants auto publishing, how should I respond?", Where{2, 1}},
        {"my partner wants a refund, how should I respond?", std::nullopt},
        // "I'd like to know if" asks what follows, yes or no; parts of the
        // course's words written apart, and short forms
        {"I would like to know if it is possible to install modules from the store at the moment.", Where{3, 2}},
        {"I would like to know if quib is free", std::nullopt},
        {"what goes in the north star, road map and score board files", Where{2, 0}},
        {"doesn't an invite to quib let them into the other communities too?", Where{1, 1}},
        {"does a robot judge get to sign off on the agent", Where{6, 2}},
        {"if my code is merged does that mean it's deployed", Where{7, 0}},
        {"turn on training for comm", Where{1, 2}},
        {"new ver broke the workflow now what?!", Where{7, 1}},
        {"Would you be so kind as to tell me whether a change that has been merged is already live?", Where{7, 0}},
        {"would you be so kind as to tell me where the station is", std::nullopt},
        {"Could you tell me which knowledge and tools an agent ought to be given?", Where{5, 1}},
        // "..., so it's live now?" after what the learner did; "but I don't
        // get how X" at the end of a story; a follow-up "is my drive ok?"
        {"i merged it, so its live now?", Where{7, 0}},
        {"i merged my change yesterday so its live now, correct?", Where{7, 0}},
        {"i merged my change so it is blue now?", std::nullopt},
        {"sorry im new here and my boss told me to look at the modules but honestly i dont really get how a channel is "
         "different from a module or an agent, can someone explain it simple",
         Where{0, 2}},
        {"I know how to create an agent, but I do not know how to delete it", std::nullopt},
        {"where do we save the data, is a personal drive ok?", Where{4, 0}},
        {"where do we save the data, is the weather ok?", Where{4, 0}, true},
        {"best place to save the data??", Where{4, 0}},
        {"best place to eat lunch", std::nullopt},
        {"doesn't an invite give access to every community?", Where{1, 1}},
        {"what should my agent be allowed to read and use", Where{5, 1}},
        {"who is allowed to review the changes i made", Where{6, 0}},
        {"whre r the agents", Where{0, 0}},
        // "see" grants access only to other communities; a slip of a plural
        {"i cant see them", std::nullopt},
        {"can my friend see the other communities", Where{1, 1}},
        {"It's going to see all the we can", std::nullopt},
        {"wher are the agnets, i cant see them", Where{0, 0}},
        {"what is mean community in quib", Where{0, 1}},
        {"how can i tell if my bot is active", Where{5, 2}},
        {"who is allowed to check my changes", Where{6, 0}},
        {"Could you tell me how a different community could adapt this training?", Where{7, 2}},
        {"I would like to know how Quib picks up a module that is on my computer.", Where{3, 1}},
        {"how do I pick up groceries on my laptop", std::nullopt},
        {"I would like to know the steps for building a module following the Pellax process.", Where{3, 0}},
        {"I would like to know the steps for baking bread", std::nullopt},
        {"how do i keep a personal draft hidden from others", Where{4, 1}},
        {"is an automated AI grader enough to sign off on the agent", Where{6, 2}},
        {"i cant find the agents anywehre", Where{0, 0}},
        {"i cant find my keys anywehre", std::nullopt},
        {"what community means", Where{0, 1}},
        {"what repository mean", std::nullopt},
        {"who checks my stuff", Where{6, 0}},
        {"can an AI checker approve my agent", Where{6, 2}},
        {"how would i develop a module with the pellax process", Where{3, 0}},
        {"how do I write a dev brief from my demo", Where{2, 2}},
        {"how do I write a novel", std::nullopt},
        {"where are the ai helpers", Where{0, 0}},
        {"where are the agents hiding in the side bar", Where{0, 0}},
        {"where is the bakery hiding", std::nullopt},
        {"my partner wants answers to go out automatically", Where{2, 1}},
        {"how does quib load a module from my computer", Where{3, 1}},
        {"what's the best place for storing our data", Where{4, 0}},
        {"what's the best place for lunch", std::nullopt},
        {"the new version broke our workflow, what we are supposed to do", Where{7, 1}},
        {"how can another community change this training", Where{7, 2}},
        {"does one invite give access to another community", Where{1, 1}},
        {"where should I keep community data", Where{4, 0}},
        {"could you explain what a community is", Where{0, 1}},
        {"could you explain what a sandwich is", std::nullopt},
        {"would you kindly tell me where the agents are", Where{0, 0}},
        {"what is the best way to change the db schema", Where{4, 2}},
        {"what is the best way to cook rice", std::nullopt},
        {"what's the way for changing a demo into a dev brief", Where{2, 2}},
        {"how can other teams tailor this course for themselves", Where{7, 2}},
        {"does an invite let someone into another community", Where{1, 1}},
        {"my partner wants answers posted without anyone checking them", Where{2, 1}},
        {"can I delete a channel without anyone checking", std::nullopt},
        {"our partner wants everything published automatically, how should I handle that?", Where{2, 1}},
        {"I just opened Quib and I can't find the agents. Where are they?", Where{0, 0}},
        {"I just opened the fridge and I can't find the milk. Where is it?", std::nullopt},
        {"if i invite a friend to quib can she go into other communities", Where{1, 1}},
        {"can i go into other rooms at the museum", std::nullopt},
        {"can i review my own change", Where{6, 0}},
        {"who may review the things i built", Where{6, 0}},
        {"a partner asks to publish with no one checking", Where{2, 1}},
        {"is my agent up", Where{5, 2}},
        {"what goes in the roadmap note", Where{2, 0}},
        {"where are my notes", std::nullopt},
        {"who can review my code", Where{6, 0}},
        {"who wrote my code", std::nullopt},
        {"cant find agents in the side menu", Where{0, 0}},
        {"cant find my glasses", std::nullopt},
        {"our partner wants answers to go out automatically with nobody checking", Where{2, 1}},
        {"the update broke our process, what now", Where{7, 1}},
        {"how should we build a module following the pellax process", Where{3, 0}},
        {"remind me what a community means", Where{0, 1}},
        {"remind me what a database means", std::nullopt},
        {"how do i put a new agent inside the repository", Where{5, 0}},
        {"where did you put the team", std::nullopt},
        {"i cant find the aggents anywhere", Where{0, 0}},
        {"i need to feed my cat", std::nullopt},
        {"merged means it is live?", Where{7, 0}},
        {"is a merged change the same as live", Where{7, 0}},
        {"does a merge mean it's live", Where{7, 0}},
        {"is a cat the same as a dog", std::nullopt},
        {"does red mean stop", std::nullopt},
        {"we moved office yesterday, does that mean people in the community are using it", std::nullopt},
        {"our partner wants answers posted automaticaly", Where{2, 1}},
        {"my laptop restarts automaticaly", std::nullopt},
        // a word that points back to the clause before it
        {"The team loved our prototype. How do I write that up as a development brief?", Where{2, 2}},
        {"I baked a cake this morning. Is it live?", std::nullopt},
        {"I painted a wall. How do I protect it?", std::nullopt},
        // what to tell them of an agent posting answers is what the course
        // says of automatic publishing
        {"Our client wants the agent to post answers. What do I tell them?", Where{2, 1}},
        {"I just created an agent. How can I tell it is running?", Where{5, 2}},
        {"My cousin wrote a poem. Who can review it?", std::nullopt},
        {"I built a new module. Who can review it?", Where{6, 0}},
        {"Hi there! Who can review it?", Where{6, 0}},
        {"I baked a cake for the team. Who can review it?", std::nullopt},
        {"I got a new bike. How do I know it is running?", std::nullopt},
        {"My cousin made a cake. Who can review it?", std::nullopt},
        {"I made a change. Who can review it?", Where{6, 0}},
        {"agent doesnt seem to do anything, how do i check its running", Where{5, 2}},
        // what happened, which no question tells
        {"when was training switched on", std::nullopt},
        {"who reviewed my work last week", std::nullopt},
        // words said around a question, and the course's words in other forms
        {"I keep forgetting how to create an agent in a repository", Where{5, 0}},
        {"what is the pellax way to build modules", Where{3, 0}},
        {"what is the pellax way to cook rice", std::nullopt},
        {"Everyone here talks about communities. What is one?", Where{0, 1}},
        {"Everyone here talks about pizza. What is one?", std::nullopt},
        {"how do i turn on tutoring for a community", Where{1, 2}},
        {"what permissions should an agent have", Where{5, 1}},
        {"does merging make it live", Where{7, 0}},
        {"how do I turn a demo into a brief for the developers", Where{2, 2}},
        {"where should my team store data", Where{4, 0}},
        {"how do I enable training for my team", Where{1, 2}},
        {"doesnt a merged change go live straight away", Where{7, 0}},
        {"who is allowed review my change", Where{6, 0}},
        {"how to build module follow pellax", Where{3, 0}},
        {"how i can keep my private draft safe from other people", Where{4, 1}},
        {"where shud i save the data for our pilot", Where{4, 0}},
        {"Could you remind me again who is allowed to review my work?", Where{6, 0}},
        {"so how do I guard an unfinished draft that's just mine", Where{4, 1}},
        // what someone wants done, and what they want as it is
        {"my boss wants Training switched on for the team community", Where{1, 2}},
        {"my manager wants the db schema changed", Where{4, 2}},
        {"my partner wants the answers published automatically", Where{2, 1}},
        {"my sister wants her room painted", std::nullopt},
        // what is done to the thing in place of "get"; where one looks
        {"How do I get Training switched on?", Where{1, 2}},
        {"how do I get the shared repository?", std::nullopt},
        {"where are agents in the community?", Where{0, 0}},
        {"where are the channels in the community?", std::nullopt},
        // the other case of whether it runs; "the correct way to" after a lead-in; "were is"
        {"how i check that my agent is working now and not stop", Where{5, 2}},
        {"please tell me the best way to change the database schema", Where{4, 2}},
        {"please tell me the best way to cook rice", std::nullopt},
        {"were is the agents section", Where{0, 0}},
        // "wat" asks what; "or is stop" after "is run"
        {"wat is comunity in quib", Where{0, 1}},
        {"how i know agent is run or is stop", Where{5, 2}},
        // "is allow"; a code folder; powers
        {"who is allow review my work?", Where{6, 0}},
        {"how do I set up a new bot in the code folder?", Where{5, 0}},
        {"what knowledge and powers should I give my agent?", Where{5, 1}},
        // a slip of a Vietnamese syllable is no word of an English text
        {"How do I enable Training for my dog?", std::nullopt},
        // a release that broke the work, "vs" between listed things, "once"
        {"We released an update this morning and now nobody can finish their tasks. What do we do?!", Where{7, 1}},
        {"after release everything broken, what we do now", Where{7, 1}},
        {"my phone is stuck, what do we do", std::nullopt},
        {"northstar vs roadmap vs scoreboard whats in each", Where{2, 0}},
        {"channel vs module vs agent", Where{0, 2}},
        {"once i merge it is it live already", Where{7, 0}},
        {"what happens after lunch", std::nullopt},
        {"what should a bug ticket contain", Where{6, 1}},
        {"where are we supposed to save our records and files", Where{4, 0}},
        {"I set up an agent yesterday but I'm not sure it's actually doing anything. How can I tell it's on?",
         Where{5, 2}},
        {"how can a different team adapt the course", Where{7, 2}},
        // "so" before a word of how, "where do I start", "thru" and "n"
        {"why is the module store so slow today", std::nullopt},
        {"setting up the repository for a new community, where do I start?", Where{1, 0}},
        {"baking bread, where do I start", std::nullopt},
        {"hi again, can you walk me thru building a module the pellax way?", Where{3, 0}},
        {"is my agent up n running", Where{5, 2}},
        {"who can review the change i made", Where{6, 0}},
        {"where should all the data be kept", Where{4, 0}},
        // "let me know", "until it is ...", "steps please", "the right way to", other short forms
        {"Could you let me know who is allowed to review my changes?", Where{6, 0}},
        {"let me know when the bus comes", std::nullopt},
        {"Could you tell me how I can keep my draft private until it is finished?", Where{4, 1}},
        {"setting up a repository for our new community - steps please", Where{1, 0}},
        {"what's the right way to alter tables in the database", Where{4, 2}},
        {"what goes into the northstar roadmap and scorecard docs", Where{2, 0}},
        {"partner wants autopublish", Where{2, 1}},
        {"can a different group tailor this course for themselves", Where{7, 2}},
        // a community named by its name is another one
        {"does inviting someone give them access to the sales community", Where{1, 1}},
        {"how do I enable training for the sales community", Where{1, 2}},
        {"what is the finance community", std::nullopt},
        {"Could you please tell me who is permitted to check the changes I have made?", Where{6, 0}},
        // "it" of a course thing the question found does not name
        {"I wrote a module. Who can review it?", Where{6, 0}},
        {"The module failed the test. What knowledge does it need to have?", std::nullopt},
        {"My team has a reviewed brief. How should they go about building the module the Pellax way?", Where{3, 0}},
        // a negated statement asked with a question mark
        {"so an invite doesn't give access to another community?", Where{1, 1}},
        {"an invite doesn't give access to another community", std::nullopt},
        {"the agent isn't running?", std::nullopt},
        {"i invited a friend, does she have access to other communities now", Where{1, 1}},
        {"does my cat have access to the garden", std::nullopt},
        {"the new version came out and everything stopped working, what if that happens", Where{7, 1}},
        // the store working, things broken
        {"is the module store working yet?", Where{3, 2}},
        {"what are the store working hours", std::nullopt},
        {"what if a new version breaks stuff like that", Where{7, 1}},
        {"my kids break things all the time, what now", std::nullopt},
        // "inside", "file", "or not"
        {"what goes inside the scoreboard file", Where{2, 0}},
        {"is the pizza live or not", std::nullopt},
        // a statement with "how do I check" after it
        {"i guess my agent isnt running, how can i tell", Where{5, 2}},
        {"the bus is late, how do i check", std::nullopt},
        {"what if the new version breaks things", Where{7, 1}},
        // "the proper procedure for", "X - how?", "..., like a Y?"
        {"could you tell me the correct procedure for altering the db schema", Where{4, 2}},
        {"setting up a repo for a brand new community - how?", Where{1, 0}},
        {"what's the community thing, like a shared space?", Where{0, 1}},
        {"what is the weather thing, like a forecast?", std::nullopt},
        {"an update messed up our process, what now", Where{7, 1}},
        {"what do the roadmap and scoreboard docs hold", Where{2, 0}},
        // another question word of some of a question's words
        {"How do I release it?", std::nullopt},
        {"which permissions should i give my agent", Where{5, 1}},
        // polite openings, "is able to", "pushing for"
        {"may i ask who is able to review the work i did", Where{6, 0}},
        {"our client keeps pushing for answers to be posted automatically, how should I respond?", Where{2, 1}},
        // "there is a way to X, what is it", "does X mean it is Y"
        {"we were going to edit the live database by hand, but there is a proper way to change the schema, what is it?",
         Where{4, 2}},
        {"there is a way to bake bread, what is it", std::nullopt},
        {"The team says the fix was merged, but nobody can see it. Doesn't merged mean it's live?", Where{7, 0}},
        {"I baked a cake. My friend liked it. Who can review it?", std::nullopt},
        // a dash between clauses, "and is it hard?"
        {"all of it before friday - how do we switch training on for the team, and is it hard?", Where{1, 2}},
        {"the update we released messed up everything, what should we do", Where{7, 1}},
        {"debug report, what to incl", Where{6, 1}},
        {"where should i save the customer data", Where{4, 0}},
        // words that only stress, more everyday forms
        {"where should our data actually go?", Where{4, 0}},
        {"what should be written in the roadmap notes", Where{2, 0}},
        {"how could another team tweak these lessons", Where{7, 2}},
        {"does an invite let my teammate into other communities", Where{1, 1}},
        {"if i add someone to quib, do they get into other groups", Where{1, 1}},
        {"what is the way for change demo to dev brief", Where{2, 2}},
        // a story told before "what do we do"
        {"we shipped an update last night and now nobody can work, what do we do", Where{7, 1}},
        {"my dog broke the new lamp, what now", std::nullopt},
        // the store install typed without its verb, "is there no"
        {"store install not working?", Where{3, 2}},
        {"is there no module store install yet?", Where{3, 2}},
        {"is there no pizza place near here?", std::nullopt},
        {"Is store installation possible yet?", Where{3, 2}},
        // "it" of two naming words before it
        {"we spotted a good module in the store and want to use it. can we install it now?!", Where{3, 2}},
        {"I found a recipe in the store. Can I install it?", std::nullopt},
        {"ok so we have a pilot coming up next month with a few old customer files and two new forms, and I was "
         "wondering where we are supposed to put the data for it",
         Where{4, 0}},
        {"We merged the fix this morning. Isn't it live yet?", Where{7, 0}},
        {"The dev says the change was merged. Does that mean our users already have it?", Where{7, 0}},
        // what is turned into a brief after a story
        {"we built a demo and the client loved it, now i need to turn it into a dev brief, how do i do that",
         Where{2, 2}},
        {"i baked a cake and now i need to turn it into a pie, how do i do that", std::nullopt},
        // a course thing that belongs to another thing, a feeling told
        {"How do I change the schema of my novel?", std::nullopt},
        {"how do i change the schema of our databse", Where{4, 2}},
        {"I love schema changes, they keep us honest.", std::nullopt},
        // a story's reasons and its "not", lead-ins, more everyday forms
        {"we shipped yesterday and nobody can finish their tasks because the update broke everything, what do we do",
         Where{7, 1}},
        {"our partner doesn't want to wait for reviews and wants answers to go out automatically, what do i tell them",
         Where{2, 1}},
        {"would you mind telling me how quib picks up a module from my own machine", Where{3, 1}},
        {"how do I alter the data base structure", Where{4, 2}},
        {"what should I put in a bug writeup", Where{6, 1}},
        {"can I review my own code", Where{6, 0}},
        {"where is the agents section located", Where{0, 0}},
        // "new X how", "or no?", more everyday forms
        {"new agent in repo how", Where{5, 0}},
        {"new bike how", std::nullopt},
        {"ai judge can approve my agent or no?", Where{6, 2}},
        {"a second team wants our training with their own examples, how can they adapt it", Where{7, 2}},
        {"can an AI reviewer sign off on the agent", Where{6, 2}},
        {"the release we pushed today stopped everyone from working, what now", Where{7, 1}},
        {"what skills and tools does an agent need", Where{5, 1}},
        // a closing "before ...", unless it tells of the past
        {"who can check my changes before they are merged", Where{6, 0}},
        {"how can i keep my private draft safe before i share it", Where{4, 1}},
        {"where did we keep data before we used quib", std::nullopt},
        // "the right steps for X" after a story, "does that mean" after one
        {"we migrate a table soon and i need to know the right steps for changing the db schema", Where{4, 2}},
        {"if my change got merged does that mean its already live", Where{7, 0}},
        {"i merged my change so does that mean it is live for everyone", Where{7, 0}},
        // more everyday forms
        {"if i invite a friend to quib, he can access other communities too?", Where{1, 1}},
        {"where are the agents listed", Where{0, 0}},
        {"the update went out and our workflow is not working, what should we do", Where{7, 1}},
        {"what should a problem report contain", Where{6, 1}},
        {"we released v3 today and now no one can submit anything, what do we do", Where{7, 1}},
        {"who can review my pr", Where{6, 0}},
        {"what info and abilities should a bot have", Where{5, 1}},
        // what changed is history
        {"What changed in the schema last week?", std::nullopt},
        // the course's things in other words
        {"how are chat rooms, add-ons and ai helpers different", Where{0, 2}},
        {"turn on the lessons for my team", Where{1, 2}},
        {"what goes in the goal note, the plan note and the score note", Where{2, 0}},
        {"how does the app pick up an addon from my laptop", Where{3, 1}},
        {"how much access should a bot get", Where{5, 1}},
        {"my pull request is merged, can everyone use it", Where{7, 0}},
        {"how do i protect an unfinished write-up", Where{4, 1}},
        // what was done is told, not asked; an apology opens nothing
        {"The database schema was changed last night.", std::nullopt},
        {"Training is now switched on in the whole community.", std::nullopt},
        {"my friend was invited to quib, can she see our other communities", Where{1, 1}},
        {"sorry if this is a dumb question but where do i find the agents", Where{0, 0}},
        {"sorry im new here but how do i enable training for a community", Where{1, 2}},
        // a whole question with a follow-up that names no other course word
        {"how do i know the agent is running, is there a status light?", Where{5, 2}},
        // a story before "what should we tell them"; a clause of when before the ask
        {"Our partner wants the agent's replies posted with nobody checking. What should we tell them?", Where{2, 1}},
        {"when the app crashes, what info should go in the bug write-up?", Where{6, 1}},
        {"what do you mean by a community?", Where{0, 1}},
        {"is my pr live once it is merged", Where{7, 0}},
        {"I forgot where the agents are listed", Where{0, 0}},
        // someone added to Quib is invited; "who allowed to" asks who may
        {"I added a contractor to Quib. Can she see our other communities?", Where{1, 1}},
        {"who allowed to review my work", Where{6, 0}},
        {"whats needed in a debug report", Where{6, 1}},
        // what is in doubt after a "but"; answers that go out with nobody approving
        {"Our partner wants the bot's answers to go out with nobody approving them. What should we tell them?",
         Where{2, 1}},
        {"I set up our support bot yesterday but I'm not sure it's doing anything. How can I check?", Where{5, 2}},
        {"if I invite a friend to Quib, can they access our other community?", Where{1, 1}},
        {"what goes in the three planning notes", Where{2, 0}},
        {"who can review a change I have built", Where{6, 0}},
        // the repository an agent goes in is not the "it" created: the agent is
        {"I want to put a new agent into our community repo. How do I create it?", Where{5, 0}},
        {"how do I add a new agent to our community repository", Where{5, 0}},
        // a form someone built is work to review; a scarf is not
        {"Minh built a new booking form and wants to approve it himself. Who is allowed to review it?", Where{6, 0}},
        {"My cousin knitted a scarf. Who is allowed to review it?", std::nullopt},
        {"I'd be grateful if you could tell me how to keep my private draft safe", Where{4, 1}},
        {"how do I keep my unfinished writeup private", Where{4, 1}},
        // stories told in the learner's own words, as learners typed them before;
        // the same stories of other things ask nothing the course holds
        {"The people who joined us this month keep mixing up channels, modules and agents. How would you put what "
         "sets each one apart?",
         Where{0, 2}},
        {"A colleague built a small helper module on her own machine and wants to try it in our sidebar before "
         "anyone else sees it. How does Quib pick it up?",
         Where{3, 1}},
        {"The sales office down the hall wants to run this same course but with their own clients in the "
         "examples. What would they have to do?",
         Where{7, 2}},
        {"We pushed the update on Monday and since then our approval steps no longer work the way they did. What "
         "are we supposed to do now?",
         Where{7, 1}},
        {"My colleague merged her change this morning and says everyone can use it already. Is that true?",
         Where{7, 0}},
        {"Our team lead merged the fix for the timesheet form an hour ago. Can the users see it now?", Where{7, 0}},
        {"My manager keeps asking whether the printer we bought last week is actually doing its job. How can I check "
         "it is up?",
         std::nullopt},
        {"I opened my email for the first time this morning and my lead told me to look at the calendar, but I only "
         "see folders on the left. Where is it hiding?",
         std::nullopt},
        {"I saw a nice jacket in the store and would love to buy it for my brother this afternoon. Is that possible?",
         std::nullopt},
        {"How do I switch Training off for our whole support community before the holidays start?", std::nullopt},
        {"My partner does not want automatic publishing for any of the answers we prepare for them.", std::nullopt},
        {"What is the difference between a module and a plugin in WordPress?", std::nullopt},
        {"We already have a repository set up for our whole community now.", std::nullopt},
        {"We already have a community, so how do we set up a repository for it?", Where{1, 0}},
        {"The team adopted a puppy last week. What knowledge and tools should it have?", std::nullopt},
        // the team that tells the story is not what "it" is; a song about the agent is a song
        {"The team rescued a parrot. What knowledge and tools should it have?", std::nullopt},
        {"The team built an agent. What knowledge and tools should it have?", Where{5, 1}},
        {"I wrote a song about our agent. Can an AI judge it?", std::nullopt},
        // the things on either side of the question's verb change sides; a passive keeps them
        {"How can the agent know that I am running?", std::nullopt},
        {"Where will the data store us?", std::nullopt},
        {"Is a live change merged already?", std::nullopt},
        {"How is a local module loaded by Quib?", Where{3, 1}},
        {"How does my team know the agent is running?", Where{5, 2}},
        // a statement that asks nothing, and one that asks politely
        {"Thanks for explaining the difference between channels and agents.", std::nullopt},
        {"I would like to know how to protect a private draft.", Where{4, 1}},
        // "sign it off" approves, "stopped the team from" tells what broke,
        // "our marketing community" is a community; the same of other things
        {"Our designer finished the new intake module and is keen to sign it off herself today. Who should actually "
         "approve it?",
         Where{6, 0}},
        {"The vendor says their scoring bot can sign off on our agent for us. Would that be enough?", Where{6, 2}},
        {"Last night's update stopped the support team from closing tickets. What should we do first?", Where{7, 1}},
        {"We invited a freelancer into our marketing community on Monday. Does that invite let her into our other "
         "communities as well?",
         Where{1, 1}},
        {"My landlord has to sign off on the new kitchen before we move in. Who is allowed to approve it?",
         std::nullopt},
        // a clause that opens with "is" asks without its question mark; a
        // draft "of" something is still a draft; a thing named after the
        // last "it" is none it points back to; "bug", as learners typed it
        {"the team merged my update yesterday and I said it is done, but a customer still sees the old page, is a "
         "merged update live or not",
         Where{7, 0}},
        {"I merged the new form on Friday and told the office it works, but the office still sees the old one, is "
         "merged the same as live",
         Where{7, 0}},
        {"I merged my change this morning, had no trouble at all.", std::nullopt},
        {"last month I invited a student into our research community, and I worry now because there is also the "
         "admin community, can the student see the admin one because of the invite or no",
         Where{1, 1}},
        {"chi moi moi 1 ban thuc tap vao quib tuan truoc, ban ay co xem duoc cong dong ke toan cua cong ty ko hay "
         "phai moi them",
         Where{1, 1}},
        {"The new phone update stopped my alarm from ringing this morning. What should I do first?", std::nullopt},
        {"I'm writing a draft of the budget plan and it still has salaries in it, how do I keep the draft private "
         "until it's done?",
         Where{4, 1}},
        {"My teammate asked for a proper write-up of the bug I hit yesterday. What should it contain?", Where{6, 1}},
        {"Someone on the support team wants a write-up of the bug they keep seeing. What details should I include?",
         Where{6, 1}},
        {"The storm stopped the trains from running this morning. What should we do first?", std::nullopt},
        {"We invited our neighbours into our garden party on Sunday. Does that invite let them into our house as "
         "well?",
         std::nullopt},
        // another product where the course names its own; "got merged"; "who can't", "isn't running"
        {"How does Moodle load a module from my laptop?", std::nullopt},
        {"how do i build a module using the kanban process", std::nullopt},
        {"Does inviting someone to Discord grant them access to another community?", std::nullopt},
        {"the fix got merged an hour ago, is it live for everyone?", Where{7, 0}},
        {"who can't review my changes?", Where{6, 0}},
        {"how can I tell the agent isn't running", Where{5, 2}},
        // more everyday forms; an apology that is a clause of its own; "many thanks"
        {"can a bot checker approve my agent on its own?", Where{6, 2}},
        {"can we grab a module from the store right now?", Where{3, 2}},
        {"sorry, maybe a silly question: where should we store data?", Where{4, 0}},
        {"what is needed for a debug report", Where{6, 1}},
        {"Could you explain how Quib loads a module that is on my local machine? Many thanks.", Where{3, 1}},
        // what was done or is known is told, not asked
        {"We already understand what a community is.", std::nullopt},
        {"I turned on Training for our community.", std::nullopt},
        {"we finally created the community repository", std::nullopt},
        {"Our draft is still private for now.", std::nullopt},
        // the course's things in other words, "the safest way to"
        {"what's the safest way to change the database schema", Where{4, 2}},
        {"what goes in a problem write-up?", Where{6, 1}},
        {"how do I keep my unfinished notes away from other people", Where{4, 1}},
        {"our designer made a demo, how do I turn it into something the developers can build from", Where{2, 2}},
        {"can a robot judge give the final ok on my agent?", Where{6, 2}},
        {"who is allowed to sign off on my work", Where{6, 0}},
        {"our partner wants the bot to post answers without anyone looking", Where{2, 1}},
        {"how do I build a module from idea to release with Pellax", Where{3, 0}},
        // a process that broke is the workflow; the course's things in other words
        {"A new release broke our sign-up process. What now?", Where{7, 1}},
        {"After the latest version our process stopped working, what should we do first?", Where{7, 1}},
        {"We demoed a prototype to the client. How do I write it up for the developers?", Where{2, 2}},
        {"we showed a mockup to the customer, how do we turn it into a brief?", Where{2, 2}},
        {"where is the list of AI helpers on the left side", Where{0, 0}},
        {"where are agents in the app", Where{0, 0}},
        // "it" of a thing of the learner's own that the course does not know; people are not "it"
        {"I left my jacket in the class about agents. Where do I find it?", std::nullopt},
        {"I lost my badge during the agents workshop. Where do I find it?", std::nullopt},
        {"My manager liked our demo. How do I turn it into a brief?", Where{2, 2}},
        // "it" of a picture of a course thing; how long and how often are no course question's
        {"My daughter painted a picture of our agent. Can an AI judge approve it?", std::nullopt},
        {"How long should we keep data before deleting it?", std::nullopt},
        {"How often should I change the database schema?", std::nullopt},
        // a greeting, "thanks in advance", "the correct way" without its "to", a follow-up asking for steps
        {"Good afternoon. Would you mind explaining what goes in a debug report? Thanks in advance.", Where{6, 1}},
        {"what is correct way change the database schema", Where{4, 2}},
        {"we have a new community, how I create the repository for it, is there any guide?", Where{1, 0}},
        // the course's things in other words
        {"once my fix got put into the shared code, can people use it?", Where{7, 0}},
        {"where should the data actually live?", Where{4, 0}},
        {"how do I change the table layout of the database", Where{4, 2}},
        {"how can another community adapt this training", Where{7, 2}},
        {"how do I turn a demo into a written task for the developers", Where{2, 2}},
        // the clauses together name the whole question; "instead of building one" closes
        {"my lead asked for a development brief, but how do I turn a demo into a brief, what should I write down",
         Where{2, 2}},
        {"can I install a module from the store instead of building one from scratch?", Where{3, 2}},
        {"is there a module store, can I install one today instead building it", Where{3, 2}},
        // the course's words written apart, and in other words
        {"what goes in the north star, the road plan and the score page?", Where{2, 0}},
        {"how does a chat space differ from a feature tool and an AI helper", Where{0, 2}},
        // "what should X do" asks no "what is X"
        {"What should the community do first?", std::nullopt},
        {"what should our team do now", std::nullopt},
        {"where should the files live?", Where{4, 0}},
        {"another community wants to use this training with their own examples, how do they do it", Where{7, 2}},
        {"who can check over what i made", Where{6, 0}},
        {"which fields to fill in a debug report", Where{6, 1}},
        {"what gadgets should an agent have", Where{5, 1}},
        {"can the ai judge sign off on my helper", Where{6, 2}},
        {"where do i find the helpers", Where{0, 0}},
        {"so what exactly is a community in Quib", Where{0, 1}},
        // what was in a thing named with a course word is no "what is" of it
        {"our community picnic had cake. what was in it?", std::nullopt},
        {"we love the way agents answer so fast", std::nullopt},
        {"my module is local, how does quib pick it up", Where{3, 1}},
        // work that stopped after a release tells that it broke the workflow
        {"we deployed the update on monday and since then our designers cannot do their work. what is the first step?",
         Where{7, 1}},
        {"the new release went out and now nobody in support can submit a ticket, what should we do", Where{7, 1}},
        {"we deployed the update on monday. what is the first step?", std::nullopt},
        {"our printer cannot print since monday. what should we do", std::nullopt},
        {"I have a private draft with customer names. Can you tell me how to protect it, please?", Where{4, 1}},
        {"our supplier built an ai evaluator for agents. can it sign off on our agent?", Where{6, 2}},
        {"where r agents cant find", Where{0, 0}},
        // "they" and "it" each read with what the clause before names
        {"other community want use this training but change names, how they customize it", Where{7, 2}},
        // a statement with a full stop tells, unless it says what is wanted
        {"Fine, the module is loading now.", std::nullopt},
        {"I want to know if the agent is running.", Where{5, 2}},
        // a dot inside a name ends no clause
        {"Where do I find the Agents of S.H.I.E.L.D. box set?", std::nullopt},
        // "or who ..." asks
        {"my reviewer is away, can I review it with a second account, or who is allowed to review my work",
         Where{6, 0}},
        {"what should I write when I report a bug?", Where{6, 1}},
        {"how do I create an agent in the code storage", Where{5, 0}},
        // whether what the clause before proposes may be done
        {"Our contractor told us to just download a module from the store. Is that possible yet?", Where{3, 2}},
        {"My manager would rather get a module from the store than write one. Can we do that today?", Where{3, 2}},
        {"Our auditor suggested letting an AI judge approve the agent to save a day. Is that allowed?", Where{6, 2}},
        {"My neighbour told us to grab a pizza from the store. Is that possible right now?", std::nullopt},
        {"Our vendor told us to install a printer from the app store. Is that ok?", std::nullopt},
        // "the data for it" asks of the data when "it" is a thing of the course's
        {"We're launching a pilot with a partner. Where should we store the data for it?", Where{4, 0}},
        {"We founded a chess club. How do I enable training for it?", std::nullopt},
        {"Excuse me, how do I keep my private draft safe until it is finished? Thanks in advance.", Where{4, 1}},
        // "or do we still need ..." offers the other case of a yes/no question
        {"Our AI checker is ready for the new agent. Can it approve the agent by itself, or do we still need somebody?",
         Where{6, 2}},
        {"The update on Monday stopped the team's workflow completely. What should we do?", Where{7, 1}},
        {"we shipped a release, the team cannot finish their tasks and they are upset, what must we do first",
         Where{7, 1}},
        // "from there" points back to the place
        {"Our lead said modules come from a store. Can I install one from there today?", Where{3, 2}},
        {"how do I keep a private draft from being seen", Where{4, 1}},
        {"what should go in the score sheet", Where{2, 0}},
        {"what info should i include when i write up a problem", Where{6, 1}},
        // work that stopped after a long subject; "how to respond" asks what to do
        {"After the update nobody in the finance department can submit their reports. What should we do?", Where{7, 1}},
        {"A partner asked if the agent could publish answers automatically. Can you tell me how to respond?",
         Where{2, 1}},
        // a form the learner built is their work
        {"I built the onboarding form on my own and it ships tomorrow. Am I allowed to approve it, or who should "
         "review it?",
         Where{6, 0}},
        {"how do I put a new AI helper in the repository", Where{5, 0}},
        // what someone wants another to do is what is proposed
        {"Our tester is on leave and the team wants the AI judge to sign off on the new billing agent instead. Is that "
         "acceptable?",
         Where{6, 2}},
        {"Our contractor says we could just download the dashboard module from the store. Is that an option yet?",
         Where{3, 2}},
        {"where agents at", Where{0, 0}},
        {"where's the spot for the AI helpers", Where{0, 0}},
        // a full stop after what was done, or what is now understood, tells it
        {"The module loaded quickly on my machine.", std::nullopt},
        {"Okay, I understand the difference between modules and agents now.", std::nullopt},
        {"Please explain how a local module is loaded.", Where{3, 1}},
        {"Our partner wants each answer published automatically with nobody checking it.", Where{2, 1}},
        // "it" put in the repository is the thing named before, not the repository
        {"We need a helper agent for onboarding, how do I create it in the community repository?", Where{5, 0}},
        {"My lead wants an agent for support questions, where and how do I add it in the community repository",
         Where{5, 0}},
        // the course's things in other everyday words
        {"Our biggest client keeps pushing us to let replies go out on their own. How should we respond?", Where{2, 1}},
        {"How can I turn our showcase into a development brief?", Where{2, 2}},
        {"My change is merged now, do users see it?", Where{7, 0}},
        {"We pushed version 2 and now our workflow is broken, what now?", Where{7, 1}},
        {"Our partner community wants its own examples, how can they customize this training?", Where{7, 2}},
        {"What are the steps for building a new module with the Pellax way of working?", Where{3, 0}},
        {"How can I add my agent inside the community repository?", Where{5, 0}},
        {"how do i change the db schema, a migration or smth?", Where{4, 2}},
        {"What should I give my agent to read and to use?", Where{5, 1}},
        {"How can I build an add-on feature following the Pellax steps?", Where{3, 0}},
        {"Who can look over the stuff I made?", Where{6, 0}},
        {"My change was merged, does that mean users can use it?", Where{7, 0}},
        {"who can sign off my changes?", Where{6, 0}},
        {"How do I keep my draft away from others?", Where{4, 1}},
        {"Our customer insists on automatic publishing, what should we do?", Where{2, 1}},
        {"My agent is new: what should I let it read and which tools should it get?", Where{5, 1}},
        {"who allowed check my work", Where{6, 0}},
        {"I wrote a module. Who can review it, can I do it myself?", Where{6, 0}},
        {"partner wants answers posted automatically, I am not sure it is allowed? what I tell them", Where{2, 1}},
        {"My client keeps asking for automatic publishing with no human check, he says it saves time. What should I "
         "tell him?",
         Where{2, 1}},
        {"What goes in the goal doc, the plan doc and the score doc?", Where{2, 0}},
        {"Last night's release stopped our billing process from working. What should the team do first?", Where{7, 1}},
        {"if I invite a friend, can they going into other community?", Where{1, 1}},
        // the learner's own idea after the question
        {"our agent will help with payroll, what knowledge and tools do I give to it, maybe every tool is better?",
         Where{5, 1}},
        // "what is X mean", the information a report needs, "doesn't it" after an if, why it is kept
        {"what is a community in quib mean", Where{0, 1}},
        {"debug report, what information needed?", Where{6, 1}},
        {"if I invite a contractor to quib doesn't it grant him access to another community", Where{1, 1}},
        {"how can I protect a private draft so other cannot read it", Where{4, 1}},
        // the learner's own guess between two clauses
        {"the partner wants answers to go out with no review, I think that is not allowed? what do I do when a partner "
         "asks for auto publishing",
         Where{2, 1}},
        // when it is asked, said after the question; which part it is under asks where
        {"who can check over my code before it gets merged?", Where{6, 0}},
        {"how can I change tables and columns in our stored data", Where{4, 2}},
        {"what should the agent read and which tools do I let it use", Where{5, 1}},
        {"the agents list is somewhere on the left, which menu is it in", Where{0, 0}},
        {"how can a partner community take this training and change it to suit them", Where{7, 2}},
        // undoing what a question does, and what was done before, are neither answered nor offered
        {"how do I uninstall a module I loaded from my computer", std::nullopt},
        {"Where did we keep the data before we used Quib?", std::nullopt},
        // "if not, who ..." asks after a clause of whether the learner may do it themselves
        {"i built a form, can i review it myself with my other account? if not who can review my work", Where{6, 0}},
        {"hw do i make the repo for our new community", Where{1, 0}},
        // how the things named before differ
        {"In the sidebar I have channels, then modules, then agents, they seem alike, can you explain how they differ "
         "from each other",
         Where{0, 2}},
        {"we use channels and agents every day but I mix them up, can anyone explain how they are different",
         Where{0, 2}},
        {"how do I write up a new agent in our repo", Where{5, 0}},
        {"we made a prototype, how can I write it up as a task for the builders", Where{2, 2}},
        // how to do what the clause before says they want
        {"another community loves this course and they want tailor it for their staff, how can they do it",
         Where{7, 2}},
        // how carefully, when, and the learner's own idea after the question
        {"I need a helper agent for our desk, so how do I create an agent in the repository step by step?",
         Where{5, 0}},
        {"can i review my own change if nobody is free? who can review my work", Where{6, 0}},
        // a hedged "maybe?" tells; editing the live table is what the schema's answer warns of
        {"last week i added a form to a channel maybe? my colleague says that was a module, and the agent is the AI "
         "one, so how are they different each other",
         Where{0, 2}},
        {"what is the right way to change the database schema, can I just edit the live table", Where{4, 2}},
        // where data lives, what builders work from, whether it is out there: the course's things in story words
        {"Our intern saved the survey answers on her own laptop. Where should that data live?", Where{4, 0}},
        {"where should we keep the data of our community", Where{4, 0}},
        {"The demo went well. How can we make it into a document the builders can work from?", Where{2, 2}},
        {"We merged the change this morning and users still see the old page. Is it actually out there?", Where{7, 0}},
        {"the agent will answer billing questions, what knowledge and tools should it get, maybe all of them just to "
         "be sure?",
         Where{5, 1}},
        // "would you mind walking me through", a change accepted into the repository, reporting a
        // problem, and what the learner needs to know, which is no agent's knowledge
        {"would you mind walking me through how to build a module the Pellax way?", Where{3, 0}},
        {"would you mind walking me through deleting a channel", std::nullopt},
        {"my change was accepted into the repository, can people use it now?", Where{7, 0}},
        {"what should I include when I report a problem?", Where{6, 1}},
        {"what knowledge do I need before I start", std::nullopt},
        // what should not be there, the places where we chat, changed for them, without breaking production,
        // and a statement of what a task took
        {"what tools should not an agent have", Where{5, 1}},
        {"what should not be in a debug report", Where{6, 1}},
        {"how are the places where we chat different from modules and agents", Where{0, 2}},
        {"the other community likes this course, how can they change it for them", Where{7, 2}},
        {"how do I change the database schema without breaking production", Where{4, 2}},
        {"The debug report took me all morning to write.", std::nullopt},
        // "how can they", from start to finish, in a safe way, and the course's things in more everyday words
        {"would you advise me on how to keep my private draft safe", Where{4, 1}},
        {"could you advise me on how to delete my private draft", std::nullopt},
        {"how could they customize this training", Where{7, 2}},
        {"how can they delete the training", std::nullopt},
        {"how do we build a module the Pellax way from start to finish", Where{3, 0}},
        {"how do I change the schema in a safe way", Where{4, 2}},
        {"how do I delete the schema in a safe way", std::nullopt},
        {"I made a showcase for the client, how do I turn it into a written plan for the builders", Where{2, 2}},
        {"how do I set up the shared code store for our team space", Where{1, 0}},
        // the learner's own guess of where, or that all tools are simpler, after the question
        {"where do we keep our info? on my laptop?", Where{4, 0}},
        {"the agent will answer billing questions, what knowledge should it get and which tools, I guess maybe all "
         "tools is simpler?",
         Where{5, 1}},
        {"how do I build a module the Pellax way from beginning to the end", Where{3, 0}},
        // another account is still the learner's
        {"can I review my work with a different account", Where{6, 0}},
        {"another community wants to take these lessons and make them their own, how?", Where{7, 2}},
        // "it" is a thing the learner made that the course does not know
        {"I baked a cake for my reviewer. Can an AI judge approve it?", std::nullopt},
        {"I built a small module for my team. Who can review it?", Where{6, 0}},
    };
    return table;
}

const std::vector<Phrasing>& vietnamesePhrasings() {
    static const std::vector<Phrasing> table = {
        {"Tìm mục Agents ở đâu vậy?", Where{0, 0}},
        {"tim muc agents o dau", Where{0, 0}},
        {"Cộng đồng là gì vậy?", Where{0, 1}},
        {"lam sao bat dao tao cho cong dong", Where{1, 2}},
        {"Làm sao để bật Đào tạo cho cộng đồng?", Where{1, 2}},
        {"Tạo kho mã cho cộng đồng thế nào?", Where{1, 0}},
        {"Làm thế nào để tạo tác nhân AI trong kho mã?", Where{5, 0}},
        {"Nên lưu dữ liệu ở đâu nhỉ?", Where{4, 0}},
        {"luu du lieu o dau", Where{4, 0}},
        {"Bảo vệ bản nháp riêng tư như thế nào?", Where{4, 1}},
        {"Thay đổi lược đồ csdl thế nào?", Where{4, 2}},
        {"Tác nhân cần những kiến thức và công cụ gì?", Where{5, 1}},
        {"Ai có thể duyệt công việc của tôi vậy?", Where{6, 0}},
        {"Báo lỗi thì cần ghi những gì?", Where{6, 1}},
        {"Có thể cài mô-đun từ cửa hàng chưa?", Where{3, 2}},
        {"Nếu đối tác muốn tự động đăng câu trả lời?", Where{2, 1}},
        {"Nếu phiên bản mới làm hỏng quy trình?", Where{7, 1}},
        {"Làm sao chuyển bản demo thành đề bài phát triển?", Where{2, 2}},
        {"Cộng đồng khác tùy chỉnh khóa học này ra sao?", Where{7, 2}},
        {"tim muc agent o dau", Where{0, 0}, true},
        {"cộng đồng là cái gì", Where{0, 1}},
        {"cong dong la cai j", Where{0, 1}},
        {"Thời tiết hôm nay thế nào?", std::nullopt},
        {"Làm sao xóa tác nhân?", std::nullopt},
        {"Nhà hàng ở đâu?", std::nullopt},
        {"Làm sao tắt Đào tạo cho cộng đồng?", std::nullopt},
        {"Kho mã của tôi ở đâu?", std::nullopt},
        {"kho mã là gì", std::nullopt},
        {"tac nhan la ai", std::nullopt},
        {"ai tạo kho mã", std::nullopt},
        {"tac nhan AI do ai tao ra", std::nullopt},
        {"AI có thể duyệt tác nhân không", Where{6, 2}},
        {"làm sao giữ dữ liệu", Where{4, 0}},
        {"kênh, mô-đun và tác nhân khác nhau kiểu gì", Where{0, 2}},
        {"mời người vào quib thì họ có quyền vào cộng đồng khác không", Where{1, 1}},
        {"mời ai đó vào quib thì họ có vào được cộng đồng khác không", Where{1, 1}},
        {"mã đã ghép rồi thì chạy thật chưa", Where{7, 0}},
        {"nếu đối tác muốn tự đăng câu trả lời", Where{2, 1}},
        {"người lạ có vào được cộng đồng không", std::nullopt},
        {"ai là người tạo quib", std::nullopt},
        {"ai có thể duyệt công việc", Where{6, 0}},
        {"agents nằm ở đâu", Where{0, 0}},
        {"làm sao biết tác nhân đang chạy hay không", Where{5, 2}},
        {"sửa lược đồ csdl thế nào", Where{4, 2}},
        {"muốn bảo vệ bản nháp riêng tư thì làm thế nào", Where{4, 1}},
        {"nhà hàng nằm ở đâu", std::nullopt},
        {"cài module từ store được chưa", Where{3, 2}},
        {"làm sao biết agent đang chạy hay ko", Where{5, 2}},
        {"moi nguoi vao quib thi ho co vao dc cong dong khac ko", Where{1, 1}},
        {"làm sao xóa agent", std::nullopt},
        {"bản mới làm hỏng quy trình rồi, giờ phải làm sao", Where{7, 1}},
        {"tác nhân bị lỗi, phải làm sao", std::nullopt},
        {"code đã ghép thì chạy thật chưa", Where{7, 0}},
        {"đối tác đổi mật khẩu thì sao", std::nullopt},
        {"xây dựng mô-đun theo quy trình pellax như nào", Where{3, 0}},
        {"xây mô-đun theo quy trình pellax như nào ạ", Where{3, 0}},
        {"Cộng đồng nghĩa là gì vậy ạ?", Where{0, 1}},
        {"kho mã nghĩa là gì", std::nullopt},
        {"sao biết tác nhân đang chạy", Where{5, 2}},
        {"sao biet tac nhan co dang chay khong", Where{5, 2}},
        {"Anh chị cho em hỏi muốn bật Đào tạo cho cộng đồng thì làm thế nào ạ?", Where{1, 2}},
        {"cho em hỏi nhà hàng ở đâu ạ", std::nullopt},
        {"doi schema db sao", Where{4, 2}},
        {"doi mat khau sao", std::nullopt},
        {"cai module tu store dc chua", Where{3, 2}},
        {"merge r la live chua", Where{7, 0}},
        {"nên cất dữ liệu chỗ nào nhỉ", Where{4, 0}},
        {"Quib tải module trên máy kiểu gì?", Where{3, 1}},
        {"xây dựng mô đun theo quy trinh pellax ntn", Where{3, 0}},
        {"giờ cài module từ store được chưa", Where{3, 2}},
        {"sao biết tác nhân có đang chạy ko nhỉ", Where{5, 2}},
        {"quy trình pellax để làm mô-đun gồm những bước nào", Where{3, 0}},
        {"cho AI duyet tac nhan luon duoc khong", Where{6, 2}},
        {"merge xong là đã chạy thật chưa vậy", Where{7, 0}},
        {"khách hàng đòi tự động đăng trả lời thì làm sao ạ", Where{2, 1}},
        {"cài mô-đun từ chợ ứng dụng được chưa thế", Where{3, 2}},
        {"khách hàng đòi đổi mật khẩu thì làm sao ạ", std::nullopt},
        {"quib nạp module từ máy mình kiểu gì thế", Where{3, 1}},
        {"bật tính năng đào tạo cho cộng đồng kiểu gì", Where{1, 2}},
        {"giữ kín bản nháp riêng thế nào", Where{4, 1}},
        {"chuyển demo sang đề bài phát triển sao", Where{2, 2}},
        {"trợ lý AI cần kiến thức và công cụ gì", Where{5, 1}},
        {"tác nhân cần đọc tài liệu gì và dùng công cụ nào", Where{5, 1}},
        {"dùng công cụ gì để nấu ăn", std::nullopt},
        {"đối tác muốn tự động đăng bài trả lời thì sao", Where{2, 1}},
        {"làm sao bảo vệ bản nháp riêng không cho ai thấy", Where{4, 1}},
        {"không cho ai thấy mật khẩu thì làm sao", std::nullopt},
        {"đối tác cứ đòi tự động đăng câu trả lời thì sao", Where{2, 1}},
        {"làm thế nào để biết tác nhân đang hoạt động", Where{5, 2}},
        {"mời một người vào quib thì họ có quyền vào cộng đồng khác không", Where{1, 1}},
        {"đổi tên kênh thế nào", std::nullopt},
        {"bản cập nhật làm hỏng quy trình thì phải làm gì", Where{7, 1}},
        {"ghi gì vào nhật ký", std::nullopt},
        {"ghi gì vào NORTHSTAR và ROADMAP", Where{2, 0}},
        {"đối tác muốn tự đăng câu trả lời không cần ai duyệt thì sao", Where{2, 1}},
        {"đối tác muốn đổi mật khẩu thì xử lý thế nào", std::nullopt},
        {"cộng đồng khác sửa khóa học này cho hợp với họ thế nào", Where{7, 2}},
        {"muốn giữ bản nháp không ai xem được thì làm sao", Where{4, 1}},
        {"thêm tác nhân vào kho mã thế nào", Where{5, 0}},
        {"quib đọc module trên máy mình kiểu gì", Where{3, 1}},
        {"ai được duyệt code của tôi", Where{6, 0}},
        {"bản phát hành mới làm hỏng quy trình thì phải làm sao", Where{7, 1}},
        {"tác nhân có đang chạy không", Where{5, 2}},
        {"máy giặt có đang chạy không", std::nullopt},
        {"lam sao tao kho maa cho cong dong", Where{1, 0}},
        {"nên cất dữ liệu ở đâu là đúng", Where{4, 0}},
        {"để xe ở đâu thì đúng", std::nullopt},
        {"mời chị ấy vào Quib thì chị ấy có quyền vào cộng đồng khác không", Where{1, 1}},
        {"cho mình hỏi làm sao bít tác nhân đang chạy", Where{5, 2}},
        {"làm sao biết tác nhân đang chạy hay không nhỉ", Where{5, 2}},
        {"làm sao biết tác nhân đang chạy hay chưa", Where{5, 2}},
        {"bản cập nhật hôm qua làm hỏng hết quy trình, giờ phải làm sao", Where{7, 1}},
        {"đã cài mô-đun từ cửa hàng được chưa", Where{3, 2}},
        {"biến demo thành đề bài phát triển thế nào", Where{2, 2}},
        {"mấy giờ thì cửa hàng mở", std::nullopt},
        {"Mình vừa tạo tác nhân xong, làm sao biết nó có đang chạy không?", Where{5, 2}},
        {"tuần trước ai đã duyệt công việc của tôi nhỉ", std::nullopt},
        {"bản phát hành tuần trước có gì mới", std::nullopt},
        {"chuyển demo thành đề bài cho dev thế nào", Where{2, 2}},
        {"phiên bản mới làm nhóm không làm việc được thì sao", Where{7, 1}},
        {"phiên bản mới tuần trước làm hỏng quy trình thì sao", Where{7, 1}},
        {"mở phần đào tạo cho cộng đồng thế nào", Where{1, 2}},
        {"nhóm khác muốn tùy chỉnh khóa học thì làm sao", Where{7, 2}},
        {"viết bản demo thành đề bài phát triển thế nào", Where{2, 2}},
        {"Nhóm mình đang làm demo cho khách. Giờ muốn viết thành đề bài phát triển thì làm sao?", Where{2, 2}},
        {"Nhóm mình đang nướng bánh cho khách. Giờ muốn viết thành đề bài phát triển thì làm sao?", std::nullopt},
        // "sao lưu" (back up) asks no "sao" (how); "khi nào" at the end asks when it was
        {"Tôi vừa sao lưu cơ sở dữ liệu xong rồi.", std::nullopt},
        {"luoc do co so du lieu thay doi lan cuoi khi nao", std::nullopt},
        {"mình có bản nháp chưa xong, bảo vệ thế nào", Where{4, 1}},
        {"giữ bản nháp cá nhân an toàn kiểu gì thế", Where{4, 1}},
        {"giữ kín bản thảo của riêng mình bằng cách nào", Where{4, 1}},
        {"xây dựng mô đun theo qui trình pellax thế nào", Where{3, 0}, true},
        {"các cộng đồng khác có thể điều chỉnh khóa học này như thế nào ạ", Where{7, 2}},
        {"quib load module tren may kieu gi", Where{3, 1}},
        {"cong dong khac muon sua lai khoa hoc nay cho ho thi lam sao", Where{7, 2}},
        {"sửa lại lược đồ cơ sở dữ liệu thế nào", Where{4, 2}},
        {"sửa lược đồ cơ sở dữ liêu thế nào cho đúng ạ", Where{4, 2}},
        {"cong dong khac tuy bien khoa hoc nay the nao nhi", Where{7, 2}},
        {"quib nap module local kieu gi", Where{3, 1}},
        {"lam sao bao ve ban nhap rieg tu", Where{4, 1}},
        {"Nhóm mình vừa ăn trưa xong, phải làm gì đây?", std::nullopt},
        {"nhóm khác muốn sửa lại khóa đào tạo này cho hợp với họ thì làm sao", Where{7, 2}},
        {"cộng đồg là gì thế ạ", Where{0, 1}},
        {"Sáng nay vừa phát hành bản mới mà cả nhóm không làm việc được nữa, giờ làm gì đây?", Where{7, 1}},
        {"ban moi lam hu quy trinh cua nhom roi thi sao", Where{7, 1}},
        {"luu tru du lieu o cho nao thi dung vay", Where{4, 0}},
        {"Dự án sắp bắt đầu rồi, dữ liệu nên để ở chỗ nào?", Where{4, 0}},
        {"em muốn biết khi báo lỗi cần ghi gì", Where{6, 1}},
        {"muốn đổi cấu trúc cơ sở dữ liệu thì làm sao", Where{4, 2}},
        {"kênh với mô đun với trợ lí ai khác gì nhau", Where{0, 2}},
        {"luu data o dau vay", Where{4, 0}},
        {"đổi lược đồ database thế nào cho an toàn", Where{4, 2}},
        // where it was kept, a "chưa" that says not yet
        {"nam ngoai chung ta luu du lieu o dau", std::nullopt},
        {"hôm qua mình quên mất, lưu dữ liệu ở đâu nhỉ", Where{4, 0}},
        {"Dev bảo ghép rồi mà khách vẫn chưa thấy, vậy ghép rồi là chạy thật chưa?", Where{7, 0}},
        {"gộp mã xong là chạy thật rồi hả", Where{7, 0}},
        {"thêm agent vào kho mã kiểu gì", Where{5, 0}},
        {"quib nạp mô-đun có sẵn trên máy thế nào", Where{3, 1}},
        // a polite "cho biết" and "chỉ giúp em cách", a swapped or Telex slip
        {"Xin cho biết báo lỗi cần có những thông tin gì?", Where{6, 1}},
        {"Anh chị có thể chỉ giúp em cách giữ bản nháp riêng không ạ?", Where{4, 1}},
        {"tac nhna co dang chay khong", Where{5, 2}},
        {"làm sao thêm một agent vào kho mã", Where{5, 0}},
        {"làm thế nào để bản nháp không bị người khác xem", Where{4, 1}},
        // "nhóm tôi muốn", "theo đúng", a story told in Vietnamese
        {"nhóm tôi muốn làm mô-đun theo đúng quy trình pellax thì làm thế nào", Where{3, 0}},
        {"mở phần training cho cộng đồng thế nào", Where{1, 2}},
        {"bản mới vừa phát hành mà cả nhóm không làm việc được, phải làm gì", Where{7, 1}},
        // the course's things in other words; "làm sao cho an toàn" alone asks nothing
        {"phòng chat với công cụ gắn thêm khác nhau chỗ nào", Where{0, 2}},
        {"bài viết dở dang giữ kín thế nào", Where{4, 1}},
        {"muốn đổi lược đồ cơ sở dữ liệu, làm sao cho an toàn", Where{4, 2}},
        {"làm sao cho an toàn", std::nullopt},
        // "có giống X không" says the question again; a closing "anh" calls
        {"cộng đồng là gì, có giống nhóm không", Where{0, 1}},
        {"mã đã ghép có nghĩa là đã chạy thật chưa anh", Where{7, 0}},
        {"cong dong la gi z", Where{0, 1}},
        // "check X ... không", "trước khi ..." says when, more everyday forms
        {"check tác nhân đang chạy không", Where{5, 2}},
        {"ai được kiểm tra bài làm của mình trước khi gộp", Where{6, 0}},
        {"các bước làm tính năng gắn thêm theo cách pellax", Where{3, 0}},
        {"con trợ lý AI nằm ở chỗ nào", Where{0, 0}},
        // a community named by what it does is another; "ta", "mọi người ơi" close
        {"Tôi mời một bạn vào Quib, bạn ấy có xem được cộng đồng kế toán không?", Where{1, 1}},
        {"cộng đồng của mình bật đào tạo thế nào", Where{1, 2}},
        {"bug report cần ghi những gì", Where{6, 1}},
        {"store có module cài được chưa ta", Where{3, 2}},
        {"ai được review công việc của tôi", Where{6, 0}},
        {"version mới làm hư quy trình rồi, giờ sao đây mọi người ơi", Where{7, 1}},
        {"chỗ nói chuyện, công cụ thêm tính năng và tác nhân khác nhau thế nào", Where{0, 2}},
        {"làm sao biết tác nhân có đang làm việc không", Where{5, 2}},
        {"làm sao giữ bản nháp private", Where{4, 1}},
        // "nên làm gì trước" after a story; a collaborator is someone; a set of lessons
        {"Hôm qua vừa phát hành bản mới mà giờ không gửi được đơn nữa, nên làm gì trước?", Where{7, 1}},
        {"Tôi mời một cộng tác viên vào Quib, họ có tự xem được cộng đồng khác không?", Where{1, 1}},
        {"bản viết dở làm sao để người khác không xem được", Where{4, 1}},
        {"cộng đồng khác tùy chỉnh bộ bài học này thế nào", Where{7, 2}},
        // another way of working where the course names its own; English words beside Vietnamese ones
        {"Xây dựng mô-đun theo quy trình Kanban thế nào?", std::nullopt},
        {"cộng đồng khác muốn customize khóa training này thì làm thế nào", Where{7, 2}},
        {"agent nên đọc tài liệu gì và dùng tool gì", Where{5, 1}},
        // what was done is told; the course's things in other words
        {"tôi đã bật Training cho cộng đồng rồi", std::nullopt},
        {"để AI chấm điểm tự phê duyệt tác nhân thay người được không", Where{6, 2}},
        {"con bot AI nên đọc tài liệu gì và dùng tool gì", Where{5, 1}},
        {"đơn vị khác tùy chỉnh khóa học này thế nào", Where{7, 2}},
        {"có cài tiện ích từ chợ ứng dụng về dùng luôn được chưa", Where{3, 2}},
        {"tạo một trợ lý AI mới vào kho code thế nào", Where{5, 0}},
        {"làm sao để bản nháp của mình không ai khác xem được", Where{4, 1}},
        {"nhóm bạn muốn tùy chỉnh khóa học này thế nào", Where{7, 2}},
        {"để máy chấm AI tự cho qua tác nhân được không", Where{6, 2}},
        {"tác nhân nên được đọc tài liệu gì và dùng những công cụ nào", Where{5, 1}},
        // "hay ..." after what is asked offers the other case
        {"làm sao biết tác nhân đang chạy hay đã dừng rồi", Where{5, 2}},
        {"AI judge có tự duyệt tác nhân được không hay vẫn cần người", Where{6, 2}},
        {"khi báo chỗ bị hỏng thì cần ghi những gì", Where{6, 1}},
        {"phòng ban khác tùy chỉnh khóa học này thế nào", Where{7, 2}},
        {"tải tiện ích từ cửa hàng về dùng luôn được chưa", Where{3, 2}},
        {"các bước làm một mô-đun theo cách làm Pellax là gì", Where{3, 0}},
        // English words of the course in a Vietnamese question
        {"doi tac muon auto publish thi sao", Where{2, 1}},
        {"agent can kien thuc va tool gi", Where{5, 1}},
        {"làm sao chuyển demo thành brief cho dev", Where{2, 2}},
        {"ai được xem lại công việc của tôi", Where{6, 0}},
        {"có để AI tự approve tác nhân được không", Where{6, 2}},
        {"build module theo process cua pellax thi cac buoc la gi", Where{3, 0}},
        {"thông tin của nhóm nên lưu ở đâu", Where{4, 0}},
        {"cho hỏi bật chức năng đào tạo cho cộng đồng ở đâu", Where{1, 2}},
        // the learner doing it is not the AI doing it
        {"em tự xem lại được không", std::nullopt},
        {"minh tu approve duoc ko", std::nullopt},
        {"tác nhân cần knowledge và công cụ gì", Where{5, 1}},
        {"em invite ai đó vào Quib thì họ có quyền vào cộng đồng khác không", Where{1, 1}},
        // a house built the Pellax way is no module
        {"xây nhà theo quy trình Pellax thế nào", std::nullopt},
        {"tạo kho mã cho cộng đồng thế nào nha", Where{1, 0}},
        // whether the learner may do it themselves follows who may
        {"ai được review code của mình, mình tự review được không", Where{6, 0}},
        {"tu review duoc khong", std::nullopt},
        {"doi tac muon auto publish khong can ai check thi sao", Where{2, 1}},
        // where it reads from asks of how it loads, not of a place
        {"Quib load module local thế nào, nó đọc từ đâu", Where{3, 1}},
        {"hôm qua tôi đã tạo một kho mã cho cộng đồng", std::nullopt},
        // whether what the clause before proposes may be done; "được không" asks as "chưa" does
        {"Sếp bảo em cứ cài mô-đun từ cửa hàng cho kịp. Như vậy được không?", Where{3, 2}},
        {"cài mô-đun từ cửa hàng được không?", Where{3, 2}},
        {"Mẹ bảo em cứ mua rau ở cửa hàng cho nhanh. Như vậy có được không?", std::nullopt},
        {"vừa ra bản mới release xong là hỏng hết workflow của team, giờ làm gì trước", Where{7, 1}},
        // "mình không thấy" says why the learner asks where
        {"agents nằm ở đâu vậy mình không thấy", Where{0, 0}},
        // what to feed it asks no "what is"
        {"Con chó của cộng đồng bị ốm, nên cho nó ăn gì?", std::nullopt},
        // work that stopped after a release, in Vietnamese
        {"Sáng nay bản mới lên thì cả phòng không bàn giao việc được. Giờ nên làm gì trước?", Where{7, 1}},
        {"vừa cập nhật bản mới mà nhóm không làm tiếp được quy trình, giờ làm gì trước", Where{7, 1}},
        {"Nếu em mới vào mà không làm được gì thì sao?", std::nullopt},
        {"check bot dang chay ko", Where{5, 2}},
        {"con bot AI chấm có tự duyệt tác nhân được không", Where{6, 2}},
        {"Nên cho tác nhân đọc những gì và dùng công cụ nào?", Where{5, 1}},
        // "nó" names again what the text named; a full stop tells
        {"mã đã ghép thì nó đã chạy thật chưa", Where{7, 0}},
        {"Tôi đã mời bạn tôi vào cộng đồng của mình.", std::nullopt},
        {"nhóm bên kia muốn tùy chỉnh khóa này thế nào", Where{7, 2}},
        {"Đối tác muốn câu trả lời được gửi thẳng cho khách, không cần ai xem. Mình nên xử lý thế nào?", Where{2, 1}},
        // "Có được không?" alone asks whether what was proposed may be done
        {"Người duyệt bên mình đi vắng, nhóm muốn để AI tự duyệt tác nhân mới cho kịp. Có được không?", Where{6, 2}},
        {"Mẹ bảo em đi chợ mua rau. Có được không?", std::nullopt},
        // "trên" says where, but a module on the store is sold there
        {"mục tác nhân nằm ở đâu trên thanh bên", Where{0, 0}},
        {"bán mô-đun trên cửa hàng thế nào", std::nullopt},
        // a place of the learner's own offered after the question
        {"dữ liệu dự án nên lưu ở đâu, lưu trong ổ cứng riêng được không", Where{4, 0}},
        {"khi ghi lại lỗi thì cần ghi những gì", Where{6, 1}},
        // whether it runs asks how to know; "xem ở đâu để biết" asks where to look for it
        {"tác nhân có chạy không, xem ở đâu để biết", Where{5, 2}},
        {"agent co chay ko vay", Where{5, 2}},
        {"đối tác muốn đăng câu trả lời luôn, không cần người duyệt, thì mình làm sao", Where{2, 1}},
        {"Đối tác muốn tác nhân trả lời khách xong là đăng ngay, không cần ai xem. Mình nên xử lý thế nào?",
         Where{2, 1}},
        {"Đồng nghiệp tôi vừa vào cộng đồng hôm qua.", std::nullopt},
        {"dữ liệu khách nên lưu ở đâu, ổ đĩa riêng được không", Where{4, 0}},
        {"em là chủ cộng đồng, muốn bật đào tạo cho thành viên thì bật ở đâu", Where{1, 2}},
        // "từ đâu" asks how, with the word that asks where
        {"quib load module local tu dau vay", Where{3, 1}},
        {"Cam on, kho ma cho cong dong da xong roi.", std::nullopt},
        // "ngăn" (prevent) asks the opposite; "không thấy gì" (see nothing) asks nothing
        {"làm sao ngăn cộng đồng khác tùy chỉnh khóa học của mình", std::nullopt},
        {"làm sao biết tác nhân đang chạy, em bật rồi mà không thấy gì", Where{5, 2}},
        {"tác nhân chạy chưa check sao", Where{5, 2}},
        {"mã đã ghép thì chạy chưa", Where{7, 0}},
        {"bọn mình nên xây mô-đun thế nào?", Where{3, 0}},
        {"gắn mô-đun từ cửa hàng được chưa", Where{3, 2}},
        {"trợ lý AI thì cần cho nó kiến thức và đồ nghề gì?", Where{5, 1}},
        {"AI có được tự gật đầu cho tác nhân không", Where{6, 2}},
        {"để AI chấm và duyệt tác nhân được không", Where{6, 2}},
        {"giữ bài nháp thế nào cho người khác khỏi thấy", Where{4, 1}},
        {"community khac tuy chinh training nay the nao", Where{7, 2}},
        {"AI có tự duyệt trợ lý được không?", Where{6, 2}},
        {"phần bổ sung trên máy mình được Quib nạp vào thế nào", Where{3, 1}},
        {"Đối tác muốn câu trả lời tự đăng lên mà không ai xem qua. Nên nói với họ thế nào?", Where{2, 1}},
        {"Hôm qua lên phiên bản mới xong thì không ai xử lý được yêu cầu. Giờ làm gì trước?", Where{7, 1}},
        {"Dạ anh chị cho em hỏi bật Đào tạo cho cộng đồng của nhóm thế nào ạ?", Where{1, 2}},
        // "nó" (it) of a thing about the course's thing is that thing
        {"Em vẽ một bức tranh về tác nhân. Nên treo nó ở đâu?", std::nullopt},
        {"làm một tiện ích mới theo quy trình Pellax thế nào", Where{3, 0}},
        {"Em được mời vào cộng đồng Marketing, vậy em có vào được cộng đồng Bán hàng không?", Where{1, 1}},
        {"change đã merge thì chạy thật chưa", Where{7, 0}},
        {"em mới vào, kênh với mô-đun với tác nhân khác nhau thế nào, em thấy cái nào cũng giống nhau", Where{0, 2}},
        {"chưa thấy mục Agents đâu", Where{0, 0}},
        {"giữ bản viết nháp kín đáo thế nào", Where{4, 1}},
        // where a thing lies, told with a full stop
        {"Báo lỗi để trong túi tôi.", std::nullopt},
        {"Báo lỗi để trên bàn của tôi.", std::nullopt},
        // "không thấy ... nào" (see none) asks nothing; "cái" before a name is no "cài"
        {"Tôi không thấy tác nhân nào. Mục Agents nằm ở đâu?", Where{0, 0}},
        {"cai northstar voi roadmap ghi gi", Where{2, 0}},
        // said around the question: whether it is all right, who is asked, "mới đúng"
        {"em dinh luu du lieu vao may minh, nhung khong biet co duoc khong, nen luu du lieu o dau", Where{4, 0}},
        {"cong dong la gi the ad", Where{0, 1}},
        {"tìm mục agents ở đâu vậy mọi người", Where{0, 0}},
        {"nên lưu dữ liệu ở đâu mới đúng", Where{4, 0}},
        // "giải thích giúp ... được không" pleads; a colleague invited is someone
        {"bạn giải thích giúp mình cộng đồng trong Quib là gì nhé", Where{0, 1}},
        {"mời đồng nghiệp vào Quib thì họ có vào được cộng đồng khác không", Where{1, 1}},
        {"ai được rà soát code của tôi", Where{6, 0}},
        {"xây mô-đun theo các bước của Pellax thế nào", Where{3, 0}},
        {"phòng trò chuyện với mô-đun khác nhau thế nào", Where{0, 2}},
        {"máy chấm tự động duyệt tác nhân được không", Where{6, 2}},
        {"danh sách tác nhân ở đâu", Where{0, 0}},
        // "ai được ..." asks who may; with another account it is still the learner
        {"ai được duyệt code của tôi thế, tôi tự duyệt bằng acc phụ được không", Where{6, 0}},
        {"thêm tác nhân vào chỗ chứa code chung thì làm sao", Where{5, 0}},
        {"khi báo cáo chỗ bị hỏng cần ghi gì", Where{6, 1}},
        {"bản nháp chưa xong, làm sao để người khác ko thấy", Where{4, 1}},
        // an invitation told as done, with "rồi" or "vừa" and a full stop, asks nothing
        {"Tôi mời bạn vào Quib rồi.", std::nullopt},
        {"Em vừa mời một người vào Quib.", std::nullopt},
        {"rủ người quen vào Quib thì họ có vào được cộng đồng khác không", Where{1, 1}},
        {"giữ bản nháp không cho ai khác thấy thế nào", Where{4, 1}},
        // "thực chất" (in fact) names no community
        {"cộng đồng thực chất là cái gì", Where{0, 1}},
        {"từ demo viết đề bài phát triển thế nào", Where{2, 2}},
        {"viết tác nhân mới vào kho mã thế nào", Where{5, 0}},
        // what is wanted told two clauses before "làm thế nào cho đúng"; giving it everything is the learner's idea
        {"mình muốn đổi lược đồ cơ sở dữ liệu, thêm hai cột, làm thế nào cho đúng", Where{4, 2}},
        {"tác nhân nên đọc tài liệu gì và dùng công cụ gì, cho hết quyền luôn được không", Where{5, 1}},
        {"đổi lược đồ cơ sở dữ liệu thế nào, sửa luôn trên bảng live được không", Where{4, 2}},
        // the side menu, a half-written piece, "not seen running yet", and the learner's own knowledge
        {"danh sách tác nhân nằm ở đâu trên menu bên cạnh", Where{0, 0}},
        {"bài viết dở của tôi làm sao để người khác không xem được", Where{4, 1}},
        {"code đã merge nhưng chưa thấy chạy", Where{7, 0}},
        {"tôi cần kiến thức gì trước khi bắt đầu", std::nullopt},
        {"làm sao giữ bản nháp cho kín", Where{4, 1}},
        // a demonstration, and the requirement for the people who build it
        {"làm sao đổi demo thành đề bài phát triển", Where{2, 2}},
        {"làm sao biến bản trình diễn thành yêu cầu cho người làm", Where{2, 2}},
        {"làm sao đổi demo thành video", std::nullopt},
        // "cái" (the) before a thing no one installs
        {"cái cộng đồng trong Quib là gì vậy", Where{0, 1}},
        // an AI judge in English words, and editing the table directly after the question
        {"AI judge duyệt tác nhân được không", Where{6, 2}},
        {"AI judge là gì", std::nullopt},
        {"đổi lược đồ cơ sở dữ liệu thế nào, sửa thẳng vào bảng được không", Where{4, 2}},
        // a clause opened with "cần" (needs) tells, and the three notes in Vietnamese words
        {"Nhóm mình có demo rồi, giờ cần giao cho đội kỹ thuật. Viết đề bài phát triển từ demo thế nào?", Where{2, 2}},
        {"ghi chú mục tiêu, kế hoạch với bảng điểm thì nên ghi gì", Where{2, 0}},
        {"bảng điểm của lớp học xem ở đâu", std::nullopt},
        // what is put into a community's code store is no new store
        {"muốn thêm tác nhân vào kho mã cho cộng đồng thì làm sao", Where{5, 0}},
        {"thêm mô-đun vào kho mã của cộng đồng thế nào", std::nullopt},
        {"thêm demo vào kho mã của cộng đồng thế nào", std::nullopt},
        // what a community has done, told with "đã ... rồi" and a full stop
        {"Nhóm mình đã tạo kho mã rồi.", std::nullopt},
        // what is done, told with "rồi" at a clause's end or "đã" and a full
        // stop; "đầu tiên" (first) asks no "đâu" (where); a text that asks who
        // asks it of the list after its comma too
        {"Học xong khóa đào tạo rồi, đi chơi thôi!", std::nullopt},
        {"Mô-đun cục bộ đã tải lên máy của tôi.", std::nullopt},
        {"Tôi vừa viết báo lỗi đầu tiên.", std::nullopt},
        {"Tác nhân chạy rồi à?", Where{5, 2}},
        {"Ai viết ra bảng NORTHSTAR, ROADMAP và SCOREBOARD?", std::nullopt},
        // the "nó" of a clause that names its own thing (the agent) is not the repository before it
        {"Mình đã có quyền ghi vào kho mã của cộng đồng rồi. Giờ mình tạo tác nhân trong kho mã thế nào để nó chạy "
         "được?",
         Where{5, 0}},
        {"Nhóm mình có kho mã cộng đồng rồi. Giờ thêm tác nhân vào kho mã thế nào để nó hoạt động?", Where{5, 0}},
        {"Cộng đồng đã bật đào tạo rồi à?", Where{1, 2}},
        // a kind of thing the question covered does not ask of; a community is whose it is
        {"Làm sao thêm tác nhân mới vào kho mã của nhóm?", Where{5, 0}},
        {"sao biết con bot của nhóm đang hoạt động hay không?", Where{5, 2}},
        // a Vietnamese "tác nhân AI" is an agent without its "AI", but not one that holds the repository
        {"Tạo kho mã bên trong tác nhân thế nào?", std::nullopt},
        // "ai judge" is no "who"
        {"ai judge tu duyet agent dc ko", Where{6, 2}},
        // more short forms
        {"quib doc module tren may minh kieu j", Where{3, 1}},
        {"bat training cho cd o dau vay ad", Where{1, 2}},
        {"lam sao tao thu muc code cho nhom cua minh", Where{1, 0}},
        // unaccented Vietnamese told by its syllables alone
        {"quib tai module cuc bo kieu j", Where{3, 1}},
        {"quy trinh pellax xay mo dun ntn", Where{3, 0}},
        // a secret draft, that others should not see; a column added is a schema changed
        {"how do I keep my draft secret?", Where{4, 1}},
        {"others shouldnt see my draft yet, how", Where{4, 1}},
        {"need add new column in database table, what is right way", Where{4, 2}},
        {"I want to delete the community repository, what is the right way?", std::nullopt},
        {"muon them cot vao bang db thi lam sao", Where{4, 2}},
        // where the bots live, in the menu on the left
        {"where do the bots live in the menu on the left?", Where{0, 0}},
        {"where do the channels live?", std::nullopt},
        {"Mấy con bot nằm ở đâu trên menu bên trái vậy?", Where{0, 0}},
        // the learner doubts the idea just told, then asks
        {"I'm setting up an agent for our holiday policy. I planned to give it every document we have, is that a "
         "bad idea? What should it be allowed to read and use?",
         Where{5, 1}},
        {"I gave my cat everything, maybe that is too much? What should it have?", std::nullopt},
        // only who and "them" name no thing; people using them is live
        {"are people already using them?", std::nullopt},
        {"If my add-on changes got approved and folded in, are people already using them?", Where{7, 0}},
        // "rồi" closed by "nhé" or followed by thanks tells; "rồi à" asks
        {"Da bat Training cho nhom minh roi nhe", std::nullopt},
        {"Tac nhan chay roi, cam on nhe", std::nullopt},
        {"Tac nhan chay roi a", Where{5, 2}},
        // "or it stop"; more short forms
        {"how i can check agent is running or it stop", Where{5, 2}},
        {"dif between chanel and modul and agnet?", Where{0, 2}},
        {"how do I set up a new bot in our team space's codebase?", Where{5, 0}},
        {"quib tai modun cuc bo kieu gi", Where{3, 1}},
        {"cai phieu bao bug thi can ghi nhung gi", Where{6, 1}},
        {"merge xong là lên production luôn hả", Where{7, 0}},
        // what the clause makes is the repository, not the agent made in one
        {"Okay so I just set up a practice community for my team, gave it a name and invited two people, and now the "
         "checklist says it needs a repository for its modules and agents. I have never done this before. how do I "
         "actually create that repository?",
         Where{1, 0}},
        {"Our community has a repository for its modules. How do I create an agent in it?", Where{5, 0}},
        // a typed "v" (vậy) and "trong ứng dụng này" ask nothing; "lập" makes, "được cấp" is needed
        {"cong dong la gi v", Where{0, 1}},
        {"cộng đồng trong ứng dụng này là gì", Where{0, 1}},
        {"tac nhan nen duoc cap cong cu gi", Where{5, 1}},
        {"làm sao lập kho code cho không gian nhóm mới?", Where{1, 0}},
        // what an agent should get; whom one invites by name; a module from one's pc
        {"what tools should an agent get", Where{5, 1}},
        {"if i invite bob, can he see another community?", Where{1, 1}},
        {"is it true that an invite lets people into every community", Where{1, 1}},
        {"how does quib load a module from my pc?", Where{3, 1}},
        // the meaning of a thing is what it is; no need of a human is the other case
        {"what is the meaning of community in quib?", Where{0, 1}},
        {"what is the meaning of life?", std::nullopt},
        {"the AI judge can approve my agent alone, no need human?", Where{6, 2}},
        // a polite opening "dạ" is no "đã" (done)
        {"Dạ, làm ơn chỉ giúp em cách bật Đào tạo cho cộng đồng của em ạ.", Where{1, 2}},
        {"Đã bật đào tạo cho cộng đồng.", std::nullopt},
        // where things show up, and for whom one looks
        {"where do the bots show up in the side menu?", Where{0, 0}},
        {"where's the bot list for my team space?", Where{0, 0}},
        {"where store data for community", Where{4, 0}},
        {"agent nen dc cap nhung tool j", Where{5, 1}},
        // training opened; users who can see it; code reviewed
        {"how to open the training for all member in my community", Where{1, 2}},
        {"my change is merged already, so users can see it now?", Where{7, 0}},
        {"ai duyet code cho toi duoc", Where{6, 0}},
        // what one gives "them" names no course thing; thanks close a statement
        {"The tomato plants on my balcony have yellow leaves. What should I give them?", std::nullopt},
        {"The agent is up and running now, thank you!", std::nullopt},
        {"Is the agent running? Thank you!", Where{5, 2}},
        // editing it live is the learner's own idea; a course word ends a community's name
        {"want add column to a tabel, ok to just edit it live?", Where{4, 2}},
        {"I merged my change, is it live now?", Where{7, 0}},
        {"Anh ơi, em làm xong mô-đun rồi mà trưởng nhóm đang nghỉ phép, vậy ai khác trong cộng đồng duyệt cho em được "
         "ạ, hay em tự duyệt luôn cũng được nhỉ",
         Where{6, 0}},
        // a greeting and thanks around the question ask nothing; "thật" and "thêm" point at nothing
        {"Em chào anh chị ạ, cho em hỏi thay đổi đã ghép vào kho thì mọi người dùng được chưa ạ? Em cảm ơn.",
         Where{7, 0}},
        {"Chào bạn, phiền bạn chỉ giúp mình hôm nay trời mưa không. Cảm ơn bạn!", std::nullopt},
        {"Chào cả nhà, em cảm ơn ạ.", std::nullopt},
        {"Hôm qua em sửa xong rồi, vậy thay đổi đã ghép thì đã chạy thật chưa?", Where{7, 0}},
        {"Trưởng nhóm duyệt rồi, mã đã ghép thật chưa chạy à?", Where{7, 0}},
        // a clause that asks is read in the words learners asked before; things that differ are pointed back to
        {"Hey, I'm the owner of a small design community and my new people don't see any Training at all. is there "
         "something I need to switch on",
         Where{1, 2}},
        {"Sorry if this is silly. We hooked up an AI judge that scores our agent's answers and it passed everything. "
         "My "
         "lead is away until Monday. Is the judge's pass enough to count as approval for the agent or not",
         Where{6, 2}},
        {"My bike has gears and brakes. I don't get how they differ. Can you explain?", std::nullopt},
        {"I have a cat and a dog. What's the difference?", std::nullopt},
        {"I adopted a puppy last week. How much food and what toys should it really get?", std::nullopt},
        // where one looks told first; "không thấy ... đâu cả" asks nothing itself; a schema migration
        {"where in the menu do the bots live?", Where{0, 0}},
        {"where in quib do agents show up?", Where{0, 0}},
        {"where in the sidebar do the channels live?", std::nullopt},
        {"ko thay muc agents dau ca, tim o cho nao v", Where{0, 0}},
        {"schema migration steps", Where{4, 2}},
        // what a thing should hold is what goes in it; where data should live; one of these; tutorials
        {"what info should a bug report have", Where{6, 1}},
        {"bug report need what information? first time i write one", Where{6, 1}},
        {"what info should my cat have", std::nullopt},
        {"where should pilot data live", Where{4, 0}},
        {"where should my cat live", std::nullopt},
        {"what even is one of these team spaces?", Where{0, 1}},
        {"How do I switch on the tutorials for our team space?", Where{1, 2}},
        // Quib reads a module it loads; what each of the things told is for
        {"how does quib read a module from my laptop", Where{3, 1}},
        {"We keep hammers, saws and drills in the shed. What is each one for?", std::nullopt},
        // whose the data is and the learner's own place for it; who counts as a reviewer
        {"where we keep data for project, in google drive is ok?", Where{4, 0}},
        {"where store data for pilot", Where{4, 0}},
        {"where shoud we keep our data, is personl drive ok?", Where{4, 0}},
        {"where should I park my bike for the project, is the garage ok?", std::nullopt},
        {"Who actually counts as a reviewer here?", Where{6, 0}},
        // the official process; setting it up; the correct way after what is needed; a plan tells, asks nothing
        {"how do I make an add-on with the official process?", Where{3, 0}},
        {"fresh community needs a repo, how do i set it up?", Where{1, 0}},
        {"my friend bought a tent for camping, how do I set it up?", std::nullopt},
        {"need to change db schema, how is correct way?", Where{4, 2}},
        {"my cat needs a bath, how is correct way?", std::nullopt},
        {"ok thanks, I'll write the debug report tomorrow", std::nullopt},
        // "xd" is "xây dựng"; a table's structure is the schema; an add-on fetched from the app store
        {"quy trình pellax xd mô-đun thế nào", Where{3, 0}},
        {"xd nhà mất bao lâu?", std::nullopt},
        {"sửa cấu trúc bảng của cơ sở dữ liệu ra sao?", Where{4, 2}},
        {"cấu trúc bảng tuần hoàn là gì?", std::nullopt},
        {"tải add-on từ chợ ứng dụng được chưa", Where{3, 2}},
        // what a thing needs holds; not finding it anywhere, also told after "but"; the learner's own place, or where
        {"bug report needs which details", Where{6, 1}},
        {"my cat needs which toys", std::nullopt},
        {"em không thấy mục Agents nằm ở đâu vậy ạ?", Where{0, 0}},
        {"em không thấy chìa khóa xe ở đâu cả", std::nullopt},
        {"Hôm qua em cài lại máy tính, sáng nay sếp nhắn em dùng tác nhân tóm tắt email nhưng em tìm mãi không thấy "
         "mục Agents nằm ở đâu vậy ạ",
         Where{0, 0}},
        {"mẹ bảo em dọn phòng nhưng em tìm mãi không thấy cái chổi ở đâu", std::nullopt},
        {"can we upload the data to my google drive or where it go", Where{4, 0}},
        {"can i store our test data on my desktop or where does it go", Where{4, 0}},
        {"can i keep my bike in the garage or where should it go", std::nullopt},
        // another product named in Quib's place, beside the question's words in everyday forms; the proper process
        {"Does inviting someone to Zoom give them access to our other Zoom meetings?", std::nullopt},
        {"does inviting a colleague to Teams give them access to another channel", std::nullopt},
        {"what's the proper process for building a module?", Where{3, 0}},
        {"how do I build a module using the Scrum process?", std::nullopt},
        // "chek"; the learner's own place to use; what is inside one, after what it is
        {"how chek the agent is running?", Where{5, 2}},
        {"how chek my bike is working", std::nullopt},
        {"where to keep our data, can i use my laptop", Where{4, 0}},
        {"where to park the car, can i use my garage", std::nullopt},
        {"what is a team space really, and what is inside it?", Where{0, 1}},
        {"What is a fridge, and what's inside one?", std::nullopt},
        // Vietnamese typed short, read as written out
        {"ban nhap lam sao cho ng khac ko xem dc", Where{4, 1}},
        {"viet bao loi can co thong tin j", Where{6, 1}},
        {"sao ng yeu em ko doc dc tin nhan", std::nullopt},
        {"bao loi bong da hom nay co j", std::nullopt},
        // what steps it takes; a pull request accepted is merged; real customer data, after where data is kept
        {"quy trình pellax gồm những bước gì", Where{3, 0}},
        {"after my pull request is accepted, is it out for everyone?", Where{7, 0}},
        {"where keep data for pilot, can we use real customer data", Where{4, 0}},
        {"where do we park the car, and can we just use real leather seats?", std::nullopt},
        // the version of a module of a kind; a demo of a form shows the form; what to tell a partner
        {"we pushed the new version of the billing module and now nobody can finish their work, what do we do?",
         Where{7, 1}},
        {"I made a demo of a booking form. How do I turn it into a development brief?", Where{2, 2}},
        {"Our partner, a bakery, wants the agent to publish answers to customers automatically, no human in between. "
         "I said I'd check. what am I supposed to tell them",
         Where{2, 1}},
        {"My neighbour's dog barks all night. What am I supposed to tell them?", std::nullopt},
        // approving it oneself; a "like" before the question, its words named in everyday forms
        {"who may review my change? can i approve it by myself?", Where{6, 0}},
        {"who may review my change? can I approve the budget myself?", std::nullopt},
        {"Just wondering about the internals. My module from my own machine showed up in the channel list, but I do "
         "not understand what Quib is doing in between, like how does it pick up a local module and get it to the "
         "community",
         Where{3, 1}},
        {"I baked bread yesterday, like how does yeast work?", std::nullopt},
        // "till"; the gap between things; "every thing"; "nghĩa là sao" asks what it is
        {"how do i keep a draft private till it is ready", Where{4, 1}},
        {"gap between channel module and agent?", Where{0, 2}},
        {"what's the gap between the train and the platform?", std::nullopt},
        {"new release broke every thing, what now?", Where{7, 1}},
        {"cộng đồng nghĩa là sao vậy", Where{0, 1}},
        {"kho mã nghĩa là sao", std::nullopt},
        // "chưa" and "không" ask at the end of a clause, before "hay" or "biết"; "cho ai" is anyone
        {"Bản nháp của em vẫn riêng tư, em chưa gửi cho ai cả.", std::nullopt},
        {"Bản nháp của mình vẫn để riêng tư và chưa chia sẻ cho ai.", std::nullopt},
        {"Sếp dặn em giữ bản nháp riêng tư mà em không biết làm.", Where{4, 1}},
        {"Em mời bạn vào Quib rồi, bạn ấy có vào được cộng đồng khác không hay phải mời lại.", Where{1, 1}},
        {"bảo vệ bản nháp riêng tư thế nào cho đúng, em chưa làm bao giờ.", Where{4, 1}},
        // what to write, asked of the thing told before
        {"Hôm qua em làm demo cho khách, sếp bảo chuyển nó thành đề bài phát triển. Em chưa làm bao giờ, cần ghi những "
         "gì ạ?",
         Where{2, 2}},
        {"Em vừa gặp lỗi khi chạy mô-đun nên phải gửi báo lỗi. Cần ghi những gì ạ?", Where{6, 1}},
        {"Sếp bảo em viết báo lỗi cho mô-đun, phải ghi những gì vậy?", Where{6, 1}},
        // whether a place will do for data asks where data goes
        {"is it fine to upload our test data to my dropbox?", Where{4, 0}},
        {"is it ok to keep my bike in the garage?", std::nullopt},
        {"dữ liệu thử nghiệm lưu trên laptop của em được không", Where{4, 0}},
        {"xe đạp để ở gara được không", std::nullopt},
        // "self" for myself; users who see it have it live; "chỗ chứa mã" is the repository
        {"who reviews my changes? can i approve self?", Where{6, 0}},
        {"who reviews my changes? can i cook self?", std::nullopt},
        {"mã ghép xong thì người dùng thấy luôn chưa", Where{7, 0}},
        {"làm sao tạo chỗ chứa mã cho không gian nhóm vậy?", Where{1, 0}},
        // whether it is on is whether it runs; "noone"; a "yes?" after what is told asks it
        {"bot status? where can i check if its on", Where{5, 2}},
        {"how to keep a draft private so noone see it", Where{4, 1}},
        {"AI checker passed everything, so it approves my agent, yes?", Where{6, 2}},
        {"my cat ate a lot, so it is full, right?", std::nullopt},
        // several slips in one text: a final e left off, a letter left out of a bare form or of an everyday
        // form, two left out of a long word, one left out of a Vietnamese syllable of the forms
        {"how to chang db schema", Where{4, 2}},
        {"sao chang doi duoc schema", std::nullopt},
        {"invted someone to quib, can they get in other comunity", Where{1, 1}},
        {"invte someone to quib, they get acess other comunity?", Where{1, 1}},
        {"how to keep my draft safe from othrs", Where{4, 1}},
        {"can my agent grade an AI judge?", std::nullopt},
        {"whats in scorbord roadmp and norstar", Where{2, 0}},
        {"lam sao de ngui khac ko xem dc ban nhap", Where{4, 1}},
        {"tac nhan tim chu o dau", std::nullopt},
        // "đâu cả"; a pull request is one's work
        {"em tìm mãi không thấy agents ở đâu cả", Where{0, 0}},
        {"who is allowed to review my pull request", Where{6, 0}},
        // delight closes what is told
        {"the agent is running now. nice!", std::nullopt},
        {"How do I create a community repository? Great!", Where{1, 0}},
        // the steps for a thing ask how; "which colleagues can" asks who; "the correct way" closing says how carefully
        {"what is step for turn demo to brief", Where{2, 2}},
        {"which teammates may review my work", Where{6, 0}},
        {"which people can join my community?", std::nullopt},
        {"how to creating a community repository correct way", Where{1, 0}},
        {"what is the best way", std::nullopt},
        // a clause asking how, of the thing told before
        {"local module still shows old code, how does loading work", Where{3, 1}},
        {"my oven is new, how does baking work?", std::nullopt},
        {"we made a community repository yesterday, how does sharing work?", std::nullopt},
        // one step of a process, and what users get once merged
        {"tell me step of the pellax process for making a module", Where{3, 0}},
        {"my PR got merged, do users get it now?", Where{7, 0}},
        {"how do users get it?", std::nullopt},
        {"merge xong rồi mọi người dùng được chưa", Where{7, 0}},
        {"mọi người dùng được tác nhân không", std::nullopt},
        {"mô-đun chạy trên máy thì quib đọc nó kiểu gì", Where{3, 1}},
        // "so it is ...?" after what another did asks it
        {"the AI judge said my agent passed, so it is approved?", Where{6, 2}},
        {"the judge passed my cake, so it is approved?", std::nullopt},
        {"the weather was bad so it is cancelled?", std::nullopt},
        // a span closing the question
        {"steps for pellax module building, from brief to done?", Where{3, 0}},
        // "that repository" after what goes in one
        {"We have set up a new community for our sales office, and my manager says it needs a repo for its agents. "
         "I have never done this before and I am scared to break something. What's the way to get that repository "
         "created?",
         Where{1, 0}},
        // the contents of a report, named alone or held "in it"
        {"what should a bug report have in it", Where{6, 1}},
        {"wat should bug report have", Where{6, 1}},
        {"details for a debug report?", Where{6, 1}},
        {"what details for a birthday party?", std::nullopt},
        {"mở phần bài học cho nhóm thế nào", Where{1, 2}},
        {"so merged means it is live for everyone?", Where{7, 0}},
        // a spreadsheet is data
        {"I have a spreadsheet of customer names for the pilot. Where should this stuff be kept?", Where{4, 0}},
        {"we keep a spreadsheet of pilot contacts, where should it be stored?", Where{4, 0}},
        {"can I export the scoreboard to a spreadsheet?", std::nullopt},
        {"where do I find the spreadsheet?", std::nullopt},
        // understood, then told
        {"got it, the agent is running now", std::nullopt},
        {"à hiểu rồi, mô-đun được tải cục bộ", std::nullopt},
        {"ok got it, how does quib load a local module then?", Where{3, 1}},
        // "cn" typed for can
        {"who cn reviw my work", Where{6, 0}},
        {"họp vào cn tuần này không", std::nullopt},
        // short and slipped forms learners type
        {"how do i mak a new agent in the repo", Where{5, 0}},
        {"how do i mak pancakes", std::nullopt},
        {"what do I jot down in a debug report", Where{6, 1}},
        {"my agent is work or stopped, how to see?", Where{5, 2}},
        {"how i can check agent is work now or is stop", Where{5, 2}},
        {"is work fun for you?", std::nullopt},
        {"làm kho mã cho cộng đồng mới ntn", Where{1, 0}},
        {"phiên bản mới làm hỏng quy trìn thì sao", Where{7, 1}},
        {"quy trin nấu phở thế nào", std::nullopt},
        // "walk me through" alone, and when the learner would do it
        {"walk me through making a module the pellax way", Where{3, 0}},
        {"walk me through the city", std::nullopt},
        {"how do i put together a module with pellax", Where{3, 0}},
        {"how can i keep my draft private until finished", Where{4, 1}},
        {"can I review my own work if nobody else is around?", Where{6, 0}},
        {"can I take the day off if nobody minds?", std::nullopt},
        // an agent that is on is running
        {"làm sao biết con bot đang bật hay tắt vậy", Where{5, 2}},
        {"training đang bật chưa", std::nullopt},
        // "but what ..." asks after what is told
        {"At the planning call our coach said the repo needs northstar, roadmap and scoreboard notes, and the call "
         "ended before he explained. I have created all three but what should go in each of them?",
         Where{2, 0}},
        {"I like pizza but what is a good topping?", std::nullopt},
        // a note called a doc, "vt" typed for viết
        {"what goes in the scoreboard doc?", Where{2, 0}},
        {"how do I write the design doc?", std::nullopt},
        {"demo xong rồi, vt đề bài phát triển kiểu gì", Where{2, 2}},
        // the steps asked of what was told, not of a process
        {"Nhóm mình cần đổi tên một cột trong cơ sở dữ liệu. Chưa làm bao giờ, phải làm theo các bước thế nào cho an "
         "toàn?",
         Where{4, 2}},
        {"please explain the step for making a module by pellax way", Where{3, 0}},
        {"please explain the steps for baking bread", std::nullopt},
        // a final e left off a word of the forms
        {"what should i writ in a debug report", Where{6, 1}},
        {"merge vào repo rồi, mn dùng được chưa", Where{7, 0}},
        {"mn dùng được app trên điện thoại không", std::nullopt},
        {"có cài được mô-đun từ cửa hàng ứng dụng chưa", Where{3, 2}},
        {"cửa hàng ứng dụng trên điện thoại ở đâu", std::nullopt},
        // "else" after the word that asks; a person named without its article; alive for running; what members
        // see once merged; where a thing is turned on asks how
        {"who else can review my work?", Where{6, 0}},
        {"what else should an agent have", Where{5, 1}},
        {"who else is at the party tonight?", std::nullopt},
        {"can an ai judge approve my agent instead of person?", Where{6, 2}},
        {"can people approve the agent instead of ai judge?", std::nullopt},
        {"how do i know the agent is alive", Where{5, 2}},
        {"merged my pr, can members see it now", Where{7, 0}},
        {"can members see my photos?", std::nullopt},
        {"where do i turn on training?", Where{1, 2}},
        {"where do i turn on dark mode?", std::nullopt},
        // "so it approved?" with its "is" left out
        {"ai judge say agent pass the checks, so it approved?", Where{6, 2}},
        {"the judge tasted my cake, so it approved?", std::nullopt},
        // an invite carried over, a db migration, a bug written up, a walk through the steps; merged in, users
        // seeing it at once, "coi như" for means, the lessons part turned on
        {"does my invite carry over to the other communities?", Where{1, 1}},
        {"does the warranty carry over to the new owner?", std::nullopt},
        {"how should we run a db migration", Where{4, 2}},
        {"what do i put in when i write up a bug", Where{6, 1}},
        {"how do i write up a bug in my novel", std::nullopt},
        {"building a module with the pellax process; walk me through it?", Where{3, 0}},
        {"my family garden - walk me through it", std::nullopt},
        {"mình ghép vào nhánh chính rồi, người dùng thấy ngay chưa", Where{7, 0}},
        {"merge xong coi như chạy thật chưa", Where{7, 0}},
        {"bật phần bài học cho cộng đồng thế nào", Where{1, 2}},
        // undoing, hiding, or turning the other way what was asked before in these words
        {"If I am removing a member from Quib, do they lose access to our other communities too?", std::nullopt},
        {"How do I hide the Agents section so my coworkers can't see it?", std::nullopt},
        {"We have a developer spec already, how do I turn it into a demo video?", std::nullopt},
        // a module read off the learner's own machine, "instead a human" with its "of" left out
        {"how does quib read a module off my own machine?", Where{3, 1}},
        {"how do i get the stain off my shirt", std::nullopt},
        {"can the ai judge approve the agent instead a human?", Where{6, 2}},
        // an AI that grades and then approves
        {"AI chấm rồi duyệt tác nhân luôn được không?", Where{6, 2}},
        // thanks before what was done tells it; buying is no customizing
        {"thanks, I turned on Training for our community", std::nullopt},
        {"cảm ơn anh, em tạo được tác nhân trong kho mã rồi", std::nullopt},
        {"thanks, how do I enable Training for a community?", Where{1, 2}},
        {"Another company wants to buy this training, how do they do that?", std::nullopt},
        // "what information do I put" asks which, not where data goes
        {"my form module crashes when I press save, I must report it, what information do I need to put?", Where{6, 1}},
        {"I press save and the module crashed. what information should I put?", Where{6, 1}},
        {"what is the best place to store data?", Where{4, 0}},
        // "không giúp được gì" (did not help at all) asks nothing; rights in the learner's own community
        {"câu trả lời không giúp được gì cả", std::nullopt},
        {"Does inviting someone to Quib give them editing rights in our community? My deputy needs to change settings",
         std::nullopt},
        // the workflow that stops working, what users have seen
        {"new version came and the workflow stop working, what we do?", Where{7, 1}},
        {"ghép code rồi thì người dùng đã thấy chưa", Where{7, 0}},
        // whom it is asked of called first, the lessons feature turned on, a half-finished write-up
        {"chị ơi bật phần Training cho cộng đồng ở đâu vậy", Where{1, 2}},
        {"anh ơi, hôm nay trời đẹp quá", std::nullopt},
        {"bật tính năng bài học cho cộng đồng thế nào", Where{1, 2}},
        {"how do i keep my half-finished write-up away from others?", Where{4, 1}},
        // "ai được duyệt" asks who may approve it
        {"em tự làm xong, ai được duyệt giúp em? em tự duyệt được không?", Where{6, 0}},
        {"AI được tự duyệt agent của mình không?", Where{6, 2}},
        // where to look whether it runs asks how to know it, not where it is
        {"tác nhân của em đang chạy hay dừng rồi, xem ở đâu ạ", Where{5, 2}},
        {"con bot của nhóm đang chạy hay chết rồi, xem ở đâu vậy", Where{5, 2}},
        {"xe buýt đang chạy hay dừng rồi, xem ở đâu vậy", std::nullopt},
        // a good or correct place asks where; hidden agents are looked for; "does that person" asks
        {"where is a good place to keep our data?", Where{4, 0}},
        {"where is the correct place for storing community data", Where{4, 0}},
        {"where is a good place to park my car", std::nullopt},
        {"My boss says to open the AI helpers section but the sidebar shows nothing. where are they hide?",
         Where{0, 0}},
        {"if i send an invite to my friend does that person get into the other communities too or only one",
         Where{1, 1}},
        {"the module that does that job keeps failing in our other communities", std::nullopt},
        // a wrecked workflow, a half-written doc; what the schema is asks no change of it
        {"the new release wrecked our process, how do we roll it back", Where{7, 1}},
        {"I have a half-written doc nobody should see yet, how do I protect it?", Where{4, 1}},
        {"luoc do co so du lieu la gi", std::nullopt},
        {"các bước làm mô-đun theo quy trình Pellax là gì", Where{3, 0}},
        // where things are kept asks where they are, and where data is kept where to store it; "mn" called
        // after the question; a printer is no agent
        {"where are the agents kept", Where{0, 0}},
        {"where is our data kept?", Where{4, 0}},
        {"giờ cài mô-đun trên store được chưa vậy mn", Where{3, 2}},
        {"làm sao biết máy in đang chạy", std::nullopt},
        // a code store, the training feature, people able to use it, a missing section, the goal, plan and
        // metrics notes
        {"how can we set up a code store for the community", Where{1, 0}},
        {"where do i switch on the training feature", Where{1, 2}},
        {"merge rồi thì người ta dùng được chưa", Where{7, 0}},
        {"the agents section is missing from my sidebar?", Where{0, 0}},
        {"my cat is missing", std::nullopt},
        {"what do I put in the goal, plan and metrics notes?", Where{2, 0}},
        // an "it" that points at nothing; the learner's company holds the communities
        {"We care about privacy. Is it okay to keep our files on my own Google Drive?", Where{4, 0}},
        {"My son got a puppy. Is it fine to keep it on my personal drive?", std::nullopt},
        {"if I invite a colleague to Quib, can she go into the other community of our company?", Where{1, 1}},
        // the info a report needs; telling what was done, in English and Vietnamese; a person in the agent's place
        {"bug report: what info do you need from me?", Where{6, 1}},
        {"ok I enabled Training for our team, just wanted to let you know it works now", std::nullopt},
        {"I just wanted to say, how do I enable Training for a community", Where{1, 2}},
        {"ok đã mời bạn mình vào Quib xong", std::nullopt},
        {"What knowledge and tools should an intern get in their first month?", std::nullopt},
        {"I'm explaining Quib to my manager and I mix up the chat ones, the tool ones and the AI ones. How do they "
         "differ?",
         Where{0, 2}},
        // meant to keep; the one called after a Vietnamese question, and no "ảnh" (photo) taken for it
        {"where are we meant to keep our project's data?", Where{4, 0}},
        {"Chủ cộng đồng bật phần Training ở đâu vậy anh?", Where{1, 2}},
        {"bật khóa học cho nhóm ở đâu vậy ad", Where{1, 2}},
        {"Tạo kho ảnh cho cộng đồng thế nào?", std::nullopt},
        // the old version, Quib itself installed; "đúng không" asks whether; hidden agents; a version of their own
        {"Nếu phiên bản cũ làm hỏng bản mới thì sao?", std::nullopt},
        {"Có cài Quib từ App Store được chưa?", std::nullopt},
        {"merge xong rồi là chạy thật rồi đúng không?", Where{7, 0}},
        {"i can't see the agents anywhere, where they hide in quib?", Where{0, 0}},
        {"can a partner community make their own version of the lessons?", Where{7, 2}},
        {"I merged my branch, can people use it now?", Where{7, 0}},
        // approving what was built asks who reviews it; an AI that lets the agent through; a demo turned into a
        // thing the course does not know
        {"who is allowed to approve what i built?", Where{6, 0}},
        {"AI chấm rồi cho qua tác nhân được không", Where{6, 2}},
        {"I must prepare slides for the investors from our demo, how do I turn a demo into a pitch deck?",
         std::nullopt},
        {"we showed a demo and people liked it, how do i turn it into a proper brief", Where{2, 2}},
        // "quick q" opens a question; a build spec is the brief; "hay còn phải làm gì nữa" offers the other case
        {"quick q: does an invite to one team let the person into the other teams as well", Where{1, 1}},
        {"how do i convert the mockup into a build spec?", Where{2, 2}},
        {"merge xong thì người dùng thấy luôn hả hay còn phải làm gì nữa", Where{7, 0}},
        // "nằm ở đâu hết" asks where, after a clause that only tells the learner is new
        {"em mới vào Quib, không thấy mấy cái agent nằm ở đâu hết, giúp em với", Where{0, 0}},
        // "cho đúng quy trình" asks the steps of what was told before, not the Pellax process; "xong rồi
        // ... phải không" asks whether yet, though not "chấm rồi duyệt được không" (then, may it)
        {"Mình cần đổi tên cột trong database, làm sao cho đúng quy trình vậy?", Where{4, 2}},
        {"Làm theo quy trình Pellax để xây mô-đun thế nào?", Where{3, 0}},
        {"merge rồi là chạy thật phải không", Where{7, 0}},
        {"cho AI chấm rồi duyệt luôn agent được không", Where{6, 2}},
        // a closing "before merge" says when; "X = ?" asks what X is; "ppl"; what an agent does other than run
        {"who gets to check my pull request before merge?", Where{6, 0}},
        {"community = ? is it like a workspace", Where{0, 1}},
        {"weather = ?", std::nullopt},
        {"can an invite let ppl see other communities", Where{1, 1}},
        {"how can I tell if my bot is making things up in its replies", std::nullopt},
        {"how can i check whether my agent is giving people wrong facts", std::nullopt},
        {"how do I know if my agent is actually working", Where{5, 2}},
        // "sorry for ... question but" opens; whether another account may approve the learner's own work asks who
        // may review it, though not of a thing that reviews nothing
        {"sorry for dumb question but channel and module differ how?", Where{0, 2}},
        {"can my alt account approve my own pr?", Where{6, 0}},
        {"can my dog check my code", std::nullopt},
        // "khai báo" (declare) creates; "không ai đọc được" (nobody can read it) keeps it private
        {"Khai báo tác nhân trong kho mã thế nào?", Where{5, 0}},
        {"bản nháp này làm sao cho không ai đọc được", Where{4, 1}},
        // "is off" tells how things are, and asks no switching off; a git repo is a repository
        {"we own the community and our members see no lessons. Training is off maybe, how to activate?", Where{1, 2}},
        {"my only teammate is off today, could I approve it with my second account or who else may review my work?",
         Where{6, 0}},
        {"how do I switch Training off", std::nullopt},
        {"where are the steps for making a git repo for the team?", Where{1, 0}},
        // a closing "all good" tells; approving the learner's change is reviewing it
        {"ok I invited my coworker to Quib, all good", std::nullopt},
        {"done, I enabled Training for the community, all set now", std::nullopt},
        {"who may approve my change", Where{6, 0}},
        // an agent turned on runs; a freelancer is someone; undoing a release that broke the work; what a note is for
        {"is our helper actually turned on?", Where{5, 2}},
        {"If I invite a freelancer to Quib for one task, will he see the other communities?", Where{1, 1}},
        {"we shipped the new version and it broke how people work, how do I revert it", Where{7, 1}},
        {"how do I revert a change I merged", std::nullopt},
        {"what is the northstar note for", Where{2, 0}},
        {"what is the scoreboard at my gym for", std::nullopt},
        // data the learner collects is data, though not a pet; closing cheers tell; what an agent gets access to is
        // what it has; "nó" after "merge" is what was merged
        {"We're about to start collecting survey answers. Where should we store that data?", Where{4, 0}},
        {"We adopted a kitten. Where should we keep it?", std::nullopt},
        {"OK the helper is running again, cheers", std::nullopt},
        {"module loads locally for me now, no questions", std::nullopt},
        {"what permisions should my agent get access to", Where{5, 1}},
        {"merge xong thì nó chạy thật chưa vậy", Where{7, 0}},
        // a module installed "trên cửa hàng" comes from it, though one sold there does not; "kho ứng dụng" is the
        // store; Quib itself installed from it is no module
        {"hôm nay cài mô-đun trên cửa hàng được chưa", Where{3, 2}},
        {"Có bán mô-đun trên cửa hàng được không?", std::nullopt},
        {"tải mô-đun từ kho ứng dụng được chưa ạ", Where{3, 2}},
        {"có cài Quib từ kho ứng dụng được chưa", std::nullopt},
        {"Can the store install Quib itself on my laptop?", std::nullopt},
        // checking and approving is reviewing; users able to use it ("xài được") is live; a half-finished thing is
        // a draft, though a half-finished module still loads
        {"who checks and approves the stuff I made", Where{6, 0}},
        {"merge rồi thì người dùng xài được chưa", Where{7, 0}},
        {"I have a half-finished post with names in it, how do I keep it safe until it is ready?", Where{4, 1}},
        {"my module is half finished, how do I load it locally?", Where{3, 1}},
        // how one note differs from another the question names, though not from something else; another account
        // doing the review asks who may
        {"what is the northstar for? how is it different from the roadmaap one", Where{2, 0}},
        {"what is the roadmap for, and how is it different from a gantt chart?", std::nullopt},
        {"I made the module myself, can a coworker do the review?", Where{6, 0}},
        {"can my dog do the review?", std::nullopt},
        // a course thing compared with another that the everyday forms read as the same thing
        {"difference between a channel and a chat room?", std::nullopt},
        {"what's the difference between a plugin, a chat room and a bot", Where{0, 2}},
    };
    return table;
}

struct Tally {
    int answered = 0;
    int suggested = 0;
    int wrong = 0;
    int total = 0;
};

Tally measure(const QuibCourse& course, const std::vector<Phrasing>& table, bool vi) {
    Tally t;
    for (const Phrasing& p : table) {
        SCOPED_TRACE(p.typed.toStdString() + (vi ? " (Vietnamese face)" : " (English face)"));
        const auto hit = course.search(p.typed, vi);
        const auto suggested = course.suggestion(p.typed, vi);
        const auto is = [&](const std::optional<QuibCourse::Hit>& h) {
            return h && p.expected && h->lesson == p.expected->lesson && h->index == p.expected->index;
        };
        if (p.expected) {
            ++t.total;
            t.answered += is(hit);
            t.suggested += is(suggested);
            t.wrong += (hit && !is(hit)) || (suggested && !is(suggested));
            if (p.offered)
                EXPECT_TRUE(is(suggested)) << (hit ? "answered" : "not offered");
            else
                EXPECT_TRUE(is(hit)) << (hit ? "answered another" : suggested ? "only suggested" : "not answered");
        } else {
            t.wrong += hit || suggested;
            EXPECT_FALSE(hit.has_value()) << "answered lesson " << hit->lesson << " index " << hit->index;
            EXPECT_FALSE(suggested.has_value()) << "suggested lesson " << suggested->lesson;
        }
    }
    return t;
}

}  // namespace

TEST(CourseSearch, LearnersOwnWords) {
    const QuibCourse& course = shipped();
    for (bool vi : {false, true}) {
        for (const auto* table : {&englishPhrasings(), &vietnamesePhrasings()}) {
            const Tally t = measure(course, *table, vi);
            std::printf("%s phrasings, %s face: %d of %d answered, %d only suggested, %d wrong\n",
                        table == &englishPhrasings() ? "English" : "Vietnamese", vi ? "Vietnamese" : "English",
                        t.answered, t.total, t.suggested, t.wrong);
        }
    }
}

// Without its accents a Vietnamese "đăng" (post) is the "đang" of "đang chạy"
// (is running): letting the agent post straight away asks nothing of whether
// it runs.
TEST(CourseSearch, PostingIsNotRunning) {
    const QuibCourse& course = shipped();
    for (const char* text :
         {"khach doi bo buoc duyet, cho agent dang thang thi lam sao", "cho agent đăng thẳng thì làm sao"}) {
        for (bool vi : {false, true}) {
            SCOPED_TRACE(std::string(text) + (vi ? " (Vietnamese face)" : " (English face)"));
            const auto hit = course.search(QString::fromUtf8(text), vi);
            EXPECT_FALSE(hit && hit->lesson == 5 && hit->index == 2);
        }
    }
}

// A question asked the other way round, or undoing what it does, is not
// that question.
TEST(CourseSearch, TheOppositeIsNotAnswered) {
    for (const char* text : {"How do I turn a development brief back into a demo?",
                             "làm sao chuyển đề bài phát triển ngược lại thành demo",
                             "how do i unload a module i loaded locally", "how do i disable training for a community"})
        for (bool vi : {false, true}) {
            SCOPED_TRACE(text);
            EXPECT_FALSE(shipped().search(QString::fromUtf8(text), vi).has_value());
        }
    EXPECT_TRUE(shipped().search(QStringLiteral("how do I turn my demo into a brief"), false).has_value());
}

namespace {

// Lower case, accents dropped, split where the matcher splits.
QStringList foldedWords(const QString& text) {
    QString plain;
    for (QChar c : text.toLower().normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            plain.append(c == QChar(0x0111) ? QChar(u'd') : c);
    QStringList out;
    QString word;
    for (QChar c : plain + u' ') {
        if (c.isLetterOrNumber()) {
            word.append(c);
        } else if (!word.isEmpty()) {
            out.append(word);
            word.clear();
        }
    }
    return out;
}

}  // namespace

// The everyday forms name only words the course's questions use, so that a
// slip in the table cannot quietly lead nowhere; written in NFC, one form a
// line.
TEST(CourseSearch, EverydayFormsNameTheCoursesWords) {
    const QuibCourse& course = shipped();
    QSet<QString> used;
    for (const auto& lesson : course.lessons)
        for (bool vi : {false, true})
            for (const auto& faq : lesson.copy(vi).faqs)
                for (const QString& w : foldedWords(faq.question))
                    used.insert(w);
    QFile file(QStringLiteral(PELLAX_SOURCE_DIR "/data/course/words.tsv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    int forms = 0;
    // A form written twice, or longer than the search reads, never acts.
    QSet<QString> written;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(line, line.normalized(QString::NormalizationForm_C));
        const QStringList parts = line.split(u'\t');
        ASSERT_EQ(parts.size(), 2);
        const QStringList form = foldedWords(parts[0]);
        EXPECT_FALSE(form.isEmpty());
        EXPECT_LE(form.size(), 5);
        EXPECT_FALSE(written.contains(form.join(u' ')));
        written.insert(form.join(u' '));
        for (const QString& reading : parts[1].split(u'|')) {
            const QStringList words = foldedWords(reading);
            EXPECT_FALSE(words.isEmpty());
            for (const QString& w : words)
                EXPECT_TRUE(used.contains(w)) << w.toStdString();
        }
        ++forms;
    }
    EXPECT_GT(forms, 0);
}
