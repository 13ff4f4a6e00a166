/*
 * Checks that typed questions map to the right prepared question and that the stored pairs of
 * question and answer come back unchanged. PelQuestion::match takes a text, a scene and a language
 * and yields an index or nothing; PelFollowUp::pair takes the scene and that same index and yields
 * the pair. Two tables drive one parameterized test of match. The round-trip test then joins both
 * classes by feeding stored questions back into match, so renumbering one class without the other
 * shows up there.
 */
#include "persona/PelFollowUp.h"
#include "persona/PelQuestion.h"

#include <gtest/gtest.h>
#include <QString>
#include <optional>
#include <vector>

namespace {

// One row for match: the three arguments in call order, then the result. Rows are written as plain
// braces, so a reordered field would shift the values in both tables.
struct Case {
    const char* text;
    // Prepared questions exist for scenes 0 to 2. Rows with 3 and -1 show that an unknown scene is
    // refused even when the text is a known question.
    int scene;
    bool vi;
    // Empty means the text must be refused. Zero is a real match, the first prepared question of
    // the scene, so test for presence and not for a nonzero value.
    std::optional<int> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Case. A failing row then shows its text, scene and language, for example "Why ignore replies?"
// scene 0 en.
void PrintTo(const Case& c, std::ostream* os) {
    *os << "\"" << c.text << "\" scene " << c.scene << (c.vi ? " vi" : " en");
}

// Holds no state of its own. It ties the rows of both instantiations to the single test body, and
// the prefixes Rules and Aliases keep the test names apart even where the same row stands in both.
class PelQuestionCases : public ::testing::TestWithParam<Case> {};

TEST_P(PelQuestionCases, GivesTheExpectedIndex) {
    const Case& c = GetParam();
    // The bytes must be decoded as UTF-8 before matching, or the Vietnamese letters would arrive
    // as other characters.
    EXPECT_EQ(PelQuestion::match(QString::fromUtf8(c.text), c.scene, c.vi), c.expected);
}

const std::optional<int> none;

// Paraphrases that the keyword rules read, and those they must refuse.
INSTANTIATE_TEST_SUITE_P(
    Rules, PelQuestionCases,
    ::testing::Values(
        Case{"sao bo cau tra loi nghe rat ro", 0, true, 0}, Case{"CẦN KIỂM TRA MÃ VÒNG HAI MÃ LƯỢT", 1, true, 2},
        Case{"KHI NGƯỜI KỂ MUỐN NÓI RIÊNG THÌ CẦN DỪNG DÍ", 2, true, 2},
        Case{"LÀM SAO KIỂM TRA LÚC TẠM DỪNG CÓ AIM LẶNG KHÔNG", 2, true, 4},
        Case{"How do I check the ID for this attempt?", 0, false, 2},
        Case{"Làm sao kiểm tra mã của lượt này?", 0, true, 2},
        Case{"Who should the host invite to answer next?", 1, false, 1},
        Case{"Người dẫn nên mời ai trả lời tiếp theo?", 1, true, 1},
        Case{"Who can agree to restart this interview?", 2, false, 1},
        Case{"Ai có thể đồng ý tiếp tục buổi phỏng vấn?", 2, true, 1},
        Case{"How do I check the ID on my library card?", 0, false, none},
        Case{"Làm sao kiểm tra mã thẻ thư viện?", 0, true, none}, Case{"Why is my old receipt faded?", 0, false, none},
        Case{"Vì sao hóa đơn cũ bị mờ?", 0, true, none}, Case{"How can I confirm my hotel receipt?", 0, false, none},
        Case{"Can I retry payment twice?", 0, false, none}, Case{"Kiểm tra mã hóa đơn tiền điện ở đâu?", 0, true, none},
        Case{"Nếu Linh hủy vé máy bay trong khi bản đồ đang tải thì sao?", 0, true, none},
        Case{"Who should answer the door?", 1, false, none}, Case{"Ai trả lời điện thoại?", 1, true, none},
        Case{"Who should the host invite to dinner?", 1, false, none}, Case{"Ai mời người dẫn ăn tối?", 1, true, none},
        Case{"Who can continue the chess match?", 2, false, none}, Case{"Ai đồng ý ăn tối?", 2, true, none},
        Case{"Who can restart the paused printer?", 2, false, none},
        Case{"Ai có thể tiếp tục trận cờ đang tạm dừng?", 2, true, none}, Case{"KIỂM TRA HÓA ĐƠN", 0, true, none},
        Case{"Why ignore the old answer?", 0, false, 0}, Case{"Why ignore the old answer?", 1, false, none},
        Case{"Why ignore the old answer?", 3, false, none}, Case{"Why ignore the old answer?", -1, false, none},
        Case{"Hey Pel, why ignore the old answer?", 0, false, 0},
        Case{"Hey Pel, why ignore the old answer?", 1, false, none},
        Case{"Why ignore the old answer? And what about the new one?", 0, false, none},
        Case{"Hana won again. Why ignore her answer?", 1, false, 0},
        Case{"Can you tell me why the old reply is ignored?", 0, false, none},
        Case{"Why is the old reply ignored and what should I test?", 0, false, none},
        Case{"Why ignore the old reply after 3 seconds?", 0, false, none},
        Case{"Why ignore the old reply at the café?", 0, false, none}, Case{"Why ignore replies?", 0, false, none},
        Case{"Does maybe count as consent to reuse the old prompt?", 2, false, none},
        Case{"Why should I ignore the old reply twice?", 0, false, 4},
        // A leftover "the" (thế) refuses; one inside "có thể" or "thế nào" does not.
        Case{"Sao phải bỏ câu trả lời cũ vậy?", 0, true, 0}, Case{"Sao phải bỏ câu trả lời cũ thế?", 0, true, none},
        Case{"Có thể bỏ câu trả lời cũ thế nào?", 0, true, 0}));

// Every alternative wording of a prepared question, typed as it stands.
INSTANTIATE_TEST_SUITE_P(
    Aliases, PelQuestionCases,
    ::testing::Values(
        Case{"Why ignore the old answer?", 0, false, 0}, Case{"Why discard the old reply?", 0, false, 0},
        Case{"Tại sao phải bỏ câu trả lời cũ?", 0, true, 0}, Case{"Sao phải bỏ phản hồi cũ?", 0, true, 0},
        Case{"Do I need to confirm the suggestion?", 0, false, 1},
        Case{"Does the proposal need confirmation?", 0, false, 1}, Case{"Có cần xác nhận đề xuất không?", 0, true, 1},
        Case{"Có phải xác nhận đề xuất không?", 0, true, 1}, Case{"When do I check the turn ID?", 0, false, 2},
        Case{"When should I check the turn identifier?", 0, false, 2},
        Case{"Khi nào cần kiểm tra mã lượt?", 0, true, 2}, Case{"Khi nào nên kiểm tra mã lượt?", 0, true, 2},
        Case{"What if she cancels while it loads?", 0, false, 3},
        Case{"What if Linh cancels while the answer loads?", 0, false, 3},
        Case{"Nếu đang tải mà người dùng hủy thì sao?", 0, true, 3},
        Case{"Nếu Linh hủy khi đang tải thì sao?", 0, true, 3},
        Case{"What if the old reply arrives twice?", 0, false, 4},
        Case{"What if the cancelled answer comes back twice?", 0, false, 4},
        Case{"Nếu câu trả lời cũ đến hai lần thì sao?", 0, true, 4},
        Case{"Nếu phản hồi cũ đến hai lần thì sao?", 0, true, 4}, Case{"How do I test a valid reply?", 0, false, 5},
        Case{"How can I test a valid answer?", 0, false, 5}, Case{"Làm sao kiểm tra câu trả lời hợp lệ?", 0, true, 5},
        Case{"Làm thế nào để kiểm tra phản hồi hợp lệ?", 0, true, 5},
        Case{"Why isn't the player's name enough?", 1, false, 0},
        Case{"Why is the player's name not enough?", 1, false, 0},
        Case{"Tại sao chỉ kiểm tra tên là chưa đủ?", 1, true, 0},
        Case{"Sao chỉ kiểm tra tên người chơi là chưa đủ?", 1, true, 0},
        Case{"Who should the host call on now?", 1, false, 1}, Case{"Who should answer now?", 1, false, 1},
        Case{"Bây giờ người dẫn nên gọi ai?", 1, true, 1}, Case{"Giờ người dẫn nên gọi ai?", 1, true, 1},
        Case{"Should I check the round or the turn?", 1, false, 2},
        Case{"Do I check the round ID or the turn ID?", 1, false, 2},
        Case{"Cần kiểm tra mã vòng hay mã lượt?", 1, true, 2}, Case{"Nên kiểm tra mã vòng hay mã lượt?", 1, true, 2},
        Case{"CẦN KIỂM TRA MÃ VÒNG HAI MÃ LƯỢT", 1, true, 2},
        Case{"What if the winner changes before playback?", 1, false, 3},
        Case{"What if the winner changes while the voice loads?", 1, false, 3},
        Case{"Nếu đổi người thắng trước khi phát tiếng thì sao?", 1, true, 3},
        Case{"Nếu người thắng thay đổi trước khi phát tiếng thì sao?", 1, true, 3},
        Case{"How do I simulate two wins?", 1, false, 4}, Case{"How can I test Hana winning twice?", 1, false, 4},
        Case{"Làm sao mô phỏng hai lần thắng?", 1, true, 4}, Case{"Làm sao thử Hana thắng hai lần?", 1, true, 4},
        Case{"How can I verify the latest invitation?", 1, false, 5},
        Case{"How do I test the new invitation?", 1, false, 5}, Case{"Làm sao kiểm tra lời mời mới nhất?", 1, true, 5},
        Case{"Làm sao kiểm tra lời mời mới?", 1, true, 5}, Case{"Does maybe count as consent?", 2, false, 0},
        Case{"Is maybe enough to resume?", 2, false, 0}, Case{"Có lẽ có phải là đồng ý không?", 2, true, 0},
        Case{"Có lẽ có đủ để tiếp tục không?", 2, true, 0},
        Case{"Does permission to continue include sharing?", 2, false, 1},
        Case{"Can I share if they agree to continue?", 2, false, 1},
        Case{"Đồng ý tiếp tục có cho phép chia sẻ không?", 2, true, 1},
        Case{"Nếu đồng ý tiếp tục thì có được chia sẻ không?", 2, true, 1},
        Case{"What do we stop when someone goes off the record?", 2, false, 2},
        Case{"What must stop when the storyteller asks for privacy?", 2, false, 2},
        Case{"Khi người kể muốn nói riêng thì cần dừng gì?", 2, true, 2},
        Case{"Cần dừng gì khi người kể muốn nói riêng?", 2, true, 2},
        Case{"KHI NGƯỜI KỂ MUỐN NÓI RIÊNG THÌ CẦN DỪNG DÍ", 2, true, 2},
        Case{"Can we replay a discarded question?", 2, false, 3}, Case{"Can I reuse a discarded prompt?", 2, false, 3},
        Case{"Có thể đọc lại câu hỏi đã bỏ không?", 2, true, 3},
        Case{"Có được đọc lại câu hỏi đã bỏ không?", 2, true, 3},
        Case{"How do we test for silence during a pause?", 2, false, 4},
        Case{"How can I test that nothing is recorded while paused?", 2, false, 4},
        Case{"Làm sao kiểm tra lúc tạm dừng có im lặng không?", 2, true, 4},
        Case{"Làm sao kiểm tra khi tạm dừng không có ghi âm?", 2, true, 4},
        Case{"LÀM SAO KIỂM TRA LÚC TẠM DỪNG CÓ AIM LẶNG KHÔNG", 2, true, 4},
        Case{"What if the old question comes back after we resume?", 2, false, 5},
        Case{"What if an old prompt arrives after we resume?", 2, false, 5},
        Case{"Nếu câu hỏi cũ quay lại sau khi tiếp tục thì sao?", 2, true, 5},
        Case{"Nếu câu hỏi cũ đến sau khi tiếp tục thì sao?", 2, true, 5}));

// Covers 2 languages, 3 scenes and 6 indices, so 36 stored questions, and asks match about each in
// the two other scenes as well, which adds 72 refusals.
TEST(PelQuestion, EveryPreparedQuestionLeadsBackToItsOwnIndex) {
    for (bool vi : {false, true}) {
        for (int scene = 0; scene < 3; ++scene) {
            for (int index = 0; index < 6; ++index) {
                // The arrow reads the optional unchecked, so the loop bounds have to stay inside
                // the stored range. The index is the flat one: 4 is the first pair of topic 2, and
                // 5 is its deeper pair.
                const QString question = PelFollowUp::pair(vi, scene, index)->question;
                EXPECT_EQ(PelQuestion::match(question, scene, vi), index) << question.toStdString();
                for (int other = 0; other < 3; ++other) {
                    if (other != scene) {
                        // A question may belong to one scene only; two scenes sharing a wording
                        // within a language would fail here.
                        EXPECT_EQ(PelQuestion::match(question, other, vi), std::nullopt) << question.toStdString();
                    }
                }
            }
        }
    }
}

TEST(PelQuestion, LengthCapIsInBytes) {
    // 1,024 bytes of a prepared question padded with blanks still matches;
    // one byte more refuses whatever the text holds.
    QString text = QStringLiteral("Why ignore the old answer?");
    // The question is 26 ASCII characters, so 26 bytes, and 998 blanks bring it to exactly 1,024.
    // Blanks are one byte each in UTF-8, so the count of blanks is also a count of bytes.
    text += QString(1024 - text.toUtf8().size(), QLatin1Char(' '));
    EXPECT_EQ(PelQuestion::match(text, 0, false), 0);
    text += QLatin1Char(' ');
    EXPECT_EQ(PelQuestion::match(text, 0, false), std::nullopt);
}

TEST(PelFollowUp, PairsComeInTheAskedLanguageExactlyAsStored) {
    struct Row {
        bool vi;
        int scene, topic;
        bool deeper;
        const char* question;
        // Only the opening of the answer is compared, so the rest of it can be edited without
        // touching this table; the question is compared whole.
        const char* answerStart;
    };
    const Row rows[] = {
        {false, 0, 0, false, "Why drop a perfectly clear reply?", "Linh cancelled that turn."},
        {true, 0, 0, false, "Sao bỏ câu trả lời nghe rất rõ?", "Linh đã hủy lượt đó."},
        {false, 1, 1, true, "When should I check the caption?", "Check just before showing the caption"},
        {true, 2, 2, true, "Nếu câu cũ đến sau khi tiếp tục thì sao?", "Chỉ tiếp tục khi có sự đồng ý"},
        {false, 1, 1, false, "Which identifiers do I compare?",
         "Match the round and the unique turn against the host\u2019s current state."},
    };
    for (const Row& row : rows) {
        const auto pair = PelFollowUp::pair(row.vi, row.scene, row.topic, row.deeper);
        // Ends the test on an empty result, since the lines after it read through the optional.
        ASSERT_TRUE(pair);
        EXPECT_EQ(pair->question, QString::fromUtf8(row.question));
        EXPECT_TRUE(pair->answer.startsWith(QString::fromUtf8(row.answerStart))) << pair->answer.toStdString();
        // Each topic owns two neighbouring indices. Scene 2, topic 2, deeper gives 2 * 2 + 1 = 5,
        // the last one; scene 1, topic 1, not deeper gives 2. Both overloads must return the same
        // pair.
        EXPECT_EQ(PelFollowUp::pair(row.vi, row.scene, row.topic * 2 + (row.deeper ? 1 : 0)), pair);
    }
}

TEST(PelFollowUp, OutOfRangeGivesNothing) {
    // Each position steps just outside one bound and keeps the other value valid: scenes and
    // topics both run from 0 to 2. Spelling out std::pair once fixes the element type, and the
    // other braces convert to it.
    for (auto [scene, topic] : {std::pair{3, 0}, {-1, 0}, {0, 3}, {0, -1}})
        EXPECT_EQ(PelFollowUp::pair(false, scene, topic, false), std::nullopt) << scene << " " << topic;
    // Three topics of two pairs make 0 to 5 the valid flat indices, so 6 is the first one past the
    // end.
    EXPECT_EQ(PelFollowUp::pair(true, 0, 6), std::nullopt);
    EXPECT_EQ(PelFollowUp::pair(true, 0, -1), std::nullopt);
}

}  // namespace
