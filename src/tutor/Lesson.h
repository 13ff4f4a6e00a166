#pragma once

#include "course/LanguagePack.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>
#include <optional>

// One tutor reply of the lesson chat. The shown text is fixed once made; the
// citation and the way it is spoken may be changed by its holder.
class Reply {
    QString text_;

public:
    explicit Reply(QString text, std::optional<QString> source = std::nullopt, bool readAloud = true,
                   std::optional<QString> narration = std::nullopt);

    const QString& text() const { return text_; }

    std::optional<QString> source;
    bool readAloud = true;
    std::optional<QString> narration;

    // What the voice says and the caption shows: the narration when set (even
    // empty), else the text with its source appended.
    QString spoken() const;

    friend bool operator==(const Reply&, const Reply&) = default;
};

// Rotation through the prepared replies of the seven reply intents.
class Presets {
public:
    enum class Intent { rule, selfReview, practice, judge, greeting, help, joke };
    using Bank = QMap<Intent, QList<Reply>>;

    // The English topic caption of an intent, also a key of the UI table.
    static QString toString(Intent intent);
    static std::optional<Intent> fromString(const QString& raw);

    // The two reply banks, built once.
    static const Bank& bank();
    static const Bank& vietnamese();

    // The bank the pack reads: the Vietnamese one for the Vietnamese pack,
    // the English one for every other.
    static const Bank& bank(const LanguagePack& language);

    // The intent's next reply from the pack's bank; advances that intent's
    // position, which is shared by both languages.
    Reply next(Intent intent);
    Reply next(Intent intent, const LanguagePack& language);

private:
    QMap<Intent, int> indices_;
};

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
