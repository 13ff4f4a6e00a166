#pragma once

#include <QWidget>

class FitLabel;
class RoundedCard;
class RushContext;

// The rush screen's top row: the title, the simulation tag with the order in
// play, and the progress (round counter over three capsules, or the amber
// extra-practice tag).
class RushBanner : public QWidget {
    Q_OBJECT

public:
    RushBanner(const RushContext& context, QWidget* parent = nullptr);

    void refresh();

private:
    class Capsules;

    const RushContext& context_;
    FitLabel* title_;
    FitLabel* tag_;
    RoundedCard* roundPill_;
    FitLabel* round_;
    Capsules* capsules_;
};
