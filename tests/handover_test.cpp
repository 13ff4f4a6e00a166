/*
 * Plays the title-prediction game through its public moves and fields and compares what it then
 * says, in English and Vietnamese, with literal texts. A game is a plain value: pick() records a
 * choice on the current card, next() leaves a card that has one, and after the fourth card the
 * recap takes over, from which restart() opens the other round. The helpers replay a list of
 * picks, so a table row needs only a round, the picks and the expected result. Tests share no
 * game, so they can run in any order.
 */
#include "drills/Handover.h"

#include "course/LanguagePack.h"

#include <gtest/gtest.h>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <ostream>

// GoogleTest finds this printer by argument-dependent lookup on QString, so it has to stay in the
// global namespace; inside the unnamed namespace below it would not be found. It makes failed
// comparisons, including those of optional strings, show readable text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// QString equality compares code units without normalising, so the accented letters in the
// expected texts must be composed the same way as those in the language pack.
QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

const LanguagePack& language(bool vi) {
    return vi ? LanguagePack::vietnamese() : LanguagePack::english();
}

// A game of the round with the picks made card by card; each pick but the
// last is followed by next().
Handover played(int round, std::initializer_list<int> picks) {
    Handover game;
    game.round = round;
    // Counts the picks still to come. For {1, 0} it starts at 2, falls to 1 after the first pick,
    // so next() runs, then to 0, which leaves the game on card 1 with its verdict showing. An
    // empty list gives the untouched first card of the round.
    int left = int(picks.size());
    for (int pick : picks) {
        game.pick(pick);
        if (--left > 0)
            game.next();
    }
    return game;
}

// A whole round played to its recap.
Handover finished(int round, std::initializer_list<int> picks) {
    Handover game = played(round, picks);
    // The last pick leaves the game on its own card, so one more next() is needed. After four
    // picks it moves step 3 to step 4, the recap; after two it would only open card 2.
    game.next();
    return game;
}

TEST(Handover, FreshGameIsTheFirstCardOfRoundZero) {
    const Handover game;
    EXPECT_EQ(game.round, 0);
    EXPECT_EQ(game.step, 0);
    EXPECT_EQ(game.choice, std::nullopt);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.firstMiss, std::nullopt);
    EXPECT_FALSE(game.recap());
    EXPECT_EQ(game.note(), QStringLiteral("H-017"));
    // The order of the titles gives picks their meaning: pick(0) is Blank, pick(1) the soup title
    // and pick(2) the tea title.
    EXPECT_EQ(game.titles(LanguagePack::english()), (QStringList{"Blank", "Soup count", "Tea count"}));
    EXPECT_EQ(game.titles(LanguagePack::vietnamese()),
              (QStringList{utf8("Trống"), utf8("Số phần súp"), utf8("Số ly trà")}));
    EXPECT_EQ(game.facts(LanguagePack::english()).size(), 2);
    EXPECT_EQ(game.feedback(LanguagePack::english()), std::nullopt);
    // Before a pick the narration reads the situation, the question and then the titles in index
    // order, so the spoken order matches the pick numbers.
    EXPECT_EQ(
        game.narration(LanguagePack::english()),
        utf8("At Cedar, request A showed “Soup count” for H-017. You open H-017 at Lotus with request B. No reply "
             "yet. Which title is on screen right now? Blank. Soup count. Tea count."));
    EXPECT_EQ(game.narration(LanguagePack::vietnamese()),
              utf8("Ở Cedar, yêu cầu A đã hiện “Số phần súp” cho H-017. Bạn mở H-017 ở Lotus bằng yêu cầu B. Chưa có "
                   "phản hồi. Ngay lúc này, màn hình hiện tiêu đề nào? Trống. Số phần súp. Số ly trà."));
}

TEST(Handover, RoundOneFollowsTheOtherNote) {
    Handover game;
    // Setting the field is enough to enter a round, because the defaults for step, choice and
    // score already describe its first card.
    game.round = 1;
    EXPECT_EQ(game.note(), QStringLiteral("H-031"));
    EXPECT_EQ(game.titles(LanguagePack::english()), (QStringList{"Blank", "Bread count", "Rice count"}));
    // The second card of round 1 tells three events.
    EXPECT_EQ(played(1, {1, 0}).facts(LanguagePack::english()),
              (QStringList{"You reopen H-031 at Lotus with request E.", "Request E fails.",
                           utf8("Then a reply to E for H-031 at Lotus arrives with “Rice count”.")}));
}

TEST(Handover, FeedbackGivesVerdictScreenAndReason) {
    struct Row {
        int round;
        std::initializer_list<int> picks;  // the last one is on the card judged
        bool vi;
        const char* feedback;
    };
    // The arrays behind the picks live as long as this table only because Row is an aggregate
    // filled in place by braces. A copied Row would still point into the table. The verdict
    // depends on the pick, while the screen title and the reason belong to the card: the rows {0,
    // 0, 0, 0} and {0, 0, 0, 1} blame different titles but both name the tea count and give the
    // same reason, one in each language.
    const Row rows[] = {
        {0,
         {0},
         false,
         "That’s right. On screen: Blank. Opening Lotus clears Cedar’s title immediately, before B replies."},
        {0,
         {0},
         true,
         "Đúng rồi. Màn hình: Trống. Vừa mở Lotus là phải xóa tiêu đề của Cedar ngay, trước khi B trả lời."},
        {0,
         {0, 1},
         false,
         "That title came from Cedar. On screen: Blank. A belongs to Cedar. Lotus is waiting for B, even though the "
         "note number matches."},
        {0,
         {0, 0, 2},
         false,
         "C hasn’t sent a title yet. On screen: Blank. Cedar and H-017 match, but A is from an earlier visit. Only C "
         "is "
         "pending."},
        {0,
         {0, 0, 0, 0},
         false,
         "Blank would hide a result that already arrived. On screen: Tea count. C matches the community, note and "
         "waiting request. Its title can appear now."},
        {0,
         {0, 0, 0, 1},
         true,
         "Tiêu đề về súp đến từ A. Màn hình: Số ly trà. C khớp cả cộng đồng, ghi chú và yêu cầu đang chờ. Giờ có thể "
         "hiện tiêu đề."},
        {1,
         {0},
         false,
         "Blank would hide a result that already arrived. On screen: Bread count. Lotus, H-031 and the waiting request "
         "D all match. Show D’s title."},
        {1,
         {1, 2},
         false,
         "The rice title came after the failure. On screen: Blank. The failure ended E. A later reply to E cannot fill "
         "the blank title."},
        {1,
         {1, 0, 1},
         true,
         "Tiêu đề về bánh mì thuộc D. Màn hình: Số phần cơm. Chỉ E kết thúc vì lỗi. F là yêu cầu mới và phản hồi đã "
         "khớp."},
        {1,
         {1, 0, 2, 1},
         false,
         "The bread title came in the duplicate. On screen: Rice count. The first reply completed F. A second reply "
         "cannot replace its title."},
    };
    for (const Row& row : rows) {
        const Handover game = played(row.round, row.picks);
        SCOPED_TRACE(row.feedback);
        EXPECT_EQ(game.feedback(language(row.vi)), utf8(row.feedback));
        // With a pick, the narration is the feedback alone.
        EXPECT_EQ(game.narration(language(row.vi)), utf8(row.feedback));
    }
}

// Every wrong pick on every card is judged by a line of its own.
TEST(Handover, EveryPickOnEveryCardHasAVerdict) {
    for (int round = 0; round < 2; ++round) {
        for (int step = 0; step < 4; ++step) {
            for (int choice = 0; choice < 3; ++choice) {
                for (bool vi : {false, true}) {
                    Handover game;
                    // The card is reached by setting the fields, not by playing up to it. pick()
                    // accepts this because the step is between 0 and 3 and no choice has been
                    // made.
                    game.round = round;
                    game.step = step;
                    game.pick(choice);
                    const std::optional<QString> feedback = game.feedback(language(vi));
                    // Must be an ASSERT, since the checks below dereference the optional.
                    ASSERT_TRUE(feedback);
                    const QString screen = vi ? utf8(" Màn hình: ") : QStringLiteral(" On screen: ");
                    // Greater than 0, not merely found: -1 means the label is missing, and 0 would
                    // mean that no verdict comes before it. In “That’s right. On screen: Blank.”
                    // it is found at 13.
                    EXPECT_GT(feedback->indexOf(screen), 0) << feedback->toStdString();
                    // A text ending in a full stop and a space would have an empty reason after
                    // the screen title.
                    EXPECT_FALSE(feedback->endsWith(QStringLiteral(". "))) << feedback->toStdString();
                }
            }
        }
    }
}

TEST(Handover, ScoreAndFirstMissFollowTheKey) {
    struct Row {
        int round;
        std::initializer_list<int> picks;
        int score;
        // The step of the earliest wrong card, counted from 0, or empty when there was none.
        std::optional<int> firstMiss;
    };
    // The right picks are 0, 0, 0, 2 in round 0 and 1, 0, 2, 2 in round 1. So {0, 2, 1, 0} in
    // round 0 scores 1, and although cards 1, 2 and 3 are all missed, the first miss stays 1.
    const Row rows[] = {
        {0, {0, 0, 0, 2}, 4, std::nullopt}, {0, {1, 0, 0, 2}, 3, 0}, {0, {0, 2, 1, 0}, 1, 1},
        {1, {1, 0, 2, 2}, 4, std::nullopt}, {1, {1, 1, 2, 0}, 2, 1}, {1, {0, 1, 0, 1}, 0, 0},
    };
    for (const Row& row : rows) {
        const Handover game = finished(row.round, row.picks);
        EXPECT_TRUE(game.recap());
        EXPECT_EQ(game.step, 4);
        EXPECT_EQ(game.score, row.score);
        EXPECT_EQ(game.firstMiss, row.firstMiss);
    }
}

TEST(Handover, RecapNarratesScoreCoachingAndTeachBack) {
    struct Row {
        int round;
        std::initializer_list<int> picks;
        bool vi;
        const char* coaching;
        const char* teachBack;
        const char* narration;
    };
    // Coaching repeats the reason of the first missed card, not the latest. In round 1, {1, 2, 2,
    // 1} misses cards 1 and 3, so it scores 2 and explains the failure of E from card 1. With no
    // miss the coaching is praise, and the closing question depends on the round.
    const Row rows[] = {
        {1,
         {1, 0, 2, 2},
         false,
         "You predicted all four titles correctly.",
         "A result arrives before a failure for the same request. What stays on screen, and why?",
         "4 out of four on the first try. You predicted all four titles correctly. A result arrives before a failure "
         "for the same request. What stays on screen, and why?"},
        {1,
         {1, 0, 2, 2},
         true,
         "Bạn đã dự đoán đúng cả bốn lần.",
         "Một kết quả đến rồi mới có báo lỗi cho cùng yêu cầu. Bạn giữ gì trên màn hình? Vì sao?",
         "Đúng 4 trên bốn lần chọn đầu. Bạn đã dự đoán đúng cả bốn lần. Một kết quả đến rồi mới có báo lỗi cho cùng "
         "yêu "
         "cầu. Bạn giữ gì trên màn hình? Vì sao?"},
        {1,
         {1, 2, 2, 1},
         false,
         "The failure ended E. A later reply to E cannot fill the blank title.",
         "After a failure, what would let a new title appear?",
         "2 out of four on the first try. The failure ended E. A later reply to E cannot fill the blank title. After a "
         "failure, what would let a new title appear?"},
        {0,
         {0, 0, 0, 2},
         false,
         "You predicted all four titles correctly.",
         "Two classes both have lesson 7. How would you keep the previous class’s lesson off the screen?",
         "4 out of four on the first try. You predicted all four titles correctly. Two classes both have lesson 7. How "
         "would you keep the previous class’s lesson off the screen?"},
        {0,
         {0, 0, 1, 0},
         false,
         "Cedar and H-017 match, but A is from an earlier visit. Only C is pending.",
         "How would you tell two visits to the same note apart?",
         "2 out of four on the first try. Cedar and H-017 match, but A is from an earlier visit. Only C is pending. "
         "How "
         "would you tell two visits to the same note apart?"},
        {0,
         {2, 0, 0, 2},
         true,
         "Vừa mở Lotus là phải xóa tiêu đề của Cedar ngay, trước khi B trả lời.",
         "Khi mở ghi chú khác, đồng đội cần xóa gì ngay?",
         "Đúng 3 trên bốn lần chọn đầu. Vừa mở Lotus là phải xóa tiêu đề của Cedar ngay, trước khi B trả lời. Khi mở "
         "ghi chú khác, đồng đội cần xóa gì ngay?"},
        {1,
         {1, 0, 2, 0},
         true,
         "Phản hồi đầu tiên đã kết thúc F. Phản hồi thứ hai không thể thay tiêu đề đó.",
         "Hãy giải thích vì sao phản hồi thứ hai không thể thay phản hồi đầu.",
         "Đúng 3 trên bốn lần chọn đầu. Phản hồi đầu tiên đã kết thúc F. Phản hồi thứ hai không thể thay tiêu đề đó. "
         "Hãy giải thích vì sao phản hồi thứ hai không thể thay phản hồi đầu."},
    };
    for (const Row& row : rows) {
        const Handover game = finished(row.round, row.picks);
        SCOPED_TRACE(row.narration);
        // The recap has no card of its own, so there are no facts and no verdict, yet the
        // narration still speaks: score, coaching, then the question.
        EXPECT_TRUE(game.facts(language(row.vi)).isEmpty());
        EXPECT_EQ(game.feedback(language(row.vi)), std::nullopt);
        EXPECT_EQ(game.coaching(language(row.vi)), utf8(row.coaching));
        EXPECT_EQ(game.teachBack(language(row.vi)), utf8(row.teachBack));
        EXPECT_EQ(game.narration(language(row.vi)), utf8(row.narration));
    }
}

TEST(Handover, RefusedMovesChangeNothing) {
    struct Row {
        const char* what;
        Handover before;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*move)(Handover&);
    };
    const Handover fresh;
    const Handover picked = played(0, {1});
    const Handover recap = finished(1, {1, 1, 2, 0});
    // Restart at the recap is absent because it is the one place where that move is accepted.
    const Row rows[] = {
        {"pick 3", fresh, [](Handover& g) { g.pick(3); }},
        {"pick -1", fresh, [](Handover& g) { g.pick(-1); }},
        {"next before a pick", fresh, [](Handover& g) { g.next(); }},
        {"restart on a card", fresh, [](Handover& g) { g.restart(); }},
        {"second pick, right", picked, [](Handover& g) { g.pick(0); }},
        {"second pick, wrong", picked, [](Handover& g) { g.pick(2); }},
        {"restart after a pick", picked, [](Handover& g) { g.restart(); }},
        {"pick at the recap", recap, [](Handover& g) { g.pick(0); }},
        {"next at the recap", recap, [](Handover& g) { g.next(); }},
    };
    for (const Row& row : rows) {
        Handover game = row.before;
        row.move(game);
        EXPECT_EQ(game, row.before) << row.what;
    }
    // The rows only compare a game with its own earlier state, so they would also pass if the
    // first pick had been ignored. These lines pin that it was recorded as a miss on card 0.
    EXPECT_EQ(picked.choice, 1);
    EXPECT_EQ(picked.score, 0);
    EXPECT_EQ(picked.firstMiss, 0);
}

TEST(Handover, NextMovesOnAndRestartAlternatesRounds) {
    Handover game;
    game.pick(0);
    game.next();
    EXPECT_EQ(game.step, 1);
    EXPECT_EQ(game.choice, std::nullopt);
    EXPECT_EQ(game.score, 1);

    Handover again = finished(1, {1, 1, 2, 0});
    again.restart();
    // Equality with a default game shows that score, first miss and step are cleared as well as
    // the round changed from 1 to 0.
    EXPECT_EQ(again, Handover{});
    again = finished(0, {0, 0, 0, 2});
    again.restart();
    Handover roundOne;
    roundOne.round = 1;
    EXPECT_EQ(again, roundOne);
    EXPECT_EQ(again.note(), QStringLiteral("H-031"));
}

// The fields are public; values no move can reach are refused, never read
// out of the tables.
TEST(Handover, StatesOffTheCardsAreRefusedWithoutFault) {
    Handover past;
    // The recap is step 4 exactly, so 5 is neither a card nor the recap, and restart() is refused
    // too. The choice is set so that next() cannot be refused merely for want of a pick.
    past.step = 5;
    past.choice = 1;
    past.firstMiss = 9;
    const Handover before = past;
    past.pick(0);
    past.next();
    past.restart();
    EXPECT_EQ(past, before);
    EXPECT_TRUE(past.facts(LanguagePack::english()).isEmpty());
    EXPECT_EQ(past.feedback(LanguagePack::english()), std::nullopt);
    // A null and an empty QString compare equal, so this requires only that there is no text.
    EXPECT_EQ(past.coaching(LanguagePack::english()), QString());
    EXPECT_EQ(past.teachBack(LanguagePack::english()), QString());

    Handover odd;
    odd.choice = 7;
    EXPECT_EQ(odd.feedback(LanguagePack::english()), std::nullopt);
    // A round of -3 reads as round 1 here, for the note and the titles alike.
    odd.round = -3;
    EXPECT_EQ(odd.note(), QStringLiteral("H-031"));
    EXPECT_EQ(odd.titles(LanguagePack::english()), played(1, {}).titles(LanguagePack::english()));
}

}  // namespace
