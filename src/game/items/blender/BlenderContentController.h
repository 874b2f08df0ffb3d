#pragma once

#include "game/items/bowls/BowlContentController.h"

namespace Engine {
class ClipPlayer;
class Renderer;
}

namespace Kelto::Animations {
class KeltoAnimator;
}

namespace Kelto::Sprites {
class KeltoAnimationCurveSprite;
}

namespace Kelto::Baking {

class BlenderLayerController;
class IceCubeLayerIngredient;

/// What shows inside a blender jar: the layers of what the child dropped in, the blades' start, cycle and end clips,
/// the layers fading while the blender runs, and the colour that a failed blend splashes about. The blenders drive
/// it with their speed and time; the blend screens reset it and tell it when the step is left.
class BlenderContentController : public BowlContentController {
public:
    static constexpr const char* LAYER_PATH = "SpecialIngredient/IngredientLayer/Blender";
    static constexpr float LAYER_FADE_OUT_DURATION = 0.5f;

    static void Describe(Fields<BlenderContentController>& fields);

    bool ForceExplosionColor() const { return m_ForceExplosionColor; }
    Color ExplosionColor() const { return m_ExplosionColor; }
    bool UseContentExplosionColor() const { return m_UseContentExplosionColor; }
    Ref<BlenderLayerController> GetBlenderLayerController() const { return m_BlenderLayerController; }
    Ref<KeltoAnimator> GetBlenderAnimation() const { return m_BlenderAnimation; }
    bool IsBlenderAnimationStarted() const { return m_BlenderAnimationStarted; }

    Vector3 GetBottomPosition() const override;
    /// The layer controller places the layers.
    void PositionSpecialIngredient(Ref<SpecialIngredient>) override {}
    Ref<SpecialIngredient> LoadSpecialIngredient(const std::string& ingredientType) override;
    void OnSpecialIngredientAdded(Ref<SpecialIngredient> instance) override;
    void OnSpecialIngredientRemoved(Ref<SpecialIngredient> instance) override;

    /// Back to the look before blending: layers whole, clips at rest.
    virtual void ResetBlendingStep();
    /// Each frame that the blender turns: its speed 0..1, the seconds blended and the seconds a blend needs.
    virtual void UpdateBlendingAnimation(float speed, float timer, float duration);
    /// The blend screen is left, forwards or back.
    virtual void OnStepChanged(bool isGoingForwards);
    virtual void StopAnimatedLayers() {}
    virtual void PlayEndBlenderAnimation();
    virtual void SetRatio(float /*ratio*/) {}
    virtual void StartBlenderAnimation();
    virtual void SetBlenderAnimationSpeed(float speed);
    virtual void ResetAnimation();
    virtual void HideLayers(float ratio);

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

    void OnStartClipEnded(const std::string& clipName);
    /// Every drawn renderer under the blender animation fades out.
    void FadeBlenderAnimation();
    bool HasClipOrLog(const std::string& clipName) const;

    Ref<BlenderLayerController> m_BlenderLayerController;
    Ref<KeltoAnimator> m_BlenderAnimation;
    std::string m_BlenderStartAnimationName;
    std::string m_BlenderEndAnimationName;
    std::string m_BlenderCycleAnimationName;
    float m_LayerFadeOutDuration = LAYER_FADE_OUT_DURATION;
    bool m_ForceExplosionColor = false;
    Color m_ExplosionColor = Color::White();
    bool m_UseContentExplosionColor = false;
    bool m_BlenderAnimationStarted = false;
    /// The end has been played since the blend started.
    bool m_EndPlayed = false;
    bool m_FadeBlenderAnimationEnd = false;
    float m_FadeBlenderAnimationEndDuration = 1;
};

/// A smoothie: a swirling surface tinted like the drink, and crumbs of the fruit spinning round while it blends.
class SmoothieBlenderContentController : public BlenderContentController {
public:
    static constexpr float CRUMBS_FADE_IN_DURATION = 0.25f;
    static constexpr float CRUMBS_FADE_OUT_DURATION = 1.0f;
    static constexpr float WAVE_DARKENING_RATIO = 0.1f;
    static constexpr float BLENDING_WAVES_SPEED_MODIFIER = 5;
    /// Fruit paler than this leaves no coloured crumbs.
    static constexpr float CRUMB_INTENSITY_THRESHOLD = 0.1f;

    static void Describe(Fields<SmoothieBlenderContentController>& fields);

    const std::vector<Ref<KeltoAnimationCurveSprite>>& GetCrumbs() const { return m_Crumbs; }

    void UpdateContentAverageTint(float liquidRatio, float solidRatio, Color averageTint) override;
    void ResetBlendingStep() override;
    void UpdateBlendingAnimation(float speed, float timer, float duration) override;

    virtual void SetAlphaOnCrumbs(float alpha);
    virtual void SetCrumbsColor();
    virtual void SetLiquidColor(Color color);

protected:
    Ref<Renderer> m_BlendWavesRenderer;
    Ref<KeltoAnimator> m_CrumbsAnimation;
    std::string m_CrumbsAnimationCycleName;
    Ref<SceneObject> m_CrumbsAnimationSpriteAnchor;
    bool m_CrumbsAnimationStarted = false;
    std::vector<Ref<KeltoAnimationCurveSprite>> m_Crumbs;
};

/// Cake-pop crumbs and frosting: the layers stay in sight while blending, and the dipping step dips at the spoon
/// anchor.
class CakePopsBlenderContentController : public BlenderContentController {
public:
    static void Describe(Fields<CakePopsBlenderContentController>& fields);

    Ref<SceneObject> GetSpoonAnchor() const { return m_SpoonAnchor; }

    void ResetBlendingStep() override;
    void OnStepChanged(bool isGoingForwards) override;
    void HideLayers(float) override {}
    void UpdateBlendingAnimation(float speed, float timer, float duration) override;
    void PlayEndBlenderAnimation() override;
    void SetBlenderAnimationSpeed(float speed) override;

protected:
    void WhenDestroyed() override;
    void ShowFlyingCrumbs(bool shown);

    Ref<SceneObject> m_SpoonAnchor;
    /// The crumbs that the blade tosses: put away while the heap waits, part-grown, for the next press.
    Ref<SceneObject> m_FlyingCrumbs;
    float m_LastTimer = 0;
    float m_Duration = 0;
    /// The time blended went on in the frame now drawn: the button is held.
    bool m_TimerRuns = false;
    bool m_IsSettled = false;
};

/// Dough is heavy: the blades start up faster.
class DoughBlenderContentController : public BlenderContentController {
public:
    static constexpr float ANIMATION_SPEED_MULTIPLYER = 1.6f;

    static void Describe(Fields<DoughBlenderContentController>&) {}

    void SetBlenderAnimationSpeed(float speed) override;
};

/// Ice cubes that sink and vanish as the blend goes on, and become iced water when the step is left.
class IceBlenderContentController : public BlenderContentController {
public:
    static constexpr const char* ICE_WATER = "IceWater";
    static constexpr float ICE_WATER_QUANTITY = 500;
    static constexpr float CRUSHING_SPEED_THRESHOLD = 0.1f;
    static constexpr float CRUSHING_END_RATIO = 0.75f;
    static constexpr float SHAKE_AMPLITUDE = 3;
    static constexpr float SHAKE_PERIOD = 0.05f;

    static void Describe(Fields<IceBlenderContentController>& fields);

    float GetCurrentRatio() const { return m_CurrentRatio; }
    bool IsBlendingFinished() const { return m_IsBlendingFinished; }
    Ref<IceCubeLayerIngredient> GetIceCube() const { return m_IceCube; }
    Vector3 GetTargetPosition() const { return m_TargetPosition; }
    Vector3 GetIceCubeStartingPosition() const { return m_IceCubeStartingPosition; }
    static float GetShakeOffset(float ratio);

    /// Measures the cubes' sinking path; the blender calls it when it is enabled.
    virtual void Init();
    void UpdateContentAverageTint(float liquidRatio, float solidRatio, Color averageTint) override;
    void ResetBlendingStep() override;
    void UpdateBlendingAnimation(float speed, float timer, float duration) override;
    /// The blades stop, and the chips of ice stop tumbling: what is left is crushed ice.
    void PlayEndBlenderAnimation() override;
    /// Leaving forwards turns the ice into iced water, in the recipe's totals and in the jar, once only; going back
    /// from a step where nothing may have been blended adds none.
    void OnStepChanged(bool isGoingForwards) override;

protected:
    void SetIceCubePosition(float ratio);
    void SetMixtureRatio(float ratio);

    float m_CurrentRatio = 0;
    Ref<IceCubeLayerIngredient> m_IceCube;
    Vector3 m_BottomPosition{0};
    /// Where the ice-cube object ends and starts, in its parent's space.
    Vector3 m_TargetPosition{0};
    Vector3 m_IceCubeStartingPosition{0};
    bool m_IsBlendingFinished = false;
    bool m_HasSinkingPath = false;
    Ref<ClipPlayer> m_IceProcessingAnimation;
};

}
