/*
 * Shows the reader's state as a posed avatar and as a listen/stop button with a caption. Neither
 * widget subscribes to the reader: each copies its state when refresh() is called, so a change
 * stays unseen until the next call. Clicks go the other way, from the button straight to the
 * reader. Both classes keep a reference to the course context, which must outlive them.
 */
#include "window/gui/PersonaColumn.h"

#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "kit/gui/Controls.h"
#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "persona/gui/Avatar.h"
#include "window/gui/CourseContext.h"

PersonaFrame::PersonaFrame(const CourseContext& course, QWidget* parent) : QWidget(parent), course_(course) {
    avatar_ =
        new Avatar(PelPose::idle, QString(), false, PelAvatar::pel, PelSky::observatory, PelAttention::none, this);
    avatar_->setRoundedFrame(22, Theme::alpha(Qt::white, 0.13));
    // Mouse events over the picture reach the frame instead of the avatar.
    avatar_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Only the window's sky lies behind the picture: the avatar paints it
    // itself, so that a frame repaints nothing behind it.
    avatar_->setUnderlay(
        [this](QPainter& painter, const QRect& region) { course_.paintSky(painter, region, *avatar_); });
    // Never taller than the picture: spare height belongs to the layout.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int PersonaFrame::heightForWidth(int width) const {
    // Rounded to the nearest pixel: a width of 100 gives 57.14, hence 57.
    return int(std::lround(width / ratio));
}

QSize PersonaFrame::sizeHint() const {
    // 420 wide gives 240 high; the minimum of 140 gives 80.
    return {420, heightForWidth(420)};
}

QSize PersonaFrame::minimumSizeHint() const {
    return {140, heightForWidth(140)};
}

// Fits by width first and falls back to the height when that is too tall, then centres what is
// left. A frame of 420 by 200 would need 240, so the height becomes 200, the width 350, and the
// picture starts at x = 35.
QRect PersonaFrame::avatarRect() const {
    qreal w = width();
    qreal h = w / ratio;
    if (h > height()) {
        h = height();
        w = h * ratio;
    }
    return QRectF((width() - w) / 2.0, (height() - h) / 2.0, w, h).toRect();
}

void PersonaFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The avatar is in no layout, so its place has to be set here on each resize.
    avatar_->setGeometry(avatarRect());
}

// An active microphone wins over processing when both are reported. The pose depends on speech
// alone, so it can be combined with either.
void PersonaFrame::refresh() {
    const QuibReader& reader = course_.reader();
    PelAttention attention = PelAttention::none;
    if (reader.micActive())
        attention = PelAttention::listening;
    else if (reader.processing())
        attention = PelAttention::processing;
    const PelPose pose = reader.speaking() ? PelPose::speak : PelPose::idle;
    // The avatar is set again only when pose, cue or attention differs. The other arguments are
    // the same constants on each call and need no comparison.
    if (pose != avatar_->pose() || reader.cue() != avatar_->cue() || attention != avatar_->attention())
        avatar_->set(pose, reader.cue(), false, PelAvatar::pel, PelSky::observatory, attention);
}

Narration::Narration(const CourseContext& course, QWidget* parent) : QWidget(parent), course_(course) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(5);

    button_ = new CapsuleButton(this);
    button_->setObjectName(QStringLiteral("quib.listen"));
    button_->setTitleFont(Theme::font(Theme::Text::baseBold));
    button_->setPadding(18);
    button_->setButtonHeight(32);
    button_->setSymbolSize(18);
    // Outside the capsule, on the sky.
    button_->setFocusRingColor(Theme::focusRing());
    connect(button_, &QAbstractButton::clicked, this, [this] {
        // Acts by the state that was on show when the button was drawn.
        if (busy_)
            course_.reader().stopReading();
        else
            course_.reader().listen();
    });
    stack->addWidget(button_, 0, Qt::AlignHCenter);

    caption_ = new FitLabel(this);
    caption_->setObjectName(QStringLiteral("quib.caption"));
    caption_->setTextFont(Theme::font(Theme::Text::caption));
    caption_->setMaxLines(2);
    caption_->setMinScale(0.88);
    caption_->setCut(TextFit::Cut::head);
    caption_->setFixedTextHeight(34);
    caption_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    caption_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    stack->addWidget(caption_);
}

void Narration::refresh() {
    const QuibReader& reader = course_.reader();
    // Preparing counts as busy too, so the button already offers Stop before speech begins. The
    // click handler reads this stored value, which keeps its action in step with the title set
    // below.
    busy_ = reader.preparing() || reader.speaking();
    button_->setLeadingSymbol(busy_ ? QStringLiteral("stop.fill") : QStringLiteral("speaker.wave.2.fill"));
    button_->setTitle(busy_ ? course_.t(QStringLiteral("Stop"), QStringLiteral("Dừng"))
                            : course_.t(QStringLiteral("Listen"), QStringLiteral("Nghe")));
    button_->setColors(Theme::ink(), busy_ ? Theme::gold() : Theme::ice());

    // The first match wins: an unavailable voice hides the other messages, and preparing comes
    // before the spoken caption. When idle, an expanded question or a search hit changes the offer
    // from the lesson to the answer.
    QString text;
    if (reader.voiceUnavailable())
        text = course_.t(QStringLiteral("Voice unavailable on this computer."),
                         QStringLiteral("Máy tính này chưa có giọng đọc phù hợp."));
    else if (reader.preparing())
        text = course_.t(QStringLiteral("Preparing voice…"), QStringLiteral("Đang chuẩn bị…"));
    else if (reader.speaking())
        text = reader.caption();
    else if (reader.expanded().has_value() || reader.hit().has_value())
        text = course_.t(QStringLiteral("Read the answer"), QStringLiteral("Nghe câu trả lời"));
    else
        text = course_.t(QStringLiteral("Read the lesson"), QStringLiteral("Nghe bài học"));
    caption_->setText(text);
    // The colour follows busy_, not the message chosen above.
    caption_->setColor(busy_ ? QColor(Qt::white) : Theme::muted());

    // Hidden, with its caption, the whole block gives its place to the
    // lesson list below; a hidden button can neither be pressed nor reached
    // by assistive technology.
    const bool offered = reader.canListen();
    button_->setEnabled(offered);
    setVisible(offered);
}
