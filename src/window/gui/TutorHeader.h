#pragma once

#include <QWidget>

class CourseContext;
class CapsuleButton;
class FitLabel;
class SymbolIcon;
class RoundedCard;

// The window's header bar: the sparkles mark or the course-home button, the
// title, the microphone status and the language switch.
class TutorHeader : public QWidget {
    Q_OBJECT

public:
    explicit TutorHeader(const CourseContext& course, QWidget* parent = nullptr);

    void refresh();
    CapsuleButton* home() const { return home_; }

private:
    const CourseContext& course_;
    SymbolIcon* sparkles_;
    CapsuleButton* home_;
    FitLabel* title_;
    SymbolIcon* micSymbol_;
    FitLabel* micText_;
    RoundedCard* languages_;
    CapsuleButton* english_;
    CapsuleButton* vietnamese_;
};
