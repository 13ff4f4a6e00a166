/*
 * Turns the scene's settings into a picture: frame() derives the figure's frame, and render()
 * paints the backdrop first and the figure over it. Each of the two comes from its layer when one
 * is passed and is drawn directly otherwise.
 */
#include "persona/gui/PelScene.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

#include "persona/gui/PelFigureLayer.h"

PelScene::PelScene(PelPose pose, double elapsed, QString speechCue, bool solved, bool reduceMotion, PelAvatar avatar,
                   PelSky sky, std::optional<double> studioLevel, PelAttention attention)
    : pose(pose),
      elapsed(elapsed),
      speechCue(std::move(speechCue)),
      solved(solved),
      reduceMotion(reduceMotion),
      avatar(avatar),
      sky(sky),
      studioLevel(studioLevel),
      attention(attention) {}

PelFrame PelScene::frame() const {
    const bool frozen = still();
    // A negative elapsed time counts as the start, so the frame's motions never see a t below 0.
    const double t = frozen ? 0.0 : std::max(0.0, elapsed);
    return PelFrame(pose, t, frozen ? QString() : speechCue.toLower(), frozen, avatar, studioLevel, attention);
}

bool PelScene::celebrates() const {
    // The limit of 1.2 s matches the span over which celebrate() grows and shrinks its sparks.
    return solved && pose == PelPose::solved && !still() && frame().t < 1.2;
}

void PelScene::renderFigure(QPainter& painter, QSizeF size) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    PelContext context(painter);
    context.fitScene(size);
    const PelFrame figure = frame();
    // Only a moving figure whose body keeps its shape is put on the grid; one that leans or
    // squashes is drawn at its exact height.
    if (!figure.still && figure.rigid()) {
        // On the grid a kept picture of the body is drawn at.
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
        figure.draw(context, PelFrame::everyPart, pelBodyOnGrid(context.transform(), ratio, figure.bodyY()));
    } else {
        figure.character(context);
    }
    if (celebrates())
        figure.celebrate(context);
    painter.restore();
}

void PelScene::render(QPainter& painter, QSizeF size, PelStageLayer* layer, PelFigureLayer* figure) const {
    if (layer)
        layer->draw(painter, stage(), size);
    else
        stage().render(painter, size);
    if (figure)
        figure->draw(painter, *this, size);
    else
        renderFigure(painter, size);
}
