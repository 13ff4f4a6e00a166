#pragma once

#include "course/LanguagePack.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// The two seats of the first lesson's story.
enum class Reviewer { minh, ana };

// "Minh · Engineering", "Ana · QA".
QString toString(Reviewer reviewer);
// The seat whose display string is exactly `display`.
std::optional<Reviewer> reviewerFromString(const QString& display);
// Minh, then Ana.
const QList<Reviewer>& allReviewers();

// The reviewer practice: Minh built the change, the learner picks who reviews.
class Practice {
public:
    Practice() = default;
    explicit Practice(LanguagePack language, std::optional<Reviewer> checked = std::nullopt);

    LanguagePack language = LanguagePack::english();

    Reviewer builder() const { return Reviewer::minh; }
    std::optional<Reviewer> checked() const { return checked_; }
    void check(Reviewer reviewer) { checked_ = reviewer; }

    bool accepted() const { return checked_.has_value() && *checked_ != builder(); }
    // Feedback for the current choice, in the practice's language.
    QString result() const;

private:
    std::optional<Reviewer> checked_;
};

// The first-lesson chat. The learner's own words are never stored: every
// recorded line carries one of the lesson's fixed labels.
class Lesson {
public:
    enum class Phase { ready, active, paused };

    struct Line {
        Line(QString question, Reply reply);

        QUuid id;
        QString question;
        Reply reply;
    };

    static const QString& passage();
    static const QString& citation();
    static const QString& sample();
    static const QString& welcome();

    Phase phase() const { return phase_; }
    bool active() const { return phase_ == Phase::active; }
    const QList<Line>& lines() const { return lines_; }
    const Practice& practice() const { return practice_; }
    const LanguagePack& language() const { return practice_.language; }

    void start();
    void pause();
    void resume();
    // Back to a fresh lesson; only the language survives.
    void stop();
    // Another language empties the lines and restarts every rotation.
    void select(const LanguagePack& pack);

    // Both answer only while active; the returned reply is the last line's.
    std::optional<Reply> check(Reviewer reviewer);
    std::optional<Reply> ask(const QString& text);

private:
    Reply record(const QString& question, Reply reply);
    Reply preset(Presets::Intent intent);

    Phase phase_ = Phase::ready;
    QList<Line> lines_;
    Practice practice_;
    Presets presets_;
};
