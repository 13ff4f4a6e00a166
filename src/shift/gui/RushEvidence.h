#pragma once

#include <QString>

#include "kit/gui/Controls.h"
#include "shift/RushChallenge.h"

class RushContext;

// One row of the receipt log: row one, row two or "neither". While the
// order's evidence is open it is a button; once a choice is locked every row
// is disabled and the chosen one is drawn teal with a lock and carries the
// selected trait and the value "Locked".
class RushEvidenceRow : public PaintedButton {
    Q_OBJECT

public:
    RushEvidenceRow(const RushContext& context, RushChallenge::Evidence choice, QWidget* parent = nullptr);

    RushChallenge::Evidence choice() const { return choice_; }
    void refresh(const RushChallenge::Order& order);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The text at the row's leading edge ("Row 1" over "#318", or the
    // neither text) and the status at its trailing edge.
    QString rowLabel_;
    QString rowID_;
    QString status_;
    QString neither_;

    const RushContext& context_;
    const RushChallenge::Evidence choice_;
};
