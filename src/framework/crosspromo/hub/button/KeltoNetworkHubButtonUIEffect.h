#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class Material;
class ParticleSystem;
class Renderer;
}

namespace Kelto::KeltoNetwork::Hub::Button {

class KeltoNetworkHubButton;

/// What plays when the hub button changes its icon. This plain one plays nothing, so its icon never changes.
class KeltoNetworkHubButtonUIEffect : public Component {
public:
    static void Describe(Fields<KeltoNetworkHubButtonUIEffect>& fields);

    virtual void StartEffect() {}
    virtual void PlaySlideEffect() {}
    virtual void StopEffect(bool stopAnimation);
    virtual bool CanSwitchIcon() const { return true; }
    /// Tells the button to put on its next icon, when the effect allows it now.
    virtual void ChangeIcon();

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

    eEase m_EaseType = eEase::IN_OUT_QUAD;
    bool m_CanPause = true;
    Tween m_CurrentTween;
    Ref<KeltoNetworkHubButton> m_KeltoNetworkHubButton;
};

/// Flashes the button's icon to white and throws a few sparkles; the new icon goes on at the brightest moment.
class KeltoNetworkHubButtonUISparkle : public KeltoNetworkHubButtonUIEffect {
public:
    static void Describe(Fields<KeltoNetworkHubButtonUISparkle>& fields);

    void StartEffect() override;
    bool CanSwitchIcon() const override;

    bool IsShining() const { return _isShining; }
    float GetShineLerp() const { return _shineLerp; }

    virtual std::shared_ptr<Material> GetRendererMaterial() const;
    virtual void SetRendererMaterial(std::shared_ptr<Material> material);

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void EachFrame() override;

    bool m_SparkleEnabled = false;
    Ref<Renderer> m_Renderer;
    float m_ShiningTime = 0.5f;
    Ref<ParticleSystem> m_SparkleParticleSystem;

private:
    float _currentTime = 0;
    bool _isShining = false;
    float _shineLerp = 0;
};

}
