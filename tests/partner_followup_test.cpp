/*
 * Checks two stages of recognising a typed follow-up question. Question::read turns text into
 * normalised words or refuses it, and PartnerFollowUp::match turns text, a case id and a language
 * into an index from 0 to 2 or into nothing. PartnerFollowUp::reply goes the other way, from an
 * index to a prepared question and answer, and one test feeds those questions back through match.
 * Two parameterised tables hold the edge cases, and no test changes shared state, so they can run
 * in any order.
 */
#include "persona/PartnerFollowUp.h"
#include "persona/PartnerFollowUpQuestion.h"

#include <gtest/gtest.h>
#include <QSet>
#include <QString>
#include <QStringList>
#include <ostream>

// GoogleTest finds printers by argument-dependent lookup, so this one must sit in QString's own
// namespace, not in the unnamed one below. Without it a failure would list the string as a
// container of QChar elements.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using PartnerFollowUp::Question;

// One row for Question::read: the text, whether the Vietnamese rules apply, and whether a value
// comes back. What the value holds is checked separately in RecordHoldsPhraseWordsAndContent.
struct Reading {
    QString text;
    bool vi;
    bool reads;
};

void PrintTo(const Reading& r, std::ostream* os) {
    *os << '"' << r.text.toStdString() << '"' << (r.vi ? " vi" : " en");
}

// The rows run under the name Edges/QuestionReading, so the plain TEST cases further down that use
// QuestionReading form a separate suite. A filter of QuestionReading.* reaches only those.
class QuestionReading : public ::testing::TestWithParam<Reading> {};

TEST_P(QuestionReading, ReadsOnlyOnePlainQuestion) {
    EXPECT_EQ(Question::read(GetParam().text, GetParam().vi).has_value(), GetParam().reads);
}

// The parentheses at each call matter: u8 directly before a quote is the language's own literal
// prefix and would not give a QString.
QString u8(const char* text) {
    return QString::fromUtf8(text);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, QuestionReading,
    ::testing::Values(
        Reading{u8("What details should I record?"), false, true},
        Reading{u8("What details should I record"), false, true},
        Reading{u8("What details should I record??"), false, false},
        Reading{u8("What details should I record?!"), false, false},
        Reading{u8("What details should I record? "), false, true},
        Reading{u8("Can I retry after 5 minutes?"), false, false},
        Reading{u8("Can I e-mail the write-up?"), false, false},
        Reading{u8("What details should I record?\n"), false, false},
        Reading{u8("I retried. What happens now"), false, true},
        Reading{u8("I retried. Then: what happens now"), false, false},
        Reading{u8("I retried; what happens now."), false, true},
        Reading{u8("What, when, where, why should I record?"), false, false},
        Reading{u8("What, in short, should I record?"), false, true},
        Reading{u8("What should I record,, now?"), false, false}, Reading{u8(", what should I record?"), false, false},
        Reading{u8(""), false, false}, Reading{u8("   "), false, false}, Reading{u8("?"), false, false},
        Reading{u8("Why retry?"), false, false}, Reading{u8("Why retry it?"), false, true},
        Reading{u8("What should I record about the ") + u8("very ").repeated(30) + u8("long note?"), false, true},
        Reading{u8("What should I record about the ") + u8("very ").repeated(31) + u8("long note?"), false, false},
        Reading{u8("I don't see the draft, what happened?"), false, true},
        Reading{u8("I don't know what to record?"), false, false},
        Reading{u8("My teammate asked what details to record?"), false, false},
        Reading{u8("Never mind, what details should I record?"), false, false},
        Reading{u8("What if the receipt is from another store, what happens then?"), false, true},
        Reading{u8("Can I retry after a timeout and then resend?"), false, false},
        Reading{u8("Where the note went?"), false, true},
        Reading{u8("The draft vanished after saving. Why?"), false, false},
        Reading{u8("The draft vanished after saving. Why did it?"), false, true},
        Reading{u8("The draft vanished after saving: what now?"), false, true},
        Reading{u8("What should the timed-out write-up say?"), false, true},
        Reading{u8("Bản nháp bị mất sau khi lưu. Tại sao?"), true, true},
        Reading{u8("Khi nào được gửi lại không?"), true, false}, Reading{u8("Có thể gửi lại được không?"), true, true},
        Reading{u8("Đừng gửi lại nhé?"), true, false}, Reading{u8("Khách hỏi khi nào được gửi lại?"), true, false},
        Reading{u8("Khi nào được gửi lại à"), true, true}, Reading{u8("Tôi gửi lại được chưa"), true, true},
        Reading{u8("Khi nào được gửi lại"), true, true}, Reading{u8("Sao lại gửi lại?"), true, true},
        Reading{u8("Tôi gửi lại được"), true, false}, Reading{u8("Khi nào được gửi lại, bạn gửi giúp?"), true, false}));

// The question has 29 characters, so 483 spaces bring it to exactly 512, which is still read; one
// more space makes 513 and is refused. Trailing spaces are otherwise harmless, so the limit has to
// be applied before any trimming.
TEST(QuestionReading, LengthIsCountedOnTheTextAsGiven) {
    const QString question = u8("What details should I record?");
    const QString padded = question + QString(512 - question.size(), QLatin1Char(' '));
    EXPECT_TRUE(Question::read(padded, false));
    EXPECT_FALSE(Question::read(padded + QLatin1Char(' '), false));
}

TEST(QuestionReading, RecordHoldsPhraseWordsAndContent) {
    const auto q = Question::read(u8("What details should I record?"), false);
    ASSERT_TRUE(q);
    // The phrase is lower case, without its question mark, and has a space at both ends, so even
    // the first and last words have a space on either side.
    EXPECT_EQ(q->phrase(), u8(" what details should i record "));
    EXPECT_EQ(q->words(), (QStringList{u8("what"), u8("details"), u8("should"), u8("i"), u8("record")}));
    // Content leaves out "what", "should" and "i", which words() keeps. As a set it has no order
    // and no repeats.
    EXPECT_EQ(q->content(), (QSet<QString>{u8("details"), u8("record")}));

    const auto write = Question::read(u8("What should the timed-out write-up say?"), false);
    ASSERT_TRUE(write);
    // Hyphens become spaces, so "timed-out" counts as two words.
    EXPECT_EQ(write->phrase(), u8(" what should the timed out write up say "));

    const auto folded = Question::read(u8("Khi nào được gửi lại?"), true);
    ASSERT_TRUE(folded);
    // Vietnamese loses its tone and vowel marks. The đ in "được" needs a mapping of its own, since
    // Unicode gives that letter no decomposition into d and a mark.
    EXPECT_EQ(folded->phrase(), u8(" khi nao duoc gui lai "));
    EXPECT_EQ(folded->content(), (QSet<QString>{u8("gui"), u8("lai")}));
}

// The cases that have prepared follow-ups. Adding one here also requires three replies in both
// languages, because the loops below ask for each of them.
const QStringList caseIds{u8("basic-09"), u8("developer-08"), u8("advanced-08")};

// Three cases, two languages and three indices give 18 prepared questions. Each must lead back to
// its own index and is then tried against the five other ids, among them two without follow-ups
// and an empty one.
TEST(PartnerFollowUp, EveryPreparedQuestionMatchesItsOwnIndexOnly) {
    for (const QString& id : caseIds) {
        for (bool vi : {false, true}) {
            for (int index = 0; index < 3; ++index) {
                const auto reply = PartnerFollowUp::reply(index, id, vi);
                ASSERT_TRUE(reply) << id.toStdString() << index;
                // Checked before the match so that a question the reader refuses shows up as that,
                // and not just as a missing index.
                EXPECT_TRUE(Question::read(reply->question, vi)) << reply->question.toStdString();
                EXPECT_EQ(PartnerFollowUp::match(reply->question, id, vi), index) << reply->question.toStdString();
                for (const QString& other : caseIds + QStringList{u8("basic-01"), u8("developer-09"), u8("")}) {
                    if (other == id)
                        continue;
                    // Simulating a save error reads as reproducing a bug in the report case too.
                    const bool reproduction =
                        other == u8("basic-09") && reply->question == u8("Làm sao mô phỏng lỗi lưu?");
                    // Expects nothing for a foreign case, apart from the one wording that basic-09
                    // also accepts, as its index 1.
                    EXPECT_EQ(PartnerFollowUp::match(reply->question, other, vi),
                              reproduction ? std::optional<int>(1) : std::nullopt)
                        << reply->question.toStdString() << " for " << other.toStdString();
                }
            }
        }
    }
}

TEST(PartnerFollowUp, ReplyOnlyForTheThreeCasesAndIndices) {
    EXPECT_EQ(PartnerFollowUp::reply(0, u8("basic-09"), false)->question, u8("What details should I record?"));
    EXPECT_EQ(PartnerFollowUp::reply(2, u8("basic-09"), true)->question, u8("Tôi nên che gì trên ảnh chụp màn hình?"));
    EXPECT_EQ(PartnerFollowUp::reply(2, u8("advanced-08"), false)->answer,
              u8("A timeout leaves the outcome unknown. Check the original request first. Only consider a retry if "
                 "you’re authorized and can confirm the first attempt had no effect."));
    EXPECT_TRUE(PartnerFollowUp::reply(0, u8("advanced-08"), true));
    // Indices just outside 0 to 2 give an empty optional, as do an unknown id and an id in
    // different case.
    EXPECT_FALSE(PartnerFollowUp::reply(3, u8("basic-09"), false));
    EXPECT_FALSE(PartnerFollowUp::reply(-1, u8("basic-09"), false));
    EXPECT_FALSE(PartnerFollowUp::reply(0, u8("basic-08"), false));
    EXPECT_FALSE(PartnerFollowUp::reply(0, u8("Basic-09"), true));
}

// One row for match. An expected value of 0 is a real hit on the first follow-up, so it must not
// be confused with an empty optional.
struct Matching {
    const char* text;
    const char* id;
    bool vi;
    std::optional<int> expected;
};

// Shows the id and language beside the text, since the same question can match under one id and
// not under another.
void PrintTo(const Matching& m, std::ostream* os) {
    *os << '"' << m.text << "\" " << m.id << (m.vi ? " vi" : " en");
}

class FollowUpMatching : public ::testing::TestWithParam<Matching> {};

TEST_P(FollowUpMatching, FindsTheFollowUpAsked) {
    const Matching& m = GetParam();
    EXPECT_EQ(PartnerFollowUp::match(u8(m.text), u8(m.id), m.vi), m.expected);
}

// A default-constructed optional is empty and compares equal to std::nullopt, which keeps the rows
// below short.
const std::optional<int> none;

// Many rows pair a match with a near miss. A purpose may be added to a question: recording details
// "to reproduce the bug" stays index 0, while asking both things with a comma gives nothing in
// English. The Vietnamese counterpart of that double question gives 1, so the languages must not
// be assumed to mirror each other. An extra or changed detail can also end a match: "missing
// kitchen note" gives 1 but "empty kitchen note" gives nothing, and closing "the editor" gives 2
// but "the browser window" nothing.
INSTANTIATE_TEST_SUITE_P(
    Scorers, FollowUpMatching,
    ::testing::Values(Matching{"What details should I record?", "basic-01", false, none},
                      Matching{"What details should I record to reproduce the bug?", "basic-09", false, 0},
                      Matching{"What details should I record, how can I reproduce the bug?", "basic-09", false, none},
                      Matching{"Cần ghi lại thông tin gì để tái hiện lỗi?", "basic-09", true, 0},
                      Matching{"Cần ghi lại thông tin gì, làm sao tái hiện lỗi?", "basic-09", true, 1},
                      Matching{"What should I hide in a screenshot?", "basic-09", false, 2},
                      Matching{"Can I send a screenshot?", "basic-09", false, 2},
                      Matching{"Can you hide the screenshot for me?", "basic-09", false, none},
                      Matching{"Can I send a screenshot to the customer?", "basic-09", false, none},
                      Matching{"Ảnh chụp màn hình cần che gì?", "basic-09", true, 2},
                      Matching{"Gửi ảnh chụp màn hình được không?", "basic-09", true, none},
                      Matching{"How can I reproduce the missing kitchen note?", "basic-09", false, 1},
                      Matching{"How can I reproduce the empty kitchen note?", "basic-09", false, none},
                      Matching{"How can I reproduce the missing note in Safari?", "basic-09", false, none},
                      Matching{"How can I reproduce the missing note from yesterday again?", "basic-09", false, none},
                      Matching{"Is closing the editor enough?", "developer-08", false, 2},
                      Matching{"Is closing the browser window enough?", "developer-08", false, none},
                      Matching{"How do I simulate a failed save in my test?", "developer-08", false, 1},
                      Matching{"Should I assert a failed save?", "developer-08", false, none},
                      Matching{"Will the store open again?", "developer-08", false, none},
                      Matching{"Làm sao giả lập lỗi lưu?", "developer-08", true, 1},
                      Matching{"Đóng cửa sổ có đủ chứng minh đã lưu không?", "developer-08", true, 2},
                      Matching{"What if the receipt is from another shop?", "advanced-08", false, 0},
                      Matching{"What if the receipt is from the wrong branch?", "advanced-08", false, 0},
                      Matching{"What if I never got a receipt?", "advanced-08", false, 1},
                      Matching{"What if the receipt is missing the date?", "advanced-08", false, none},
                      Matching{"When can I resend the request?", "advanced-08", false, 2},
                      Matching{"Can I try to resend after a timeout?", "advanced-08", false, none},
                      Matching{"Nếu biên nhận ở chi nhánh khác thì sao?", "advanced-08", true, 0},
                      Matching{"Khi nào được gửi lại sau khi hết thời gian chờ?", "advanced-08", true, 2},
                      Matching{"Có được đổi biên nhận không?", "advanced-08", true, none},
                      Matching{"Nếu thiếu ngày trên biên nhận thì sao?", "advanced-08", true, none},
                      // The reading refuses before any scorer runs.
                      Matching{"What details should I record??", "basic-09", false, none},
                      Matching{"Never mind, what details should I record?", "basic-09", false, none}));

}  // namespace
