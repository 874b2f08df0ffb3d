#pragma once

#include "game/props/touch/TouchBehaviour.h"

namespace Kelto::Baking {

/// A quick stroke toward a target. The controller's observers get `SUCCESS` or `FAIL` when the finger lets go.
class FlickBehaviour : public TouchBehaviour {
public:
    static constexpr float MAX_FLICK_TIME = 1.0f;
    static constexpr float MAX_ANGLE_DIFFERENCE = 45;

    using TouchBehaviour::TouchBehaviour;

    /// Only its x and y count.
    void SetTargetPosition(Vector3 targetPosition) { m_TargetPosition = {targetPosition.x, targetPosition.y}; }

    bool OnTouchBegan(const TouchEvent& evt) override;
    void OnTouchMoved(const TouchEvent& evt) override;
    void OnTouchEnded(const TouchEvent& evt) override;
    virtual bool IsFlickSucceded() const;

private:
    float m_TimeLength = 0;
    Vector2 m_TargetDirection{0};
    Vector2 m_TargetPosition{0};
};

}
