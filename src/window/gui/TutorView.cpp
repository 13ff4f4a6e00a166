#include "window/gui/TutorView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "kit/gui/Controls.h"
#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "persona/gui/PelDraw.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/Symbols.h"
#include "tutor/Session.h"
#include "window/gui/LessonPage.h"
#include "window/gui/PersonaColumn.h"
#include "window/gui/TutorHeader.h"
#include "window/gui/WelcomePage.h"

namespace {

constexpr int smallestWidth = 850;
constexpr int smallestHeight = 680;
constexpr int leftColumnWidth = 242;
constexpr int columnGap = 18;
// The slim scroll bar a part shorter than its content shows.
constexpr int scrollBarWidth = 10;

const QString scrollSheet = QStringLiteral(
    "QScrollBar:vertical { background: transparent; width: 10px; margin: 2px 0 2px 0; }"
    "QScrollBar::handle:vertical { background: rgba(255, 255, 255, 0.22); border-radius: 3px; min-height: 32px;"
    " margin: 0 2px; }"
    "QScrollBar::handle:vertical:hover { background: rgba(255, 255, 255, 0.40); }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }");

// The window's sky, `size` in the view's pixels at `ratio`.
QImage drawSky(QSize size, qreal ratio) {
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter canvas(&image);
    QLinearGradient sky(QPointF(0, 0), QPointF(size.width(), size.height()));
    sky.setColorAt(0.0, rgb(0x132F53));
    sky.setColorAt(0.5, rgb(0x0B1D38));
    sky.setColorAt(1.0, rgb(0x09172E));
    canvas.fillRect(QRect(QPoint(0, 0), size), sky);
    return image;
}

bool skyFits(const QImage& image, QSize size, qreal ratio) {
    return image.size() == size * ratio && image.devicePixelRatio() == ratio;
}

// A click on one of the window's buttons takes the focus, as a push
// button's does on Linux: the focus, its ring and Space never stay behind
// on a control the learner has left by mouse. The rings go outside the
// buttons, in a colour seen on the surface around them.
void focusOnClick(QWidget* part) {
    for (PaintedButton* button : part->findChildren<PaintedButton*>()) {
        button->setFocusPolicy(Qt::StrongFocus);
        if (!button->focusRingOutside())
            button->setFocusRingOutside();
    }
}

bool isReturn(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Holds its one child at most Theme::columnWidth wide and centred, as the
// welcome page holds its column.
class CentredColumn : public QWidget {
public:
    using QWidget::QWidget;

    void setColumn(QWidget* column) {
        column_ = column;
        place();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place();
    }

private:
    void place() {
        if (column_ == nullptr)
            return;
        const int width = qMin(this->width(), Theme::columnWidth);
        column_->setGeometry((this->width() - width) / 2, 0, width, height());
    }

    QWidget* column_ = nullptr;
};

}  // namespace

namespace {

// Brings a control inside `area` into view when it takes the focus, from
// Tab, Shift+Tab or the window itself, wherever the focus was before.
void followFocus(QScrollArea* area) {
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* now) {
        // A control pressed with the mouse is where the learner looks;
        // moving it under the pointer could lose the click.
        if (now == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(now) ||
            QApplication::mouseButtons() != Qt::NoButton)
            return;
        // Once the part it is in has been laid out.
        QTimer::singleShot(0, area, [area, focused = QPointer<QWidget>(now)] {
            if (!focused || !focused->hasFocus() || !area->widget()->isAncestorOf(focused))
                return;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            area->ensureWidgetVisible(focused, 0, 8);
        });
    });
}

}  // namespace

// A part of the window on the sky that scrolls once the window is shorter
// than the part: on a small or scaled screen every control stays in reach.
// It lets the sky through, and brings a control that takes the focus from
// the keyboard, or from the window itself, into view.
class SkyScroll : public QScrollArea {
public:
    explicit SkyScroll(QWidget* part, QWidget* parent) : QScrollArea(parent) {
        setObjectName(QStringLiteral("quib.fit"));
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        verticalScrollBar()->setStyle(Theme::fusion());
        verticalScrollBar()->setStyleSheet(scrollSheet);
        viewport()->setAutoFillBackground(false);
        setAutoFillBackground(false);
        setWidget(part);
        part->setAutoFillBackground(false);
        followFocus(this);
    }

    bool scrolls() const { return verticalScrollBar()->maximum() > 0; }
    // Page Up, Page Down, Home and End, while the part scrolls.
    bool scrollByKey(const QKeyEvent& key) { return scrolls() && scrollByPageKey(*verticalScrollBar(), key); }

protected:
    // The keys go on to the window, which says what they scroll.
    void keyPressEvent(QKeyEvent* event) override { QWidget::keyPressEvent(event); }

    void resizeEvent(QResizeEvent* event) override {
        holdPartHeight();
        QScrollArea::resizeEvent(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            holdPartHeight();
        return QScrollArea::eventFilter(watched, event);
    }

private:
    // The part is never laid out shorter than its content needs at the width
    // it has: below that height it scrolls.
    void holdPartHeight() {
        QWidget* part = widget();
        if (part == nullptr)
            return;
        const auto needs = [part](int width) { return part->heightForWidth(qMin(width, part->maximumWidth())); };
        int height = needs(width());
        if (height > this->height())
            height = needs(width() - scrollBarWidth);
        if (height > 0 && height != part->minimumHeight())
            part->setMinimumHeight(height);
    }
};

TutorView::TutorView(Session& session, std::optional<QuibCourse> course, QWidget* parent)
    : QWidget(parent),
      ownReader_(std::make_unique<QuibReader>(std::move(course), session.language().isVietnamese(), !session.qa(),
                                              windowEnvironment())),
      reader_(ownReader_.get()),
      context_(*reader_, skyUnder(), chooser()) {
    build();
    follow(session);
}

TutorView::TutorView(QuibReader& reader, QWidget* parent)
    : QWidget(parent), reader_(&reader), context_(*reader_, skyUnder(), chooser()) {
    build();
}

CourseContext::PaintSky TutorView::skyUnder() {
    return [this](QPainter& painter, const QRect& region, const QWidget& child) {
        paintSky(painter, region, child.mapTo(this, QPoint(0, 0)));
    };
}

TutorView::~TutorView() {
    // The parts read the reader while they go; disconnect first.
    if (reader_ != nullptr)
        disconnect(reader_, nullptr, this, nullptr);
}

void TutorView::follow(Session& session) {
    if (session_ != nullptr)
        disconnect(session_, nullptr, this, nullptr);
    session_ = &session;
    connect(&session, &Session::lessonChanged, this, &TutorView::showSessionLanguage);
    showSessionLanguage();
}

void TutorView::chooseLanguage(const LanguagePack& language) {
    if (session_ == nullptr) {
        reader_->select(language);
        return;
    }
    session_->select(language);
    showSessionLanguage();
}

void TutorView::showSessionLanguage() {
    reader_->select(session_->language());
}

CourseContext::ChooseLanguage TutorView::chooser() {
    return [this](const LanguagePack& language) { chooseLanguage(language); };
}

QuibReader::Environment TutorView::windowEnvironment() {
    QuibReader::Environment environment;
    environment.foreground = [](const QObject* window) {
        const QWidget* key = QApplication::activeWindow();
        return QGuiApplication::applicationState() == Qt::ApplicationActive && key != nullptr &&
               (window == nullptr || key == window);
    };
    return environment;
}

void TutorView::build() {
    Fonts::installBundled();
    Symbols::prepare();
    installWindowAccessibility();
    setPalette(Theme::darkPalette());
    setFont(Theme::font(Theme::Text::base));
    setAutoFillBackground(false);
    // The sky covers every pixel: nothing is filled beneath it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(smallestWidth, smallestHeight);
    resize(960, 710);
    // Drawn on a worker while the window is built and mapped, so that the
    // first frame only copies it.
    preparedSky_ = Ahead<QImage>([size = size(), ratio = devicePixelRatioF()] { return drawSky(size, ratio); });
    skyWorker_ = preparedSky_.startOnThread();

    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(26, 20, 26, 20);
    body->setSpacing(18);
    header_ = new TutorHeader(context_, this);
    body->addWidget(header_);

    // The welcome page is the one a new window shows; the lesson pages and
    // the page for a build without a course are made when first shown.
    pages_ = new QStackedWidget(this);
    welcome_ = new WelcomePage(context_);
    welcomeScroll_ = new SkyScroll(welcome_, pages_);
    pages_->addWidget(welcomeScroll_);
    body->addWidget(pages_, 1);
    focusOnClick(this);

    connect(reader_, &QuibReader::changed, this, &TutorView::scheduleRefresh);

    // Leaving the front drops what must not outlive it.
    wasActive_ = QGuiApplication::applicationState() == Qt::ApplicationActive;
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        const bool active = state == Qt::ApplicationActive;
        if (wasActive_ && !active)
            reader_->deactivate();
        wasActive_ = active;
    });
    refresh();
}

QWidget* TutorView::buildUnavailable() {
    auto* page = new QWidget(pages_);
    auto* stack = new QVBoxLayout(page);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(18);
    stack->addStretch(1);
    unavailablePel_ = new PersonaFrame(context_, page);
    unavailablePel_->setFixedSize(380, unavailablePel_->heightForWidth(380));
    stack->addWidget(unavailablePel_, 0, Qt::AlignHCenter);
    unavailableTitle_ = new FitLabel(page);
    unavailableTitle_->setTextFont(Theme::font(Theme::Text::largeTitle));
    unavailableTitle_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    unavailableTitle_->setHeading(true);
    stack->addWidget(unavailableTitle_);
    unavailableText_ = new FitLabel(page);
    unavailableText_->setTextFont(Theme::font(Theme::Text::instruction));
    unavailableText_->setColor(Theme::muted());
    unavailableText_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    stack->addWidget(unavailableText_);
    stack->addStretch(1);
    return page;
}

QWidget* TutorView::buildLessonLayout() {
    auto* holder = new CentredColumn(pages_);
    auto* layout = new QWidget(holder);
    holder->setColumn(layout);
    auto* row = new QHBoxLayout(layout);
    row->setContentsMargins(0, 0, 0, 0);
    // The column's scroll bar, when it has one, stands in the gap.
    row->setSpacing(columnGap - scrollBarWidth);

    auto* left = new QWidget;
    left->setFixedWidth(leftColumnWidth);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    lessonPel_ = new PersonaFrame(context_, left);
    column->addWidget(lessonPel_);
    narration_ = new Narration(context_, left);
    column->addWidget(narration_);
    column->addSpacing(4);
    compactChooser_ = new LessonChooser(context_, true, left);
    column->addWidget(compactChooser_);
    column->addStretch(1);
    left->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    leftScroll_ = new SkyScroll(left, layout);
    leftScroll_->setFixedWidth(leftColumnWidth + scrollBarWidth);
    leftScroll_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    row->addWidget(leftScroll_);

    page_ = new LessonPage(context_, layout);
    row->addWidget(page_, 1);
    followFocus(page_->scrollArea());
    focusOnClick(layout);
    return holder;
}

void TutorView::scheduleRefresh() {
    redraw_.schedule();
}

void TutorView::refreshNow() {
    redraw_.now();
}

void TutorView::refresh() {
    const QuibReader& reader = *reader_;
    // A page that goes takes the focus with it: a keyboard user who pressed
    // a lesson card, Start or Course home goes on from the chooser's card of
    // the lesson now open, or just left. The focus is dropped before anything
    // hides, so that the toolkit hands it to no control on the way.
    QWidget* focus = window()->focusWidget();
    bool carry = false;
    if (focus != nullptr && reader.course()) {
        if (!reader.lesson().has_value())
            carry = lessonLayout_ != nullptr && pages_->currentWidget() == lessonLayout_ &&
                    (lessonLayout_->isAncestorOf(focus) || focus == header_->home());
        else
            carry = pages_->currentWidget() == welcomeScroll_ && welcome_->isAncestorOf(focus);
    }
    const Qt::FocusReason reason = carriedFocusReason(focus);
    if (carry)
        focus->clearFocus();
    const auto focusCard = [carry, reason](LessonChooser* chooser, qint64 lesson) {
        if (carry && lesson >= 0 && lesson < chooser->cards().size())
            chooser->cards()[int(lesson)]->setFocus(reason);
    };

    header_->refresh();
    if (!reader.course()) {
        if (unavailable_ == nullptr)
            pages_->addWidget(unavailableScroll_ = new SkyScroll(unavailable_ = buildUnavailable(), pages_));
        unavailableTitle_->setText(context_.title());
        unavailableTitle_->setColor(Qt::white);
        unavailableText_->setText(context_.t(QStringLiteral("The course is unavailable in this build."),
                                             QStringLiteral("Bản ứng dụng này chưa có khóa học.")));
        unavailablePel_->refresh();
        pages_->setCurrentWidget(unavailableScroll_);
        return;
    }
    if (!reader.lesson().has_value()) {
        welcome_->refresh();
        pages_->setCurrentWidget(welcomeScroll_);
        focusCard(welcome_->chooser(), shownLesson_.value_or(0));
        shownLesson_.reset();
        return;
    }
    if (lessonLayout_ == nullptr)
        pages_->addWidget(lessonLayout_ = buildLessonLayout());
    lessonPel_->refresh();
    narration_->refresh();
    compactChooser_->refresh();
    page_->refresh();
    pages_->setCurrentWidget(lessonLayout_);
    shownLesson_ = reader.lesson();
    focusCard(compactChooser_, *reader.lesson());
}

const QImage& TutorView::sky() {
    const qreal ratio = devicePixelRatioF();
    if (preparedSky_.pending())
        sky_ = preparedSky_.take();
    if (!skyFits(sky_, size(), ratio))
        sky_ = drawSky(size(), ratio);
    return sky_;
}

void TutorView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QImage& image = sky();
    // Copied a rectangle at a time: clipped to the region the children leave
    // uncovered, one picture would be filled span by span, the spans shared
    // out among the thread pool's threads and waited for.
    for (const QRect& part : event->region()) {
        painter.setClipRect(part);
        painter.drawImage(QPointF(0, 0), image);
    }
}

void TutorView::paintSky(QPainter& painter, const QRect& region, QPoint at) {
    const QImage& image = sky();
    const qreal ratio = image.devicePixelRatio();
    const QRect source = region.translated(at);
    painter.drawImage(QRectF(region), image, QRectF(QPointF(source.topLeft()) * ratio, QSizeF(source.size()) * ratio));
}

// The keys the focused control leaves unused come here from anywhere in
// the window. The scroll area is no Tab stop, so Page Up, Page Down, Home
// and End scroll the lesson or the answer from any control, and the welcome
// page where the window is too short for it. Return and
// keypad Enter press a focused button as Space does: down on the first
// key-down, pressed on the key-up, repeats ignored; a Return the question
// field has taken to send never arrives at a button.
void TutorView::keyPressEvent(QKeyEvent* event) {
    if ((lessonLayout_ != nullptr && pages_->currentWidget() == lessonLayout_ && page_->scrollByKey(*event)) ||
        (pages_->currentWidget() == welcomeScroll_ && welcomeScroll_->scrollByKey(*event))) {
        event->accept();
        return;
    }
    auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    if (isReturn(*event) && button != nullptr && isAncestorOf(button) && button->isEnabled()) {
        event->accept();
        if (!event->isAutoRepeat()) {
            button->setDown(true);
            returnDown_ = button;
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

void TutorView::keyReleaseEvent(QKeyEvent* event) {
    if (!isReturn(*event)) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat())
        return;
    // A button that lost the focus meanwhile was let up by the toolkit.
    const QPointer<QAbstractButton> button = returnDown_;
    returnDown_.clear();
    if (button && button->isDown()) {
        button->setDown(false);
        button->click();
    }
}

void TutorView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        reader_->deactivate();
}
