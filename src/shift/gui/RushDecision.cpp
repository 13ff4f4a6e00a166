/*
 * Shows the decision side of a rush and sends each button's input to the session through the
 * context. The constructor builds the widgets for all stages once, in their order from top to
 * bottom, and refresh() shows the ones that fit the snapshot. An order passes from choosing a
 * receipt, to choosing an action, to the review of both; with no current order the summary
 * appears. A press changes nothing here by itself: the new stage shows when refresh() runs on a
 * newer snapshot.
 */
#include "shift/gui/RushDecision.h"

#include <QPainter>
#include <QVBoxLayout>

#include "kit/gui/Controls.h"
#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "persona/gui/PelDraw.h"
#include "shift/ShiftSession.h"
#include "shift/gui/Kitchen.h"
#include "shift/gui/RushContext.h"
#include "shift/gui/RushTextBlock.h"
#include "shift/gui/ShiftChoiceStyle.h"

// A choice or action button of the rush: the kit's choice button, set in
// one call.
class RushChoice : public ShiftChoiceStyle {
public:
    using ShiftChoiceStyle::ShiftChoiceStyle;

    void set(const QString& title, const QString& letter, const QString& symbol) {
        setTitle(title);
        setLetter(letter);
        setTrailingSymbol(symbol);
    }
};

// The offer of one more order wears a mint outline over its own.
class RushOffer : public RushChoice {
public:
    using RushChoice::RushChoice;

protected:
    void paintEvent(QPaintEvent* event) override {
        // The button paints itself first, so the outline lies on top.
        RushChoice::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Kitchen::mint(), 1));
        painter.setBrush(Qt::NoBrush);
        // The half-pixel inset keeps the whole 1-wide stroke inside the widget; on the bare
        // rectangle its outer half would be clipped.
        painter.drawPath(roundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12));
    }
};

class RushVerdict : public RushTextBlock {
public:
    using RushTextBlock::RushTextBlock;
};

class RushExtraResult : public RushTextBlock {
public:
    using RushTextBlock::RushTextBlock;
};

RushDecision::RushDecision(const RushContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    // Created before anything else, because choice() adds each button to it.
    stack_ = new QVBoxLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->setSpacing(9);

    locked_ = rushText(this, Kitchen::label(), Kitchen::mint());
    locked_->setObjectName(QStringLiteral("rush.locked"));
    stack_->addWidget(locked_);

    heading_ = rushText(this, Theme::font(Theme::Text::title2, QFont::Bold), Kitchen::paper());
    heading_->setObjectName(QStringLiteral("rush.step"));
    heading_->setHeading(true);
    stack_->addWidget(heading_);

    instructions_ = rushText(this, Theme::font(Theme::Text::title3), Kitchen::paper());
    instructions_->setExtraLineSpacing(3);
    stack_->addWidget(instructions_);

    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // actions_ and allActions share their index, and refresh() relies on the same pairing for
        // labels and letters.
        const RushChallenge::Action action = RushChallenge::allActions[i];
        actions_[i] = choice(QStringLiteral("rush.action.") + RushChallenge::toString(action), {}, false);
        // The action is captured by value, since the loop variable is gone by the time the button
        // is pressed.
        const auto send = [this, action] { context_.press(RushChallenge::Input::action(action)); };
        connect(actions_[i], &QAbstractButton::clicked, this, send);
        // The key filter swallows Space and Return, so a key press sends one input and does not
        // also raise clicked.
        rushKeys(actions_[i], send);
    }

    for (std::size_t i = 0; i < verdicts_.size(); ++i) {
        // The position decides the meaning: the first block takes the feedback on the receipt, the
        // second that on the action.
        verdicts_[i] = new RushVerdict(this);
        verdicts_[i]->setObjectName(i == 0 ? QStringLiteral("rush.evidenceFeedback")
                                           : QStringLiteral("rush.actionFeedback"));
        stack_->addWidget(verdicts_[i]);
    }

    next_ = choice(QStringLiteral("rush.next"), QStringLiteral("arrow.right"), true);
    returnSummary_ = choice(QStringLiteral("rush.returnSummary"), QStringLiteral("arrow.right"), true);

    advice_ = new RushTextBlock(this);
    advice_->setObjectName(QStringLiteral("rush.advice"));
    stack_->addWidget(advice_);

    // Built by hand because choice() makes a plain RushChoice; it therefore has to be named and
    // added to the stack here.
    extra_ = new RushOffer(false, this);
    extra_->setObjectName(QStringLiteral("rush.extra"));
    stack_->addWidget(extra_);
    unscored_ = rushText(this, Theme::font(Theme::Text::callout), Kitchen::secondary());
    unscored_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    stack_->addWidget(unscored_);
    extraResult_ = new RushExtraResult(this);
    extraResult_->setObjectName(QStringLiteral("rush.extraResult"));
    extraResult_->setBox(12, rgb(0x19494C), Theme::alpha(Kitchen::mint(), 0.55));
    stack_->addWidget(extraResult_);

    replay_ = choice(QStringLiteral("rush.replay"), QStringLiteral("arrow.clockwise"), true);

    // Pairs the buttons that have one fixed input with it, so that click and keys are wired alike
    // for all four.
    const std::array<std::pair<RushChoice*, RushChallenge::Input>, 4> ways{{
        {next_, RushChallenge::Input::next()},
        {returnSummary_, RushChallenge::Input::returnSummary()},
        {extra_, RushChallenge::Input::extra()},
        {replay_, RushChallenge::Input::replay()},
    }};
    for (const auto& way : ways) {
        auto* button = way.first;
        // Copies the input out of the table, which is local to the constructor.
        const auto send = [this, input = way.second] { context_.press(input); };
        connect(button, &QAbstractButton::clicked, this, send);
        rushKeys(button, send);
    }
}

QWidget* RushDecision::firstControl() const {
    // Listed in the same order as the stack, so the first match is the topmost usable button.
    const std::array<QWidget*, 8> order{actions_[0], actions_[1],    actions_[2], actions_[3],
                                        next_,       returnSummary_, extra_,      replay_};
    // isVisibleTo(this) ignores whether this widget itself is on screen, so the search also works
    // before it is shown. While a receipt is still to be chosen none of the eight is visible, and
    // the result is null.
    for (QWidget* control : order)
        if (control->isVisibleTo(this) && control->isEnabled())
            return control;
    return nullptr;
}

// Appends to the stack at once, so the order of calls in the constructor is the order on screen.
// The title stays empty until refresh() sets it in the current language.
RushChoice* RushDecision::choice(const QString& id, const QString& symbol, bool primary) {
    auto* button = new RushChoice(primary, this);
    button->setObjectName(id);
    button->set({}, {}, symbol);
    stack_->addWidget(button);
    return button;
}

void RushDecision::refresh() {
    // Needs a snapshot: an empty one would be dereferenced here.
    const RushChallenge& rush = *context_.rush();
    const LanguagePack& language = context_.language();
    const std::optional<RushChallenge::Order> current = rush.current();
    // Exactly one of the four flags is true. With an order in play, no receipt choice gives open,
    // a receipt choice alone gives choosing, and both choices give decided; without an order it is
    // summary.
    const bool open = current && !current->evidence;
    const bool choosing = current && current->evidence && !current->action;
    const bool decided = current && current->evidence && current->action;
    const bool summary = !current;

    locked_->setVisible(choosing);
    // The evidence is read only in this stage, where the flag guarantees that it holds a value.
    if (choosing)
        locked_->setText(context_.t(QStringLiteral("Locked"), QStringLiteral("Đã chốt")) + QStringLiteral(" · ") +
                         language.text(current->name(*current->evidence)));

    // Follows the same four stages; in the summary, a score of 3 gets its own heading and any
    // lower score the general one.
    if (open)
        heading_->setText(context_.t(QStringLiteral("Which receipt matches?"), QStringLiteral("Hóa đơn nào khớp?")));
    else if (choosing)
        heading_->setText(context_.t(QStringLiteral("What will you do?"), QStringLiteral("Bạn sẽ làm gì?")));
    else if (decided)
        heading_->setText(context_.t(QStringLiteral("Review #"), QStringLiteral("Xem lại #")) +
                          QString::number(current->id));
    else
        heading_->setText(
            rush.score() == 3
                ? context_.t(QStringLiteral("3 clean decisions"), QStringLiteral("3 quyết định chính xác"))
                : context_.t(QStringLiteral("Next practice"), QStringLiteral("Lần luyện tiếp theo")));

    instructions_->setVisible(open);
    if (open)
        instructions_->setText(context_.t(
            QStringLiteral("Choose a row in the receipt log or select neither. Then decide what to do. Both choices "
                           "lock immediately."),
            QStringLiteral("Chọn một dòng trong sổ hóa đơn hoặc chọn không có dòng nào khớp. Sau đó chọn thao tác. "
                           "Mỗi lựa chọn được chốt ngay.")));

    static const std::array<const char*, 4> letters{"A", "B", "C", "D"};
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        actions_[i]->setVisible(choosing);
        // Titles are set again on each refresh even while hidden, so they follow a change of
        // language. Letters go by position: the first action is A, the fourth D.
        actions_[i]->set(language.text(RushChallenge::label(RushChallenge::allActions[i])),
                         QString::fromLatin1(letters[i]), {});
    }

    // Empty until both choices are made, so no verdict shows early.
    const QList<RushChallenge::Feedback> feedback = decided ? current->feedback() : QList<RushChallenge::Feedback>{};
    for (std::size_t i = 0; i < verdicts_.size(); ++i) {
        // The size check keeps the lookup below in range: should feedback hold one entry, the
        // second block stays hidden.
        const bool shown = decided && qsizetype(i) < feedback.size();
        verdicts_[i]->setVisible(shown);
        if (!shown)
            continue;
        const RushChallenge::Feedback& verdict = feedback[qsizetype(i)];
        // Colour and symbol both carry the result, so it does not rest on colour alone.
        const QColor tone = verdict.correct ? Kitchen::mint() : Kitchen::amber();
        verdicts_[i]->setParagraphs(
            {{language.text(verdict.heading), Theme::font(Theme::Text::headline), tone,
              verdict.correct ? QStringLiteral("checkmark.circle") : QStringLiteral("arrow.uturn.backward.circle")},
             {language.text(verdict.detail), Theme::font(Theme::Text::base), Kitchen::paper(), {}}},
            3);
    }

    // After a decision exactly one way on is offered: this button within the set, or the return to
    // the summary from the extra order.
    next_->setVisible(decided && !rush.practicingExtra());
    // The index counts from 0, so 2 is the third and last order and leads to the results; 0 and 1
    // lead to the next order.
    if (decided && !rush.practicingExtra())
        next_->set(rush.index() == 2 ? context_.t(QStringLiteral("See results"), QStringLiteral("Xem kết quả"))
                                     : context_.t(QStringLiteral("Next order"), QStringLiteral("Đơn tiếp theo")),
                   {}, QStringLiteral("arrow.right"));
    returnSummary_->setVisible(decided && rush.practicingExtra());
    returnSummary_->set(language.text(RushChallenge::back()), {}, QStringLiteral("arrow.right"));

    advice_->setVisible(summary);
    const std::optional<Bilingual> extraResult = rush.extraResult();
    // The offer and its note give way to the result once there is one, so the two are never shown
    // together.
    extra_->setVisible(summary && !extraResult);
    unscored_->setVisible(summary && !extraResult);
    extraResult_->setVisible(summary && extraResult.has_value());
    replay_->setVisible(summary);
    if (summary) {
        QList<RushTextBlock::Paragraph> lines;
        for (const Bilingual& line : rush.advice())
            lines.append({language.text(line), Theme::font(Theme::Text::headline), Kitchen::paper(), {}});
        advice_->setParagraphs(lines, 8);
        extra_->set(language.text(RushChallenge::offer()), {}, QStringLiteral("plus.circle"));
        // The note that the extra order is unscored is a separate label below the button; as the
        // description, it also reaches a screen reader on the button itself.
        extra_->setAccessibleDescription(language.text(RushChallenge::unscored()));
        unscored_->setText(language.text(RushChallenge::unscored()));
        if (extraResult)
            extraResult_->setParagraphs(
                {{language.text(*extraResult), Theme::font(Theme::Text::headline), Kitchen::mint(), {}, 4}}, 0);
        replay_->set(context_.t(QStringLiteral("Play a fresh set"), QStringLiteral("Luyện bộ đơn mới")), {},
                     QStringLiteral("arrow.clockwise"));
    }
}
