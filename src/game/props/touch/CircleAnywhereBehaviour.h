#pragma once

#include "game/props/touch/TouchBehaviour.h"

namespace Kelto::Baking {

/// The finger sweeps a part of a circle, in one direction, around the point where it first touched the prop. The
/// controller's observers get `SUCCESS` or `FAIL` when it lets go.
class CircleAnywhereBehaviour : public TouchBehaviour {
public:
    enum class eRotationDirection { CLOCKWISE, COUNTER_CLOCKWISE };

    static constexpr float REQUIRED_DEGREE_FOR_COMPLETION = 100;
    /// Squared world units that the finger goes before a turn is measured.
    static constexpr float MOVEMENT_THRESHOLD = 100;

    using TouchBehaviour::TouchBehaviour;

    float GetCurrentAngle() const { return m_CurrentAngle; }

    bool OnTouchBegan(const TouchEvent& evt) override;
    void OnTouchMoved(const TouchEvent& evt) override;
    void OnTouchEnded(const TouchEvent& evt) override;
    /// 1 when the path from `previous` through `current` to `next` bends one way, -1 the other, 0 when straight. A
    /// counter-clockwise path gives -1.
    virtual int RotatingDirection(Vector3 current, Vector3 previous, Vector3 next) const;

protected:
    eRotationDirection m_RotationDirection = eRotationDirection::CLOCKWISE;

private:
    float m_TimeLength = 0;
    Vector3 m_StartingCirclePosition{0};
    Vector3 m_PrimaryPosition{0};
    Vector3 m_SecondaryPosition{0};
    Vector3 m_PreviousTouchDirection{0};
    bool m_RotationComplete = false;
    bool m_StartDirectionObtained = false;
    float m_CurrentAngle = 0;
};

ENUM_NAMES(CircleAnywhereBehaviour::eRotationDirection, CLOCKWISE, COUNTER_CLOCKWISE)

}
