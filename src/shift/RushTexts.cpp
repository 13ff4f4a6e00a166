// The rush challenge's texts: what it shows, coaches and reads aloud.
#include <QStringList>
#include <algorithm>

#include "course/LanguagePack.h"
#include "shift/RushChallenge.h"

using Evidence = RushChallenge::Evidence;
using Action = RushChallenge::Action;
using Outcome = RushChallenge::Outcome;
using Order = RushChallenge::Order;
using Row = RushChallenge::Row;
using Feedback = RushChallenge::Feedback;

namespace {

// The position in each list is the digit's value, so entry 7 must stay "seven" and both lists need
// ten entries. A language that is not Vietnamese gets the English words. The lists are static,
// which keeps the returned reference valid after the call.
const QStringList& digitWords(const LanguagePack& language) {
    static const QStringList en{QStringLiteral("zero"),  QStringLiteral("one"),   QStringLiteral("two"),
                                QStringLiteral("three"), QStringLiteral("four"),  QStringLiteral("five"),
                                QStringLiteral("six"),   QStringLiteral("seven"), QStringLiteral("eight"),
                                QStringLiteral("nine")};
    static const QStringList viWords{QStringLiteral("không"), QStringLiteral("một"), QStringLiteral("hai"),
                                     QStringLiteral("ba"),    QStringLiteral("bốn"), QStringLiteral("năm"),
                                     QStringLiteral("sáu"),   QStringLiteral("bảy"), QStringLiteral("tám"),
                                     QStringLiteral("chín")};
    return language.isVietnamese() ? viWords : en;
}

// Digit by digit, so the learner hears each digit to compare.
QString spoken(int n, const LanguagePack& language) {
    // 407 becomes "four zero seven". A one-digit score such as 2 comes out as plain "two", so the
    // summary texts use the same helper.
    QStringList parts;
    // A minus sign is not a digit and passes through as it is; without the test, digitValue()
    // would give -1 and index outside the list.
    for (QChar c : QString::number(n))
        parts << (c.isDigit() ? digitWords(language)[c.digitValue()] : QString(c));
    return parts.join(QLatin1Char(' '));
}

// Anything but one is worded as two, neither included, so a caller has to deal with neither first,
// as spokenRow() does.
QString position(Evidence evidence, const LanguagePack& language) {
    return evidence == Evidence::one ? language.text(QStringLiteral("one"), QStringLiteral("một"))
                                     : language.text(QStringLiteral("two"), QStringLiteral("hai"));
}

// The result refers into the order passed in and lives no longer than it. Passing neither would
// yield the second row, so callers rule it out beforehand: spokenRow() returns early and
// feedback() has its own branch for it.
const Row& rowOf(const Order& order, Evidence evidence) {
    return order.rows[evidence == Evidence::one ? 0 : 1];
}

// A receipt choice as it is read aloud.
QString spokenRow(const Order& order, Evidence evidence, bool status, const LanguagePack& language) {
    // Neither has no row behind it, so the choice is read as its bare name, without a number or
    // status.
    if (evidence == Evidence::neither) {
        return language.text(order.name(Evidence::neither));
    }
    const Row& row = rowOf(order, evidence);
    // Position and number are both put in words: row 1 with id 407 gives "Row one, four zero
    // seven", followed by ", Completed" if the status is wanted and the row is paid.
    QString text = language.text(QStringLiteral("Row "), QStringLiteral("Dòng ")) + position(evidence, language) +
                   QStringLiteral(", ") + spoken(row.id, language);
    // narration() leaves the status out when it swaps a row's name inside a feedback sentence,
    // since that sentence states the matching row's status itself.
    if (status)
        text += QStringLiteral(", ") + language.text(row.status());
    return text;
}

}  // namespace

// The text is built on the first call and kept for the rest of the run, so callers may hold on to
// the reference. The other text getters that return a reference work the same way.
const Bilingual& RushChallenge::title() {
    static const Bilingual text{QStringLiteral("Rush challenge"), QStringLiteral("Thử thách giờ cao điểm")};
    return text;
}

const Bilingual& RushChallenge::extraLabel() {
    static const Bilingual text{QStringLiteral("Extra practice"), QStringLiteral("Luyện thêm")};
    return text;
}

const Bilingual& RushChallenge::offer() {
    static const Bilingual text{QStringLiteral("One more order"), QStringLiteral("Thêm một đơn")};
    return text;
}

const Bilingual& RushChallenge::unscored() {
    static const Bilingual text{QStringLiteral("Optional practice · Your score stays the same"),
                                QStringLiteral("Luyện thêm tùy chọn · Điểm không đổi")};
    return text;
}

const Bilingual& RushChallenge::back() {
    static const Bilingual text{QStringLiteral("Return to summary"), QStringLiteral("Về tổng kết")};
    return text;
}

// coaching() compares an order's guest line with entries 0, 1 and 2 to pick its description, so
// the sequence ride, queue, work matters. Swapping two entries would make the coach describe the
// wrong situation, and a fourth entry would get its fallback about the bus.
const QList<Bilingual>& RushChallenge::guests() {
    static const QList<Bilingual> lines{
        {QStringLiteral("My ride’s outside. Can I take the bag now?"),
         QStringLiteral("Xe đến đón tôi rồi. Tôi lấy đồ luôn được không?")},
        {QStringLiteral("The queue’s getting longer. Should I tap again?"),
         QStringLiteral("Hàng chờ dài quá rồi. Tôi quẹt lại nhé?")},
        {QStringLiteral("I’m due back at work. Can we hurry this up?"),
         QStringLiteral("Tôi sắp trễ giờ làm rồi. Nhanh giúp tôi nhé?")},
    };
    return lines;
}

// The action's numeric value is the index, so the entries must follow the order in which Action
// declares its values. A value of 4 or more would read past the end; a new action needs both a
// label and a larger array.
const Bilingual& RushChallenge::label(Action action) {
    static const std::array<Bilingual, 4> labels{{
        {QStringLiteral("Hand over the order"), QStringLiteral("Giao món")},
        {QStringLiteral("Log the incident, alert Mai and request a decision"),
         QStringLiteral("Ghi nhận sự cố, báo Mai và xin quyết định")},
        {QStringLiteral("Pause and ask the shift lead"), QStringLiteral("Tạm dừng và hỏi trưởng ca")},
        {QStringLiteral("Retry now"), QStringLiteral("Thử thanh toán lại ngay")},
    }};
    return labels[static_cast<std::size_t>(action)];
}

// feedback() shows this text alone after a right action and behind "You chose …" after a wrong
// one, so it has to read well in both places. The entries follow Outcome's numeric values.
const Bilingual& RushChallenge::why(Outcome outcome) {
    static const std::array<Bilingual, 3> reasons{{
        {QStringLiteral("Hand over the order. Payment is complete. A retry could charge the guest twice."),
         QStringLiteral("Giao món. Khách đã thanh toán. Thử lại có thể khiến khách bị tính tiền hai lần.")},
        {QStringLiteral("The attempt failed. Log the incident, alert Mai and request a decision. Only the shift lead "
                        "can authorize a retry."),
         QStringLiteral("Thanh toán thất bại. Ghi nhận sự cố, báo Mai và xin quyết định. Chỉ trưởng ca mới có quyền "
                        "cho phép thử lại.")},
        {QStringLiteral("Pause and ask the shift lead. With no match, payment is unknown. A retry risks a duplicate."),
         QStringLiteral("Tạm dừng và hỏi trưởng ca. Không có hóa đơn khớp nên chưa rõ khách đã trả tiền chưa. Thử lại "
                        "có thể tính tiền trùng.")},
    }};
    return reasons[static_cast<std::size_t>(outcome)];
}

// The short form of the rule, used in the summary. narration() replaces exactly " → " with ": ",
// so an arrow with other spacing would stay in the spoken text.
const Bilingual& RushChallenge::advice(Outcome outcome) {
    static const std::array<Bilingual, 3> rules{{
        {QStringLiteral("Completed → hand over. Never retry."),
         QStringLiteral("Đã hoàn tất → giao món. Không thử lại.")},
        {QStringLiteral("Failed → log, alert Mai and request a decision."),
         QStringLiteral("Thất bại → ghi nhận, báo Mai và xin quyết định.")},
        {QStringLiteral("No match → pause and ask the lead."),
         QStringLiteral("Không khớp → tạm dừng và hỏi trưởng ca.")},
    }};
    return rules[static_cast<std::size_t>(outcome)];
}

const Bilingual& Row::status() const {
    static const Bilingual completed{QStringLiteral("Completed"), QStringLiteral("Đã hoàn tất")};
    static const Bilingual failed{QStringLiteral("Failed"), QStringLiteral("Thất bại")};
    return paid ? completed : failed;
}

// Row numbers shown to the learner start at 1 while rows starts at 0, hence n - 1. The second row
// with id 4821 becomes "Row 2 · #4821". narration() calls this again to find the same text in a
// sentence and swap in the spoken form.
Bilingual Order::name(Evidence choice) const {
    if (choice == Evidence::neither)
        return {QStringLiteral("No match"), QStringLiteral("Không khớp")};
    const int n = choice == Evidence::one ? 1 : 2;
    const QString tail = QStringLiteral(" · #") + QString::number(rows[n - 1].id);
    return {QStringLiteral("Row ") + QString::number(n) + tail, QStringLiteral("Dòng ") + QString::number(n) + tail};
}

// Returns two entries, the receipt first and the action second, or an empty list until both
// choices are made. The early return also covers the later dereferences of evidence and action.
QList<Feedback> Order::feedback() const {
    if (!evidence || !action)
        return {};
    const Evidence matched = match();
    const QString number = QString::number(id);
    // The fact describes the true match whatever the learner chose. It is worked out once because
    // the texts for a right and a wrong receipt both end with it.
    const Bilingual fact = [&] {
        // There is no row to name or status to quote here, so this case returns before rowOf() is
        // reached.
        if (matched == Evidence::neither)
            return Bilingual{QStringLiteral("Neither receipt is for #") + number +
                                 QStringLiteral(". The missing ACK leaves payment unknown."),
                             QStringLiteral("Cả hai hóa đơn đều không phải của đơn #") + number +
                                 QStringLiteral(". Thiếu ACK nên chưa rõ kết quả thanh toán.")};
        const Bilingual row = name(matched);
        const Bilingual& status = rowOf(*this, matched).status();
        return Bilingual{row.en + QStringLiteral(" matches the order. It says “") + status.en + QStringLiteral("”."),
                         row.vi + QStringLiteral(" khớp số đơn. Trạng thái là “") + status.vi + QStringLiteral("”.")};
    }();

    const bool receiptRight = *evidence == matched;
    const Bilingual chosen = name(*evidence);
    // A wrong receipt gets the choice named before the fact. Choosing row 2, id 470, when row 1,
    // id 407, matches and is paid gives "You chose Row 2 · #470. Row 1 · #407 matches the order.
    // It says “Completed”."
    Feedback receipt{
        receiptRight,
        receiptRight ? Bilingual{QStringLiteral("Correct receipt"), QStringLiteral("Đúng bằng chứng")}
                     : Bilingual{QStringLiteral("Check the order number"), QStringLiteral("Kiểm tra số đơn")},
        receiptRight ? fact
                     : Bilingual{QStringLiteral("You chose ") + chosen.en + QStringLiteral(". ") + fact.en,
                                 QStringLiteral("Bạn chọn ") + chosen.vi + QStringLiteral(". ") + fact.vi}};

    // The action is judged against required(outcome()), separately from the receipt, so one
    // heading can say correct while the other asks for a change.
    const Outcome result = outcome();
    const bool actionRight = *action == required(result);
    const Bilingual& reason = why(result);
    const Bilingual& picked = label(*action);
    Feedback act{actionRight,
                 actionRight ? Bilingual{QStringLiteral("Correct action"), QStringLiteral("Đúng thao tác")}
                             : Bilingual{QStringLiteral("Change the action"), QStringLiteral("Đổi thao tác")},
                 actionRight ? reason
                             : Bilingual{QStringLiteral("You chose “") + picked.en + QStringLiteral("”. ") + reason.en,
                                         QStringLiteral("Bạn chọn “") + picked.vi + QStringLiteral("”. ") + reason.vi}};
    return {receipt, act};
}

// Gives the result of the extra order for the summary. It is empty while that practice is under
// way, before an extra order exists, and when the order has no action chosen.
std::optional<Bilingual> RushChallenge::extraResult() const {
    if (practicingExtra_ || !extraOrder_ || !extraOrder_->action)
        return std::nullopt;
    const Order& extra = *extraOrder_;
    // An empty optional never equals a value, so a missing choice counts as wrong instead of being
    // dereferenced.
    const bool receipt = extra.evidence == extra.match();
    const bool act = extra.action == required(extra.outcome());
    const QString number = QString::number(extra.id);
    const auto en = [](bool right) { return right ? QStringLiteral("Correct") : QStringLiteral("Review"); };
    const auto vi = [](bool right) { return right ? QStringLiteral("Đúng") : QStringLiteral("Ôn lại"); };
    // The line break parts the title from the two results. narration() relies on that break, on "
    // #" before the number and on " · " to turn the text into sentences.
    return Bilingual{QStringLiteral("Extra practice #") + number + QStringLiteral("\nReceipt: ") + en(receipt) +
                         QStringLiteral(" · Action: ") + en(act),
                     QStringLiteral("Luyện thêm #") + number + QStringLiteral("\nHóa đơn: ") + vi(receipt) +
                         QStringLiteral(" · Thao tác: ") + vi(act)};
}

// Builds the summary's advice from the first tries in orders_; the overload that takes an Outcome
// supplies the single rules. Nothing is returned until score() has a value.
QList<Bilingual> RushChallenge::advice() const {
    const std::optional<int> points = score();
    if (!points)
        return {};
    // A full score returns here with one line of praise, so the checks below run for lower scores.
    // The leading "3 " is what narration() turns into "Three " or "Ba ".
    if (*points == 3)
        return {
            {QStringLiteral("3 clean decisions. Keep matching the number before acting, even when the queue grows."),
             QStringLiteral("3 quyết định chính xác. Dù đông khách, hãy luôn khớp số đơn trước khi thao tác.")}};
    QList<Bilingual> lines;
    // One misread order is enough, and the line is added once however many were misread.
    const bool misread =
        std::any_of(orders_.begin(), orders_.end(), [](const Order& order) { return order.evidence != order.match(); });
    if (misread)
        lines << Bilingual{
            QStringLiteral("Compare every digit of the order number with both rows before reading the "
                           "status."),
            QStringLiteral("Đối chiếu từng chữ số của số đơn với cả hai dòng trước khi đọc trạng thái.")};
    // The rules are collected first so that the heading appears only when at least one follows.
    // With a wrong receipt but right actions throughout, the list holds just the line about
    // comparing digits.
    QList<Bilingual> rules;
    for (const Order& order : orders_)
        if (order.action != required(order.outcome()))
            rules << advice(order.outcome());
    if (!rules.isEmpty()) {
        // The heading has no full stop; narration() adds one before it is read.
        lines << Bilingual{QStringLiteral("Practice the action for each result"),
                           QStringLiteral("Luyện thao tác theo kết quả")};
        lines << rules;
    }
    return lines;
}

// The waiting text stays through the receipt choice and until an action is chosen. The local copy
// of the order ends with the call, but the returned texts are static and outlive it.
const Bilingual& RushChallenge::guide() const {
    static const Bilingual review{QStringLiteral("Shift review"), QStringLiteral("Tổng kết ca")};
    static const Bilingual waiting{QStringLiteral("The till sent the payment request. No reply came back."),
                                   QStringLiteral("Máy đã gửi yêu cầu thanh toán nhưng không nhận được phản hồi.")};
    static const Bilingual decided{QStringLiteral("Let’s check both decisions."),
                                   QStringLiteral("Cùng xem lại hai lựa chọn.")};
    const std::optional<Order> open = current();
    if (!open)
        return review;
    return open->action ? decided : waiting;
}

// Builds one passage for the current stage. The stage follows from what is filled in: no open
// order, no receipt choice, no action, or both made. Each branch returns, so the code after it can
// rely on the earlier values being present.
QString RushChallenge::coaching(const LanguagePack& language) const {
    const std::optional<Order> open = current();
    if (!open) {
        // With neither an open order nor a score there is nothing to say, and the result is an
        // empty string. With 2 points the text starts "First try: two out of three."
        const std::optional<int> points = score();
        if (!points)
            return {};
        QString text = language.text(QStringLiteral("First try: "), QStringLiteral("Lần đầu: ")) +
                       spoken(*points, language) +
                       language.text(QStringLiteral(" out of three."), QStringLiteral(" trên ba.")) + QLatin1Char(' ') +
                       language.text(QStringLiteral("Match every digit before checking the payment status."),
                                     QStringLiteral("Đối chiếu từng chữ số trước khi xem trạng thái thanh toán."));
        // The leading space is part of both texts because the sentence before ends without one.
        if (extraOrder_)
            text += language.text(QStringLiteral(" Extra practice doesn't change your score."),
                                  QStringLiteral(" Luyện thêm không làm thay đổi điểm."));
        return text;
    }

    // Goes in front of all three stages below, so the listener knows at each step that the order
    // belongs to the extra practice.
    const QString prefix = practicingExtra_ ? language.text(extraLabel()) + QStringLiteral(". ") : QString();
    if (!open->evidence) {
        const QList<Bilingual>& lines = guests();
        QString situation;
        // The guest's line is recognised by comparing its whole text with guests(), then described
        // briefly. A line that matches none of the three falls through to the sentence about the
        // bus.
        if (open->guest == lines[0])
            situation =
                language.text(QStringLiteral("The guest’s ride is here."), QStringLiteral("Xe đến đón khách rồi."));
        else if (open->guest == lines[1])
            situation = language.text(QStringLiteral("The line is growing."), QStringLiteral("Hàng chờ dài thêm rồi."));
        else if (open->guest == lines[2])
            situation = language.text(QStringLiteral("The guest is due back at work."),
                                      QStringLiteral("Khách sắp trễ giờ làm."));
        else
            situation = language.text(QStringLiteral("The guest’s bus is coming."),
                                      QStringLiteral("Xe buýt của khách sắp đến."));
        const QString number = spoken(open->id, language);
        const QString question =
            language.text(QStringLiteral("Which receipt, if any, matches order ") + number + QStringLiteral("?"),
                          QStringLiteral("Hóa đơn nào khớp với đơn ") + number + QStringLiteral(", nếu có?"));
        return prefix + situation + QLatin1Char(' ') + question;
    }

    if (!open->action) {
        QString choice;
        // The choice is repeated with no hint of whether it was right; the verdict waits until the
        // action is chosen too. For neither, the text names the option instead of a row.
        switch (*open->evidence) {
            case Evidence::one: choice = language.text(QStringLiteral("row one"), QStringLiteral("dòng một")); break;
            case Evidence::two: choice = language.text(QStringLiteral("row two"), QStringLiteral("dòng hai")); break;
            case Evidence::neither:
                choice =
                    language.text(QStringLiteral("neither receipt"), QStringLiteral("phương án không có hóa đơn khớp"));
                break;
        }
        return prefix + language.text(QStringLiteral("You chose "), QStringLiteral("Bạn chọn ")) + choice +
               language.text(QStringLiteral(". What will you do?"), QStringLiteral(". Bạn sẽ làm gì?"));
    }

    // Receipt and action are checked apart, which gives four verdicts. Row one chosen correctly
    // with a wrong action on a failed payment gives "You read the receipts correctly. Try a
    // different action. Row one matches. Payment failed." and then what to do.
    const bool receiptRight = open->evidence == open->match();
    const bool actionRight = open->action == required(open->outcome());
    QString verdict;
    if (receiptRight && actionRight)
        verdict = language.text(QStringLiteral("You got both right."), QStringLiteral("Bạn chọn đúng cả hai rồi."));
    else if (receiptRight)
        verdict = language.text(QStringLiteral("You read the receipts correctly. Try a different action."),
                                QStringLiteral("Bạn đối chiếu đúng rồi. Hãy chọn cách xử lý khác."));
    else if (actionRight)
        verdict = language.text(QStringLiteral("You handled it well, but check the receipt again."),
                                QStringLiteral("Bạn xử lý đúng rồi, nhưng hãy xem lại hóa đơn."));
    else
        verdict = language.text(QStringLiteral("Let's revisit both choices."),
                                QStringLiteral("Mình cùng xem lại cả hai lựa chọn nhé."));

    // The true match is stated after a right verdict as well as a wrong one. The switch has no
    // default, so a new Evidence value would leave this sentence empty until it gets a case.
    QString matching;
    switch (open->match()) {
        case Evidence::one:
            matching = language.text(QStringLiteral("Row one matches."), QStringLiteral("Dòng một khớp."));
            break;
        case Evidence::two:
            matching = language.text(QStringLiteral("Row two matches."), QStringLiteral("Dòng hai khớp."));
            break;
        case Evidence::neither:
            matching =
                language.text(QStringLiteral("Neither receipt matches."), QStringLiteral("Không hóa đơn nào khớp."));
            break;
    }

    // Each sentence pairs the outcome with the action to take, so it must agree with required(),
    // which decided the verdict above.
    QString payment;
    switch (open->outcome()) {
        case Outcome::paid:
            payment = language.text(QStringLiteral("Payment is complete. Hand over the order."),
                                    QStringLiteral("Đã thanh toán. Giao món cho khách."));
            break;
        case Outcome::failed:
            payment =
                language.text(QStringLiteral("Payment failed. Log the incident, alert Mai and ask for a decision."),
                              QStringLiteral("Thanh toán thất bại. Ghi nhận sự cố, báo Mai và xin quyết định."));
            break;
        case Outcome::unknown:
            payment = language.text(QStringLiteral("Payment is unknown. Pause and ask the shift lead."),
                                    QStringLiteral("Chưa rõ kết quả thanh toán. Tạm dừng và hỏi trưởng ca."));
            break;
    }
    return prefix + verdict + QLatin1Char(' ') + matching + QLatin1Char(' ') + payment;
}

// Puts the current screen into lines for reading aloud, one item per line. An open order is read
// by stage, as in coaching(); otherwise the summary follows. Texts shared with the screen are
// reworded here, because symbols such as "#", "·" and "→" do not read well.
QString RushChallenge::narration(const LanguagePack& language) const {
    const auto orderName = [&language](int n) {
        return language.text(QStringLiteral("Order "), QStringLiteral("Đơn ")) + spoken(n, language);
    };
    const std::optional<int> points = score();
    QStringList lines;

    // Extra practice is tested first: once a score exists, the score alone would lead to the
    // summary while the extra order is still open. This block returns on each path, so the code
    // after it can dereference points.
    if (practicingExtra_ || !points) {
        const std::optional<Order> open = current();
        if (!open)
            return {};
        if (practicingExtra_)
            lines << language.text(extraLabel()) + QLatin1Char('.');
        const QString orderLine = orderName(open->id) + QLatin1Char('.');
        if (!open->evidence) {
            lines << language.text(QStringLiteral("Guest: "), QStringLiteral("Khách: ")) + language.text(open->guest)
                  << orderLine << language.text(guide())
                  << language.text(QStringLiteral("Which receipt matches?"), QStringLiteral("Hóa đơn nào khớp?"))
                  << spokenRow(*open, Evidence::one, true, language) + QLatin1Char('.')
                  << spokenRow(*open, Evidence::two, true, language) + QLatin1Char('.')
                  << language.text(QStringLiteral("Or choose: Neither receipt matches."),
                                   QStringLiteral("Hoặc chọn: Không hóa đơn nào khớp."))
                  << language.text(QStringLiteral("Both choices lock immediately."),
                                   QStringLiteral("Mỗi lựa chọn được chốt ngay."));
        } else if (!open->action) {
            // Only the locked choice is read again, now with its status. If it was neither, the
            // line is "Locked: No match."
            lines << orderLine
                  << language.text(QStringLiteral("Locked: "), QStringLiteral("Đã chốt: ")) +
                         spokenRow(*open, *open->evidence, true, language) + QLatin1Char('.')
                  << language.text(QStringLiteral("What will you do?"), QStringLiteral("Bạn sẽ làm gì?"));
            // The letters count positions in allActions, so there must be at least as many letters
            // as actions. The label is looked up by the action itself, not by position.
            const QString letters = QStringLiteral("ABCD");
            for (std::size_t i = 0; i < allActions.size(); ++i)
                lines << letters[qsizetype(i)] + QStringLiteral(". ") + language.text(label(allActions[i])) +
                             QLatin1Char('.');
        } else {
            lines << language.text(QStringLiteral("Review order "), QStringLiteral("Xem lại đơn ")) +
                         spoken(open->id, language) + QLatin1Char('.');
            // Evidence and action are both set in this branch, so feedback() returns its two
            // entries and not an empty list.
            for (const Feedback& line : open->feedback()) {
                QString detail = language.text(line.detail);
                // Row names must be replaced before the bare "#" number below. The matching row
                // carries the order's own number, so handling "#407" first would break up "Row 1 ·
                // #407" and these searches would no longer find it.
                detail.replace(language.text(open->name(Evidence::one)),
                               spokenRow(*open, Evidence::one, false, language));
                detail.replace(language.text(open->name(Evidence::two)),
                               spokenRow(*open, Evidence::two, false, language));
                // What is left is the number outside a row name, as in "Neither receipt is for
                // #407", which becomes "four zero seven".
                detail.replace(QLatin1Char('#') + QString::number(open->id), spoken(open->id, language));
                detail.replace(QStringLiteral("ACK"),
                               language.text(QStringLiteral("reply"), QStringLiteral("phản hồi")));
                // The curly quotes around a status or an action label are for the screen and are
                // dropped from the spoken text.
                detail.remove(QChar(0x201C));
                detail.remove(QChar(0x201D));
                lines << language.text(line.heading) + QStringLiteral(". ") + detail;
            }
            if (practicingExtra_)
                lines << language.text(back()) + QLatin1Char('.');
        }
        return lines.join(QLatin1Char('\n'));
    }

    lines << language.text(QStringLiteral("First try: "), QStringLiteral("Lần đầu: ")) + spoken(*points, language) +
                 language.text(QStringLiteral(" out of three."), QStringLiteral(" trên ba."));
    // Each first-try order gets one verdict for both choices together; the advice after it tells
    // what to practise.
    for (const Order& order : orders_)
        lines << orderName(order.id) + QStringLiteral(": ") +
                     (order.clean() ? language.text(QStringLiteral("Correct"), QStringLiteral("Đúng"))
                                    : language.text(QStringLiteral("Review"), QStringLiteral("Ôn lại"))) +
                     QLatin1Char('.');
    // "Failed → log, alert Mai and request a decision." is read as "Failed: log, alert Mai and
    // request a decision."
    for (const Bilingual& rule : advice()) {
        QString line = language.text(rule);
        line.replace(QStringLiteral(" → "), QStringLiteral(": "));
        // This replaces "3 " anywhere in the line, not just at its start, so advice with another
        // number ending in 3 would be changed too.
        line.replace(QStringLiteral("3 "), language.text(QStringLiteral("Three "), QStringLiteral("Ba ")));
        if (!line.endsWith(QLatin1Char('.')))
            line += QLatin1Char('.');
        lines << line;
    }
    // A result exists only if extraOrder_ is set, which makes the dereferences below valid. For id
    // 58, "Extra practice #58", a line break and "Receipt: Correct · Action: Review" become "Extra
    // practice. Order five eight. Receipt: Correct. Action: Review."
    if (const std::optional<Bilingual> result = extraResult()) {
        QString line = language.text(*result);
        line.replace(QStringLiteral(" #") + QString::number(extraOrder_->id),
                     QStringLiteral(". ") + orderName(extraOrder_->id));
        line.replace(QLatin1Char('\n'), QStringLiteral(". "));
        line.replace(QStringLiteral(" · "), QStringLiteral(". "));
        lines << line + QLatin1Char('.');
    } else {
        // Without a finished extra order the offer is read instead: "One more order. Optional
        // practice. Your score stays the same."
        QString optional = language.text(unscored());
        optional.replace(QStringLiteral(" · "), QStringLiteral(". "));
        lines << language.text(offer()) + QStringLiteral(". ") + optional + QLatin1Char('.');
    }
    return lines.join(QLatin1Char('\n'));
}
