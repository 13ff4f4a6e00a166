#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <array>
#include <optional>

#include "course/Bilingual.h"

class LanguagePack;
class QRandomGenerator;

// The rush drill: three guest orders, each with a two-row receipt log. For
// each order the learner picks the evidence (row one, row two or neither),
// then the action; both choices lock. After the summary a new set may be
// dealt, or once per set an unscored extra order with a near-miss row.
// A plain value that changes only through apply().
class RushChallenge {
public:
    enum class Evidence { one, two, neither };
    static constexpr std::array<Evidence, 3> allEvidence{Evidence::one, Evidence::two, Evidence::neither};
    static QString toString(Evidence evidence);
    static std::optional<Evidence> evidenceFromString(const QString& raw);

    enum class Action { hand, log, pause, retry };
    static constexpr std::array<Action, 4> allActions{Action::hand, Action::log, Action::pause, Action::retry};
    static QString toString(Action action);
    static std::optional<Action> actionFromString(const QString& raw);
    static const Bilingual& label(Action action);

    enum class Outcome { paid, failed, unknown };
    static constexpr std::array<Outcome, 3> allOutcomes{Outcome::paid, Outcome::failed, Outcome::unknown};
    // The one right action; no outcome asks for a retry.
    static Action required(Outcome outcome);
    // Why the required action is right.
    static const Bilingual& why(Outcome outcome);
    // The summary's rule for the outcome.
    static const Bilingual& advice(Outcome outcome);

    // A learner's input, made by the functions below. No equality.
    struct Input {
        enum class Kind { evidence, action, next, replay, extra, returnSummary };
        static Input evidence(Evidence choice) { return {Kind::evidence, choice}; }
        static Input action(Action choice) { return {Kind::action, Evidence::one, choice}; }
        static Input next() { return {Kind::next}; }
        static Input replay() { return {Kind::replay}; }
        static Input extra() { return {Kind::extra}; }
        static Input returnSummary() { return {Kind::returnSummary}; }

        Kind kind;
        // Meaningful for evidence and action inputs only.
        Evidence evidenceChoice = Evidence::one;
        Action actionChoice = Action::hand;
    };

    // One receipt-log row.
    struct Row {
        int id = 0;         // the order number printed on the row
        bool paid = false;  // a completed payment, else a failed one
        // "Completed" or "Failed".
        const Bilingual& status() const;
        bool operator==(const Row&) const = default;
    };

    // One verdict line of a decided order.
    struct Feedback {
        bool correct = false;
        Bilingual heading;
        Bilingual detail;
    };

    // One guest order with its two rows and the learner's choices.
    struct Order {
        int id = 0;
        std::array<Row, 2> rows;
        // What the waiting guest says.
        Bilingual guest;
        std::optional<Evidence> evidence;
        std::optional<Action> action;

        // The row that carries the order's number, the first one that does.
        Evidence match() const;
        Outcome outcome() const;
        // Both choices made and right.
        bool clean() const;

        // "Row 1 · #417", or "No match" for neither.
        Bilingual name(Evidence choice) const;
        // Receipt line, then action line, once both choices are made.
        QList<Feedback> feedback() const;

        bool operator==(const Order&) const = default;
    };

    explicit RushChallenge(QList<Order> orders, int index = 0, QUuid token = QUuid::createUuid(),
                           std::optional<Order> extraOrder = std::nullopt, bool practicingExtra = false,
                           QSet<int> previousIDs = {});

    // Orders 318, 527 and 694 with fixed rows; a new token on every call.
    static RushChallenge fixture();

    // A new set of three orders sharing no number with the previous set,
    // with another outcome order and the paid order's row in the other
    // position. Draws from the system's random source unless one is given.
    static RushChallenge fresh(const std::optional<RushChallenge>& previous = std::nullopt);
    static RushChallenge fresh(const std::optional<RushChallenge>& previous, QRandomGenerator& random);

    // True when accepted, with a new token; a refused input changes nothing.
    bool apply(const Input& input);
    bool apply(const Input& input, QRandomGenerator& random);

    const QList<Order>& orders() const { return orders_; }
    int index() const { return index_; }
    const QUuid& token() const { return token_; }
    const std::optional<Order>& extraOrder() const { return extraOrder_; }
    bool practicingExtra() const { return practicingExtra_; }
    // Every order and row number of the set dealt before this one.
    const QSet<int>& previousIDs() const { return previousIDs_; }

    // The extra order while practising it, else the order at index.
    std::optional<Order> current() const;
    // Clean orders, once the set is finished. The extra order never counts.
    std::optional<int> score() const;
    // Every order and row number of the set and of its extra order.
    QSet<int> ids() const;
    // The extra order's verdict once it is decided and left.
    std::optional<Bilingual> extraResult() const;

    static const Bilingual& title();
    static const Bilingual& extraLabel();
    static const Bilingual& offer();
    static const Bilingual& unscored();
    static const Bilingual& back();
    // The three waiting guests' lines.
    static const QList<Bilingual>& guests();

    // The summary's advice lines; empty while the set is unfinished.
    QList<Bilingual> advice() const;
    // The one-line guide of the current step.
    const Bilingual& guide() const;
    // The coaching paragraph the rush screen shows.
    QString coaching(const LanguagePack& language) const;
    // What is read aloud, every number digit by digit; lines joined by "\n".
    QString narration(const LanguagePack& language) const;

    bool operator==(const RushChallenge&) const = default;

private:
    static std::optional<RushChallenge> deal(const std::optional<RushChallenge>& previous, QRandomGenerator& random);
    std::optional<Order> makeExtra(QRandomGenerator& random) const;
    Order* currentSlot();

    QList<Order> orders_;
    int index_ = 0;
    QUuid token_;
    std::optional<Order> extraOrder_;
    bool practicingExtra_ = false;
    QSet<int> previousIDs_;
};
