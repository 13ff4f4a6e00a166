/*
 * Shows the answer state of one session as a stack of rows and turns presses into calls on that
 * session. The constructor builds the rows and wires the controls but leaves most texts empty, so
 * refresh() has to run before the panel shows the session's state. refresh() decides which rows
 * and buttons are visible, makes or dismantles the draft as a turn starts or ends, and keeps a
 * countdown timer only while the mic is on. The session is held in a QPointer, so once it is gone
 * presses and refreshes do nothing.
 */
#include "shift/gui/ShiftAnswerPanel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "kit/gui/Announcer.h"
#include "kit/gui/DraftEditor.h"
#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/InputRecorder.h"
#include "platform/gui/Symbols.h"
#include "shift/ShiftSession.h"
#include "shift/gui/Kitchen.h"

namespace {

// The platform's button with even room around its label: Fusion's own
// width leaves "Check answer" almost touching its edges and stretches
// "Cancel" to 80.
class StandardButton : public QPushButton {
public:
    using QPushButton::QPushButton;

    // Adds 10 on each side of the label and, with an icon, the icon's width and a gap of 4. A
    // label 60 wide with an icon size of 16 asks for 60 + 20 + 16 + 4 = 100. Rounding up keeps a
    // fractional text width from being cut; only the height comes from the platform.
    QSize sizeHint() const override {
        const QSize platform = QPushButton::sizeHint();
        qreal width = QFontMetricsF(font()).horizontalAdvance(text()) + 2 * 10;
        if (!icon().isNull())
            width += iconSize().width() + 4;
        return QSize(static_cast<int>(std::ceil(width)), platform.height());
    }
    // Equal to the size hint, so a narrow row cannot squeeze the button below its label.
    QSize minimumSizeHint() const override { return sizeHint(); }
};

QPushButton* standardButton(QWidget* parent, const QString& name) {
    auto* button = new StandardButton(parent);
    button->setObjectName(name);
    button->setStyle(Theme::fusion());
    button->setPalette(Kitchen::darkPalette());
    button->setFont(Theme::font(Theme::Text::base));
    button->setFocusPolicy(Qt::StrongFocus);
    button->setMinimumHeight(32);
    return button;
}

// A widget rather than a layout stretch, because refresh() shows and hides the gaps one by one,
// and a hidden widget takes neither room nor spacing in its layout.
QWidget* gap(QWidget* parent, int least, bool flexible) {
    auto* spacer = new QWidget(parent);
    spacer->setMinimumWidth(least);
    spacer->setSizePolicy(flexible ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Minimum);
    return spacer;
}

}  // namespace

// ---- FilledButton ----

FilledButton::FilledButton(const QString& symbol, const QColor& fill, int padding, QWidget* parent)
    : PaintedButton(parent), symbol_(symbol), fill_(fill), padding_(padding) {
    setFixedHeight(32);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusRingColor(Theme::focusRingOnFill());
    // Clicks arrive here and pass false; Space is handled in keyPressEvent() and passes true. The
    // action is looked up at each click, so it can be set after construction.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (action)
            action(false);
    });
}

// Called on every refresh, so an unchanged title returns before it costs a layout. A new one needs
// updateGeometry() as well as a repaint, because the fixed size policy takes its width from
// sizeHint().
void FilledButton::setTitle(const QString& title) {
    if (title == text())
        return;
    setText(title);
    updateGeometry();
    update();
}

// Has to add up the same parts that paintEvent() lays out: the padding twice, the title, and 17 +
// 6 for a symbol and its gap. With padding 10, a symbol and a title 90 wide this gives 20 + 90 +
// 23 = 133; with padding 12 and no symbol, 114.
QSize FilledButton::sizeHint() const {
    const QFontMetricsF metrics(Theme::font(Theme::Text::headline));
    qreal width = 2 * padding_ + metrics.horizontalAdvance(text());
    if (!symbol_.isEmpty())
        width += 17 + 6;
    return QSize(static_cast<int>(std::ceil(width)), 32);
}

void FilledButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown())
        painter.setOpacity(0.75);
    const QRectF frame(rect());
    painter.fillPath(roundedPath(frame, 8), fill_);
    qreal x = padding_;
    if (!symbol_.isEmpty()) {
        Symbols::paint(painter, QRectF(x, (height() - 17) / 2.0, 17, 17), symbol_, Kitchen::panel(), 17);
        x += 17 + 6;
    }
    painter.setFont(Theme::font(Theme::Text::headline));
    painter.setPen(Kitchen::panel());
    // The box is one pixel wider than the padding leaves, which gives the end of the title some
    // slack.
    painter.drawText(QRectF(x, 0, width() - x - padding_ + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    // The pressed state dims the fill, symbol and title; full opacity is restored first so that
    // the focus ring is not dimmed with them.
    painter.setOpacity(1);
    paintFocusRing(painter, frame, 8);
}

void FilledButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space) {
        PaintedButton::keyPressEvent(event);
        return;
    }
    // Down once, with no event; the repeats are swallowed.
    event->accept();
    // Holding Space sends repeated presses, and only the first one acts. The event is accepted
    // even for a repeat or with no action set, so Space does not travel on to the parent widget.
    if (!event->isAutoRepeat() && action)
        action(true);
}

void FilledButton::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space) {
        PaintedButton::keyReleaseEvent(event);
        return;
    }
    event->accept();
}

// ---- AnswerDraft ----

AnswerDraft::AnswerDraft(ShiftSession* model, QWidget* parent)
    : QWidget(parent), editor_(DraftEditor::make(false, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor_);
    setMinimumWidth(96);
    setFixedHeight(36);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    editor_->setObjectName(QStringLiteral("shift.draft"));
    editor_->setFrameShape(QFrame::NoFrame);
    editor_->setStyle(Theme::fusion());
    // The editor is see-through: this widget paints its rounded field and,
    // while the editor has the focus, a ring around it.
    QPalette palette = Kitchen::darkPalette();
    palette.setColor(QPalette::Base, Qt::transparent);
    editor_->setPalette(palette);
    editor_->setAutoFillBackground(false);
    editor_->viewport()->setAutoFillBackground(false);
    // The focus belongs to the editor but the ring is painted by this widget, which has to hear of
    // the editor's focus changes to repaint.
    editor_->installEventFilter(this);
    // The text sits about 6 in from the sides and 8 from the top.
    editor_->document()->setDocumentMargin(7);
    // One line shows; the text scrolls with the caret, no scroller. It does
    // not wrap: a wrapped answer in a one-line box shows the learner half a
    // line of it.
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor_->setFont(Theme::font(Theme::Text::base));

    // The callbacks live in the editor and capture guarded pointers instead of raw ones, so a call
    // made after the session is gone does nothing.
    const QPointer<ShiftSession> session(model);
    editor_->setCancel([session] {
        if (session)
            session->dismissAnswer();
    });
    const QPointer<DraftEditor> self(editor_);
    // An edit is reported only while this editor is the one the session has registered. A draft
    // that has been replaced cannot pass its changes off as those of its successor.
    editor_->setEdited([session, self] {
        if (session && self && session->editor() == self.data())
            session->edited();
    });
    // Registered last, when the callbacks are in place. Without a model the editor works but
    // belongs to no session.
    if (model != nullptr)
        model->answer().setEditor(editor_);
}

// Runs on every refresh; a name that has not changed is left alone, so assistive technology is not
// told of it again.
void AnswerDraft::setLanguageName(const QString& name) {
    if (editor_->accessibleName() != name)
        editor_->setAccessibleName(name);
}

// The order matters: the callbacks go first, so that dropping the composition and clearing the
// text are not reported to the session as edits. Hiding takes the draft off the screen at once,
// while deleteLater() leaves the object alive until control is back in the event loop.
void AnswerDraft::dismantle() {
    editor_->setEdited({});
    editor_->setCancel({});
    editor_->discardMarkedText();
    editor_->setText(QString());
    hide();
    deleteLater();
}

bool AnswerDraft::eventFilter(QObject* watched, QEvent* event) {
    // update() only queues the repaint, so paintEvent() reads hasFocus() after the editor has
    // handled the event, which still goes on to it.
    if (watched == editor_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void AnswerDraft::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF field(rect());
    painter.fillPath(roundedPath(field, 7), Kitchen::panel());
    if (editor_->hasFocus()) {
        painter.setPen(QPen(Kitchen::mint(), 1.5));
        // The path is moved in by half the pen's width of 1.5, so the whole stroke stays inside
        // the widget. The radius shrinks by the same amount, 7 - 0.75 = 6.25, which keeps the ring
        // parallel to the field's corners.
        painter.drawPath(roundedPath(field.adjusted(0.75, 0.75, -0.75, -0.75), 6.25));
    }
}

// ---- ShiftAnswerPanel ----

ShiftAnswerPanel::ShiftAnswerPanel(ShiftSession* model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("shift.answerPanel"));
    setMinimumHeight(84);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(9, 9, 9, 9);
    stack->setSpacing(6);
    const QFont callout = Theme::font(Theme::Text::callout);
    const QFont headline = Theme::font(Theme::Text::headline);

    // Row 1: the proposal or the live row (or the feedback alone).
    proposalRow_ = new QWidget(this);
    proposalRow_->setObjectName(QStringLiteral("shift.proposal"));
    auto* proposal = new QHBoxLayout(proposalRow_);
    proposal->setContentsMargins(0, 0, 0, 0);
    proposal->setSpacing(8);
    proposalKind_ = FitLabel::make(proposalRow_, Theme::font(Theme::Text::base), {.color = Kitchen::mint()});
    proposalAction_ = FitLabel::make(proposalRow_, headline, {.color = Kitchen::paper()});
    proposal->addWidget(proposalKind_, 0, Qt::AlignVCenter);
    proposal->addWidget(proposalAction_, 1, Qt::AlignVCenter);
    stack->addWidget(proposalRow_);

    liveRow_ = new QWidget(this);
    auto* live = new QHBoxLayout(liveRow_);
    live->setContentsMargins(0, 0, 0, 0);
    live->setSpacing(8);
    feedback_ = FitLabel::make(liveRow_, Theme::font(Theme::Text::base),
                               {.color = Kitchen::paper(), .name = QStringLiteral("shift.feedback")});
    // Outside the layout: it takes no room.
    announcer_ = new Announcer(this);
    waitNote_ = FitLabel::make(liveRow_, Theme::font(Theme::Text::base), {.color = Kitchen::mint()});
    remaining_ = FitLabel::make(liveRow_, Fonts::mono(Theme::style(Theme::Text::callout).pixelSize, QFont::Bold),
                                {.color = Kitchen::amber(), .name = QStringLiteral("shift.remaining")});
    remaining_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    live->addWidget(feedback_, 1);
    live->addWidget(waitNote_, 0);
    live->addSpacing(4);
    live->addWidget(remaining_, 0);
    stack->addWidget(liveRow_);

    // Row 2: wait for Done.
    waitRow_ = new QWidget(this);
    auto* wait = new QHBoxLayout(waitRow_);
    wait->setContentsMargins(0, 0, 0, 0);
    wait->setSpacing(10);
    waitForDone_ = new QCheckBox(waitRow_);
    waitForDone_->setObjectName(QStringLiteral("shift.waitForDone"));
    waitForDone_->setStyle(Theme::fusion());
    waitForDone_->setPalette(Kitchen::checkBoxPalette());
    waitForDone_->setFont(Theme::font(Theme::Text::base));
    waitForDone_->setFocusPolicy(Qt::StrongFocus);
    // Uses clicked rather than toggled: setChecked(), called here and in refresh(), does not emit
    // clicked, so bringing the box up to the session never calls back into it.
    connect(waitForDone_, &QCheckBox::clicked, this, [this](bool on) {
        if (model_)
            model_->setWaitForDone(on);
        // A refused change springs back to what the session holds.
        waitForDone_->setChecked(model_ && model_->waitForDone());
    });
    waitHelp_ = FitLabel::make(waitRow_, callout, {.color = Kitchen::secondary()});
    wait->addWidget(waitForDone_, 0, Qt::AlignVCenter);
    wait->addWidget(waitHelp_, 1, Qt::AlignVCenter);
    stack->addWidget(waitRow_);

    // Row 3: the draft's header, which is its visible label.
    idleRow_ = new QWidget(this);
    auto* idle = new QHBoxLayout(idleRow_);
    idle->setContentsMargins(0, 0, 0, 0);
    idle->setSpacing(6);
    auto* lock = new SymbolIcon(QStringLiteral("lock"), idleRow_);
    lock->setColor(Kitchen::secondary());
    lock->setSymbolSize(15);
    idle->addWidget(lock, 0, Qt::AlignVCenter);
    idleTitle_ = FitLabel::make(idleRow_, callout,
                                {.color = Kitchen::secondary(), .name = QStringLiteral("shift.privateDraft")});
    idleNote_ =
        FitLabel::make(idleRow_, callout, {.color = Kitchen::secondary(), .name = QStringLiteral("shift.onDevice")});
    idleNote_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    idle->addWidget(idleTitle_, 0);
    idle->addStretch(1);
    idle->addWidget(idleNote_, 0);
    stack->addWidget(idleRow_);

    // Row 4: the draft, the column's width, under the header that names it.
    draftSlot_ = new QVBoxLayout;
    // Empty until refresh() adds a draft. The slot holds the place between the header and the
    // controls, so a draft made later still lands there.
    draftSlot_->setContentsMargins(0, 0, 0, 0);
    stack->addLayout(draftSlot_);

    // Row 5: the controls.
    controls_ = new QHBoxLayout;
    controls_->setSpacing(8);
    done_ = new FilledButton(QStringLiteral("stop.circle.fill"), Kitchen::mint(), 10, this);
    done_->setObjectName(QStringLiteral("shift.doneSpeaking"));
    done_->action = [this](bool fromKey) {
        if (model_)
            model_->doneSpeaking(fromKey ? std::nullopt : RecordingApplication::current());
    };
    controls_->addWidget(done_);
    // This gap and doneGapB_ are equally flexible and stand on either side of the activity note,
    // which centres it between Done and the buttons that follow. With no voice detected the note
    // is hidden and the two gaps alone push those buttons to the right.
    doneGapA_ = gap(this, 4, true);
    controls_->addWidget(doneGapA_);
    activity_ = new QWidget(this);
    activity_->setObjectName(QStringLiteral("shift.activity"));
    auto* activity = new QHBoxLayout(activity_);
    activity->setContentsMargins(0, 0, 0, 0);
    activity->setSpacing(6);
    auto* wave = new SymbolIcon(QStringLiteral("waveform"), activity_);
    wave->setColor(Kitchen::mint());
    activity->addWidget(wave, 0, Qt::AlignVCenter);
    activityText_ = FitLabel::make(activity_, Theme::font(Theme::Text::base), {.color = Kitchen::mint()});
    activity->addWidget(activityText_, 0, Qt::AlignVCenter);
    controls_->addWidget(activity_);
    doneGapB_ = gap(this, 4, true);
    controls_->addWidget(doneGapB_);
    // For a turn that runs with the mic off: Done and its gaps are hidden then, and this gap keeps
    // Cancel at the right.
    listeningGap_ = gap(this, 0, true);
    controls_->addWidget(listeningGap_);
    // With the draft above, its buttons sit at the right.
    draftGap_ = gap(this, 0, true);
    controls_->addWidget(draftGap_);
    confirm_ = new FilledButton(QString(), Kitchen::amber(), 12, this);
    confirm_->setObjectName(QStringLiteral("shift.confirm"));
    confirm_->action = [this](bool fromKey) {
        // The proposal is read when the button is pressed, so the id is that of the one the
        // session holds at that moment. With none, the press does nothing.
        if (model_ && model_->proposal())
            model_->confirm(model_->proposal()->id, fromKey ? std::nullopt : RecordingApplication::current());
    };
    controls_->addWidget(confirm_);
    match_ = standardButton(this, QStringLiteral("shift.match"));
    connect(match_, &QPushButton::clicked, this, [this] {
        if (model_)
            model_->checkAnswer();
    });
    controls_->addWidget(match_);
    listen_ = standardButton(this, QStringLiteral("shift.listen"));
    listen_->setIcon(Symbols::icon(QStringLiteral("mic"), Kitchen::paper(), 16));
    connect(listen_, &QPushButton::clicked, this, [this] {
        if (model_)
            model_->listen();
    });
    controls_->addWidget(listen_);
    cancel_ = standardButton(this, QStringLiteral("shift.cancel"));
    cancel_->setFixedHeight(36);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (model_)
            model_->dismissAnswer();
    });
    controls_->addWidget(cancel_);
    stack->addLayout(controls_);
}

ShiftAnswerPanel::~ShiftAnswerPanel() {
    // As a child the draft would be deleted with the panel anyway. Dismantling it first empties
    // its callbacks and text, so the teardown cannot call into the session.
    if (draft_)
        draft_->dismantle();
}

// The old draft lives on until the event loop deletes it, so it leaves the layout now. The pointer
// is cleared by hand because a QPointer empties itself only on the actual deletion, and until then
// refresh() would take the old draft for a current one and make no new one.
void ShiftAnswerPanel::dropDraft() {
    if (!draft_)
        return;
    draftSlot_->removeWidget(draft_);
    draft_->dismantle();
    draft_ = nullptr;
}

void ShiftAnswerPanel::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
}

// Works from the top down: the draft is settled first, because the visibility of its header and of
// draftGap_ depends on draft_. Calling it again with nothing changed keeps the same draft and the
// same running timer.
void ShiftAnswerPanel::refresh() {
    if (!model_)
        return;
    ShiftSession& s = *model_;
    const LanguagePack& l = s.language();
    const bool open = s.answerOpen() && !s.closed();
    const bool listening = s.listening();
    const bool mic = s.micActive();
    const auto& proposal = s.proposal();

    // The draft exists exactly while the panel is open and no turn runs.
    if (open && !listening && !draft_) {
        // A draft made after a turn starts out empty, since the one before the turn was dismantled
        // along with its text.
        draft_ = new AnswerDraft(model_, this);
        draftSlot_->addWidget(draft_);
        // Made after the panel's controls: put it back in their Tab order.
        QWidget::setTabOrder(waitForDone_, draft_->editor());
        // setTabOrder() moves its second widget to just after its first, so the two calls give the
        // chain waitForDone_, editor, confirm_.
        QWidget::setTabOrder(draft_->editor(), confirm_);
    } else if ((!open || listening) && draft_) {
        dropDraft();
    }
    if (draft_)
        draft_->setLanguageName(l(QStringLiteral("Private draft")));

    // Rows 1 and 3.
    proposalRow_->setVisible(proposal.has_value());
    // A proposal takes the place of the live row. Without one, the live row needs the mic or a
    // feedback line; if there is neither, the draft's header shows even when no draft exists.
    liveRow_->setVisible(!proposal && (mic || !s.feedback().isEmpty()));
    // The header stays with the draft it names.
    idleRow_->setVisible(!draft_.isNull() || (!proposal && !mic && s.feedback().isEmpty()));
    if (proposal) {
        proposalKind_->setText(l(proposal->heard ? QStringLiteral("Heard") : QStringLiteral("Proposed choice")));
        proposalAction_->setText(l.text(DinnerShift::label(proposal->action)));
        // Joins both labels into one name, so the row is read as a single phrase. The announcement
        // below uses the same name, which therefore has to be set before it.
        const QString name = proposalKind_->text() + QStringLiteral(" ") + proposalAction_->text();
        if (proposalRow_->accessibleName() != name)
            proposalRow_->setAccessibleName(name);
    }
    feedback_->setText(s.feedback());
    // A new coaching line or a heard answer is told to a screen reader
    // where the focus is.
    const QString news = proposal ? proposalRow_->accessibleName() : s.feedback();
    // Compared with the last text so that repeated refreshes do not speak it again. An empty text
    // is remembered too: a feedback line that is cleared in one refresh and comes back in a later
    // one counts as new.
    if (news != announced_) {
        announced_ = news;
        announcer_->announce(news);
    }
    waitNote_->setText(l(QStringLiteral("Wait for Done")));
    waitNote_->setVisible(mic && s.waitingForDone());
    remaining_->setVisible(mic);
    idleTitle_->setText(l(QStringLiteral("Private draft")));
    idleNote_->setText(s.localVI() ? QStringLiteral("Tiếng Việt · Một câu trên máy")
                                   : l(QStringLiteral("One answer · On device only")));

    // The countdown's timer lives only while the mic is on.
    if (mic && countdown_ == nullptr) {
        // Ticks four times a second, so a new whole second shows at most about a quarter of a
        // second late.
        countdown_ = new QTimer(this);
        countdown_->setInterval(250);
        connect(countdown_, &QTimer::timeout, this, &ShiftAnswerPanel::updateCountdown);
        countdown_->start();
    } else if (!mic && countdown_ != nullptr) {
        // Deleted at once rather than stopped, since a null countdown_ is what lets the next turn
        // make a new timer.
        delete countdown_;
        countdown_ = nullptr;
    }
    // Called outside the timer as well, so the count shows without waiting for the first tick.
    updateCountdown();

    // Row 2.
    waitRow_->setVisible(!listening && !proposal);
    waitForDone_->setText(l(QStringLiteral("Wait for Done")));
    waitForDone_->setChecked(s.waitForDone());
    waitHelp_->setText(l(QStringLiteral("Keeps the mic on through pauses for up to 20 seconds.")));

    // Row 5.
    done_->setVisible(mic);
    done_->setTitle(l(QStringLiteral("Done speaking")));
    doneGapA_->setVisible(mic);
    doneGapB_->setVisible(mic);
    activity_->setVisible(mic && s.inputPhase() == ShiftSession::InputPhase::detected);
    activityText_->setText(l(QStringLiteral("Voice detected")));
    // These two gaps do not show together: this one needs a running turn, while a draft exists
    // only when none runs.
    listeningGap_->setVisible(listening && !mic);
    draftGap_->setVisible(!draft_.isNull());
    confirm_->setVisible(proposal.has_value());
    confirm_->setTitle(l(QStringLiteral("Confirm choice")));
    // Check answer and Listen share one condition, so a proposal leaves Confirm and Cancel as the
    // choices. Cancel is not hidden in any state here, which leaves a way out even while a turn
    // runs with the mic off.
    match_->setVisible(!proposal && !listening);
    match_->setText(l(QStringLiteral("Check answer")));
    listen_->setVisible(!proposal && !listening);
    listen_->setText(s.localVI() ? QStringLiteral("Nghe · VI") : l(QStringLiteral("Listen")));
    cancel_->setText(l(QStringLiteral("Cancel")));
}

void ShiftAnswerPanel::updateCountdown() {
    if (!model_)
        return;
    // No value empties the label instead of showing a zero. A value of 12 gives "12", a space and
    // the session language's text for "s left".
    const std::optional<int> left = model_->remainingSeconds();
    remaining_->setText(left ? QString::number(*left) + QLatin1Char(' ') + model_->language()(QStringLiteral("s left"))
                             : QString());
}

void ShiftAnswerPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(QRectF(rect()), 12), Kitchen::teal());
}
