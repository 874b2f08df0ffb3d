#pragma once

#include "game/steps/appliances/PushButtonApplianceTool.h"

namespace Engine {
class ParticleSystem;
}

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Baking {

class MoldInOven;
class OvenSmoke;

/// The bake step's push-button oven: a heat filter and rising smoke follow the meter, its animation can set off a
/// burst of particles, and the batter in the dessert's moulds (one, or one for each of a tray's cups) rises as it
/// bakes and darkens when it burns.
class Oven : public PushButtonApplianceTool {
public:
    static constexpr float DEFAULT_DECREMENT_STEP = 0.5f;
    static constexpr float DEFAULT_INCREMENT_STEP = 0.25f;
    /// Seconds over which burnt batter darkens.
    static constexpr float BURN_TIME = 0.6f;
    /// How far the batter rises while the meter is below the green band: a let-go there bakes nothing, so the batter
    /// must not look done; it rises the rest of the way as the meter reaches the band.
    static constexpr float RISE_BELOW_GREEN = 0.55f;

    static void Describe(Fields<Oven>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void Reset() override;
    void Init(Ref<RecipeItem> dessert) override;

    void SetFilterAlpha();
    void SetSmokeAlpha();
    void SetBurstParticleSystemActive(bool active);
    void ResetMold();

    Ref<OvenSmoke> GetOvenSmoke() const { return m_OvenSmoke; }
    Ref<KeltoSprite> GetFilter() const { return m_Filter; }
    Ref<ParticleSystem> GetBurstParticleSystem() const { return m_BurstParticleSystem; }
    /// The dessert's, none when it has none.
    std::vector<Ref<MoldInOven>> GetMolds() const;

protected:
    void DecreaseCompletion() override;
    void IncreaseCompletion() override;
    void InitializeApplianceParameters() override;
    void OnFailState() override;
    /// The batter rises with the meter up to the OK zone, and never sinks back while the oven works.
    virtual void UpdateMoldRising();

    Ref<ParticleSystem> m_BurstParticleSystem;
    Ref<KeltoSprite> m_Filter;
    Ref<OvenSmoke> m_OvenSmoke;
    float m_MinFilterAlpha = 0.3f;
    float m_MinSmokeAlpha = 0.15f;
    Color m_BurntColor{0.35f, 0.22f, 0.14f, 1};
    Color m_BurntSmokeColor{0.3f, 0.3f, 0.32f, 1};
};

/// A faster oven: its rates are fixed, whatever its template says.
class ImprovedOven : public Oven {
public:
    static constexpr float IMPROVED_INCREMENT_PER_TAP = 0.6f;
    static constexpr float IMPROVED_DECREMENT_PER_TAP = 0.2f;

    static void Describe(Fields<ImprovedOven>&) {}

protected:
    void InitializeApplianceParameters() override;
};

/// The freeze step's push-button appliance; the freeze step takes nothing else.
class Freezer : public PushButtonApplianceTool {
public:
    static void Describe(Fields<Freezer>&) {}
};

/// A faster freezer by default; rates on its template still win.
class ImprovedFreezer : public Freezer {
public:
    static constexpr float IMPROVED_INCREMENT_PER_TAP = 0.6f;
    static constexpr float IMPROVED_DECREMENT_PER_TAP = 0.2f;

    static void Describe(Fields<ImprovedFreezer>&) {}

    float GetDefaultCompletionRatioDecrementStep() const override { return IMPROVED_DECREMENT_PER_TAP; }
    float GetDefaultCompletionRatioIncrementStep() const override { return IMPROVED_INCREMENT_PER_TAP; }
};

}
