#pragma once

#include "engine/core/Math.h"
#include "framework/foundation/Kelto.h"

#include <optional>
#include <string>

namespace Kelto::Gameplay::Drawing {

/// Says who painted, such as the name of a colour.
using PointId = std::optional<std::string>;

/// A point of the world that is to be painted over.
struct CanvasEvaluationCheckpoint {
    Vector2 Position{0};
    /// Only on the checkpoints of a zone map.
    std::optional<float> ZoneGreenValue{};
    bool IsHit = false;
    /// Of the last stroke that hit it. It outlasts a reset.
    PointId PointID{};

    void SetHit(const PointId& pointID) { SetHit(true, pointID); }
    void SetHit(bool isHit, const PointId& pointID) {
        IsHit = isHit;
        PointID = pointID;
    }
    /// Within a stamp whose radius is that across and that divided by `stretch` up and down: a stamp is as wide as it
    /// is high only on a canvas whose pixels are square in the world.
    bool IsWithin(Vector2 center, float squareMagnitudeRadius, float stretch = 1) const {
        const float x = Position.x - center.x, y = (Position.y - center.y) * stretch;
        return x * x + y * y <= squareMagnitudeRadius;
    }
    /// Whether it is hit now, by this stamp or an earlier one.
    bool TestHit(Vector2 hitPosition, float squareMagnitudeRadius, const PointId& pointID, float stretch = 1) {
        if (IsWithin(hitPosition, squareMagnitudeRadius, stretch)) SetHit(pointID);
        return IsHit;
    }
    void Reset() { IsHit = false; }
};

}
