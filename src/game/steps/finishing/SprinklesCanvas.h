#pragma once

#include "framework/drawing/canvas/TouchableCanvas.h"

namespace Engine {
class ParticleSystem;
class Texture;
}

namespace Kelto::Baking {

class HintAnimation;
class IcingCanvas;
class RevealCanvasHint;

/// The canvas over an iced dessert that takes sprinkles: a stamp where the finger lands, then one each time it has
/// travelled far enough, with nothing drawn between. Its shader shows the sprinkles only where there is icing.
class SprinklesCanvas : public Gameplay::Drawing::TouchableCanvas {
public:
    static constexpr float TOUCH_THRESHOLD = 10;
    static constexpr const char* ICING_TEXTURE = "_IcingTex";

    static void Describe(Fields<SprinklesCanvas>& fields);

    Ref<RevealCanvasHint> GetHint() const { return m_Hint; }
    Ref<HintAnimation> GetHandHint() const { return m_HandHint; }
    /// Whether the hand shows a shaker taken from the tray and shaken over the canvas, rather than a finger rubbed
    /// on it.
    bool IsShownWithShaker() const { return m_ShownWithShaker; }
    bool GetTouchIsInsideTexture() const { return m_TouchIsInsideTexture; }
    float GetDistanceSinceLastRender() const { return m_DistanceSinceLastRender; }

    /// A stamp as large on screen as the brush's own pixels, times the scales.
    void SetPixelPerfectBrushScale(float brushScale);
    virtual void Initialize();
    virtual void SetIcingTexture(std::shared_ptr<Texture> icingTexture, Vector2 textureScale);
    void StartHint();
    void StopHint();

    bool OnTouchBegan(const TouchEvent& touch) override;
    void OnTouchMoved(const TouchEvent& touch) override;
    void OnTouchEnded(const TouchEvent& touch) override;

    /// A shaker shaken over a point of the world scatters sprinkles as a finger does: a stamp where it first comes
    /// over the texture, then one each time it has travelled far enough. Whether the point lies over the texture.
    bool ShakeAt(Vector3 worldPosition);
    /// The shaker is put down: the next shaking starts a trail of its own.
    void EndShaking() { m_IsShaking = false; }

protected:
    void WhenCreated() override;
    void WhenStarted() override;

private:
    float m_TouchThreshold = TOUCH_THRESHOLD;
    bool m_EnabledOnLowEndDevices = true;
    Ref<RevealCanvasHint> m_Hint;
    Ref<HintAnimation> m_HandHint;
    float m_DistanceSinceLastRender = 0;
    bool m_HideHintOnTouch = true;
    bool m_ShowHintOnTouchEnd = false;
    bool m_ShownWithShaker = false;
    Ref<IcingCanvas> m_IcingCanvas;
    float m_GameplayScale = 1;
    bool m_TouchIsInsideTexture = false;
    bool m_IsShaking = false;
    Vector2 m_LastShakePosition{0};
    float m_ShakenDistance = 0;
};

/// Sparkling particles that trace the area to sprinkle, sized to the renderer beside it.
class SprinklesHint : public Component {
public:
    static constexpr const char* PARTICLES_HINT_TEMPLATE = "Prefabs/GameScene/Sprinkles/SprinklesHint";
    /// Particles per unit of distance and per unit of area.
    static constexpr float EMISSION_RATIO = 9.206068e-5f;
    static constexpr float MIN_EMISSION = 3;
    static inline const Vector3 LOCAL_POSITION{0, 0, -4};

    static void Describe(Fields<SprinklesHint>& /*fields*/) {}

    Ref<ParticleSystem> GetParticleHint() const { return m_ParticleHint; }
    /// For an area of that size.
    static float EmissionRate(Vector2 size);

    void StartAnimation();
    void StopAnimation();
    void SetAlpha(float alpha);

protected:
    void WhenStarted() override;

private:
    Ref<ParticleSystem> m_ParticleHint;
};

}
