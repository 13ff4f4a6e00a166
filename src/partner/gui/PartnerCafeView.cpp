/*
 * Shows a running café role-play and turns presses into calls on the session's roleplay().
 * refresh() copies what the session holds into the widgets and notes café, step and reply version
 * in captured_; a press goes through act(), which runs it only while current() finds those three
 * unchanged. A change in the session therefore needs a refresh() before the buttons work again.
 * The reply editor lives as long as one reply id and is taken down through dismantle(), while the
 * other widgets stay and are shown or hidden. CafeButton applies the press rule and does its own
 * painting.
 */
#include "partner/gui/PartnerCafeView.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <cmath>

#include "kit/gui/DraftEditor.h"
#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "partner/PartnerCafe.h"
#include "partner/PartnerSession.h"
#include "persona/gui/PelDraw.h"
#include "platform/gui/InputRecorder.h"

using namespace Qt::StringLiterals;

namespace {

// The secondary text colour of the inherited palette.
QColor secondary(const QWidget* widget) {
    return widget->palette().color(QPalette::PlaceholderText);
}

}  // namespace

// ---- CafeButton ----

CafeButton::CafeButton(const QString& suffix, Look look, QWidget* parent)
    : KeyDownButton(KeyDownButton::Space::direct, parent), look_(look) {
    setObjectName(u"partner.cafe."_s + suffix);
    // Font and height are worked out from look_ and size_, so both members must be set by now;
    // setControlSize() works them out again.
    setTitleFont(titleFont());
    setFixedHeight(buttonHeight());
    // Maximum lets a layout squeeze the button below its size hint, down to minimumSizeHint(), but
    // not stretch it.
    if (look_ == Look::bordered)
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    followScheme();
    connect(this, &KeyDownButton::activated, this, [this](bool spaceDown) {
        // Space acts on its first key-down without the rule; anything else
        // is judged by the event that made it.
        if (action && (spaceDown || PartnerSession::deliberate(RecordingApplication::current())))
            action();
    });
}

QColor CafeButton::entryFill() {
    return rgb(0x096475);
}

QColor CafeButton::entryPressedFill() {
    return rgb(0x064653);
}

QColor CafeButton::entryDisabledFill() {
    return rgb(0x526174);
}

// Disabled is tested before down, so a capsule that is disabled while held shows the disabled
// fill.
QColor CafeButton::currentEntryFill() const {
    if (!isEnabled())
        return entryDisabledFill();
    return isDown() ? entryPressedFill() : entryFill();
}

// Only the push and bordered looks change with the size; font, height and padding of the entry
// look ignore it.
void CafeButton::setControlSize(Size size) {
    if (size == size_)
        return;
    size_ = size;
    setTitleFont(titleFont());
    setFixedHeight(buttonHeight());
    updateGeometry();
    update();
}

QFont CafeButton::titleFont() const {
    if (look_ == Look::entry)
        return Theme::font(Theme::Text::base, QFont::Medium);
    return Theme::font(size_ == Size::small ? Theme::Text::callout : Theme::Text::base);
}

int CafeButton::buttonHeight() const {
    if (look_ == Look::entry) {
        // 7 above and below the line.
        const QFontMetricsF metrics(titleFont());
        // The line height is rounded up before the margins are added: a line of 17.2 gives 18 + 14
        // = 32.
        return int(std::ceil(metrics.height())) + 14;
    }
    switch (size_) {
        case Size::small: return 24;
        case Size::regular: return 30;
        case Size::large: return 36;
    }
    return 30;
}

int CafeButton::padding() const {
    if (look_ == Look::entry)
        return 16;
    switch (size_) {
        case Size::small: return 9;
        case Size::regular: return 12;
        case Size::large: return 14;
    }
    return 12;
}

QSize CafeButton::sizeHint() const {
    const QFontMetricsF metrics(titleFont());
    // The text is measured in the same font that paintEvent() uses. In the regular push look a
    // title 61.3 wide gives 62 + 2 * 12 = 86.
    return {int(std::ceil(metrics.horizontalAdvance(text()))) + 2 * padding(), buttonHeight()};
}

QSize CafeButton::minimumSizeHint() const {
    // A reply option gives way to a narrow column (its title then ends in
    // an ellipsis); the other buttons keep their titles whole.
    const QSize whole = sizeHint();
    if (look_ != Look::bordered)
        return whole;
    // A large option has 14 of padding, so its floor is 28 + 80 = 108: a button that wants 200 may
    // shrink to 108, while one that wants 70 keeps 70.
    return {qMin(whole.width(), 2 * padding() + 80), whole.height()};
}

void CafeButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF shape(rect());
    const QFont face = titleFont();
    const QFontMetricsF metrics(face);
    if (look_ == Look::entry) {
        // The whole capsule is the hit area; disabled keeps its own fill
        // rather than fading.
        painter.setPen(Qt::NoPen);
        painter.setBrush(currentEntryFill());
        painter.drawPath(roundedPath(shape, -1));
        painter.setFont(face);
        painter.setPen(Qt::white);
        // A button narrower than its padding would give a negative width, so the room for the text
        // stops at 0.
        const QString shown = metrics.elidedText(text(), Qt::ElideRight, qMax(0.0, shape.width() - 2 * padding()));
        painter.drawText(shape, Qt::AlignCenter, shown);
        paintFocusRing(painter, shape, -1);
        return;
    }
    QStyleOptionButton option;
    option.initFrom(this);
    // The style is kept from drawing a focus mark of its own, since paintFocusRing() draws the
    // ring at the end.
    option.state &= ~QStyle::State_HasFocus;
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    if (look_ == Look::bordered)
        option.features |= QStyleOptionButton::DefaultButton;
    option.rect = rect();
    const int padding = this->padding();
    // The style is handed text that is already shortened, measured in the font the painter gets
    // below.
    option.text = metrics.elidedText(text(), Qt::ElideRight, qMax(0, width() - 2 * padding));
    option.fontMetrics = QFontMetrics(face);
    painter.setFont(face);
    QStyle* style = Theme::fusion();
    style->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    // The bevel was drawn over the whole button; the same option is now narrowed by the padding
    // for the label alone.
    option.rect = rect().adjusted(padding, 0, -padding, 0);
    style->drawControl(QStyle::CE_PushButtonLabel, &option, &painter, this);
    paintFocusRing(painter, shape, 4);
}

void CafeButton::followScheme() {
    // The ring shows on a light card and on a dark one.
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    setFocusRingColor(dark ? Theme::focusRing() : Theme::focusRingOnCard());
}

void CafeButton::changeEvent(QEvent* event) {
    // The base class handles the event first, then the ring colour is chosen from the new palette
    // and the button is painted again.
    KeyDownButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        followScheme();
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange)
        update();
}

// ---- CafeReplyEditor ----

CafeReplyEditor::CafeReplyEditor(PartnerSession* model, std::function<void()> cancel, QWidget* parent)
    : QWidget(parent), editor_(DraftEditor::make(true, this)) {
    setFixedHeight(60);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor_);
    editor_->setFrameShape(QFrame::NoFrame);
    editor_->setStyle(Theme::fusion());
    editor_->setObjectName(u"partner.cafe.reply"_s);
    // Without a session the label falls back to English and the editor is not registered anywhere.
    const LanguagePack& l = model != nullptr ? model->language() : LanguagePack::english();
    editor_->setAccessibleName(l.text(u"Private reply"_s, u"Câu trả lời riêng"_s));
    editor_->setCancel(std::move(cancel));
    if (model != nullptr)
        model->roleplay().attachCafeReply(editor_);
}

void CafeReplyEditor::dismantle() {
    // The callbacks go before the text, so emptying the editor can no longer reach them. hide()
    // takes the widget off the screen at once, as deleteLater() leaves it alive until control is
    // back in the event loop.
    editor_->setEdited({});
    editor_->setCancel({});
    editor_->setText(QString());
    hide();
    deleteLater();
}

void CafeReplyEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The editor shows inside the outline: the steps of the clip's edge
    // fall on the same fill, under the outline's inner half.
    const QRectF inner = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Radius 7 is the outline's 8 less the inset of 1, which keeps the two curves parallel. The
    // mask is in widget coordinates, so each resize builds it anew.
    editor_->setMask(QRegion(roundedPath(inner, 7).toFillPolygon().toPolygon()));
}

void CafeReplyEditor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(editor_->palette().color(QPalette::Base));
    painter.setPen(QPen(Theme::alpha(secondary(this), 0.5), 1));
    // With the half-pixel inset a pen 1 wide covers exactly the outermost pixel row, from 0 to 1,
    // and is not cut off at the widget's edge.
    painter.drawPath(roundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8));
}

// ---- PartnerCafeView ----

PartnerCafeView::PartnerCafeView(PartnerSession* session, QWidget* parent) : QWidget(parent), model_(session) {
    installWindowAccessibility();
    stack_ = new QVBoxLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->setSpacing(12);

    // Header: cup, title, read button.
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    cup_ = new SymbolIcon(u"cup.and.saucer"_s, this);
    cup_->setSymbolSize(18);
    header_ = FitLabel::make(this, Theme::font(Theme::Text::headline));
    header_->setMaxLines(1);
    header_->setHeading(true);
    read_ = new CafeButton(u"read"_s, CafeButton::Look::push, this);
    header->addWidget(cup_, 0, Qt::AlignVCenter);
    header->addWidget(header_, 0, Qt::AlignVCenter);
    header->addStretch(1);
    header->addWidget(read_, 0, Qt::AlignVCenter);
    stack_->addLayout(header);

    // Pel's turn.
    QFont turnFont = Theme::font(Theme::Text::base);
    turnFont.setPixelSize(15);
    turn_ = FitLabel::make(this, turnFont);
    turn_->setExtraLineSpacing(2);
    turn_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    stack_->addWidget(turn_);

    // The reply: instruction and editor.
    instruction_ = FitLabel::make(this, Theme::font(Theme::Text::headline));
    instruction_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    stack_->addWidget(instruction_);
    // This slot keeps the place between instruction and word button, so a new reply editor lands
    // there each time without touching the rest of the stack.
    replySlot_ = new QVBoxLayout;
    replySlot_->setContentsMargins(0, 0, 0, 0);
    replySlot_->setSpacing(0);
    stack_->addLayout(replySlot_);

    word_ = new CafeButton(u"word"_s, CafeButton::Look::push, this);
    word_->setControlSize(CafeButton::Size::small);
    stack_->addWidget(word_, 0, Qt::AlignLeft);

    optionsBox_ = new QWidget(this);
    options_ = new QVBoxLayout(optionsBox_);
    options_->setContentsMargins(0, 0, 0, 0);
    options_->setSpacing(8);
    stack_->addWidget(optionsBox_);

    rehearse_ = new CafeButton(u"rehearse"_s, CafeButton::Look::entry, this);
    stack_->addWidget(rehearse_, 0, Qt::AlignLeft);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    edit_ = new CafeButton(u"edit"_s, CafeButton::Look::push, this);
    review_ = new CafeButton(u"review"_s, CafeButton::Look::entry, this);
    discard_ = new CafeButton(u"discard"_s, CafeButton::Look::push, this);
    back_ = new CafeButton(u"back"_s, CafeButton::Look::push, this);
    retry_ = new CafeButton(u"retry"_s, CafeButton::Look::push, this);
    for (CafeButton* button : {edit_, review_, discard_, back_, retry_})
        bottom->addWidget(button, 0, Qt::AlignVCenter);
    bottom->addStretch(1);
    stack_->addLayout(bottom);

    read_->action = [this] {
        // The choice follows the state at the last refresh, which is also what the button's title
        // shows. Pressing "Interrupt" thus never starts a reading, even if the speech has ended
        // since.
        const bool busy = captured_ && captured_->busy;
        act([busy](PartnerSession& s) { busy ? s.interrupt() : s.roleplay().readCafe(); });
    };
    word_->action = [this] {
        // The id is copied out, so the action does not depend on captured_, which a refresh during
        // the call would replace or reset. With no word captured the press does nothing.
        const std::optional<QUuid> id = captured_ ? captured_->word : std::nullopt;
        if (id)
            act([id](PartnerSession& s) { s.roleplay().applyCafeWord(*id); });
    };
    rehearse_->action = [this] {
        // Set before the call, because a refresh that runs inside beginCafeReply() must already
        // find it. act() takes it back when the press is stale.
        focusReply_ = true;
        act([](PartnerSession& s) { s.roleplay().beginCafeReply(); });
    };
    edit_->action = [this] { act([](PartnerSession& s) { s.roleplay().editCafeReply(); }); };
    review_->action = [this] { act([](PartnerSession& s) { s.roleplay().reviewCafeReply(); }); };
    discard_->action = [this] { act([](PartnerSession& s) { s.roleplay().cancelCafeReply(); }); };
    back_->action = [this] { act([](PartnerSession& s) { s.roleplay().endCafe(); }); };
    retry_->action = [this] {
        // Both calls share one check. Split over two act() calls, the second would compare the
        // captured café with a session that endCafe() has already changed.
        act([](PartnerSession& s) {
            s.roleplay().endCafe();
            s.roleplay().beginCafe();
        });
    };

    // Both calls use the widgets made above, so they must stay at the end of the constructor.
    applyColors();
    refresh();
}

PartnerCafeView::~PartnerCafeView() {
    // As a child, the reply would go with the view anyway; dismantling it here empties its
    // callbacks and text while the view's members still exist.
    if (reply_)
        reply_->dismantle();
}

void PartnerCafeView::setEscape(std::function<void()> escape) {
    escape_ = std::move(escape);
}

void PartnerCafeView::escape() {
    // A given handler takes over completely: it also gets key repeats and runs without a session,
    // as the checks below are for the fallback only.
    if (escape_) {
        escape_();
        return;
    }
    const std::optional<InputEvent> event = RecordingApplication::current();
    // Each press peels off one layer. Without this, holding Escape during a dictation would first
    // cancel the dictation and then, on a repeat, discard the reply as well.
    if (event && event->kind == InputEvent::Kind::keyDown && event->isRepeat)
        return;
    if (!model_)
        return;
    if (model_->dictating())
        model_->cancelDictation();
    else if (model_->roleplay().cafeReplyActive())
        model_->roleplay().cancelCafeReply();
}

// False before the first capture, after the session is gone and once the café has ended. Busy and
// word are captured too but not compared: if the view was refreshed at step 0 and the session is
// at step 1, presses are dropped, while a mere start of speech drops none.
bool PartnerCafeView::current() const {
    if (!model_ || !captured_)
        return false;
    PartnerSession& s = *model_;
    return s.roleplay().cafe() && s.roleplay().cafe()->id() == captured_->cafe &&
           s.roleplay().cafeStep() == captured_->step && s.roleplay().replyVersion() == captured_->version;
}

void PartnerCafeView::act(const std::function<void(PartnerSession&)>& action) {
    const std::optional<InputEvent> event = RecordingApplication::current();
    // Noted even for a stale press, as refresh() reads it later to decide how a moved focus is
    // shown.
    byKey_ = event && (event->kind == InputEvent::Kind::keyDown || event->kind == InputEvent::Kind::keyUp);
    if (!current()) {
        // The press opened no reply, so the wish for focus is dropped too; otherwise a reply
        // opened later from elsewhere would take it.
        focusReply_ = false;
        return;
    }
    // current() has just found model_ set, so it can be dereferenced here.
    action(*model_);
}

// Makes buttons up to the index on demand and keeps them for later turns. With none made yet,
// option(2) creates 0, 1 and 2. The index must not be negative.
CafeButton* PartnerCafeView::option(int index) {
    while (optionButtons_.size() <= index) {
        const int n = int(optionButtons_.size());
        auto* button = new CafeButton(u"option."_s + QString::number(n), CafeButton::Look::bordered, optionsBox_);
        button->setControlSize(CafeButton::Size::large);
        // n is fixed when the button is made, but the step is read at press time, so a button kept
        // from an earlier turn chooses for the turn on show.
        button->action = [this, n] {
            const int step = captured_ ? captured_->step : -1;
            act([n, step](PartnerSession& s) { s.roleplay().chooseCafe(n, step); });
        };
        options_->addWidget(button, 0, Qt::AlignLeft);
        if (n == 0)
            QWidget::setTabOrder(word_, button);
        else
            QWidget::setTabOrder(optionButtons_.back(), button);
        // A new button would otherwise come last in the Tab order. The chain stays word, options
        // in order, then rehearse, as on the screen.
        QWidget::setTabOrder(button, rehearse_);
        optionButtons_.append(button);
    }
    return optionButtons_[index];
}

void PartnerCafeView::dropReply() {
    if (!reply_)
        return;
    replySlot_->removeWidget(reply_);
    reply_->dismantle();
    // The old editor still exists until the event loop deletes it, so the pointer would not clear
    // itself in time and refresh() would go on showing the old reply.
    reply_ = nullptr;
}

void PartnerCafeView::applyColors() {
    // The labels and the cup hold a colour set by hand, so changeEvent() calls this again for a
    // new palette.
    const QColor text = palette().color(QPalette::Text);
    for (FitLabel* label : {header_, turn_, instruction_})
        label->setColor(text);
    cup_->setColor(text);
}

void PartnerCafeView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColors();
}

void PartnerCafeView::refresh() {
    // Read before anything is hidden, because Qt moves the focus on when the focused widget
    // disappears. If it is the old reply editor, the pointer stays good to the end, since
    // dismantle() only schedules the deletion.
    QWidget* focused = QApplication::focusWidget();
    const bool inside = focused != nullptr && isAncestorOf(focused);

    if (!model_ || !model_->roleplay().cafe()) {
        // With captured_ empty, current() is false and the buttons' actions do nothing until a
        // refresh finds a café again.
        captured_.reset();
        replyID_.reset();
        dropReply();
        return;
    }
    PartnerSession& s = *model_;
    // A copy, so the text, options and step used below all belong to the same state.
    const PelCafe cafe = *s.roleplay().cafe();
    const LanguagePack& l = s.language();
    const bool busy = s.speaking() || s.preparingVoice();
    const bool replyOpen = s.roleplay().cafeReplyActive();
    const bool reviewing = s.roleplay().cafeReviewing();
    const std::optional<CafeWord>& word = s.roleplay().cafeWord();
    captured_ = Captured{cafe.id(), cafe.step(), s.roleplay().replyVersion(), busy,
                         word ? std::optional<QUuid>(word->id) : std::nullopt};

    // The editor is a new one for each reply.
    bool madeReply = false;
    // Covers all three changes: a reply opened, replaced by another or closed. With the same id
    // the editor stays, and with it the learner's text and cursor.
    if (s.roleplay().cafeReplyID() != replyID_) {
        dropReply();
        replyID_ = s.roleplay().cafeReplyID();
        if (replyID_) {
            // The callback belongs to the editor, so it holds the view weakly and does nothing
            // once the view is gone.
            const QPointer<PartnerCafeView> self(this);
            reply_ = new CafeReplyEditor(
                model_,
                [self] {
                    if (self)
                        self->escape();
                },
                this);
            replySlot_->addWidget(reply_);
            // A later editor is last in the Tab order by default; these two calls put it between
            // Read and the word button, where it stands on the screen.
            QWidget::setTabOrder(read_, reply_->editor());
            QWidget::setTabOrder(reply_->editor(), word_);
            madeReply = true;
        }
    }

    header_->setText(l.text(u"Role-play · Café"_s, u"Đóng vai · Quán cà phê"_s));
    read_->setTitle(s.language()(busy ? u"Interrupt"_s : u"Read"_s));
    // An open reply turns the button off in either role. Otherwise Interrupt is available whenever
    // something is speaking or being prepared, and Read needs at least one voice.
    read_->setEnabled(!replyOpen && (busy || !s.voices().isEmpty()));
    turn_->setText(cafe.text());

    instruction_->setVisible(replyOpen);
    instruction_->setText(
        reviewing ? l.text(u"Pick the reply closest to what you meant."_s, u"Chọn câu gần với ý bạn nhất."_s)
                  : l.text(u"Say or type your reply. Check what you meant, then pick the closest reply."_s,
                           u"Nói hoặc gõ câu trả lời. Xem lại ý mình rồi chọn câu gần nhất."_s));
    if (reply_)
        reply_->setVisible(replyOpen);

    word_->setVisible(word.has_value() && !reviewing);
    if (word)
        word_->setTitle(word->undo ? u"Hoàn tác"_s : word->label());

    const QStringList labels = cafe.options();
    // The options are there to be picked before a reply is begun and again in review, but not
    // while it is being written.
    const bool showOptions = !replyOpen || reviewing;
    for (int i = 0; i < labels.size(); ++i)
        option(i)->setTitle(labels[i]);
    // Runs over the buttons made so far, not the labels: after a turn with three options, one with
    // two hides the third button and keeps it.
    for (int i = 0; i < optionButtons_.size(); ++i)
        optionButtons_[i]->setVisible(showOptions && i < labels.size());
    optionsBox_->setVisible(showOptions && !labels.isEmpty());

    // Rehearse and Try again exclude each other: steps 0 and 1 offer the first, step 2 the second.
    rehearse_->setVisible(!replyOpen && cafe.step() < 2);
    rehearse_->setTitle(l.text(u"Rehearse reply"_s, u"Tập trả lời"_s));

    edit_->setVisible(replyOpen && reviewing);
    edit_->setTitle(l.text(u"Edit"_s, u"Sửa"_s));
    review_->setVisible(replyOpen && !reviewing);
    review_->setTitle(l.text(u"Review"_s, u"Xem lại"_s));
    review_->setEnabled(s.roleplay().canReviewCafeReply());
    discard_->setVisible(replyOpen);
    discard_->setTitle(l.text(u"Discard reply"_s, u"Bỏ câu trả lời"_s));
    back_->setTitle(l.text(u"Back to question"_s, u"Về câu hỏi"_s));
    retry_->setVisible(cafe.step() == 2);
    retry_->setTitle(l.text(u"Try again"_s, u"Thử lại"_s));

    // Focus stays with the learner: a new reply takes it when asked for from
    // here; a control that went away hands it to the one in its place.
    if (madeReply && focusReply_) {
        reply_->editor()->setFocus(Qt::OtherFocusReason);
    } else if (inside && focused != nullptr && !focused->isVisibleTo(this)) {
        QWidget* next = nullptr;
        // Edit and Review take turns in the same row: pressing Review hides it and shows Edit,
        // which then gets the focus, and the other way round.
        if (focused == review_ && edit_->isVisibleTo(this))
            next = edit_;
        else if (focused == edit_ && review_->isVisibleTo(this))
            next = review_;
        else if ((focused == word_) && reply_ && reply_->isVisibleTo(this))
            next = reply_->editor();
        // With no direct successor, the first visible one of these takes over. value(0) gives null
        // when no option button was ever made, hence the null test in the loop.
        if (next == nullptr)
            for (QWidget* candidate : QList<QWidget*>{optionButtons_.value(0), rehearse_, retry_, back_})
                if (candidate != nullptr && candidate->isVisibleTo(this)) {
                    next = candidate;
                    break;
                }
        // The ring shows when the learner was on the keyboard.
        if (next != nullptr)
            next->setFocus(byKey_ ? Qt::TabFocusReason : Qt::OtherFocusReason);
    }
    // The wish serves one reply. It ends when an editor was made or when no reply is open, so one
    // that opens later without Rehearse does not pull the focus away.
    if (madeReply || !replyID_)
        focusReply_ = false;
}
