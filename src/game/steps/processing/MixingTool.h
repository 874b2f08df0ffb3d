#pragma once

#include "game/recipe/appliances/ApplianceTool.h"

#include <optional>

namespace Engine {
class AudioClip;
class BoxCollider;
class Renderer;
class Shader;
}

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Sprites::Animations {
class KeltoAnimatedSprite;
}

namespace Kelto::Baking {

class BakingTouchableObject;
class HintAnimation;
class ScalableMixture;
class Volume;

/// A spoon or whisk that the child drags in circles in the bowl's content. Every degree turned, either way, counts
/// towards the completion angle; over-mixing, where allowed, makes the content explode.
class MixingTool : public ApplianceTool {
public:
    static constexpr float MAX_TILTING_ANGLE = -20;
    static constexpr float MAX_MIXING_MOVEMENT_THRESHOLD = 60;
    static constexpr float MIN_MIXING_MOVEMENT_THRESHOLD = 100;
    static constexpr float MIN_MIXING_DISTANCE = 25;
    /// Where the hand takes an electric mixer: this part of its picture's height above the picture's middle.
    static constexpr float GRIP_HEIGHT = 0.25f;
    /// How far the stirring hand's loop keeps the tool's foot from the rim and the floor that stop it.
    static constexpr float HINT_LOOP_CLEARANCE = 8;
    /// How far beyond the stirring hand's loop a finger that lands away from the tool still takes it.
    static constexpr float LOOP_AREA_MARGIN = 60;
    /// The smallest loop that the hand goes round over the content where it shows above the near rim.
    static constexpr float SHOWN_CONTENT_LOOP = 12;
    static constexpr const char* FADE_SHADER = "Kelto Studios/Generic Clip Height Fade";

    static void Describe(Fields<MixingTool>& fields);

    /// The shortest turn from one angle to another, in (-180, 180], counter-clockwise positive.
    static float AngleDifference(float from, float to);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void OnStepChange() override;
    bool IsReadyToExit() override { return !m_IsInsideBowl; }
    void Reset() override;
    void EnableAppliance(bool enabled) override;

    virtual Vector3 ToolBottomPosition() const;

    float MixedRatio() const;
    float GetTotalAngle() const { return m_TotalAngle; }
    float GetDegreesAmountCompletion() const { return m_DegreesAmountCompletion; }
    void SetDegreesAmountCompletion(float degrees) { m_DegreesAmountCompletion = degrees; }
    float GetExtraDegreesForExplosion() const { return m_ExtraDegreesForExplosion; }
    bool GetExplosionOnFail() const { return m_ExplosionOnFail; }
    void SetExplosionOnFail(bool explodes) { m_ExplosionOnFail = explodes; }
    bool IsInsideBowl() const { return m_IsInsideBowl; }
    void SetIsInsideBowl(bool inside) { m_IsInsideBowl = inside; }
    Ref<ScalableMixture> GetScalableMixture() const { return m_Mixture; }
    void SetScalableMixture(Ref<ScalableMixture> mixture) { m_Mixture = mixture; }
    void SetMixtureVolume(Ref<Volume> volume);
    void SetAssetFadeAnchor(Ref<SceneObject> anchor) { m_AssetFadeAnchor = anchor; }
    Vector3 GetMixingOffset() const { return m_MixingOffset; }
    Ref<SceneObject> GetFadingStartAnchor() const { return m_FadingStartAnchor; }
    bool GetUseFading() const { return m_UseFading; }
    Ref<BakingTouchableObject> GetTouchableObject() const { return m_TouchableObject; }
    /// The lowest that the tool's picture may reach while the child drags it, as the bottom of the pan it stirs in;
    /// none lets it go as deep as the content's edge.
    void SetLowestReach(std::optional<float> y) { m_LowestReach = y; }
    /// The highest that the dragged part may be lifted, as the rim of the pan; none lets it rise to the content's edge.
    void SetHighestReach(std::optional<float> y) { m_HighestReach = y; }
    /// The leftmost and rightmost that the tool's picture may reach while the child stirs, as the sides of the pan's
    /// mouth; none lets it go as far as the content's edge.
    void SetSideReach(std::optional<std::pair<float, float>> sides) { m_SideReach = sides; }
    /// The box of the pan's mouth, the round of its rim seen from the front and a little above: the near wall's rim
    /// is its lower edge. None where it is not known.
    void SetMouth(std::optional<Bounds> mouth) { m_Mouth = mouth; }
    /// How high the near rim of a mouth stands over a point across it: the lower edge of the round in its box.
    static float NearRimAt(const Bounds& mouth, float x);

protected:
    void WhenCreated() override;
    void AfterFrame() override;
    void WhenDestroyed() override;

    virtual void OnToolTouchBegan();
    virtual void OnToolTouchMoved();
    virtual void OnToolTouchEnded();
    virtual float GetAngle(Vector3 toolPosition) const;
    virtual Vector3 GetDirection(Vector3 toolPosition) const;
    virtual void ApplyShader();
    /// Whether a picture of the tool fades where it goes under the content's surface.
    virtual bool FadesUnderSurface(const Renderer& /*renderer*/) const { return true; }
    virtual void AddTotalAngle(float angle);
    virtual void OnMixing(float deltaAngle, float deltaTime);
    virtual void PlayStartSfx();
    virtual void PlayMixSfx(float newAngle);
    virtual void StopSfx();

    void Notify(int event);
    /// Starts the stirring hand from where the tool is now.
    void StartHint();
    virtual void AimHint();
    /// A finger that lands on the stirring hand's loop away from the tool, as a child who copies the hand's circles
    /// over the bowl does, takes the tool there: it comes under the finger as the hand held it.
    void TakeOnTheLoop();
    /// Keeps the touch area over the hand's loop where the loop is, whichever way the tool has gone.
    void PlaceLoopArea();
    /// Keeps the dragged part within the content's edge; gives the angle turned since the last touch event.
    float FollowFinger(float minimumRadius, bool refreshVolume);
    /// Moves the dragged part sideways until all of the tool's picture, as it leans now, is within the sides of the
    /// pan: leaning out at the pan's edge, a whisk's wires would show beside its near wall.
    void KeepWithinSides();
    /// The highest that the dragged part may be where it is across the pan: under the rim's near side there, while the
    /// tool stands in a drawn content, so that what goes into it, as a spoon's bowl, does not show over the near wall.
    std::optional<float> GetHighestReachAt(float x) const;
    /// Puts the dragged part of a tool that stands in the content down under the near rim, where it has risen over it.
    void KeepUnderRim();
    /// Whether the tool stands in a content drawn with its surface, as a pool of melted chocolate, rather than in
    /// pieces or powder: only then does what goes into it hide under its surface.
    bool IsInShownContent() const;
    /// How far the dragged part may go either side of the middle of a content drawn over the near rim, which, with
    /// the rim and the floor, bound where the tool goes in it; none where the content's round edge does.
    std::optional<float> GetShownContentReach() const;
    /// Where the content shows over the near rim, the hand goes round there, on the tool where it rises out of it:
    /// false where too little of the content shows for a loop.
    bool AimHintOverShownContent();
    /// How far the way that the dragged part goes has turned since its last stretch, in degrees, once a new stretch
    /// is long enough to have a heading: a loop counts whole wherever its middle lies, as when the child stirs by the
    /// handle round a point beside the content's middle.
    std::optional<float> TurnOfTheWay();

    Vector3 m_MixingOffset{0};
    float m_OffSetFromBorder = 0;
    bool m_UseEllipticalMovement = false;
    Vector2 m_EllipticalRadii{0};
    float m_AssetFadeDistance = 0;
    bool m_UseFading = true;
    Ref<HintAnimation> m_HintAnimation;
    /// The stirring hand's loop as its template draws it, the largest that it is given.
    std::optional<float> m_LargestHintLoop;
    /// Where the hand's loop goes round, with a margin, and how far above the tool's foot the hand holds it.
    std::optional<Bounds> m_HintLoop;
    Vector3 m_HintGrip{0};
    /// The tool's own touch area, and the one over the hand's loop.
    Ref<BoxCollider> m_OwnArea;
    Ref<BoxCollider> m_LoopArea;
    Ref<BakingTouchableObject> m_TouchableObject;
    Ref<Sprites::KeltoSprite> m_ToolSprite;
    Ref<SceneObject> m_ToolComponentToFade;
    Ref<SceneObject> m_FadingStartAnchor;
    std::shared_ptr<AudioClip> m_MixingStartSFX;
    std::shared_ptr<AudioClip> m_MixingMoveSFX;
    std::shared_ptr<AudioClip> m_MixingEndSFX;
    std::shared_ptr<Shader> m_MixtureShaderClipping;
    Ref<ScalableMixture> m_Mixture;
    Ref<Volume> m_MixtureVolume;
    bool m_ExplosionOnFail = false;
    bool m_IsExploding = false;
    float m_TotalAngle = 0;
    float m_DegreesAmountCompletion = 3600;
    float m_ExtraDegreesForExplosion = 2160;
    Ref<SceneObject> m_AssetFadeAnchor;
    bool m_MixOnMovement = true;
    bool m_Tilt = true;
    float m_LastAngle = 0;
    float m_MaxMixingDistance = 0;
    bool m_IsInsideBowl = false;
    Ref<Renderer> m_ToolRenderer;
    std::optional<float> m_LowestReach;
    std::optional<float> m_HighestReach;
    std::optional<std::pair<float, float>> m_SideReach;
    std::optional<Bounds> m_Mouth;
    /// Where the last stretch of the way ended, and where it went; none yet at a touch's start.
    Vector3 m_WayPoint{0};
    std::optional<Vector2> m_WayHeading;
    /// The angle round the content's middle counted since the last stretch ended.
    float m_StretchAngle = 0;
};

/// An electric mixer: while the child holds it, it mixes by itself and hums.
class AutomaticMixingTool : public MixingTool {
public:
    static constexpr Vector3 VIBRATION_OFFSET{0, 4, 0};
    static constexpr float SPEED_MULTIPLIER = 1.5f;
    static constexpr float VIBRATION_SIN_SCALE = 25;
    static constexpr float MINIMUM_MIXING_DISTANCE = 10;
    static constexpr const char* MIXING_SFX_TAG = "MixerSfxLoop";
    /// The hand holds the mixer this much longer than the mixing takes, so that a finger that lets go with it is done.
    static constexpr float HOLD_MARGIN = 0.25f;
    static constexpr const char* RING_CUTOFF_PROPERTY = "_Cutoff";

    static void Describe(Fields<AutomaticMixingTool>& fields);

    void Reset() override;
    /// How full the ring round the mixer's button is drawn, 0 to 1; none while it is hidden.
    std::optional<float> GetShownProgress() const;

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void EachFrame() override;

    void OnToolTouchBegan() override;
    void OnToolTouchMoved() override;
    void OnToolTouchEnded() override;
    void OnMixing(float deltaAngle, float deltaTime) override;
    void PlayStartSfx() override;
    void PlayMixSfx(float /*newAngle*/) override {}
    void StopSfx() override;
    /// The hand presses the mixer where it is held and keeps its finger down as long as the mixing still takes.
    void AimHint() override;
    /// How long a finger that holds the mixer from now on takes to finish the mixing, in seconds.
    float HoldToFinish();
    /// Told how far through its hold the hand is: while it holds, the mixer hums and shakes as under a finger, and its
    /// ring fills as far as the hold takes the mixing, so that the hand shows a hold that runs the mixer.
    void ShowHintHold(std::optional<float> held);
    void ShowProgress();
    /// The ring, high over the content, keeps its own drawing, which fills it.
    bool FadesUnderSurface(const Renderer& renderer) const override { return &renderer != m_ProgressRing.Get(); }

    Ref<SceneObject> m_VibrationParent;
    /// The ring round the button, which fills clockwise as the mixing goes: full, letting go finishes it.
    Ref<Renderer> m_ProgressRing;
    std::optional<float> m_HintHeld;
    bool m_IsShakenByHint = false;
    float m_MixingSpeed = 10;
    std::shared_ptr<AudioClip> m_EndMixSfx;
    float m_VibrationTimer = 0;
    bool m_IsMixing = false;
};

/// A mixer whose picture turns into its running animation while it mixes. It never over-mixes.
class DoughvaleMixer : public AutomaticMixingTool {
public:
    static void Describe(Fields<DoughvaleMixer>& fields);

    void Reset() override;
    /// Shows the running animation in place of the still picture, or the picture again.
    void ToggleAnimation(bool toggle);

protected:
    void WhenStarted() override;
    void WhenAppFocused(bool isFocused) override;
    void OnToolTouchEnded() override;
    void OnMixing(float deltaAngle, float deltaTime) override;

    Ref<Sprites::Animations::KeltoAnimatedSprite> m_MixAnimation;
};

}
