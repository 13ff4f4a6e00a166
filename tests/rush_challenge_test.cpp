/*
 * Drives RushChallenge through its inputs and checks which ones a state accepts, what it then says
 * in English and Vietnamese, and how new sets are dealt. Tests reach a state in two ways: by
 * feeding inputs through step(), which also compares the challenge with a copy taken beforehand,
 * or by building it directly with the constructor, decided() and finished(). Rules that several
 * tests share sit in expectSpeakable() for texts and expectFresh() for deals, and playRight()
 * answers a set correctly to bring it to its summary. The dealing tests loop over fixed seeds, so
 * a failing deal can be repeated from the seed in its trace.
 */
#include "shift/RushChallenge.h"

#include <gtest/gtest.h>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <ostream>
#include <set>

#include "course/LanguagePack.h"

// GoogleTest finds this printer by argument-dependent lookup, so it has to sit in the global
// namespace, where QString lives. Moved into the unnamed namespace below, it would no longer be
// picked up and failures would print the strings in a less readable form.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using Evidence = RushChallenge::Evidence;
using Action = RushChallenge::Action;
using Outcome = RushChallenge::Outcome;
using Order = RushChallenge::Order;
using Row = RushChallenge::Row;
using Input = RushChallenge::Input;

// Held as references so that &en and &vi are the packs' own addresses.
// EveryChoiceOfEveryOrderIsJudged compares a pack pointer with &vi to tell the languages apart,
// which a copy would break.
const LanguagePack& en = LanguagePack::english();
const LanguagePack& vi = LanguagePack::vietnamese();
// Loops over this array put a text rule to both languages; a pack left out of it would go
// unchecked by expectSpeakable() and the composed-text test.
const LanguagePack* const packs[] = {&en, &vi};

// Reads the literal as UTF-8, which the Vietnamese texts, curly quotes and middle dots need. The
// parenthesis matters: u8("x") calls this function, while u8 directly before the quote would be
// the language's own literal prefix.
QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// Exchanges the last two digits of a three-digit number. For 123 the sum is 100 + 30 + 2 = 132.
// When the two digits are equal the number maps to itself, as 122 does, so it has no near miss of
// this kind.
int swapped(int n) {
    return (n / 100) * 100 + (n % 10) * 10 + (n / 10) % 10;
}

// Applies one input and holds the value to the token rule either way.
bool step(RushChallenge& challenge, const Input& input, QRandomGenerator& random) {
    // The copy must be taken before apply(), which changes the challenge in place. An accepted
    // input has to bring a new token; a refused one has to leave the challenge equal to this copy.
    const RushChallenge before = challenge;
    const bool accepted = challenge.apply(input, random);
    if (accepted)
        EXPECT_NE(challenge.token(), before.token());
    else
        EXPECT_EQ(challenge, before);
    return accepted;
}

// For steps whose test does not care about the draw. The generator is rebuilt with seed 1 on every
// call, so two calls see the same sequence and do not continue one another; tests that need one
// running sequence pass their own generator.
bool step(RushChallenge& challenge, const Input& input) {
    QRandomGenerator random(1);
    return step(challenge, input, random);
}

// A set already played through, at its summary.
RushChallenge finished(QList<Order> orders) {
    // Read before the list is moved. Inside the call below, the order in which arguments are
    // evaluated is unspecified, so size() could be asked of a list already emptied. An index equal
    // to the count lies just past the last order, which is what makes the state a summary.
    const int count = int(orders.size());
    return RushChallenge(std::move(orders), count);
}

// Sets both choices directly, without going through apply(), so a test can build any pairing of
// receipt and action, right or wrong, in one expression. The order passed in stays as it was.
Order decided(const Order& order, Evidence evidence, Action action) {
    Order copy = order;
    copy.evidence = evidence;
    copy.action = action;
    return copy;
}

// What every spoken and coached text must hold in any state.
void expectSpeakable(const RushChallenge& challenge) {
    for (const LanguagePack* pack : packs) {
        const QString spoken = challenge.narration(*pack);
        const QString coaching = challenge.coaching(*pack);
        SCOPED_TRACE(spoken.toStdString());
        // The abbreviation belongs to the written feedback only: FeedbackTexts expects "The
        // missing ACK", while the narration of the same order says "The missing reply".
        EXPECT_FALSE(spoken.contains(QStringLiteral("ACK")));
        // Numbers have to be spelled out digit by digit, as in "three one eight", so no numeric
        // character may be left. The written marks, such as the # and the dot in "Row 2 · #283",
        // are barred too. The coaching check below leaves the slash out of its list.
        for (QChar c : spoken)
            EXPECT_FALSE(c.isNumber() || u8("#·→/").contains(c)) << QString(c).toStdString();
        EXPECT_FALSE(coaching.isEmpty());
        EXPECT_NE(coaching, spoken);
        for (QChar c : coaching)
            EXPECT_FALSE(c.isNumber() || u8("#·→").contains(c)) << coaching.toStdString();
        // Coaching must not put the retry choice in front of the guest's server, not even when
        // that was the choice made. The comparison is case-sensitive and covers both languages,
        // whichever pack is in use.
        EXPECT_FALSE(coaching.contains(QStringLiteral("Retry")) || coaching.contains(u8("Thử lại")))
            << coaching.toStdString();
        // While the extra order is played, both texts open with its label. The narration gives it
        // a line of its own, ended by a full stop and a newline; the coaching runs on in the same
        // line.
        if (challenge.practicingExtra()) {
            EXPECT_TRUE(coaching.startsWith(pack->text(RushChallenge::extraLabel())));
            EXPECT_TRUE(spoken.startsWith(pack->text(RushChallenge::extraLabel()) + QStringLiteral(".\n")));
        }
        if (const std::optional<Order> order = challenge.current()) {
            // Until the action is chosen, coaching must end in a question and must not mention the
            // payment status of either row, since that would give away part of the answer. This
            // holds both before and after the receipt is locked.
            if (!order->action) {
                EXPECT_TRUE(coaching.endsWith(QLatin1Char('?'))) << coaching.toStdString();
                for (const Row& row : order->rows)
                    EXPECT_FALSE(coaching.contains(pack->text(row.status()))) << coaching.toStdString();
            }
        } else {
            // With no current order the state is a summary. Coaching then starts with the
            // narration's first line, the score, so the two cannot disagree on it. The extra label
            // appears exactly when an extra order has been played.
            EXPECT_TRUE(coaching.startsWith(spoken.section(QLatin1Char('\n'), 0, 0))) << coaching.toStdString();
            EXPECT_EQ(coaching.contains(pack->text(RushChallenge::extraLabel())), challenge.extraOrder().has_value());
        }
    }
}

// Pins the fixture that other tests rely on by position: 318 failed, 527 unknown, 694 paid.
// Changing one of these orders breaks the expected texts further down as well.
TEST(RushChallenge, FixtureOrders) {
    struct Case {
        int id;
        Row first;
        Row second;
        Evidence match;
        Outcome outcome;
        Action required;
    };
    // Entries follow the fixture's order and are compared by index. Order 318 shows the
    // derivation: row one reads 381, so it does not match; row two reads 318 and is not paid, so
    // the match is two, the outcome failed and the required action log. For 527 the rows read 572
    // and 528, so nothing matches and the outcome is unknown.
    const Case cases[] = {
        {318, Row{381, true}, Row{318, false}, Evidence::two, Outcome::failed, Action::log},
        {527, Row{572, false}, Row{528, true}, Evidence::neither, Outcome::unknown, Action::pause},
        {694, Row{694, true}, Row{649, false}, Evidence::one, Outcome::paid, Action::hand},
    };
    const RushChallenge fixture = RushChallenge::fixture();
    ASSERT_EQ(fixture.orders().size(), 3);
    EXPECT_EQ(fixture.index(), 0);
    EXPECT_FALSE(fixture.extraOrder());
    EXPECT_FALSE(fixture.practicingExtra());
    EXPECT_TRUE(fixture.previousIDs().isEmpty());
    // Two calls give equal content but different tokens, so a token identifies one particular
    // challenge and cannot be compared across fixtures.
    EXPECT_NE(fixture.token(), RushChallenge::fixture().token());
    for (qsizetype i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        const Order& order = fixture.orders()[i];
        SCOPED_TRACE(c.id);
        EXPECT_EQ(order.id, c.id);
        EXPECT_EQ(order.rows[0], c.first);
        EXPECT_EQ(order.rows[1], c.second);
        EXPECT_EQ(order.guest, RushChallenge::guests()[i]);
        EXPECT_EQ(order.match(), c.match);
        EXPECT_EQ(order.outcome(), c.outcome);
        EXPECT_EQ(RushChallenge::required(order.outcome()), c.required);
        EXPECT_FALSE(order.evidence || order.action);
    }
}

TEST(RushChallenge, FirstRowWithTheNumberDecidesTheOutcome) {
    // When both rows carry the order's number, the first one counts: 500 failed above 500 paid
    // gives failed, and the reverse still matches row one. In the last check row one reads 501 and
    // is passed over, so the paid second row decides.
    const Bilingual& guest = RushChallenge::guests()[0];
    EXPECT_EQ((Order{500, {Row{500, false}, Row{500, true}}, guest}.outcome()), Outcome::failed);
    EXPECT_EQ((Order{500, {Row{500, true}, Row{500, false}}, guest}.match()), Evidence::one);
    EXPECT_EQ((Order{500, {Row{501, true}, Row{500, true}}, guest}.outcome()), Outcome::paid);
}

TEST(RushChallenge, InputsFollowTheStateTable) {
    struct Step {
        Input input;
        bool accepted;
    };
    RushChallenge challenge = RushChallenge::fixture();
    // One challenge is carried through the whole script, so each entry depends on those before it
    // and cannot be moved on its own. Refused inputs are placed at the states where they do not
    // belong. A choice is final: repeating the same evidence is refused just like changing it. A
    // wrong choice, such as retry on the second order, is still accepted and does not hold up the
    // set.
    const Step script[] = {
        {Input::next(), false},
        {Input::action(Action::log), false},
        {Input::replay(), false},
        {Input::extra(), false},
        {Input::returnSummary(), false},
        {Input::evidence(Evidence::two), true},
        {Input::evidence(Evidence::two), false},
        {Input::evidence(Evidence::one), false},
        {Input::next(), false},
        {Input::action(Action::log), true},
        {Input::action(Action::log), false},
        {Input::evidence(Evidence::one), false},
        {Input::extra(), false},
        {Input::next(), true},
        {Input::evidence(Evidence::neither), true},
        {Input::action(Action::retry), true},
        {Input::next(), true},
        {Input::evidence(Evidence::one), true},
        {Input::action(Action::hand), true},
        {Input::returnSummary(), false},
        {Input::next(), true},
        // The summary.
        {Input::next(), false},
        {Input::evidence(Evidence::one), false},
        {Input::action(Action::hand), false},
        {Input::returnSummary(), false},
        {Input::extra(), true},
        {Input::extra(), false},
        {Input::next(), false},
        {Input::replay(), false},
        {Input::returnSummary(), false},
        {Input::action(Action::hand), false},
        {Input::evidence(Evidence::neither), true},
        {Input::returnSummary(), false},
        {Input::action(Action::retry), true},
        {Input::next(), false},
        {Input::replay(), false},
        {Input::returnSummary(), true},
        {Input::returnSummary(), false},
        {Input::extra(), false},
        {Input::replay(), true},
    };
    int line = 0;
    for (const Step& s : script) {
        // The trace shows the entry's position in the script, counted from 0, because many entries
        // look alike.
        SCOPED_TRACE(line++);
        EXPECT_EQ(step(challenge, s.input), s.accepted);
    }
    // The script ends with an accepted replay, so the challenge has to be back at a first order
    // with no extra order and no score.
    EXPECT_EQ(challenge.index(), 0);
    EXPECT_FALSE(challenge.extraOrder());
    EXPECT_EQ(challenge.score(), std::nullopt);
}

// Plays the fixture with one order answered (evidence, action) and the
// others answered right, holding the texts at every state.
TEST(RushChallenge, EveryChoiceOfEveryOrderIsJudged) {
    // Kept untouched beside the played challenge, so that the expected match and action for the
    // target order can be worked out at the end from an order without choices.
    const RushChallenge fixture = RushChallenge::fixture();
    for (qsizetype target = 0; target < 3; ++target) {
        for (Evidence evidence : RushChallenge::allEvidence) {
            for (Action action : RushChallenge::allActions) {
                SCOPED_TRACE(QStringLiteral("order %1 %2 %3")
                                 .arg(fixture.orders()[target].id)
                                 .arg(RushChallenge::toString(evidence), RushChallenge::toString(action))
                                 .toStdString());
                RushChallenge challenge = RushChallenge::fixture();
                for (qsizetype k = 0; k < 3; ++k) {
                    // A copy taken before the choices are applied. It still serves for the
                    // expected values afterwards, since match() and outcome() come from the
                    // order's number and its rows, not from what the player chose.
                    const Order order = *challenge.current();
                    const Evidence e = k == target ? evidence : order.match();
                    const Action a = k == target ? action : RushChallenge::required(order.outcome());
                    expectSpeakable(challenge);
                    ASSERT_TRUE(step(challenge, Input::evidence(e)));
                    // Feedback waits for both choices; after the receipt alone it is empty, so the
                    // first verdict is not shown while the action is still open.
                    EXPECT_TRUE(challenge.current()->feedback().isEmpty());
                    expectSpeakable(challenge);
                    ASSERT_TRUE(step(challenge, Input::action(a)));
                    expectSpeakable(challenge);
                    const QList<RushChallenge::Feedback> lines = challenge.current()->feedback();
                    ASSERT_EQ(lines.size(), 2);
                    EXPECT_EQ(lines[0].correct, e == order.match());
                    EXPECT_EQ(lines[1].correct, a == RushChallenge::required(order.outcome()));
                    // Only a wrong choice is quoted back, so the opening words "You chose" and a
                    // correct verdict must exclude each other in both languages.
                    for (const RushChallenge::Feedback& line : lines)
                        for (const LanguagePack* pack : packs)
                            EXPECT_EQ(pack->text(line.detail)
                                          .startsWith(pack == &vi ? u8("Bạn chọn ") : QStringLiteral("You chose ")),
                                      !line.correct);
                    // Even after the last order's action there is no score yet; it appears only
                    // once the following next() has led to the summary.
                    EXPECT_EQ(challenge.score(), std::nullopt);
                    ASSERT_TRUE(step(challenge, Input::next()));
                }
                const Order& played = fixture.orders()[target];
                const bool receiptRight = evidence == played.match();
                const bool actionRight = action == RushChallenge::required(played.outcome());
                // An order counts only when receipt and action are both right. The other two
                // orders are answered correctly, so one or two mistakes in the target order cost
                // the same single point: 3 becomes 2.
                EXPECT_EQ(challenge.score(), receiptRight && actionRight ? 3 : 2);
                // The advice lines are joined so that a phrase can be looked for wherever it
                // stands. The two phrases are independent: the one about digits follows a wrong
                // receipt, the one about actions a wrong action, and both appear when both were
                // missed.
                QString advice;
                for (const Bilingual& line : challenge.advice())
                    advice += line.en;
                EXPECT_EQ(advice.contains(QStringLiteral("every digit")), !receiptRight);
                EXPECT_EQ(advice.contains(QStringLiteral("Practice the action")), !actionRight);
                expectSpeakable(challenge);
            }
        }
    }
}

TEST(RushChallenge, NarrationLines) {
    const Bilingual& queue = RushChallenge::guests()[1];
    const Order paid417{417, {Row{417, true}, Row{283, false}}, queue};
    // Holds zeros in different places, 100 and 909, to check that they are spoken as digits. Read
    // out, 100 is "một không không", not a hundred.
    const Order digits{100, {Row{100, true}, Row{909, false}}, RushChallenge::guests()[0]};
    const RushChallenge fixture = RushChallenge::fixture();
    const Order first = fixture.orders()[0];
    struct Case {
        const char* name;
        RushChallenge challenge;
        const LanguagePack* pack;
        QStringList lines;
    };
    // Expected narration, line by line, for the four kinds of state: unanswered, receipt locked,
    // both decided, and summary. Built states need not be full sets. A summary still speaks of a
    // total of three when its list holds a single order, as in the cases around order 417. Advice
    // is not merged either: two paid orders that were both retried give the same line about
    // completed payments twice.
    const Case cases[] = {
        {"order 417 unanswered",
         RushChallenge({paid417}),
         &en,
         {u8("Guest: The queue’s getting longer. Should I tap again?"), u8("Order four one seven."),
          u8("The till sent the payment request. No reply came back."), u8("Which receipt matches?"),
          u8("Row one, four one seven, Completed."), u8("Row two, two eight three, Failed."),
          u8("Or choose: Neither receipt matches."), u8("Both choices lock immediately.")}},
        {"order 318 unanswered",
         fixture,
         &en,
         {u8("Guest: My ride’s outside. Can I take the bag now?"), u8("Order three one eight."),
          u8("The till sent the payment request. No reply came back."), u8("Which receipt matches?"),
          u8("Row one, three eight one, Completed."), u8("Row two, three one eight, Failed."),
          u8("Or choose: Neither receipt matches."), u8("Both choices lock immediately.")}},
        {"order 318 after row two, Vietnamese",
         RushChallenge({Order{first.id, first.rows, first.guest, Evidence::two}}),
         &vi,
         {u8("Đơn ba một tám."), u8("Đã chốt: Dòng hai, ba một tám, Thất bại."), u8("Bạn sẽ làm gì?"),
          u8("A. Giao món."), u8("B. Ghi nhận sự cố, báo Mai và xin quyết định."), u8("C. Tạm dừng và hỏi trưởng ca."),
          u8("D. Thử thanh toán lại ngay.")}},
        {"order 100 unanswered, Vietnamese",
         RushChallenge({digits}),
         &vi,
         {u8("Khách: Xe đến đón tôi rồi. Tôi lấy đồ luôn được không?"), u8("Đơn một không không."),
          u8("Máy đã gửi yêu cầu thanh toán nhưng không nhận được phản hồi."), u8("Hóa đơn nào khớp?"),
          u8("Dòng một, một không không, Đã hoàn tất."), u8("Dòng hai, chín không chín, Thất bại."),
          u8("Hoặc chọn: Không hóa đơn nào khớp."), u8("Mỗi lựa chọn được chốt ngay.")}},
        {"order 417 with neither and retry",
         RushChallenge({decided(paid417, Evidence::neither, Action::retry)}),
         &en,
         {u8("Review order four one seven."),
          u8("Check the order number. You chose No match. Row one, four one seven matches the order. It says "
             "Completed."),
          u8("Change the action. You chose Retry now. Hand over the order. Payment is complete. A retry could charge "
             "the guest twice.")}},
        {"order 527 answered right",
         RushChallenge({decided(fixture.orders()[1], Evidence::neither, Action::pause)}),
         &en,
         {u8("Review order five two seven."),
          u8("Correct receipt. Neither receipt is for five two seven. The missing reply leaves payment unknown."),
          u8("Correct action. Pause and ask the shift lead. With no match, payment is unknown. A retry risks a "
             "duplicate.")}},
        {"order 318 with row one, Vietnamese",
         RushChallenge({decided(first, Evidence::one, Action::log)}),
         &vi,
         {u8("Xem lại đơn ba một tám."),
          u8("Kiểm tra số đơn. Bạn chọn Dòng một, ba tám một. Dòng hai, ba một tám khớp số đơn. Trạng thái là Thất "
             "bại."),
          u8("Đúng thao tác. Thanh toán thất bại. Ghi nhận sự cố, báo Mai và xin quyết định. Chỉ trưởng ca mới có "
             "quyền cho phép thử lại.")}},
        {"summary, order 318 misread",
         finished({decided(first, Evidence::one, Action::log),
                   decided(fixture.orders()[1], Evidence::neither, Action::pause),
                   decided(fixture.orders()[2], Evidence::one, Action::hand)}),
         &en,
         {u8("First try: two out of three."), u8("Order three one eight: Review."),
          u8("Order five two seven: Correct."), u8("Order six nine four: Correct."),
          u8("Compare every digit of the order number with both rows before reading the status."),
          u8("One more order. Optional practice. Your score stays the same.")}},
        {"summary, all clean, Vietnamese",
         finished({decided(first, Evidence::two, Action::log),
                   decided(fixture.orders()[1], Evidence::neither, Action::pause),
                   decided(fixture.orders()[2], Evidence::one, Action::hand)}),
         &vi,
         {u8("Lần đầu: ba trên ba."), u8("Đơn ba một tám: Đúng."), u8("Đơn năm hai bảy: Đúng."),
          u8("Đơn sáu chín bốn: Đúng."),
          u8("Ba quyết định chính xác. Dù đông khách, hãy luôn khớp số đơn trước khi thao tác."),
          u8("Thêm một đơn. Luyện thêm tùy chọn. Điểm không đổi.")}},
        {"summary, two paid orders retried",
         finished({decided(Order{123, {Row{123, true}, Row{456, false}}, queue}, Evidence::one, Action::retry),
                   decided(Order{789, {Row{780, false}, Row{789, true}}, queue}, Evidence::two, Action::retry),
                   decided(Order{550, {Row{505, true}, Row{550, false}}, queue}, Evidence::two, Action::log)}),
         &en,
         {u8("First try: one out of three."), u8("Order one two three: Review."), u8("Order seven eight nine: Review."),
          u8("Order five five zero: Correct."), u8("Practice the action for each result."),
          u8("Completed: hand over. Never retry."), u8("Completed: hand over. Never retry."),
          u8("One more order. Optional practice. Your score stays the same.")}},
        {"summary after the extra order",
         RushChallenge({decided(paid417, Evidence::one, Action::hand)}, 1, QUuid::createUuid(),
                       decided(Order{132, {Row{123, true}, Row{132, false}}, queue}, Evidence::two, Action::retry)),
         &en,
         {u8("First try: one out of three."), u8("Order four one seven: Correct."),
          u8("Extra practice. Order one three two. Receipt: Correct. Action: Review.")}},
        {"summary after the extra order, Vietnamese",
         RushChallenge({decided(paid417, Evidence::one, Action::hand)}, 1, QUuid::createUuid(),
                       decided(Order{132, {Row{123, true}, Row{132, false}}, queue}, Evidence::one, Action::log)),
         &vi,
         {u8("Lần đầu: một trên ba."), u8("Đơn bốn một bảy: Đúng."),
          u8("Luyện thêm. Đơn một ba hai. Hóa đơn: Ôn lại. Thao tác: Đúng.")}},
        {"extra order decided",
         RushChallenge({decided(paid417, Evidence::one, Action::hand)}, 1, QUuid::createUuid(),
                       decided(Order{132, {Row{123, true}, Row{132, false}}, queue}, Evidence::two, Action::log), true),
         &en,
         {u8("Extra practice."), u8("Review order one three two."),
          u8("Correct receipt. Row two, one three two matches the order. It says Failed."),
          u8("Correct action. The attempt failed. Log the incident, alert Mai and request a decision. Only the shift "
             "lead can authorize a retry."),
          u8("Return to summary.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // split() keeps empty parts by default, so a doubled or trailing newline in the narration
        // shows up as an extra entry and fails the comparison.
        EXPECT_EQ(c.challenge.narration(*c.pack).split(QLatin1Char('\n')), c.lines);
    }
}

// The written counterpart of the narration: here rows and orders keep their figures and marks, as
// in "Row 1 · #417", where the spoken text says "Row one, four one seven".
TEST(RushChallenge, FeedbackTexts) {
    const Order paid417{417, {Row{417, true}, Row{283, false}}, RushChallenge::guests()[0]};
    const QList<RushChallenge::Feedback> wrong = decided(paid417, Evidence::neither, Action::retry).feedback();
    ASSERT_EQ(wrong.size(), 2);
    EXPECT_EQ(wrong[0].heading.en, QStringLiteral("Check the order number"));
    EXPECT_EQ(wrong[0].detail.en, u8("You chose No match. Row 1 · #417 matches the order. It says “Completed”."));
    EXPECT_EQ(wrong[0].detail.vi, u8("Bạn chọn Không khớp. Dòng 1 · #417 khớp số đơn. Trạng thái là “Đã hoàn tất”."));
    EXPECT_EQ(wrong[1].detail.en,
              u8("You chose “Retry now”. Hand over the order. Payment is complete. A retry could charge the guest "
                 "twice."));

    // When neither receipt matches there is no row or status to quote, so the detail names the
    // order's own number and explains why payment is unknown.
    const Order unknown = decided(RushChallenge::fixture().orders()[1], Evidence::neither, Action::pause);
    EXPECT_EQ(unknown.feedback()[0].detail.en,
              u8("Neither receipt is for #527. The missing ACK leaves payment unknown."));
    EXPECT_EQ(unknown.feedback()[0].detail.vi,
              u8("Cả hai hóa đơn đều không phải của đơn #527. Thiếu ACK nên chưa rõ kết quả thanh toán."));

    // The name shows the row's own number, whatever the order's.
    EXPECT_EQ(paid417.name(Evidence::two).en, u8("Row 2 · #283"));
    EXPECT_EQ(paid417.name(Evidence::two).vi, u8("Dòng 2 · #283"));
    // One choice is not enough: with the receipt set and the action still open, feedback stays
    // empty.
    Order evidenceOnly = paid417;
    evidenceOnly.evidence = Evidence::one;
    EXPECT_TRUE(evidenceOnly.feedback().isEmpty());
}

TEST(RushChallenge, CoachingLines) {
    const Order paid417{417, {Row{417, true}, Row{283, false}}, RushChallenge::guests()[1]};
    const RushChallenge fixture = RushChallenge::fixture();
    // Only the receipt is set, which gives the state between the two choices. It is used as it
    // stands in one case, and again with an action added through decided().
    Order locked = fixture.orders()[1];
    locked.evidence = Evidence::neither;
    // Uses the same English words that ExtraOrderHasANearMissRow expects from a dealt extra order.
    // Coaching turns the guest's line into a remark of its own, here "The guest’s bus is coming."
    const Order bus{
        132,
        {Row{123, true}, Row{132, false}},
        Bilingual{u8("My bus is coming. Can I take my order?"), u8("Xe buýt sắp tới rồi. Tôi lấy món được chưa?")}};
    // Order 318 has the right action but the wrong receipt, so this summary scores two out of
    // three and its coaching speaks of matching digits.
    const RushChallenge summary = finished({decided(fixture.orders()[0], Evidence::one, Action::log),
                                            decided(fixture.orders()[1], Evidence::neither, Action::pause),
                                            decided(fixture.orders()[2], Evidence::one, Action::hand)});
    struct Case {
        const char* name;
        RushChallenge challenge;
        const LanguagePack* pack;
        QString coaching;
    };
    // The decided cases cover the four verdicts, each with its own opening. 318 with row two and
    // log is right twice; 417 with row two and hand misses the receipt only; 527 with neither and
    // hand misses the action only; 132 with row one and retry misses both. Whatever the opening,
    // the text then gives the true match, the payment result and the right action.
    const Case cases[] = {
        {"unanswered", RushChallenge({paid417}), &en,
         u8("The line is growing. Which receipt, if any, matches order four one seven?")},
        {"unanswered, Vietnamese", RushChallenge({paid417}), &vi,
         u8("Hàng chờ dài thêm rồi. Hóa đơn nào khớp với đơn bốn một bảy, nếu có?")},
        {"locked", RushChallenge({locked}), &vi, u8("Bạn chọn phương án không có hóa đơn khớp. Bạn sẽ làm gì?")},
        {"both right", RushChallenge({decided(fixture.orders()[0], Evidence::two, Action::log)}), &en,
         u8("You got both right. Row two matches. Payment failed. Log the incident, alert Mai and ask for a "
            "decision.")},
        {"receipt wrong", RushChallenge({decided(paid417, Evidence::two, Action::hand)}), &en,
         u8("You handled it well, but check the receipt again. Row one matches. Payment is complete. Hand over the "
            "order.")},
        {"both wrong", RushChallenge({decided(locked, Evidence::neither, Action::hand)}), &en,
         u8("You read the receipts correctly. Try a different action. Neither receipt matches. Payment is unknown. "
            "Pause and ask the shift lead.")},
        {"summary", summary, &en,
         u8("First try: two out of three. Match every digit before checking the payment status.")},
        {"summary with extra",
         RushChallenge(summary.orders(), 3, QUuid::createUuid(), decided(bus, Evidence::two, Action::log)), &vi,
         u8("Lần đầu: hai trên ba. Đối chiếu từng chữ số trước khi xem trạng thái thanh toán. Luyện thêm không làm "
            "thay đổi điểm.")},
        {"extra unanswered", RushChallenge(summary.orders(), 3, QUuid::createUuid(), bus, true), &en,
         u8("Extra practice. The guest’s bus is coming. Which receipt, if any, matches order one three two?")},
        {"extra decided",
         RushChallenge(summary.orders(), 3, QUuid::createUuid(), decided(bus, Evidence::one, Action::retry), true), &en,
         u8("Extra practice. Let's revisit both choices. Row two matches. Payment failed. Log the incident, alert Mai "
            "and ask for a decision.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.challenge.coaching(*c.pack), c.coaching);
    }
    // Neither an order nor a score: nothing to say.
    EXPECT_EQ(RushChallenge({paid417}, 5).coaching(en), QString());
    EXPECT_EQ(RushChallenge({paid417}, 5).narration(vi), QString());
}

TEST(RushChallenge, GuideAndExtraResult) {
    RushChallenge challenge = RushChallenge::fixture();
    EXPECT_EQ(challenge.guide().en, u8("The till sent the payment request. No reply came back."));
    // Locking the receipt leaves the guide as it was. It changes only once the action is chosen as
    // well, when the review begins.
    step(challenge, Input::evidence(Evidence::two));
    EXPECT_EQ(challenge.guide().en, u8("The till sent the payment request. No reply came back."));
    step(challenge, Input::action(Action::log));
    EXPECT_EQ(challenge.guide(), (Bilingual{u8("Let’s check both decisions."), u8("Cùng xem lại hai lựa chọn.")}));
    // An empty set with index 0 is already at its summary, since the index equals the size. Later
    // tests use the same shortcut to reach a summary without playing.
    EXPECT_EQ(finished({}).guide(), (Bilingual{u8("Shift review"), u8("Tổng kết ca")}));

    // Row two carries 132 and is not paid, so the receipt choice is right, while the failed
    // payment calls for log and makes retry wrong. The result text therefore shows one verdict of
    // each kind.
    const Order extra{132, {Row{123, true}, Row{132, false}}, RushChallenge::guests()[0], Evidence::two, Action::retry};
    const RushChallenge summary({}, 0, QUuid::createUuid(), extra);
    ASSERT_TRUE(summary.extraResult());
    EXPECT_EQ(summary.extraResult()->en, u8("Extra practice #132\nReceipt: Correct · Action: Review"));
    EXPECT_EQ(summary.extraResult()->vi, u8("Luyện thêm #132\nHóa đơn: Đúng · Thao tác: Ôn lại"));
    // The result exists only at the summary: the same decided order gives none while it is still
    // being practiced, and none below once its action is open again.
    EXPECT_FALSE(RushChallenge({}, 0, QUuid::createUuid(), extra, true).extraResult());
    Order open = extra;
    open.action.reset();
    EXPECT_FALSE(RushChallenge({}, 0, QUuid::createUuid(), open).extraResult());
}

// Everything a deal must be against the set it replaces.
void expectFresh(const RushChallenge& fresh, const RushChallenge& previous) {
    // Seven numbers make up a deal. The paid and the failed order each share their number with one
    // row, so they bring two apiece; the unknown order matches no row and brings three: 2 + 2 + 3.
    // A smaller count means that a number was used twice across the set.
    const QSet<int> ids = fresh.ids();
    EXPECT_EQ(ids.size(), 7);
    // None of the earlier set's numbers may return, and the new set has to remember exactly those
    // numbers. The extra order relies on that memory to avoid them too.
    EXPECT_FALSE(ids.intersects(previous.ids()));
    EXPECT_EQ(fresh.previousIDs(), previous.ids());
    EXPECT_EQ(fresh.index(), 0);
    EXPECT_EQ(fresh.score(), std::nullopt);
    EXPECT_NE(fresh.token(), previous.token());
    EXPECT_FALSE(fresh.extraOrder());
    EXPECT_FALSE(fresh.practicingExtra());
    // An ASSERT in a helper leaves only the helper, not the test that called it. It stops the
    // checks below from running on a set of the wrong size.
    ASSERT_EQ(fresh.orders().size(), 3);

    std::set<QString> guests;
    QList<Outcome> outcomes;
    QList<Outcome> before;
    std::set<Evidence> matches;
    for (const Order& order : fresh.orders()) {
        guests.insert(order.guest.en);
        outcomes << order.outcome();
        matches.insert(order.match());
        EXPECT_FALSE(order.evidence || order.action);
        EXPECT_NE(order.rows[0].paid, order.rows[1].paid);
        EXPECT_NE(order.rows[0].id, order.rows[1].id);
        EXPECT_GE(order.id, 100);
        EXPECT_LE(order.id, 999);
    }
    for (const Order& order : previous.orders())
        before << order.outcome();
    EXPECT_EQ(guests.size(), 3u);
    // Lists are compared position by position. Both hold one paid, one failed and one unknown
    // order, so the new set must put them in another sequence; otherwise a player could repeat the
    // earlier actions by heart.
    EXPECT_NE(outcomes, before);
    EXPECT_EQ(matches, (std::set<Evidence>{Evidence::one, Evidence::two, Evidence::neither}));
    EXPECT_EQ(std::set<Outcome>(outcomes.begin(), outcomes.end()),
              (std::set<Outcome>{Outcome::paid, Outcome::failed, Outcome::unknown}));

    // Finds which row held the completed payment. The answer must change from one set to the next:
    // the fixture's paid order 694 matches row one, so a deal made from the fixture has to place
    // its paid match in row two.
    const auto paidMatch = [](const RushChallenge& set) -> std::optional<Evidence> {
        for (const Order& order : set.orders())
            if (order.outcome() == Outcome::paid)
                return order.match();
        return std::nullopt;
    };
    // Both optionals are dereferenced below, which is undefined on an empty one, so the test has
    // to stop here if a set has no paid order.
    ASSERT_TRUE(paidMatch(fresh));
    ASSERT_TRUE(paidMatch(previous));
    EXPECT_NE(*paidMatch(fresh), *paidMatch(previous));
}

void playRight(RushChallenge& challenge, QRandomGenerator& random) {
    // Runs until current() is empty, which happens at the summary. The order is copied out on each
    // turn, so its expected answers stay valid while step() changes the challenge.
    while (const std::optional<Order> order = challenge.current()) {
        ASSERT_TRUE(step(challenge, Input::evidence(order->match()), random));
        ASSERT_TRUE(step(challenge, Input::action(RushChallenge::required(order->outcome())), random));
        // The extra order is left with returnSummary(); next() is refused there, as the state
        // table shows.
        if (challenge.practicingExtra()) {
            ASSERT_TRUE(step(challenge, Input::returnSummary(), random));
            return;
        }
        ASSERT_TRUE(step(challenge, Input::next(), random));
    }
}

TEST(RushChallenge, FreshDealsOverManySeeds) {
    RushChallenge previous = RushChallenge::fixture();
    // Stores the paid flag of the first row as 0 or 1. Seeing both values over the run shows that
    // the layout of the unknown order is not fixed.
    std::set<int> unknownFirstRow;
    for (quint32 seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE(seed);
        // One generator serves the deal, the extra order and the replay, so the seed in the trace
        // is enough to repeat the whole round.
        QRandomGenerator random(seed);
        const RushChallenge dealt = RushChallenge::fresh(previous, random);
        expectFresh(dealt, previous);
        for (const Order& order : dealt.orders())
            if (order.outcome() == Outcome::unknown)
                unknownFirstRow.insert(order.rows[0].paid);

        // Replaying a finished set, its extra order played, deals against
        // every number of it.
        RushChallenge played = dealt;
        playRight(played, random);
        ASSERT_TRUE(step(played, Input::extra(), random));
        playRight(played, random);
        // Replay overwrites the played challenge, so the finished state is kept here as the set to
        // compare the new deal with. Its ids() include the extra order's numbers, which the new
        // deal must avoid as well.
        const RushChallenge summary = played;
        ASSERT_TRUE(step(played, Input::replay(), random));
        expectFresh(played, summary);
        ASSERT_TRUE(summary.extraOrder());
        EXPECT_TRUE(summary.ids().contains(summary.extraOrder()->id));
        // The chain goes on from the dealt set, not from the played or replayed one, so the next
        // seed is tested against a plain set without an extra order.
        previous = dealt;
    }
    // The unknown order's rows come either way round.
    EXPECT_EQ(unknownFirstRow.size(), 2u);
}

TEST(RushChallenge, FirstDealWithoutAPreviousSet) {
    std::set<Evidence> paidRows;
    for (quint32 seed = 0; seed < 200; ++seed) {
        QRandomGenerator random(seed);
        // With no earlier set there is nothing to alternate with, so the row of the paid match
        // comes from the draw. That is why both rows have to turn up over the seeds.
        const RushChallenge dealt = RushChallenge::fresh(std::nullopt, random);
        EXPECT_EQ(dealt.ids().size(), 7);
        EXPECT_TRUE(dealt.previousIDs().isEmpty());
        EXPECT_EQ(dealt.index(), 0);
        std::optional<Evidence> paid;
        std::optional<Evidence> failed;
        for (const Order& order : dealt.orders()) {
            if (order.outcome() == Outcome::paid)
                paid = order.match();
            if (order.outcome() == Outcome::failed)
                failed = order.match();
        }
        // Guards the dereferences below. The paid and the failed order must match different rows,
        // so always picking the same row cannot be right for both.
        ASSERT_TRUE(paid && failed);
        EXPECT_NE(*paid, *failed);
        EXPECT_NE(*paid, Evidence::neither);
        paidRows.insert(*paid);
    }
    EXPECT_EQ(paidRows.size(), 2u);
}

TEST(RushChallenge, SeededDealsRepeat) {
    // Two generators with the same seed give the same orders, yet the tokens differ. A token
    // therefore does not follow from the seed, and equal deals can still be told apart.
    QRandomGenerator a(42);
    QRandomGenerator b(42);
    const RushChallenge first = RushChallenge::fresh(RushChallenge::fixture(), a);
    const RushChallenge second = RushChallenge::fresh(RushChallenge::fixture(), b);
    EXPECT_EQ(first.orders(), second.orders());
    EXPECT_NE(first.token(), second.token());
}

TEST(RushChallenge, ExtraOrderHasANearMissRow) {
    std::set<Outcome> outcomes;
    for (quint32 seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE(seed);
        QRandomGenerator random(seed);
        RushChallenge challenge = RushChallenge::fresh(RushChallenge::fixture(), random);
        playRight(challenge, random);
        // The copy from before the extra order serves two purposes: score, index and orders must
        // not change with the practice, and its numbers are the ones the extra order has to avoid.
        const RushChallenge before = challenge;
        ASSERT_TRUE(step(challenge, Input::extra(), random));
        EXPECT_TRUE(challenge.practicingExtra());
        EXPECT_EQ(challenge.score(), before.score());
        EXPECT_EQ(challenge.index(), before.index());
        EXPECT_EQ(challenge.orders(), before.orders());
        ASSERT_TRUE(challenge.extraOrder());
        const Order extra = *challenge.extraOrder();
        EXPECT_EQ(challenge.current(), extra);
        // One row has to show this near miss, the order's number with its last two digits
        // exchanged. The check below also rules out orders whose last digits are equal, where the
        // near miss would be the number itself.
        const int near = swapped(extra.id);
        EXPECT_NE(near, extra.id);
        EXPECT_GE(extra.id, 100);
        EXPECT_LE(extra.id, 999);
        EXPECT_EQ(extra.guest.en, u8("My bus is coming. Can I take my order?"));
        EXPECT_FALSE(extra.evidence || extra.action);
        // The order's number and both row numbers must be new against the current set and the one
        // before it. When the order matches a row, the same number is simply checked twice.
        for (int n : {extra.id, extra.rows[0].id, extra.rows[1].id}) {
            EXPECT_FALSE(before.ids().contains(n)) << n;
            EXPECT_FALSE(before.previousIDs().contains(n)) << n;
        }
        EXPECT_NE(extra.rows[0].paid, extra.rows[1].paid);
        std::set<int> rowIDs{extra.rows[0].id, extra.rows[1].id};
        EXPECT_EQ(rowIDs.size(), 2u);
        EXPECT_TRUE(rowIDs.count(near));
        outcomes.insert(extra.outcome());
        // With an unknown outcome the rows hold the near miss and a second decoy, so the order's
        // own number must be absent. Otherwise the two rows are the near miss and the number
        // itself.
        if (extra.outcome() == Outcome::unknown) {
            EXPECT_FALSE(rowIDs.count(extra.id));
        } else {
            EXPECT_TRUE(rowIDs.count(extra.id));
        }
        expectSpeakable(challenge);
    }
    EXPECT_EQ(outcomes.size(), 3u);
}

TEST(RushChallenge, ExtraRefusedWhenNoNumberFits) {
    struct Case {
        const char* name;
        // The only numbers between 100 and 999 that are not taken; the loop below marks the rest
        // as used.
        QList<int> free;
    };
    // Three ways to run out. 111 and 122 are free but stay the same when their last digits are
    // exchanged. 123 alone lacks its near miss 132. With 123 and 132 both free there is still no
    // third number for another decoy.
    const Case cases[] = {
        {"only equal last digits", {111, 122}},
        {"swapped number taken", {123}},
        {"no second decoy", {123, 132}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSet<int> taken;
        for (int n = 100; n <= 999; ++n)
            if (!c.free.contains(n))
                taken << n;
        // An empty set at index 0 stands at its summary, where extra() is otherwise accepted, so
        // the refusal can come only from the numbers. The taken ones are handed over as those of
        // the previous set.
        RushChallenge challenge({}, 0, QUuid::createUuid(), std::nullopt, false, taken);
        EXPECT_FALSE(step(challenge, Input::extra()));
    }
    // Adding 777 to the last case supplies the third number, and the same input is now accepted.
    // 777 cannot be the order itself, since its last digits are equal. 132 would fit as well as
    // 123, so the final check also pins which of the two comes out with seed 1.
    QSet<int> taken;
    for (int n = 100; n <= 999; ++n)
        if (n != 123 && n != 132 && n != 777)
            taken << n;
    RushChallenge challenge({}, 0, QUuid::createUuid(), std::nullopt, false, taken);
    ASSERT_TRUE(step(challenge, Input::extra()));
    EXPECT_EQ(challenge.extraOrder()->id, 123);
}

TEST(RushChallenge, ReplayRefusedWhenTooFewNumbersAreLeft) {
    // A set holding 900 numbers leaves none for a new deal.
    QList<Order> full;
    // Each order uses three numbers in a row: n, n + 1 and n + 2. The last n is 997, so 300 orders
    // cover 100 to 999 without gap or repeat, which gives the 900 asserted below.
    for (int n = 100; n + 2 < 1000; n += 3)
        full << Order{
            n, {Row{n + 1, true}, Row{n + 2, false}}, RushChallenge::guests()[0], Evidence::neither, Action::pause};
    RushChallenge crowded = finished(full);
    ASSERT_EQ(crowded.ids().size(), 900);
    EXPECT_FALSE(step(crowded, Input::replay()));

    // A direct deal still gives a full set.
    QRandomGenerator random(3);
    // Replay refuses, whereas fresh() has to return a set. With all numbers from 100 to 999 used,
    // it cannot avoid the earlier ones, so only the counts are checked here and not expectFresh().
    const RushChallenge dealt = RushChallenge::fresh(crowded, random);
    EXPECT_EQ(dealt.ids().size(), 7);
    EXPECT_EQ(dealt.orders().size(), 3);
}

TEST(RushChallenge, RawValuesParseExactly) {
    // Converting to text and back must return the same value for every choice. The fixed strings
    // below pin the actual spelling, which a round trip alone would not notice, and the
    // capitalized forms show that parsing is case-sensitive.
    for (Evidence evidence : RushChallenge::allEvidence)
        EXPECT_EQ(RushChallenge::evidenceFromString(RushChallenge::toString(evidence)), evidence);
    for (Action action : RushChallenge::allActions)
        EXPECT_EQ(RushChallenge::actionFromString(RushChallenge::toString(action)), action);
    EXPECT_EQ(RushChallenge::toString(Evidence::neither), QStringLiteral("neither"));
    EXPECT_EQ(RushChallenge::toString(Action::hand), QStringLiteral("hand"));
    EXPECT_EQ(RushChallenge::evidenceFromString(QStringLiteral("One")), std::nullopt);
    EXPECT_EQ(RushChallenge::actionFromString(QStringLiteral("Retry")), std::nullopt);
}

// Vietnamese letters can be stored as one character or as a base letter with combining marks. Both
// look the same but compare as different strings, so all texts are held to the composed form, NFC.
TEST(RushChallenge, EveryTextIsStoredComposed) {
    QList<Bilingual> pairs{RushChallenge::title(), RushChallenge::extraLabel(), RushChallenge::offer(),
                           RushChallenge::unscored(), RushChallenge::back()};
    pairs << RushChallenge::guests();
    for (Action action : RushChallenge::allActions)
        pairs << RushChallenge::label(action);
    for (Outcome outcome : RushChallenge::allOutcomes)
        pairs << RushChallenge::why(outcome) << RushChallenge::advice(outcome);
    pairs << Row{100, true}.status() << Row{100, false}.status();
    QStringList texts;
    for (const Bilingual& pair : pairs)
        texts << pair.en << pair.vi;

    // The composed texts, over every state of a played set with its extra.
    QRandomGenerator random(9);
    RushChallenge challenge = RushChallenge::fresh(std::nullopt, random);
    // Captures by reference, so each call reads the challenge as it is at that moment. Whole texts
    // are gathered and not just their parts, because joining two composed strings does not
    // guarantee a composed result.
    const auto collect = [&] {
        for (const LanguagePack* pack : packs)
            texts << challenge.narration(*pack) << challenge.coaching(*pack);
        texts << challenge.guide().en << challenge.guide().vi;
        for (const Bilingual& line : challenge.advice())
            texts << line.en << line.vi;
        if (const std::optional<Order> order = challenge.current())
            for (const RushChallenge::Feedback& line : order->feedback())
                texts << line.heading.en << line.heading.vi << line.detail.en << line.detail.vi;
        if (const std::optional<Bilingual> result = challenge.extraResult())
            texts << result->en << result->vi;
    };
    // Plays three orders, then the extra one, and returns to the summary. The choices need not be
    // right, since wrong ones are accepted too, so the script fits whatever was dealt; the mix
    // also brings up different feedback and advice texts.
    const Input inputs[] = {Input::evidence(Evidence::neither),
                            Input::action(Action::retry),
                            Input::next(),
                            Input::evidence(Evidence::one),
                            Input::action(Action::hand),
                            Input::next(),
                            Input::evidence(Evidence::two),
                            Input::action(Action::log),
                            Input::next(),
                            Input::extra(),
                            Input::evidence(Evidence::two),
                            Input::action(Action::pause),
                            Input::returnSummary()};
    // Gathers the texts of the opening state, which the loop would miss because it collects only
    // after an input.
    collect();
    for (const Input& input : inputs) {
        challenge.apply(input, random);
        collect();
    }
    for (const QString& text : texts)
        EXPECT_EQ(text, text.normalized(QString::NormalizationForm_C)) << text.toStdString();
}

}  // namespace
