#pragma once

#include <QString>
#include <QUuid>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "partner/PartnerPractice.h"

class CafeButton;
class CaseBadge;
class Divider;
class FitLabel;
class MenuButton;
class PartnerButton;
class PartnerContext;
class QLabel;
class QMenu;
class QScrollArea;
class QVBoxLayout;
class SegmentedControl;

// One part of the current case: its title with Read (and Studio for the
// question; the follow-ups menu and Ask Pel for the model answer), the
// answer style and its guide line, the chosen follow-up's question, the
// text, and the Studio status or the provenance line. Updated in place.
class CaseSection : public QWidget {
    Q_OBJECT

public:
    CaseSection(const PartnerContext& context, PartnerPractice::Part part, QWidget* parent);

    PartnerPractice::Part part() const { return part_; }
    void refresh(const QString& text);
    // The model answer's Ask Pel (none on the other parts).
    QWidget* askCoach() const;

private:
    const PartnerContext& context_;
    PartnerPractice::Part part_;
    FitLabel* title_ = nullptr;
    PartnerButton* studio_ = nullptr;
    QUuid studioToken_;
    MenuButton* followUps_ = nullptr;
    QMenu* followUpItems_ = nullptr;
    QString followUpSignature_;
    QString menuCase_;
    QString menuLanguage_;
    PartnerButton* askCoach_ = nullptr;
    QString coachCase_;
    PartnerButton* read_ = nullptr;
    SegmentedControl* coaching_ = nullptr;
    FitLabel* guideLine_ = nullptr;
    FitLabel* followUpQuestion_ = nullptr;
    QLabel* text_ = nullptr;
    FitLabel* studioStatus_ = nullptr;
    QLabel* provenance_ = nullptr;
};

// The case material: a scrolling white card with the workshop line, the
// café role-play while one runs, or the Role-play entry, the revealed parts
// and the reveal button. A new scroll identity (case, language, workshop,
// café step) returns it to the top; choosing a follow-up, or revealing the
// answer of a case that offers follow-ups, puts the model answer at the top.
class PartnerMaterial : public QWidget {
    Q_OBJECT

public:
    PartnerMaterial(const PartnerContext& context, QWidget* parent);

    void refresh();

    QScrollArea* scroll() const { return scroll_; }
    CaseSection* section(PartnerPractice::Part part) const { return sections_[int(part)]; }
    // Show hint, then Show answer.
    QWidget* reveal() const;
    // Where the café role-play view goes while one runs.
    QVBoxLayout* cafeSlot() const { return cafeSlot_; }
    // `refresh` runs at each of the material's refreshes.
    void setCafe(QWidget* cafe, std::function<void()> refresh);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scrollAfterLayout(bool toAnswer);
    void fitContent();

    const PartnerContext& context_;
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    QWidget* workshopLine_ = nullptr;
    FitLabel* workshopTitle_ = nullptr;
    CaseBadge* caseID_ = nullptr;
    QWidget* cafeHost_ = nullptr;
    QVBoxLayout* cafeSlot_ = nullptr;
    QWidget* cafe_ = nullptr;
    std::function<void()> cafeRefresh_;
    CafeButton* start_ = nullptr;
    std::array<Divider*, 4> dividers_{};
    std::array<CaseSection*, 4> sections_{};
    PartnerButton* reveal_ = nullptr;

    // The least height of the content while the model answer is held at the top.
    int floor_ = 0;
    std::optional<QString> identity_;
    std::optional<std::optional<int>> followUp_;
    std::optional<PartnerPractice::Stage> stage_;
};
