#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPalette>
#include <QRectF>
#include <QString>

// The palette of the dinner-shift and rush screens: seven colours and the
// small-label font, each made once.
namespace Kitchen {

QColor teal();       // 0x103F40: receipt ink, the screen's background
QColor paper();      // 0xFFFAF0: receipt paper, light text
QColor amber();      // 0xFFBC60: the receipt's top strip, primary choices
QColor mint();       // 0x9DEBD8
QColor secondary();  // 0xBED8D2: secondary text on the dark screen
QColor panel();      // 0x092F34: the lesson card
QColor line();       // 0x56807C: dividers and outlines
// Monospaced bold at the callout size ("POS 03", section titles).
const QFont& label();

// The screens' dark colour scheme, for the controls Fusion draws.
QPalette darkPalette();
// The same, with a check box that shows on the dark card.
QPalette checkBoxPalette();

// Cents as "$%d.%02d".
QString money(int cents);

}  // namespace Kitchen

// The outline of a torn till receipt: rounded at the top, a zigzag of teeth
// about 16 wide and 8 deep along the bottom, always filling the width.
struct ReceiptPaper {
    QPainterPath path(const QRectF& rect) const;
    // n = max(1, floor(w / 16)).
    static int teeth(qreal width);
};
