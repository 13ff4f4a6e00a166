#include "shift/gui/Kitchen.h"

#include <cmath>

#include "persona/gui/PelDraw.h"
#include "platform/gui/Fonts.h"
#include "window/Theme.h"

namespace Kitchen {

QColor teal() {
    static const QColor colour = rgb(0x103F40);
    return colour;
}
QColor paper() {
    static const QColor colour = rgb(0xFFFAF0);
    return colour;
}
QColor amber() {
    static const QColor colour = rgb(0xFFBC60);
    return colour;
}
QColor mint() {
    static const QColor colour = rgb(0x9DEBD8);
    return colour;
}
QColor secondary() {
    static const QColor colour = rgb(0xBED8D2);
    return colour;
}
QColor panel() {
    static const QColor colour = rgb(0x092F34);
    return colour;
}
QColor line() {
    static const QColor colour = rgb(0x56807C);
    return colour;
}

const QFont& label() {
    // No semibold face is bundled: the mono bold stands in.
    static const QFont font = [] {
        Fonts::installBundled();
        return Fonts::mono(Theme::style(Theme::Text::callout).pixelSize, QFont::Bold);
    }();
    return font;
}

QString money(int cents) {
    return QString::asprintf("$%d.%02d", cents / 100, cents % 100);
}

}  // namespace Kitchen

int ReceiptPaper::teeth(qreal width) {
    return std::max(1, static_cast<int>(std::trunc(width / 16.0)));
}

QPainterPath ReceiptPaper::path(const QRectF& rect) const {
    const qreal w = rect.width();
    const qreal h = rect.height();
    const qreal b = h - 8;
    QPainterPath path;
    path.moveTo(w, 12);
    path.quadTo(w, 0, w - 12, 0);
    path.lineTo(12, 0);
    path.quadTo(0, 0, 0, 12);
    const int n = teeth(w);
    const qreal s = w / n;
    for (int i = 0; i < n; ++i) {
        path.lineTo(s * i, b);
        path.lineTo(s * (i + 0.5), h);
    }
    path.lineTo(w, b);
    path.closeSubpath();
    return path.translated(rect.topLeft());
}
