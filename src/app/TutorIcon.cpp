/*
 * Paints the icon in layers on a transparent square: the tile's gradient, a glow, the figure
 * clipped to the tile, then the outline. Every length is given for a 256-pixel icon and multiplied
 * by s, so the picture keeps its proportions at other sizes.
 */
#include "app/TutorIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "persona/gui/PelDraw.h"
#include "persona/gui/PelFrame.h"

QImage TutorIcon::render(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, which would show around the tile's corners.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size / 256.0;

    // The tile: a rounded square in the window's gradient, lit from behind
    // the figure.
    QPainterPath tile;
    tile.addRoundedRect(QRectF(8 * s, 8 * s, 240 * s, 240 * s), 54 * s, 54 * s);
    QLinearGradient sky(QPointF(8 * s, 8 * s), QPointF(248 * s, 248 * s));
    sky.setColorAt(0.0, rgb(0x132F53));
    sky.setColorAt(0.5, rgb(0x0B1D38));
    sky.setColorAt(1.0, rgb(0x09172E));
    painter.fillPath(tile, sky);
    QRadialGradient glow(QPointF(128 * s, 112 * s), 112 * s);
    glow.setColorAt(0.0, Pel::at(Pel::ice(), 0.30));
    glow.setColorAt(1.0, Pel::at(Pel::ice(), 0.0));
    painter.fillPath(tile, glow);

    // The figure, its design point (190, 112) just below the tile's centre.
    painter.save();
    painter.setClipPath(tile);
    PelContext context(painter);
    const double scale = 1.18 * s;
    // At size 256 the origin goes to (-96.2, 3.84), so that the design point scaled by 1.18 lands
    // on (128, 136).
    const PelContext figure = context.placed(128 * s - 190 * scale, 136 * s - 112 * scale).scaled(scale, scale);
    PelFrame(PelPose::idle, 0, QString(), true, PelAvatar::pel).character(figure);
    // Drops the clip, which would cut off the outer half of the outline.
    painter.restore();

    painter.setPen(QPen(Pel::at(Pel::ice(), 0.55), 3 * s));
    painter.drawPath(tile);
    painter.end();
    return image;
}
