#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class LanguagePack;

// The practice after the handover recap: the late-reply rule tried on two
// new situations, round 0 "Trivia" and round 1 "Memories", two cards with two
// options each, then a score out of 2, a review and one coaching line.
class PelTransfer {
public:
    struct Review {
        QString chosen;  // label of the option picked on the card
        QString target;  // label of the expected option
        QString reason;  // why the expected option is right
        bool operator==(const Review&) const = default;
    };

    // Rounds 0 and 1 only.
    static std::optional<PelTransfer> make(int round);

    int round() const { return round_; }
    // The open card 0 or 1; 2 once both cards are done.
    int step() const { return step_; }
    // The option picked on each finished card, in card order.
    const QList<int>& choices() const { return choices_; }

    // The open card already has its pick.
    bool locked() const { return step_ < choices_.size(); }
    // Cards whose pick is the expected option, once both are done.
    std::optional<int> score() const;

    // Records option 0 or 1 on the open card; the first pick is final.
    void pick(int option);
    // Goes on to the next card once the open card has its pick.
    void next();

    QString name(const LanguagePack& language) const;
    QStringList options(const LanguagePack& language) const;
    // The open card with its question; empty once both cards are done.
    QString scenario(const LanguagePack& language) const;
    // One row per card once both are done; empty before.
    QList<Review> review(const LanguagePack& language) const;
    // One line once both cards are done; empty before.
    QString coaching(const LanguagePack& language) const;
    // What is read aloud for the current state.
    QString narration(const LanguagePack& language) const;

    bool operator==(const PelTransfer&) const = default;

private:
    explicit PelTransfer(int round) : round_(round) {}
    int expected(int card) const;

    int round_ = 0;
    int step_ = 0;
    QList<int> choices_;
};
