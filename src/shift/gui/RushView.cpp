/*
 * Builds the rush screen and redraws it from one snapshot per refresh. Changes in the session or
 * its rush go through redraw_ into refresh(), which takes the snapshot into context_, lets the
 * child widgets redraw from it and refits the receipt's width. When the snapshot's token differs
 * from shownToken_, the view scrolls to the top and sends the accessibility focus to the step
 * heading, and the keyboard focus follows if it was on a painted button in the main area. The
 * constructor has to make every child before its own refresh() call, which uses them.
 */
#include "shift/gui/RushView.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>

#include "kit/gui/Controls.h"
#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "shift/ShiftSession.h"
#include "shift/gui/Kitchen.h"
#include "shift/gui/RushBanner.h"
#include "shift/gui/RushDecision.h"
#include "shift/gui/RushDialogue.h"
#include "shift/gui/RushEvidence.h"
#include "shift/gui/RushReceipt.h"
#include "shift/gui/RushTextBlock.h"

namespace {

// The receipt log's share of the main area, up to its full width.
constexpr double logShare = 0.365;
// The share reaches this cap at a scroll area about 932 wide: 800 gives 292, while 1000 would give
// 365 and is held at 340.
constexpr int logWidest = 340;

}  // namespace

RushView::RushView(ShiftSession* session, QWidget* parent) : QWidget(parent), context_(session) {
    setObjectName(QStringLiteral("rush.view"));

    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(12);

    banner_ = new RushBanner(context_, this);
    body->addWidget(banner_);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("rush.scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setFocusPolicy(Qt::NoFocus);
    // The receipt's width is a share of this widget's width, which can change with no refresh, so
    // eventFilter() watches for its resizes.
    scroll_->installEventFilter(this);
    scroll_->viewport()->setAutoFillBackground(false);
    Theme::setScrollBarInk(scroll_, Kitchen::paper());

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("rush.content"));
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(18);
    receipt_ = new RushReceipt(context_, content);
    row->addWidget(receipt_, 0, Qt::AlignTop);

    column_ = new RoundedCard(content);
    column_->setObjectName(QStringLiteral("rush.column"));
    column_->setFill(Kitchen::panel());
    column_->setRadius(18);
    column_->setBorder(Kitchen::line(), 1);
    QSizePolicy columnPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    columnPolicy.setHeightForWidth(true);
    column_->setSizePolicy(columnPolicy);
    auto* stack = new QVBoxLayout(column_);
    stack->setContentsMargins(16, 16, 16, 16);
    stack->setSpacing(9);
    dialogue_ = new RushDialogue(context_, column_);
    stack->addWidget(dialogue_);
    stack->addWidget(new Divider(Kitchen::line(), column_));
    decision_ = new RushDecision(context_, column_);
    stack->addWidget(decision_);
    row->addWidget(column_, 1, Qt::AlignTop);
    // Takes ownership of content, which was made without a parent. It also turns the widget's
    // autoFillBackground on, so turning it off has to come after this call.
    scroll_->setWidget(content);
    // The screen's grid shows through the main area.
    content->setAutoFillBackground(false);
    body->addWidget(scroll_, 1);

    body->addWidget(new Divider(Kitchen::line(), this));

    footer_ = rushText(this, Theme::font(Theme::Text::callout), Kitchen::secondary());
    footer_->setObjectName(QStringLiteral("rush.footer"));
    body->addWidget(footer_);

    // The rush and the session's voice and language; the answer panel is
    // no part of this screen.
    if (ShiftSession* session = context_.session()) {
        connect(session, &ShiftSession::fieldsChanged, this, &RushView::scheduleRefresh);
        connect(&session->rushPart(), &Published::changed, this, &RushView::scheduleRefresh);
    }
    refresh();
}

void RushView::scheduleRefresh() {
    redraw_.schedule();
}

void RushView::refreshNow() {
    redraw_.now();
}

void RushView::refresh() {
    // After the rush ends the embedding screen takes this view down; until
    // then it keeps drawing the last set it saw.
    context_.takeSnapshot();
    const std::optional<RushChallenge>& rush = context_.rush();
    if (!rush)
        return;
    // A learner acting by keyboard on a step's button follows the step.
    QWidget* focused = QApplication::focusWidget();
    // Asked before the children refresh, since that may hide or replace the focused button.
    // Buttons in the banner lie outside the scroll area and do not count.
    const bool acting = focused != nullptr && scroll_->widget()->isAncestorOf(focused) &&
                        qobject_cast<PaintedButton*>(focused) != nullptr;

    banner_->refresh();
    receipt_->refresh();
    dialogue_->refresh();
    decision_->refresh();
    footer_->setText(
        context_.t(QStringLiteral("LK-07 · Fictional restaurant · No real payments, authorizations or credit"),
                   QStringLiteral("LK-07 · Nhà hàng giả định · Không thu tiền, không cấp quyền thật, không tính "
                                  "điểm thưởng")));
    fitColumns();

    // A new step starts at the top, and assistive technology hears its heading.
    if (shownToken_ != rush->token()) {
        // The first token is only recorded. The constructor's refresh runs before the view is
        // shown, and showEvent() then sends the focus to the heading.
        const bool first = !shownToken_.has_value();
        shownToken_ = rush->token();
        scroll_->verticalScrollBar()->setValue(0);
        if (!first) {
            // The keyboard moves first: setFocus() can raise an accessibility focus event of its
            // own, and the heading's has to be the last one heard.
            if (acting)
                keepKeyboardOnStep();
            focusStep();
        }
    }
}

// Prefers the decision's first control, then the first receipt row that is enabled and not hidden
// within this view. With neither, the focus stays where it is.
void RushView::keepKeyboardOnStep() {
    QWidget* target = decision_->firstControl();
    if (target == nullptr) {
        for (QWidget* row : receipt_->rows())
            if (row->isVisibleTo(this) && row->isEnabled()) {
                target = row;
                break;
            }
    }
    if (target != nullptr)
        target->setFocus(Qt::TabFocusReason);
}

void RushView::focusStep() {
    // A hidden view announces nothing; showEvent() calls this again once the view counts as
    // visible.
    if (!isVisible())
        return;
    QAccessibleEvent event(decision_->heading(), QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
    emit stepFocused(decision_->heading());
}

void RushView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown by the screen (a rush opened), not restored with its window.
    if (!event->spontaneous())
        focusStep();
}

bool RushView::eventFilter(QObject* watched, QEvent* event) {
    // Only watches: the event goes on to the scroll area, which still has to lay itself out.
    if (watched == scroll_ && event->type() == QEvent::Resize)
        fitColumns();
    return QWidget::eventFilter(watched, event);
}

void RushView::fitColumns() {
    const int width = int(std::floor(qMin<double>(logWidest, logShare * scroll_->width())));
    // The minimum is checked too, because a width that happens to match may not be fixed yet.
    // Skipping an unchanged width spares a new layout on each refresh.
    if (receipt_->width() != width || receipt_->minimumWidth() != width)
        receipt_->setFixedWidth(width);
}
