#include "persona/gui/Avatar.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDir>
#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <chrono>
#include <memory>

#include "kit/gui/Controls.h"

namespace {

// Seconds on the steady clock; wall-clock jumps never move the persona.
double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Long enough before any steady instant that an animation started then has
// long finished.
constexpr double distantPast = -1.0e9;

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString portalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString interfaceGroup = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");

// Only an existing session bus: connecting without one could launch a bus.
bool haveSessionBus() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("bus")));
}

std::optional<bool> animationsFrom(QVariant value) {
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    if (value.metaType() != QMetaType::fromType<bool>())
        return std::nullopt;
    return value.toBool();
}

// The desktop's animation setting as last heard; motion stays on until the
// portal says otherwise.
bool& desktopReducesMotion() {
    static bool reduce = false;
    return reduce;
}

// Asks the portal once per process without waiting for it, so that no frame
// waits on the bus: an answer within 250 ms reaches every avatar as a change
// of the setting would; without one, motion stays on.
void askDesktopOnce() {
    static bool asked = false;
    if (asked)
        return;
    asked = true;
    if (!haveSessionBus())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage read =
        QDBusMessage::createMethodCall(portalService, portalPath, portalSettings, QStringLiteral("Read"));
    read << interfaceGroup << animationsKey;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read, 250), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [](QDBusPendingCallWatcher* answer) {
        answer->deleteLater();
        const QDBusMessage reply = answer->reply();
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return;
        const std::optional<bool> animations = animationsFrom(reply.arguments().first());
        if (!animations)
            return;
        desktopReducesMotion() = !*animations;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* avatar = qobject_cast<Avatar*>(widget))
                QMetaObject::invokeMethod(avatar, "desktopSettingChanged", Q_ARG(QString, interfaceGroup),
                                          Q_ARG(QString, animationsKey),
                                          Q_ARG(QDBusVariant, QDBusVariant(*animations)));
    });
}

// Two scenes that draw the same picture.
bool samePicture(const PelScene& a, const PelScene& b) {
    return a.pose == b.pose && a.speechCue == b.speechCue && a.solved == b.solved && a.reduceMotion == b.reduceMotion &&
           a.avatar == b.avatar && a.sky == b.sky && a.studioLevel == b.studioLevel && a.attention == b.attention &&
           a.frame().t == b.frame().t && a.celebrates() == b.celebrates();
}

// Draws `picture` through a rounded rectangle of that size and strokes the
// hairline along it.
void paintThroughFrame(QPainter& painter, const QImage& picture, QSizeF size, qreal radius, const QColor& border) {
    const QRectF shape(QPointF(0, 0), size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A brush of the picture filled through the rounded path gives smooth
    // corners, which a clip region would not. The brush lays the picture at
    // its own device-pixel ratio already.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(picture));
    painter.drawPath(roundedPath(shape, radius));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(border, 1.0));
    painter.drawPath(roundedPath(shape.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5));
    painter.restore();
}

QImage transparentImage(QSize size, qreal ratio) {
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

bool Avatar::desktopReducesMotion() {
    askDesktopOnce();
    return ::desktopReducesMotion();
}

Avatar::Avatar(PelPose pose, const QString& cue, bool solved, PelAvatar avatar, PelSky sky, PelAttention attention,
               QWidget* parent)
    : QWidget(parent),
      pose_(pose),
      cue_(cue),
      solved_(solved),
      avatar_(avatar),
      sky_(sky),
      attention_(attention),
      reduceMotion_(::desktopReducesMotion()),
      began_(now()),
      acceptedAt_(distantPast),
      shown_(pose, 0, cue, solved, reduceMotion_, avatar, sky, std::nullopt, attention) {
    static const bool factoryInstalled = [] {
        // Decoration: assistive technology is told there is nothing here
        // to read or press.
        hideFromAssistiveTechnology(Avatar::staticMetaObject);
        // Known by name before the slot is connected to the bus.
        qRegisterMetaType<QDBusVariant>();
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(frameInterval);
    connect(&timer_, &QTimer::timeout, this, &Avatar::tick);

    if (haveSessionBus()) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected())
            bus.connect(portalService, portalPath, portalSettings, QStringLiteral("SettingChanged"), this,
                        SLOT(desktopSettingChanged(QString, QString, QDBusVariant)));
    }
    askDesktopOnce();
}

void Avatar::set(PelPose pose, const QString& cue, bool solved, PelAvatar avatar, PelSky sky, PelAttention attention) {
    if (pose != pose_)
        began_ = now();
    if (attention != attention_)
        began_ = now();
    if (solved != solved_)
        acceptedAt_ = solved ? now() : distantPast;
    pose_ = pose;
    cue_ = cue;
    solved_ = solved;
    avatar_ = avatar;
    sky_ = sky;
    attention_ = attention;
    refreshClock(isVisible());
    showNow();
}

void Avatar::setReduceMotion(bool reduce) {
    motionOverridden_ = true;
    reduceMotion_ = reduce;
    refreshClock(isVisible());
    showNow();
}

void Avatar::desktopSettingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
    if (group != interfaceGroup || key != animationsKey)
        return;
    const std::optional<bool> animations = animationsFrom(value.variant());
    if (!animations)
        return;
    ::desktopReducesMotion() = !*animations;
    if (motionOverridden_)
        return;
    reduceMotion_ = !*animations;
    refreshClock(isVisible());
    showNow();
}

PelScene Avatar::scene() const {
    const double start = pose_ == PelPose::solved ? acceptedAt_ : began_;
    return PelScene(pose_, now() - start, cue_, solved_, reduceMotion_, avatar_, sky_, std::nullopt, attention_);
}

void Avatar::refreshClock(bool visible) {
    const bool moving = visible && !reduceMotion_ && pose_ != PelPose::paused;
    if (moving && !timer_.isActive())
        timer_.start();
    else if (!moving)
        timer_.stop();
}

void Avatar::setRoundedFrame(qreal radius, const QColor& border) {
    radius_ = radius;
    border_ = border;
    borderImage_ = QImage();
    update();
}

void Avatar::showNow() {
    shown_ = scene();
    // Only an avatar on screen has its figure kept.
    shownBounds_ = isVisible() ? figure_.bounds(shown_, QSizeF(size()), devicePixelRatioF()) : QRectF(rect());
    update();
}

// Repaints what moved since the last frame: the figure's rectangle then and
// now, never the backdrop around it or the window behind.
void Avatar::tick() {
    const PelScene next = scene();
    if (samePicture(next, shown_))
        return;
    const QRectF bounds = figure_.bounds(next, QSizeF(size()), devicePixelRatioF());
    const QRect changed = (shownBounds_ | bounds).toAlignedRect() & rect();
    shown_ = next;
    shownBounds_ = bounds;
    if (!changed.isEmpty())
        update(changed);
}

void Avatar::setUnderlay(Underlay underlay) {
    underlay_ = std::move(underlay);
    setAttribute(Qt::WA_OpaquePaintEvent, bool(underlay_));
    update();
}

void Avatar::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (underlay_) {
        painter.save();
        underlay_(painter, event->rect());
        painter.restore();
    }
    if (paintPrepared(painter))
        return;
    paintScene(painter, event->rect());
}

void Avatar::paintScene(QPainter& painter, const QRect& region) {
    if (radius_ > 0 && reachesCorner(region)) {
        const qreal ratio = devicePixelRatioF();
        QImage picture(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter canvas(&picture);
        shown_.render(canvas, QSizeF(size()), &layer_, &figure_);
        canvas.end();
        paintFramed(painter, picture);
        return;
    }
    shown_.render(painter, QSizeF(size()), &layer_, &figure_);
    if (radius_ > 0)
        paintBorder(painter, region);
}

bool Avatar::reachesCorner(const QRect& region) const {
    const int corner = qCeil(radius_) + 1;
    for (const QRect& square :
         {QRect(0, 0, corner, corner), QRect(width() - corner, 0, corner, corner),
          QRect(0, height() - corner, corner, corner), QRect(width() - corner, height() - corner, corner, corner)})
        if (region.intersects(square))
            return true;
    return false;
}

void Avatar::paintFramed(QPainter& painter, const QImage& picture) {
    paintThroughFrame(painter, picture, QSizeF(size()), radius_, border_);
}

// The hairline where the region meets the edges, from a kept picture of it.
void Avatar::paintBorder(QPainter& painter, const QRect& region) {
    const qreal ratio = devicePixelRatioF();
    if (borderImage_.size() != size() * ratio || borderImage_.devicePixelRatio() != ratio) {
        borderImage_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        borderImage_.setDevicePixelRatio(ratio);
        borderImage_.fill(Qt::transparent);
        QPainter hairline(&borderImage_);
        hairline.setRenderHint(QPainter::Antialiasing);
        hairline.setPen(QPen(border_, 1.0));
        hairline.drawPath(
            roundedPath(QRectF(QPointF(0, 0), QSizeF(size())).adjusted(0.5, 0.5, -0.5, -0.5), radius_ - 0.5));
    }
    for (const QRect& band : {QRect(0, 0, width(), 2), QRect(0, height() - 2, width(), 2), QRect(0, 0, 2, height()),
                              QRect(width() - 2, 0, 2, height())}) {
        const QRect part = band & region;
        if (!part.isEmpty())
            painter.drawImage(part, borderImage_, QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
    }
}

void Avatar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only an avatar about to be seen: a page the window does not show
    // draws nothing.
    if (!painted_ && isVisibleTo(window()))
        prepareFirstFrame();
}

void Avatar::prepareFirstFrame() {
    if (size().isEmpty())
        return;
    // The backdrop and the figure are drawn at once on two workers, and a
    // third lays the figure on the backdrop and the picture through the
    // rounded frame: the first paint only copies it. Everything they read is
    // copied here; they touch no widget.
    const Prepared what{scene(), size(), devicePixelRatioF(), radius_, border_, {}, {}};
    struct Backdrop {
        QImage image;
        PelStageLayer layer;
    };
    Ahead<Backdrop> backdrop([what] {
        Backdrop drawn{transparentImage(what.size, what.ratio), {}};
        QPainter painter(&drawn.image);
        drawn.layer.draw(painter, what.scene.stage(), QSizeF(what.size));
        painter.end();
        return drawn;
    });
    backdrop.startIn();
    Ahead<QImage> figure([what] {
        QImage image = transparentImage(what.size, what.ratio);
        QPainter painter(&image);
        what.scene.renderFigure(painter, QSizeF(what.size));
        painter.end();
        return image;
    });
    figure.startIn();
    prepared_ = Ahead<Prepared>([what, backdrop, figure]() mutable {
        Backdrop drawn = backdrop.take();
        QPainter painter(&drawn.image);
        painter.drawImage(QPointF(0, 0), figure.take());
        painter.end();
        Prepared prepared = what;
        prepared.layer = std::move(drawn.layer);
        if (prepared.radius > 0) {
            prepared.image = transparentImage(prepared.size, prepared.ratio);
            QPainter framed(&prepared.image);
            paintThroughFrame(framed, drawn.image, QSizeF(prepared.size), prepared.radius, prepared.border);
        } else {
            prepared.image = std::move(drawn.image);
        }
        return prepared;
    });
    prepared_.startIn();
}

// Draws the prepared first frame when it shows what the avatar would draw
// now, give or take the instant of the motion.
bool Avatar::paintPrepared(QPainter& painter) {
    painted_ = true;
    if (!prepared_.pending())
        return false;
    Prepared prepared = prepared_.take();
    const PelScene now = scene();
    const PelScene& then = prepared.scene;
    const bool same = then.pose == now.pose && then.speechCue == now.speechCue && then.solved == now.solved &&
                      then.reduceMotion == now.reduceMotion && then.avatar == now.avatar && then.sky == now.sky &&
                      then.studioLevel == now.studioLevel && then.attention == now.attention &&
                      prepared.size == size() && prepared.ratio == painter.device()->devicePixelRatioF() &&
                      prepared.radius == radius_ && prepared.border == border_;
    if (!same)
        return false;
    painter.drawImage(QPointF(0, 0), prepared.image);
    layer_ = std::move(prepared.layer);
    shown_ = then;
    shownBounds_ = QRectF(rect());
    return true;
}

void Avatar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refreshClock(true);
    shown_ = scene();
    shownBounds_ = QRectF(rect());
}

void Avatar::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    refreshClock(false);
    // Megabytes for a figure nobody sees; drawn again when shown.
    figure_.clear();
}
