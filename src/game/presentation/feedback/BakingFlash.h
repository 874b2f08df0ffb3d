#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class AudioClip;
class ParticleSystem;
class Renderer;
}
namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Baking {

/// A full-screen flash that fades in and out, with a callback at the end of each half.
class BakingFlash : public Component {
public:
    static constexpr float TIME_FLASH_IN = 0.5f;
    static constexpr float TIME_FLASH_OUT = 1;
    enum class eState { IDLE, FLASH_IN, FLASH_OUT };
    using OnStateCompleted = Callback<>;

    static void Describe(Fields<BakingFlash>& fields);

    virtual void Play(OnStateCompleted onFlashInComplete = {}, OnStateCompleted onFlashOutComplete = {});
    /// Without callbacks.
    virtual void Stop();
    virtual void SetAlpha(float alpha);
    eState GetState() const { return m_CurrentState; }

protected:
    void WhenDestroyed() override;
    void EachFrame() override;
    virtual void OnFlashInCompleted();
    virtual void OnFlashOutCompleted();

private:
    OnStateCompleted m_OnFlashInCompleted;
    OnStateCompleted m_OnFlashOutCompleted;
    Ref<Renderer> m_FlashAsset;
    float m_TimeFlashIn = TIME_FLASH_IN;
    float m_TimeFlashOut = TIME_FLASH_OUT;
    float m_Timer = 0;
    eState m_CurrentState = eState::IDLE;
};

/// A check mark that shows with a sound, stays a second, fades out and reports when it is gone.
class Checkmark : public Component {
public:
    static constexpr float SHOWING_TIME = 1;
    static constexpr float FADE_TIME = 1.5f;
    using OnCheckMarkDisappeared = Callback<>;

    static void Describe(Fields<Checkmark>& fields);

    virtual void Show(OnCheckMarkDisappeared onCheckMarkDisappeared = {});
    void SetAlpha(float alpha);
    bool IsShowing() const { return m_IsShowing; }

protected:
    void WhenCreated() override { SetAlpha(0); }
    void EachFrame() override;
    void WhenDestroyed() override { m_OnCheckMarkDisappeared = {}; }

private:
    OnCheckMarkDisappeared m_OnCheckMarkDisappeared;
    Ref<KeltoSprite> m_Sprite;
    std::shared_ptr<AudioClip> m_CheckmarkSFX;
    float m_Timer = 0;
    bool m_IsShowing = false;
    bool m_IsFading = false;
};

/// A burst of sparkles from a particle system template.
class SparkleManager : public Component {
public:
    static void Describe(Fields<SparkleManager>& fields);

    /// Nothing when the template could not be loaded.
    virtual void Play();
    virtual void InitParticleSystem();
    Ref<ParticleSystem> GetParticleSystem() const { return m_ParticleSystem; }

protected:
    void WhenStarted() override { InitParticleSystem(); }
    void WhenDestroyed() override;

private:
    std::string m_ParticleSystemAssetName = "GenericParticleSystem";
    int m_NbParticles = 30;
    Color m_ParticleColor{1, 1, 1, 1};
    float m_ParticleSize = 9;
    Vector3 m_ParticleAngle{0};
    Ref<ParticleSystem> m_ParticleSystem;
};

/// A highlight object that a list switches on and off for its selected item.
class BakingHighlightComponent : public Component {
public:
    static void Describe(Fields<BakingHighlightComponent>& fields);

    virtual void Highlight();
    /// The object stays active, its renderer off.
    virtual void Unhighlight();
    bool IsHighlighted() const { return m_IsHighlighted; }

protected:
    void WhenCreated() override;

private:
    bool m_IsHighlighted = false;
};

}
