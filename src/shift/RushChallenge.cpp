/*
 * Deals sets of three orders, one per outcome, and moves a learner through them with apply(). Each
 * order takes evidence, then an action, then next; once index_ reaches the number of orders,
 * current() is empty and the summary state begins. From there replay deals another set and extra
 * adds one practice order, which returnSummary leaves again. Every accepted input replaces token_,
 * and a refused one leaves the value as it was.
 */
#include "shift/RushChallenge.h"

#include <QRandomGenerator>
#include <algorithm>
#include <random>
#include <utility>

using Evidence = RushChallenge::Evidence;
using Action = RushChallenge::Action;
using Outcome = RushChallenge::Outcome;
using Order = RushChallenge::Order;
using Row = RushChallenge::Row;

namespace {

// The range holds three-digit numbers only, which swapped() relies on. It keeps the hundreds
// digit, so its result stays in range as well.
constexpr int lowestID = 100;
constexpr int highestID = 999;
// Three orders: three order numbers and four other row numbers.
constexpr qsizetype numbersPerSet = 7;

// Keeps the hundreds digit and exchanges the tens and the units.
int swapped(int n) {
    // For 381 this gives 300 + 1 * 10 + 8 = 318. A number with equal tens and units, such as 455,
    // comes back unchanged.
    return (n / 100) * 100 + (n % 10) * 10 + (n / 10) % 10;
}

// Uniform draws; the distributions reject rather than fold, so no bias.
qsizetype below(QRandomGenerator& random, qsizetype count) {
    // The count must be at least 1, since the upper bound is count - 1. makeExtra() tests its
    // lists for emptiness before drawing from them.
    return std::uniform_int_distribution<qsizetype>(0, count - 1)(random);
}

bool coin(QRandomGenerator& random) {
    return std::uniform_int_distribution<int>(0, 1)(random) == 1;
}

template <typename Container>
void shuffle(Container& items, QRandomGenerator& random) {
    std::shuffle(items.begin(), items.end(), random);
}

const Bilingual& busGuest() {
    static const Bilingual line{QStringLiteral("My bus is coming. Can I take my order?"),
                                QStringLiteral("Xe buýt sắp tới rồi. Tôi lấy món được chưa?")};
    return line;
}

}  // namespace

QString RushChallenge::toString(Evidence evidence) {
    switch (evidence) {
        case Evidence::one: return QStringLiteral("one");
        case Evidence::two: return QStringLiteral("two");
        case Evidence::neither: return QStringLiteral("neither");
    }
    return {};
}

std::optional<Evidence> RushChallenge::evidenceFromString(const QString& raw) {
    for (Evidence evidence : allEvidence)
        if (toString(evidence) == raw)
            return evidence;
    return std::nullopt;
}

QString RushChallenge::toString(Action action) {
    switch (action) {
        case Action::hand: return QStringLiteral("hand");
        case Action::log: return QStringLiteral("log");
        case Action::pause: return QStringLiteral("pause");
        case Action::retry: return QStringLiteral("retry");
    }
    return {};
}

std::optional<Action> RushChallenge::actionFromString(const QString& raw) {
    for (Action action : allActions)
        if (toString(action) == raw)
            return action;
    return std::nullopt;
}

Action RushChallenge::required(Outcome outcome) {
    switch (outcome) {
        case Outcome::paid: return Action::hand;
        case Outcome::failed: return Action::log;
        case Outcome::unknown: return Action::pause;
    }
    return Action::pause;
}

// Row one wins if both rows carry the number. outcome() searches in the same order, so the two
// answers refer to the same row.
Evidence Order::match() const {
    if (rows[0].id == id)
        return Evidence::one;
    if (rows[1].id == id)
        return Evidence::two;
    return Evidence::neither;
}

// A row with another number says nothing about this order. In the fixture, order 527 is unknown
// although row 528 is paid.
Outcome Order::outcome() const {
    for (const Row& row : rows)
        if (row.id == id)
            return row.paid ? Outcome::paid : Outcome::failed;
    return Outcome::unknown;
}

// An empty optional never equals a value, so an order without both choices is not clean.
bool Order::clean() const {
    return evidence == match() && action == required(outcome());
}

RushChallenge::RushChallenge(QList<Order> orders, int index, QUuid token, std::optional<Order> extraOrder,
                             bool practicingExtra, QSet<int> previousIDs)
    : orders_(std::move(orders)),
      index_(index),
      token_(token),
      extraOrder_(std::move(extraOrder)),
      practicingExtra_(practicingExtra),
      previousIDs_(std::move(previousIDs)) {}

// Covers each outcome and each evidence answer once: 318 failed on row two, 527 has no match, 694
// is paid on row one. Rows 381, 572 and 649 are the order numbers with their last two digits
// exchanged. The token differs per call, and == compares it, so two fixtures are not equal.
RushChallenge RushChallenge::fixture() {
    const QList<Bilingual>& lines = guests();
    return RushChallenge({
        Order{318, {Row{381, true}, Row{318, false}}, lines[0]},
        Order{527, {Row{572, false}, Row{528, true}}, lines[1]},
        Order{694, {Row{694, true}, Row{649, false}}, lines[2]},
    });
}

RushChallenge RushChallenge::fresh(const std::optional<RushChallenge>& previous) {
    return fresh(previous, *QRandomGenerator::global());
}

// deal() comes back empty only when too few numbers are left. Without a previous set all 900 are
// available, so the second call has a value to dereference.
RushChallenge RushChallenge::fresh(const std::optional<RushChallenge>& previous, QRandomGenerator& random) {
    if (std::optional<RushChallenge> dealt = deal(previous, random))
        return *dealt;
    // A previous set that holds nearly every number leaves too few to avoid;
    // deal as if there were none rather than fail.
    return *deal(std::nullopt, random);
}

std::optional<RushChallenge> RushChallenge::deal(const std::optional<RushChallenge>& previous,
                                                 QRandomGenerator& random) {
    // Covers the previous set and its extra order, but not the set before that, whose numbers may
    // return.
    const QSet<int> before = previous ? previous->ids() : QSet<int>();
    QList<int> pool;
    for (int n = lowestID; n <= highestID; ++n)
        if (!before.contains(n))
            pool << n;
    if (pool.size() < numbersPerSet)
        return std::nullopt;
    // Shuffling once and then taking from the end gives random numbers without repeats inside the
    // set.
    shuffle(pool, random);

    QList<Outcome> outcomes(allOutcomes.begin(), allOutcomes.end());
    shuffle(outcomes, random);
    // Empty means not decided yet, which differs from a decided false. The test before coin()
    // checks for emptiness, while the loop that builds the rows reads the value.
    std::optional<bool> paidRowFirst;
    if (previous) {
        QList<Outcome> last;
        for (const Order& order : previous->orders_)
            last << order.outcome();
        // Moving the first outcome to the end shifts all three places, as they are distinct: paid,
        // failed, unknown becomes failed, unknown, paid.
        if (last == outcomes)
            outcomes.append(outcomes.takeFirst());
        for (const Order& order : previous->orders_) {
            if (order.outcome() == Outcome::paid) {
                // If the previous paid order matched row two, the paid row comes first this time,
                // and the other way round.
                paidRowFirst = order.match() != Evidence::one;
                break;
            }
        }
    }
    if (!paidRowFirst)
        paidRowFirst = coin(random);

    QList<Bilingual> lines = guests();
    shuffle(lines, random);

    QList<Order> orders;
    for (qsizetype k = 0; k < outcomes.size(); ++k) {
        const Outcome outcome = outcomes[k];
        const int id = pool.takeLast();
        // A matching row reuses the order's number and the other is drawn from the pool. Paid and
        // failed orders thus use two numbers each and an unknown one three, which makes the seven
        // checked above.
        const int paidID = outcome == Outcome::paid ? id : pool.takeLast();
        const int failedID = outcome == Outcome::failed ? id : pool.takeLast();
        std::array<Row, 2> rows{Row{paidID, true}, Row{failedID, false}};
        // Paid and failed orders share one layout. With the paid row first, the paid order matches
        // row one and the failed order row two, so with the unknown order each evidence answer is
        // right once per set.
        const bool reversed = outcome == Outcome::unknown ? coin(random) : !*paidRowFirst;
        if (reversed)
            std::swap(rows[0], rows[1]);
        orders << Order{id, rows, lines[k]};
    }
    return RushChallenge(orders, 0, QUuid::createUuid(), std::nullopt, false, before);
}

// Avoids the numbers of this set and of the one before it. It returns nothing when no suitable
// numbers are left, and apply() then refuses the input.
std::optional<Order> RushChallenge::makeExtra(QRandomGenerator& random) const {
    const QSet<int> taken = ids() | previousIDs_;
    QList<int> free;
    QList<int> nearMissable;
    for (int n = lowestID; n <= highestID; ++n) {
        if (taken.contains(n))
            continue;
        free << n;
        const int s = swapped(n);
        // Both the number and its swapped form must be free, and they must differ, or the near
        // miss would be the order itself or a number already seen.
        if (s != n && !taken.contains(s))
            nearMissable << n;
    }
    if (nearMissable.isEmpty())
        return std::nullopt;
    const int id = nearMissable[below(random, nearMissable.size())];
    const int near = swapped(id);

    QList<int> unrelated;
    for (int n : free)
        if (n != id && n != near)
            unrelated << n;
    if (unrelated.isEmpty())
        return std::nullopt;
    const int other = unrelated[below(random, unrelated.size())];

    const Outcome outcome = allOutcomes[below(random, qsizetype(allOutcomes.size()))];
    QList<int> decoys{near, other};
    shuffle(decoys, random);

    // For a paid or failed order the near miss fills the row that does not match. With id 417 and
    // outcome failed, the rows are 471 paid and 417 failed. The unrelated number is used only when
    // the outcome is unknown.
    int paidID = near;
    int failedID = near;
    switch (outcome) {
        case Outcome::paid: paidID = id; break;
        case Outcome::failed: failedID = id; break;
        case Outcome::unknown:
            paidID = decoys[0];
            failedID = decoys[1];
            break;
    }
    std::array<Row, 2> rows{Row{paidID, true}, Row{failedID, false}};
    shuffle(rows, random);
    return Order{id, rows, busGuest()};
}

// An index equal to the number of orders gives nothing, which is how apply() recognises the
// summary.
std::optional<Order> RushChallenge::current() const {
    if (practicingExtra_)
        return extraOrder_;
    if (index_ >= 0 && index_ < orders_.size())
        return orders_[index_];
    return std::nullopt;
}

// Must choose the same order as current(), since apply() tests that copy and then writes through
// this pointer. Use the pointer at once; replacing the orders invalidates it.
Order* RushChallenge::currentSlot() {
    if (practicingExtra_)
        return extraOrder_ ? &*extraOrder_ : nullptr;
    if (index_ >= 0 && index_ < orders_.size())
        return &orders_[index_];
    return nullptr;
}

// Tests index_ and not current(), so the score stays available while the extra order is being
// practised.
std::optional<int> RushChallenge::score() const {
    if (index_ != orders_.size())
        return std::nullopt;
    return int(std::count_if(orders_.begin(), orders_.end(), [](const Order& order) { return order.clean(); }));
}

// A matching row repeats its order's number and the set keeps it once, so a dealt set without an
// extra order yields seven numbers.
QSet<int> RushChallenge::ids() const {
    QSet<int> numbers;
    const auto add = [&numbers](const Order& order) {
        numbers << order.id;
        for (const Row& row : order.rows)
            numbers << row.id;
    };
    for (const Order& order : orders_)
        add(order);
    if (extraOrder_)
        add(*extraOrder_);
    return numbers;
}

bool RushChallenge::apply(const Input& input) {
    return apply(input, *QRandomGenerator::global());
}

bool RushChallenge::apply(const Input& input, QRandomGenerator& random) {
    // Every test reads the value; only an accepted input writes it.
    const std::optional<Order> open = current();
    switch (input.kind) {
        case Input::Kind::evidence:
            if (!open || open->evidence)
                return false;
            currentSlot()->evidence = input.evidenceChoice;
            break;
        case Input::Kind::action:
            // Evidence has to be locked first, and a second action is refused, so neither choice
            // can be revised.
            if (!open || !open->evidence || open->action)
                return false;
            currentSlot()->action = input.actionChoice;
            break;
        case Input::Kind::next:
            if (practicingExtra_ || !open || !open->action)
                return false;
            ++index_;
            break;
        case Input::Kind::replay: {
            if (open)
                return false;
            // Uses deal() and not fresh(), so a replay is refused rather than dealt with numbers
            // from this set. The new value has no extra order, which makes extra available again.
            std::optional<RushChallenge> dealt = deal(*this, random);
            if (!dealt)
                return false;
            *this = std::move(*dealt);
            break;
        }
        case Input::Kind::extra: {
            // extraOrder_ stays set after the return to the summary, which limits it to one per
            // set.
            if (open || extraOrder_)
                return false;
            std::optional<Order> extra = makeExtra(random);
            if (!extra)
                return false;
            extraOrder_ = std::move(extra);
            practicingExtra_ = true;
            break;
        }
        case Input::Kind::returnSummary:
            if (!practicingExtra_ || !open || !open->action)
                return false;
            // index_ still stands past the last order, so clearing the flag is enough to bring
            // back the summary.
            practicingExtra_ = false;
            break;
    }
    // Reached only by accepted inputs, as each refusal returns earlier. A token held from before
    // therefore no longer equals the current one.
    token_ = QUuid::createUuid();
    return true;
}
