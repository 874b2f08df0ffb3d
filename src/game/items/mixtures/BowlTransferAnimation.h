#pragma once

#include "framework/foundation/Kelto.h"

namespace Engine {
class ParticleSystem;
}

namespace Kelto::Sprites::Animations {
class KeltoAnimatedSprite;
}

namespace Kelto::Baking {

/// The stream that a poured content draws between its lip and the bowl below.
class BaseBowlTransferAnimation : public Component {
public:
    static void Describe(Fields<BaseBowlTransferAnimation>&) {}

    virtual void Initialize() = 0;
    virtual void UpdateColors(Color averageColor) = 0;
    virtual void StartAnimation() = 0;
    virtual void PauseAnimation() = 0;
    virtual void StopAnimation() = 0;
};

/// A stream of particles, switched on and off; the drops in flight finish their fall.
class ParticleTransferAnimation : public BaseBowlTransferAnimation {
public:
    static void Describe(Fields<ParticleTransferAnimation>& fields);

    Ref<ParticleSystem> GetParticleSystem() const { return m_TransferParticleSystem; }
    /// The stream then flows from this system and its children.
    void SetParticleSystem(Ref<ParticleSystem> system);

    void Initialize() override;
    void UpdateColors(Color averageColor) override;
    void StartAnimation() override;
    void PauseAnimation() override { SwitchEmission(false); }
    void StopAnimation() override { SwitchEmission(false); }

private:
    void SwitchEmission(bool isOn);

    Ref<ParticleSystem> m_TransferParticleSystem;
    std::vector<Ref<ParticleSystem>> m_ParticleSystemChildren;
};

/// A frame-animated stream: it begins, loops while the pour flows, and ends.
class KeltoAnimatedSpriteTransferAnimation : public BaseBowlTransferAnimation {
public:
    static void Describe(Fields<KeltoAnimatedSpriteTransferAnimation>& fields);

    void Initialize() override;
    void UpdateColors(Color averageColor) override;
    void StartAnimation() override;
    void PauseAnimation() override { PlayEnd(); }
    void StopAnimation() override { PlayEnd(); }

protected:
    void WhenDestroyed() override;

private:
    void PlayEnd();
    void OnPouringAnimationComplete(Ref<Sprites::Animations::KeltoAnimatedSprite> sprite, int clipId);

    std::string m_BeginPourAnim;
    std::string m_LoopPourAnim;
    std::string m_EndPourAnim;
    Ref<Sprites::Animations::KeltoAnimatedSprite> m_TransferAnimation;
};

}
