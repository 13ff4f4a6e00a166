/*
 * Shows one lesson of the course with its progress, its questions and a question bar, and swaps
 * the lesson for the answer card while the reader is in a search. State flows one way:
 * LessonPage::refresh() reads the reader and fills the widgets, while clicks call the reader and
 * change no page content themselves. FaqItem joins a wrapping button to its answer and tells
 * clicks from text selection. The page remembers what it last showed and announced, so a repeated
 * refresh() neither scrolls nor speaks again.
 */
#include "window/gui/LessonPage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "course/LanguagePack.h"
#include "kit/gui/Announcer.h"
#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "platform/gui/Symbols.h"
#include "window/gui/AnswerCard.h"
#include "window/gui/CourseContext.h"
#include "window/gui/QuestionBar.h"

namespace {

// Sets the range of the progress bar and decides which lesson is the last. The position text in
// refresh() spells out its own 8, so the two have to change together.
constexpr int lessonTotal = 8;

// The bar is 10 px wide and the handle has a 2 px margin on both sides, which leaves 6 px; a
// radius of 3 therefore rounds its ends fully. Zero-height line controls remove the arrow buttons.
const QString scrollSheet = QStringLiteral(
    "QScrollBar:vertical { background: transparent; width: 10px; margin: 2px 0 2px 0; }"
    "QScrollBar::handle:vertical { background: rgba(16, 35, 66, 0.22); border-radius: 3px; min-height: 32px;"
    " margin: 0 2px; }"
    "QScrollBar::handle:vertical:hover { background: rgba(16, 35, 66, 0.40); }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }");

// A slim bar in the page's accent; the toolkit's progress bar underneath
// keeps its value and role for assistive technology.
class ProgressLine : public QProgressBar {
public:
    explicit ProgressLine(QWidget* parent) : QProgressBar(parent) {
        setRange(0, lessonTotal);
        setTextVisible(false);
        setFixedHeight(6);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QRectF track(rect());
        painter.setBrush(Theme::alpha(Theme::teal(), 0.14));
        painter.drawPath(roundedPath(track, -1));
        const int span = maximum() - minimum();
        // Lesson 3 gives 3 / 8 = 0.375, or 150 px of a 400 px track. Before the first setValue() a
        // QProgressBar's value lies below its minimum; the clamp turns that into 0 and no fill is
        // drawn.
        const qreal share = span > 0 ? qBound(0.0, double(value() - minimum()) / span, 1.0) : 0.0;
        // The fill is never narrower than it is high, so a small share still has room for rounded
        // ends: 1 / 8 of a 32 px track would be 4 px and is raised to 6.
        if (share > 0) {
            painter.setBrush(Theme::teal());
            painter.drawPath(
                roundedPath(QRectF(0, 0, qMax(track.height(), track.width() * share), track.height()), -1));
        }
    }
};

}  // namespace

// Shared with AnswerCard, so the source line looks the same under a lesson and under an answer.
FitLabel* makeSourceLine(QWidget* parent) {
    auto* label = FitLabel::make(parent, Theme::font(Theme::Text::source),
                                 {.color = Theme::sourceText(), .name = QStringLiteral("quib.source")});
    label->setExtraLineSpacing(Theme::style(Theme::Text::source).extraLineSpacing);
    return label;
}

// The height-for-width flag makes layouts ask heightForWidth() for the real width. Without it they
// would use the height from sizeHint(), which is worked out for a width of 360, and a label
// wrapped in a narrower row would not fit.
WrapButton::WrapButton(QWidget* parent) : PaintedButton(parent), font_(Theme::font(Theme::Text::baseSemibold)) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFocusRingColor(Theme::focusRingOnPage());
}

// A new label can wrap to another number of lines, so the layout is told as well as the painter.
// The base class text and the accessible name follow the label, because paintEvent() draws label_
// and assistive technology would not see it otherwise.
void WrapButton::setLabel(const QString& label) {
    if (label == label_)
        return;
    label_ = label;
    setText(label);
    setAccessibleName(label);
    updateGeometry();
    update();
}

void WrapButton::setSymbol(const QString& name) {
    if (name == symbol_)
        return;
    symbol_ = name;
    update();
}

void WrapButton::setLabelFont(const QFont& font) {
    font_ = font;
    updateGeometry();
}

void WrapButton::setColors(const QColor& foreground, const QColor& fill) {
    foreground_ = foreground;
    fill_ = fill;
    update();
}

void WrapButton::setSymbolColor(const QColor& color) {
    symbolColor_ = color;
    update();
}

void WrapButton::setInsets(int insets) {
    insets_ = insets;
    updateGeometry();
}

void WrapButton::setRadius(qreal radius) {
    radius_ = radius;
    update();
}

// What is left for the text after both insets, the symbol and the gap before it. The floor of 20
// keeps the width given to the text fitting positive in a very narrow button. Measuring and
// painting both go through here, so they wrap at the same place.
qreal WrapButton::labelWidth(int width) const {
    return qMax(20, width - 2 * insets_ - symbolSize - gap);
}

// The text or the symbol decides, whichever is taller, rounded up so that no part of a line is cut
// off. With insets of 14, a text 40.5 high and taller than the symbol gives 41 + 28 = 69.
int WrapButton::heightForWidth(int width) const {
    const TextFit::Result fitted = TextFit::fit(label_, font_, labelWidth(width), 0, 1.0, TextFit::Cut::tail);
    return int(std::ceil(qMax<qreal>(fitted.height, symbolSize))) + 2 * insets_;
}

QSize WrapButton::sizeHint() const {
    return {360, heightForWidth(360)};
}

// Room for a single line. The button may be narrowed down to 80, and heightForWidth() then asks
// for the extra lines.
QSize WrapButton::minimumSizeHint() const {
    const QFontMetricsF metrics(font_);
    return {80, int(std::ceil(qMax<qreal>(metrics.lineSpacing(), symbolSize))) + 2 * insets_};
}

void WrapButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // A transparent button has no background to draw. Otherwise a press wins over hovering, since
    // the pointer is usually over the button in both cases.
    if (fill_.alpha() > 0) {
        QColor fill = fill_;
        if (isDown())
            fill = fill.darker(115);
        else if (underMouse())
            fill = fill.lighter(112);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPath(roundedPath(QRectF(rect()), radius_));
    }
    // Uses the same arguments as heightForWidth(), so the lines painted are the lines the height
    // was reserved for.
    const TextFit::Result fitted = TextFit::fit(label_, font_, labelWidth(width()), 0, 1.0, TextFit::Cut::tail);
    const QFontMetricsF metrics(fitted.font);
    QColor ink = foreground_;
    // With no fill to darken, a press shows by fading the text, and the symbol too if it has no
    // colour of its own.
    if (fill_.alpha() == 0 && isDown())
        ink.setAlphaF(0.7f);
    painter.setFont(fitted.font);
    painter.setPen(ink);
    // A label shorter than the symbol sits on the symbol's centre line.
    qreal y = insets_ + qMax<qreal>(0, (symbolSize - fitted.height) / 2.0);
    // drawText() takes the baseline, not the top, so the ascent is added to the top of the line.
    for (const QString& row : fitted.lines) {
        painter.drawText(QPointF(insets_, y + metrics.ascent()), row);
        y += fitted.lineHeight;
    }
    const qreal firstLine = insets_ + qMax<qreal>(fitted.lineHeight, symbolSize) / 2.0;
    const qreal symbolTop = fitted.lines.size() > 1 ? firstLine - symbolSize / 2.0 : (height() - symbolSize) / 2.0;
    // The symbol takes the text's colour until setSymbolColor() has given it a valid one.
    Symbols::paint(painter, QRectF(width() - insets_ - symbolSize, symbolTop, symbolSize, symbolSize), symbol_,
                   symbolColor_.isValid() ? symbolColor_ : ink, symbolSize);
    paintFocusRing(painter, QRectF(rect()), focusRingRadius());
}

FaqItem::FaqItem(int index, QWidget* parent) : RoundedCard(parent), index_(index) {
    setFill(Qt::white);
    setRadius(12);
    setBorder(Theme::itemBorder(), 1);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(12, 12, 12, 12);
    stack->setSpacing(8);
    row_ = new WrapButton(this);
    row_->setObjectName(QStringLiteral("quib.faq.%1").arg(index));
    row_->setLabelFont(Theme::font(Theme::Text::baseSemibold));
    row_->setColors(Theme::ink(), Qt::transparent);
    row_->setSymbolColor(Theme::teal());
    // The card does not open itself. It reports its index, and the answer appears when present()
    // is called with the new state.
    connect(row_, &QAbstractButton::clicked, this, [this] { emit toggled(index_); });
    // Around the whole card, in its colour: outside the question and its sign.
    row_->setFocusRingOutside(this, 12);
    stack->addWidget(row_);
    answer_ = FitLabel::make(this, Theme::font(Theme::Text::body), {.color = Theme::ink()});
    answer_->setExtraLineSpacing(Theme::style(Theme::Text::body).extraLineSpacing);
    answer_->setSelectable(true);
    // The card takes the answer's clicks and drags, and selects through it.
    answer_->setAttribute(Qt::WA_TransparentForMouseEvents);
    stack->addWidget(answer_);
    // Mouse events on the row go to the row first, so the filter is how the card notices a drag
    // that starts on the question.
    row_->installEventFilter(this);
}

// Returns true when the move belongs to a text selection and must not reach the row. A selection
// starts from a remembered press, with the left button held, the answer open and the pointer far
// enough away. With a drag distance of 10, a press at (20, 40) and a move to (24, 45) is 9 and
// stays a click; (26, 45) is 11 and starts it. Once started, the distance no longer counts, so the
// selection can shrink back again.
bool FaqItem::drag(const QPointF& at, Qt::MouseButtons buttons) {
    if (!dragging_) {
        if (!pressedAt_ || (buttons & Qt::LeftButton) == 0 || !answer_->isVisible() ||
            (at - *pressedAt_).manhattanLength() < QApplication::startDragDistance())
            return false;
        dragging_ = true;
        // The row lets go without a click, and the keyboard goes where the
        // selection is, for Ctrl+C and the Edit menu's Copy.
        QMouseEvent letGo(QEvent::MouseButtonRelease, QPointF(-1e5, -1e5), QPointF(-1e5, -1e5), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        // While this is set, eventFilter() lets the made-up release through to the row. Otherwise
        // it would be taken for the end of the drag and would reset pressedAt_, which is still
        // read below.
        forwarding_ = true;
        QCoreApplication::sendEvent(row_, &letGo);
        forwarding_ = false;
        answer_->setFocus(Qt::MouseFocusReason);
    }
    // The press point is the fixed end and `at` the moving one, so each move selects afresh from
    // the same place. Both are in the card's coordinates and are mapped to the label here.
    answer_->select(answer_->positionAt(answer_->mapFrom(this, *pressedAt_)),
                    answer_->positionAt(answer_->mapFrom(this, at)));
    return true;
}

bool FaqItem::eventFilter(QObject* watched, QEvent* event) {
    // A press on the row stays the row's; a drag from it is the card's.
    if (watched != row_ || forwarding_)
        return false;
    const QEvent::Type type = event->type();
    // These three types are delivered as QMouseEvent, which the cast below depends on.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    switch (type) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton) {
                // Stored in the card's coordinates, as in mousePressEvent(), so drag() works the
                // same wherever the press landed.
                pressedAt_ = row_->mapTo(this, mouse->position());
                dragging_ = false;
                answer_->clearSelection();
            }
            return false;
        case QEvent::MouseMove: return drag(row_->mapTo(this, mouse->position()), mouse->buttons());
        case QEvent::MouseButtonRelease:
            if (mouse->button() != Qt::LeftButton)
                return false;
            pressedAt_.reset();
            // Swallows the release that ends a drag, because drag() has already given the row one.
            // After a plain press it returns false and the row completes its click.
            return std::exchange(dragging_, false);
        default: return false;
    }
}

// Passes a mouse event on the card to the row, so a click on the padding or on the answer toggles
// the question as well.
void FaqItem::forward(QMouseEvent* event) {
    // An event the row ignores travels up to its parent, this card. Sending it down again would
    // never end, so it is ignored here and goes on upwards.
    if (forwarding_) {
        event->ignore();
        return;
    }
    // Inside the card, a point on the row's nearest edge; outside, as far
    // off the row as it is off the card, so a drag away lets go unpressed.
    QPointF at = event->position();
    // QRectF's right edge is left plus width, one past the last pixel: a row at 12 with width 200
    // ends at 212, and the adjustment makes it 211, still inside. With the row starting at (12,
    // 12), a press at (3, 4) is moved to (12, 12), the row's own corner.
    const QRectF row = QRectF(row_->geometry()).adjusted(0, 0, -1, -1);
    if (rect().contains(at.toPoint()))
        at = QPointF(qBound(row.left(), at.x(), row.right()), qBound(row.top(), at.y(), row.bottom()));
    else
        at = at + QPointF(at.x() < 0 ? -row.left() : 0, at.y() < 0 ? -row.top() : 0);
    QMouseEvent moved(event->type(), row_->mapFrom(this, at), event->scenePosition(), event->globalPosition(),
                      event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
    // Marks the event as forwarded for the filter and the handlers above, so none of them takes it
    // for a new press or drag.
    forwarding_ = true;
    QCoreApplication::sendEvent(row_, &moved);
    forwarding_ = false;
    event->setAccepted(moved.isAccepted());
}

void FaqItem::mousePressEvent(QMouseEvent* event) {
    if (!forwarding_ && event->button() == Qt::LeftButton) {
        pressedAt_ = event->position();
        dragging_ = false;
        answer_->clearSelection();
    }
    // The toolkit gives a click's focus up the parents, never down to the row.
    if (event->button() == Qt::LeftButton && (row_->focusPolicy() & Qt::ClickFocus) != 0)
        row_->setFocus(Qt::MouseFocusReason);
    forward(event);
}

// Once a selection has begun, the row has been let go, so moves stay with the card. Until then
// they are passed on and the row can follow the press.
void FaqItem::mouseMoveEvent(QMouseEvent* event) {
    if (!forwarding_ && drag(event->position(), event->buttons())) {
        event->accept();
        return;
    }
    forward(event);
}

// The flags are cleared before anything is forwarded, so the next press starts afresh. A release
// after a drag stops here; any other goes to the row and can become its click.
void FaqItem::mouseReleaseEvent(QMouseEvent* event) {
    if (!forwarding_ && event->button() == Qt::LeftButton) {
        pressedAt_.reset();
        if (std::exchange(dragging_, false)) {
            event->accept();
            return;
        }
    }
    forward(event);
}

// The sign, the expansion state and the spoken value all come from the one `open` flag, so what is
// seen and what is read out agree.
void FaqItem::present(const QuibCourse::FAQ& faq, bool open, const LanguagePack& language) {
    row_->setLabel(faq.question);
    row_->setSymbol(open ? QStringLiteral("minus") : QStringLiteral("plus"));
    row_->setExpansion(open ? PaintedButton::Expansion::expanded : PaintedButton::Expansion::collapsed);
    row_->setAccessibleValue(open ? language.text(QStringLiteral("Expanded"), QStringLiteral("Đang mở"))
                                  : language.text(QStringLiteral("Collapsed"), QStringLiteral("Đang đóng")));
    answer_->setText(faq.answer);
    // A hidden answer takes no room in the card, and drag() refuses to select in it.
    answer_->setVisible(open);
}

LessonContent::LessonContent(const CourseContext& course, QWidget* parent) : QWidget(parent), course_(course) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(13);

    title_ = FitLabel::make(this, Theme::font(Theme::Text::lessonTitle), {.color = Theme::ink()});

    title_->setExtraLineSpacing(Theme::style(Theme::Text::lessonTitle).extraLineSpacing);
    title_->setHeading(true);
    stack->addWidget(title_);
    overview_ = FitLabel::make(this, Theme::font(Theme::Text::body), {.color = Theme::ink()});
    overview_->setExtraLineSpacing(Theme::style(Theme::Text::body).extraLineSpacing);
    stack->addWidget(overview_);

    auto* box = new RoundedCard(this);
    box->setFill(Theme::taskBox());
    box->setRadius(13);
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(13, 13, 13, 13);
    rows->setSpacing(9);
    // Builds one icon and text pair in the box and returns the label for present() to fill. The
    // icon is aligned to the top, so it stays by the first line when the text wraps.
    auto addRow = [&](const QString& symbol) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        auto* icon = new SymbolIcon(symbol, box);
        icon->setColor(Theme::teal());
        row->addWidget(icon, 0, Qt::AlignTop);
        FitLabel* text = FitLabel::make(box, Theme::font(Theme::Text::bodyMedium), {.color = Theme::teal()});
        text->setExtraLineSpacing(Theme::style(Theme::Text::bodyMedium).extraLineSpacing);
        row->addWidget(text, 1);
        rows->addLayout(row);
        return text;
    };
    task_ = addRow(QStringLiteral("cursorarrow.click"));
    proof_ = addRow(QStringLiteral("magnifyingglass"));
    stack->addWidget(box);

    heading_ = FitLabel::make(this, Theme::font(Theme::Text::headline), {.color = Theme::ink()});

    heading_->setExtraLineSpacing(Theme::style(Theme::Text::headline).extraLineSpacing);
    heading_->setHeading(true);
    stack->addSpacing(2);
    stack->addWidget(heading_);
    // The three cards are made once and reused for each lesson. present() shows as many as the
    // lesson has questions, and a fourth question would have no card.
    for (int i = 0; i < 3; ++i) {
        auto* item = new FaqItem(i, this);
        connect(item, &FaqItem::toggled, this, [this](int index) { course_.reader().toggleFAQ(index); });
        stack->addWidget(item);
        items_.append(item);
    }
    source_ = makeSourceLine(this);
    stack->addWidget(source_);
}

void LessonContent::present(const QuibCourse::Localized& lesson, std::optional<qint64> expanded) {
    title_->setText(lesson.title);
    overview_->setText(lesson.overview);
    task_->setText(lesson.task);
    proof_->setText(lesson.proof);
    heading_->setText(course_.t(QStringLiteral("Ask about this lesson"), QStringLiteral("Hỏi về bài này")));
    // A lesson with two questions fills cards 0 and 1 and hides card 2, which then keeps its old
    // texts. At most one card matches `expanded`, so opening one closes the other.
    for (int i = 0; i < items_.size(); ++i) {
        const bool known = i < lesson.faqs.size();
        items_[i]->setVisible(known);
        if (known)
            items_[i]->present(lesson.faqs[i], expanded.has_value() && *expanded == i, course_.language());
    }
    source_->setText(lesson.source);
}

LessonPage::LessonPage(const CourseContext& course, QWidget* parent) : RoundedCard(parent), course_(course) {
    setFill(Theme::paper());
    setRadius(22);
    setPalette(Theme::lightPalette());
    setAutoFillBackground(false);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(20, 20, 20, 20);
    stack->setSpacing(13);

    auto* nav = new QHBoxLayout;
    nav->setSpacing(10);
    position_ = new FitLabel(this);
    position_->setTextFont(Theme::font(Theme::Text::baseBold));
    position_->setColor(Theme::teal());
    position_->setMaxLines(1);
    position_->setFixedTextHeight(31);
    position_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    nav->addWidget(position_, 1);

    previous_ = new CapsuleButton(this);
    previous_->setObjectName(QStringLiteral("quib.previous"));
    previous_->setLeadingSymbol(QStringLiteral("chevron.left"));
    previous_->setTitleFont(Theme::font(Theme::Text::baseSemibold));
    previous_->setColors(Theme::ink(), Qt::transparent);
    previous_->setPadding(6);
    previous_->setSpacing(2);
    previous_->setButtonHeight(31);
    previous_->setDisabledOpacity(0.42);
    previous_->setFocusRingColor(Theme::focusRingOnPage());
    connect(previous_, &QAbstractButton::clicked, this, [this] { course_.reader().previous(); });
    nav->addWidget(previous_);

    next_ = new CapsuleButton(this);
    next_->setObjectName(QStringLiteral("quib.next"));
    next_->setTitleFont(Theme::font(Theme::Text::baseSemibold));
    next_->setColors(Qt::white, Theme::ink());
    next_->setPadding(13);
    next_->setSpacing(4);
    next_->setButtonHeight(31);
    next_->setFocusRingColor(Theme::focusRingOnPage());
    // Decides at the time of the click, by the same test that gives the button its title in
    // refresh(): from index 7, the eighth lesson, it leads to the course home.
    connect(next_, &QAbstractButton::clicked, this, [this] {
        const QuibReader& reader = course_.reader();
        if (reader.lesson().has_value() && *reader.lesson() >= lessonTotal - 1)
            course_.reader().home();
        else
            course_.reader().next();
    });
    nav->addWidget(next_);
    stack->addLayout(nav);

    progress_ = new ProgressLine(this);
    progress_->setObjectName(QStringLiteral("quib.progress"));
    stack->addWidget(progress_);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("quib.scroll"));
    // Tab goes through the controls inside, each scrolled into view; the
    // area itself would be a stop with no name and no ring.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->verticalScrollBar()->setStyle(Theme::fusion());
    scroll_->verticalScrollBar()->setStyleSheet(scrollSheet);
    QPalette page = Theme::lightPalette();
    page.setColor(QPalette::Window, Theme::paper());
    scroll_->setPalette(page);
    scroll_->viewport()->setPalette(page);
    scroll_->viewport()->setAutoFillBackground(true);

    auto* holder = new QWidget;
    holder->setPalette(page);
    holder->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 6, 6);
    column->setSpacing(13);
    // The lesson and the answer card share one scrolled column, and refresh() hides one of them.
    // The stretch below takes up spare height, so short content stays at the top.
    content_ = new LessonContent(course, holder);
    column->addWidget(content_);
    card_ = new AnswerCard(course, holder);
    column->addWidget(card_);
    column->addStretch(1);
    // The scroll area takes ownership of the holder, which was created without a parent.
    scroll_->setWidget(holder);
    stack->addWidget(scroll_, 1);

    stack->addWidget(new Divider(Theme::itemBorder(), this));

    bar_ = new QuestionBar(course, this);
    stack->addWidget(bar_);
    // Outside the layout: it takes no room.
    announcer_ = new Announcer(this);
}

// With no course, no lesson or an index outside the course it returns before touching anything,
// and the page keeps its last content. Past that the order matters: focus moves before its old
// place is hidden, and the announcements come after the texts are filled in.
void LessonPage::refresh() {
    const QuibReader& reader = course_.reader();
    if (!reader.course() || !reader.lesson().has_value())
        return;
    const qint64 index = *reader.lesson();
    if (index < 0 || index >= reader.course()->lessons.size())
        return;
    const bool vi = reader.vi();
    const QuibCourse::Localized& lesson = reader.course()->lessons[index].copy(vi);

    position_->setText(course_.t(QStringLiteral("Lesson "), QStringLiteral("Bài ")) + QString::number(index + 1) +
                       course_.t(QStringLiteral(" of 8"), QStringLiteral(" trên 8")));
    previous_->setTitle(course_.t(QStringLiteral("Previous"), QStringLiteral("Bài trước")));
    previous_->setEnabled(index > 0);
    // At index 7 the page reads "Lesson 8 of 8", the bar is full and the button leads home. At
    // index 0 the previous button is disabled.
    const bool last = index >= lessonTotal - 1;
    next_->setTitle(last ? course_.t(QStringLiteral("Course home"), QStringLiteral("Trang khóa học"))
                         : course_.t(QStringLiteral("Next"), QStringLiteral("Bài sau")));
    next_->setTrailingSymbol(last ? QStringLiteral("house") : QStringLiteral("chevron.right"));
    progress_->setValue(int(index + 1));
    const QString progressName = course_.t(QStringLiteral("Course progress"), QStringLiteral("Tiến độ khóa học"));
    // Setting a name announces a change even when it is the same one.
    if (progress_->accessibleName() != progressName)
        progress_->setAccessibleName(progressName);

    const bool searched = reader.searched();
    // The focus moves on before the part that holds it goes, so the toolkit
    // never hands it to a control elsewhere in the window.
    QWidget* focus = window()->focusWidget();
    const bool inCard = focus != nullptr && card_->isAncestorOf(focus);
    const bool inLesson = focus != nullptr && content_->isAncestorOf(focus);
    // The call stands before the `&&` so that it is made at each refresh; the other way round it
    // would be skipped whenever the lesson is shown.
    const bool toAnswer = bar_->takeAnswerFocus() && searched;
    const Qt::FocusReason reason = carriedFocusReason(focus);
    if (searched) {
        // Shown before the focus is set, because Qt gives the focus at once only to a visible
        // widget.
        card_->setVisible(true);
        // A suggestion taken goes with its button: back to the card's top.
        if (toAnswer || inLesson || (inCard && focus == card_->suggestion() && reader.hit()))
            card_->back()->setFocus(reason);
        // Comes after the focus has moved, since it may hide the body of the suggestion button
        // that held it.
        card_->refresh();
        content_->setVisible(false);
    } else {
        // Filled and shown first, so that the first question can take the focus before the card is
        // hidden.
        content_->present(lesson, reader.expanded());
        content_->setVisible(true);
        // Back to the lesson, or on to another one: its first question.
        if (inCard && !content_->items().isEmpty())
            content_->items().first()->row()->setFocus(reason);
        card_->setVisible(false);
    }
    bar_->refresh();
    // Needs the card already refreshed, because spokenText() reads its labels and their
    // visibility.
    announceCard();

    // A question just opened: its answer is read where the focus stays, as
    // a typed question's is.
    const std::optional<qint64> open = searched ? std::nullopt : reader.expanded();
    // Compares with the question open at the last refresh, so it has to run before expanded_ is
    // updated below. Going from 0 to 2 announces the third answer once; a further refresh with 2
    // still open says nothing.
    if (open.has_value() && open != expanded_ && *open >= 0 && *open < lesson.faqs.size())
        announcer_->announce(lesson.faqs[*open].answer);

    const QString identity = QStringLiteral("%1-%2-%3")
                                 .arg(index)
                                 .arg(vi ? QStringLiteral("true") : QStringLiteral("false"))
                                 .arg(searched ? QStringLiteral("true") : QStringLiteral("false"));
    // Another lesson, another language or a switch between lesson and search changes the identity,
    // for example from "3-true-false" to "3-true-true", and the page starts at the top. If just
    // the open question changed, that card is centred, and closing one leaves the scroll position
    // alone.
    if (identity != identity_) {
        identity_ = identity;
        expanded_ = reader.expanded();
        scrollToTop();
    } else if (reader.expanded() != expanded_) {
        expanded_ = reader.expanded();
        if (expanded_.has_value())
            centre(int(*expanded_));
    }
}

void LessonPage::announceCard() {
    const QuibReader& reader = course_.reader();
    const auto question = [](const std::optional<QuibCourse::Hit>& hit) { return hit ? hit->question : QString(); };
    // Identifies what was announced, so refreshes with the same card stay silent. The language is
    // not part of it, and switching does not repeat the card. The two questions go in with a
    // single arg() call, so a "%1" in the learner's or the course's text is not taken for a
    // placeholder.
    const QString key =
        reader.searched()
            ? QStringLiteral("%1\n%2\n%3").arg(bar_->asks()).arg(question(reader.hit()), question(reader.suggestion()))
            : QString();
    if (key == announcedCard_)
        return;
    // Stored even when empty: leaving the search clears it, and the same card is announced again
    // on return.
    announcedCard_ = key;
    if (key.isEmpty())
        return;
    // What the card says, in its reading order, for a reader wherever the
    // focus is.
    announcer_->announce(card_->spokenText());
}

bool LessonPage::scrollByKey(const QKeyEvent& key) {
    return scrollByPageKey(*scroll_->verticalScrollBar(), key);
}

// Scrolls at once and again when control returns to the event loop. The timer is tied to this
// page, so it does not fire after the page is destroyed.
void LessonPage::scrollToTop() {
    scroll_->verticalScrollBar()->setValue(0);
    // Once the new content is laid out the range changes; stay at the top.
    QTimer::singleShot(0, this, [this] { scroll_->verticalScrollBar()->setValue(0); });
}

// Waits for the event loop, because an answer that was just opened has no final height yet. The
// index is checked when the timer runs, and may be out of range by then.
void LessonPage::centre(int item) {
    QTimer::singleShot(0, this, [this, item] {
        if (item < 0 || item >= content_->items().size())
            return;
        // Handles the layout requests still pending for any widget, so the positions measured next
        // are those of the new layout.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QWidget* target = content_->items()[item];
        const int middle = target->mapTo(scroll_->widget(), QPoint(0, target->height() / 2)).y();
        // A card whose middle lies at 900 in a viewport 400 high gives 900 - 200 = 700. Near
        // either end the scroll bar limits the value to its range, and the card then sits off
        // centre.
        scroll_->verticalScrollBar()->setValue(middle - scroll_->viewport()->height() / 2);
    });
}
