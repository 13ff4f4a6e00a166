#pragma once

#include <QSizeF>
#include <QString>
#include <optional>

#include "persona/PelEnums.h"
#include "persona/gui/PelFrame.h"
#include "persona/gui/PelStage.h"

class QPainter;
class PelFigureLayer;

// One picture of the persona: the backdrop under the figure, fitted into the
// host's rectangle.
struct PelScene {
    PelPose pose = PelPose::idle;
    double elapsed = 0;  // seconds since the pose (or the success) began
    QString speechCue;
    bool solved = false;
    bool reduceMotion = false;
    PelAvatar avatar = PelAvatar::pel;
    PelSky sky = PelSky::observatory;
    std::optional<double> studioLevel;
    PelAttention attention = PelAttention::none;

    PelScene(PelPose pose, double elapsed, QString speechCue, bool solved, bool reduceMotion,
             PelAvatar avatar = PelAvatar::pel, PelSky sky = PelSky::observatory,
             std::optional<double> studioLevel = std::nullopt, PelAttention attention = PelAttention::none);

    PelStage stage() const { return {pose, solved, sky}; }
    bool still() const { return reduceMotion || pose == PelPose::paused; }
    // The figure's frame: frozen motion gets t 0 and no word.
    PelFrame frame() const;
    bool celebrates() const;

    // Draws backdrop and figure into a canvas of that size at the painter's
    // origin; with layers the backdrop and the figure come from their kept
    // pictures.
    void render(QPainter& painter, QSizeF size, PelStageLayer* layer = nullptr, PelFigureLayer* figure = nullptr) const;
    // The figure layer alone.
    void renderFigure(QPainter& painter, QSizeF size) const;
};
