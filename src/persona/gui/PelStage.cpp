/*
 * Paints the backdrop and keeps a picture of it for reuse. PelStage::render() fits the design
 * space into the given size and hands over to observatory(), which layers sky, far island, near
 * island and, once solved, the bridge between them. The picture depends only on the stage's values
 * and the size, not on time, which is what lets PelStageLayer::draw() reuse one image until stage,
 * size or pixel ratio changes.
 */
#include "persona/gui/PelStage.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>
#include <numbers>

using namespace Pel;

namespace {

const QColor& white() {
    static const QColor colour = rgb(0xFFFFFF);
    return colour;
}

QPainterPath segment(QPointF from, QPointF to) {
    QPainterPath path(from);
    path.lineTo(to);
    return path;
}

}  // namespace

void PelStage::render(QPainter& painter, QSizeF size) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    PelContext context(painter);
    context.fitScene(size);
    observatory(context);
    painter.restore();
}

// Runs for every sky: the value of sky only selects the background and whether the far island
// carries a dome. The order is from back to front, so the near island may cover what lies behind
// it.
void PelStage::observatory(const PelContext& context) const {
    if (sky == PelSky::observatory)
        stars(context);
    else if (sky == PelSky::aurora)
        aurora(context);

    const PelContext far = context.placed(360, 176);
    island(far, 46);
    if (sky == PelSky::observatory)
        dome(far);

    const PelContext near = context.placed(190, 194);
    island(near, 94);
    const QColor accent = accentColor(pose);
    near.paint(oval(0, 0, 116, 21), at(ink(), 0.74));
    near.line(oval(0, 0, 120, 22), accent, 1.3);
    near.line(oval(0, 0, 146, 29), at(ice(), 0.4));
    // Squeezing y to 0.18 flattens the round glow into an ellipse that lies on the island's top.
    near.scaled(1, 0.18).glow(0, 0, 60, at(accent, 0.72));

    if (solved)
        bridge(context);
}

void PelStage::stars(const PelContext& context) const {
    context.glow(192, 119, 120, at(rgb(0x3367BB), 0.63));
    context.glow(325, 140, 96, at(rgb(0x106E91), 0.48));

    // The remainders scatter the stars in a fixed pattern, so each redraw gives the same sky. For
    // i 1, x is 173 + 3 = 176 and y is 42 + 12 = 54. Across the loop x stays within 3 to 415 and y
    // within 12 to 205.
    for (int i = 1; i <= 92; ++i) {
        const double x = (173 * i) % 413 + 3;
        const double y = (13 * i * i + 29 * i) % 194 + 12;
        const double d = 0.7 + 0.42 * (i % 4);
        context.paint(oval(x, y, d, d), at(white(), 0.24 + 0.12 * (i % 5)));
    }

    for (QPointF p : {pt(24, 128), pt(89, 24), pt(310, 89), pt(383, 32), pt(64, 186)})
        context.spark(p.x(), p.y(), 4, ice());

    const QList<QPointF> constellation{pt(286, 47), pt(320, 22), pt(347, 51), pt(376, 56), pt(361, 80)};
    QPainterPath figure(constellation.first());
    for (qsizetype i = 1; i < constellation.size(); ++i)
        figure.lineTo(constellation[i]);
    context.line(figure, at(ice(), 0.32));
    for (QPointF p : constellation)
        context.paint(oval(p.x(), p.y(), 3, 3), white());

    const PelContext planet = context.placed(54, 78, -23);
    planet.glow(0, 0, 52, at(rgb(0x7E79FF), 0.4));
    planet.line(oval(0, 0, 78, 15), rgb(0x9A9DFF), 2);
    planet.jewel(0, 0, 39, 39, {rgb(0xF2D1FF), rgb(0x9187F2), rgb(0x332E76), ink(), ice()});
    // The ring was drawn whole and the planet painted over it. Redrawing just its lower half,
    // clipped in the planet's tilted coordinates, makes it pass behind the planet and then in
    // front.
    const PelContext front = planet.clipped(rect(-42, 0, 84, 15));
    front.line(oval(0, 0, 78, 15), rgb(0xFFDEBC), 2);
    front.line(oval(0, 0, 86, 21), at(white(), 0.5));

    const PelContext dial = context.placed(190, 112);
    dial.line(oval(0, 0, 199, 199), at(ice(), 0.23));
    dial.line(oval(0, 0, 189, 189), at(ice(), 0.13), 3);
    // Sixty ticks, 6 degrees apart, complete the circle; each fifth one is 9 units long instead of
    // 3.
    for (int k = 0; k < 60; ++k) {
        const PelContext tick = dial.placed(0, 0, 6 * k);
        if (k % 5 == 0)
            tick.line(segment(pt(0, -99), pt(0, -108)), at(gold(), 0.8), 1.8);
        else
            tick.line(segment(pt(0, -99), pt(0, -102)), at(ice(), 0.38), 0.8);
    }
}

void PelStage::aurora(const PelContext& context) const {
    context.glow(210, 120, 119, rgb(0x4144A2));

    for (int b = 0; b < 3; ++b) {
        const PelContext band = context.placed(0, 24 * b);
        QPainterPath shape(pt(0, 0));
        shape.lineTo(pt(420, 0));
        shape.lineTo(pt(420, 30));
        shape.cubicTo(pt(300, 210), pt(140, -65), pt(0, 81));
        shape.closeSubpath();
        // The middle band gets its own colour. The glows are clipped to the band's shape, so they
        // colour it without spilling past its edges.
        const QColor colour = rgb(b == 1 ? 0xA889FF : 0x34FFCA);
        const PelContext inside = band.clipped(shape);
        inside.glow(275, 85, 100, at(colour, 0.56));
        inside.glow(76, 76, 75, at(colour, 0.44));
    }

    context.jewel(346, 48, 46, 46, {white(), rgb(0x81FFE8), rgb(0x468CB5)});

    // Peaks stand every 20 units while each base is 97 wide, so neighbours overlap into one range.
    // Their tops vary from remainders: for i 2, y is 74 % 66 + 102 = 110.
    for (int i = 2; i <= 18; ++i) {
        const double x = 20 * i;
        const double y = (37 * i) % 66 + 102;
        context.shade(polygon({pt(x - 40, 183), pt(x, y), pt(x + 57, 183)}), {rgb(0x546298), at(ink(), 0)});
    }
}

// All shapes are laid out for a radius of 94 and scaled as a whole, so the far island of 46 is the
// same drawing at about 0.49 of the size.
void PelStage::island(const PelContext& context, double radius) const {
    const PelContext isle = context.scaled(radius / 94, radius / 94);

    for (int c = 0; c < 10; ++c) {
        // Columns start 17 apart but are 18 wide at the top, so they overlap by 1 and leave no
        // gap. Their depth shrinks towards the rim: about 36 at x0 0 and 21 at x0 -85. The discs
        // painted next cover their tops.
        const double x0 = 17 * c - 85;
        const double g = 38 - 0.22 * std::abs(x0 + 8);
        isle.shade(polygon({pt(x0, 5), pt(x0 + 18, 5), pt(x0 + 14, g), pt(x0 + 3, g - 4)}),
                   {rgb(0x30749B), ink(), rgb(0x174565)}, c % 2 == 1 ? -0.4 : 0.5);
    }

    isle.shade(oval(0, 7, 187, 39), {ink(), rgb(0x336895), ink(), rgb(0x4572A0)});
    isle.line(oval(0, 5, 187, 38), at(ice(), 0.75), 1.5);
    isle.shade(oval(0, 0, 188, 38), {rgb(0x41718C), ink(), rgb(0x224269)});
    isle.line(oval(0, 0, 188, 38), rgb(0x78DFEE), 1.6);

    for (int k = 0; k < 32; ++k) {
        const double a = k * std::numbers::pi / 16;
        isle.line(segment(pt(78 * std::cos(a), 15 * std::sin(a)), pt(90 * std::cos(a), 18 * std::sin(a))),
                  k % 4 == 0 ? gold() : at(ice(), 0.45), 1.6);
    }
}

void PelStage::dome(const PelContext& context) const {
    context.shade(polygon({pt(-24, -2), pt(-22, -20), pt(22, -20), pt(24, -2)}), {rgb(0x7FBDD8), rgb(0x274569), ink()},
                  0.58);
    context.paint(oval(0, -2, 48, 7), rgb(0x203657));
    for (double x : {-18, -9, 0, 9, 18})
        context.paint(oval(x, -9, 3, 7), gold());

    // The clip ends at y -20, the circle's centre, so only its upper half remains as the cupola.
    // The flat oval painted afterwards covers the cut edge.
    const PelContext cupola = context.clipped(rect(-26, -47, 52, 27));
    cupola.jewel(0, -20, 48, 48, {white(), rgb(0x8AE2E9), rgb(0x347297), ink()});
    cupola.line(oval(0, -20, 22, 47), at(ink(), 0.6), 2);

    context.shade(oval(0, -20, 52, 6), brass());

    const PelContext telescope = context.placed(8, -33, -40);
    telescope.shade(rect(-4, -5, 32, 10), pearl());
    telescope.shade(rect(17, -8, 13, 16), brass());
    telescope.jewel(30, 0, 6, 16, {ice(), rgb(0x227798), ink()});
}

void PelStage::bridge(const PelContext& context) const {
    // The ends lie on both islands: 268 is inside the near one's right edge at 284, and 328 is
    // past the far one's left edge at 314. Three strokes over the same path, narrower and more
    // opaque each time, make a soft glow around a bright core.
    const QPainterPath path = curve(pt(268, 194), pt(328, 176), pt(290, 159));
    context.line(path, at(gold(), 0.14), 15);
    context.line(path, at(gold(), 0.54), 7);
    context.line(path, white(), 2.5);
    for (QPointF end : {pt(268, 194), pt(328, 176)}) {
        context.glow(end.x(), end.y(), 19, gold());
        context.spark(end.x(), end.y(), 9, white());
    }
}

void PelStageLayer::draw(QPainter& painter, const PelStage& stage, QSizeF size) {
    if (size.isEmpty())
        return;  // nothing fits
    // Only a picture kept at device resolution can stand in for the drawing.
    const QTransform& world = painter.worldTransform();
    // A scaled, turned or fractionally shifted painter would resample the kept image and blur it.
    // A shift of 10.5, for example, draws the stage directly and leaves the kept image as it was.
    if (world.type() > QTransform::TxTranslate || world.dx() != std::round(world.dx()) ||
        world.dy() != std::round(world.dy())) {
        stage.render(painter, size);
        return;
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    if (!stage_ || *stage_ != stage || size_ != size || ratio_ != ratio) {
        // Rounded up so that a fractional edge still gets its pixel: a width of 101 at ratio 1.5
        // needs 152.
        const QSize pixels(qCeil(size.width() * ratio), qCeil(size.height() * ratio));
        image_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        // Set before the painter opens, so that the stage is drawn in the same logical units as on
        // screen.
        image_.setDevicePixelRatio(ratio);
        // A new QImage has undefined contents, and the stage does not paint every pixel.
        image_.fill(Qt::transparent);
        QPainter layer(&image_);
        stage.render(layer, size);
        layer.end();
        stage_ = stage;
        size_ = size;
        ratio_ = ratio;
    }
    painter.drawImage(QPointF(0, 0), image_);
}
