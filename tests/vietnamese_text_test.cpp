/*
 * Checks the rows that VietnameseText::rows() returns, pairs of an English key and its Vietnamese
 * value, first for their form and then against a list of exact translations. The form tests walk
 * the rows themselves, where a repeated key is still visible. The exact test looks its keys up
 * through asMap(), where a repeat has already collapsed into one entry. The tests share no state
 * of their own and can run in any order. Failures name the text through shown(), since some rows
 * carry meaning in the spaces at their ends.
 */
#include "course/VietnameseText.h"

#include <gtest/gtest.h>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

// QHash::insert replaces the value of a key it already holds, so of two rows with one key the
// later would win here unnoticed. The test for distinct keys is what makes a lookup in this map
// unambiguous.
QHash<QString, QString> asMap() {
    QHash<QString, QString> map;
    for (const auto& [key, value] : VietnameseText::rows())
        map.insert(key, value);
    return map;
}

// Shows leading and trailing spaces in failure messages.
std::string shown(const QString& s) {
    // toStdString() gives UTF-8 in a type that a gtest message can stream; a QString cannot be
    // streamed into it directly.
    return ("\"" + s + "\"").toStdString();
}

TEST(VietnameseText, HoldsOneHundredEightyDistinctKeys) {
    const auto& rows = VietnameseText::rows();
    // This counts rows, not keys: 179 different keys and one repeat would pass here, which is why
    // the loop follows. The number has to change with each row added or removed.
    EXPECT_EQ(rows.size(), 180);
    QSet<QString> seen;
    for (const auto& [key, value] : rows) {
        // An EXPECT lets the loop go on, so one run names every repeated key.
        EXPECT_FALSE(seen.contains(key)) << "repeated key " << shown(key);
        seen.insert(key);
    }
}

TEST(VietnameseText, KeysAndValuesArePrecomposedAndTypographic) {
    for (const auto& [key, value] : VietnameseText::rows()) {
        for (const QString& text : {key, value}) {
            EXPECT_FALSE(text.isEmpty()) << "empty text for key " << shown(key);
            // In form C a letter such as ế is one code point. The same word written with combining
            // marks looks alike but compares unequal, so a lookup by such a key would miss its
            // row.
            EXPECT_EQ(text, text.normalized(QString::NormalizationForm_C)) << shown(text) << " is not NFC";
            // Apostrophes, quotation marks and ellipses are the typographic characters.
            EXPECT_FALSE(text.contains('\'')) << shown(text);
            EXPECT_FALSE(text.contains('"')) << shown(text);
            // Three full stops in a row are refused, while the single one that closes a sentence
            // passes.
            EXPECT_FALSE(text.contains(QStringLiteral("..."))) << shown(text);
        }
    }
}

TEST(VietnameseText, ValuesKeepTheShapeOfTheirKeys) {
    // A fragment that a screen joins to other text keeps its spaces, and a
    // sentence keeps its closing mark.
    const QString marks = QStringLiteral(" .?…”");
    for (const auto& [key, value] : VietnameseText::rows()) {
        // Compares two booleans: both texts start with a space or neither does. The number of
        // spaces is not compared.
        EXPECT_EQ(key.startsWith(' '), value.startsWith(' ')) << shown(key) << " -> " << shown(value);
        // back() needs a text that is not empty, so this test rests on the rule, checked in the
        // test before, that keys and values hold something.
        const QChar last = key.back();
        if (marks.contains(last)) {
            // The mark must be the very same character. "Ask in English…" ends in an ellipsis, so
            // "Hỏi bằng tiếng Việt…" has to; "Mic " ends in a space, and so does its value.
            EXPECT_EQ(value.back(), last) << shown(key) << " -> " << shown(value);
        } else {
            // The rule holds the other way too: a key without a closing mark, such as "Done", may
            // not gain one in translation.
            EXPECT_FALSE(marks.contains(value.back())) << shown(key) << " -> " << shown(value);
        }
    }
}

TEST(VietnameseText, TellingRowsHold) {
    const QHash<QString, QString> map = asMap();
    // Each text is a plain UTF-8 literal. Adjacent literals are joined into one, so a sentence
    // split over two source lines is still a single value.
    const std::pair<const char*, const char*> cases[] = {
        {"Listen", "Nghe"},
        {"Ask in English…", "Hỏi bằng tiếng Việt…"},
        {"Done", "Đóng"},
        {"Done speaking", "Nói xong"},
        {"Wait for Done", "Chờ Nói xong"},
        {"Check choice", "Kiểm tra"},
        {"s left", "giây còn lại"},
        {"Avatar, ", "Nhân vật, "},
        {"Background, ", "Phông nền, "},
        {"Topic  ·  ", "Chủ đề  ·  "},
        {"Mic ", "Mic "},
        {" · Speech ", " · Nhận dạng "},
        {" · use text", " · hãy nhập chữ"},
        {"Off · ", "Tắt · "},
        {"Mic requested · ", "Yêu cầu mic · "},
        {" This local practice grants no credit. I can’t verify lab completion.",
         " Bài thực hành trên máy không tính điểm. Tôi không thể xác nhận bạn đã hoàn thành bài thực hành."},
        {"Input redacted", "Đã ẩn nội dung"},
        {"Review rule", "Quy tắc duyệt"},
        {"Can I review my own change?", "Tôi có thể tự duyệt không?"},
        {"Choose a reviewer", "Chọn người duyệt"},
        {"The judge", "Bộ kiểm tra"},
        {"Greeting", "Lời chào"},
        {"Lesson help", "Trợ giúp"},
        {"Joke", "Chuyện cười"},
        {"Let me try", "Để tôi thử"},
        {"Repeat", "Nhắc lại"},
        {"My progress", "Tiến độ"},
        {"Tutor identity", "Giới thiệu gia sư"},
        {"Practice", "Thực hành"},
        {"Paused", "Tạm dừng"},
        {"Pause", "Tạm dừng"},
        {"Sandbox · No credit", "Luyện tập · Không tính điểm"},
        {"Sandbox · No real payments", "Mô phỏng · Không thu tiền thật"},
        {"trainer  /  Local rehearsal · No live agent", "Luyện tập trên máy · Không kết nối trợ lý trực tuyến"},
        {"01 / Pel · AI coach", "01 / Pel · AI hướng dẫn"},
        {"Build with Pellax", "Học cùng Pellax"},
        {"I’m Pellax Tutor, an AI. Minh built a change. Who should review it?",
         "Tôi là Pellax Tutor, một AI. Minh đã thực hiện một thay đổi. Ai nên duyệt?"},
        {"I’m Pellax Tutor, an AI. This rehearsal uses local course excerpts. No live agent is connected.",
         "Tôi là Pellax Tutor, một AI. Bài tập dùng trích đoạn khóa học trên máy. Không có kết nối với trợ lý trực "
         "tuyến."},
        {"Keeps the mic on through pauses for up to 20 seconds.",
         "Khi chọn, mic vẫn bật lúc bạn ngừng nói, tối đa 20 giây."},
        {"I couldn’t match a lesson question. Delete any personal details. Try a suggested question or ask the course "
         "steward via Ask. Nothing was sent.",
         "Tôi chưa nhận ra câu hỏi trong bài học. Hãy xóa thông tin cá nhân và thử câu hỏi gợi ý hoặc liên hệ người "
         "phụ trách qua Ask. Chưa gửi gì cả."},
        {"Choose a reviewer, then check your choice.", "Chọn người duyệt rồi bấm Kiểm tra."},
        {"Correct. Ana and Minh are different seats.", "Đúng rồi. Ana và Minh đảm nhiệm hai vai trò độc lập."},
        {"Try again. Minh built this change and can’t review it.",
         "Thử lại nhé. Không được tự duyệt. Hãy chọn vai trò độc lập với Minh."},
        // Rows that screens and voice parts rely on.
        {"Typed", "Đã nhập"},
        {"Mic could not start", "Không bật được mic"},
        {"Order", "Đơn"},
        {"Level", "Cấp độ"},
        {"Previous", "Câu trước"},
        {"Next", "Câu sau"},
        {"allowed", "đã cho phép"},
        {"not requested", "chưa yêu cầu"},
        {"Not requested", "Chưa yêu cầu"},
        {"Studio · question", "Studio · câu hỏi"},
        {"Finishing on device…", "Đang xử lý trên máy…"},
        {"Listening · one answer", "Đang nghe · một câu trả lời"},
        {"Voice input unavailable · use text", "Không thể nhập giọng nói · hãy nhập chữ"},
        {"Local recognition unavailable · use text", "Không hỗ trợ nhận dạng trên máy · hãy nhập chữ"},
        {"Speech ended before Done. Please try again.", "Nhận dạng kết thúc trước khi bấm Nói xong. Hãy thử lại."},
        {"Voice", "Giọng đọc"},
        {"Default voice", "Giọng mặc định"},
        {"Replay response", "Nghe lại"},
        {"Read aloud unavailable", "Không có giọng đọc"},
        {"On-device speech · One question per turn · No recording saved or sent.",
         "Nhận dạng giọng nói trên máy · Mỗi lượt một câu hỏi · Không lưu hay gửi bản ghi âm."},
    };
    for (const auto& [english, vietnamese] : cases) {
        const QString key = QString::fromUtf8(english);
        // value() returns an empty string for an unknown key, which would look like a wrong
        // translation. The assertion reports the missing key instead and ends the test there.
        ASSERT_TRUE(map.contains(key)) << "missing key " << shown(key);
        // The comparison is exact to the character, so the doubled spaces in "Topic  ·  " count as
        // well.
        EXPECT_EQ(map.value(key), QString::fromUtf8(vietnamese)) << "for key " << shown(key);
    }
}

TEST(VietnameseText, NoTextNamesTheOtherPlatform) {
    // The learner's machine is "this computer" here, and its engines are the
    // machine's own.
    const QRegularExpression mac(QStringLiteral("\\bMac\\b"));
    for (const auto& [key, value] : VietnameseText::rows()) {
        for (const QString& text : {key, value}) {
            // A plain substring search that heeds case, so the name would be found inside a longer
            // word too.
            EXPECT_FALSE(text.contains(QStringLiteral("Apple"))) << shown(text);
            EXPECT_FALSE(mac.match(text).hasMatch()) << shown(text);
        }
    }
}

}  // namespace
