#pragma once

#include "game/presentation/controls/Controls.h"
#include "game/steps/finishing/EatStepView.h"

#include <optional>

namespace Engine {
class AudioClip;
class Renderer;
}

namespace Kelto::Baking {

class BakingTouchableObject;
class DynamicMixture;
class GlassBowl;
class HintAnimation;

/// The last step of a drink. The step names its glass as its bowl and, as for eating, the item whose decorations are
/// photographed under the tag "EatableObject".
class DrinkRecipeStep : public EatRecipeStep {};

/// The drinking arrangement; it may give the drink a brain freeze.
class DoughvaleDrinkSceneSetup : public EatSceneSetup {
public:
    static void Describe(Fields<DoughvaleDrinkSceneSetup>& fields);

    bool UseBrainFreeze() const { return m_UseBrainFreeze; }

private:
    bool m_UseBrainFreeze = false;
};

/// The child holds a finger on a part of the glass tagged "Drinkable", its straw for instance, and the drink goes down
/// at a steady rate. The icing rim fades with the last quarter; at 5% the drink is done, a slurp sounds and, a second
/// later, the reset button offers to fill the glass again. The decorations can be bitten as on the eating screen.
class DrinkStepView : public EatStepView {
public:
    static constexpr float RATIO_FOR_ICING_TO_DISSAPEAR = 0.25f;
    static constexpr float RATIO_TO_CONSIDER_FINISHED = 0.05f;
    static constexpr float NORMAL_DRINKING_SPEED = 0.35f;
    /// How much longer than the drink takes the hint's hand holds the straw, and the shortest hold it shows.
    static constexpr float DRINK_HINT_EXTRA_HOLD = 0.3f;
    static constexpr float DRINK_HINT_SHORTEST_HOLD = 1;
    /// How far the cream and the heap on top go down before they have narrowed to fit inside the glass.
    static constexpr float SINK_TO_FIT = 40;
    /// How far the top may sink away under a photo of treats held up by one hung on the glass's side before the
    /// photo has faded, rather than float over the top.
    static constexpr float HELD_PHOTO_FADE = 30;
    /// A treat whose middle lies at the rim or under it by up to this share of its height hangs on the cream of the
    /// rim, as one let go at the glass's side is put there; one set higher, or on a slush, lies on the top.
    static constexpr float RIM_HANG_SHARE = 0.5f;
    static constexpr const char* DRINK_OBJECT_TAG = "Drinkable";
    static constexpr const char* DRINKING_LOOP_TAG = "Drinking";

    static void Describe(Fields<DrinkStepView>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void StartOpeningSequence() override;

    Ref<GlassBowl> GetGlass() const { return m_Glass; }
    /// The level of the glass's drink, 0 when it has none.
    float GetDrinkRatio() const;
    float GetDrinkSpeed() const { return m_DrinkSpeed; }
    bool IsDrinking() const { return m_IsDrinking; }
    bool IsDrinkFinished() const { return m_DrinkIsFinished; }
    /// The copy of the treats' photo that carries those on the top, when they lie apart from those on the side.
    Ref<Renderer> GetTopPhoto() const { return m_TopPhoto; }
    const std::vector<Ref<BakingTouchableObject>>& GetDrinkables() const { return m_Drinkables; }
    /// The drink in the glass, none when it holds none.
    Ref<DynamicMixture> GetMixture() const;
    /// What tops the drink, the glass's cream and a slush's heap, which go with its last quarter.
    const std::vector<Ref<Renderer>>& GetIcingRenderers() const { return m_IcingRenderers; }
    const std::vector<Ref<Renderer>>& GetTopRenderers() const { return m_TopRenderers; }
    /// Drinking goes on as long after the finger has left.
    void ResetTimer() { m_ElapsedTimeDrinking = 0; }

protected:
    bool AcceptsStep(const RecipeStep& step) const override {
        return dynamic_cast<const DrinkRecipeStep*>(&step) != nullptr;
    }
    void EachFrame() override;
    void WhenDestroyed() override;

    void LoadStep() override;
    void OnStepViewLoaded(const FlowParameters& parameters) override;
    void OnStepStarted() override;
    void OnStepChanged() override;
    void OnEatingCompleted() override;
    void ShowResetButton() override;
    void RegisterRecipeItemWithSceneSetup() override;
    void OnNextStep() override;

    virtual void OnDrinkingElementTouched();
    virtual void OnDrinkingElementReleased();
    virtual void Drink();
    virtual void OnDrinkingFinished();
    /// Parts the photo at the cut, once it is shown: the copy above the cut carries the top treats.
    void SplitPhoto();
    /// Where the photo is parted in the world, on the glass where it stands now.
    std::optional<float> FindPhotoCut() const;
    virtual void ResetDrink();

    void StopDrinkingLoop();
    /// Lowers what lies on top of the drink, its cream, decorations and heap, as far as the drink's surface has gone
    /// down from where it was served, so that they ride on the drink rather than hang at the rim above it. Once down
    /// in the glass, the cream and the treats are drawn behind the glass's front, its print and its shine over them.
    void SinkTop(float ratio);
    /// How far away the picture of the drink itself is drawn.
    std::optional<float> FindDrinkDepth() const;
    void StartDrinkHint();
    void StopDrinkHint();
    /// How long the drinking hand holds the straw.
    virtual float GetHintHold() const;

    float m_DrinkSpeed = NORMAL_DRINKING_SPEED;
    std::shared_ptr<AudioClip> m_LoopSFXStart;
    std::shared_ptr<AudioClip> m_LoopSFXLoop;
    std::shared_ptr<AudioClip> m_LoopSFXEnd;
    std::shared_ptr<AudioClip> m_SlurpSFX;
    Ref<HintAnimation> m_DrinkHint;
    std::vector<Ref<Renderer>> m_IcingRenderers;
    /// What lies on top of the drink besides its photo on the bite canvas: a slush's heap.
    std::vector<Ref<Renderer>> m_TopRenderers;
    bool m_IsDrinking = false;
    bool m_DrinkIsFinished = false;
    float m_ElapsedTimeDrinking = 0.1f;
    float m_TimeDrinking = 0.1f;
    Ref<GlassBowl> m_Glass;
    float m_StartRatio = 1;
    /// How far what lies on top has been lowered, and the sizes of the cream and the heap on the full glass.
    float m_TopDrop = 0;
    /// How far the photo of the treats has been lowered, and how far above the glass's foot the lowest of them was
    /// served: the photo goes down only with the surface, never under it.
    float m_PhotoDrop = 0;
    std::optional<float> m_LowestTreatAboveGlass;
    /// A treat hung on the rim at the glass's side, its middle at the mouth, is on the glass and not in the drink: the
    /// photo of the treats on the side stays where it was served, and in sight, to the end.
    bool m_HangsOnRim = false;
    /// Treats lying on the top above treats hung on the glass's side: the photo keeps the side ones, below this height
    /// over the glass's middle, in the glass's own units, and a copy of it, drawn above it, carries the top ones down
    /// with the drink. The glass is measured as the step loads, before it is carried to the drinking counter.
    std::optional<float> m_PhotoCut;
    Ref<Renderer> m_TopPhoto;
    /// How far out from the glass's middle the treats of the photo and of its top copy reach, in the glass's units:
    /// each copy narrows about that middle as it goes down between the walls, as the cream does.
    float m_PhotoReach = 0;
    float m_TopReach = 0;
    /// How much each is narrowed now, and its width when it was last drawn as wide as served.
    struct Squeeze {
        float Now = 1;
        float Served = 1;
    };
    Squeeze m_PhotoSqueeze;
    Squeeze m_TopSqueeze;
    /// How far under the served drink's surface the highest of the treats' feet was: the top may sink that far under
    /// the photo before anything of it floats over the top.
    float m_HighestTreatUnderTop = 0;
    /// What the rim carries above the drink, its cream, as served: it goes down with the drink and inside the glass,
    /// behind the glass's front, while the rim stays at the glass's mouth.
    struct PiledPart {
        Ref<SceneObject> Object;
        Vector3 Scale{1};
        float Depth = 0;
    };
    std::vector<PiledPart> m_Piled;
    /// How near the photo of the treats was drawn as served, before it went into the glass.
    std::optional<float> m_PhotoDepth;
    Vector3 m_HeapScale{1};
    std::vector<Ref<BakingTouchableObject>> m_Drinkables;
    bool m_SlurpSFXPlayed = false;
    /// The tap hand over the treats is put away while the drinking hand shows, and comes back after it.
    bool m_EatHintWaits = false;
};

/// The game's drinking screen: a celebration first, the customer watching, two spoken prompts, and, where the set-up
/// asks for it, a brain freeze. After a second of drinking a frost creeps over the scene and drinking slows with it;
/// a full freeze stops the drinking until the frost has melted below half. It leaves through the covering transition.
class DoughvaleDrinkStepView : public DrinkStepView {
public:
    static constexpr const char* IDLE_STILL_ANIMATION = "Still";
    static constexpr const char* IDLE_START_ANIMATION = "Idle01_to_Payoff";
    static constexpr const char* IDLE_LOOP_ANIMATION = "Payoff_Idle";
    static constexpr const char* IDLE_END_ANIMATION = "Payoff_OUT";
    static constexpr const char* FENNOLET_NAME = "Fennolet";
    static constexpr float IDLE_LOOP_TIME = 0.5f;
    static inline const Vector3 FENNOLET_OFFSET{50, -25, 0};
    static constexpr const char* BRAIN_FREEZE_LOOP_TAG = "BrainFreeze";

    static void Describe(Fields<DoughvaleDrinkStepView>& fields);

    void OnViewLoaded(const FlowParameters& parameters) override;
    void OnViewClosed() override;

    Ref<DoughvaleDrinkSceneSetup> CustomSceneSetup() const { return GetSceneSetup().As<DoughvaleDrinkSceneSetup>(); }
    float GetFreezeRatio() const { return m_FreezeRatio; }
    bool IsFrozen() const { return m_IsFrozen; }
    float GetTimeSinceLastTouch() const;
    Ref<SceneObject> GetPuppet() const { return m_Puppet; }

protected:
    void WhenStarted() override;
    void EachFrame() override;
    void WhenDestroyed() override;

    void LoadStep() override;
    void OnStepViewLoaded(const FlowParameters& parameters) override;
    void OnStepStarted() override;
    void OnDrinkingElementTouched() override;
    void OnDrinkingFinished() override;
    void Drink() override;
    void ResetDrink() override;
    Routine Initialize() override;
    void SetNonEatableAlpha(float alpha) override;
    void OnPreviousStep() override;
    void OnOutroVOsEnded() override;
    void OnOutro() override;
    void OnNextStep() override;

    virtual void PlaySecondDrinkPrompt();
    float GetHintHold() const override;
    void UpdateFreeze(float ratio);
    /// After the celebration: the hint, the prompt and the decorations' fade.
    void StartHint(Ref<SceneObject> specialOrderItemObj);
    void OnDecoFadeOutCompleted();

private:
    /// How far below the freeze the hint's hand lets go of the straw on the frosty counter.
    static constexpr float HINT_FROST_MARGIN = 0.1f;

    bool IsBrainFreezeOn() const;
    void UpdateBrainFreeze();
    void OnPayoffComplete() { StartHint(nullptr); }
    void OnCoveredForNextStep();
    void OnCoveredForOutro();
    Routine PlayPuppetReaction();

    Ref<Renderer> m_FreezeSprite;
    float m_FreezeStartTimeThreshold = 1;
    float m_TouchTimeThreshold = 0.3f;
    float m_FreezeSpeed = 0.2f;
    float m_ResumeDrinkingFreezeRatio = 0.5f;
    float m_FreezeValue = 1;
    float m_FreezeRatioDrinkModifier = 1;
    Ref<Meter> m_FreezeMeter;
    std::shared_ptr<AudioClip> m_FreezeSFXLoop;
    std::shared_ptr<AudioClip> m_BrainFreezeSFX;
    Ref<SceneObject> m_PuppetAnchor;
    Ref<DoughvaleEatingStepPayoff> m_DoughvaleEatingStepPayoff;
    float m_DrinkTimer = 0;
    float m_FreezeRatio = 0;
    bool m_IsFrozen = false;
    float m_LastTouch = 0;
    float m_OriginalDrinkSpeed = NORMAL_DRINKING_SPEED;
    float m_FadeDecoOutTimer = 0;
    bool m_OverrideFade = false;
    Ref<SceneObject> m_Puppet;
    StoppableRoutine m_ReactionRoutine;
    /// The screen that comes next opens the covering again.
    bool m_HasCoveredScreen = false;
};

/// The freeze meter: it empties and turns from its start colour to its end colour as the freeze grows.
class BrainFreezeMeter : public VerticalMeter {
public:
    static void Describe(Fields<BrainFreezeMeter>& fields);

    void UpdateRatio(float ratio) override;

protected:
    void WhenStarted() override;

private:
    Ref<Renderer> m_BottomRenderer;
    Color m_StartColor{0.55f, 0.85f, 1, 1};
    Color m_EndColor{0.2f, 0.35f, 0.95f, 1};
};

}
