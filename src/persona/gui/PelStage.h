#pragma once

#include <QImage>
#include <QSizeF>
#include <optional>

#include "persona/PelEnums.h"
#include "persona/gui/PelDraw.h"

class QPainter;

// The persona's backdrop: sky, two islands, the pad under the figure and the
// bridge once an answer is accepted. Nothing in it moves.
struct PelStage {
    PelPose pose = PelPose::idle;
    bool solved = false;
    PelSky sky = PelSky::observatory;

    PelStage(PelPose pose, bool solved, PelSky sky) : pose(pose), solved(solved), sky(sky) {}
    bool operator==(const PelStage&) const = default;

    // The whole backdrop, for every sky, in the 420 x 240 design space.
    void observatory(const PelContext& context) const;
    // Fits the design space into a canvas of that size and draws the backdrop.
    void render(QPainter& painter, QSizeF size) const;

private:
    void stars(const PelContext& context) const;
    void aurora(const PelContext& context) const;
    void island(const PelContext& context, double radius) const;
    void dome(const PelContext& context) const;
    void bridge(const PelContext& context) const;
};

// The backdrop kept as a picture, drawn again only when the stage, the size
// or the pixel ratio changes.
class PelStageLayer {
public:
    void draw(QPainter& painter, const PelStage& stage, QSizeF size);

private:
    std::optional<PelStage> stage_;
    QSizeF size_;
    qreal ratio_ = 0;
    QImage image_;
};
