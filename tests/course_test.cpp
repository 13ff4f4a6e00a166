/*
 * Tests the course parser twice over: against lesson texts built here, and against the course
 * embedded in the program. The parse tests start from eight well-formed lessons, damage one detail
 * at a time and check whether the parser still returns a course. The byte test does the same one
 * level down, on the JSON array of strings that carries the lessons. The shipped tests then pin
 * titles, questions, text sizes and wording of the embedded course, so editing its texts can mean
 * editing the tables here too.
 */
#include "course/QuibCourse.h"
#include "platform/EmbeddedSection.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <functional>

namespace {

// A well-formed lesson: 23 blocks, as the parser expects them.
QStringList lessonBlocks(int n) {
    // The block order is what the rest of the tests index into: 0 title, 1 to 11 the English half,
    // 12 to 22 the Vietnamese half. Within a half come heading, overview, task, check, three
    // question and answer pairs, then source, so the English task is block 3 and the Vietnamese
    // one block 14.
    const QString k = QString::number(n);
    return {
        "# Lesson " + k + " · Bài " + k,
        "## en",
        "Overview " + k + ".",
        "Try it. Open the page.",
        "Check. You see it.",
        "Where is it?",
        "Here.",
        "What is it?",
        "A thing.",
        "Why?",
        "Because.",
        "Source. Guide",
        "## vi",
        "Tổng quan " + k + ".",
        "Thử làm. Mở trang.",
        "Kiểm tra. Bạn thấy nó.",
        "Nó ở đâu?",
        "Ở đây.",
        "Nó là gì?",
        "Một thứ.",
        "Tại sao?",
        "Vì thế.",
        "Nguồn. Hướng dẫn",
    };
}

// One empty line between blocks and a single line feed at the end give the canonical text. Rows
// that test other spacing edit this result afterwards.
QString join(const QStringList& blocks) {
    return blocks.join(QStringLiteral("\n\n")) + "\n";
}

// Eight is the count the parser accepts; the rows with seven and nine lessons below are both
// expected to fail.
QStringList goodCourse() {
    QStringList texts;
    for (int n = 1; n <= 8; ++n)
        texts.append(join(lessonBlocks(n)));
    return texts;
}

// Pads a lesson's overview so the whole text is exactly `bytes` UTF-8 bytes.
QString lessonOfBytes(qsizetype bytes) {
    // The overview takes the padding because it is free text with no prefix to match. Each 'a' is
    // one byte in UTF-8, so adding bytes - base of them hits the size exactly; bytes must not be
    // below the size of the plain lesson.
    QStringList blocks = lessonBlocks(1);
    const qsizetype base = join(blocks).toUtf8().size();
    blocks[2] += QString(bytes - base, QLatin1Char('a'));
    return join(blocks);
}

// One row of the layout table: change edits a good course in place, and loads says whether the
// parser should still return a course. The name is printed when the row fails.
struct Case {
    const char* name;
    std::function<void(QStringList&)> change;
    bool loads;
};

// Swaps a single block of lesson 1 and keeps the count at 23, so a row built on it differs from a
// good lesson in that block alone.
QStringList with(int blockIndex, const QString& text) {
    QStringList blocks = lessonBlocks(1);
    blocks[blockIndex] = text;
    return blocks;
}

}  // namespace

// Rows often come in pairs on either side of a limit: "Try it. " alone fails while "Try it. x"
// loads, "?" fails while "a?" loads, and 49,152 bytes load while 49,153 do not. When a rule
// changes, move both rows of its pair.
TEST(QuibCourseParse, LayoutRules) {
    const std::vector<Case> cases = {
        {"well formed", [](QStringList&) {}, true},
        {"CR LF line ends", [](QStringList& t) { t[0].replace("\n", "\r\n"); }, true},
        {"leading and trailing blank lines", [](QStringList& t) { t[3] = "\n\n\n" + t[3] + "\n\n\u2028"; }, true},
        {"three LFs between blocks", [](QStringList& t) { t[0].replace("## en\n\n", "## en\n\n\n"); }, false},
        {"bare task prefix", [](QStringList& t) { t[0] = join(with(3, "Try it. ")); }, false},
        {"task prefix and one character", [](QStringList& t) { t[0] = join(with(3, "Try it. x")); }, true},
        {"bare check prefix", [](QStringList& t) { t[0] = join(with(4, "Check. ")); }, false},
        {"bare source prefix", [](QStringList& t) { t[0] = join(with(11, "Source. ")); }, false},
        {"bare Vietnamese task prefix", [](QStringList& t) { t[0] = join(with(14, "Thử làm. ")); }, false},
        {"decomposed Vietnamese prefix",
         [](QStringList& t) {
             // Form D splits letters such as "ử" into a base letter and combining marks. The row
             // expects the prefix to match all the same, so comparing the raw characters with a
             // composed prefix would not be enough.
             t[0] = join(with(14, QString("Thử làm. Mở.").normalized(QString::NormalizationForm_D)));
         },
         true},
        {"English prefix in the Vietnamese half", [](QStringList& t) { t[0] = join(with(14, "Try it. Mở.")); }, false},
        {"lone question mark", [](QStringList& t) { t[0] = join(with(5, "?")); }, false},
        {"one letter and a question mark", [](QStringList& t) { t[0] = join(with(5, "a?")); }, true},
        {"question without a question mark", [](QStringList& t) { t[0] = join(with(7, "What is it.")); }, false},
        {"question mark under a combining accent", [](QStringList& t) { t[0] = join(with(9, "Why?\u0301")); }, false},
        {"title with two separators", [](QStringList& t) { t[0] = join(with(0, "# A · B · C")); }, false},
        {"title with no separator", [](QStringList& t) { t[0] = join(with(0, "# A and B")); }, false},
        {"title with spaces around both parts", [](QStringList& t) { t[0] = join(with(0, "#   A  \t ·   B  ")); },
         true},
        {"empty English title", [](QStringList& t) { t[0] = join(with(0, "#  · B")); }, false},
        {"heading without its space", [](QStringList& t) { t[0] = join(with(0, "#A · B")); }, false},
        {"trailing space after the en heading", [](QStringList& t) { t[0] = join(with(1, "## en ")); }, false},
        {"vi heading misplaced", [](QStringList& t) { t[0] = join(with(12, "## en")); }, false},
        {"a block of spaces and tabs", [](QStringList& t) { t[0] = join(with(6, " \t\u00A0")); }, false},
        {"a block with a line break", [](QStringList& t) { t[0] = join(with(6, "Here.\nThere.")); }, false},
        {"a block with a line separator", [](QStringList& t) { t[0] = join(with(6, "Here.\u2028There.")); }, false},
        {"a NUL character", [](QStringList& t) { t[0] = join(with(6, QString("Here") + QChar(0) + ".")); }, false},
        {"22 blocks",
         [](QStringList& t) {
             // Removing block 10, the third English answer, leaves 22 blocks and moves the later
             // ones up by one, so the source line lands where an answer belongs.
             QStringList b = lessonBlocks(1);
             b.removeAt(10);
             t[0] = join(b);
         },
         false},
        {"24 blocks",
         [](QStringList& t) {
             // The first 23 blocks stay valid here, so it is the extra one at the end that has to
             // make the parser refuse the lesson.
             QStringList b = lessonBlocks(1);
             b.append("Extra.");
             t[0] = join(b);
         },
         false},
        {"a lesson of 49,152 bytes", [](QStringList& t) { t[0] = lessonOfBytes(49152); }, true},
        {"a lesson of 49,153 bytes", [](QStringList& t) { t[0] = lessonOfBytes(49153); }, false},
        {"seven lessons", [](QStringList& t) { t.removeLast(); }, false},
        {"nine lessons", [](QStringList& t) { t.append(t[0]); }, false},
        {"one bad lesson among eight", [](QStringList& t) { t[7] = join(with(5, "?")); }, false},
    };
    for (const Case& c : cases) {
        // Each row gets a fresh course because change edits the list in place; sharing one would
        // carry the damage into the rows after it.
        QStringList texts = goodCourse();
        c.change(texts);
        const auto course = QuibCourse::fromMarkdown(texts);
        EXPECT_EQ(course.has_value(), c.loads) << c.name;
        // Rows that should fail leave the optional empty, so the lesson count is read only when
        // there is a course.
        if (course) {
            EXPECT_EQ(course->lessons.size(), 8) << c.name;
        }
    }
}

TEST(QuibCourseParse, FieldsKeepTheirPrefixes) {
    QStringList texts = goodCourse();
    // Extra spaces surround both titles, so the checks below show that the parts are trimmed as
    // well as split at the separator.
    texts[0] = join(with(0, "#   A  · B   "));
    const auto course = QuibCourse::fromMarkdown(texts);
    ASSERT_TRUE(course);
    // copy(false) gives the English half and copy(true) the Vietnamese one. Both are references
    // into course, which has to outlive them.
    const auto& en = course->lessons[0].copy(false);
    const auto& vi = course->lessons[0].copy(true);
    EXPECT_EQ(en.title, "A");
    EXPECT_EQ(vi.title, "B");
    // The prefix stays part of the stored field. Code that shows or reads out a task gets "Try it.
    // " with it and must not add it again.
    EXPECT_EQ(en.task, "Try it. Open the page.");
    EXPECT_EQ(en.proof, "Check. You see it.");
    EXPECT_EQ(en.source, "Source. Guide");
    // The size is asserted first because the next lines index up to faqs[2], which holds blocks 9
    // and 10 of the English half.
    ASSERT_EQ(en.faqs.size(), 3);
    EXPECT_EQ(en.faqs[2].question, "Why?");
    EXPECT_EQ(en.faqs[2].answer, "Because.");
    EXPECT_EQ(vi.faqs[0].question, "Nó ở đâu?");
    EXPECT_EQ(vi.source, "Nguồn. Hướng dẫn");
}

TEST(QuibCourseParse, SectionBytes) {
    // The compact form starts with [ and a quote, then the first lesson's "# ". The rows below
    // rely on those offsets: index 1 is just inside the bracket, and index 3 is the space after
    // the hash.
    const QByteArray good = QJsonDocument(QJsonArray::fromStringList(goodCourse())).toJson(QJsonDocument::Compact);
    struct DataCase {
        const char* name;
        QByteArray data;
        bool loads;
    };
    QByteArray padded = good;
    // Fills up to exactly maxSectionBytes with spaces after the closing bracket, which JSON
    // allows. The good array must therefore be smaller than the limit. One more space makes the
    // row that is one byte too long.
    padded.append(QByteArray(QuibCourse::maxSectionBytes - good.size(), ' '));
    const std::vector<DataCase> cases = {
        {"compact array", good, true},
        {"524,288 bytes with white space", padded, true},
        {"524,289 bytes", padded + " ", false},
        {"no bytes", QByteArray(), false},
        {"not JSON", "lessons", false},
        {"an object", R"({"lessons":[]})", false},
        {"a number among the strings", QByteArray(good).replace(1, 0, "1,"), false},
        {"invalid UTF-8", QByteArray(good).replace(3, 1, "\xff"), false},
    };
    for (const DataCase& c : cases)
        EXPECT_EQ(QuibCourse::fromData(c.data).has_value(), c.loads) << c.name;
}

TEST(QuibCourseShipped, TitlesAndQuestions) {
    // Indexed by lesson, then language, with 0 for English and 1 for Vietnamese. The questions
    // table adds the question number between the two.
    const char* titles[8][2] = {
        {"Navigate Quib", "Làm quen với Quib"},        {"Create a community", "Tạo cộng đồng"},
        {"Design the workflow", "Thiết kế quy trình"}, {"Build a module", "Xây dựng mô-đun"},
        {"Data and permissions", "Dữ liệu và quyền"},  {"Create an agent", "Tạo tác nhân AI"},
        {"Test and improve", "Kiểm thử và cải tiến"},  {"Release and teach", "Phát hành và hướng dẫn"},
    };
    const char* questions[8][3][2] = {
        {{"Where do I find Agents?", "Tìm mục Agents ở đâu?"},
         {"What is a community?", "Cộng đồng là gì?"},
         {"What is the difference between a channel, module and agent?",
          "Kênh, mô-đun và tác nhân khác nhau thế nào?"}},
        {{"How do I create a community repository?", "Tạo kho mã cho cộng đồng như thế nào?"},
         {"Does inviting someone to Quib grant them access to another community?",
          "Mời ai đó vào Quib có cho họ quyền vào cộng đồng khác không?"},
         {"How do I enable Training for a community?", "Làm sao bật Đào tạo cho cộng đồng?"}},
        {{"What belongs in NORTHSTAR, ROADMAP and SCOREBOARD?", "Nên ghi gì trong NORTHSTAR, ROADMAP và SCOREBOARD?"},
         {"What if a partner asks for automatic publishing?", "Nếu đối tác muốn tự động đăng câu trả lời thì sao?"},
         {"How do I turn a demo into a development brief?", "Làm sao chuyển demo thành đề bài phát triển?"}},
        {{"How do I build a module using the Pellax process?", "Xây dựng mô-đun theo quy trình Pellax thế nào?"},
         {"How does Quib load a local module?", "Quib tải mô-đun cục bộ bằng cách nào?"},
         {"Can I install a module from the store today?", "Có thể cài mô-đun từ cửa hàng ngay chưa?"}},
        {{"Where should we store data?", "Nên lưu dữ liệu ở đâu?"},
         {"How do I protect a private draft?", "Bảo vệ bản nháp riêng tư thế nào?"},
         {"How do I change the database schema?", "Thay đổi lược đồ cơ sở dữ liệu thế nào?"}},
        {{"How do I create an agent in a repository?", "Tạo tác nhân AI trong kho mã thế nào?"},
         {"What knowledge and tools should an agent have?", "Tác nhân cần kiến thức và công cụ gì?"},
         {"How do I know the agent is running?", "Làm sao biết tác nhân đang chạy?"}},
        {{"Who can review my work?", "Ai có thể duyệt công việc của tôi?"},
         {"What goes in a debug report?", "Báo lỗi cần ghi những gì?"},
         {"Can an AI judge approve the agent?", "Có thể để AI tự duyệt tác nhân không?"}},
        {{"Is a merged change live?", "Mã đã ghép có nghĩa là đã chạy thật chưa?"},
         {"What if the new version breaks the workflow?", "Nếu phiên bản mới làm hỏng quy trình thì sao?"},
         {"How can another community customize this training?", "Cộng đồng khác tùy chỉnh khóa học này thế nào?"}},
    };
    const auto& course = QuibCourse::embedded();
    // The assertions on the course and on its eight lessons come before the loops because those
    // index without further checks.
    ASSERT_TRUE(course);
    ASSERT_EQ(course->lessons.size(), 8);
    for (int l = 0; l < 8; ++l) {
        const auto& lesson = course->lessons[l];
        EXPECT_EQ(lesson.en.title, QString::fromUtf8(titles[l][0]));
        EXPECT_EQ(lesson.vi.title, QString::fromUtf8(titles[l][1]));
        EXPECT_TRUE(lesson.en.task.startsWith("Try it. "));
        EXPECT_TRUE(lesson.vi.task.startsWith(QString::fromUtf8("Thử làm. ")));
        for (int q = 0; q < 3; ++q) {
            // The failure note prints lesson and question from zero with nothing between them, so
            // "52" means the third question of the sixth lesson.
            EXPECT_EQ(lesson.en.faqs[q].question, QString::fromUtf8(questions[l][q][0])) << l << q;
            EXPECT_EQ(lesson.vi.faqs[q].question, QString::fromUtf8(questions[l][q][1])) << l << q;
        }
    }
    // Repeats one question through copy(), where the loop used the en and vi members, to tie the
    // flag to the right half.
    EXPECT_EQ(course->lessons[5].copy(true).faqs[2].question, QString::fromUtf8("Làm sao biết tác nhân đang chạy?"));
    EXPECT_EQ(course->lessons[5].copy(false).faqs[2].question, "How do I know the agent is running?");
    // The same object every time: read once per process.
    EXPECT_EQ(&QuibCourse::embedded(), &course);
}

TEST(QuibCourseShipped, LessonTextsAreNfcAndWithinBounds) {
    const auto section = EmbeddedSection::quibCourse();
    ASSERT_TRUE(section);
    // Reads the raw strings of the section instead of the parsed course, because the parser trims
    // blank lines at the ends and the check on the final line feed needs the stored text.
    const QJsonArray texts = QJsonDocument::fromJson(*section).array();
    ASSERT_EQ(texts.size(), 8);
    for (const QJsonValue& value : texts) {
        const QString text = value.toString();
        const qsizetype bytes = text.toUtf8().size();
        // Both limits are inclusive and count UTF-8 bytes, not characters, so a Vietnamese letter
        // with marks weighs more than a plain one. They are far tighter than the 49,152 bytes the
        // parser takes.
        EXPECT_GE(bytes, 1975);
        EXPECT_LE(bytes, 3210);
        EXPECT_TRUE(text.endsWith("\n") && !text.endsWith("\n\n"));
        // A decomposed letter looks the same on screen but compares unequal to its composed form.
        // The first 40 characters are printed so that the title tells which lesson failed.
        EXPECT_EQ(text, text.normalized(QString::NormalizationForm_C)) << text.left(40).toStdString();
    }
}

// Nothing read aloud may look like a path or a command, except the one
// build-instructions address framed in lesson 2's first answer.
TEST(QuibCourseShipped, NoPathOrCommandFragments) {
    // These are plain substrings matched with case, so "/" also rules out harmless wording such as
    // "and/or".
    const QStringList fragments = {"/", "\\", ".md", ".pel", ".json", "python3", "community.cli", "hosted.source."};
    const QString framed = " pellax.example/build. ";
    const auto& course = QuibCourse::embedded();
    ASSERT_TRUE(course);
    for (int l = 0; l < 8; ++l) {
        for (bool vi : {false, true}) {
            const auto& half = course->lessons[l].copy(vi);
            QStringList texts = {half.title, half.overview, half.task, half.proof, half.source};
            for (int q = 0; q < 3; ++q) {
                QString answer = half.faqs[q].answer;
                // Lessons count from zero here, so l == 1 is lesson 2. The address must occur
                // once, with a space on each side, in both languages; it is then replaced by one
                // space so that the rest of the answer is still searched for fragments.
                if (l == 1 && q == 0) {
                    EXPECT_EQ(answer.count(framed), 1) << "lesson 2 answer 1, vi=" << vi;
                    answer.replace(framed, " ");
                }
                texts << half.faqs[q].question << answer;
            }
            for (const QString& text : texts)
                for (const QString& fragment : fragments)
                    EXPECT_FALSE(text.contains(fragment))
                        << "lesson " << l + 1 << " vi=" << vi << " has " << fragment.toStdString();
        }
    }
}
