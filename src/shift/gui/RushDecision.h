#pragma once

#include <QList>
#include <QWidget>
#include <array>

class FitLabel;
class QVBoxLayout;
class RushChoice;
class RushExtraResult;
class RushTextBlock;
class RushVerdict;
class RushContext;

// Where the learner acts, one of four forms by the snapshot: the
// instructions, the locked receipt with the four actions, the two verdicts
// with the way on, or the summary with its offers.
class RushDecision : public QWidget {
    Q_OBJECT

public:
    RushDecision(const RushContext& context, QWidget* parent = nullptr);

    void refresh();

    // The step heading, which takes the assistive focus on each new step.
    FitLabel* heading() const { return heading_; }
    // The first button of the step on screen, if it has one.
    QWidget* firstControl() const;

private:
    RushChoice* choice(const QString& id, const QString& symbol, bool primary);

    const RushContext& context_;
    QVBoxLayout* stack_;
    FitLabel* locked_;
    FitLabel* heading_;
    FitLabel* instructions_;
    std::array<RushChoice*, 4> actions_{};
    std::array<RushVerdict*, 2> verdicts_{};
    RushChoice* next_;
    RushChoice* returnSummary_;
    RushTextBlock* advice_;
    RushChoice* extra_;
    FitLabel* unscored_;
    RushExtraResult* extraResult_;
    RushChoice* replay_;
};
