#pragma once

#include "framework/foundation/patterns/Subject.h"
#include "framework/presentation/touch/components/TouchableComponent.h"

#include <memory>

namespace Engine {
class AudioClip;
}

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Baking {

class HintAnimation;

/// The kitchen-timer dial of the oven's close-up: the child winds it clockwise to the baking time. It turns toward the
/// finger at a steady pace, snaps back onto the mark when it overshoots a little, and to zero when it goes far past.
/// Angles are its z rotation, in (-360, 0]; a full turn stands for 60.
class BakingConventionnalTimerHandle : public Subject, public ITouchable {
public:
    enum class events { TIMER_SET, TIMER_TOUCHED, TIMER_RELEASED };

    static constexpr float BAKE_OVEN_TIMER_MAX_DURATION = 60;
    /// Degrees per second.
    static constexpr float ROTATION_SPEED = 200;
    /// The handle points up at angle 0.
    static constexpr float HANDLE_ANGLE_ADJUSTMENT = -90;
    static constexpr float TOUCH_MAX_DELTA_ANGLE = 360;
    static constexpr float CRANK_SFX_PLAY_ANGLE_INCREMENTS = 45;
    /// Degrees short of the mark that a knob let go may stand and still count as on it: about the drawn mark's width.
    static constexpr float MARK_SLACK = 3;
    static constexpr const char* CRANKING_TAG = "Cranking";

    static void Describe(Fields<BakingConventionnalTimerHandle>& fields);

    /// Sets the mark for that many minutes, and shows the hint.
    virtual void Init(float bakeDuration);
    /// The handle winds itself to the mark.
    void End() { m_NewAngle = m_BakeAngle; }
    float GetBakeAngle() const { return m_BakeAngle; }
    float GetHandleAngle() const;

    /// The mark for that many minutes: only what is left over whole hours counts.
    static float GetBakeAngleFor(float bakeDuration);
    /// Whole degrees in (-360, 0].
    static float GetStandardAngle(float angle);
    static float GetDeltaAngle(float left, float right) { return GetStandardAngle(left) - GetStandardAngle(right); }
    /// Whether `left` lies nearer the zero mark, from either side, than `right`.
    static bool IsAngleCloserToLeft(float left, float right);
    float GetAngle(Vector3 worldPosition) const;
    Vector3 GetDirection(Vector3 worldPosition) const;

    bool OnTouchBegan(const TouchEvent& evt) override;
    void OnTouchEnded(const TouchEvent& evt) override;
    void OnTouchMoved(const TouchEvent& evt) override;

protected:
    void WhenCreated() override;
    void EachFrame() override;
    void WhenDestroyed() override;
    /// The handle has come to rest after a touch: it tells whether it stands on the mark.
    virtual void OnLetGo();
    /// A finger holds the handle, or the handle still goes on to where one tapped.
    bool IsTurning() const { return m_IsTouching || m_IsTurningToTap; }
    /// Turns the handle's picture to an angle; where it is set is decided apart.
    void ShowHandleAt(float angle);

    Ref<HintAnimation> m_HintAnimation;
    float m_BakeAngle = 0;

private:
    void StartCrankSFX();
    void StopCrankSFX();
    void TurnToward(float angle);

    Ref<KeltoSprite> m_TimerHandleAsset;
    std::shared_ptr<AudioClip> m_SFXCrank;
    std::vector<std::shared_ptr<AudioClip>> m_CrankSFX;
    std::unique_ptr<TouchableComponent> m_TouchableComponent;
    float m_NewAngle = 0;
    float m_TouchBeginHandleAngle = 0;
    float m_TouchBeginFingerAngle = 0;
    bool m_IsTouching = false;
    /// The finger has turned the handle since the touch began.
    bool m_HasFingerTurned = false;
    /// A tap ahead of the handle: it goes on by itself to where it was tapped, and is let go once there.
    bool m_IsTurningToTap = false;
    bool m_IsPlayingCrankSFX = false;
    int m_SFXPlayCount = 0;
};

ENUM_NAMES(BakingConventionnalTimerHandle::events, TIMER_SET, TIMER_TOUCHED, TIMER_RELEASED)

}
