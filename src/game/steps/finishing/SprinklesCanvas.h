#pragma once

#include "framework/drawing/canvas/TouchableCanvas.h"

#include <optional>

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
    /// The shape of the top that sprinkles stick to, where the dessert gives one.
    static constexpr const char* SHAPE_TEXTURE = "_ShapeTex";
    /// How high over the canvas, in heights of the canvas, a shaker still sprinkles what lies under it.
    static constexpr float FALL_REACH = 1;
    /// The points round a stamp that must lie on the top's shape for the stamp to land whole there.
    static constexpr int STAMP_OUTLINE_POINTS = 16;
    /// How many steps in from the side, each a quarter of a stamp's reach, a stamp may move to land whole.
    static constexpr int STAMP_SHIFTS = 8;
    /// How many texels of the shape apart the rows are that a stamp is tried at.
    static constexpr float STAMP_ROW_STEP = 2;
    /// How many pictures of each kind of sprinkles fall from the hand's finger.
    static constexpr int FALLING_PICTURES = 4;

    static void Describe(Fields<SprinklesCanvas>& fields);

    Ref<RevealCanvasHint> GetHint() const { return m_Hint; }
    Ref<HintAnimation> GetHandHint() const { return m_HandHint; }
    /// The sprinkles that fall from the hand's finger as it rubs over the top, as a finger of the child's sprinkles it.
    Ref<ParticleSystem> GetFallingSprinkles() const { return m_FallingSprinkles; }
    /// The hand's finger lets fall sprinkles of this kind, as named in the tray, whose pictures are named after it
    /// and numbered from 1.
    void SetFallingSprinkles(const std::string& kind);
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

    /// A shaker shaken over a point of the world scatters sprinkles as a finger does: a stamp where they first land,
    /// then one each time it has travelled far enough. They fall straight down from the point onto the top that takes
    /// them, as real sprinkles do, so that a shaker held over a dome of ice cream sprinkles the dome and not the air
    /// above it. They come out anywhere across the shaker's foot, `spread` to either side of the point, as out of the
    /// holes of its lid. Whether they land.
    bool ShakeAt(Vector3 worldPosition, float spread = 0);
    /// Where sprinkles shaken out over a point of the world land, in the world: straight under it, on the part of the
    /// top's shape that first takes them, far enough in from its edges for a whole stamp, or the point itself on a
    /// canvas whose top has no shape of its own. None when nothing under it takes them, or when the point lies beside
    /// the canvas, below it or high over it.
    std::optional<Vector3> FindLanding(Vector3 worldPosition) const;
    /// The same, and whether a whole stamp fits on the top there.
    std::optional<Vector3> FindLanding(Vector3 worldPosition, bool& isWhole) const;
    /// Where sprinkles can lie, in the world: around the top's shape, or the whole canvas where the top has none.
    Bounds GetSprinkledArea() const;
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
    Ref<ParticleSystem> m_FallingSprinkles;
    Ref<IcingCanvas> m_IcingCanvas;
    float m_GameplayScale = 1;
    bool m_TouchIsInsideTexture = false;
    bool m_IsShaking = false;
    /// The box of the top's shape, 0 to 1 across the canvas, once it has been looked for.
    mutable std::optional<Rect> m_ShapeBox;
    /// How far the sprinkles of the brush reach from its middle, in the world, turned any way, for the brush and
    /// brush size that it was measured with.
    float FindStampReach() const;
    mutable std::tuple<std::shared_ptr<Texture2D>, float, float, float> m_StampReach{nullptr, 0.0f, 0.0f, 0.0f};
    /// Where the shaker was last, in texels of the canvas, unbounded.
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
