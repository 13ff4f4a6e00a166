/*
 * Paints one rounded button and works out the height it needs at a given width. The setters store
 * the parts of the label and end in a repaint, along with a new layout when the part can change
 * the height; all but the font setter return early on an unchanged value. Measuring and painting
 * share one title width and one text fit, so heightForWidth allows for exactly the lines
 * paintEvent draws. The static colours can be used without an instance.
 */
#include "shift/gui/ShiftChoiceStyle.h"

#include <QPainter>
#include <cmath>

#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "persona/gui/PelDraw.h"
#include "platform/gui/Symbols.h"
#include "shift/gui/Kitchen.h"

namespace {

constexpr int paddingX = 13;
constexpr int paddingY = 8;
constexpr int leastHeight = 46;
constexpr int spacing = 12;
constexpr int badge = 28;
constexpr int symbol = 17;
constexpr qreal radius = 12;

}  // namespace

ShiftChoiceStyle::ShiftChoiceStyle(bool primary, QWidget* parent)
    : PaintedButton(parent), primary_(primary), font_(Theme::font(Theme::Text::headline)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // sizePolicy() returns a copy, so the height-for-width flag counts only once the policy is set
    // again.
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFocusRingColor(Theme::focusRingKitchen());
}

void ShiftChoiceStyle::setPrimary(bool primary) {
    if (primary == primary_)
        return;
    // Primary changes colours and no measure, so a repaint is enough, without changed().
    primary_ = primary;
    update();
}

void ShiftChoiceStyle::setTitle(const QString& title) {
    if (title == text())
        return;
    setText(title);
    changed();
}

void ShiftChoiceStyle::setTitleFont(const QFont& font) {
    font_ = font;
    changed();
}

void ShiftChoiceStyle::setLetter(const QString& letter) {
    if (letter == letter_)
        return;
    letter_ = letter;
    changed();
}

void ShiftChoiceStyle::setLeadingSymbol(const QString& name) {
    if (name == leading_)
        return;
    leading_ = name;
    changed();
}

void ShiftChoiceStyle::setTrailingSymbol(const QString& name) {
    if (name == trailing_)
        return;
    trailing_ = name;
    changed();
}

QColor ShiftChoiceStyle::textColor(bool primary) {
    return primary ? Kitchen::teal() : Kitchen::paper();
}

QColor ShiftChoiceStyle::fillColor(bool primary) {
    return primary ? Kitchen::amber() : rgb(0x19494C);
}

QColor ShiftChoiceStyle::outlineColor(bool primary) {
    return primary ? Kitchen::amber() : Kitchen::line();
}

void ShiftChoiceStyle::changed() {
    updateGeometry();
    update();
}

// Takes off exactly what paintEvent spends on each part. With a badge and a trailing symbol, a
// width of 320 leaves 320 - 26 - 40 - 29 = 225. A frame too narrow for its parts gives 1, so the
// fit never gets a zero or negative width.
qreal ShiftChoiceStyle::titleWidth(int width) const {
    qreal left = width - 2 * paddingX;
    if (!letter_.isEmpty())
        left -= badge + spacing;
    if (!leading_.isEmpty())
        left -= symbol + 8;
    if (!trailing_.isEmpty())
        left -= symbol + spacing;
    return qMax<qreal>(1, left);
}

// The badge counts as content: 28 + 16 = 44 is still under 46, so a title no taller than the badge
// gives 46, while a fit of 50.2 gives 51 + 16 = 67.
int ShiftChoiceStyle::heightForWidth(int width) const {
    const TextFit::Result fit = TextFit::fit(text(), font_, titleWidth(width), 0, 1.0, TextFit::Cut::tail);
    qreal content = fit.height;
    if (!letter_.isEmpty())
        content = qMax<qreal>(content, badge);
    return qMax(leastHeight, static_cast<int>(std::ceil(content)) + 2 * paddingY);
}

QSize ShiftChoiceStyle::sizeHint() const {
    const int width = 320;
    return QSize(width, heightForWidth(width));
}

QSize ShiftChoiceStyle::minimumSizeHint() const {
    return QSize(2 * paddingX + 60, leastHeight);
}

void ShiftChoiceStyle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (isDown())
        painter.setOpacity(pressedOpacity());

    // Half a pixel in, the 1 wide outline covers whole pixels and stays inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = roundedPath(frame, radius);
    painter.fillPath(shape, fillColor(primary_));
    painter.setPen(QPen(outlineColor(primary_), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);

    const QColor ink = textColor(primary_);
    const qreal middle = height() / 2.0;
    qreal x = paddingX;
    if (!letter_.isEmpty()) {
        const QRectF box(x, middle - badge / 2.0, badge, badge);
        painter.fillPath(roundedPath(box, 7), QColor(255, 255, 255, qRound(255 * 0.10)));
        painter.setFont(Kitchen::label());
        painter.setPen(ink);
        painter.drawText(box, Qt::AlignCenter, letter_);
        x += badge + spacing;
    }
    if (!leading_.isEmpty()) {
        Symbols::paint(painter, QRectF(x, middle - symbol / 2.0, symbol, symbol), leading_, ink, symbol);
        x += symbol + 8;
    }
    // These fit arguments have to match those in heightForWidth, or the lines drawn are not the
    // lines measured.
    const qreal available = titleWidth(width());
    const TextFit::Result fit = TextFit::fit(text(), font_, available, 0, 1.0, TextFit::Cut::tail);
    painter.setFont(fit.font);
    painter.setPen(ink);
    qreal y = middle - fit.height / 2.0;
    for (const QString& line : fit.lines) {
        painter.drawText(QRectF(x, y, available, fit.lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += fit.lineHeight;
    }
    if (!trailing_.isEmpty()) {
        const qreal right = width() - paddingX - symbol;
        Symbols::paint(painter, QRectF(right, middle - symbol / 2.0, symbol, symbol), trailing_, ink, symbol);
    }
    // The focus ring keeps its full strength even while the button is pressed.
    painter.setOpacity(1);
    paintFocusRing(painter, frame, radius);
}
