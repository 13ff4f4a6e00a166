/*
 * Lays out the top row once and fills it again from the rush snapshot on each refresh(). The
 * constructor creates the widgets without their texts, so nothing can be read until refresh() has
 * run. refresh() handles three cases: an order in play, the finished set and the extra practice
 * order, the last of which swaps the counter's colours and padding and hides the capsules. The
 * widgets belong to their Qt parents, and the members are plain pointers to those that change
 * later.
 */
#include "shift/gui/RushBanner.h"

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

// Three progress capsules, amber up to the order in play; decoration only
// (the round counter above them says the same).
class RushBanner::Capsules : public QWidget {
public:
    // Three capsules of 24 with two gaps of 4 make 80 wide.
    explicit Capsules(QWidget* parent) : QWidget(parent) { setFixedSize(3 * 24 + 2 * 4, 4); }

    void setIndex(int index) {
        if (index == index_)
            return;
        index_ = index;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The index counts from 0 and its own capsule is lit too: index 0 lights one, index 2 all
        // three. Each starts 28 after the last, 24 of capsule and 4 of gap.
        for (int position = 0; position < 3; ++position) {
            painter.setBrush(position <= index_ ? Kitchen::amber() : Kitchen::line());
            painter.drawPath(roundedPath(QRectF(position * 28, 0, 24, 4), -1));
        }
    }

private:
    int index_ = 0;
};

RushBanner::RushBanner(const RushContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    title_ = new FitLabel(this);
    title_->setObjectName(QStringLiteral("rush.title"));
    title_->setTextFont(Fonts::sans(30, QFont::Bold));
    title_->setColor(Kitchen::paper());
    title_->setMaxLines(1);
    // A long title may shrink to 0.7 of its size to stay on one line.
    title_->setMinScale(0.7);
    title_->setHeading(true);
    row->addWidget(title_, 0, Qt::AlignVCenter);
    // The stretch takes the spare width, holding the title left and the rest right.
    row->addStretch(1);

    tag_ = new FitLabel(this);
    tag_->setObjectName(QStringLiteral("rush.fictional"));
    tag_->setTextFont(Kitchen::label());
    tag_->setColor(Kitchen::mint());
    tag_->setMaxLines(1);
    row->addWidget(tag_, 0, Qt::AlignVCenter);

    auto* divider = new RoundedCard(this);
    divider->setFill(Kitchen::line());
    divider->setRadius(0);
    divider->setFixedSize(1, 18);
    row->addWidget(divider, 0, Qt::AlignVCenter);

    auto* progress = new QWidget(this);
    auto* stack = new QVBoxLayout(progress);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(5);
    roundPill_ = new RoundedCard(progress);
    roundPill_->setRadius(-1);
    auto* pill = new QHBoxLayout(roundPill_);
    pill->setContentsMargins(0, 0, 0, 0);
    round_ = new FitLabel(roundPill_);
    round_->setObjectName(QStringLiteral("rush.round"));
    round_->setTextFont(Kitchen::label());
    round_->setMaxLines(1);
    round_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    pill->addWidget(round_);
    stack->addWidget(roundPill_, 0, Qt::AlignHCenter);
    capsules_ = new Capsules(progress);
    stack->addWidget(capsules_, 0, Qt::AlignHCenter);
    row->addWidget(progress, 0, Qt::AlignVCenter);
}

void RushBanner::refresh() {
    // The snapshot is dereferenced unchecked, so the context must have seen a rush before this is
    // called.
    const RushChallenge& rush = *context_.rush();
    const LanguagePack& language = context_.language();
    const std::optional<RushChallenge::Order> current = rush.current();

    title_->setText(language.text(RushChallenge::title()));
    tag_->setText(context_.t(QStringLiteral("Simulation"), QStringLiteral("Mô phỏng")) + QStringLiteral(" · ") +
                  (current ? QStringLiteral("#") + QString::number(current->id) : QStringLiteral("LK-07")));

    // The cast relies on the constructor having given the pill a QHBoxLayout; changing the
    // layout's type there means changing it here.
    auto* pill = static_cast<QHBoxLayout*>(roundPill_->layout());
    if (rush.practicingExtra()) {
        round_->setText(language.text(RushChallenge::extraLabel()));
        round_->setColor(Kitchen::amber());
        roundPill_->setFill(Theme::alpha(Kitchen::amber(), 0.12));
        // The padding makes room for the tinted fill around the text; the plain counter below sets
        // it back to zero.
        pill->setContentsMargins(10, 6, 10, 6);
        capsules_->hide();
    } else {
        // index() counts from 0, so the first order reads "Order 1 / 3".
        round_->setText(current ? context_.t(QStringLiteral("Order "), QStringLiteral("Đơn ")) +
                                      QString::number(rush.index() + 1) + QStringLiteral(" / 3")
                                : context_.t(QStringLiteral("Complete"), QStringLiteral("Hoàn tất")));
        round_->setColor(Kitchen::paper());
        roundPill_->setFill(Qt::transparent);
        pill->setContentsMargins(0, 0, 0, 0);
        capsules_->setIndex(rush.index());
        // Undoes the hide() of the extra practice order when a later refresh leaves that case.
        capsules_->show();
    }
    // A one-line label is as wide as its text.
    round_->setFixedWidth(round_->sizeHint().width());
    // Measured after the texts are set, since the size hint follows the current text and language.
    tag_->setFixedWidth(tag_->sizeHint().width());
}
