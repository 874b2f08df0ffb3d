/*
 * Turns the hand from the angle of the set time back to zero as the ratio goes from 0 to 1. Init
 * has to come first, as m_InitialAngle is 0 until then.
 */
#include "game/props/oven/BakingConventionnalTimerVisual.h"

#include "framework/presentation/sprites/KeltoSprite.h"

namespace Kelto::Baking {

REGISTER_TYPE(BakingConventionnalTimerVisual, Observer);

void BakingConventionnalTimerVisual::Describe(Fields<BakingConventionnalTimerVisual>& fields) {
    fields.Optional("timerHandle", &BakingConventionnalTimerVisual::m_TimerHandle);
}

void BakingConventionnalTimerVisual::Init(float bakeDuration) {
    m_InitialAngle =
        -360 *
        std::clamp(std::fmod(bakeDuration, BAKE_OVEN_TIMER_MAX_DURATION) / BAKE_OVEN_TIMER_MAX_DURATION, 0.0f, 1.0f);
    UpdateTimer(0);
}

void BakingConventionnalTimerVisual::UpdateTimer(float ratio) {
    if (!m_TimerHandle) return;
    SceneObject& hand = m_TimerHandle->GetObject();
    const Vector3 angles = hand.GetLocalEulerAngles();
    // For 45 minutes the start is -270, so a ratio of 0.5 shows -135 and 1 shows 0.
    hand.SetLocalEulerAngles({angles.x, angles.y, m_InitialAngle + std::clamp(ratio, 0.0f, 1.0f) * -m_InitialAngle});
}

}
