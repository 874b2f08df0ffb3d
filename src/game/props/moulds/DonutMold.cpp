/*
 * Stops the rising clips at creation, then poses them by hand from the bake ratio, so the dough
 * follows the oven timer and not the clips' own pace.
 */
#include "game/props/moulds/DonutMold.h"

#include "engine/animation/ClipPlayer.h"

namespace Kelto::Baking {

REGISTER_TYPE(DonutMold, TransferPlate);

void DonutMold::Describe(Fields<DonutMold>& fields) {
    fields.Optional("scaleInOven", &DonutMold::m_ScaleInOven);
    fields.Optional("risingAnimations", &DonutMold::m_RisingAnimations);
    fields.Optional("risingAnimationName", &DonutMold::m_RisingAnimationName);
}

void DonutMold::WhenCreated() {
    TransferPlate::WhenCreated();
    for (const Ref<ClipPlayer>& rising : m_RisingAnimations)
        if (rising) rising->Stop();
}

void DonutMold::OnBaking(float ratio) {
    for (const Ref<ClipPlayer>& rising : m_RisingAnimations) {
        if (!rising) continue;
        // A clip that already plays is not started again, so later calls only move its time.
        if (!rising->IsPlaying(m_RisingAnimationName)) rising->Play(m_RisingAnimationName);
        const Ref<ClipState> state = rising->GetState(m_RisingAnimationName);
        if (!state) continue;
        // The timer leads: the clip stands still between frames and takes the bake's ratio of its length.
        state->SetSpeed(0);
        // A ratio of 0.25 puts a two-second clip at 0.5 seconds.
        state->SetTime(ratio * state->GetLength());
        rising->Sample();
    }
}

}
