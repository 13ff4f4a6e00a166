#include "window/gui/QuestionBar.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>

#include "kit/gui/Announcer.h"
#include "kit/gui/Controls.h"
#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "window/gui/CourseContext.h"

namespace {

// No text colour: one from a style sheet also makes the placeholder, at half
// opacity, too faint on white. The field's own palette gives both. The
// focus changes nothing here: the ring outside shows it.
const QString fieldSheet = QStringLiteral(
    "QLineEdit { background: #FFFFFF; border: 1px solid #C5D1DE; border-radius: 10px;"
    " padding: 0 12px; selection-background-color: #006763; selection-color: #FFFFFF; }");
// The sheet's corner radius, which the ring follows.
constexpr qreal fieldRadius = 10;

bool blank(const QString& text) {
    for (const QChar c : text)
        if (!c.isSpace())
            return false;
    return true;
}

}  // namespace

QuestionField::QuestionField(const QUuid& editor, QWidget* parent) : QLineEdit(parent), editor_(editor) {
    setObjectName(QStringLiteral("quib.input"));
    setStyle(Theme::fusion());
    // The lesson page's text and placeholder colours, on the field itself:
    // a widget with a style sheet does not take them from its parent.
    const QPalette page = Theme::lightPalette();
    QPalette own = palette();
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::PlaceholderText})
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            own.setColor(group, role, page.color(group, role));
    setPalette(own);
    setStyleSheet(fieldSheet);
    setFont(Theme::font(Theme::Text::base));
    setFixedHeight(35);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QuestionField::~QuestionField() {
    delete ring_;
}

void QuestionField::inputMethodEvent(QInputMethodEvent* event) {
    composing_ = !event->preeditString().isEmpty();
    QLineEdit::inputMethodEvent(event);
}

void QuestionField::focusInEvent(QFocusEvent* event) {
    if (!ring_)
        ring_ = new FocusRing(this, FocusRing::hostFor(this));
    ring_->setLook(Theme::teal(), fieldRadius);
    QLineEdit::focusInEvent(event);
}

void QuestionField::focusOutEvent(QFocusEvent* event) {
    delete ring_;
    QLineEdit::focusOutEvent(event);
}

QuestionBar::QuestionBar(const CourseContext& course, QWidget* parent) : QWidget(parent), course_(course) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    // Typing face: note line over field, Mic and Ask.
    typing_ = new QWidget(this);
    auto* typing = new QVBoxLayout(typing_);
    typing->setContentsMargins(0, 0, 0, 0);
    typing->setSpacing(6);
    note_ = FitLabel::make(typing_, Theme::font(Theme::Text::callout), {.color = Theme::ink()});
    note_->setObjectName(QStringLiteral("quib.note"));
    typing->addWidget(note_);
    row_ = new QHBoxLayout;
    row_->setSpacing(8);
    mic_ = new CapsuleButton(typing_);
    mic_->setObjectName(QStringLiteral("quib.mic"));
    mic_->setTitle(QStringLiteral("Mic"));
    mic_->setLeadingSymbol(QStringLiteral("mic.fill"));
    mic_->setColors(Qt::white, Theme::teal());
    mic_->setPadding(12);
    mic_->setSpacing(5);
    mic_->setButtonHeight(35);
    mic_->setFocusRingColor(Theme::focusRingOnPage());
    connect(mic_, &QAbstractButton::clicked, this, &QuestionBar::micPressed);
    ask_ = new CapsuleButton(typing_);
    ask_->setObjectName(QStringLiteral("quib.ask"));
    ask_->setLeadingSymbol(QStringLiteral("bubble.left.fill"));
    ask_->setColors(Theme::ink(), Theme::gold());
    ask_->setPadding(14);
    ask_->setSpacing(6);
    ask_->setButtonHeight(35);
    ask_->setFocusRingColor(Theme::focusRingOnPage());
    connect(ask_, &QAbstractButton::clicked, this, [this] {
        // Asking empties the field, which disables this button: the focus
        // goes on into the answer.
        answerTakesFocus_ = window()->focusWidget() == ask_;
        ++asks_;
        course_.reader().ask();
    });
    // Return never sends a dictated question, on Ask as in the field.
    ask_->installEventFilter(this);
    row_->addWidget(mic_);
    row_->addWidget(ask_);
    typing->addLayout(row_);
    stack->addWidget(typing_);
    makeField();

    // Dictation face: the turn's status, Done and Cancel.
    dictation_ = new QWidget(this);
    dictation_->setMinimumHeight(44);
    auto* turn = new QHBoxLayout(dictation_);
    turn->setContentsMargins(0, 0, 0, 0);
    turn->setSpacing(10);
    auto* status = new QVBoxLayout;
    status->setSpacing(4);
    preparingLine_ = FitLabel::make(dictation_, Theme::font(Theme::Text::baseSemibold), {.color = Theme::ink()});
    status->addWidget(preparingLine_);

    listeningBlock_ = new QWidget(dictation_);
    auto* listening = new QVBoxLayout(listeningBlock_);
    listening->setContentsMargins(0, 0, 0, 0);
    listening->setSpacing(4);
    auto* label = new QHBoxLayout;
    label->setSpacing(6);
    listeningSymbol_ = new SymbolIcon(QStringLiteral("mic.fill"), listeningBlock_);
    listeningSymbol_->setSymbolSize(17);
    listeningSymbol_->setColor(Theme::teal());
    label->addWidget(listeningSymbol_);
    listeningLabel_ = FitLabel::make(listeningBlock_, Theme::font(Theme::Text::baseBold), {.color = Theme::teal()});
    listeningLabel_->setMaxLines(1);
    label->addWidget(listeningLabel_, 1);
    listening->addLayout(label);
    doneHint_ = FitLabel::make(listeningBlock_, Theme::font(Theme::Text::body), {.color = Theme::ink()});
    listening->addWidget(doneHint_);
    draftRow_ = new QWidget(listeningBlock_);
    auto* draft = new QHBoxLayout(draftRow_);
    draft->setContentsMargins(0, 0, 0, 0);
    draft->setSpacing(5);
    draftLabel_ = FitLabel::make(draftRow_, Theme::font(Theme::Text::baseSemibold), {.color = Theme::teal()});
    draftLabel_->setMaxLines(1);
    draftLabel_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    draft->addWidget(draftLabel_);
    heard_ = FitLabel::make(draftRow_, Theme::font(Theme::Text::body), {.color = Theme::ink()});
    heard_->setObjectName(QStringLiteral("quib.heard"));
    heard_->setMaxLines(1);
    heard_->setCut(TextFit::Cut::head);
    heard_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    draft->addWidget(heard_, 1);
    listening->addWidget(draftRow_);
    status->addWidget(listeningBlock_);

    finishingLine_ = FitLabel::make(dictation_, Theme::font(Theme::Text::baseSemibold), {.color = Theme::ink()});
    status->addWidget(finishingLine_);
    turn->addLayout(status, 1);

    done_ = new CapsuleButton(dictation_);
    done_->setObjectName(QStringLiteral("quib.done"));
    done_->setColors(Qt::white, Theme::teal());
    done_->setPadding(15);
    done_->setButtonHeight(35);
    done_->setFocusRingColor(Theme::focusRingOnPage());
    connect(done_, &QAbstractButton::clicked, this, [this] { course_.reader().doneSpeaking(); });
    turn->addWidget(done_);

    // Done's capsule in the secondary colours: the light teal of the task
    // box, with the accent as its ink.
    cancel_ = new CapsuleButton(dictation_);
    cancel_->setObjectName(QStringLiteral("quib.cancel"));
    cancel_->setColors(Theme::teal(), Theme::taskBox());
    cancel_->setPadding(15);
    cancel_->setButtonHeight(35);
    cancel_->setFocusRingColor(Theme::focusRingOnPage());
    connect(cancel_, &QAbstractButton::clicked, this, [this] { course_.reader().cancelMic(); });
    // Escape anywhere in the window, only while the button is on show.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), cancel_);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, cancel_, &QAbstractButton::click);
    turn->addWidget(cancel_);
    stack->addWidget(dictation_);
    dictatedSeen_ = course_.reader().dictated();
    announcedIssue_ = course_.reader().micIssue();
    // Outside the layout: it takes no room.
    announcer_ = new Announcer(this);
}

void QuestionBar::makeField() {
    const QUuid editor = course_.reader().editorID();
    // Also while the window is in the back: the focus it gets back with.
    QuestionField* old = field_;
    const bool hadFocus = old != nullptr && window()->focusWidget() == old;
    const Qt::FocusReason reason = carriedFocusReason(old);
    // A new editor identity gets a new field: nothing of the old editing
    // state carries over, and whatever the old field still sends is dropped.
    field_ = new QuestionField(editor, typing_);
    field_->setText(course_.reader().query());
    connect(field_, &QLineEdit::textEdited, this, [this, field = field_](const QString& text) {
        if (field->editor() == course_.reader().editorID())
            course_.reader().setQuery(text);
    });
    connect(field_, &QLineEdit::returnPressed, this, &QuestionBar::submit);
    if (old != nullptr)
        row_->removeWidget(old);
    row_->insertWidget(0, field_, 1);
    setTabOrder(field_, mic_);
    setTabOrder(mic_, ask_);
    // The new field is in sight and has the focus before the old one goes:
    // a focused widget that is hidden hands the focus to the next control
    // in the window, the header's.
    if (typing_->isVisible())
        field_->show();
    if (hadFocus)
        field_->setFocus(reason);
    if (old != nullptr) {
        old->hide();
        old->deleteLater();
    }
}

void QuestionBar::submit() {
    const QuibReader& reader = course_.reader();
    if (field_->editor() != reader.editorID() || reader.dictated())
        return;
    ++asks_;
    const bool focused = window()->focusWidget() == field_;
    course_.reader().ask();
    // A suggestion retires this field: the focus goes on into the answer,
    // where Ask would have put it.
    if (focused && reader.searched() && field_->editor() != reader.editorID())
        answerTakesFocus_ = true;
}

void QuestionBar::micPressed() {
    // Text still in an editor, or an open composition, has not reached the
    // question yet: a turn now would lose it. A click has taken the focus
    // from the field by now.
    if (field_->composing())
        return;
    QWidget* focus = QApplication::focusWidget();
    if (auto* field = qobject_cast<QuestionField*>(focus)) {
        if (field->composing() || !field->text().isEmpty())
            return;
    } else if (auto* edit = qobject_cast<QLineEdit*>(focus)) {
        if (!edit->text().isEmpty())
            return;
    } else if (auto* text = qobject_cast<QTextEdit*>(focus)) {
        if (!text->toPlainText().isEmpty())
            return;
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        if (!plain->toPlainText().isEmpty())
            return;
    }
    if (field_->hasFocus())
        field_->clearFocus();
    course_.reader().beginMic();
}

void QuestionBar::refresh() {
    const QuibReader& reader = course_.reader();
    if (field_->editor() != reader.editorID())
        makeField();

    const bool turn = reader.capturing();
    // Where the focus is before either face changes: a face that goes takes
    // the focus with it, and the toolkit would hand it to the next control
    // in the window (the header) instead of the one that continues the turn.
    QWidget* focus = window()->focusWidget();
    const bool focusHere = focus == nullptr || isAncestorOf(focus);
    const Qt::FocusReason reason = carriedFocusReason(focus);

    // Typing face.
    if (field_->text() != reader.query())
        field_->setText(reader.query());
    field_->setPlaceholderText(
        course_.t(QStringLiteral("Search all lesson questions"), QStringLiteral("Tìm câu hỏi trong cả khóa học")));
    // Setting a name announces a change even when it is the same one.
    if (field_->accessibleName() != field_->placeholderText())
        field_->setAccessibleName(field_->placeholderText());
    mic_->setVisible(reader.query().isEmpty());
    mic_->setEnabled(!reader.preparing() && !reader.speaking());
    mic_->setToolTip(course_.t(QStringLiteral("Ask by voice on this computer · up to 20 seconds"),
                               QStringLiteral("Nói câu hỏi trên máy này · tối đa 20 giây")));
    ask_->setTitle(course_.t(QStringLiteral("Ask Pel"), QStringLiteral("Hỏi Pel")));
    ask_->setEnabled(!blank(reader.query()));

    if (reader.micIssue().has_value()) {
        note_->setText(course_.micMessage(*reader.micIssue()));
        note_->setColor(Theme::ink());
        // A problem that comes is told to a screen reader where the focus is.
        if (reader.micIssue() != announcedIssue_)
            announcer_->announce(note_->text());
    } else if (reader.dictated()) {
        note_->setText(course_.t(QStringLiteral("Check your question, then choose Ask Pel."),
                                 QStringLiteral("Kiểm tra câu hỏi rồi chọn Hỏi Pel.")));
        note_->setColor(Theme::teal());
    } else {
        note_->setText(QString());
    }
    note_->setVisible(!note_->text().isEmpty());
    announcedIssue_ = reader.micIssue();

    // Dictation face.
    const bool listening = reader.micActive();
    const bool finishing = reader.processing();
    const bool preparing = turn && !listening && !finishing;
    preparingLine_->setVisible(preparing);
    preparingLine_->setText(course_.t(QStringLiteral("Preparing microphone…"), QStringLiteral("Đang chuẩn bị mic…")));
    listeningBlock_->setVisible(listening);
    listeningLabel_->setText(
        course_.t(QStringLiteral("Listening · on this computer"), QStringLiteral("Đang nghe · trên máy này")));
    doneHint_->setText(
        course_.t(QStringLiteral("Choose Done when you finish."), QStringLiteral("Nói xong, chọn Xong.")));
    doneHint_->setVisible(reader.heard().isEmpty());
    draftRow_->setVisible(!reader.heard().isEmpty());
    draftLabel_->setText(course_.t(QStringLiteral("Draft"), QStringLiteral("Chữ tạm")));
    draftLabel_->setFixedWidth(draftLabel_->sizeHint().width());
    heard_->setText(reader.heard());
    finishingLine_->setVisible(finishing);
    finishingLine_->setText(
        course_.t(QStringLiteral("Finishing on device · Mic off"), QStringLiteral("Đang xử lý trên máy · Mic đã tắt")));
    done_->setVisible(listening);
    done_->setTitle(course_.t(QStringLiteral("Done"), QStringLiteral("Xong")));
    cancel_->setTitle(course_.t(QStringLiteral("Cancel"), QStringLiteral("Hủy")));

    // The face that shows comes first, so the focus can move into it before
    // the other one goes.
    QWidget* shown = turn ? dictation_ : typing_;
    QWidget* gone = turn ? typing_ : dictation_;
    shown->setVisible(true);
    if (focusHere) {
        QWidget* next = nullptr;
        if (turn) {
            // Done while listening, Cancel while preparing or finishing.
            QWidget* wanted = listening ? static_cast<QWidget*>(done_) : cancel_;
            // Also from where the bar put it earlier in the turn: Cancel
            // while preparing gives way to Done once listening.
            if (focus == nullptr || typing_->isAncestorOf(focus) || (focus == done_ && !listening) ||
                (focus == placed_ && focus != wanted))
                next = wanted;
        } else if (focus != nullptr && dictation_->isAncestorOf(focus)) {
            next = mic_->isVisibleTo(this) && mic_->isEnabled() ? static_cast<QWidget*>(mic_) : field_;
        }
        if (next != nullptr)
            next->setFocus(reason);
        placed_ = next;
    }
    gone->setVisible(false);

    // A dictated question, once handed over, takes the keyboard.
    if (reader.dictated() && !dictatedSeen_)
        field_->setFocus(Qt::OtherFocusReason);
    dictatedSeen_ = reader.dictated();
}

bool QuestionBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ask_ && event->type() == QEvent::KeyPress && course_.reader().dictated()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool QuestionBar::takeAnswerFocus() {
    const bool take = answerTakesFocus_;
    answerTakesFocus_ = false;
    return take;
}
