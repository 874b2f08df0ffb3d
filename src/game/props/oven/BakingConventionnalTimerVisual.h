#pragma once

#include "framework/foundation/patterns/Observer.h"

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Baking {

/// The oven's far-view dial: its hand runs back from the set time to zero as the dessert bakes.
class BakingConventionnalTimerVisual : public Observer {
public:
    static constexpr float BAKE_OVEN_TIMER_MAX_DURATION = 60;

    static void Describe(Fields<BakingConventionnalTimerVisual>& fields);

    void Init(float bakeDuration);
    void UpdateTimer(float ratio);
    /// 0 when baking starts, 1 when it is done.
    virtual void UpdateRatio(float ratio) { UpdateTimer(ratio); }

private:
    Ref<KeltoSprite> m_TimerHandle;
    float m_InitialAngle = 0;
};

}
