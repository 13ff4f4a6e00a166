/*
 * Supplies the named colours, fonts, palettes and scroll bar look that widgets are styled with.
 * The colour functions are the shared source: the focus rings and both palettes call them, so
 * changing one value changes its dependants too. A font request goes through style() to a table
 * row, then to the bundled sans or monospaced face. The scroll bar styling rests on fusion(),
 * whose instance is created on first use and belongs to the application, so a QApplication must
 * exist by then.
 */
#include "kit/gui/Theme.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <array>

#include "kit/gui/Colour.h"
#include "platform/gui/Fonts.h"

namespace Theme {

QColor ink() {
    return rgb(0x102342);
}
QColor muted() {
    return rgb(0xB8CDE5);
}
QColor paper() {
    return rgb(0xF7F9FD);
}
// Also the selection highlight in both palettes, and the link and bright text colour in the light
// one, so a change here reaches well beyond accents.
QColor teal() {
    return rgb(0x006763);
}
QColor gold() {
    return rgb(0xFFCB56);
}
QColor ice() {
    return rgb(0x72FFFF);
}
QColor taskBox() {
    return rgb(0xE1F3EF);
}
QColor itemBorder() {
    return rgb(0xDBE3EB);
}
QColor sourceText() {
    return rgb(0x455C74);
}
QColor secondaryText(bool dark) {
    return dark ? muted() : sourceText();
}
QColor focusRing() {
    return ice();
}
QColor focusRingOnPage() {
    return teal();
}
QColor focusRingOnCard() {
    return rgb(0x096475);
}
QColor focusRingKitchen() {
    return rgb(0xFFBC60);
}
QColor focusRingOnFill() {
    return rgb(0xFFFAF0);
}

// Replaces whatever opacity the colour had instead of multiplying it. Values outside 0 to 1 are
// clamped, so 1.3 gives a fully opaque colour.
QColor alpha(const QColor& colour, double alpha) {
    QColor c = colour;
    c.setAlphaF(float(qBound(0.0, alpha, 1.0)));
    return c;
}

// Rows are found by the enumerator's numeric value, so their order must match Text exactly:
// Text::source has value 19 and gets the twentieth row, 12 pixels monospaced. A new enumerator
// needs its row at the same position and the array size raised.
const TextStyle& style(Text text) {
    // Noto Sans is bundled in regular and bold only, so semibold and medium
    // resolve to the nearest of the two.
    static const std::array<TextStyle, 22> rows{{
        {14, QFont::Normal, false, 0},    // base
        {14, QFont::DemiBold, false, 0},  // baseSemibold
        {14, QFont::Bold, false, 0},      // baseBold
        {14, QFont::Normal, false, 3},    // body
        {14, QFont::Medium, false, 2},    // bodyMedium
        {13, QFont::Normal, false, 0},    // callout
        {13, QFont::Medium, false, 0},    // caption
        {13, QFont::DemiBold, false, 0},  // switchLabel
        {15, QFont::Bold, false, 0},      // headline
        {20, QFont::Bold, false, 1},      // title2
        {18, QFont::Bold, false, 0},      // headerTitle
        {25, QFont::Bold, false, 1},      // lessonTitle
        {35, QFont::Bold, false, 0},      // heroTitle
        {28, QFont::Bold, false, 0},      // largeTitle
        {16, QFont::Normal, false, 3},    // instruction
        {16, QFont::Bold, false, 0},      // startButton
        {16, QFont::Normal, false, 4},    // answer
        {15, QFont::Normal, false, 0},    // cardFull
        {13, QFont::Normal, false, 0},    // cardCompact
        {12, QFont::Normal, true, 2},     // source
        {24, QFont::Normal, false, 0},    // title
        {17, QFont::Normal, false, 0},    // title3
    }};
    // A value beyond the table falls back to the base row; a negative one becomes a huge unsigned
    // number in the cast and ends up there as well.
    const auto index = static_cast<std::size_t>(text);
    return rows[index < rows.size() ? index : 0];
}

QFont font(Text text) {
    return font(text, style(text).weight);
}

// The given weight replaces the row's own, while size and face still come from the table. The
// bundled fonts are requested first, so that the face can be found by the time it is asked for.
QFont font(Text text, QFont::Weight weight) {
    Fonts::installBundled();
    const TextStyle& row = style(text);
    return row.monospaced ? Fonts::mono(row.pixelSize, weight) : Fonts::sans(row.pixelSize, weight);
}

// The initialiser runs once. A failed creation is remembered as null and not tried again; callers
// then get the application's current style, looked up afresh on each call.
QStyle* fusion() {
    static QStyle* instance = [] {
        QStyle* created = QStyleFactory::create(QStringLiteral("Fusion"));
        // QWidget::setStyle() takes no ownership, so the shared style needs a parent of its own to
        // be deleted with the application.
        if (created != nullptr)
            created->setParent(qApp);
        return created;
    }();
    return instance != nullptr ? instance : QApplication::style();
}

void setScrollBarInk(QAbstractScrollArea* area, const QColor& ink) {
    // Writes the ink as a style sheet colour at the given opacity: 0x102342 at 0.22 becomes
    // rgba(16, 35, 66, 0.22). The ink's own alpha is ignored.
    const auto css = [&ink](double opacity) {
        return QStringLiteral("rgba(%1, %2, %3, %4)")
            .arg(ink.red())
            .arg(ink.green())
            .arg(ink.blue())
            .arg(QString::number(opacity, 'f', 2));
    };
    // Inset clear of a rounded card's corners; no arrow buttons.
    const QString sheet =
        QStringLiteral(
            "QScrollBar:vertical { background: %1; width: 10px; margin: 6px 2px 6px 0; border: none;"
            " border-radius: 4px; }"
            "QScrollBar:horizontal { background: %1; height: 10px; margin: 0 6px 2px 6px; border: none;"
            " border-radius: 4px; }"
            "QScrollBar::handle { background: %2; border-radius: 3px; margin: 1px; }"
            "QScrollBar::handle:vertical { min-height: 32px; }"
            "QScrollBar::handle:horizontal { min-width: 32px; }"
            "QScrollBar::handle:hover { background: %3; }"
            "QScrollBar::handle:pressed { background: %4; }"
            "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
            "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
            .arg(css(0.07), css(0.22), css(0.34), css(0.46));
    // Each bar is compared by itself, so one whose sheet already matches is skipped and spared the
    // restyling that setting a sheet causes, while a changed ink yields a different sheet and is
    // applied.
    for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
        if (bar->styleSheet() == sheet)
            continue;
        // Gives both bars the same base style under the sheet, whatever style the application runs
        // with.
        bar->setStyle(fusion());
        bar->setStyleSheet(sheet);
    }
}

QPalette darkPalette() {
    QPalette p;
    const QColor deep = rgb(0x0B1D38);
    const QColor raised = rgb(0x1A3558);
    // Each group is filled explicitly, so an inactive window keeps the active colours. Only
    // WindowText, Text and ButtonText differ when disabled: white at 0.45 opacity, which lets the
    // surface beneath show through.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor text = disabled ? alpha(Qt::white, 0.45) : QColor(Qt::white);
        p.setColor(group, QPalette::Window, deep);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, rgb(0x0F2747));
        p.setColor(group, QPalette::AlternateBase, raised);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::PlaceholderText, muted());
        p.setColor(group, QPalette::Button, raised);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::BrightText, gold());
        p.setColor(group, QPalette::Highlight, teal());
        p.setColor(group, QPalette::HighlightedText, Qt::white);
        p.setColor(group, QPalette::ToolTipBase, ink());
        p.setColor(group, QPalette::ToolTipText, Qt::white);
        p.setColor(group, QPalette::Light, rgb(0x2A4A73));
        p.setColor(group, QPalette::Midlight, rgb(0x22406A));
        p.setColor(group, QPalette::Mid, rgb(0x163052));
        p.setColor(group, QPalette::Dark, rgb(0x081428));
        p.setColor(group, QPalette::Shadow, rgb(0x040A16));
        p.setColor(group, QPalette::Link, ice());
    }
    return p;
}

QPalette lightPalette() {
    QPalette p;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor text = disabled ? alpha(ink(), 0.42) : ink();
        p.setColor(group, QPalette::Window, paper());
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, Qt::white);
        p.setColor(group, QPalette::AlternateBase, rgb(0xEEF2F8));
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::PlaceholderText, sourceText());
        p.setColor(group, QPalette::Button, rgb(0xEEF2F7));
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::BrightText, teal());
        p.setColor(group, QPalette::Highlight, teal());
        p.setColor(group, QPalette::HighlightedText, Qt::white);
        p.setColor(group, QPalette::ToolTipBase, ink());
        p.setColor(group, QPalette::ToolTipText, Qt::white);
        p.setColor(group, QPalette::Light, Qt::white);
        p.setColor(group, QPalette::Midlight, rgb(0xE4EAF1));
        p.setColor(group, QPalette::Mid, rgb(0xC4CFDB));
        p.setColor(group, QPalette::Dark, rgb(0x9AA9BA));
        p.setColor(group, QPalette::Shadow, rgb(0x5B6B7E));
        p.setColor(group, QPalette::Link, teal());
    }
    return p;
}

}  // namespace Theme
