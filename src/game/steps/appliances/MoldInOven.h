#pragma once

#include "game/items/bowls/Bowl.h"
#include "game/items/mixtures/ScalableMixture.h"

namespace Kelto::Baking {

class RisingPowderVolume;
class ScalableMixtureInOven;

/// The baking mould as a bowl: its batter rises in the oven and can change colour, and a recipe without food
/// colouring may give it a default tint. Its content must be a `ScalableMixtureInOven`.
class MoldInOven : public Bowl {
public:
    static void Describe(Fields<MoldInOven>& fields);

    void Reset() override;
    void CopyContentFrom(const Bowl& fromBowl) override;
    Color GetAverageTint() const override;

    /// Only ever goes up, until the next reset.
    virtual void UpdateRise(float ratio);
    virtual void SetColor(Color color, float changeTime);
    virtual void ResetColor();

    float GetCurrentRatio() const { return m_CurrentRatio; }

private:
    Ref<ScalableMixtureInOven> GetContent() const;

    Color m_DefaultColor = Color::White();
    bool m_UseDefaultColor = false;
    float m_CurrentRatio = 0;
};

/// The batter in the mould, which shows its rising volume in place of the stirred powder.
class ScalableMixtureInOven : public ScalableMixture {
public:
    static void Describe(Fields<ScalableMixtureInOven>& fields);

    virtual void CopyPowderVolumeToRisingVolume();
    virtual void UpdateRising(float ratio);
    virtual void SetColor(Color color, float changeTime);
    virtual void ResetColor();

    Ref<RisingPowderVolume> GetRisingPowderVolume() const { return m_RisingPowderVolume; }

private:
    Ref<RisingPowderVolume> m_RisingPowderVolume;
};

}
