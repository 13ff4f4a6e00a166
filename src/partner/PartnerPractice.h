#pragma once

#include "course/Bilingual.h"
#include "persona/PracticeLevel.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <array>
#include <optional>

class LanguagePack;

// The partner-practice case book and the cursor over it. A plain value that is
// copied when handed around: the book never changes once read, the cursor
// (workshop or standard level, case, revealed stage) moves only through the
// operations below.
class PartnerPractice {
public:
    using Level = PracticeLevel;
    static constexpr std::array<Level, 3> allLevels{Level::basic, Level::developer, Level::advanced};
    static QString toString(Level level);
    // Only the exact lower-case raw values.
    static std::optional<Level> levelFromString(const QString& raw);

    // One language's side of a case.
    struct Prompt {
        QString q;
        QString hint;
        QString answer;
        QString next;

        // Every key present with a string value; other keys are ignored.
        static std::optional<Prompt> fromJson(const QJsonValue& value);
        bool operator==(const Prompt&) const = default;
    };

    struct Case {
        QString id;
        QString topic;
        QString source;
        QString heading;
        QString revision;
        Level level = Level::basic;
        Prompt en;
        Prompt vi;

        // The Vietnamese prompt for the Vietnamese pack, else the English one.
        const Prompt& prompt(const LanguagePack& language) const;

        static std::optional<Case> fromJson(const QJsonValue& value);
    };

    struct Workshop {
        int number = 0;
        Bilingual name;
        QList<Case> questions;  // basic, developer, advanced

        QString label() const;  // "01" … "12"
        QString title(const LanguagePack& language) const;
    };

    enum class Stage { question, hint, answer };

    // Raw values are the section titles.
    enum class Part { question, hint, answer, followUp };
    static constexpr std::array<Part, 4> allParts{Part::question, Part::hint, Part::answer, Part::followUp};
    static QString toString(Part part);
    static std::optional<Part> partFromString(const QString& title);

    // The revision of the source documents every case must carry.
    static constexpr char revisionTag[] = "5c2e81a7f4";

    // The book in the program's own image, read once per process; nothing when
    // the section is missing or the book fails validation.
    static const std::optional<PartnerPractice>& embedded();

    // A book with a fresh cursor from JSON bytes; nothing on any defect.
    static std::optional<PartnerPractice> fromData(const QByteArray& data);

    const QList<Workshop>& workshops() const { return workshops_; }
    const std::optional<Workshop>& workshop() const { return workshop_; }
    int index() const { return index_; }
    Stage stage() const { return stage_; }

    // The selected workshop's three cases, else the standard level's cases in
    // book order. Never empty.
    const QList<Case>& questions() const;
    const Case& current() const { return questions()[index_]; }
    Level level() const;
    std::optional<int> workshopNumber() const;

    void select(Level level);
    // Nothing leaves the workshop for the level on screen; an unknown number
    // changes nothing.
    void selectWorkshop(std::optional<int> number);
    // Only to an existing position; no wrap-around, no clamping.
    void move(int offset);
    void reveal();

    // A part of the current case, only once the stage shows it.
    std::optional<QString> visible(Part part, const LanguagePack& language) const;

private:
    PartnerPractice() = default;

    QList<Case> cases_;
    std::array<QList<Case>, 3> levelCases_;  // cases_ split by level, book order
    QList<Workshop> workshops_;
    std::optional<Workshop> workshop_;
    Level standardLevel_ = Level::basic;
    int index_ = 0;
    Stage stage_ = Stage::question;
};
