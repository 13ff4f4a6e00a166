/*
 * Draws one selectable row of the receipt log by hand and reports a press on it to the context.
 * The row never marks itself as chosen: refresh() derives its texts, enabled state and selected
 * trait from the order, and both the height calculation and the painting then work from those
 * stored values. Measuring and painting repeat the same sums on padding, lock width and line
 * heights, so a change to one must be made in the other. Until the first refresh() the texts are
 * empty.
 */
#include "shift/gui/RushEvidence.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

#include "kit/gui/Theme.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/Symbols.h"
#include "shift/gui/Kitchen.h"
#include "shift/gui/RushContext.h"

namespace {

// Shared by heightForWidth and paintEvent: the inset on each side, the least row height, the gap
// beside the lock and before the status, and the lock's side length.
constexpr int padding = 11;
constexpr int smallest = 46;
constexpr int spacing = 6;
constexpr int lockSize = 15;

QFont idFont() {
    return Fonts::mono(23, QFont::Bold);
}

QFont headline() {
    return Theme::font(Theme::Text::headline);
}

// Lines of `text` wrapped into `width`.
QStringList wrapped(const QString& text, const QFont& font, qreal width) {
    // Each createLine call continues where the previous line ended, and a line has no usable
    // extent until its width is set. That is why the width comes before textStart and textLength
    // are read.
    QStringList lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A very narrow row can leave zero or less after padding and lock, so the width is held at
        // 1 or more. WordWrap does not split words, so a single long word may still run past the
        // width.
        line.setLineWidth(qMax<qreal>(1, width));
        // A wrapped line keeps the space it broke at; left in, it would push the centred text off
        // centre.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

}  // namespace

RushEvidenceRow::RushEvidenceRow(const RushContext& context, RushChallenge::Evidence choice, QWidget* parent)
    : PaintedButton(parent), context_(context), choice_(choice) {
    setObjectName(QStringLiteral("rush.evidence.") + RushChallenge::toString(choice));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFocusRingColor(Theme::focusRingKitchen());
    // One handler serves both mouse clicks and the keys set up by rushKeys, so both routes send
    // the same input.
    const auto send = [this] { context_.press(RushChallenge::Input::evidence(choice_)); };
    connect(this, &QAbstractButton::clicked, this, send);
    rushKeys(this, send);
}

void RushEvidenceRow::refresh(const RushChallenge::Order& order) {
    const bool selected = order.evidence == choice_;
    if (choice_ == RushChallenge::Evidence::neither) {
        neither_ = context_.t(QStringLiteral("Neither receipt matches"), QStringLiteral("Không hóa đơn nào khớp"));
        if (accessibleName() != neither_)
            setAccessibleName(neither_);
    } else {
        // Anything that is not "one" is "two" here, since "neither" was handled above. Evidence
        // two reads rows[1] and is labelled "Row 2".
        const int i = choice_ == RushChallenge::Evidence::one ? 0 : 1;
        const RushChallenge::Row& row = order.rows[static_cast<std::size_t>(i)];
        rowLabel_ = context_.t(QStringLiteral("Row "), QStringLiteral("Dòng ")) + QString::number(i + 1);
        rowID_ = QStringLiteral("#") + QString::number(row.id);
        status_ = context_.language().text(row.status());
        const QString name = rowLabel_ + QStringLiteral(", ") + rowID_ + QStringLiteral(", ") + status_;
        // Setting a name announces a change even when it is the same one.
        if (accessibleName() != name)
            setAccessibleName(name);
    }
    // A locked choice is final: every row is disabled, the chosen one marked.
    setEnabled(!order.evidence.has_value());
    // Set before updateGeometry, because heightForWidth reads this trait to decide whether the
    // lock takes up room.
    setSelectedTrait(selected);
    setAccessibleValue(selected ? context_.t(QStringLiteral("Locked"), QStringLiteral("Đã chốt")) : QString());
    // Locking narrows the text by 21, which can wrap the "neither" text onto another line and
    // change the row's height.
    updateGeometry();
    update();
}

QSize RushEvidenceRow::sizeHint() const {
    return {240, heightForWidth(240)};
}

QSize RushEvidenceRow::minimumSizeHint() const {
    return {120, smallest};
}

int RushEvidenceRow::heightForWidth(int width) const {
    // At width 240 the text gets 240 - 22 = 218, or 197 once the lock and its gap take 21.
    const qreal inner = width - 2.0 * padding - (selectedTrait() ? lockSize + spacing : 0);
    qreal content = 0;
    if (choice_ == RushChallenge::Evidence::neither) {
        const QFontMetricsF metrics(headline());
        content = wrapped(neither_, headline(), inner).size() * metrics.lineSpacing();
    } else {
        // Label line, a gap of 2 and the number line, the same sum as the block height in
        // paintEvent. The status stays on one line and adds nothing.
        content = QFontMetricsF(Kitchen::label()).lineSpacing() + 2 + QFontMetricsF(idFont()).lineSpacing();
    }
    // Content of 20.4 gives 21 + 22 = 43 and is raised to 46; content of 30.2 gives 53.
    return qMax(smallest, int(std::ceil(content)) + 2 * padding);
}

void RushEvidenceRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const bool selected = selectedTrait();
    // Rows left open beside a locked choice step back.
    if (!isEnabled() && !selected)
        painter.setOpacity(0.55);
    else if (isDown())
        painter.setOpacity(0.75);

    // Moved in by half a pixel so the one-pixel outline falls on whole pixels and is not cut off
    // at the widget's edge.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(Theme::alpha(Kitchen::teal(), 0.45), 1));
    painter.setBrush(selected ? Kitchen::teal() : QColor(Qt::white));
    painter.drawPath(roundedPath(shape, 10));

    const QColor ink = selected ? Kitchen::paper() : Kitchen::teal();
    QRectF content = QRectF(rect()).adjusted(padding, padding, -padding, -padding);
    const bool neither = choice_ == RushChallenge::Evidence::neither;

    // The lock leads the content; the neither text is centred with it.
    qreal lockWidth = selected ? lockSize + spacing : 0;
    if (neither) {
        const QFont face = headline();
        const QFontMetricsF metrics(face);
        // The same width as in heightForWidth, so the text breaks into as many lines as the height
        // allowed for.
        const QStringList lines = wrapped(neither_, face, content.width() - lockWidth);
        qreal widest = 0;
        for (const QString& line : lines)
            widest = qMax(widest, metrics.horizontalAdvance(line));
        const qreal block = lines.size() * metrics.lineSpacing();
        // Centres lock and text as one group. In a content width of 218 with a widest line of 100,
        // the spare 218 - 100 - 21 = 97 is halved, so the lock starts 48.5 in and the text 69.5
        // in.
        qreal x = content.left() + (content.width() - widest - lockWidth) / 2.0;
        const qreal top = content.top() + (content.height() - block) / 2.0;
        if (selected) {
            Symbols::paint(painter, QRectF(x, top + (block - lockSize) / 2.0, lockSize, lockSize),
                           QStringLiteral("lock.fill"), ink, lockSize);
            x += lockWidth;
        }
        painter.setFont(face);
        painter.setPen(ink);
        qreal baseline = top + metrics.ascent();
        for (const QString& line : lines) {
            // Each line is centred within the widest one, not within the row, so the lines stay
            // together beside the lock.
            painter.drawText(QPointF(x + (widest - metrics.horizontalAdvance(line)) / 2.0, baseline), line);
            baseline += metrics.lineSpacing();
        }
    } else {
        qreal x = content.left();
        if (selected) {
            Symbols::paint(painter, QRectF(x, content.center().y() - lockSize / 2.0, lockSize, lockSize),
                           QStringLiteral("lock.fill"), ink, lockSize);
            x += lockWidth;
        }
        const QFontMetricsF labelMetrics(Kitchen::label());
        const QFontMetricsF idMetrics(idFont());
        const qreal block = labelMetrics.lineSpacing() + 2 + idMetrics.lineSpacing();
        const qreal top = content.top() + (content.height() - block) / 2.0;
        painter.setPen(ink);
        painter.setFont(Kitchen::label());
        painter.drawText(QPointF(x, top + labelMetrics.ascent()), rowLabel_);
        painter.setFont(idFont());
        painter.drawText(QPointF(x, top + labelMetrics.lineSpacing() + 2 + idMetrics.ascent()), rowID_);

        const QFont face = headline();
        const QFontMetricsF metrics(face);
        // What remains for the status after the wider of label and number and one gap. With x at
        // 11, the right edge at 229 and a number 60 wide, that is 152. A negative result is
        // treated as zero below, and a shortened status is still complete in the accessible name.
        const qreal room = content.right() - x -
                           qMax(labelMetrics.horizontalAdvance(rowLabel_), idMetrics.horizontalAdvance(rowID_)) -
                           spacing;
        const QString shown = metrics.elidedText(status_, Qt::ElideRight, qMax<qreal>(0, room));
        painter.setFont(face);
        // Right-aligned, with the baseline set so that ascent and descent together are centred: a
        // centre of 30 with ascent 16 and descent 4 puts the baseline at 36, and the text spans 20
        // to 40.
        painter.drawText(QPointF(content.right() - metrics.horizontalAdvance(shown),
                                 content.center().y() + (metrics.ascent() - metrics.descent()) / 2.0),
                         shown);
    }
    paintFocusRing(painter, shape, 10);
}
