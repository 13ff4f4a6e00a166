/*
 * Turns a shift into a printed receipt: widgets for the text, hand-painted paper and shadow
 * beneath them. The constructor and set() store copies of the shift and the language, and build()
 * throws the old content away and lays out a new column, through buildTicket when the shift has a
 * ticket. Painting is separate from that: it depends on the widget's size alone and keeps the
 * blurred shadow as an image until the size changes. The outer layout's margins and paperRect()
 * both come from shadowMargins(), which keeps the text on the paper.
 */
#include "shift/gui/ShiftReceipt.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/gui/Controls.h"
#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "persona/gui/PelDraw.h"
#include "platform/gui/Fonts.h"
#include "shift/gui/Kitchen.h"

namespace {

QColor mutedInk() {
    return rgb(0x45625D);
}

// Makes a label as a child of the given parent, which then owns it; the caller only has to put it
// in a layout.
FitLabel* text(const QString& value, const QFont& font, const QColor& colour, QWidget* parent,
               const QString& name = {}) {
    FitLabel* label = FitLabel::make(parent, font, {.color = colour, .name = name});
    label->setText(value);
    return label;
}

QFont bold(Theme::Text style) {
    return Theme::font(style, QFont::Bold);
}

QFont mono(Theme::Text style, QFont::Weight weight = QFont::Normal) {
    // The bundled fonts have to be in place before a face is asked for by the next line.
    Fonts::installBundled();
    return Fonts::mono(Theme::style(style).pixelSize, weight);
}

// Three passes of a box blur on the alpha channel approach a Gaussian. The
// alpha is blurred in a buffer of its own, each pass row by row (the column
// pass keeps one running sum per column), so the memory is walked in order.
void blurAlpha(QImage& image, int radius) {
    // A radius of 0 or less leaves the image as it is, as does an empty image.
    if (radius <= 0)
        return;
    const int w = image.width();
    const int h = image.height();
    if (w <= 0 || h <= 0)
        return;
    // Reads four bytes a pixel with alpha in the last one, which is how a 32-bit ARGB image lies
    // in memory on a little-endian machine. Other formats must be converted before the call.
    uchar* const bits = image.bits();
    // Rows of the image are stepped by its own stride; the two work buffers are packed at exactly
    // w values a row.
    const qsizetype stride = image.bytesPerLine();
    const auto size = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::vector<int> a(size), b(size);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            a[size_t(y) * size_t(w) + size_t(x)] = bits[y * stride + x * 4 + 3];
    // The window is the pixel itself and radius neighbours on each side: radius 3 gives 7.
    const int span = 2 * radius + 1;
    // Blurs along each row with a running sum, so the cost does not grow with the radius. The
    // divisor stays span at the edges too, which treats everything outside the image as
    // transparent: in a row of 255 with radius 3, x = 0 sums four pixels and gives 1020 / 7 = 145.
    const auto across = [&](const std::vector<int>& from, std::vector<int>& to) {
        for (int y = 0; y < h; ++y) {
            const int* row = from.data() + size_t(y) * size_t(w);
            int* out = to.data() + size_t(y) * size_t(w);
            int sum = 0;
            // Fills the window for x = 0, of which only the right half lies inside the row.
            for (int i = 0; i <= radius && i < w; ++i)
                sum += row[i];
            for (int x = 0; x < w; ++x) {
                out[x] = sum / span;
                // Moves the window on to x + 1: the leftmost column drops out and the next one on
                // the right comes in. Both tests skip columns outside the row, which were never
                // added.
                if (x - radius >= 0)
                    sum -= row[x - radius];
                if (x + radius + 1 < w)
                    sum += row[x + radius + 1];
            }
        }
    };
    std::vector<int> sums(static_cast<size_t>(w));
    // The same window moved down the image, with one sum per column. The sums are cleared first
    // because the buffer is shared by all three passes.
    const auto down = [&](const std::vector<int>& from, std::vector<int>& to) {
        std::fill(sums.begin(), sums.end(), 0);
        for (int i = 0; i <= radius && i < h; ++i)
            for (int x = 0; x < w; ++x)
                sums[size_t(x)] += from[size_t(i) * size_t(w) + size_t(x)];
        for (int y = 0; y < h; ++y) {
            int* out = to.data() + size_t(y) * size_t(w);
            for (int x = 0; x < w; ++x)
                out[x] = sums[size_t(x)] / span;
            if (y - radius >= 0) {
                const int* leaving = from.data() + size_t(y - radius) * size_t(w);
                for (int x = 0; x < w; ++x)
                    sums[size_t(x)] -= leaving[x];
            }
            if (y + radius + 1 < h) {
                const int* entering = from.data() + size_t(y + radius + 1) * size_t(w);
                for (int x = 0; x < w; ++x)
                    sums[size_t(x)] += entering[x];
            }
        }
    };
    // Each round goes from a to b and back, so the result is in a again when the loop ends and b
    // is only scratch.
    for (int i = 0; i < 3; ++i) {
        across(a, b);
        down(b, a);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bits[y * stride + x * 4 + 3] = static_cast<uchar>(a[size_t(y) * size_t(w) + size_t(x)]);
}

}  // namespace

ShiftReceipt::ShiftReceipt(const DinnerShift& state, const LanguagePack& l, QWidget* parent)
    : QWidget(parent), state_(state), l_(l) {
    // The outer layout must exist before build(), which reaches it through layout().
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(shadowMargins());
    outer->setSpacing(0);
    build();
}

// The blur is given 8 on every side and the shadow sits 5 lower, which makes 8 - 5 = 3 above and 8
// + 5 = 13 below.
QMargins ShiftReceipt::shadowMargins() {
    return QMargins(8, 3, 8, 13);
}

// A paper of 344 needs a widget of 344 + 8 + 8 = 360.
int ShiftReceipt::widthForPaper(int paper) {
    return paper + shadowMargins().left() + shadowMargins().right();
}

QRect ShiftReceipt::paperRect() const {
    return rect().marginsRemoved(shadowMargins());
}

void ShiftReceipt::set(const DinnerShift& state, const LanguagePack& l) {
    // Compared before the members are overwritten; afterwards both sides would be the same values.
    // The copies are taken even when nothing visible changed, so a later build() works from the
    // latest shift.
    const bool same = state.ticket() == state_.ticket() && state.incident == state_.incident && l.id() == l_.id();
    state_ = state;
    l_ = l;
    if (!same)
        build();
}

// Gives a symbol name for SymbolIcon. The switch has no default, and a value outside its cases
// falls through to an empty name.
QString ShiftReceipt::statusIcon(DinnerShift::Ticket::Status status) {
    using Status = DinnerShift::Ticket::Status;
    switch (status) {
        case Status::ready: return QStringLiteral("creditcard");
        case Status::unknown: return QStringLiteral("questionmark.circle");
        case Status::failed: return QStringLiteral("xmark.circle");
        case Status::completed: return QStringLiteral("checkmark.circle");
    }
    return {};
}

// Returns the English wording, which buildTicket passes through l_ to get the card's language.
QString ShiftReceipt::statusLabel(DinnerShift::Ticket::Status status) {
    using Status = DinnerShift::Ticket::Status;
    switch (status) {
        case Status::ready: return QStringLiteral("Ready");
        case Status::unknown: return QStringLiteral("No ACK · Unknown");
        case Status::failed: return QStringLiteral("Failed");
        case Status::completed: return QStringLiteral("Completed");
    }
    return {};
}

QString ShiftReceipt::approvalIcon(DinnerShift::Ticket::Approval approval) {
    using Approval = DinnerShift::Ticket::Approval;
    switch (approval) {
        case Approval::notRequested: return QStringLiteral("minus.circle");
        case Approval::pending: return QStringLiteral("clock");
        case Approval::signed_: return QStringLiteral("checkmark.seal.fill");
        case Approval::used: return QStringLiteral("checkmark.circle.fill");
    }
    return {};
}

// These too are English wordings still to be passed through l_.
QString ShiftReceipt::approvalLabel(DinnerShift::Ticket::Approval approval) {
    using Approval = DinnerShift::Ticket::Approval;
    switch (approval) {
        case Approval::notRequested: return QStringLiteral("Not requested");
        case Approval::pending: return QStringLiteral("Pending");
        case Approval::signed_: return QStringLiteral("Signed off · 1 retry");
        case Approval::used: return QStringLiteral("1 retry used");
    }
    return {};
}

// Deleting the content widget takes its labels and its column layout with it, so column_ is set
// afresh right after and no pointer into the old content may be kept across a call. On the first
// call there is nothing to remove.
void ShiftReceipt::build() {
    if (content_ != nullptr) {
        layout()->removeWidget(content_);
        delete content_;
    }
    content_ = new QWidget(this);
    column_ = new QVBoxLayout(content_);
    column_->setContentsMargins(20, 24, 20, 28);
    column_->setSpacing(13);
    layout()->addWidget(content_);

    const std::optional<DinnerShift::Ticket> ticket = state_.ticket();
    if (!ticket) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        auto* icon = new SymbolIcon(QStringLiteral("checkmark.circle"), content_);
        icon->setColor(Kitchen::teal());
        icon->setSymbolSize(22);
        row->addWidget(icon, 0, Qt::AlignVCenter);
        row->addWidget(text(l_(QStringLiteral("Register clear")), bold(Theme::Text::title2), Kitchen::teal(), content_,
                            QStringLiteral("shift.clear")),
                       1);
        column_->addLayout(row);
    } else {
        buildTicket(*ticket);
    }
    // Takes up any spare height, so the sections stay together at the top of the paper.
    column_->addStretch(1);
    // Made while the receipt may be on screen: shown with it.
    content_->show();
    // The new content may be taller or shorter, so the layout around the receipt has to ask for
    // its size again.
    updateGeometry();
    update();
}

// Appends the sections to column_ from top to bottom, so the order of the blocks here is the order
// on paper. build() must have made content_ and column_ first.
void ShiftReceipt::buildTicket(const DinnerShift::Ticket& ticket) {
    using Status = DinnerShift::Ticket::Status;
    using Approval = DinnerShift::Ticket::Approval;
    const QColor ink = Kitchen::teal();

    // Header.
    auto* header = new QVBoxLayout;
    header->setSpacing(4);
    auto* pos = new QHBoxLayout;
    pos->addWidget(text(QStringLiteral("POS 03"), Kitchen::label(), mutedInk(), content_));
    pos->addStretch(1);
    // Order 84 is the one shown at a table; every other number reads as takeout.
    auto* table = text(l_(ticket.number == 84 ? QStringLiteral("Table 6") : QStringLiteral("Takeout")),
                       Kitchen::label(), mutedInk(), content_);
    table->setAlignment(Qt::AlignRight | Qt::AlignTop);
    pos->addWidget(table);
    header->addLayout(pos);
    header->addWidget(text(l_(QStringLiteral("Order")) + QStringLiteral(" #") + QString::number(ticket.number),
                           bold(Theme::Text::largeTitle), ink, content_, QStringLiteral("shift.order")));
    column_->addLayout(header);

    column_->addWidget(new Perforation(content_));

    // Items.
    auto* items = new QVBoxLayout;
    items->setSpacing(7);
    for (const DinnerShift::Ticket::Item& item : ticket.items()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        // The name takes the spare width and wraps, while the amount keeps its own width at the
        // right: two of an item reads "2 × " and its name, with the subtotal for both beside it.
        row->addWidget(text(QString::number(item.count) + QStringLiteral(" × ") + l_.text(item.name),
                            Theme::font(Theme::Text::body), ink, content_),
                       1);
        auto* amount = text(Kitchen::money(item.subtotal()), mono(Theme::Text::body), ink, content_);
        amount->setAlignment(Qt::AlignRight | Qt::AlignTop);
        row->addWidget(amount, 0, Qt::AlignTop);
        items->addLayout(row);
    }
    column_->addLayout(items);

    column_->addWidget(new Perforation(content_));

    // Total.
    auto* total = new QWidget(content_);
    total->setObjectName(QStringLiteral("shift.total"));
    auto* totalRow = new QHBoxLayout(total);
    totalRow->setContentsMargins(0, 0, 0, 0);
    totalRow->addWidget(text(l_(QStringLiteral("Total")), bold(Theme::Text::title2), ink, total), 1);
    auto* sum = text(Kitchen::money(ticket.total()), mono(Theme::Text::title2, QFont::Bold), ink, total);
    sum->setObjectName(QStringLiteral("shift.total.amount"));
    sum->setAlignment(Qt::AlignRight | Qt::AlignTop);
    totalRow->addWidget(sum);
    column_->addWidget(total);

    // Payment.
    auto* payment = new QVBoxLayout;
    payment->setSpacing(6);
    // Completed and failed payments are headed as a log entry with the order number; ready and
    // unknown ones are headed "Payment".
    const bool logged = ticket.status == Status::completed || ticket.status == Status::failed;
    payment->addWidget(
        text(logged ? l_(QStringLiteral("Receipt log")) + QStringLiteral(" #") + QString::number(ticket.number)
                    : l_(QStringLiteral("Payment")),
             Kitchen::label(), mutedInk(), content_));
    auto* statusBox = new RoundedCard(content_);
    statusBox->setRadius(7);
    // Completed alone gets the first fill; ready, unknown and failed share the second.
    statusBox->setFill(ticket.status == Status::completed ? rgb(0xB3F1D9) : rgb(0xFFE0AC));
    auto* statusRow = new QHBoxLayout(statusBox);
    statusRow->setContentsMargins(10, 10, 10, 10);
    statusRow->setSpacing(8);
    auto* statusIconView = new SymbolIcon(statusIcon(ticket.status), statusBox);
    statusIconView->setColor(ink);
    statusRow->addWidget(statusIconView, 0, Qt::AlignVCenter);
    statusRow->addWidget(text(l_(statusLabel(ticket.status)), Theme::font(Theme::Text::headline), ink, statusBox,
                              QStringLiteral("shift.status")),
                         1);
    payment->addWidget(statusBox);
    column_->addLayout(payment);

    // Incident notes.
    if (!state_.incident.isEmpty()) {
        auto* notes = new QVBoxLayout;
        notes->setSpacing(5);
        notes->addWidget(text(l_(QStringLiteral("Exercise only")), Kitchen::label(), mutedInk(), content_));
        // The events go into one label, one to a line and numbered from 1 in the order the shift
        // recorded them in its list.
        QStringList lines;
        for (qsizetype i = 0; i < state_.incident.size(); ++i)
            lines << QString::number(i + 1) + QStringLiteral(". ") + l_(DinnerShift::toString(state_.incident[i]));
        auto* incident = text(lines.join(QLatin1Char('\n')), Theme::font(Theme::Text::callout), ink, content_,
                              QStringLiteral("shift.incident"));
        incident->setExtraLineSpacing(3);
        notes->addWidget(incident);
        column_->addLayout(notes);
    }

    // The lead's approval.
    if (const std::optional<Approval>& approval = ticket.approval) {
        auto* block = new QVBoxLayout;
        block->setSpacing(4);
        block->addWidget(text(l_(QStringLiteral("Mai · Shift lead")), Kitchen::label(), mutedInk(), content_));
        // Signed and used approvals share one colour; pending and notRequested keep the normal
        // ink.
        const QColor colour = (*approval == Approval::signed_ || *approval == Approval::used) ? rgb(0x006551) : ink;
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        auto* icon = new SymbolIcon(approvalIcon(*approval), content_);
        icon->setColor(colour);
        row->addWidget(icon, 0, Qt::AlignVCenter);
        row->addWidget(text(l_(approvalLabel(*approval)), Theme::font(Theme::Text::headline), colour, content_,
                            QStringLiteral("shift.approval")),
                       1);
        block->addLayout(row);
        column_->addLayout(block);
    }
}

void ShiftReceipt::paintEvent(QPaintEvent*) {
    const QRect paper = paperRect();
    // A widget no larger than its shadow margins has no paper to draw.
    if (paper.width() <= 0 || paper.height() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath outline = ReceiptPaper().path(QRectF(paper));

    // The shadow: black at 18 %, blurred by 8, 5 down; drawn again only when
    // the size changes.
    if (shadow_.size() != size()) {
        shadow_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        shadow_.fill(Qt::transparent);
        QPainter shade(&shadow_);
        shade.setRenderHint(QPainter::Antialiasing);
        shade.fillPath(outline.translated(0, 5), QColor(0, 0, 0));
        // The painter has to let go of the image before the next line replaces it.
        shade.end();
        // blurAlpha changes alpha and leaves the colour bytes alone. That is valid only where
        // colour is not premultiplied by alpha, hence the conversion.
        shadow_ = shadow_.convertToFormat(QImage::Format_ARGB32);
        blurAlpha(shadow_, 3);
        // Black with the blurred coverage at 18 %.
        uchar* const bits = shadow_.bits();
        for (int y = 0; y < shadow_.height(); ++y) {
            uchar* row = bits + y * shadow_.bytesPerLine();
            for (int x = 0; x < shadow_.width(); ++x) {
                // Only the alpha carries the shadow; full coverage becomes 255 * 0.18 = 45.9,
                // stored as 45.
                row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 0;
                row[x * 4 + 3] = static_cast<uchar>(row[x * 4 + 3] * 0.18);
            }
        }
    }
    // The shadow goes first, so the paper covers all but its soft edge.
    painter.drawImage(0, 0, shadow_);

    painter.save();
    // The clip gives both the paper and the amber band the torn outline; restore() lifts it again.
    painter.setClipPath(outline);
    painter.fillRect(paper, Kitchen::paper());
    painter.fillRect(QRect(paper.left(), paper.top(), paper.width(), 8), Kitchen::amber());
    painter.restore();
}

Perforation::Perforation(QWidget* parent) : QWidget(parent) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Perforation::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QPen pen(Theme::alpha(Kitchen::teal(), 0.35), 1.5, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    // Qt's dash lengths are in pen widths.
    pen.setDashPattern({5 / 1.5, 4 / 1.5});
    pen.setDashOffset(0);
    painter.setPen(pen);
    // The line is drawn 500 long and cut to the widget, so the dashes always start whole at the
    // left edge. On a paper of 344 the rule itself is 344 - 40 = 304 wide. The clip also trims the
    // 1.5 pen to the widget's height of 1.
    painter.setClipRect(rect());
    painter.drawLine(QPointF(0, 0.5), QPointF(500, 0.5));
}
