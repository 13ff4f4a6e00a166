#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <memory>

#include "kit/gui/Colour.h"
#include "persona/PelEnums.h"

class QPainter;

// The persona's palette (its ice and gold are the kit's) and path builders.
namespace Pel {

const QColor& ice();
const QColor& gold();
const QColor& ink();
const QList<QColor>& pearl();
const QList<QColor>& brass();

// `colour` at opacity `alpha`.
QColor at(const QColor& colour, double alpha);

QColor accentColor(PelPose pose);

QPointF pt(double x, double y);
QPainterPath oval(double cx, double cy, double width, double height);
QPainterPath polygon(const QList<QPointF>& points);
QPainterPath curve(QPointF start, QPointF end, QPointF control);
QPainterPath rect(double x, double y, double width, double height);
QPainterPath roundedRect(double x, double y, double width, double height, double radius);

}  // namespace Pel

// The immediate-mode context the persona is drawn through: a transform and
// an optional clip over one painter. A copy carries its own transform and
// clip; every copy paints onto the same canvas. Drawing sets the painter's
// transform and clip to the context's, so a caller that goes on using the
// painter saves and restores it around the drawing.
class PelContext {
public:
    explicit PelContext(QPainter& painter);
    // Paints nothing: what would be painted through it or its copies grows
    // `bounds` (an over-estimate, in the coordinates the transform maps to,
    // which `ratio` turns into device pixels).
    PelContext(QRectF& bounds, const QTransform& transform, qreal ratio = 1);

    // Translated by (x, y), then scaled by (mirror, 1), then rotated by the
    // angle in degrees (clockwise on screen unless mirrored).
    PelContext placed(double x, double y, double angle = 0, double mirror = 1) const;
    PelContext scaled(double sx, double sy) const;
    // Clipped further to the path, given in this context's coordinates.
    PelContext clipped(const QPainterPath& path) const;
    // Moved by at most half a 1/grid of a device pixel, so that its origin
    // lies on that grid.
    PelContext onGrid(int grid) const;

    // Fits the 420 x 240 design space into a canvas of that size, centred.
    void fitScene(QSizeF size);

    void paint(const QPainterPath& path, const QColor& colour) const;
    void line(const QPainterPath& path, const QColor& colour, double width = 1) const;
    void shade(const QPainterPath& path, const QList<QColor>& colours, double tilt = 0) const;
    void glow(double x, double y, double radius, const QColor& colour) const;
    void jewel(double x, double y, double width, double height, const QList<QColor>& colours = Pel::pearl()) const;
    void spark(double x, double y, double size, const QColor& colour) const;

    const QTransform& transform() const { return transform_; }

private:
    // Sets the painter's transform and clip to this context's.
    bool prepare() const;
    // Grows the measured bounds by a local rectangle.
    void measure(const QRectF& local) const;
    // The unit star or circle as the painter would flatten it at this
    // context's scale, kept from one call to the next.
    enum class Unit { star, circle };
    QPainterPath unit(Unit shape) const;
    void fill(const QPainterPath& path, const QBrush& brush) const;

    QPainter* painter_ = nullptr;
    QRectF* bounds_ = nullptr;
    QTransform transform_;
    qreal ratio_ = 1;  // device pixels per unit the transform maps to
    // In device coordinates; shared by the copies that carry it.
    std::shared_ptr<const QPainterPath> clip_;
};
