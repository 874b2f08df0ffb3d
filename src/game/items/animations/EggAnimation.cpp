/*
 * Moves an egg's content in two stages: a straight fall, then a slide along the bowl. EggAnimation
 * works out where the content lands and hands that point to the optional EggSlideAnimation, which
 * picks a random end for the slide. The slide's end must be picked before its time is set, since
 * the time comes from the distance between the two. Landing switches the slide on, and the end of
 * the add animation gives it the size to scale from. Heights are kept without the drop offset on
 * both sides, and the offset is added only when a position is written.
 */
#include "game/items/animations/EggAnimation.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "game/items/blender/BlenderContentController.h"
#include "game/items/blender/BlenderLayer.h"
#include "game/items/bowls/Bowl.h"

namespace Kelto::Baking {

REGISTER_TYPE(EggSlideAnimation, Component);
REGISTER_TYPE(EggAnimation, SpoonAnimation);

using Kelto::Animations::Interpolation::InterpolationAnimation;
using Kelto::Animations::Interpolation::InterpolationEaseInOutType;

void EggSlideAnimation::Describe(Fields<EggSlideAnimation>& fields) {
    fields.Optional("slideSpeed", &EggSlideAnimation::m_SlideSpeed);
    fields.Optional("white", &EggSlideAnimation::m_White);
    fields.Optional("targetLocalScale", &EggSlideAnimation::m_TargetLocalScale);
    fields.Optional("verticalSlideRadius", &EggSlideAnimation::m_VerticalSlideRadius);
    fields.Optional("horizontalSlideRadius", &EggSlideAnimation::m_HorizontalSlideRadius);
}

void EggSlideAnimation::WhenStarted() {
    m_InitialRotation = InterpolationAnimation::GetUniversalAngles(GetObject().GetEulerAngles());
}

// With both radii at 100, the slide ends up to 100 to either side and between 10 and 100 below the
// landing point, so it always goes at least a little downwards. The z of the landing point is
// kept.
void EggSlideAnimation::SetTargetPosition(Vector3 startPosition, float dropOffSet) {
    m_DropOffset = dropOffSet;
    m_SlideTarget = {startPosition.x + Random::Range(-m_HorizontalSlideRadius, m_HorizontalSlideRadius),
                     startPosition.y + Random::Range(-m_VerticalSlideRadius, -0.1f * m_VerticalSlideRadius),
                     startPosition.z};
    // It turns on from the way it lies as it lands, not from the way it lay when the egg was made.
    const Vector3 angles = InterpolationAnimation::GetUniversalAngles(GetObject().GetEulerAngles());
    m_InitialRotation = angles;
    m_RotationTarget = {angles.x, angles.y, Random::Range(angles.z + 10, angles.z + 20)};
}

// Needs the slide target already picked. A distance of 50 at a speed of 100 gives half a second; a
// speed of zero or less gives a slide time of 0 instead of a division by zero.
void EggSlideAnimation::SetSlidingTime(Vector3 startPosition) {
    m_StartPosition = startPosition;
    m_CurrentSlidingTime = 0;
    m_Ratio = 0;
    const float distance = glm::distance(startPosition, m_SlideTarget);
    m_SlideTime = m_SlideSpeed > 0 ? distance / m_SlideSpeed : 0;
}

// Until this has been called the slide moves and turns the content but leaves its size alone,
// because UpdateScaling returns early.
void EggSlideAnimation::SetInitialLocalScale(Vector3 localScale) {
    m_InitialLocalScale = localScale;
    m_InitialLocalScaleSet = true;
    // A slide already over takes its own size at once.
    if (!m_IsSliding && m_SlideTime > 0 && m_CurrentSlidingTime >= m_SlideTime) UpdateScaling();
}

void EggSlideAnimation::EachFrame() {
    if (!m_IsSliding || PauseManager::Instance()->IsPaused()) return;
    // Sliding goes first, as it works out the m_Ratio that the scaling then reads.
    UpdateSliding();
    UpdateScaling();
}

void EggSlideAnimation::UpdateSliding() {
    m_CurrentSlidingTime += Time::Delta();
    m_Ratio = InterpolationAnimation::GetInterpolationRatio(0, m_SlideTime, m_CurrentSlidingTime,
                                                            InterpolationEaseInOutType::QuadEaseOut);
    const float ratio = Math::Clamp01(m_Ratio);
    const float z = GetObject().GetPosition().z;
    GetObject().SetPosition({m_StartPosition.x + ratio * (m_SlideTarget.x - m_StartPosition.x),
                             m_StartPosition.y + m_DropOffset + ratio * (m_SlideTarget.y - m_StartPosition.y), z});
    GetObject().SetEulerAngles({m_RotationTarget.x, m_RotationTarget.y,
                                m_InitialRotation.z + ratio * (m_RotationTarget.z - m_InitialRotation.z)});
    // The white goes from opaque to an alpha of 0.15 at the end of the slide; at half the ratio it
    // stands at 0.575.
    if (m_White && m_White->GetSharedMaterial()) {
        const std::shared_ptr<Material>& material = m_White->GetMaterial();
        material->SetColor(material->GetColor().WithAlpha(1 - 0.85f * ratio));
    }
    // The slide ends only when its time is up and the content is within one unit of its end. The
    // end takes the content's own z, so depth does not count in that distance.
    const Vector3 end{m_SlideTarget.x, m_SlideTarget.y + m_DropOffset, z};
    if (m_CurrentSlidingTime >= m_SlideTime && glm::distance(GetObject().GetPosition(), end) <= 1)
        OnSlideTargetReached();
}

void EggSlideAnimation::UpdateScaling() {
    if (!m_InitialLocalScaleSet) return;
    const float ratio = Math::Clamp01(m_Ratio);
    GetObject().SetLocalScale(m_InitialLocalScale + ratio * (m_TargetLocalScale - m_InitialLocalScale));
}

// The falling egg

void EggAnimation::Describe(Fields<EggAnimation>& fields) {
    fields.Optional("eggSlideAnimation", &EggAnimation::m_EggSlideAnimation);
    fields.Optional("eggContentMaxScaling", &EggAnimation::m_EggContentMaxScaling);
}

void EggAnimation::WhenStarted() {
    SpoonAnimation::WhenStarted();
    if (m_Asset) m_InitialLocalScale = m_Asset->GetLocalScale();
}

void EggAnimation::SetTargetPosition() {
    SpoonAnimation::SetTargetPosition();
    // In a jar it falls onto what lies there and stays inside the glass, rather than sliding on down through its floor.
    const std::optional<float> lowest = FindLowestRestInJar();
    // The lowest rest is a real height, while m_TargetPosition.y still lacks the offset, so the
    // offset is taken off before comparing. With a lowest rest of 20 and an offset of 5, the
    // target is at least 15 and the content lands at 20 or higher.
    if (lowest) m_TargetPosition.y = std::max(m_TargetPosition.y, *lowest - m_DropOffset);
    if (!m_EggSlideAnimation) return;
    // The slide starts from the x of the drop, not of the target, because the content falls
    // straight down.
    m_EggSlideAnimation->SetTargetPosition({m_StartDropPosition.x, m_TargetPosition.y, m_TargetPosition.z},
                                           m_DropOffset);
    // Has to follow the call above, which picks a new slide target and would overwrite the limit.
    if (lowest) m_EggSlideAnimation->KeepSlideAbove(*lowest - m_DropOffset);
}

// Gives nothing unless the bowl's contents are a blender's with a lowest layer, and the content
// exists. A floor at 100 under a collider 40 high at a scale of 0.5 gives 110; without a collider
// it is the floor itself.
std::optional<float> EggAnimation::FindLowestRestInJar() const {
    const Ref<BowlContentController> contents = m_Bowl ? m_Bowl->GetBowlContentController() : nullptr;
    const Ref<BlenderContentController> jar = contents ? contents.As<BlenderContentController>() : nullptr;
    const Ref<BlenderLayerController> layers = jar ? jar->GetBlenderLayerController() : nullptr;
    const Ref<SceneObject> floor = layers ? layers->GetMinLayer() : nullptr;
    if (!floor || !m_Asset) return std::nullopt;
    // Measured at the size at which it comes to rest.
    const Ref<BoxCollider> area = m_Asset->GetComponent<BoxCollider>();
    const float scale = m_EggSlideAnimation ? m_EggSlideAnimation->GetTargetLocalScale().y : m_Asset->GetLocalScale().y;
    return floor->GetPosition().y + (area ? area->GetSize().y * 0.5f * scale : 0);
}

void EggAnimation::SetDroppingTime() {
    SpoonAnimation::SetDroppingTime();
    if (m_EggSlideAnimation)
        m_EggSlideAnimation->SetSlidingTime({m_StartDropPosition.x, m_TargetPosition.y, m_TargetPosition.z});
}

void EggAnimation::UpdateDrop() {
    if (!m_Asset) return;
    m_CurrentTime += Time::Delta();
    // One eased value drives both fall and shape. Its first half stretches y, its second widens x:
    // from a y scale of 1 towards 1.5, an eased value of 0.25 gives 1.25.
    const float eased =
        InterpolationAnimation::GetInterpolationRatio(0, m_DropTime, m_CurrentTime, InterpolationEaseInOutType::Expo);
    const float bottom = m_TargetPosition.y + m_DropOffset;
    m_Asset->SetPosition({m_StartDropPosition.x, m_StartDropPosition.y + eased * (bottom - m_StartDropPosition.y),
                          m_Asset->GetPosition().z});
    // It stretches long as it leaves the shell, then spreads wide as it lands.
    Vector3 scale = m_InitialLocalScale;
    if (eased <= 0.5f)
        scale.y += 2 * eased * (m_EggContentMaxScaling.y - m_InitialLocalScale.y);
    else
        scale = {m_InitialLocalScale.x + 2 * (eased - 0.5f) * (m_EggContentMaxScaling.x - m_InitialLocalScale.x),
                 m_EggContentMaxScaling.y, m_InitialLocalScale.z};
    m_Asset->SetLocalScale(scale);
    // With a slide, the fading is left to it, and it thins only the white.
    if (!m_EggSlideAnimation) FadeSprites(eased);
    if (m_CurrentTime >= m_DropTime) OnTargetReached();
}

void EggAnimation::OnTargetReached() {
    m_IsDropping = false;
    if (m_EggSlideAnimation) m_EggSlideAnimation->SetIsSliding(true);
    m_OnAddAnimationStarted();
}

void EggAnimation::OnAddAnimationEnded() {
    // If adding ends while the content is still in the air, it counts as landed first, so that the
    // slide begins and the start event goes out before the end event.
    if (m_IsDropping) OnTargetReached();
    SpoonAnimation::OnAddAnimationEnded();
    // Shown again once something in the bowl has taken it; left on the shell, it stays hidden.
    if (m_Asset && m_Asset->GetParent() != Ref<SceneObject>(&GetObject())) m_Asset->SetActive(true);
    if (m_EggSlideAnimation) m_EggSlideAnimation->SetInitialLocalScale(m_EggContentMaxScaling);
}

}
