#pragma once

#include "framework/presentation/touch/TouchEvent.h"

namespace Kelto {

/// An object under a finger that has a touch handler.
struct TouchHit {
    Ref<SceneObject> ColliderTransform;
    /// From the camera.
    float Distance = 0;
    int FingerId = 0;
    TouchPriority Priority = TouchPriority::Lowest;

    /// Whether this one is offered the touch first.
    bool operator<(const TouchHit& other) const {
        return Priority != other.Priority ? Priority < other.Priority : Distance < other.Distance;
    }

    std::string ToString() const {
        return fmt::format("[sTouchHit: CT={}, D={}, FId={}]", ColliderTransform ? ColliderTransform->GetName() : "",
                           Distance, FingerId);
    }
};

}
