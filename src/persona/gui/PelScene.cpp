#include "persona/gui/PelScene.h"

#include <QPainter>
#include <algorithm>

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
    const double t = frozen ? 0.0 : std::max(0.0, elapsed);
    return PelFrame(pose, t, frozen ? QString() : speechCue.toLower(), frozen, avatar, studioLevel, attention);
}

bool PelScene::celebrates() const {
    return solved && pose == PelPose::solved && !still() && frame().t < 1.2;
}

void PelScene::renderFigure(QPainter& painter, QSizeF size) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    PelContext context(painter);
    context.fitScene(size);
    const PelFrame figure = frame();
    figure.character(context);
    if (celebrates())
        figure.celebrate(context);
    painter.restore();
}

void PelScene::render(QPainter& painter, QSizeF size, PelStageLayer* layer) const {
    if (layer)
        layer->draw(painter, stage(), size);
    else
        stage().render(painter, size);
    renderFigure(painter, size);
}
