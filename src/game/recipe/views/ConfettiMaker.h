/*
 * Declares an observable confetti effect that runs between a Begin and an End call, holding one
 * particle system and four shared sound clips; code outside can read whether it is active but
 * cannot set that.
 */
#pragma once

#include "framework/foundation/patterns/Subject.h"

namespace Engine {
class AudioClip;
class ParticleSystem;
}

namespace Kelto::Baking {

/// A shower of confetti, with its sounds.
class ConfettiMaker : public Subject {
public:
    static constexpr const char* SFX_TAG = "BAKING_CONFETTI";

    static void Describe(Fields<ConfettiMaker>& fields);

    bool IsActive() const { return m_IsActive; }
    void Begin();
    void End();

protected:
    void WhenDestroyed() override;

private:
    bool m_IsActive = false;
    Ref<ParticleSystem> m_Confetti;
    std::shared_ptr<AudioClip> m_StartSFX;
    std::shared_ptr<AudioClip> m_LoopSFX;
    std::shared_ptr<AudioClip> m_EndSFX;
    std::shared_ptr<AudioClip> m_OneShotSFX;
};

}
