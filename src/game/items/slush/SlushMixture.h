#pragma once

#include "game/items/mixtures/DynamicLiquidMixture.h"

#include <optional>

namespace Engine {
class ClipPlayer;
}

namespace Kelto::Baking {

class SlushCanvas;
class SlushTopController;

/// The content of a slush glass. Its body is painted into a canvas by a brush that swings to and fro just below the
/// rising surface, so that flavours poured one after another show as coloured bands.
class SlushMixture : public DynamicLiquidMixture {
public:
    static constexpr float DRAW_TIME_SKIP = 0.01f;
    /// Below this the painted body is hidden.
    static constexpr float CANVAS_SHOW_RATIO = 0.05f;

    static void Describe(Fields<SlushMixture>& fields);

    using DynamicLiquidMixture::Reset;
    void Reset(float ratio) override;
    void SetMixtureRatio(float ratio, bool isFromOutside = true) override;
    /// The first colour of a glass is taken at once; later ones blend in while the glass fills.
    virtual void SetNextColor(Color color);
    virtual void ClearCanvas();

    bool IsFilling() const { return m_IsFilling; }
    void SetIsFilling(bool isFilling) { m_IsFilling = isFilling; }
    Ref<SlushTopController> GetSlushTopController() const { return m_SlushTopController; }
    Ref<SlushCanvas> GetSlushCanvas() const { return m_SlushCanvas; }
    Ref<SceneObject> GetMovingBrushTarget() const { return m_MovingBrushTarget; }
    Color GetLiquidTopCurrentColor() const { return m_LiquidTopCurrentColor; }
    Color GetLiquidTopTargetColor() const { return m_LiquidTopTargetColor; }
    /// The fill last asked of it, before it was held to a full glass: the machine pours on past the brim.
    float GetPouredRatio() const { return m_PouredRatio; }
    /// A machine that may still let more in holds the heap under the rim, so that a glass it asks more of never
    /// looks full; once it lets no more in, the heap rises over the rim with what still lands.
    void HoldHeapUnderRim() { m_HeapRisesFrom.reset(); }
    void LetHeapRise();
    /// How far the heap has risen over the rim of a brim-full glass, 0 to 1, for a glass that takes all its pour at
    /// that fill.
    float GetHeapRise(float heapedAt) const;

protected:
    void WhenCreated() override;
    void AfterFrame() override;
    void WhenDestroyed() override;

    void UpdateLiquid() override;
    void UpdateLiquidTop(float ratio) override;
    virtual void UpdateMovementVariables();
    virtual void MoveTarget();
    virtual void TryDraw();

    Ref<SlushCanvas> m_SlushCanvas;
    Ref<SceneObject> m_MovingBrushTarget;
    float m_AmplitudeXRatio = 0.96f;
    float m_OmegaXRatio = 0.14f;
    float m_AmplitudeX = 0;
    float m_OmegaX = 0;
    float m_AmplitudeY = 15;
    float m_OmegaY = 4;
    float m_Angle = 0;
    float m_MovingTargetYOffSet = -10;
    Vector3 m_MovingBrushTargetInitialPosition{0};
    Vector2 m_MovingBrushLastPosition{0};
    float m_DrawTimeSkip = 0;
    Ref<SlushTopController> m_SlushTopController;
    float m_XAmplitudeBuffer = 1;
    Color m_LiquidTopCurrentColor = Color::White();
    Color m_LiquidTopTargetColor = Color::White();
    float m_ColorChangeRatio = 0;
    float m_ColorChangeSpeed = 1.6f;
    bool m_IsFilling = true;
    float m_PouredRatio = 0;
    /// The fill from which the heap rises over the rim; none while it is held under it.
    std::optional<float> m_HeapRisesFrom = 1.0f;
};

/// A slush whose flat surface is hidden, so that only the heap shows on top.
class BrindlewickSlushMixture : public SlushMixture {
public:
    static void Describe(Fields<BrindlewickSlushMixture>& fields);

protected:
    void UpdateLiquidColors(Color averageColor) override;

private:
    Color m_TransparentColor{1, 1, 1, 0};
};

/// The heap of slush on top of a glass.
class SlushTopController : public Component {
public:
    static constexpr const char* BASE_COLOR = "_BaseColor";
    static constexpr const char* HIGHLIGHT_COLOR = "_HighlightColor";
    static constexpr const char* OUTLINE_COLOR = "_OutlineColor";
    static constexpr float SHADE_AMOUNT = 0.3f;

    static void Describe(Fields<SlushTopController>&) {}

    virtual void UpdateLiquidRatio(float /*liquidRatio*/, Color /*currentColor*/) {}
    /// Colours every renderer under the target, switched off or not, whose material takes icing colours.
    virtual void SetColorOnSlushTop(Ref<SceneObject> target, Color color);

    Color GetCurrentPourColor() const { return m_CurrentPourColor; }

protected:
    Color m_CurrentPourColor = Color::White();
};

/// A heap that is posed by the fill over its first 5 %, then wobbles in a loop while the glass fills.
class BrindlewickSlushTopController : public SlushTopController {
public:
    static constexpr const char* SLUSH_TOP_STATIC_ANIMATION_NAME = "FirstPileSlush";
    static constexpr const char* SLUSH_TOP_STATIC_RESORBING_ANIMATION_NAME = "ResorbingMotte";
    static constexpr float LIQUID_FILL_TRESHOLD = 0.05f;
    static constexpr const char* ICING_SHADER = "Kelto Studios/Icing";

    static void Describe(Fields<BrindlewickSlushTopController>& fields);

    void UpdateLiquidRatio(float liquidRatio, Color currentColor) override;
    /// For the scene's bindings: the heap sinks back, and the loop no longer restarts.
    virtual void PlayResorbingSlushAnimation();
    void UpdateStaticPartColor() { m_UpdateStaticPartColor = true; }

    Ref<ClipPlayer> GetStaticAnimation() const { return m_SlushStaticAnimation; }
    Ref<ClipPlayer> GetLoopingAnimation() const { return m_SlushLoopingAnimation; }
    bool IsResorbing() const { return m_IsResorbing; }

protected:
    void WhenStarted() override;
    void AfterFrame() override;

    virtual void SetSlushTopShaders();

private:
    Ref<ClipPlayer> m_SlushStaticAnimation;
    Ref<ClipPlayer> m_SlushLoopingAnimation;
    bool m_UpdateStaticPartColor = false;
    bool m_UpdateDynamicPartColor = false;
    bool m_IsResorbing = false;
};

/// Keeps the heap on the slush's surface as the glass fills, rather than at the rim over a glass still nearly empty.
/// Only its height follows; it stays centred in the glass. While the glass fills, the heap stays low, well under the
/// rim, and rises over it whole only with the last of the pour, so that a glass looks full once it is.
class SlushTopRide : public Component {
public:
    /// Squeezed under the rim, the heap keeps this share of its height, a low mound on the slush.
    static constexpr float LOWEST_HEAP = 0.15f;

    static void Describe(Fields<SlushTopRide>& fields);

protected:
    void AfterFrame() override;

private:
    /// How much of its height the heap may show: all of it once the glass has stopped filling or has taken the
    /// last of its pour, and otherwise no more than reaches as high in the glass as the glass is full.
    float FindHeapShare(float foot) const;

    Ref<SceneObject> m_Surface;
    /// Its height above the surface, in its parent's space.
    float m_Offset = 0;
    /// The height of the heap's foot in its own space, the rim's and the heap's height in its parent's space, and
    /// the fill at which the machine stops pouring into a glass; no rim, no limit.
    float m_Foot = 0;
    float m_Rim = 0;
    float m_HeapHeight = 0;
    float m_HeapedAt = 1.14f;
    /// A glass narrower at its foot than at its rim: the heap is as wide as the glass where the surface stands, and
    /// never wider than its own picture. Heights and widths are in its parent's space; no heap width, no narrowing.
    float m_Bottom = 0;
    float m_Top = 0;
    float m_BottomWidth = 0;
    float m_TopWidth = 0;
    float m_HeapWidth = 0;
};

/// Lets an animation event of the heap ask for its still part to be recoloured.
class SlushTopEventCaller : public Component {
public:
    static void Describe(Fields<SlushTopEventCaller>& fields);

    void UpdateTopStaticColor();

private:
    Ref<BrindlewickSlushTopController> m_BrindlewickSlushTopController;
};

}
