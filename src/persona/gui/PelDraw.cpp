#include "persona/gui/PelDraw.h"

#include <QBrush>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QRadialGradient>

QColor rgb(quint32 hex) {
    return QColor(int((hex >> 16) & 0xFF), int((hex >> 8) & 0xFF), int(hex & 0xFF));
}

namespace Pel {

const QColor& ice() {
    static const QColor colour = rgb(0x72FFFF);
    return colour;
}

const QColor& gold() {
    static const QColor colour = rgb(0xFFCB56);
    return colour;
}

const QColor& ink() {
    static const QColor colour = rgb(0x07132C);
    return colour;
}

const QList<QColor>& pearl() {
    static const QList<QColor> colours{rgb(0xFFFFFF), rgb(0xE0F9FF), rgb(0x8CAECF), rgb(0x49639B), ice()};
    return colours;
}

const QList<QColor>& brass() {
    static const QList<QColor> colours{rgb(0xFFFBD0), gold(), rgb(0xA85522), rgb(0xFFDF86)};
    return colours;
}

QColor at(const QColor& colour, double alpha) {
    QColor result = colour;
    result.setAlphaF(float(alpha));
    return result;
}

QColor accentColor(PelPose pose) {
    return rgb(accent(pose));
}

QPointF pt(double x, double y) {
    return {x, y};
}

QPainterPath oval(double cx, double cy, double width, double height) {
    QPainterPath path;
    path.addEllipse(QRectF(cx - width / 2, cy - height / 2, width, height));
    return path;
}

QPainterPath polygon(const QList<QPointF>& points) {
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    path.closeSubpath();
    return path;
}

QPainterPath curve(QPointF start, QPointF end, QPointF control) {
    QPainterPath path(start);
    path.quadTo(control, end);
    return path;
}

QPainterPath rect(double x, double y, double width, double height) {
    QPainterPath path;
    path.addRect(QRectF(x, y, width, height));
    return path;
}

QPainterPath roundedRect(double x, double y, double width, double height, double radius) {
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, width, height), radius, radius);
    return path;
}

}  // namespace Pel

namespace {

void spread(QGradient& gradient, const QList<QColor>& colours) {
    const qsizetype n = colours.size();
    for (qsizetype i = 0; i < n; ++i)
        gradient.setColorAt(n == 1 ? 0.0 : double(i) / double(n - 1), colours[i]);
}

}  // namespace

PelContext::PelContext(QPainter& painter) : painter_(&painter), transform_(painter.worldTransform()) {
    if (painter.hasClipping())
        clip_ = std::make_shared<const QPainterPath>(painter.worldTransform().map(painter.clipPath()));
}

PelContext::PelContext(QRectF& bounds, const QTransform& transform) : bounds_(&bounds), transform_(transform) {}

void PelContext::measure(const QRectF& local) const {
    if (!transform_.isInvertible())
        return;
    QRectF device = transform_.mapRect(local);
    if (clip_)
        device &= clip_->boundingRect();
    if (!device.isEmpty())
        *bounds_ |= device;
}

PelContext PelContext::placed(double x, double y, double angle, double mirror) const {
    PelContext copy = *this;
    copy.transform_.translate(x, y);
    copy.transform_.scale(mirror, 1);
    copy.transform_.rotate(angle);
    return copy;
}

PelContext PelContext::scaled(double sx, double sy) const {
    PelContext copy = *this;
    copy.transform_.scale(sx, sy);
    return copy;
}

PelContext PelContext::clipped(const QPainterPath& path) const {
    PelContext copy = *this;
    QPainterPath device = transform_.map(path);
    device.setFillRule(Qt::WindingFill);
    copy.clip_ = std::make_shared<const QPainterPath>(clip_ ? clip_->intersected(device) : device);
    return copy;
}

void PelContext::fitScene(QSizeF size) {
    const double s = std::min(size.width() / 420.0, size.height() / 240.0);
    transform_.translate((size.width() - 420.0 * s) / 2, (size.height() - 240.0 * s) / 2);
    transform_.scale(s, s);
}

bool PelContext::prepare() const {
    if (!transform_.isInvertible())
        return false;  // a shape scaled to nothing shows nothing
    if (clip_) {
        painter_->setWorldTransform(QTransform());
        painter_->setClipPath(*clip_);
    } else if (painter_->hasClipping()) {
        painter_->setClipping(false);
    }
    painter_->setWorldTransform(transform_);
    return true;
}

void PelContext::fill(const QPainterPath& path, const QBrush& brush) const {
    if (bounds_) {
        measure(path.controlPointRect());
        return;
    }
    if (!prepare())
        return;
    QPainterPath winding = path;
    winding.setFillRule(Qt::WindingFill);
    painter_->fillPath(winding, brush);
}

void PelContext::paint(const QPainterPath& path, const QColor& colour) const {
    fill(path, colour);
}

void PelContext::line(const QPainterPath& path, const QColor& colour, double width) const {
    QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Qt measures the limit from the join point, half the usual miter length:
    // 5 here is the customary ratio of 10.
    pen.setMiterLimit(5);
    if (bounds_) {
        measure(path.controlPointRect().adjusted(-width / 2, -width / 2, width / 2, width / 2));
        return;
    }
    if (prepare())
        painter_->strokePath(path, pen);
}

void PelContext::shade(const QPainterPath& path, const QList<QColor>& colours, double tilt) const {
    const QRectF box = path.boundingRect();
    QLinearGradient gradient(box.center().x() - tilt * box.width(), box.top(), box.center().x() + tilt * box.width(),
                             box.bottom());
    spread(gradient, colours);
    fill(path, gradient);
}

void PelContext::glow(double x, double y, double radius, const QColor& colour) const {
    QRadialGradient gradient(QPointF(x, y), radius);
    gradient.setColorAt(0, colour);
    gradient.setColorAt(1, Pel::at(colour, 0));
    fill(Pel::oval(x, y, 2 * radius, 2 * radius), gradient);
}

void PelContext::jewel(double x, double y, double width, double height, const QList<QColor>& colours) const {
    const PelContext unit = placed(x, y).scaled(width / 2, height / 2);
    QRadialGradient gradient(QPointF(-0.32, -0.48), 1.58);
    spread(gradient, colours);
    unit.fill(Pel::oval(0, 0, 2, 2), gradient);
}

void PelContext::spark(double x, double y, double size, const QColor& colour) const {
    const PelContext unit = placed(x, y).scaled(size, size);
    QPainterPath star(QPointF(0, -1));
    star.quadTo(QPointF(0, 0), QPointF(0.82, 0));
    star.quadTo(QPointF(0, 0), QPointF(0, 1));
    star.quadTo(QPointF(0, 0), QPointF(-0.82, 0));
    star.quadTo(QPointF(0, 0), QPointF(0, -1));
    unit.paint(star, colour);
}
