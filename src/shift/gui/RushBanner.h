#pragma once

#include <QWidget>

class FitLabel;
class RoundedCard;
class RushView;

// The rush screen's top row: the title, the simulation tag with the order in
// play, and the progress (round counter over three capsules, or the amber
// extra-practice tag).
class RushBanner : public QWidget {
    Q_OBJECT

public:
    RushBanner(RushView& view, QWidget* parent = nullptr);

    void refresh();

private:
    class Capsules;

    RushView& view_;
    FitLabel* title_;
    FitLabel* tag_;
    RoundedCard* roundPill_;
    FitLabel* round_;
    Capsules* capsules_;
};
