/*
 * Supplies the colours, label font, palettes, price text and receipt outline that the screens
 * share. Colours and font are function-local statics, built on the first call and reused
 * afterwards. The palettes are built anew on each call, with checkBoxPalette() layered on
 * darkPalette(), so a change to the latter reaches both.
 */
#include "shift/gui/Kitchen.h"

#include <cmath>

#include "kit/gui/Theme.h"
#include "persona/gui/PelDraw.h"
#include "platform/gui/Fonts.h"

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
        // The bundled faces are installed before the font that names one is made.
        Fonts::installBundled();
        return Fonts::mono(Theme::style(Theme::Text::callout).pixelSize, QFont::Bold);
    }();
    return font;
}

QPalette darkPalette() {
    // Starts from the theme's palette, so a role not set below keeps the theme's colour.
    QPalette p = Theme::darkPalette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        // The disabled group differs from the other two in its three text roles alone, which use
        // paper at 0.45 alpha.
        const QColor text = disabled ? Theme::alpha(paper(), 0.45) : paper();
        p.setColor(group, QPalette::Window, teal());
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::Base, panel());
        p.setColor(group, QPalette::AlternateBase, rgb(0x19494C));
        p.setColor(group, QPalette::Button, rgb(0x19494C));
        p.setColor(group, QPalette::Light, rgb(0x2E6A69));
        p.setColor(group, QPalette::Midlight, rgb(0x245A5A));
        p.setColor(group, QPalette::Mid, line());
        p.setColor(group, QPalette::Dark, rgb(0x062226));
        p.setColor(group, QPalette::Shadow, rgb(0x03171A));
        p.setColor(group, QPalette::Highlight, line());
        p.setColor(group, QPalette::HighlightedText, paper());
        p.setColor(group, QPalette::PlaceholderText, secondary());
        p.setColor(group, QPalette::Link, mint());
    }
    return p;
}

QPalette checkBoxPalette() {
    QPalette p = darkPalette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Fusion outlines the box in a darker Window and fills it with Base.
        p.setColor(group, QPalette::Window, rgb(0xC9E4DE));
        p.setColor(group, QPalette::Base, rgb(0x19494C));
    }
    return p;
}

QString money(int cents) {
    // Whole dollars, then the remainder padded to two digits: 1205 gives "$12.05" and 7 gives
    // "$0.07".
    return QString::asprintf("$%d.%02d", cents / 100, cents % 100);
}

}  // namespace Kitchen

int ReceiptPaper::teeth(qreal width) {
    // A width of 300 gives 18.75, cut to 18 teeth; a width of 10 would give 0 and is raised to 1,
    // which also keeps path() from dividing by zero.
    return std::max(1, static_cast<int>(std::trunc(width / 16.0)));
}

QPainterPath ReceiptPaper::path(const QRectF& rect) const {
    const qreal w = rect.width();
    const qreal h = rect.height();
    // The valleys lie 8 above the bottom edge and the tips on it.
    const qreal b = h - 8;
    QPainterPath path;
    path.moveTo(w, 12);
    path.quadTo(w, 0, w - 12, 0);
    path.lineTo(12, 0);
    path.quadTo(0, 0, 0, 12);
    const int n = teeth(w);
    // The width is shared out evenly, so teeth stretch to leave no gap: 300 over 18 teeth is about
    // 16.67 each.
    const qreal s = w / n;
    // Each pass adds a valley at the tooth's left edge and a tip at its middle; the last valley,
    // at the right edge, follows the loop.
    for (int i = 0; i < n; ++i) {
        path.lineTo(s * i, b);
        path.lineTo(s * (i + 0.5), h);
    }
    path.lineTo(w, b);
    path.closeSubpath();
    // Built around the origin, then moved to where the rectangle lies.
    return path.translated(rect.topLeft());
}
