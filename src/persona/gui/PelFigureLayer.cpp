/*
 * Draws the figure from pictures made once on a pool thread, choosing and moving them for each
 * frame. A build splits the parts, in painting order, into runs of neighbours that move alike, and
 * stores what each run needs for any body height or step. Placing a scene starts or collects that
 * build and turns the frame's body height into a picture index plus a shift in whole pixel rows.
 * Drawing and bounds both begin with that placement, then go through the runs, painting or
 * measuring afresh those that have no picture for the frame. When the placement comes back without
 * pictures, the scene draws the whole figure itself, or the whole canvas is taken as bounds.
 */
#include "persona/gui/PelFigureLayer.h"

#include <QPaintDevice>
#include <QPainter>
#include <QThreadPool>
#include <array>
#include <cmath>

#include "persona/gui/PelScene.h"

namespace {

// Painting order, back to front. Runs are cut from neighbours in this list, so reordering it
// changes both what overlaps what and how many runs there are.
constexpr std::array<unsigned, 14> order{
    PelFrame::wingsPart,    PelFrame::leftArm,   PelFrame::rightArm,   PelFrame::torsoPart, PelFrame::antennaPart,
    PelFrame::starGlowPart, PelFrame::starPart,  PelFrame::headPart,   PelFrame::glowPart,  PelFrame::facePart,
    PelFrame::pupilPart,    PelFrame::leftGlove, PelFrame::rightGlove, PelFrame::markPart,
};

// The positions of the star's glow within a device pixel, on each axis.
constexpr int glowPhases = PelFrame::starGlowGrid;

// An instant with the eyes shut in a blink.
constexpr double blinking = 3.67;

// A measuring context needs no painter, so the fit can be read from it on either thread; its
// rectangle stays untouched because nothing is drawn.
QTransform fitted(QSizeF size) {
    QRectF unused;
    PelContext context(unused, QTransform());
    context.fitScene(size);
    return context.transform();
}

// The smallest rectangle holding every pixel that is not transparent.
QRect opaqueBox(const QImage& image) {
    // The limits start inside out, so the first opaque pixel sets them all, and bottom stays at -1
    // when there is none, which gives the empty rectangle.
    int top = image.height(), bottom = -1, left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 0) {
                if (first < 0)
                    first = x;
                last = x;
            }
        if (first < 0)
            continue;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

// Works in device rows and converts back: with scale 1, no offset and ratio 1, a height of 92.3 is
// 738.4 eighths, rounds to 738 and returns 92.25. A turned or sheared transform has no single row
// for the body, and a zero scale could not be divided by, so both leave the height as it was.
double pelBodyOnGrid(const QTransform& fitted, qreal ratio, double bodyY) {
    if (fitted.type() > QTransform::TxScale || fitted.m22() == 0)
        return bodyY;
    const double device = ratio * (fitted.dy() + fitted.m22() * bodyY);
    return (std::round(device * pelGrid) / pelGrid / ratio - fitted.dy()) / fitted.m22();
}

// A build still running is not waited for: its job owns a copy of the key and a share of the
// promise, and a future got from a promise does not block when destroyed.
PelFigureLayer::~PelFigureLayer() = default;

// Time, body height and mouth are left out on purpose: they vary from frame to frame and are
// matched against the finished pictures in place().
PelFigureLayer::Key PelFigureLayer::keyOf(const PelScene& scene, QSizeF size, qreal ratio) {
    return {scene.pose, scene.attention, scene.avatar, size, ratio};
}

// Static and fed by the key alone, so that it can run on a worker without touching the layer.
PelFigureLayer::Pictures PelFigureLayer::build(const Key& key) {
    Pictures result;
    result.key = key;
    // Any moving instant: the kept parts do not depend on it.
    const PelFrame frame(key.pose, 1, QString(), false, key.avatar, std::nullopt, key.attention);
    const PelFrame shut(key.pose, blinking, QString(), false, key.avatar, std::nullopt, key.attention);
    result.mouth = frame.mouth();
    const unsigned moving = frame.moving();
    for (unsigned part : order) {
        const bool sways = part == PelFrame::antennaPart || part == PelFrame::starPart;
        const bool stepped = sways || part == PelFrame::pupilPart;
        // The first match wins. An antenna, star, glow or pupil that is still in this pose falls
        // through to the body run and is pictured with it.
        const Run::Kind kind = part == PelFrame::facePart                          ? Run::face
                               : part == PelFrame::starGlowPart && (moving & part) ? Run::glow
                               : stepped && (moving & part)                        ? Run::stepped
                               : (moving & part)                                   ? Run::moving
                               : part == PelFrame::markPart                        ? Run::scene
                                                                                   : Run::body;
        const PelFrame::Motion motion =
            kind == Run::stepped && !sways ? PelFrame::Motion::gaze : PelFrame::Motion::sway;
        // Merging only with the last run keeps the painting order. The stalk and the star share a
        // motion, yet a moving glow between them puts them in separate runs.
        if (result.runs.empty() || result.runs.back().kind != kind || result.runs.back().motion != motion)
            result.runs.push_back({0, kind, motion, {}});
        result.runs.back().parts |= part;
    }

    const QTransform fit = fitted(key.size);
    const qreal ratio = key.ratio;
    const QSize pixels(qCeil(key.size.width() * ratio), qCeil(key.size.height() * ratio));
    // Room above and below for the body's travel: breathing and the pause.
    const int margin = qCeil(16 * fit.m22() * ratio) + 2;
    // The row that shifts are counted from; place() subtracts it again. With scale 1, no offset
    // and ratio 1 it is 92, and the margin above is 18 rows.
    result.base = int(std::floor(ratio * (fit.dy() + fit.m22() * 92)));
    // The whole canvas and the travel, in device pixels from its origin.
    const QRect everywhere(0, -margin, pixels.width(), pixels.height() + 2 * margin);
    // The parts drawn within that area of the canvas.
    const auto picture = [&](unsigned parts, double bodyY, const PelFrame& drawn, const QRect& area) {
        QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Comes before the scaling so that the offset counts device pixels. For the whole canvas
        // the area starts at -margin, which puts canvas row 0 at image row margin.
        painter.translate(-area.topLeft());
        // The picture is in device pixels; the figure is laid out in the
        // canvas's logical ones.
        painter.scale(ratio, ratio);
        PelContext context(painter);
        context.fitScene(key.size);
        drawn.draw(context, parts, bodyY);
        // The painter must be finished before the pixels are read and copied.
        painter.end();
        const QRect box = opaqueBox(image);
        // The box is relative to the image, so the area's corner is added to give a position on
        // the canvas. A run that paints nothing keeps a null image, which draw() and bounds()
        // skip.
        Picture kept{box.isEmpty() ? QImage() : image.copy(box), box.topLeft() + area.topLeft()};
        kept.image.setDevicePixelRatio(ratio);
        result.bytes += kept.image.sizeInBytes();
        return kept;
    };
    // The run drawn at each height of the grid.
    const auto atHeights = [&](Run& run, const PelFrame& drawn, const QRect& area) {
        for (int k = 0; k < pelGrid; ++k) {
            // The inverse of the fit: with base 92, k = 3 stands for device row 92.375, turned
            // back into the design height that lands there.
            const double device = result.base + double(k) / pelGrid;
            run.pictures.push_back(picture(run.parts, (device / ratio - fit.dy()) / fit.m22(), drawn, area));
        }
    };
    // Every moment of the moving parts' cycles, 10 ms apart, past the
    // speaking squash: each part moves with one sine of t, and 10 s go
    // round each of them at least once.
    const double firstY = (result.base / ratio - fit.dy()) / fit.m22();
    // The attention mark does not ride with the body, so a run holding it gets no reach and
    // bounds() measures it for each frame.
    for (Run& run : result.runs) {
        if ((run.kind != Run::moving && run.kind != Run::glow) || (run.parts & PelFrame::markPart))
            continue;
        QRectF reach;
        for (int k = 0; k < 1000; ++k) {
            const PelFrame at(key.pose, 1 + k / 100.0, QString(), false, key.avatar, std::nullopt, key.attention);
            PelContext measure(reach, QTransform(), ratio);
            measure.fitScene(key.size);
            at.draw(measure, run.parts, firstY);
        }
        // A pixel more for what moves between two moments.
        run.reach = reach.isEmpty() ? reach : reach.adjusted(-1, -1, 1, 1);
    }
    for (Run& run : result.runs) {
        if (run.kind == Run::glow) {
            // A circle: only where its centre falls within a pixel tells one
            // frame's glow from another's.
            const double radius = PelFrame::starGlowRadius * fit.m11() * ratio;
            result.glowHalf = qCeil(radius) + 2;
            // The column is k % glowPhases and the row k / glowPhases; drawGlow() must look
            // pictures up in the same layout.
            for (int k = 0; k < glowPhases * glowPhases; ++k) {
                QImage image(2 * result.glowHalf + 1, 2 * result.glowHalf + 1, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::transparent);
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.translate(result.glowHalf + double(k % glowPhases) / glowPhases,
                                  result.glowHalf + double(k / glowPhases) / glowPhases);
                painter.scale(fit.m11() * ratio, fit.m11() * ratio);
                PelFrame::starGlow(PelContext(painter));
                painter.end();
                image.setDevicePixelRatio(ratio);
                result.bytes += image.sizeInBytes();
                result.glow.push_back(std::move(image));
            }
        } else if (run.kind == Run::scene) {
            run.pictures.push_back(picture(run.parts, frame.bodyY(), frame, everywhere));
        } else if (run.kind == Run::stepped) {
            // Hundreds of small pictures: each is drawn in the box that every
            // step stays in, with room for the heights and the edges'
            // smoothing, not in the whole canvas.
            std::vector<PelFrame> steps;
            QRectF reach;
            // A sine takes all its values between a quarter turn before and after zero, so half
            // the cycle is enough. With 40 steps, quarter would be 10 and there would be 21 steps,
            // -10 to 10.
            const int quarter = PelFrame::steps(run.motion) / 4;
            for (int step = -quarter; step <= quarter; ++step) {
                steps.emplace_back(key.pose, PelFrame::instant(run.motion, step), QString(), false, key.avatar,
                                   std::nullopt, key.attention);
                PelContext measure(reach, QTransform(), ratio);
                measure.fitScene(key.size);
                steps.back().draw(measure, run.parts, firstY);
            }
            const QRectF device(reach.topLeft() * ratio, reach.size() * ratio);
            // One row more at the bottom than at the top, because the later heights lie up to 7/8
            // of a pixel below the measured first one.
            const QRect area = device.toAlignedRect().adjusted(-2, -2, 2, 3) & everywhere;
            // A second pass, since the area is known only after all steps are measured. Heights
            // vary fastest, so a picture's index is step * pelGrid + height.
            for (const PelFrame& at : steps)
                atHeights(run, at, area);
        } else if (run.kind != Run::moving) {
            atHeights(run, frame, everywhere);
            // The shut eyes follow the 8 open pictures, which is why pictureOf() adds pelGrid for
            // them.
            if (run.kind == Run::face)
                atHeights(run, shut, everywhere);
        }
    }
    return result;
}

// Does not block: while a build is under way it returns a placement without pictures. The pointer
// it hands out lasts until pictures_ is replaced or cleared, so use it before the next call.
PelFigureLayer::Placement PelFigureLayer::place(const PelScene& scene, QSizeF size, qreal ratio) {
    Placement placement;
    const PelFrame frame = scene.frame();
    if (size.isEmpty() || frame.still || !frame.rigid() || scene.celebrates())
        return placement;
    const Key key = keyOf(scene, size, ratio);
    if (!pictures_ || pictures_->key != key) {
        // Asking again for the same key does not start a second job. A new key drops the old
        // future, and that job's result goes unused; the current pictures stay until new ones are
        // ready.
        if (pending_ != key) {
            pending_ = key;
            // The promise is shared because the pool's function must be copyable and a promise is
            // not.
            auto promise = std::make_shared<std::promise<Pictures>>();
            building_ = promise->get_future();
            QThreadPool::globalInstance()->start([promise, key] { promise->set_value(build(key)); });
        }
        if (!building_.valid() || building_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return placement;
        // Taking the result leaves the future invalid, so the pending key is cleared with it.
        pictures_ = std::make_shared<Pictures>(building_.get());
        pending_.reset();
        if (pictures_->key != key)
            return placement;
    }
    const QTransform fit = fitted(size);
    const double device = ratio * (fit.dy() + fit.m22() * frame.bodyY());
    const long long grid = std::llround(device * pelGrid);
    // Kept from 0 to 7 for rows above the origin too: -3 eighths gives height 5 and whole row -1.
    // For device row 95.3 the grid value is 762, the height 2 and the whole row 95, so with base
    // 92 the shift is 3.
    const long long height = ((grid % pelGrid) + pelGrid) % pelGrid;
    placement.pictures = pictures_.get();
    placement.height = int(height);
    placement.shift = int((grid - height) / pelGrid) - pictures_->base;
    // The snapped height, so that parts drawn afresh line up with the pictures around them.
    placement.bodyY = (double(grid) / pelGrid / ratio - fit.dy()) / fit.m22();
    // Steps count from -quarter, as in build(); adding the quarter makes them indexes from 0.
    placement.sway = frame.step(PelFrame::Motion::sway) + PelFrame::steps(PelFrame::Motion::sway) / 4;
    placement.gaze = frame.step(PelFrame::Motion::gaze) + PelFrame::steps(PelFrame::Motion::gaze) / 4;
    placement.faceKept = frame.mouth() == pictures_->mouth;
    placement.closed = frame.eyesClosed();
    return placement;
}

// Null means the run must be drawn afresh, whereas a picture with a null image means there is
// nothing to paint.
const PelFigureLayer::Picture* PelFigureLayer::pictureOf(const Run& run, const Placement& placement) {
    switch (run.kind) {
        case Run::moving:
        case Run::glow: return nullptr;
        case Run::scene: return &run.pictures[0];
        case Run::body: return &run.pictures[placement.height];
        case Run::stepped: {
            // The pupils are pictured open; shut eyes show none.
            static const Picture none;
            if (run.motion == PelFrame::Motion::gaze && placement.closed)
                return &none;
            const int step = run.motion == PelFrame::Motion::sway ? placement.sway : placement.gaze;
            return &run.pictures[step * pelGrid + placement.height];
        }
        case Run::face:
            return placement.faceKept ? &run.pictures[placement.height + (placement.closed ? pelGrid : 0)] : nullptr;
    }
    return nullptr;
}

// The first call starts the build, the second collects it. Waiting without taking the result
// leaves the future valid for that second call.
void PelFigureLayer::prepare(const PelScene& scene, QSizeF size, qreal ratio) {
    place(scene, size, ratio);
    if (building_.valid())
        building_.wait();
    place(scene, size, ratio);
}

void PelFigureLayer::draw(QPainter& painter, const PelScene& scene, QSizeF size) {
    // Only pictures kept at device resolution can stand in for the drawing.
    const QTransform world = painter.worldTransform();
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    // At ratio 1.5 an offset of 2 is 3 device pixels and qualifies, while 1 is 1.5 and does not:
    // the pictures would be resampled and blurred.
    const bool whole = world.type() <= QTransform::TxTranslate &&
                       world.dx() * ratio == std::round(world.dx() * ratio) &&
                       world.dy() * ratio == std::round(world.dy() * ratio);
    const Placement placement = whole ? place(scene, size, ratio) : Placement();
    if (!placement.pictures) {
        scene.renderFigure(painter, size);
        return;
    }
    const PelFrame frame = scene.frame();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Run& run : placement.pictures->runs) {
        if (run.kind == Run::glow) {
            drawGlow(painter, *placement.pictures, frame, run.parts, placement.bodyY, size, ratio);
            continue;
        }
        const Picture* picture = pictureOf(run, placement);
        if (!picture) {
            PelContext context(painter);
            context.fitScene(size);
            frame.draw(context, run.parts, placement.bodyY);
            // The context has replaced the painter's transform, and the next picture is placed
            // from the canvas's origin.
            painter.setWorldTransform(world);
            continue;
        }
        if (picture->image.isNull())
            continue;
        const int shift = run.kind == Run::scene ? 0 : placement.shift;
        // Picture positions are device pixels and the painter takes logical ones, hence the
        // division; the image's own pixel ratio keeps it at one image pixel per device pixel.
        painter.drawImage(QPointF(picture->at.x() / ratio, (picture->at.y() + shift) / ratio), picture->image);
    }
    painter.restore();
}

void PelFigureLayer::drawGlow(QPainter& painter, const Pictures& pictures, const PelFrame& frame, unsigned parts,
                              double bodyY, QSizeF size, qreal ratio) {
    QRectF box;
    PelContext measure(box, QTransform(), ratio);
    measure.fitScene(size);
    frame.draw(measure, parts, bodyY);
    if (box.isEmpty())
        return;
    // The box of a circle turned any way is centred on it, on the grid.
    const QPointF centre = box.center() * ratio;
    // Rounding to the nearest position absorbs floating-point error. With 4 positions a pixel, a
    // centre at 10.25 gives x = 41, phase 1 and whole pixel 10, from which glowHalf is taken to
    // reach the image's corner.
    const long long x = std::llround(centre.x() * glowPhases);
    const long long y = std::llround(centre.y() * glowPhases);
    const int px = int(((x % glowPhases) + glowPhases) % glowPhases);
    const int py = int(((y % glowPhases) + glowPhases) % glowPhases);
    const QPointF at(double((x - px) / glowPhases - pictures.glowHalf),
                     double((y - py) / glowPhases - pictures.glowHalf));
    painter.drawImage(at / ratio, pictures.glow[py * glowPhases + px]);
}

QRectF PelFigureLayer::bounds(const PelScene& scene, QSizeF size, qreal ratio) {
    const QRectF canvas(QPointF(0, 0), size);
    const Placement placement = place(scene, size, ratio);
    if (!placement.pictures)
        return canvas;
    const PelFrame frame = scene.frame();
    QRectF box;
    for (const Run& run : placement.pictures->runs) {
        const Picture* picture = pictureOf(run, placement);
        if (!picture && run.reach) {
            // The reach was measured at the first height, so it moves by the whole rows plus the
            // eighths, turned into logical units.
            box |= run.reach->translated(0, (placement.shift + double(placement.height) / pelGrid) / ratio);
        } else if (!picture) {
            PelContext measure(box, QTransform(), ratio);
            measure.fitScene(size);
            // Reached by a face whose mouth differs from the pictured one and by a moving run with
            // the mark.
            frame.draw(measure, run.parts, placement.bodyY);
        } else if (run.kind != Run::scene && !picture->image.isNull()) {
            box |= QRectF(QPointF(picture->at.x(), picture->at.y() + placement.shift) / ratio,
                          QSizeF(picture->image.size()) / ratio);
        }
    }
    // A pixel of room for the edges' smoothing.
    return box.isEmpty() ? QRectF() : box.adjusted(-1, -1, 1, 1) & canvas;
}

void PelFigureLayer::clear() {
    // A build in progress is kept, and a later place() with its key still collects it.
    pictures_.reset();
}

qsizetype PelFigureLayer::bytes() const {
    // Pictures still being built are not counted.
    return pictures_ ? pictures_->bytes : 0;
}
