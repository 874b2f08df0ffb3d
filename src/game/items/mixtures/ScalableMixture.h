#pragma once

#include "game/items/bowls/BowlContent.h"

namespace Kelto::Baking {

class MixtureLayer;
class Volume;

/// What a mixing bowl shows: liquid, a powder heap and the stirred powder, with a swirl and an egg film, all turned
/// by the filtered stirring speed, tinted by the bowl and sized by its fill.
class ScalableMixture : public BowlContent {
public:
    static constexpr float SHAKE_POSITION_FACTOR = 3;
    static constexpr float SHAKE_MOVEMENT_FACTOR = 40;
    static constexpr float LOW_PASS_KERNEL_WIDTH_IN_SECONDS = 2;
    static constexpr float LOW_PASS_KERNEL_WIDTH_IN_SECONDS_ON_STOP = 0.5f;
    static constexpr float MIN_VORTEX_VELOCITY_THRESHOLD = 40;
    static constexpr float MAX_VORTEX_VELOCITY_THRESHOLD = 200;
    static constexpr float FADE_IN_RATIO = 0.2f;
    static constexpr const char* EGG_INGREDIENT_NAME = "EGG";
    /// How far in front of the pieces it covers a heap poured over them is drawn, and a piece dropped on that heap in
    /// front of it: half the depth between two pieces.
    static constexpr float HEAP_OVER_PIECES_GAP = 0.05f;

    static void Describe(Fields<ScalableMixture>& fields);

    void OnSpecialIngredientRemoved(Ref<SpecialIngredient> specialIngredient) override;
    void OnSpecialIngredientAdded(Ref<SpecialIngredient> specialIngredient) override;
    void Reset() override;
    /// Back to before any mixing: the heap as large as what was poured makes it, and no mixed powder shown.
    void ResetMixing();
    void UpdateContentAverageTint(float liquidRatio, float solidRatio, Color averageTint) override;
    /// The mixing progress 0..1: the powder heap gives way to the mixed powder, also when nothing stirs it (a blade).
    void OnMixingAction(float mixingRatio) override;
    void SetContainsMeltingIngredientUnmelt(bool containsUnmelt) override {
        m_ContainsMeltingIngredientUnmelt = containsUnmelt;
    }
    float GetMeltedRatio() const override { return m_LiquidRatioCausedBySpecialIngredient; }
    void SetMeltedRatio(float ratio) override;

    virtual float GetVortexOpacity() const { return m_VortexOpacity; }
    virtual void SetVortexOpacity(float opacity);
    virtual float GetShakeIntensity() const { return m_ShakeIntensity; }
    virtual void SetShakeIntensity(float intensity) { m_ShakeIntensity = Math::Clamp01(intensity); }
    virtual void EnableLiquidVortex();
    virtual void DisableLiquidVortex();
    virtual void EnableLiquidVolume();
    virtual void EnableMixedPowder();
    virtual void EnableEggLayer(bool isEnabled);
    virtual void UpdatePowderVolumeScaling();
    virtual void UpdateMixedPowderVolumeScaling();
    virtual void ShakeMixedPowderVolume();
    virtual Ref<Volume> GetHighestContentVolumeBetweenLiquidAndMixedPowder() const;
    virtual float GetHighestRatioBetweenLiquidAndMixedPowder() const;
    virtual float GetHighestContentVolumeScale() const;
    virtual float GetHighestVolumeSize() const;
    virtual void StopMixingSlowly();
    virtual void StopMixing();
    /// Velocity in degrees a second, signed; the angle stirred this frame; the mixing progress 0..1.
    virtual void Mix(float velocity, float deltaAngle, float ratio);
    virtual void SetLiquidVolumeRatio(float liquidRatio);
    virtual void SetColors(Color color);
    virtual void UpdateMixingRatioForMeltingIngredient(float deltaAngle, float ratio);
    virtual void RotateBy(float angle);

    Color GetMixColor() const { return m_MixColor; }
    void SetMixColor(Color color);
    bool IsVortexEnabled() const { return m_VortexEnabled; }
    void SetVortexEnabled(bool isEnabled) { m_VortexEnabled = isEnabled; }
    void SetEggLayerEnabled(bool isEnabled) { EnableEggLayer(isEnabled); }
    bool ContainsMeltingIngredientUnmelt() const { return m_ContainsMeltingIngredientUnmelt; }
    /// The highest middle of the volumes that show; the lowest float when none does.
    float GetContentMiddle() const;
    Ref<Volume> GetLiquidVolume() const { return m_LiquidVolume; }
    /// The film of beaten egg that shows while a bowl with eggs is stirred.
    Ref<MixtureLayer> GetEggLayer() const { return m_EggLayer; }
    Ref<Volume> GetPowderVolume() const { return m_PowderVolume; }
    Ref<Volume> GetMixedPowderVolume() const { return m_MixedPowderVolume; }
    /// What the unmixed powder heap shows of the bowl's fill, given the share of the bowl that is powder and not
    /// liquid.
    float GetPowderHeapRatio(float solidRatio) const;

protected:
    void WhenCreated() override;
    void EachFrame() override;
    void WhenDestroyed() override;
    /// A heap that stays in liquid keeps the colour of the powders alone.
    void TintPowderHeap();
    /// Powder poured over what already lies in the bowl, an egg or butter, covers it: the heap comes in front of it.
    void LayHeapOverPieces();
    /// A piece dropped onto a heap that covers earlier pieces lies on it, in front of it.
    void LayPieceOnHeap(const Ref<SpecialIngredient>& piece);
    /// The volumes on or below the mixture's object that are switched on. The mixing tool asks at every move of the
    /// finger, so they are searched for again only once something below the object has changed.
    const std::vector<Ref<Volume>>& GetActiveVolumes() const;

    Ref<MixtureLayer> m_LiquidVortex;
    Ref<MixtureLayer> m_EggLayer;
    Ref<Volume> m_LiquidVolume;
    Ref<Volume> m_PowderVolume;
    Ref<Volume> m_MixedPowderVolume;
    Color m_MixColor = Color::White();
    float m_PowderMixingRatio = 0;
    float m_LiquidRatioCausedBySpecialIngredient = 0;
    bool m_ContainsMeltingIngredientUnmelt = false;
    std::vector<Ref<MixtureLayer>> m_Layers;
    float m_VortexOpacity = 0;
    float m_ShakeIntensity = 0;
    /// Where the shaking mixed powder heads next, in the space of its picture's parent.
    Vector3 m_ShakePositionTarget{0};
    float m_LowPassFilterFactor = LOW_PASS_KERNEL_WIDTH_IN_SECONDS;
    float m_LowPassValue = 0;
    float m_TargetVelocity = 0;
    bool m_VortexEnabled = false;
    /// A mixing bowl's heap stands in poured liquid, in its own colour, until stirred, instead of sinking as the
    /// liquid comes in.
    bool m_PowderHeapStaysInLiquid = false;
    /// Whether the heap was brought in front of pieces that it was poured over.
    bool m_HeapOverPieces = false;
    /// How much powder the bowl held at the last update. The heap's share also grows when the recipe counts more of
    /// something else, as iced water for the processor; only powder poured in covers the pieces.
    float m_PowderHeld = 0;
    mutable std::vector<Ref<Volume>> m_ActiveVolumes;
    /// The tree version of the mixture's object when m_ActiveVolumes was searched.
    mutable std::optional<std::uint64_t> m_ActiveVolumesVersion;
};

}
