#pragma once

#include "game/props/touch/TouchBehaviour.h"

namespace Kelto::Baking {

/// A quick flick along a circle around a centre, in one direction: it succeeds when the finger turns far enough
/// around it in little enough time. The controller's observers get `SUCCESS` or `FAIL` when the finger lets go.
class CrankFlickBehaviour : public TouchBehaviour {
public:
    enum class eRotationDirection { CLOCKWISE, COUNTER_CLOCKWISE };

    static constexpr float DEFAULT_ANGLE_FOR_COMPLETION = 135;
    static constexpr float MOVING_DISTANCE_THRESHOLD = 2;
    static constexpr float MAX_FLICK_TIME = 2;

    using TouchBehaviour::TouchBehaviour;

    void SetCenterPosition(Vector3 centerPosition) { m_CenterPosition = centerPosition; }
    void SetTotalAngleForCompletion(float angle) { m_TotalAngleForCompletion = angle; }
    float GetTotalAngleAccumulated() const { return m_TotalAngleAccumulated; }

    bool OnTouchBegan(const TouchEvent& evt) override;
    void OnTouchMoved(const TouchEvent& evt) override;
    void OnTouchEnded(const TouchEvent& evt) override;
    virtual bool IsCrankFlickSucceded() const;
    virtual void AddTotalAngle(float angle) { m_TotalAngleAccumulated += std::abs(angle); }
    virtual bool IsRotatingCounterClockwise(Vector3 centre, Vector3 last, Vector3 next) const;

protected:
    eRotationDirection m_RotationDirection = eRotationDirection::CLOCKWISE;

private:
    float m_TimeLength = 0;
    Vector3 m_CenterPosition{0};
    float m_TotalAngleAccumulated = 0;
    float m_TotalAngleForCompletion = DEFAULT_ANGLE_FOR_COMPLETION;
    Vector3 m_LastWorldPosition{0, 1, 0};
    float m_LastAngle = 0;
};

ENUM_NAMES(CrankFlickBehaviour::eRotationDirection, CLOCKWISE, COUNTER_CLOCKWISE)

}
