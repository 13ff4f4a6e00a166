#pragma once

#include <QWidget>

class CounterPel;
class FitLabel;
class QCheckBox;
class QPushButton;
class RushContext;

// The guest's line over Pel at the counter: the coach box, the Read button
// and the step's guide in both languages, or the words being read aloud.
class RushDialogue : public QWidget {
    Q_OBJECT

public:
    RushDialogue(const RushContext& context, QWidget* parent = nullptr);

    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class GuestLine;

    const RushContext& context_;
    GuestLine* guest_;
    CounterPel* pel_;
    QCheckBox* coach_;
    QPushButton* read_;
    FitLabel* noVoice_;
    QWidget* captionBlock_;
    QWidget* guide_;
    FitLabel* caption_;
    FitLabel* translation_;
    FitLabel* readAlong_;
};
