/*
 * Paints small controls by hand and supplies the scroll bar style sheet. The segmented control
 * lays out a row of private buttons that hold copies of its text and plate colours; a click only
 * reports an index, and the highlight moves when the owner calls setSelected. The check box and
 * the badge measure their text in sizeHint with the font that paintEvent uses, so a font or margin
 * changed in one must change in the other.
 */
#include "partner/gui/PartnerWidgets.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <cmath>

#include "kit/gui/Theme.h"
#include "platform/gui/Symbols.h"

namespace {

// One button of the segmented control. It paints a plate only when selected or pressed; otherwise
// the track painted by the parent shows through behind the title.
class Segment : public PaintedButton {
public:
    explicit Segment(QWidget* parent) : PaintedButton(parent) {
        setFixedHeight(24);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // Copies of the control's colours. Painting reads nothing from the parent, so setColors has to
    // write new values into every segment.
    QColor ink, chosen;

    QSize sizeHint() const override {
        const QFontMetricsF metrics(font());
        // Rounded up so that a fraction of a pixel is not lost, plus 12 px on each side: a title
        // 41.3 px wide gives 42 + 24 = 66.
        return {int(std::ceil(metrics.horizontalAdvance(text()))) + 24, 24};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!isEnabled())
            painter.setOpacity(0.45);
        const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
        // Selection is tested before the press, so holding down the chosen segment leaves its
        // plate as it is.
        if (selectedTrait()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(chosen);
            painter.drawPath(roundedPath(frame, 6));
        } else if (isDown()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Theme::alpha(ink, 0.08));
            painter.drawPath(roundedPath(frame, 6));
        }
        painter.setFont(font());
        painter.setPen(ink);
        painter.drawText(rect(), Qt::AlignCenter, text());
        // The dimming of a disabled segment ends here; the focus ring is drawn at full opacity.
        painter.setOpacity(1);
        paintFocusRing(painter, QRectF(rect()), 7);
    }
};

}  // namespace

QString slimScrollSheet() {
    return QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 10px; margin: 6px 2px 6px 0; }"
        "QScrollBar::handle:vertical { background: rgba(122, 139, 161, 0.45); border-radius: 3px; min-height: 24px;"
        " margin: 0 1px; }"
        "QScrollBar::handle:vertical:hover { background: rgba(122, 139, 161, 0.7); }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }");
}

SegmentedControl::SegmentedControl(int count, QWidget* parent) : QWidget(parent), row_(new QHBoxLayout(this)) {
    row_->setContentsMargins(2, 2, 2, 2);
    row_->setSpacing(0);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFont(Theme::font(Theme::Text::callout, QFont::Medium));
    for (int i = 0; i < count; ++i) {
        // The control is the parent and owns the button, so buttons_ can hold plain pointers.
        auto* button = new Segment(this);
        button->setFont(font());
        // Hands over the default colours, which stay in use if setColors is not called.
        button->ink = ink_;
        button->chosen = chosen_;
        connect(button, &QAbstractButton::clicked, this, [this, i] { emit chosen(i); });
        row_->addWidget(button);
        buttons_.append(button);
    }
}

void SegmentedControl::setSegments(const QStringList& titles) {
    for (int i = 0; i < buttons_.size(); ++i) {
        PaintedButton* button = buttons_[i];
        // Built anew on each call and before the title is compared, so a control named after its
        // construction still passes its name on: "level" gives "level.0", "level.1".
        button->setObjectName(objectName() + QLatin1Char('.') + QString::number(i));
        // value() returns an empty string past the end of the list, so with three segments and two
        // titles the third segment goes blank.
        const QString title = titles.value(i);
        if (button->text() == title)
            continue;
        button->setText(title);
        button->setAccessibleName(title);
        // The width of a segment follows its title, so the layout has to ask for the size hint
        // again.
        button->updateGeometry();
    }
}

QStringList SegmentedControl::segments() const {
    QStringList titles;
    for (PaintedButton* button : buttons_)
        titles << button->text();
    return titles;
}

void SegmentedControl::setSelected(std::optional<int> index) {
    selected_ = index;
    // An empty optional equals no index, so it clears the whole row.
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setSelectedTrait(index == i);
}

PaintedButton* SegmentedControl::segment(int index) const {
    // Null for an index outside the row; callers have to check.
    return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

void SegmentedControl::setColors(const QColor& ink, const QColor& track, const QColor& chosen) {
    ink_ = ink;
    track_ = track;
    chosen_ = chosen;
    for (PaintedButton* button : buttons_) {
        // The cast holds because the constructor puts nothing but Segment objects into buttons_.
        auto* segment = static_cast<Segment*>(button);
        segment->ink = ink;
        segment->chosen = chosen;
        segment->update();
    }
    update();
}

void SegmentedControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(track_);
    painter.drawPath(roundedPath(QRectF(rect()), 8));
}

void SegmentedControl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

LiveTextBox::LiveTextBox(QWidget* parent) : KeyDownButton(KeyDownButton::Space::throughRule, parent) {
    setCheckable(true);
    setTitleFont(Theme::font(Theme::Text::callout));
    setFixedHeight(24);
}

void LiveTextBox::setInk(const QColor& ink) {
    ink_ = ink;
    update();
}

QSize LiveTextBox::sizeHint() const {
    const QFontMetricsF metrics(Theme::font(Theme::Text::callout));
    // 16 for the box, 6 for the gap and 4 for the margins. The box starts at x = 2, so the title
    // starts at 2 + 16 + 6 = 24 and keeps 2 px free on its right.
    return {int(std::ceil(metrics.horizontalAdvance(text()))) + 16 + 6 + 4, 24};
}

void LiveTextBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.45);
    const QRectF box(2, (height() - 16) / 2.0, 16, 16);
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x096475));
        painter.drawRoundedRect(box, 4, 4);
        Symbols::paint(painter, box, QStringLiteral("checkmark"), Qt::white, 14);
    } else {
        painter.setPen(QPen(Theme::alpha(ink_, 0.5), 1));
        painter.setBrush(Qt::NoBrush);
        // Half a pixel inward, so the 1 px outline lies within the same 16 px square that the
        // checked box fills.
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    painter.setFont(Theme::font(Theme::Text::callout));
    painter.setPen(ink_);
    painter.drawText(QRectF(box.right() + 6, 0, width() - box.right() - 6, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     text());
    painter.setOpacity(1);
    paintFocusRing(painter, QRectF(rect()), 6);
}

CaseBadge::CaseBadge(QWidget* parent) : FitLabel(parent) {
    QFont font = Theme::font(Theme::Text::callout, QFont::Bold);
    // Only the family comes from the source style; size and weight stay those of the bold callout
    // font.
    font.setFamily(Theme::font(Theme::Text::source).family());
    setTextFont(font);
    setColor(Qt::white);
    setMaxLines(1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CaseBadge::sizeHint() const {
    const QFontMetricsF metrics(textFont());
    // 9 px at each side of the id, 4 px above and below it.
    return {int(std::ceil(metrics.horizontalAdvance(text()))) + 18, int(std::ceil(metrics.height())) + 8};
}

// Takes the place of the base class's painting: the id is drawn on one line at its set size, so
// the fixed size policy has to give it the full size hint.
void CaseBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x096475));
    painter.drawPath(roundedPath(QRectF(rect()), -1));
    painter.setFont(textFont());
    painter.setPen(color());
    painter.drawText(rect(), Qt::AlignCenter, text());
}
