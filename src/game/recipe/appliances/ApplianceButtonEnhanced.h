/*
 * Declares the appliance button that replaces its icon with a repeating animation and can show a
 * set of mini icons.
 */
#pragma once

#include "game/recipe/appliances/ApplianceButton.h"

namespace Kelto::Animations {
class KeltoAnimator;
}

namespace Kelto::Baking {

/// An appliance button whose icon moves, again and again.
class ApplianceButtonEnhanced : public ApplianceButton {
public:
    static constexpr float DELAY_BETWEEN_ANIMATION = 1.1f;
    static constexpr const char* MINI_ICONS_SUFFIX = "_MiniIcons";

    static void Describe(Fields<ApplianceButtonEnhanced>& fields);

    void Init(const std::string& applianceType) override;

protected:
    void SetMask() override;
    void EachFrame() override;
    void WhenDestroyed() override;

private:
    Ref<SceneObject> m_AnimationsContainer;
    Ref<KeltoAnimator> m_Animation;
    Ref<KeltoSprite> m_MiniIcons;
    // Only the first pause can be set from the described fields, as EachFrame resets it to the
    // constant.
    float m_DelayBetweenAnimation = DELAY_BETWEEN_ANIMATION;
    // When false, the animation stays where it is and the still icon is not hidden.
    bool m_LoadApplianceAnimation = true;
};

}
