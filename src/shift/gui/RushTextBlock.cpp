/*
 * Supplies a label factory for wrapping text and a widget that paints a stack of paragraphs, each
 * with its own font, colour and optional leading symbol, inside an optional dashed box. The
 * setters store the content and ask for a new layout and repaint. heightForWidth and paintEvent
 * then fit each paragraph separately, through the shared textWidth, so they must stay in step or
 * text is cut off or leaves gaps.
 */
#include "shift/gui/RushTextBlock.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <cmath>

#include "kit/gui/Controls.h"
#include "kit/gui/FitText.h"
#include "platform/gui/Symbols.h"

namespace {

constexpr int symbolGap = 6;

// A font sized in points reports a pixel size of -1 and gets the fallback of 17; a font of 15
// pixels also gives 17, by way of 15 + 2.
int symbolSize(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() + 2 : 17;
}

}  // namespace

FitLabel* rushText(QWidget* parent, const QFont& font, const QColor& color, int maxLines) {
    FitLabel* label = FitLabel::make(parent, font, {.color = color, .maxLines = maxLines});
    // It may stand taller than its lines, unlike the kit's default.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
    return label;
}

RushTextBlock::RushTextBlock(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Repeated calls with equal content cost nothing. Otherwise the paragraphs are joined by line
// breaks into one accessible name, since the painted text has no labels of its own to be read.
void RushTextBlock::setParagraphs(const QList<Paragraph>& paragraphs, int spacing) {
    if (paragraphs == paragraphs_ && spacing == spacing_)
        return;
    paragraphs_ = paragraphs;
    spacing_ = spacing;
    QStringList texts;
    for (const Paragraph& paragraph : paragraphs_)
        texts << paragraph.text;
    setAccessibleName(texts.join(QLatin1Char('\n')));
    updateGeometry();
    update();
}

// The padding narrows the text as well as framing it, so a new box also needs a new height.
void RushTextBlock::setBox(int padding, const QColor& fill, const QColor& outline) {
    padding_ = padding;
    fill_ = fill;
    outline_ = outline;
    updateGeometry();
    update();
}

// With width 360, padding 12 and a symbol beside a 15-pixel font, the text gets 360 - 24 - 23 =
// 313. The floor of 20 keeps the width positive in a very narrow widget.
qreal RushTextBlock::textWidth(int width, const Paragraph& paragraph) const {
    const qreal symbol = paragraph.symbol.isEmpty() ? 0 : symbolSize(paragraph.font) + symbolGap;
    return qMax<qreal>(20, width - 2.0 * padding_ - symbol);
}

QSize RushTextBlock::sizeHint() const {
    return {360, heightForWidth(360)};
}

QSize RushTextBlock::minimumSizeHint() const {
    // Layouts ask heightForWidth for the real height; a narrow guess here
    // would only make the column taller than its content.
    const int line = paragraphs_.isEmpty() ? 0 : int(std::ceil(QFontMetricsF(paragraphs_.front().font).lineSpacing()));
    return {120, 2 * padding_ + line};
}

int RushTextBlock::heightForWidth(int width) const {
    qreal height = 2.0 * padding_;
    for (int i = 0; i < paragraphs_.size(); ++i) {
        const Paragraph& paragraph = paragraphs_[i];
        const TextFit::Result lines = TextFit::fit(paragraph.text, paragraph.font, textWidth(width, paragraph), 0, 1.0,
                                                   TextFit::Cut::tail, paragraph.lineSpacing);
        // Spacing goes between paragraphs only: three paragraphs add two gaps, and an empty list
        // leaves just the padding.
        height += lines.height + (i > 0 ? spacing_ : 0);
    }
    return int(std::ceil(height));
}

void RushTextBlock::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (fill_.alpha() > 0 || outline_.alpha() > 0) {
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPen pen(outline_, 1);
        // Dash lengths count in pen widths, so with a pen of 1 this draws 4 pixels and skips 3.
        pen.setDashPattern({4, 3});
        // A fill with a fully transparent outline is drawn without a pen.
        painter.setPen(outline_.alpha() > 0 ? pen : QPen(Qt::NoPen));
        painter.setBrush(fill_);
        painter.drawPath(roundedPath(box, 12));
    }
    qreal y = padding_;
    for (int i = 0; i < paragraphs_.size(); ++i) {
        const Paragraph& paragraph = paragraphs_[i];
        if (i > 0)
            y += spacing_;
        const TextFit::Result lines = TextFit::fit(paragraph.text, paragraph.font, textWidth(width(), paragraph), 0,
                                                   1.0, TextFit::Cut::tail, paragraph.lineSpacing);
        const QFontMetricsF metrics(lines.font);
        qreal x = padding_;
        if (!paragraph.symbol.isEmpty()) {
            const int size = symbolSize(paragraph.font);
            // Centred on the paragraph's first line, not on the whole paragraph: a line height of
            // 20 and a size of 17 put it 1.5 below y. Wrapped lines keep the indent.
            Symbols::paint(painter, QRectF(x, y + (lines.lineHeight - size) / 2.0, size, size), paragraph.symbol,
                           paragraph.color, size);
            x += size + symbolGap;
        }
        painter.setFont(lines.font);
        painter.setPen(paragraph.color);
        qreal baseline = y + metrics.ascent();
        for (const QString& line : lines.lines) {
            painter.drawText(QPointF(x, baseline), line);
            // The extra line spacing was also passed to the fit above, so the step between
            // baselines has to include it here.
            baseline += lines.lineHeight + paragraph.lineSpacing;
        }
        y += lines.height;
    }
}
