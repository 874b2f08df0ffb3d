#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class Renderer;
class Texture;
}

namespace Kelto {
class Timer;
}

namespace Kelto::Baking {

/// A mask over the area to paint that fades in and out, and waits, and fades in again, for as long as it is on.
class RevealCanvasHint : public Component {
public:
    static constexpr float DEFAULT_FADE_IN_TIME = 1;
    static constexpr float DEFAULT_FADE_OUT_TIME = 1;
    static constexpr float DEFAULT_HINT_WAITING_TIME = 0;

    static void Describe(Fields<RevealCanvasHint>& fields);

    RevealCanvasHint();
    ~RevealCanvasHint() override;

    bool IsActive() const { return m_IsActive; }
    /// Switching on a hint that already runs leaves it running.
    void SetIsActive(bool active);
    /// The one set in the scene, or else the one on its own object.
    Ref<Renderer> GetRenderer();

    virtual void StartHint();
    virtual void StopHint();
    /// While the child paints, a running hint shows nothing; let go, it comes back after its wait.
    virtual void Pause();
    virtual void Resume();
    bool IsPaused() const { return m_IsPaused; }
    /// Only for a mask whose picture is given at run time.
    virtual void SetTexture(std::shared_ptr<Texture> texture, Vector2 tiling);
    virtual void UpdateMaskAlpha(float alpha);

protected:
    void WhenCreated() override;
    void EachFrame() override;

    virtual void InitializeTimers();
    virtual void FadeInHint();
    virtual void FadeOutHint();
    virtual void WaitingDone();
    virtual void FadeInDone();
    virtual void FadeOutDone();

    float m_FadeInDuration = DEFAULT_FADE_IN_TIME;
    float m_FadeOutDuration = DEFAULT_FADE_OUT_TIME;
    float m_HintWaitingTime = DEFAULT_HINT_WAITING_TIME;
    float m_StartAlpha = 0;
    float m_EndAlpha = 1;
    std::string m_DynamicTextureName = "_MainTex";
    std::unique_ptr<Timer> m_HintFadeInTimer;
    std::unique_ptr<Timer> m_HintFadeOutTimer;
    std::unique_ptr<Timer> m_MaskHintWait;
    bool m_IsActive = false;
    bool m_IsPaused = false;
    bool m_AreTimersInitialized = false;
    bool m_IsMainTextureDynamic = false;
    Ref<Renderer> m_Renderer;
    bool m_IsRendererInitialized = false;
};

}
