/*
 * Holds two alternative blocks under one header, the order in play and the finished set's score,
 * and switches between them by visibility. All widgets are made once in the constructor; refresh()
 * reads the challenge through the context, fills the block that applies and passes the current
 * order on to the evidence rows. Those rows send their own presses to the context, so this widget
 * handles no input. The paper is painted behind the child widgets.
 */
#include "shift/gui/RushReceipt.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "kit/gui/Controls.h"
#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "platform/gui/Fonts.h"
#include "shift/ShiftSession.h"
#include "shift/gui/Kitchen.h"
#include "shift/gui/RushContext.h"
#include "shift/gui/RushEvidence.h"
#include "shift/gui/RushTextBlock.h"

namespace {

// Gives all labels on the receipt the same teal ink; only parent, font and line limit vary.
FitLabel* text(QWidget* parent, const QFont& font, int maxLines = 0) {
    return rushText(parent, font, Kitchen::teal(), maxLines);
}

QFont boldTitle3() {
    return Theme::font(Theme::Text::title3, QFont::Bold);
}

}  // namespace

RushReceipt::RushReceipt(const RushContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("rush.receipt"));
    // The width is fixed, so the layout follows the hint for it, while the height depends on how
    // the text wraps at that width.
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 18, 28);
    column->setSpacing(13);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header_ = text(this, Kitchen::label(), 1);
    header->addWidget(header_, 1, Qt::AlignVCenter);
    barcode_ = new SymbolIcon(QStringLiteral("barcode"), this);
    barcode_->setColor(Kitchen::teal());
    barcode_->setSymbolSize(Theme::style(Theme::Text::title).pixelSize);
    header->addWidget(barcode_, 0, Qt::AlignVCenter);
    column->addLayout(header);

    // Each block is a widget, not a bare layout, so that refresh() can hide it as a whole and its
    // space is released to the column.
    orderBlock_ = new QWidget(this);
    auto* order = new QVBoxLayout(orderBlock_);
    order->setContentsMargins(0, 0, 0, 0);
    order->setSpacing(13);
    order_ = text(orderBlock_, Fonts::sans(31, QFont::Black), 1);
    order_->setMinScale(0.6);
    order_->setObjectName(QStringLiteral("rush.order"));
    order->addWidget(order_);
    noReply_ = text(orderBlock_, Theme::font(Theme::Text::headline));
    order->addWidget(noReply_);
    order->addWidget(new Divider(Kitchen::line(), orderBlock_));
    logTitle_ = text(orderBlock_, boldTitle3());
    order->addWidget(logTitle_);
    // Both arrays are walked with one index, so rows() follows the order of allEvidence, which
    // must have an entry for each row.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i] = new RushEvidenceRow(context_, RushChallenge::allEvidence[i], orderBlock_);
        order->addWidget(rows_[i]);
    }
    column->addWidget(orderBlock_);

    summaryBlock_ = new QWidget(this);
    auto* summary = new QVBoxLayout(summaryBlock_);
    summary->setContentsMargins(0, 0, 0, 0);
    summary->setSpacing(13);
    score_ = text(summaryBlock_, Fonts::sans(54, QFont::Black), 1);
    score_->setObjectName(QStringLiteral("rush.score"));
    summary->addWidget(score_);
    bothRight_ = text(summaryBlock_, Theme::font(Theme::Text::headline));
    summary->addWidget(bothRight_);
    summary->addWidget(new Divider(Kitchen::line(), summaryBlock_));
    auto* verdicts = new QVBoxLayout;
    verdicts->setSpacing(0);
    // The verdict rows are made up front and reused; refresh() fills as many as there are orders
    // and hides the rest.
    for (int i = 0; i < 3; ++i) {
        auto* row = new QWidget(summaryBlock_);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 8, 0, 8);
        line->setSpacing(8);
        FitLabel* id = text(row, Fonts::mono(Theme::style(Theme::Text::title3).pixelSize, QFont::Bold), 1);
        line->addWidget(id, 0, Qt::AlignVCenter);
        // Takes the spare width, keeping the number at the leading edge and the verdict at the
        // trailing one.
        line->addStretch(1);
        FitLabel* verdict = text(row, Theme::font(Theme::Text::headline), 1);
        verdict->setAlignment(Qt::AlignRight | Qt::AlignTop);
        line->addWidget(verdict, 0, Qt::AlignVCenter);
        verdicts->addWidget(row);
        // Keeps plain pointers for refresh(); the widgets themselves belong to their Qt parents.
        verdicts_.append({row, id, verdict});
    }
    summary->addLayout(verdicts);
    column->addWidget(summaryBlock_);
}

// Needs a challenge in the context, as it is dereferenced unchecked. A current order shows the
// order block, a score without a current order shows the summary, and with neither both blocks are
// hidden and only the header remains.
void RushReceipt::refresh() {
    const RushChallenge& rush = *context_.rush();
    const std::optional<RushChallenge::Order> current = rush.current();
    const std::optional<int> score = rush.score();

    header_->setText(current ? context_.t(QStringLiteral("Pickup"), QStringLiteral("Nhận món")).toUpper()
                             : QStringLiteral("LK-07 · ") +
                                   context_.t(QStringLiteral("First try"), QStringLiteral("Lần đầu")));

    orderBlock_->setVisible(current.has_value());
    if (current) {
        order_->setText(context_.t(QStringLiteral("Order #"), QStringLiteral("Đơn #")) + QString::number(current->id));
        noReply_->setText(context_.t(QStringLiteral("No ACK · Till received no reply"),
                                     QStringLiteral("Thiếu ACK · Máy chưa nhận phản hồi")));
        logTitle_->setText(context_.t(QStringLiteral("Receipt log"), QStringLiteral("Sổ hóa đơn")));
        // Rows are updated only while an order is current. Between orders they keep their last
        // state, unseen inside the hidden block.
        for (RushEvidenceRow* row : rows_)
            row->refresh(*current);
    }

    // A current order wins over a score, so the two blocks are never set visible together.
    summaryBlock_->setVisible(!current && score.has_value());
    if (!current && score) {
        // The total is fixed text and goes with the three verdict rows built in the constructor; a
        // set of another size would need both changed.
        score_->setText(QString::number(*score) + QStringLiteral(" / 3"));
        bothRight_->setText(context_.t(QStringLiteral("Both choices correct"), QStringLiteral("Đúng cả hai lựa chọn")));
        for (int i = 0; i < verdicts_.size(); ++i) {
            const Verdict& verdict = verdicts_[i];
            // With two orders, rows 0 and 1 are shown and row 2 is hidden. The loop moves on
            // before orders()[i] could be read past its end.
            const bool present = i < rush.orders().size();
            verdict.row->setVisible(present);
            if (!present)
                continue;
            const RushChallenge::Order& order = rush.orders()[i];
            verdict.id->setText(QStringLiteral("#") + QString::number(order.id));
            verdict.verdict->setText(order.clean() ? context_.t(QStringLiteral("Correct"), QStringLiteral("Đúng"))
                                                   : context_.t(QStringLiteral("Review"), QStringLiteral("Ôn lại")));
            // Both widths are measured again after the text is set, because "Correct" and "Đúng"
            // differ in length and a width kept from the other language would not fit.
            verdict.id->setFixedWidth(verdict.id->sizeHint().width());
            verdict.verdict->setFixedWidth(verdict.verdict->sizeHint().width());
        }
    }
    // Switching blocks or wrapping new text can change the height, so the parent layout is asked
    // to measure again.
    updateGeometry();
}

// Only the paper is drawn here. Child widgets paint after their parent, so the labels and rows
// land on top of it.
void RushReceipt::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Kitchen::paper());
    painter.drawPath(ReceiptPaper().path(QRectF(rect())));
}
