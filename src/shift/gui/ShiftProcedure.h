#pragma once

#include <QWidget>

class LanguagePack;

// The fictional procedure card "LK-07": its title and the shift's three
// rules in the card's language, 380 wide on receipt paper, as tall as its
// text (height for width).
class ShiftProcedure : public QWidget {
    Q_OBJECT

public:
    explicit ShiftProcedure(const LanguagePack& language, QWidget* parent = nullptr);

    static constexpr int cardWidth = 380;

protected:
    void paintEvent(QPaintEvent* event) override;
};
