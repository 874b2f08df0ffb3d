/*
 * Replaces the still icon of an appliance button with an animation that plays, rests and plays
 * again. Init moves the animation into its container, masks its sprites there and hides the icon,
 * and EachFrame then restarts the clip after each pause.
 */
#include "game/recipe/appliances/ApplianceButtonEnhanced.h"

#include "engine/animation/AnimationClip.h"
#include "framework/presentation/animation/KeltoAnimator.h"
#include "framework/presentation/sprites/KeltoSprite.h"

namespace Kelto::Baking {

REGISTER_TYPE(ApplianceButtonEnhanced, ApplianceButton);

void ApplianceButtonEnhanced::Describe(Fields<ApplianceButtonEnhanced>& fields) {
    fields.Optional("animationsContainer", &ApplianceButtonEnhanced::m_AnimationsContainer);
    fields.Optional("animation", &ApplianceButtonEnhanced::m_Animation);
    fields.Optional("miniIcons", &ApplianceButtonEnhanced::m_MiniIcons);
    fields.Optional("delayBetweenAnimation", &ApplianceButtonEnhanced::m_DelayBetweenAnimation);
    fields.Optional("loadApplianceAnimation", &ApplianceButtonEnhanced::m_LoadApplianceAnimation);
}

void ApplianceButtonEnhanced::Init(const std::string& applianceType) {
    ApplianceButton::Init(applianceType);
    if (m_AnimationsContainer && m_LoadApplianceAnimation && m_Animation) {
        SceneObject& animated = m_Animation->GetObject();
        animated.SetParent(m_AnimationsContainer, eKeep::LOCAL_POSE);
        animated.SetLocalPosition({0, 0, -2});
        animated.SetLocalScale(Vector3(1));
        // The base Init reaches SetMask only when there is an icon, so this call also covers a
        // button without one.
        SetMask();
        if (m_ApplianceIcon) m_ApplianceIcon->GetObject().SetActive(false);
    }
    // Whisk, for example, uses the sprite Whisk_MiniIcons.
    if (m_MiniIcons) m_MiniIcons->SwitchSprite(applianceType + MINI_ICONS_SUFFIX);
}

void ApplianceButtonEnhanced::SetMask() {
    if (!m_Animation) return;
    // Inactive sprites are included, so that a part shown only later is masked as well.
    for (const Ref<KeltoSprite>& sprite :
         m_Animation->GetObject().GetComponentsInChildren<KeltoSprite>(eSearch::INCLUDE_INACTIVE))
        MaskSprite(*sprite, m_AnimationsContainer);
}

void ApplianceButtonEnhanced::EachFrame() {
    if (!m_Animation || m_Animation->IsPlaying()) return;
    // The pause runs only while nothing plays. With frames of 0.5 s, 1.1 drops to 0.6, 0.1 and
    // -0.4, and the fourth idle frame starts the clip.
    if (m_DelayBetweenAnimation > 0) {
        m_DelayBetweenAnimation -= Time::Delta();
        return;
    }
    m_DelayBetweenAnimation = DELAY_BETWEEN_ANIMATION;
    if (const auto clip = m_Animation->GetOnEnabledAnimation()) m_Animation->Play(clip->GetName());
}

void ApplianceButtonEnhanced::WhenDestroyed() {
    ApplianceButton::WhenDestroyed();
    if (m_Animation) m_Animation->Stop();
    m_Animation = nullptr;
}

}
