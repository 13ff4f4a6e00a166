/*
 * Builds the whole shift screen once and then keeps it in step with a session object. Clicks and
 * keys only call the session; its change signals schedule a redraw, and the refresh methods copy
 * the session's state into the existing widgets, so no handler has to update the screen for
 * itself. A full refresh covers the header, the shift or rush area and the procedure popover,
 * while a change to the answer turn takes a shorter path. The view also tracks whether it was
 * really on screen, and closes the session once when it leaves.
 */
#include "shift/gui/ShiftView.h"

#include <QAccessible>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>
#include <utility>

#include "kit/gui/Controls.h"
#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/InputRecorder.h"
#include "platform/gui/Symbols.h"
#include "shift/ShiftAnswer.h"
#include "shift/ShiftSession.h"
#include "shift/gui/CounterPel.h"
#include "shift/gui/Kitchen.h"
#include "shift/gui/RushView.h"
#include "shift/gui/ShiftAnswerPanel.h"
#include "shift/gui/ShiftChoiceStyle.h"
#include "shift/gui/ShiftProcedure.h"
#include "shift/gui/ShiftReceipt.h"

namespace {

constexpr int smallestWidth = 850;
constexpr int smallestHeight = 680;
// Beyond this width the content stops growing and the margins either side widen.
constexpr int widestContent = 1120;
// Between the content and the scroll bar, when the bar shows.
constexpr int scrollGutter = 8;

// Style, palette and font are set on the button itself, so it looks the same whatever style the
// application runs with.
QPushButton* pushButton(QWidget* parent, const QString& name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setStyle(Theme::fusion());
    button->setPalette(Kitchen::darkPalette());
    button->setFont(Theme::font(Theme::Text::base));
    button->setFocusPolicy(Qt::StrongFocus);
    button->setMinimumHeight(30);
    return button;
}

QCheckBox* checkBox(QWidget* parent, const QString& name) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    box->setStyle(Theme::fusion());
    box->setPalette(Kitchen::checkBoxPalette());
    box->setFont(Theme::font(Theme::Text::base));
    box->setFocusPolicy(Qt::StrongFocus);
    return box;
}

// A plain button: a symbol and a title, no chrome.
CapsuleButton* plainButton(QWidget* parent, const QString& name, const QString& symbol, const QFont& font,
                           const QColor& colour) {
    auto* button = new CapsuleButton(parent);
    button->setObjectName(name);
    button->setLeadingSymbol(symbol);
    button->setTitleFont(font);
    // With a transparent fill only the symbol, the title and the focus ring are seen.
    button->setColors(colour, Qt::transparent);
    button->setPadding(4);
    button->setButtonHeight(30);
    button->setFocusRingColor(Theme::focusRingKitchen());
    return button;
}

// One pack of the language switch: its two letters in a 48 × 30 frame, on
// a paper capsule while selected.
class LanguageButton : public PaintedButton {
public:
    explicit LanguageButton(QWidget* parent) : PaintedButton(parent) {
        setFixedSize(48, 30);
        setFocusRingColor(Theme::focusRingKitchen());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF frame(rect());
        // Selection swaps the colours: teal letters on the paper capsule, paper letters on the
        // bare background otherwise.
        if (selectedTrait())
            painter.fillPath(roundedPath(frame, -1), Kitchen::paper());
        painter.setFont(Theme::font(Theme::Text::headline));
        painter.setPen(selectedTrait() ? Kitchen::teal() : Kitchen::paper());
        painter.drawText(frame, Qt::AlignCenter, text());
        paintFocusRing(painter, frame, -1);
    }
};

// The capsule outline around the language switch.
class SwitchFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Kitchen::line(), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(roundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), -1));
    }
};

// A column of texts whose height follows its width, laid out by hand so
// that a wrapped line is never measured at one width and placed at another.
class TextColumn : public QWidget {
public:
    explicit TextColumn(QWidget* parent) : QWidget(parent) {
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // Takes the child over as its own. The order of the calls is the order from top to bottom.
    void add(QWidget* child) {
        child->setParent(this);
        children_.append(child);
    }
    void setSpacing(int spacing) {
        if (spacing == spacing_)
            return;
        spacing_ = spacing;
        changed();
    }

    bool hasHeightForWidth() const override { return true; }
    // Counts only children that are not hidden, with spacing between them but none before the
    // first: heights of 16 and 48 at spacing 8 give 16 + 8 + 48 = 72. It must add up the way
    // place() lays out, or the last text is cut.
    int heightForWidth(int width) const override {
        int height = 0;
        bool first = true;
        for (QWidget* child : children_) {
            if (child->isHidden())
                continue;
            height += (first ? 0 : spacing_) + child->heightForWidth(width);
            first = false;
        }
        return height;
    }
    QSize sizeHint() const override { return {320, heightForWidth(320)}; }
    QSize minimumSizeHint() const override { return {120, 0}; }

protected:
    // There is no QLayout here to notice a child whose text or visibility changed. Qt then posts a
    // LayoutRequest to the parent, and this is where the column picks it up.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest)
            changed();
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place();
    }

private:
    // Places the children at once as well, because the column may keep its size, and then no
    // resize event would come to do it.
    void changed() {
        updateGeometry();
        place();
    }
    // Gives each child the full width and its height for that width. The spacing added after the
    // last child does no harm, since y is not used again.
    void place() {
        int y = 0;
        for (QWidget* child : children_) {
            if (child->isHidden())
                continue;
            const int h = child->heightForWidth(width());
            child->setGeometry(0, y, width(), h);
            y += h + spacing_;
        }
    }

    QList<QWidget*> children_;
    int spacing_ = 8;
};

}  // namespace

// The procedure card shown over the screen, anchored to its button. A click
// outside or Escape closes it; a click on the button that opened it only
// closes it (the press is not replayed to the button).
class ProcedurePopover : public QWidget {
public:
    // A popup window that is still a child of its anchor, so it is destroyed with the button. The
    // fixed-size constraint lets it follow the card's size, and the margin of 1 shows the window
    // colour as a border.
    ProcedurePopover(QWidget* anchor, std::function<void()> dismissed)
        : QWidget(anchor, Qt::Popup | Qt::FramelessWindowHint), anchor_(anchor), dismissed_(std::move(dismissed)) {
        setObjectName(QStringLiteral("shift.procedurePopover"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, Kitchen::line());
        setPalette(palette);
    }

    void setLanguage(const LanguagePack& language) {
        // Refreshes come often, so the card is rebuilt only when the language id differs from the
        // one it was made for.
        if (card_ != nullptr && id_ == language.id())
            return;
        // On the first call there is no card yet, and deleting a null pointer does nothing.
        delete card_;
        card_ = new ShiftProcedure(language, this);
        layout()->addWidget(card_);
        id_ = language.id();
    }

    // Stands above the button with left edges in line and a gap of 6: a button at y = 700 and a
    // card 300 high put the top at 700 - 300 - 6 = 394. The size has to be settled first, because
    // the position depends on the height.
    void open() {
        // Undoes what an earlier press on the button may have set, so that other outside clicks
        // are replayed again.
        setAttribute(Qt::WA_NoMouseReplay, false);
        adjustSize();
        const QPoint corner = anchor_->mapToGlobal(QPoint(0, 0));
        move(corner.x(), corner.y() - height() - 6);
        show();
    }

    // Set by the owner around a hide it does itself, so that the dismissed callback reports only a
    // closing by the user.
    bool closing = false;

protected:
    // The base handler closes a popup on a press outside it, and Qt may then hand that press to
    // the widget below. Over the anchor this would toggle the card open again, so replay is
    // switched off first; the attribute has to be set before the base call.
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint global = event->globalPosition().toPoint();
        if (!rect().contains(event->position().toPoint()) &&
            QRect(anchor_->mapToGlobal(QPoint(0, 0)), anchor_->size()).contains(global))
            setAttribute(Qt::WA_NoMouseReplay, true);
        QWidget::mousePressEvent(event);
    }

    // Every way of closing ends here, whether by Escape, a click outside or hide(), so this one
    // place tells the owner.
    void hideEvent(QHideEvent* event) override {
        QWidget::hideEvent(event);
        if (!closing && dismissed_)
            dismissed_();
    }

private:
    QWidget* anchor_;
    std::function<void()> dismissed_;
    ShiftProcedure* card_ = nullptr;
    QString id_;
};

ShiftView::ShiftView(ShiftSession* model, std::function<void()> exit, QWidget* parent)
    : QWidget(parent), model_(model), exit_(std::move(exit)) {
    build();
}

// The popover is destroyed later, with the child widgets, when this view's members are already
// gone. The flag keeps its hide event from calling back into them.
ShiftView::~ShiftView() {
    disappear();
    if (popover_ != nullptr)
        popover_->closing = true;
}

// The paper takes 35.5 % of the scroll area up to 344: a width of 800 gives 284, and one of 1000
// would give 355 and is held at 344.
int ShiftView::receiptWidth(int scrollWidth) {
    return static_cast<int>(std::lround(std::min(344.0, 0.355 * scrollWidth)));
}

// Makes every permanent widget, connects the session and ends with a refresh. The texts and
// visibility come from that refresh, so it must run after all the members it touches have been
// set.
void ShiftView::build() {
    Fonts::installBundled();
    installWindowAccessibility();
    setPalette(Kitchen::darkPalette());
    setFont(Theme::font(Theme::Text::base));
    // Promises Qt that paintEvent covers the whole area, since the background is no longer cleared
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(smallestWidth, smallestHeight);

    auto* centre = new QHBoxLayout(this);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->setSpacing(0);
    auto* column = new QWidget(this);
    column->setMaximumWidth(widestContent);
    // Wider than the content may grow, the rest is shared either side.
    centre->addStretch(0);
    centre->addWidget(column, 1);
    centre->addStretch(0);
    root_ = new QVBoxLayout(column);
    root_->setContentsMargins(28, 16, 28, 16);
    root_->setSpacing(12);
    root_->addWidget(buildHeader());
    root_->addWidget(new Divider(Kitchen::line(), column));
    shiftArea_ = buildShiftArea();
    root_->addWidget(shiftArea_, 1);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Works while the focus is anywhere inside this view, and not in the rest of the window.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    escape->setAutoRepeat(false);
    connect(escape, &QShortcut::activated, this, [this] {
        // Qt matches the screen's shortcut from inside the card's popup too:
        // there Escape only dismisses the card.
        if (popover_ != nullptr && popover_->isVisible()) {
            // Hiding runs the popover's dismissed callback, which also marks the procedure closed
            // in the session.
            popover_->hide();
            return;
        }
        if (exit_)
            exit_();
    });

    // The shift and the rush redraw the whole screen; a write to the answer
    // turn (every keystroke in its draft) redraws only what shows it.
    if (model_) {
        connect(model_, &ShiftSession::fieldsChanged, this, &ShiftView::scheduleRefresh);
        connect(&model_->rushPart(), &Published::changed, this, &ShiftView::scheduleRefresh);
        // Runs through a redraw of its own, so typing does not set off the full refresh.
        connect(&model_->answer(), &Published::changed, this, [this] { answerRedraw_.schedule(); });
    }
    // Fills the widgets right away, so the view is complete before any change is signalled.
    // Without a session it returns early and the texts stay empty.
    refresh();
}

QWidget* ShiftView::buildHeader() {
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);

    auto* sun = new SymbolIcon(QStringLiteral("sun.max.fill"), header);
    sun->setSymbolSize(Theme::style(Theme::Text::title).pixelSize);
    sun->setColor(Kitchen::amber());
    row->addWidget(sun, 0, Qt::AlignVCenter);
    auto* name = FitLabel::make(header, Theme::font(Theme::Text::title2, QFont::Bold), {.color = Kitchen::paper()});
    name->setText(QStringLiteral("Lantern Kitchen"));
    name->setMaxLines(1);
    row->addWidget(name, 0, Qt::AlignVCenter);

    auto* mic = new QHBoxLayout;
    mic->setSpacing(5);
    micSymbol_ = new SymbolIcon(QStringLiteral("mic.slash"), header);
    micSymbol_->setColor(Kitchen::secondary());
    micSymbol_->setSymbolSize(15);
    mic->addWidget(micSymbol_, 0, Qt::AlignVCenter);
    micText_ = FitLabel::make(header, Theme::font(Theme::Text::callout),
                              {.color = Kitchen::secondary(), .name = QStringLiteral("shift.mic")});
    micText_->setMaxLines(1);
    mic->addWidget(micText_, 0, Qt::AlignVCenter);
    row->addLayout(mic);
    row->addStretch(1);

    auto* languages = new SwitchFrame(header);
    auto* switchRow = new QHBoxLayout(languages);
    switchRow->setContentsMargins(3, 3, 3, 3);
    switchRow->setSpacing(1);
    // Name and caption come from the first two letters of the pack's id: an id starting with "vi"
    // gives shift.vi and "VI". The click handler keeps its own copy of the pack, because it
    // outlives this call.
    const auto makeLanguage = [&](const LanguagePack& pack) {
        auto* button = new LanguageButton(languages);
        button->setObjectName(QStringLiteral("shift.") + pack.id().left(2).toLower());
        button->setText(pack.id().left(2).toUpper());
        button->setAccessibleName(pack.name());
        connect(button, &QAbstractButton::clicked, this, [this, pack] {
            if (model_)
                model_->select(pack);
        });
        switchRow->addWidget(button);
        return button;
    };
    english_ = makeLanguage(LanguagePack::english());
    vietnamese_ = makeLanguage(LanguagePack::vietnamese());
    row->addWidget(languages, 0, Qt::AlignVCenter);

    shiftStop_ = pushButton(header, QStringLiteral("shift.stop"));
    rushStop_ = pushButton(header, QStringLiteral("rush.stop"));
    // Both buttons stop through the same call. They are separate so that each has its own name and
    // text; refreshHeader shows at most one of them.
    for (QPushButton* stop : {shiftStop_, rushStop_}) {
        connect(stop, &QPushButton::clicked, this, [this] {
            if (model_)
                model_->stop();
        });
        row->addWidget(stop, 0, Qt::AlignVCenter);
    }
    exitButton_ = pushButton(header, QStringLiteral("shift.exit"));
    exitButton_->setIcon(Symbols::icon(QStringLiteral("arrow.uturn.backward"), Kitchen::paper(), 16));
    connect(exitButton_, &QPushButton::clicked, this, [this] {
        if (exit_)
            exit_();
    });
    row->addWidget(exitButton_, 0, Qt::AlignVCenter);
    return header;
}

// Lays out a scrolling part with the banner, the receipt and the lesson card, and a footer below
// it that stays in place. This whole area is hidden while a rush is open.
QWidget* ShiftView::buildShiftArea() {
    auto* area = new QWidget(this);
    auto* stack = new QVBoxLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);

    scroll_ = new QScrollArea(area);
    scroll_->setObjectName(QStringLiteral("shift.scroll"));
    // Tab goes through the controls inside, each scrolled into view; the
    // area itself would be a stop with no name and no ring.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The content is sized here, height for width at the viewport's width:
    // a resizable scroll area keeps the height it measured before its
    // scroll bar took part of the width, and cuts wrapped text.
    scroll_->setWidgetResizable(false);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::setScrollBarInk(scroll_, Kitchen::paper());
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setAutoFillBackground(false);
    // eventFilter needs three sources: the area's resize for the receipt's width, and the
    // viewport's resize and the content's layout requests for the content's size.
    scroll_->installEventFilter(this);

    // Made without a parent; setWidget() below hands it to the scroll area, which owns it from
    // then on.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("shift.content"));
    content->setAutoFillBackground(false);
    content->installEventFilter(this);
    scroll_->viewport()->installEventFilter(this);
    scrollStack_ = new QVBoxLayout(content);
    scrollStack_->setContentsMargins(0, 0, 0, 0);
    scrollStack_->setSpacing(12);

    auto* banner = new QHBoxLayout;
    bannerTitle_ = FitLabel::make(content, Fonts::sans(40, QFont::Bold),
                                  {.color = Kitchen::paper(), .name = QStringLiteral("shift.banner")});
    bannerTitle_->setHeading(true);
    bannerTitle_->setMaxLines(1);
    banner->addWidget(bannerTitle_, 0, Qt::AlignTop);
    // The gap alone takes the spare width: the note keeps its one line
    // wherever it fits, and wraps only when the title leaves it too little.
    banner->addStretch(1);
    bannerNote_ =
        FitLabel::make(content, Kitchen::label(), {.color = Kitchen::mint(), .name = QStringLiteral("shift.sandbox")});
    bannerNote_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    bannerNote_->setBalanced(true);
    banner->addWidget(bannerNote_, 0, Qt::AlignTop);
    scrollStack_->addLayout(banner);

    auto* row = new QHBoxLayout;
    // The receipt's widget is 8 wider than its paper on this side, so 12 between the widgets makes
    // 20 between paper and card.
    row->setSpacing(20 - ShiftReceipt::shadowMargins().right());
    // Starts from a default shift in English; refreshShiftArea passes in the session's own.
    receipt_ = new ShiftReceipt(DinnerShift(), LanguagePack::english(), content);
    receipt_->setObjectName(QStringLiteral("shift.receipt"));
    row->addWidget(receipt_, 0, Qt::AlignTop);
    row->addWidget(buildLessonCard(content), 1, Qt::AlignTop);
    scrollStack_->addLayout(row);
    // When the viewport is taller than the content, the spare height goes below the row.
    scrollStack_->addStretch(1);
    scroll_->setWidget(content);
    stack->addWidget(scroll_, 1);

    stack->addWidget(new Divider(Kitchen::line(), area));

    footer_ = new QWidget(area);
    auto* footer = new QHBoxLayout(footer_);
    footer->setContentsMargins(0, 5, 0, 5);
    footer->setSpacing(18);
    procedure_ = plainButton(footer_, QStringLiteral("shift.procedure"), QStringLiteral("book"),
                             Theme::font(Theme::Text::headline), Kitchen::paper());
    // The click changes the session alone; the popover opens or closes in refreshProcedure.
    connect(procedure_, &QAbstractButton::clicked, this, [this] {
        if (model_)
            model_->showProcedure(!model_->procedureOpen());
    });
    footer->addWidget(procedure_, 0, Qt::AlignVCenter);
    footer->addStretch(0);
    footerNote_ = FitLabel::make(footer_, Theme::font(Theme::Text::callout),
                                 {.color = Kitchen::secondary(), .name = QStringLiteral("shift.note")});
    footerNote_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    footer->addWidget(footerNote_, 1, Qt::AlignVCenter);
    stack->addWidget(footer_);

    // Tells the session that the user closed the card. The check keeps it from being told again
    // when the session already has it closed.
    popover_ = new ProcedurePopover(procedure_, [this] {
        if (model_ && model_->procedureOpen())
            model_->showProcedure(false);
    });
    return area;
}

// Stacks the dialogue, the audio row, the choices and the rush entry in that order. The widgets
// carry no text yet, and refreshShiftArea also resets the margins and spacings set here.
QWidget* ShiftView::buildLessonCard(QWidget* parent) {
    card_ = new RoundedCard(parent);
    card_->setObjectName(QStringLiteral("shift.card"));
    card_->setFill(Kitchen::panel());
    card_->setBorder(Kitchen::line(), 1);
    card_->setRadius(20);
    cardStack_ = new QVBoxLayout(card_);
    cardStack_->setContentsMargins(20, 20, 20, 20);
    cardStack_->setSpacing(12);

    // Dialogue.
    auto* dialogue = new QHBoxLayout;
    dialogue->setSpacing(14);
    pel_ = new CounterPel(PelPose::idle, QString(), card_);
    pel_->setFixedSize(112, 126);
    dialogue->addWidget(pel_, 0, Qt::AlignVCenter);
    auto* column = new TextColumn(card_);
    textColumn_ = column;
    speaker_ =
        FitLabel::make(card_, Kitchen::label(), {.color = Kitchen::mint(), .name = QStringLiteral("shift.speaker")});
    column->add(speaker_);
    caption_ = FitLabel::make(card_, Theme::font(Theme::Text::title3, QFont::DemiBold),
                              {.color = Kitchen::paper(), .name = QStringLiteral("shift.caption")});
    caption_->setExtraLineSpacing(2);
    column->add(caption_);
    translation_ = FitLabel::make(card_, Theme::font(Theme::Text::body),
                                  {.color = Kitchen::secondary(), .name = QStringLiteral("shift.translation")});
    translation_->setExtraLineSpacing(2);
    column->add(translation_);
    dialogue->addWidget(column, 1, Qt::AlignVCenter);
    cardStack_->addLayout(dialogue);

    // Audio.
    auto* audio = new QHBoxLayout;
    audioControls_ = new QWidget(card_);
    auto* controls = new QHBoxLayout(audioControls_);
    controls->setContentsMargins(0, 0, 0, 0);
    read_ = pushButton(audioControls_, QStringLiteral("shift.read"));
    connect(read_, &QPushButton::clicked, this, [this] {
        if (!model_)
            return;
        // One button does both: it starts the reading, or breaks off the one in progress.
        // refreshShiftArea gives it the matching title and icon.
        if (model_->reading())
            model_->interrupt();
        else
            model_->read();
    });
    controls->addWidget(read_);
    controls->addStretch(1);
    continuous_ = checkBox(audioControls_, QStringLiteral("shift.auto"));
    connect(continuous_, &QCheckBox::clicked, this, [this](bool on) {
        if (model_)
            model_->setContinuous(on);
        // The box has already switched itself on the click. It is set back to what the session
        // holds, so a setting the session did not take does not stay on display. setChecked() does
        // not emit clicked, so this cannot loop.
        continuous_->setChecked(model_ && model_->continuous());
    });
    controls->addWidget(continuous_);
    audio->addWidget(audioControls_, 1);
    noVoice_ = FitLabel::make(card_, Theme::font(Theme::Text::base),
                              {.color = Kitchen::secondary(), .name = QStringLiteral("shift.noVoice")});
    audio->addWidget(noVoice_, 1);
    cardStack_->addLayout(audio);
    cardStack_->addWidget(new Divider(Kitchen::line(), card_));

    // Choices.
    choicesColumn_ = new QVBoxLayout;
    choicesColumn_->setSpacing(9);
    auto* title = new QHBoxLayout;
    step_ = FitLabel::make(card_, Theme::font(Theme::Text::title2, QFont::Bold),
                           {.color = Kitchen::paper(), .name = QStringLiteral("shift.step")});
    step_->setHeading(true);
    title->addWidget(step_, 1, Qt::AlignBottom);
    answerToggle_ = plainButton(card_, QStringLiteral("shift.answer"), QStringLiteral("square.and.pencil"),
                                Theme::font(Theme::Text::base), Kitchen::mint());
    connect(answerToggle_, &QAbstractButton::clicked, this, [this] {
        if (!model_)
            return;
        if (model_->answerOpen())
            model_->dismissAnswer();
        else
            model_->openAnswer();
    });
    title->addWidget(answerToggle_, 0, Qt::AlignBottom);
    choicesColumn_->addLayout(title);
    // The panel sits between the step title and the choices and talks to the session itself; this
    // view only shows, hides and refreshes it.
    panel_ = new ShiftAnswerPanel(model_, card_);
    choicesColumn_->addWidget(panel_);
    for (Choice& choice : choices_) {
        choice.button = new ShiftChoiceStyle(false, card_);
        choice.button->setTitleFont(Theme::font(Theme::Text::headline));
        // The handler keeps a pointer into choices_, so its elements must stay where they are for
        // as long as the buttons live.
        Choice* slot = &choice;
        connect(choice.button, &QAbstractButton::clicked, this, [this, slot] {
            // Action and scene are read at the moment of the click, from what refreshChoices last
            // stored. The session thus learns which scene the button was drawn for, even if it has
            // moved on since.
            if (model_)
                model_->choose(slot->action, slot->scene, RecordingApplication::current());
        });
        choicesColumn_->addWidget(choice.button);
    }
    cardStack_->addLayout(choicesColumn_);

    rushEntry_ = new ShiftChoiceStyle(false, card_);
    rushEntry_->setObjectName(QStringLiteral("shift.rush"));
    rushEntry_->setLeadingSymbol(QStringLiteral("bolt.fill"));
    rushEntry_->setTitleFont(Theme::font(Theme::Text::headline));
    // A click passes the application's current input record along; the keys set up below pass
    // none.
    connect(rushEntry_, &QAbstractButton::clicked, this, [this] {
        if (model_)
            model_->startRush(std::nullopt, RecordingApplication::current());
    });
    rushKeys(rushEntry_, [this] {
        if (model_)
            model_->startRush(std::nullopt, std::nullopt);
    });
    cardStack_->addWidget(rushEntry_);
    return card_;
}

// Asks for a full redraw without doing it here, so signals can call it freely.
void ShiftView::scheduleRefresh() {
    redraw_.schedule();
}

// For callers that need the widgets up to date when the call returns.
void ShiftView::refreshNow() {
    redraw_.now();
}

void ShiftView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update();
}

void ShiftView::refresh() {
    // The whole screen covers what shows the answer turn.
    answerRedraw_.cancel();
    if (!model_)
        return;
    refreshHeader();
    const bool rushOpen = model_->rush().has_value();
    shiftArea_->setVisible(!rushOpen);
    if (rushOpen) {
        if (rush_ == nullptr) {
            // The rush screen is made the first time a rush opens, then kept and only hidden, so
            // its widgets are reused for the next one.
            rush_ = new RushView(model_, shiftArea_->parentWidget());
            // It shares the root column with the shift area under the same stretch. One of the two
            // is always hidden, so the other gets all the height below the header.
            root_->addWidget(rush_, 1);
        }
        rush_->show();
        rush_->refreshNow();
    } else if (rush_ != nullptr) {
        rush_->hide();
    }
    if (!rushOpen)
        refreshShiftArea();
    // Runs for a rush too, because an open card has to close when one starts.
    refreshProcedure();

    // The step title takes assistive focus on a new scene or mistake count,
    // never on first show.
    const DinnerShift& state = model_->state();
    if (refreshed_ && (lastScene_ != state.scene || lastMistakes_ != state.mistakes) && !rushOpen) {
        QAccessibleEvent focus(step_, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
    // Stored only after the comparison above, ready for the next refresh.
    lastScene_ = state.scene;
    lastMistakes_ = state.mistakes;
    refreshed_ = true;
}

// The short path for a change in the answer turn: the header, Pel's pose and the panel, leaving
// the receipt, the texts and the choices alone. During a rush the header is all that needs it.
void ShiftView::refreshAnswer() {
    if (!model_)
        return;
    // Opening or closing the panel changes the whole card's layout.
    if (!model_->rush() && model_->answerOpen() != compact_) {
        redraw_.now();
        return;
    }
    refreshHeader();
    if (model_->rush())
        return;
    pel_->set(model_->pose(), model_->cue());
    panel_->setVisible(model_->answerOpen());
    panel_->refresh();
}

// Uses the session without a check, so callers must have made sure that there is one; both
// refresh() and refreshAnswer() do.
void ShiftView::refreshHeader() {
    ShiftSession& s = *model_;
    const LanguagePack& l = s.language();
    micText_->setText(l(s.micActive() ? QStringLiteral("Listening") : QStringLiteral("Mic off")));
    micSymbol_->setSymbol(s.micActive() ? QStringLiteral("mic.fill") : QStringLiteral("mic.slash"));
    english_->setSelectedTrait(l.isEnglish());
    vietnamese_->setSelectedTrait(l.isVietnamese());
    english_->update();
    vietnamese_->update();

    const std::optional<RushChallenge>& rush = s.rush();
    // Shown only in an active scene outside a rush, so the two stop buttons never stand side by
    // side.
    shiftStop_->setVisible(!rush && DinnerShift::active(s.state().scene));
    shiftStop_->setText(l(QStringLiteral("Stop")));
    // During a rush the button is always there, but it reads "Stop" only while there is a current
    // item and "Exit" otherwise.
    rushStop_->setVisible(rush.has_value());
    if (rush)
        rushStop_->setText(rush->current() ? l(QStringLiteral("Stop"))
                                           : l.text(Bilingual{QStringLiteral("Exit"), QStringLiteral("Thoát")}));
    exitButton_->setText(l(QStringLiteral("Back to tutor")));
}

// Copies the session into the shift area's widgets. An open answer panel needs room, so the
// compact layout shrinks the title from 40 to 24, Pel from 112 × 126 to 72 × 80 and the card's
// padding from 20 to 12.
void ShiftView::refreshShiftArea() {
    ShiftSession& s = *model_;
    const LanguagePack& l = s.language();
    const DinnerShift& state = s.state();
    const bool compact = s.answerOpen();
    compact_ = compact;
    // An open panel after two or more mistakes tightens the texts a step further: a smaller
    // caption, no extra line spacing and 4 instead of 8 between the lines.
    const bool guide = compact && state.mistakes >= 2;

    // Banner.
    QFont title = Fonts::sans(compact ? 24 : 40, QFont::Bold);
    title.setLetterSpacing(QFont::AbsoluteSpacing, -1);
    bannerTitle_->setTextFont(title);
    bannerTitle_->setText(l(QStringLiteral("Dinner rush")));
    bannerNote_->setText(l(compact ? QStringLiteral("Sandbox · No real payments")
                                   : QStringLiteral("Sandbox · No timer · No real payments")));
    // Both stand at the row's top; the smaller face moves down to the
    // other's first baseline.
    const int rise = qRound(QFontMetricsF(title).ascent()) - qRound(QFontMetricsF(Kitchen::label()).ascent());
    bannerTitle_->setContentsMargins(0, qMax(0, -rise), 0, 0);
    bannerNote_->setContentsMargins(0, qMax(0, rise), 0, 0);
    scrollStack_->setSpacing(compact ? 6 : 12);

    receipt_->set(state, l);
    // Also done on the area's resize, but a refresh can come before any resize has.
    updateReceiptWidth();

    // Lesson card.
    const int padding = compact ? 12 : 20;
    cardStack_->setContentsMargins(padding, padding, padding, padding);
    cardStack_->setSpacing(compact ? 6 : 12);
    const bool solo = DinnerShift::solo(state.scene);
    // In a solo scene Pel is hidden, and the text column takes over the width.
    pel_->setVisible(!solo);
    pel_->setFixedSize(compact ? QSize(72, 80) : QSize(112, 126));
    pel_->set(s.pose(), s.cue());
    static_cast<TextColumn*>(textColumn_)->setSpacing(guide ? 4 : 8);
    // Solo is tested first, so a solo scene always names the guest, whether or not it counts as
    // active.
    if (solo)
        speaker_->setText(l(QStringLiteral("02 / Guest · Solo test")));
    else if (DinnerShift::active(state.scene))
        speaker_->setText(l(QStringLiteral("01 / Pel · AI coach")));
    else
        speaker_->setText(QStringLiteral("Pel · AI"));
    caption_->setTextFont(guide ? Theme::font(Theme::Text::headline)
                                : Theme::font(Theme::Text::title3, QFont::DemiBold));
    caption_->setExtraLineSpacing(guide ? 0 : 2);
    caption_->setText(s.narration());
    // The two lines are in different languages, so each label gets the locale of its own text.
    caption_->setLocale(QLocale(l.id()));
    translation_->setExtraLineSpacing(guide ? 0 : 2);
    translation_->setText(s.other().text(state.caption()));
    // The second line uses the session's other pack, and with it that pack's locale.
    translation_->setLocale(QLocale(s.other().id()));

    // Audio row.
    audioControls_->setVisible(s.canRead());
    noVoice_->setVisible(!s.canRead());
    noVoice_->setText(l(QStringLiteral("No local voice · text only")));
    read_->setText(l(s.reading() ? QStringLiteral("Interrupt") : QStringLiteral("Read")));
    read_->setIcon(Symbols::icon(s.reading() ? QStringLiteral("stop.fill") : QStringLiteral("speaker.wave.2"),
                                 Kitchen::secondary(), 16));
    continuous_->setText(l(QStringLiteral("Continuous narration")));
    // Set from code, this does not emit clicked, so the refresh does not write back to the
    // session.
    continuous_->setChecked(s.continuous());

    // Choices.
    choicesColumn_->setSpacing(compact ? 6 : 9);
    step_->setText(l.text(state.title()));
    const bool answers = ShiftAnswer::available(state.scene);
    answerToggle_->setVisible(answers);
    if (auto* toggle = static_cast<CapsuleButton*>(answerToggle_)) {
        // The cast holds because buildLessonCard made this button with plainButton, which returns
        // a CapsuleButton.
        toggle->setTitle(l(QStringLiteral("Answer in your words")));
        toggle->setLeadingSymbol(compact ? QStringLiteral("chevron.up") : QStringLiteral("square.and.pencil"));
    }
    panel_->setVisible(s.answerOpen());
    panel_->refresh();
    refreshChoices();

    rushEntry_->setVisible(s.canStartRush());
    rushEntry_->setTitle(l.text(RushChallenge::title()));

    // Footer.
    procedure_->setVisible(s.showsProcedure());
    static_cast<CapsuleButton*>(procedure_)->setTitle(l(QStringLiteral("Fictional procedure card · LK-07")));
    footerNote_->setText(l(QStringLiteral("Fictional restaurant exercise only. No real POS or financial guidance.")));
}

// Reuses the same few buttons for every scene, rewriting the action and scene each one stands for.
// Two options show as A and B with the rest hidden; a single option is drawn as primary, with an
// arrow and no letter.
void ShiftView::refreshChoices() {
    const ShiftSession& s = *model_;
    const DinnerShift::Scene scene = s.state().scene;
    const QList<DinnerShift::Action>& options = DinnerShift::options(scene);
    const bool single = options.size() == 1;
    // The letters are indexed by slot, so a fourth slot in choices_ would need a fourth letter.
    static const QString letters[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        Choice& choice = choices_[i];
        const bool shown = qsizetype(i) < options.size();
        choice.button->setVisible(shown);
        // A hidden slot keeps its old action, which does no harm since it cannot be clicked.
        if (!shown)
            continue;
        choice.action = options[qsizetype(i)];
        choice.scene = scene;
        // The object name follows the action and not the slot, so a button is found by what it
        // does.
        choice.button->setObjectName(QStringLiteral("shift.") + DinnerShift::toString(choice.action));
        choice.button->setTitle(s.language().text(DinnerShift::label(choice.action)));
        choice.button->setPrimary(single);
        choice.button->setLetter(single ? QString() : letters[i]);
        choice.button->setTrailingSymbol(single ? QStringLiteral("arrow.right") : QString());
    }
}

// Brings the popover in line with the session. It shows only while the procedure is open, no rush
// is running and the window is on screen.
void ShiftView::refreshProcedure() {
    const bool open = model_->procedureOpen() && !model_->rush();
    // The card's language is set before it opens, because open() measures the card.
    popover_->setLanguage(model_->language());
    // A snapshot's host is never mapped: no card pops up over the desktop.
    const bool mapped = !window()->testAttribute(Qt::WA_DontShowOnScreen) && window()->isVisible();
    if (open && mapped && !popover_->isVisible()) {
        popover_->open();
    } else if ((!open || !mapped) && popover_->isVisible()) {
        // This hide does not come from the user, so the callback is held back. If only the window
        // went away, the session still has the procedure open, and the refresh after the next show
        // brings the card back.
        popover_->closing = true;
        popover_->hide();
        popover_->closing = false;
    }
}

// Sizes the scrolled content by hand: the width first, with or without the scroll bar, then the
// height that follows from it.
void ShiftView::fitContent() {
    QWidget* content = scroll_->widget();
    if (content == nullptr)
        return;
    // The scroll bar shows when the content is taller than the whole area;
    // decided at the area's full width, a content the bar narrows (and so
    // lengthens) cannot keep the bar it no longer needs.
    const QSize area = scroll_->maximumViewportSize();
    int width = area.width();
    // In an area of 900 × 500, content 620 high at full width needs the bar; with a bar 12 wide
    // that leaves 900 - 12 - 8 = 880 to lay out in.
    if (content->heightForWidth(width) > area.height())
        width -= scroll_->verticalScrollBar()->sizeHint().width() + scrollGutter;
    // Never less than the viewport, so short content still fills it and its stretch has room to
    // work.
    const int height = qMax(scroll_->viewport()->height(), content->heightForWidth(width));
    // An unchanged size is left alone, so a layout request that alters nothing does not start
    // another layout.
    if (content->size() != QSize(width, height))
        content->resize(width, height);
}

// In the smallest window the area is 850 - 56 = 794 wide: the paper gets 282 and the widget 298.
void ShiftView::updateReceiptWidth() {
    const int paper = receiptWidth(scroll_->width());
    const int width = ShiftReceipt::widthForPaper(paper);
    // Setting the same width again would only cause more layout work, so it is skipped.
    if (receipt_->width() != width || receipt_->minimumWidth() != width)
        receipt_->setFixedWidth(width);
}

// Only watches and never swallows an event: what it sees goes on to the base class in every case.
bool ShiftView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_ && event->type() == QEvent::Resize)
        updateReceiptWidth();
    if ((watched == scroll_->viewport() && event->type() == QEvent::Resize) ||
        (watched == scroll_->widget() && event->type() == QEvent::LayoutRequest))
        QTimer::singleShot(0, this, &ShiftView::fitContent);
    if (watched == watchedWindow_ && event->type() == QEvent::Close) {
        // Closed for real once the window is gone from the screen after it;
        // a refused close leaves it up.
        QTimer::singleShot(0, this, [this] {
            if (watchedWindow_ && !watchedWindow_->isVisible())
                disappear();
        });
    }
    return QWidget::eventFilter(watched, event);
}

void ShiftView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The platform window becomes visible right after the show event.
    QTimer::singleShot(0, this, &ShiftView::checkAppeared);
    scheduleRefresh();
}

// Being moved to another parent counts as leaving the screen, once the view has appeared.
bool ShiftView::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange && appeared_)
        disappear();
    return QWidget::event(event);
}

// Marks the view as seen only when it is visible in a window that is really on screen. From then
// on it also watches that window for being closed. A window rendered off screen never gets this
// far, so its session is not closed by disappear().
void ShiftView::checkAppeared() {
    if (appeared_ || !isVisible())
        return;
    QWidget* top = window();
    if (top->testAttribute(Qt::WA_DontShowOnScreen))
        return;
    // The native handle may be missing until the window has been created, so it is checked for
    // null.
    QWindow* handle = top->windowHandle();
    if (handle == nullptr || !handle->isVisible())
        return;
    appeared_ = true;
    watchedWindow_ = top;
    top->installEventFilter(this);
}

// Closes the session at most once, and only if the view has appeared. The window's closing, a
// change of parent and the destructor may all lead here, in any order, and the calls after the
// first do nothing.
void ShiftView::disappear() {
    if (!appeared_ || closedSession_)
        return;
    closedSession_ = true;
    if (model_)
        model_->close();
}

void ShiftView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Has to cover the full rectangle, because WA_OpaquePaintEvent turns off the clearing of the
    // background.
    painter.fillRect(rect(), Kitchen::teal());
    QPainterPath grid;
    // Lines at 0.5, 36.5, 72.5 and so on: the half centres each 1 wide line in its pixel column.
    for (int x = 0; x <= width(); x += 36) {
        grid.moveTo(x + 0.5, 0);
        grid.lineTo(x + 0.5, height());
    }
    for (int y = 0; y <= height(); y += 36) {
        grid.moveTo(0, y + 0.5);
        grid.lineTo(width(), y + 0.5);
    }
    // White at 3.5 % comes to an alpha of 9 out of 255, so the grid stays faint against the teal.
    painter.setPen(QPen(QColor(255, 255, 255, qRound(255 * 0.035)), 1));
    painter.drawPath(grid);
}
