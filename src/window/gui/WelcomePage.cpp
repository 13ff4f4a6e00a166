/*
 * Lays out and paints the page that greets the user and offers the lessons, together with the
 * cards and the card grid it is built from. Constructors create the widgets once and leave their
 * wording unset; refresh() on the page fills in text, language and selection from the shared
 * CourseContext and passes the call on to the grid and its cards. So refresh() has to run after
 * construction and again after a change of language or lesson. Clicks go the other way: a card or
 * the start button opens a lesson through the context's reader. The context is held by reference
 * and must outlive the widgets.
 */
#include "window/gui/WelcomePage.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "platform/gui/Symbols.h"
#include "window/gui/CourseContext.h"
#include "window/gui/PersonaColumn.h"

namespace {

// Painting, size hints and the chooser's layout take their numbers from here, so a card's fixed
// height and the text placed inside it change together.
struct CardMeasures {
    int fontSize;
    int inset;
    int height;
    int rowSpacing;
    int headingSpacing;
};

// The braces fill the fields by position: compact means font size 13, inset 11, height 36, row
// spacing 5, heading spacing 8. Reordering the struct would silently swap values, since all are
// ints.
CardMeasures measures(bool compact) {
    return compact ? CardMeasures{13, 11, 36, 5, 8} : CardMeasures{15, 16, 51, 9, 14};
}

// Used on both sides of the title: after the number and, in the full card, before the arrow.
constexpr int numberSpacing = 10;
constexpr int arrowSize = 17;

}  // namespace

// The object name uses the zero-based index while the card shows a one-based number, so
// "quib.lesson.0" is the card that reads 01.
LessonCard::LessonCard(int index, bool compact, QWidget* parent)
    : PaintedButton(parent), index_(index), compact_(compact) {
    setObjectName(QStringLiteral("quib.lesson.%1").arg(index));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(measures(compact).height);
    // Outside the card, on the sky: light whether the card is or not.
    setFocusRingColor(Theme::focusRing());
}

// Index 0 gives "01" and index 9 gives "10"; 2 is a minimum width, padded with zeros.
QString LessonCard::number() const {
    return QStringLiteral("%1").arg(index_ + 1, 2, 10, QLatin1Char('0'));
}

void LessonCard::setTitle(const QString& title) {
    if (title == title_)
        return;
    title_ = title;
    // The cached fit is keyed on width alone, so a new title of any length must drop it here or
    // the old lines would still be painted.
    fitted_.reset();
    // paintEvent draws the number and the title separately and never reads this text; it has to be
    // kept in step by hand.
    setText(number() + QLatin1Char(' ') + title);
    setAccessibleName(number() + QLatin1Char(' ') + title);
    update();
}

void LessonCard::setSelected(bool selected) {
    setSelectedTrait(selected);
}

QSize LessonCard::sizeHint() const {
    return {compact_ ? 200 : 300, measures(compact_).height};
}

// A width of 10 lets the grid squeeze a card far below its title's length; the title is then
// fitted to what is left.
QSize LessonCard::minimumSizeHint() const {
    return {10, measures(compact_).height};
}

// The space between number and arrow, over the full height. With digits 20 wide, a full card 400
// wide runs from 16 + 20 + 10 = 46 to 400 - 16 - 27 = 357. Measuring "00" rather than the card's
// own number makes titles start at the same x in every card. The bold font must match the one
// paintEvent uses for the number.
QRectF LessonCard::titleRect() const {
    const CardMeasures m = measures(compact_);
    const QFontMetricsF digits(Theme::font(compact_ ? Theme::Text::cardCompact : Theme::Text::cardFull, QFont::Bold));
    const qreal left = m.inset + digits.horizontalAdvance(QStringLiteral("00")) + numberSpacing;
    qreal right = width() - m.inset;
    if (!compact_)
        right -= arrowSize + numberSpacing;
    // At least 1 wide, so a card narrower than its insets never asks for a fit to a zero or
    // negative width.
    return QRectF(left, 0, qMax<qreal>(1, right - left), height());
}

// Filled on demand, also from const callers, hence the mutable members. The reference points into
// the cache and holds only until the next setTitle() or a fit at another width.
const TextFit::Result& LessonCard::fittedTitle() const {
    const qreal width = titleRect().width();
    // Exact comparison is enough, because the same card width yields the same sum. The initial -1
    // can't match, as the title's width is at least 1.
    if (!fitted_ || fittedWidth_ != width) {
        const Theme::Text text = compact_ ? Theme::Text::cardCompact : Theme::Text::cardFull;
        fitted_ = TextFit::fit(title_, Theme::font(text, QFont::DemiBold), width, 2, 0.85, TextFit::Cut::tail);
        fittedWidth_ = width;
    }
    return *fitted_;
}

QStringList LessonCard::titleLines() const {
    return fittedTitle().lines;
}

void LessonCard::resizeEvent(QResizeEvent* event) {
    PaintedButton::resizeEvent(event);
    // Fitted as the card is laid out, while the window is mapped, so that
    // the first frame only draws the title.
    fittedTitle();
}

void LessonCard::paintEvent(QPaintEvent*) {
    const CardMeasures m = measures(compact_);
    const bool selected = selectedTrait();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Selection wins over pressing, and pressing over hovering: the pointer is normally still over
    // a pressed card, so testing hover first would hide the press.
    QColor fill = selected ? Theme::ice() : Theme::alpha(Qt::white, 0.085);
    if (!selected && isDown())
        fill = Theme::alpha(Qt::white, 0.16);
    else if (!selected && underMouse())
        fill = Theme::alpha(Qt::white, 0.13);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(roundedPath(QRectF(rect()), 12));

    const Theme::Text text = compact_ ? Theme::Text::cardCompact : Theme::Text::cardFull;
    const QFont numberFont = Theme::font(text, QFont::Bold);
    const QFontMetricsF numberMetrics(numberFont);
    painter.setFont(numberFont);
    painter.setPen(selected ? Theme::ink() : Theme::ice());
    const qreal mid = height() / 2.0;
    // drawText at a point takes the baseline. With ascent 12 and descent 4 in a 36 high card it is
    // 18 + 4 = 22, so the text spans 10 to 26, centred on 18.
    painter.drawText(QPointF(m.inset, mid + (numberMetrics.ascent() - numberMetrics.descent()) / 2.0), number());

    const QRectF area = titleRect();
    const TextFit::Result& fitted = fittedTitle();
    const QFontMetricsF titleMetrics(fitted.font);
    painter.setFont(fitted.font);
    painter.setPen(selected ? Theme::ink() : QColor(Qt::white));
    // Tight lines so that two fit in the compact card.
    const qreal line = qMin(fitted.lineHeight, titleMetrics.height() * 0.98);
    // Top of the block of lines: two lines of 17 in a 36 high card start at 18 - 17 = 1 and end at
    // 35.
    qreal y = mid - line * fitted.lines.size() / 2.0;
    for (const QString& row : fitted.lines) {
        const qreal baseline = y + (line + titleMetrics.ascent() - titleMetrics.descent()) / 2.0;
        painter.drawText(QPointF(area.left(), baseline), row);
        y += line;
    }

    if (!compact_)
        Symbols::paint(painter, QRectF(width() - m.inset - arrowSize, mid - arrowSize / 2.0, arrowSize, arrowSize),
                       QStringLiteral("arrow.up.right"), selected ? Theme::ink() : Theme::muted(), arrowSize);

    // Painted last, over the fill; 12 is the same corner radius as the card's path and
    // focusRingRadius().
    paintFocusRing(painter, QRectF(rect()), 12);
}

// Cards are made only here, one for each lesson the reader holds at this moment. With no course
// loaded the grid stays empty, and refresh() doesn't add cards later.
LessonChooser::LessonChooser(const CourseContext& course, bool compact, QWidget* parent)
    : QWidget(parent), course_(course), compact_(compact) {
    const CardMeasures m = measures(compact);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(m.headingSpacing);

    heading_ = new FitLabel(this);
    heading_->setTextFont(Theme::font(compact ? Theme::Text::headline : Theme::Text::title2));
    heading_->setMaxLines(1);
    heading_->setMinScale(0.8);
    heading_->setHeading(true);
    stack->addWidget(heading_);

    // Created without a parent; addLayout() below hands it to the stack.
    grid_ = new QGridLayout;
    grid_->setHorizontalSpacing(12);
    grid_->setVerticalSpacing(m.rowSpacing);
    const int columns = compact ? 1 : 2;
    for (int c = 0; c < columns; ++c)
        grid_->setColumnStretch(c, 1);
    const QuibReader& reader = course.reader();
    const qsizetype count = reader.course() ? reader.course()->lessons.size() : 0;
    for (int i = 0; i < count; ++i) {
        auto* card = new LessonCard(i, compact, this);
        // The index is captured by value, since the loop variable is gone by the time of a click.
        // The reader is asked for again on each click.
        connect(card, &QAbstractButton::clicked, this, [this, i] { course_.reader().open(i); });
        // Fills row by row: with two columns, index 3 lands in row 1, column 1.
        grid_->addWidget(card, i / columns, i % columns);
        cards_.append(card);
    }
    stack->addLayout(grid_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void LessonChooser::refresh() {
    const QuibReader& reader = course_.reader();
    heading_->setText(course_.t(QStringLiteral("Choose a lesson"), QStringLiteral("Chọn bài học")));
    heading_->setColor(Qt::white);
    if (!reader.course())
        return;
    // Cards look up their lesson by index, so the course must have at least as many lessons as
    // when the cards were built.
    for (LessonCard* card : cards_) {
        const QuibCourse::Lesson& lesson = reader.course()->lessons[card->index()];
        card->setTitle(lesson.copy(reader.vi()).title);
        // With no lesson open the first test fails, so the empty optional isn't read and no card
        // is selected.
        card->setSelected(reader.lesson().has_value() && *reader.lesson() == card->index());
    }
}

// The column is a plain child placed by placeColumn(), not part of a layout of the page. The page
// therefore has to report its own height and minimum size from the column's layout.
WelcomePage::WelcomePage(const CourseContext& course, QWidget* parent) : QWidget(parent), course_(course) {
    column_ = new QWidget(this);
    auto* stack = new QVBoxLayout(column_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(16);
    // This stretch and the two further down share spare height equally: above the hero row,
    // between it and the chooser, and below the chooser.
    stack->addStretch(1);

    auto* hero = new QHBoxLayout;
    hero->setSpacing(28);
    pel_ = new PersonaFrame(course, column_);
    pel_->setMaximumWidth(455);
    hero->addWidget(pel_, 4, Qt::AlignVCenter);

    text_ = new QWidget(column_);
    text_->setMinimumWidth(335);
    text_->setMaximumWidth(465);
    QSizePolicy textPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag the row would not ask for the height the wrapped text needs at its actual
    // width.
    textPolicy.setHeightForWidth(true);
    text_->setSizePolicy(textPolicy);
    auto* words = new QVBoxLayout(text_);
    words->setContentsMargins(0, 0, 0, 0);
    words->setSpacing(14);

    greeting_ = new FitLabel(text_);
    greeting_->setTextFont(Theme::font(Theme::Text::headline));
    greeting_->setColor(Theme::ice());
    words->addWidget(greeting_);

    title_ = new FitLabel(text_);
    title_->setTextFont(Theme::font(Theme::Text::heroTitle));
    title_->setMaxLines(1);
    title_->setMinScale(0.8);
    title_->setHeading(true);
    words->addWidget(title_);

    instruction_ = new FitLabel(text_);
    instruction_->setTextFont(Theme::font(Theme::Text::instruction));
    instruction_->setExtraLineSpacing(Theme::style(Theme::Text::instruction).extraLineSpacing);
    instruction_->setColor(Theme::muted());
    words->addWidget(instruction_);

    words->addSpacing(2);
    start_ = new CapsuleButton(text_);
    start_->setObjectName(QStringLiteral("quib.start"));
    start_->setTrailingSymbol(QStringLiteral("arrow.right"));
    start_->setTitleFont(Theme::font(Theme::Text::startButton));
    start_->setColors(Theme::ink(), Theme::gold());
    start_->setPadding(23);
    start_->setSpacing(12);
    start_->setSymbolSize(20);
    start_->setButtonHeight(46);
    start_->setFocusRingColor(Theme::focusRing());
    // Index 0 is the lesson that the button's title calls lesson 1.
    connect(start_, &QAbstractButton::clicked, this, [this] { course_.reader().open(0); });
    words->addWidget(start_, 0, Qt::AlignLeft);
    hero->addWidget(text_, 5, Qt::AlignVCenter);
    stack->addLayout(hero);

    stack->addStretch(1);
    chooser_ = new LessonChooser(course, false, column_);
    stack->addWidget(chooser_);
    stack->addStretch(1);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int WelcomePage::heightForWidth(int width) const {
    // Capped just as in placeColumn(). Measuring at a wider page's full width would assume fewer
    // wrapped lines and give too small a height.
    return column_->layout()->totalHeightForWidth(qMin(width, Theme::columnWidth));
}

QSize WelcomePage::minimumSizeHint() const {
    return column_->layout()->totalMinimumSize();
}

void WelcomePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeColumn();
}

void WelcomePage::placeColumn() {
    const int width = qMin(this->width(), Theme::columnWidth);
    // Centred, and as tall as the page so that the stretches have the spare height to share. A
    // page no wider than the limit gets a column at x 0 that fills it.
    column_->setGeometry((this->width() - width) / 2, 0, width, height());
}

void WelcomePage::refresh() {
    greeting_->setText(
        course_.t(QStringLiteral("I’m Pel, your AI tutor."), QStringLiteral("Mình là Pel, gia sư AI của bạn.")));
    title_->setText(course_.title());
    title_->setColor(Qt::white);
    instruction_->setText(course_.t(
        QStringLiteral("Choose a lesson. You can type a question there and I’ll look for an answer in the course."),
        QStringLiteral("Chọn một bài học rồi gõ câu hỏi. Mình sẽ tìm câu trả lời trong khóa học.")));
    start_->setTitle(course_.t(QStringLiteral("Start lesson 1"), QStringLiteral("Bắt đầu bài 1")));
    pel_->refresh();
    chooser_->refresh();
}
