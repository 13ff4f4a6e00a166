#pragma once

#include <QList>
#include <QWidget>
#include <array>

class FitLabel;
class QWidget;
class RushEvidenceRow;
class RushContext;
class SymbolIcon;

// The till's receipt log on torn paper: while an order is in play its
// number, the missing reply and the three evidence rows; once the set is
// finished the score and one verdict per order.
class RushReceipt : public QWidget {
    Q_OBJECT

public:
    RushReceipt(const RushContext& context, QWidget* parent = nullptr);

    void refresh();

    const std::array<RushEvidenceRow*, 3>& rows() const { return rows_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Verdict {
        QWidget* row;
        FitLabel* id;
        FitLabel* verdict;
    };

    const RushContext& context_;
    FitLabel* header_;
    SymbolIcon* barcode_;
    QWidget* orderBlock_;
    FitLabel* order_;
    FitLabel* noReply_;
    FitLabel* logTitle_;
    std::array<RushEvidenceRow*, 3> rows_{};
    QWidget* summaryBlock_;
    FitLabel* score_;
    FitLabel* bothRight_;
    QList<Verdict> verdicts_;
};
