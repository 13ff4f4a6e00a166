/*
 * Checks how a learner's request to restate an answer is recognised and what is handed out for it.
 * match wants the whole line to be a request in the given language and yields a style, while
 * hasRequestAtEdge looks for one at either end of a longer line without being told the language.
 * title and answer turn a style into fixed texts, or into nothing for the styles original and why.
 */
#include "persona/PelRestatement.h"

#include <gtest/gtest.h>
#include <QSet>
#include <QString>
#include <optional>

namespace {

using Style = std::optional<PelRestatement>;
const Style none;
const Style example = PelRestatement::example;
const Style simpler = PelRestatement::simpler;

// Extra words refuse the line: "Give me an example." gives example, while the same words followed
// by "of a receipt" give nothing. Vietnamese typed without its marks is accepted as well, as in
// "Cho toi mot vi du".
TEST(PelRestatement, MatchReadsWholeRequestsOfOneLanguage) {
    struct Row {
        const char* text;
        bool vi;
        Style expected;
    };
    const Row rows[] = {
        {"Give me an example.", false, example},
        {"Could you please show me an example?", false, example},
        {"An example, please", false, example},
        {"Please, for example", false, example},
        {"Say that simply!", false, simpler},
        {"Can you keep it short?", false, simpler},
        {"In plain English", false, simpler},
        {"Give me an example of a receipt", false, none},
        {"example", false, none},
        {"please please give me an example", false, none},
        {"Cho tôi một ví dụ", true, example},
        {"Bạn có thể cho mình xem một ví dụ không?", true, example},
        {"Nói đơn giản hơn nhé", true, simpler},
        {"Tóm tắt giúp mình", true, simpler},
        {"Đơn giản hơn", true, none},
        {"Cho toi mot vi du", true, example},
        {"Ban co the cho minh xem mot vi du khong?", true, example},
        {"Noi don gian hon nhe", true, simpler},
        {"Tom tat giup minh", true, simpler},
        {"Don gian hon", true, none},
        // The polite question takes no closing particle.
        {"Có thể cho tôi ví dụ không nhé", true, none},
        // Languages are not mixed.
        {"Cho tôi một ví dụ", false, none},
        {"Give me an example", true, none},
    };
    for (const Row& row : rows)
        EXPECT_EQ(PelRestatement::match(QString::fromUtf8(row.text), row.vi), row.expected) << row.text;
}

TEST(PelRestatement, MatchRefusesLongLinesBeforeReadingThem) {
    QString line = QStringLiteral("Give me an example");
    // The request has 18 characters, so 494 blanks fill the line to 512, the longest that is read.
    // One more blank refuses it.
    line += QString(512 - line.size(), QLatin1Char(' '));
    EXPECT_EQ(PelRestatement::match(line, false), example);
    EXPECT_EQ(PelRestatement::match(line + QLatin1Char(' '), false), none);
}

TEST(PelRestatement, RequestAtEdgeTriesBothLanguagesOnTwoToTwelveWords) {
    struct Row {
        QString text;
        bool expected;
    };
    // Other words may stand before or after the request, but not on both sides: "here" at the end
    // of "Why would you give me an example here" is enough to refuse it. In the last two rows the
    // request with its blank is 19 characters, so the padding makes 1,024 and then 1,025, and the
    // cap lies between them.
    const Row rows[] = {
        {QStringLiteral("Why drop it? Give me an example"), true},
        {QStringLiteral("Cho tôi một ví dụ về lượt 7"), true},
        {QStringLiteral("example"), false},
        {QStringLiteral("Why would you give me an example here"), false},
        {QStringLiteral("Say it simply"), true},
        // A request in the middle of a long line is at neither edge.
        {QStringLiteral("now ").repeated(11) + QStringLiteral("give me an example ") +
             QStringLiteral("now ").repeated(11),
         false},
        {QStringLiteral("Give me an example ") + QString(1024 - 19, QLatin1Char(' ')), true},
        {QStringLiteral("Give me an example ") + QString(1024 - 18, QLatin1Char(' ')), false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(PelRestatement::hasRequestAtEdge(row.text), row.expected) << row.text.toStdString();
}

TEST(PelRestatement, TitlesNameOnlyTheRestatedStyles) {
    EXPECT_EQ(PelRestatement(PelRestatement::example).title(false), QStringLiteral("Give me an example"));
    EXPECT_EQ(PelRestatement(PelRestatement::example).title(true), QString::fromUtf8("Cho tôi một ví dụ"));
    EXPECT_EQ(PelRestatement(PelRestatement::simpler).title(false), QStringLiteral("Say it simply"));
    EXPECT_EQ(PelRestatement(PelRestatement::simpler).title(true), QString::fromUtf8("Nói đơn giản hơn"));
    // No title exists for these two styles, so callers have to check before reading one.
    EXPECT_EQ(PelRestatement(PelRestatement::original).title(false), std::nullopt);
    EXPECT_EQ(PelRestatement(PelRestatement::why).title(true), std::nullopt);
}

TEST(PelRestatement, BankHasTwoDistinctTextsPerEntryAndNothingOutside) {
    const PelRestatement ex = PelRestatement::example, simple = PelRestatement::simpler;
    for (bool vi : {false, true}) {
        // Starts afresh for each language, so texts are compared only within one.
        QSet<QString> seen;
        for (int scene = 0; scene < 3; ++scene) {
            for (int index = 0; index < 6; ++index) {
                const auto a = ex.answer(scene, index, vi), b = simple.answer(scene, index, vi);
                // Both optionals are read below, so a gap in the bank must end the test here.
                ASSERT_TRUE(a && b) << scene << " " << index;
                EXPECT_FALSE(a->isEmpty() || b->isEmpty());
                EXPECT_NE(*a, *b);
                seen << *a << *b;
            }
        }
        // 3 scenes by 6 indices by 2 styles make 36. The set drops duplicates, so a text shared by
        // two entries leaves at most 35, which the pairwise check above would miss.
        EXPECT_EQ(seen.size(), 36) << "a text repeats in " << (vi ? "Vietnamese" : "English");
    }
    EXPECT_EQ(ex.answer(0, 2, false),
              QStringLiteral("The retry has turn 7. The receipt check has turn 8. Just before display, compare 7 with "
                             "the active 8 and discard the retry."));
    EXPECT_EQ(simple.answer(1, 0, true), QString::fromUtf8("Cùng người chơi nhưng khác lượt. Bỏ câu trả lời cũ."));
    EXPECT_EQ(simple.answer(2, 0, false), QString::fromUtf8("“Maybe” leaves the interview paused."));
    for (auto [scene, index] : {std::pair{3, 0}, {-1, 0}, {0, 6}, {0, -1}})
        EXPECT_EQ(ex.answer(scene, index, false), std::nullopt) << scene << " " << index;
    // Scene 0 and index 0 are valid, so the style alone is what empties the result.
    EXPECT_EQ(PelRestatement(PelRestatement::original).answer(0, 0, false), std::nullopt);
    EXPECT_EQ(PelRestatement(PelRestatement::why).answer(0, 0, true), std::nullopt);
}

}  // namespace
