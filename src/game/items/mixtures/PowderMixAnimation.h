#pragma once

#include "framework/foundation/Kelto.h"
#include "framework/foundation/pausing/StoppableRoutine.h"

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Animations::Interpolation {
class InterpolationAnimation;
}

namespace Kelto::Baking {

class MixtureLayer;

/// Short puffs of powder that rise and fade above a container while powder goes in, one puff per picture.
class DoughvalePowderMixAnimation : public Component {
public:
    static constexpr float ANIMATION_DURATION = 2;
    static constexpr float RATIO_TO_ALLOW_NEW_ANIMATION = 0.3f;
    static constexpr float RATIO_ALPHA_SPLIT_ANIMATION = 0.8f;
    static constexpr float POWDER_ALPHA_FACTOR = 0.8f;
    static constexpr float MIN_SCALE = 0.95f;
    static constexpr float MAX_SCALE = 1;
    static constexpr float POSITION_BUFFER = 20;
    static constexpr float SIDE_POSITION = 70;
    static constexpr float MIN_TOP_POSITION = 90;
    static constexpr float MAX_TOP_POSITION = 120;
    static constexpr float MIN_POWDER_MIX_DARKEN_COLOR = 0;
    static constexpr float MAX_POWDER_MIX_DARKEN_COLOR = 0.05f;

    static void Describe(Fields<DoughvalePowderMixAnimation>& fields);

    /// Starts one puff on a free picture, unless the last one has not risen far enough yet.
    void CreateAnimation();
    void StopAll();
    bool CanCreateAnimation() const { return m_CanCreateAnimation; }
    /// The pictures that the puffs rise on.
    const std::vector<Ref<KeltoSprite>>& GetPuffs() const { return m_PowderAssets; }

protected:
    void WhenEnabled() override;
    void WhenDestroyed() override;

private:
    Routine Puff(int slot);
    void OnPowderMixAnimationEnded(int slot);

    std::vector<Ref<KeltoSprite>> m_PowderAssets;
    Ref<MixtureLayer> m_MixturePowder;
    std::vector<StoppableRoutine> m_Puffs;
    bool m_CanCreateAnimation = true;
    Vector3 m_InitialAssetPosition{0};
    Ref<Kelto::Animations::Interpolation::InterpolationAnimation> m_PowderAnimation;
};

}
