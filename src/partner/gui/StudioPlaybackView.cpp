/*
 * Draws a recorded question as it plays: the scene, the spoken line, a bar and the seconds. One
 * timer drives it all. updateClock decides from the session's state and the view's visibility
 * whether the timer runs, and each tick reads one frame and hands it to the child widgets, which
 * never ask the session themselves. A refresh, a show and a change of the motion setting each run
 * updateClock and then tick, so the picture is right at once even when the clock stands. An
 * accessibility factory lets the bar speak for the painted parts.
 */
#include "partner/gui/StudioPlaybackView.h"

#include "partner/PartnerSession.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "kit/gui/Controls.h"
#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "persona/gui/Avatar.h"
#include "platform/gui/Fonts.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int stageHeight = 88;
constexpr int lineHeight = 30;
constexpr int rowHeight = 14;
constexpr qreal stageRadius = 12;

// The time text's face: digits of equal width at the callout size.
QFont timeFont() {
    // Measuring and painting the time both come through here, so the width reserved for the text
    // belongs to the face it is drawn in.
    Fonts::installBundled();
    return Fonts::mono(Theme::style(Theme::Text::callout).pixelSize);
}

// Presents the bar to assistive technology with both a text and numbers. The value interface is a
// second base class, which Qt reaches only through interface_cast.
class ProgressAccess : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ProgressAccess(StudioProgress* bar) : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

    StudioProgress* bar() const { return static_cast<StudioProgress*>(widget()); }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
            case QAccessible::Name: return bar()->accessibleName();
            case QAccessible::Value: return bar()->timeText();
            default: return QAccessibleWidget::text(kind);
        }
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Seconds, not the 0 to 1 fraction: a third of the way through a 7.5 s clip this is 2.5,
    // against a maximum of 7.5.
    QVariant currentValue() const override { return bar()->elapsed(); }
    // Does nothing on purpose of the interface's contract: the value is read-only here, so
    // assistive technology cannot move the playback position.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return bar()->duration(); }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 0.1; }
};

// Present for the layout, absent for assistive technology.
class SilentAccess : public QAccessibleWidget {
public:
    explicit SilentAccess(QWidget* widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Changes only what is reported; the widget itself stays on the screen.
        state.invisible = true;
        return state;
    }
};

// Qt calls this with a class name and the object. The name is compared before each cast, and null
// leaves the object to other factories and to Qt's own handling.
QAccessibleInterface* studioAccessibility(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String(StudioProgress::staticMetaObject.className()))
        return new ProgressAccess(static_cast<StudioProgress*>(object));
    if (className == QLatin1String(StudioTime::staticMetaObject.className()) ||
        className == QLatin1String(StudioStage::staticMetaObject.className()))
        return new SilentAccess(static_cast<QWidget*>(object));
    return nullptr;
}

void installStudioAccessibility() {
    // The initialiser of a local static runs once, so the factory is registered a single time
    // however many widgets are built.
    static const bool installed = [] {
        QAccessible::installFactory(studioAccessibility);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace

// ---- StudioStage ----

StudioStage::StudioStage(QWidget* parent) : QWidget(parent), scene_(PelPose::speak, 0, QString(), false, false) {
    setFixedHeight(stageHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StudioStage::setScene(const PelScene& scene) {
    scene_ = scene;
    update();
}

void StudioStage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    // Drawn through the same rounded frame as the guide's avatar.
    QPainterPath clip;
    clip.addRoundedRect(frame, stageRadius, stageRadius);
    painter.save();
    painter.setClipPath(clip);
    // The two layers are members, so whatever render keeps in them lasts from one drawing to the
    // next.
    scene_.render(painter, frame.size(), &layer_, &figure_);
    // Lifts the clip before the border is drawn, so that the clip confines the scene alone.
    painter.restore();
    painter.setPen(QPen(QColor(255, 255, 255, 30), 1));
    painter.setBrush(Qt::NoBrush);
    // Half a pixel inward, with the radius reduced from 12 to 11.5 to match, so the 1 px line
    // stays inside the frame.
    painter.drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), stageRadius - 0.5, stageRadius - 0.5);
}

// ---- StudioProgress ----

StudioProgress::StudioProgress(QWidget* parent) : QWidget(parent) {
    installStudioAccessibility();
    setObjectName(u"partner.studioProgress"_s);
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Gives the bar a value, "0.0 / 0.0 s", before the first frame arrives.
    time_ = timeText(0, 0);
}

QString StudioProgress::timeText(double elapsed, double duration) {
    // QString::number takes no account of the locale, which keeps the full stop. One decimal is
    // shown, so 2.46 reads as 2.5.
    return QString::number(elapsed, 'f', 1) + u" / "_s + QString::number(duration, 'f', 1) + u" s"_s;
}

void StudioProgress::setFraction(double fraction) {
    // The finite test has to come first, because a NaN would pass through the clamp. 1.2 becomes
    // 1, and 0 / 0 becomes 0.
    const double shown = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    if (shown == fraction_)
        return;
    fraction_ = shown;
    update();
}

void StudioProgress::setTimes(double elapsed, double duration) {
    // The exact times are stored even when the text stays the same, so the numeric value keeps
    // moving between announcements.
    elapsed_ = elapsed;
    duration_ = duration;
    const QString text = timeText(elapsed, duration);
    // A tick adds 0.04 s while the text shows tenths, so two or three ticks often share one text.
    // Only a new text is announced; nothing is repainted, since painting depends on the fraction
    // alone.
    if (text == time_)
        return;
    time_ = text;
    // Sent after time_ has changed, so a listener that asks back gets the new text.
    QAccessibleValueChangeEvent event(this, time_);
    QAccessible::updateAccessibility(&event);
}

qreal StudioProgress::fillWidth() const {
    return width() * fraction_;
}

void StudioProgress::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track(rect());
    painter.setBrush(Theme::alpha(Qt::white, 0.24));
    painter.drawPath(roundedPath(track, -1));
    const qreal fill = fillWidth();
    if (fill <= 0)
        return;
    painter.setBrush(Theme::ice());
    painter.drawPath(roundedPath(QRectF(0, 0, fill, track.height()), -1));
}

// ---- StudioTime ----

StudioTime::StudioTime(QWidget* parent) : QWidget(parent) {
    installStudioAccessibility();
    setFixedHeight(rowHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StudioTime::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    // The width can change with the text, as from "9.9" to "10.0", and the bar beside it takes
    // what is left.
    updateGeometry();
    update();
}

QSize StudioTime::sizeHint() const {
    const QFontMetricsF metrics(timeFont());
    return {int(std::ceil(metrics.horizontalAdvance(text_))) + 1, rowHeight};
}

void StudioTime::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont face = timeFont();
    const QFontMetricsF metrics(face);
    painter.setFont(face);
    painter.setPen(palette().color(QPalette::WindowText));
    // Centred on the ink of the digits rather than the line box, which is a
    // little taller than the row.
    const qreal baseline = (height() + metrics.capHeight()) / 2.0;
    // The point is the left end of the baseline. In a row 14 high with capitals 9 high it lies at
    // 11.5, which leaves 2.5 px above and below the digits.
    painter.drawText(QPointF(0, baseline), text_);
}

// ---- StudioPlaybackView ----

StudioPlaybackView::StudioPlaybackView(PartnerSession* session, QWidget* parent) : QWidget(parent), model_(session) {
    installWindowAccessibility();
    installStudioAccessibility();
    // Coarse timers may drift by some percent of the interval; a precise one keeps the steps of
    // the moving figure even.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &StudioPlaybackView::tick);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(5);
    stage_ = new StudioStage(this);
    stack->addWidget(stage_);

    // The block under the scene keeps its height with or without a frame.
    below_ = new QWidget(this);
    // 30 + 4 + 14 = 48 px. The 4 has to equal the block's spacing set below.
    below_->setFixedHeight(lineHeight + 4 + rowHeight);
    auto* block = new QVBoxLayout(below_);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(4);
    line_ = new FitLabel(below_);
    line_->setObjectName(u"partner.studioLine"_s);
    line_->setTextFont(Theme::font(Theme::Text::body, QFont::Medium));
    line_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    line_->setFixedTextHeight(lineHeight);
    line_->setFixedHeight(lineHeight);
    line_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    block->addWidget(line_);
    row_ = new QWidget(below_);
    row_->setFixedHeight(rowHeight);
    auto* row = new QHBoxLayout(row_);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(10);
    progress_ = new StudioProgress(row_);
    time_ = new StudioTime(row_);
    row->addWidget(progress_, 1, Qt::AlignVCenter);
    row->addWidget(time_, 0, Qt::AlignVCenter);
    block->addWidget(row_);
    stack->addWidget(below_);

    // Comes last because tick writes to all the children made above. The view is not visible yet,
    // so this draws one frame and starts no clock.
    refresh();
}

bool StudioPlaybackView::reduceMotion() const {
    // The desktop is asked on each call, so a value is cached only once setReduceMotion has been
    // used.
    return reduceMotion_.value_or(Avatar::desktopReducesMotion());
}

void StudioPlaybackView::setReduceMotion(bool reduce) {
    reduceMotion_ = reduce;
    updateClock();
    tick();
}

void StudioPlaybackView::refresh() {
    updateClock();
    tick();
}

void StudioPlaybackView::updateClock() {
    const bool playing = model_ && model_->playback().studio() == PartnerSession::StudioState::playing;
    // isVisible is false while a parent is hidden too, so no timer runs for an unseen view;
    // showEvent starts it again.
    if (!playing || !isVisible()) {
        timer_.stop();
        return;
    }
    const int interval = reduceMotion() ? reducedInterval : playingInterval;
    // Starting a running timer begins its interval anew. Refreshes arriving faster than every 40
    // ms would then keep putting off the tick, so it is restarted only for another interval.
    if (!timer_.isActive() || timer_.interval() != interval)
        timer_.start(interval);
}

void StudioPlaybackView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateClock();
    tick();
}

void StudioPlaybackView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    timer_.stop();
}

void StudioPlaybackView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No real width equals -1, so the next fitLine is bound to measure again.
    fittedWidth_ = -1;
    tick();
}

void StudioPlaybackView::tick() {
    // The guarded pointer turns null when the session is destroyed; the clock stops and the last
    // picture stays.
    if (!model_) {
        timer_.stop();
        return;
    }
    PartnerSession& s = *model_;
    // One read of the frame for the whole drawing.
    frame_ = s.playback().studioFrame();
    const double elapsed = frame_ ? frame_->elapsed : 0;
    stage_->setScene(PelScene(PelPose::speak, elapsed, QString(), false, reduceMotion(), s.guideAvatar(), s.guideSky(),
                              frame_ ? frame_->level : 0.0, PelAttention::none));
    // Without a frame both rows are hidden and the figure rests at time 0 and level 0. The return
    // below leaves their old contents in place.
    line_->setVisible(frame_.has_value());
    row_->setVisible(frame_.has_value());
    if (!frame_)
        return;
    fitLine(s.playback().studioLine(frame_->elapsed, frame_->duration));
    // A duration of 0 gives a NaN or an infinity here, which setFraction shows as 0.
    progress_->setFraction(frame_->elapsed / frame_->duration);
    progress_->setTimes(frame_->elapsed, frame_->duration);
    if (const QString status = s.guideStatus(); progress_->accessibleName() != status)
        progress_->setAccessibleName(status);
    // Takes the text that setTimes has just made, so it must follow that call; bar and time then
    // agree.
    time_->setText(progress_->timeText());
}

// One line, shrunk to 90 % at most; a line that still does not fit takes
// two at the size that two lines fit the box at.
void StudioPlaybackView::fitLine(const QString& line) {
    // The label can still be 0 px wide before it is laid out; the fit gets at least 1.
    const int width = qMax(1, line_->width());
    // Set before the early return, so a change of palette shows even when line and width are the
    // same.
    line_->setColor(palette().color(QPalette::WindowText));
    if (line == fittedLine_ && width == fittedWidth_)
        return;
    fittedLine_ = line;
    fittedWidth_ = width;
    const QFont body = Theme::font(Theme::Text::body, QFont::Medium);
    // A trial that changes nothing on the label: cut tells whether the line overflows even at 90
    // %. For a width of 200, a line of 210 px fits at about 189, while one of 230 px still needs
    // about 207.
    const TextFit::Result single = TextFit::fit(line, body, width, 1, 0.9, TextFit::Cut::tail);
    if (!single.cut) {
        line_->setTextFont(body);
        line_->setMaxLines(1);
        line_->setMinScale(0.9);
    } else {
        QFont two = body;
        int size = body.pixelSize();
        // Goes down a pixel at a time until two line spacings fit into 30 px. With a spacing of
        // 1.2 times the size, 13 px needs 31.2 and 12 px needs 28.8, so 12 is taken. 9 is the
        // smallest size tried.
        for (; size > 8; --size) {
            two.setPixelSize(size);
            if (2 * QFontMetricsF(two).lineSpacing() <= lineHeight)
                break;
        }
        line_->setTextFont(two);
        line_->setMaxLines(2);
        // The size is already chosen for two lines, so the label must not shrink it further.
        line_->setMinScale(1.0);
    }
    line_->setText(line);
}
