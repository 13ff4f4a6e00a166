/*
 * Builds the colours and paths the persona is drawn with and puts them on a surface through
 * PelContext, a small value holding a transform, a clip and a pixel ratio. Placing, scaling or
 * clipping returns an altered copy, while all copies share one painter or one bounds rectangle.
 * The painter's own transform and clip are set only just before a shape is drawn, so calls leave
 * no state to undo. Built on a rectangle instead of a painter, the same drawing calls paint
 * nothing and grow that rectangle to cover the shapes.
 */
#include "persona/gui/PelDraw.h"

#include <QBrush>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <map>

#include "kit/gui/Theme.h"

namespace Pel {

// Read from the theme at the first call and kept for the rest of the process.
const QColor& ice() {
    static const QColor colour = Theme::ice();
    return colour;
}

const QColor& gold() {
    static const QColor colour = Theme::gold();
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

// Replaces the alpha rather than scaling it: a half-transparent colour passed with 1 comes back
// opaque.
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

// Takes the centre and the full width and height, while rect and roundedRect take the top left
// corner.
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

// The control point comes last here, though quadTo wants it first. The path stays open.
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

// Four tips joined by curves whose control point is the centre, which pulls the sides inwards. It
// is 2 high and 1.64 wide.
QPainterPath unitStar() {
    QPainterPath star(QPointF(0, -1));
    star.quadTo(QPointF(0, 0), QPointF(0.82, 0));
    star.quadTo(QPointF(0, 0), QPointF(0, 1));
    star.quadTo(QPointF(0, 0), QPointF(-0.82, 0));
    star.quadTo(QPointF(0, 0), QPointF(0, -1));
    return star;
}

// The scale the raster engine flattens curves for: its own measure of how
// much a transform enlarges, taken from rows or columns as it does.
double flatteningScale(const QTransform& m) {
    if (m.type() <= QTransform::TxTranslate)
        return 1;
    if (m.type() == QTransform::TxScale)
        return std::max(std::abs(m.m11()), std::abs(m.m22()));
    // Of the two pairs of squared lengths, the one that differs more tells the stretch. A 3 by 1
    // stretch then turned by 45 degrees gives x1 = y1 = 5 but x2 = 9 and y2 = 1, so the scale is 3
    // and not 2.24.
    const double x1 = m.m11() * m.m11() + m.m21() * m.m21();
    const double y1 = m.m12() * m.m12() + m.m22() * m.m22();
    const double x2 = m.m11() * m.m11() + m.m12() * m.m12();
    const double y2 = m.m21() * m.m21() + m.m22() * m.m22();
    return std::abs(x1 - y1) > std::abs(x2 - y2) ? std::sqrt(std::max(x1, y1)) : std::sqrt(std::max(x2, y2));
}

struct Cubic {
    double x1, y1, x2, y2, x3, y3, x4, y4;
};

// Splits a curve into lines the way the raster engine does before it fills
// (the same tests and halvings, in the path's own coordinates), so that the
// lines fill to the very pixels the curve would.
void flatten(const Cubic& curve, double threshold, QPainterPath& lines) {
    // Ten places are enough: a split takes one from the level and adds one to top, so level plus
    // top never exceeds 9, and at level 0 the curve is no longer split. One curve gives at most
    // 512 lines.
    std::array<Cubic, 10> stack;
    std::array<int, 10> levels;
    stack[0] = curve;
    levels[0] = 9;
    int top = 0;
    while (top >= 0) {
        Cubic* b = &stack[top];
        const double dy = b->y4 - b->y1;
        const double dx = b->x4 - b->x1;
        double l = std::abs(dx) + std::abs(dy);
        double d;
        if (l > 1.) {
            // The cross products are the control points' distances from the chord times its
            // length, hence the test against threshold * l.
            d = std::abs(dx * (b->y1 - b->y2) - dy * (b->x1 - b->x2)) +
                std::abs(dx * (b->y1 - b->y3) - dy * (b->x1 - b->x3));
        } else {
            // With a chord this short the cross products say little, and nothing at all when both
            // ends meet, so the control points' distances from the start count instead.
            d = std::abs(b->x1 - b->x2) + std::abs(b->y1 - b->y2) + std::abs(b->x1 - b->x3) + std::abs(b->y1 - b->y3);
            l = 1.;
        }
        if (d < threshold * l || levels[top] == 0) {
            lines.lineTo(b->x4, b->y4);
            --top;
            continue;
        }
        const Cubic c = *b;
        const double x12 = (c.x1 + c.x2) * .5, y12 = (c.y1 + c.y2) * .5;
        const double x23 = (c.x2 + c.x3) * .5, y23 = (c.y2 + c.y3) * .5;
        const double x34 = (c.x3 + c.x4) * .5, y34 = (c.y3 + c.y4) * .5;
        const double xa = (x12 + x23) * .5, ya = (y12 + y23) * .5;
        const double xb = (x23 + x34) * .5, yb = (y23 + y34) * .5;
        const double xm = (xa + xb) * .5, ym = (ya + yb) * .5;
        // The first half goes on top and is finished before the second, so the lines come out in
        // path order.
        b[1] = {c.x1, c.y1, x12, y12, xa, ya, xm, ym};
        b[0] = {xm, ym, xb, yb, x34, y34, c.x4, c.y4};
        levels[top + 1] = --levels[top];
        ++top;
    }
}

QPainterPath flattened(const QPainterPath& path, double threshold) {
    QPainterPath lines;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            lines.moveTo(e.x, e.y);
        } else if (e.isLineTo()) {
            lines.lineTo(e.x, e.y);
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            // A cubic takes three elements, two control points and the end; its start is the
            // element before them.
            const QPainterPath::Element from = path.elementAt(i - 1);
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element to = path.elementAt(i + 2);
            flatten({from.x, from.y, e.x, e.y, c2.x, c2.y, to.x, to.y}, threshold, lines);
            i += 2;
        }
    }
    return lines;
}

// Spaces the colours evenly: five land at 0, 0.25, 0.5, 0.75 and 1. A single colour goes to 0,
// which avoids dividing by zero.
void spread(QGradient& gradient, const QList<QColor>& colours) {
    const qsizetype n = colours.size();
    for (qsizetype i = 0; i < n; ++i)
        gradient.setColorAt(n == 1 ? 0.0 : double(i) / double(n - 1), colours[i]);
}

}  // namespace

PelContext::PelContext(QPainter& painter)
    : painter_(&painter),
      transform_(painter.worldTransform()),
      ratio_(painter.device() ? painter.device()->devicePixelRatio() : 1.0) {
    // The clip is kept with the transform already applied, so it stays put when copies move.
    if (painter.hasClipping())
        clip_ = std::make_shared<const QPainterPath>(painter.worldTransform().map(painter.clipPath()));
}

// The rectangle is added to, not reset, and must outlive this context and its copies.
PelContext::PelContext(QRectF& bounds, const QTransform& transform, qreal ratio)
    : bounds_(&bounds), transform_(transform), ratio_(ratio) {}

void PelContext::measure(const QRectF& local) const {
    if (!transform_.isInvertible())
        return;
    QRectF device = transform_.mapRect(local);
    // Only the clip's bounding box counts, so the result can be larger than what would show.
    if (clip_)
        device &= clip_->boundingRect();
    if (!device.isEmpty())
        *bounds_ |= device;
}

PelContext PelContext::placed(double x, double y, double angle, double mirror) const {
    PelContext copy = *this;
    // Qt applies the last call first: a point is turned, then mirrored, then moved. With angle 90
    // and mirror -1, (0, 1) turns to (-1, 0), flips to (1, 0) and lands at (x + 1, y).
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
    // Clips nest: a copy can narrow the area it inherits but not widen it.
    copy.clip_ = std::make_shared<const QPainterPath>(clip_ ? clip_->intersected(device) : device);
    return copy;
}

PelContext PelContext::onGrid(int grid) const {
    // Snaps the origin to steps of 1/grid of a physical pixel. With grid 4 and ratio 2, an origin
    // at 10.3 is 20.6 pixels, rounds to 20.5 and shifts by -0.05. Grid must not be 0.
    const QPointF origin = transform_.map(QPointF(0, 0)) * ratio_;
    const QPointF snapped(std::round(origin.x() * grid) / grid, std::round(origin.y() * grid) / grid);
    const QPointF shift = (snapped - origin) / ratio_;
    PelContext copy = *this;
    // Multiplied on the right, so the shift applies after any scale or turn and keeps its size.
    copy.transform_ *= QTransform::fromTranslate(shift.x(), shift.y());
    return copy;
}

// Fits the 420 by 240 scene in, centred and undistorted, and changes this context itself. A size
// of 840 by 600 gives scale 2 and a top margin of 60.
void PelContext::fitScene(QSizeF size) {
    const double s = std::min(size.width() / 420.0, size.height() / 240.0);
    transform_.translate((size.width() - 420.0 * s) / 2, (size.height() - 240.0 * s) / 2);
    transform_.scale(s, s);
}

bool PelContext::prepare() const {
    if (!transform_.isInvertible())
        return false;  // a shape scaled to nothing shows nothing
    if (clip_) {
        // setClipPath reads its path through the current transform, and this clip is already
        // mapped, so the transform must be the identity until it is set.
        painter_->setWorldTransform(QTransform());
        painter_->setClipPath(*clip_);
    } else if (painter_->hasClipping()) {
        // Another context on the same painter may have left its clip behind.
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
    // With the winding rule, overlapping parts that run the same way stay filled instead of
    // cutting holes.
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
        // Round caps and joins reach half the width beyond the path.
        measure(path.controlPointRect().adjusted(-width / 2, -width / 2, width / 2, width / 2));
        return;
    }
    if (prepare())
        painter_->strokePath(path, pen);
}

void PelContext::shade(const QPainterPath& path, const QList<QColor>& colours, double tilt) const {
    const QRectF box = path.boundingRect();
    // Tilt is a share of the width: 0 runs straight down, 0.5 from the top left corner to the
    // bottom right.
    QLinearGradient gradient(box.center().x() - tilt * box.width(), box.top(), box.center().x() + tilt * box.width(),
                             box.bottom());
    spread(gradient, colours);
    fill(path, gradient);
}

void PelContext::glow(double x, double y, double radius, const QColor& colour) const {
    QRadialGradient gradient(QPointF(x, y), radius);
    gradient.setColorAt(0, colour);
    // Fades to the same colour at alpha 0, so the oval shows no edge.
    gradient.setColorAt(1, Pel::at(colour, 0));
    fill(Pel::oval(x, y, 2 * radius, 2 * radius), gradient);
}

// The painter flattens a curve in the path's own coordinates, finer as the
// transform enlarges it: a unit shape blown up to a jewel or a spark comes
// out in hundreds of lines, each frame. Kept flattened per scale, the same
// lines fill the same pixels for a fraction of the work.
QPainterPath PelContext::unit(Unit shape) const {
    static const QPainterPath star = unitStar();
    static const QPainterPath circle = Pel::oval(0, 0, 2, 2);
    const QPainterPath& curved = shape == Unit::star ? star : circle;
    // Measuring needs only the outline's extent, which the curves give.
    if (!painter_ || !painter_->device())
        return curved;
    QTransform device = transform_;
    if (ratio_ != 1)
        device *= QTransform::fromScale(ratio_, ratio_);
    const double scale = flatteningScale(device);
    // A quarter is the tolerance at scale 1; enlarged 40 times it becomes 0.00625.
    const double threshold = scale == 0 ? 0.25 : 0.25 / scale;
    // Each thread keeps its own: the figure's pictures are drawn on workers.
    thread_local std::map<std::pair<Unit, double>, QPainterPath> kept;
    const auto key = std::make_pair(shape, threshold);
    auto found = kept.find(key);
    if (found == kept.end()) {
        // A shape that keeps changing size adds an entry for each new scale, so the store is
        // emptied at 256. Callers hold their own copy of the path.
        if (kept.size() >= 256)
            kept.clear();
        found = kept.emplace(key, flattened(curved, threshold)).first;
    }
    return found->second;
}

void PelContext::jewel(double x, double y, double width, double height, const QList<QColor>& colours) const {
    const PelContext unit = placed(x, y).scaled(width / 2, height / 2);
    // The centre lies up and to the left, about 0.58 from the middle, so a radius of 1.58 puts the
    // last colour at the farthest point of the rim. The gradient stretches with the oval.
    QRadialGradient gradient(QPointF(-0.32, -0.48), 1.58);
    spread(gradient, colours);
    unit.fill(unit.unit(Unit::circle), gradient);
}

// Size is the distance from the centre to the top tip: 10 gives a star 20 high and 16.4 wide.
void PelContext::spark(double x, double y, double size, const QColor& colour) const {
    const PelContext unit = placed(x, y).scaled(size, size);
    unit.paint(unit.unit(Unit::star), colour);
}
