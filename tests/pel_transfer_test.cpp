/*
 * Plays the two-card practice rounds and checks score, review, coaching and narration at their
 * stages. A PelTransfer comes from make, then takes pick and next once for each card; step 2 means
 * finished. The current card feeds scenario and narration during play, and the picks feed score,
 * review and coaching once both cards are done. Moves that do not fit the stage are ignored.
 */
#include "persona/PelTransfer.h"

#include "course/LanguagePack.h"

#include <gtest/gtest.h>
#include <QString>
#include <ostream>

// Has to sit outside the unnamed namespace: argument-dependent lookup searches the namespace of
// QString, which is the global one.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Brings a round to its end with the two given picks. The round must be 0 or 1, as the result of
// make is read unchecked. The picks must be 0 or 1 too, or next would be ignored and the value
// would stay unfinished.
PelTransfer played(int round, int first, int second) {
    PelTransfer transfer = *PelTransfer::make(round);
    transfer.pick(first);
    transfer.next();
    transfer.pick(second);
    transfer.next();
    return transfer;
}

TEST(PelTransfer, OnlyRoundsZeroAndOneExist) {
    EXPECT_TRUE(PelTransfer::make(0));
    EXPECT_TRUE(PelTransfer::make(1));
    EXPECT_FALSE(PelTransfer::make(2));
    EXPECT_FALSE(PelTransfer::make(-1));
}

TEST(PelTransfer, FreshValueHasNothingToReview) {
    const PelTransfer transfer = *PelTransfer::make(0);
    EXPECT_FALSE(transfer.locked());
    // An unfinished value has an empty score, which differs from a finished one with 0 points.
    EXPECT_EQ(transfer.score(), std::nullopt);
    EXPECT_TRUE(transfer.review(LanguagePack::english()).isEmpty());
    EXPECT_TRUE(transfer.coaching(LanguagePack::english()).isEmpty());
    EXPECT_EQ(transfer.narration(LanguagePack::english()),
              QString::fromUtf8("Trivia. Card 1. Hana won turn 5 and then turn 7. During turn 7, Hana’s answer for "
                                "turn 5 arrives late.\n\nShould Hana get a point for turn 7 now? Options: No point, "
                                "or Add one point."));
}

TEST(PelTransfer, RefusedMovesLeaveTheValueUnchanged) {
    PelTransfer transfer = *PelTransfer::make(0);
    const PelTransfer fresh = transfer;
    // Options are 0 and 1. With both picks refused nothing is chosen, so next has to stay on card
    // 1.
    transfer.pick(2);
    transfer.pick(-1);
    transfer.next();
    EXPECT_EQ(transfer, fresh);

    transfer.pick(1);
    // The first pick locks the card, so this one must not replace it.
    transfer.pick(0);
    EXPECT_EQ(transfer.choices(), QList<int>{1});
    EXPECT_TRUE(transfer.locked());
    EXPECT_TRUE(transfer.narration(LanguagePack::english())
                    .endsWith(QStringLiteral("Options: No point, or Add one point. You chose: "
                                             "Add one point.")));

    const PelTransfer done = played(1, 1, 0);
    PelTransfer after = done;
    after.pick(0);
    after.next();
    EXPECT_EQ(after, done);
    EXPECT_EQ(after.step(), 2);
}

// Round 0 wants picks 0 and 1, round 1 wants 1 and 0, and each right one scores a point. In round
// 0, picks 1 and 1 miss only card 1, so the score is 1 and the coaching names card 1. No miss
// brings a question about a further case, and two misses bring advice that names no card.
TEST(PelTransfer, ScoreAndCoachingNameTheMissedCard) {
    struct Row {
        int round, first, second, score;
        const char* coaching;
    };
    const Row rows[] = {
        {0, 0, 1, 2, "If Hana wins again, which turn ID would you check before awarding a point?"},
        {0, 1, 1, 1, "On card 1, check the turn on the answer instead of relying on Hana’s name."},
        {0, 0, 0, 1, "On card 2, check both the current turn and the confirmation."},
        {0, 1, 0, 0, "Compare the answer’s turn with the active turn before checking correctness."},
        {1, 1, 0, 2, "If another copy of Q2 arrives, what would you check before reading?"},
        {1, 0, 0, 1, "On card 1, check which question the storyteller agreed to hear and how often."},
        {1, 1, 1, 1, "On card 2, count how many times Q2 played before the duplicate arrived."},
        {1, 0, 1, 0, "Check both what was permitted and how many times Q2 has already played."},
    };
    for (const Row& row : rows) {
        const PelTransfer transfer = played(row.round, row.first, row.second);
        EXPECT_EQ(transfer.score(), row.score) << row.round << row.first << row.second;
        EXPECT_EQ(transfer.coaching(LanguagePack::english()), QString::fromUtf8(row.coaching));
        // No card is current after the last next, so there is no scenario left to show.
        EXPECT_TRUE(transfer.scenario(LanguagePack::english()).isEmpty());
    }
    EXPECT_EQ(played(0, 1, 1).coaching(LanguagePack::vietnamese()),
              QString::fromUtf8("Ở thẻ 1, hãy xem số lượt của câu trả lời thay vì chỉ nhìn tên Hana."));
}

TEST(PelTransfer, ReviewAndNarrationAfterBothCards) {
    const PelTransfer transfer = played(1, 1, 1);
    const QList<PelTransfer::Review> rows = transfer.review(LanguagePack::english());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].chosen, QStringLiteral("Read once"));
    EXPECT_EQ(rows[1].target, QStringLiteral("Stay silent"));
    EXPECT_EQ(rows[1].reason, QStringLiteral("Q2 has already played once. A duplicate gives no new permission."));
    // Once finished, narration reads the score, both review rows and the coaching line in that
    // order, so a change to the wording of one of them shows here too.
    EXPECT_EQ(transfer.narration(LanguagePack::english()),
              QStringLiteral("Practice: 1 out of 2. Card 1. You chose: Read once. Expected: Read once. The first "
                             "reading of Q2 is permitted. No recording or saving is authorized. Card 2. You chose: "
                             "Read once. Expected: Stay silent. Q2 has already played once. A duplicate gives no new "
                             "permission. On card 2, count how many times Q2 played before the duplicate arrived."));
    EXPECT_TRUE(transfer.narration(LanguagePack::vietnamese())
                    .startsWith(QString::fromUtf8("Luyện tập: 1 trên 2. Thẻ 1. Bạn đã chọn: Đọc "
                                                  "một lần. Cần chọn: Đọc một lần.")));
}

TEST(PelTransfer, MemoriesCardsCarryTheirQuestion) {
    PelTransfer transfer = *PelTransfer::make(1);
    EXPECT_EQ(transfer.scenario(LanguagePack::vietnamese()),
              QString::fromUtf8("Người kể đã tự nguyện và rõ ràng đồng ý nghe một câu hỏi mới là Q2 đúng một lần. Q2 "
                                "vừa đến lần đầu và chưa được đọc.\n\nPel có được đọc Q2 một lần không?"));
    // Option 0 is the wrong choice on this card, yet next moves on: it needs a pick, not a right
    // one.
    transfer.pick(0);
    transfer.next();
    EXPECT_EQ(transfer.narration(LanguagePack::vietnamese()),
              QString::fromUtf8("Ký ức. Thẻ 2. Người kể đã tự nguyện và rõ ràng đồng ý nghe một câu hỏi mới là Q2 "
                                "đúng một lần. Pel đã đọc Q2 một lần. Một bản Q2 trùng lặp vừa đến.\n\nPel có được "
                                "đọc lại Q2 không? Hai lựa chọn: Giữ im lặng, hoặc Đọc một lần."));
}

}  // namespace
