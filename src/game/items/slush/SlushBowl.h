#pragma once

#include "game/items/bowls/Bowl.h"

namespace Kelto::Baking {

class SlushMixture;

/// One glass of the slush machine. The machine raises and recolours its slush; the glass's own `Fill` rises at a
/// fixed rate.
class SlushBowl : public GlassBowl {
public:
    static constexpr Color TRANSPARENT{1, 1, 1, 0};

    static void Describe(Fields<SlushBowl>& fields);

    void UpdateState(int stateIndex) override;
    void UpdateAverageTint() override;
    /// One frame of filling, while the glass is not yet full.
    virtual void Fill();
    /// Shows that level without keeping it.
    virtual void Fill(float ratio);
    /// The slush's next colour, blended in as it fills.
    virtual void SetColor(Color color);

    float GetFillRatio() const { return m_Ratio; }
    float GetFillingSpeed() const { return m_FillingSpeed; }
    bool GetSkipAverageTint() const { return m_SkipAverageTint; }
    void SetSkipAverageTint(bool skip) { m_SkipAverageTint = skip; }
    /// Its current content, when that is slush.
    Ref<SlushMixture> GetSlushMixture() const;

protected:
    void WhenCreated() override;

private:
    float m_Ratio = 0;
    float m_FillingSpeed = 0.1f;
    bool m_SkipAverageTint = false;
    bool m_HideShadowOnCreate = false;
};

}
