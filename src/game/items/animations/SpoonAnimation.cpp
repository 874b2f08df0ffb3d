/*
 * Carries a spoonful from the spoon to the bowl, driven by state changes and then frame by frame.
 * Entering ADDING records where the asset starts, finds its target and fall time, and raises
 * m_IsDropping; while that flag is up, EachFrame runs UpdateDrop, which moves and fades the asset
 * and reports its arrival. Entering BACK_TO_IDLE rehomes or hides the asset and marks adding as
 * completed, which decides when the sequence ends. The transfer variant puts a scoop before this
 * and refills the same asset, so one object serves for repeated drops.
 */
#include "game/items/animations/SpoonAnimation.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStep.h"

namespace Kelto::Baking {

REGISTER_TYPE(SpoonAnimation, GenericDropIngredientAnimation);
REGISTER_TYPE(SpoonTransferAnimation, SpoonAnimation);

using Kelto::Animations::Interpolation::InterpolationAnimation;

void SpoonAnimation::Describe(Fields<SpoonAnimation>& fields) {
    fields.Optional("randomDropSFX", &SpoonAnimation::m_RandomDropSFX);
    fields.Optional("orderedDropSFX", &SpoonAnimation::m_OrderedDropSFX);
    fields.Optional("dropSpeed", &SpoonAnimation::m_DropSpeed);
    fields.Optional("fadeDropPourcentage", &SpoonAnimation::m_FadeDropPourcentage);
    fields.Optional("dropOffset", &SpoonAnimation::m_DropOffset);
    fields.Optional("asset", &SpoonAnimation::m_Asset);
    fields.Optional("preStartTime", &SpoonAnimation::m_PreStartTime);
    fields.Optional("fadeType", &SpoonAnimation::m_FadeType);
    fields.Optional("hideIngredientOnDrop", &SpoonAnimation::m_HideIngredientOnDrop);
}

void SpoonAnimation::WhenDestroyed() {
    GenericDropIngredientAnimation::WhenDestroyed();
    m_Sprites.clear();
}

void SpoonAnimation::EachFrame() {
    GenericDropIngredientAnimation::EachFrame();
    // The fall's clock advances only in UpdateDrop, so a pause freezes the spoonful in mid-air and
    // it resumes from the same point.
    if (PauseManager::Instance()->IsPaused() || !m_IsDropping) return;
    UpdateDrop();
}

void SpoonAnimation::OnStateChanged(eAddIngredientState /*previousState*/) {
    switch (m_CurrentState) {
    case eAddIngredientState::IDLE:
        if (!m_IdleAnimationName.empty()) PlayAnimationClip(m_IdleAnimationName);
        // Idle also comes before any adding, so the completed flag is what tells the return from
        // the first rest.
        if (!m_HideIngredientOnDrop && m_IsAddingCompleted) OnAnimationSequenceEnded();
        break;
    case eAddIngredientState::PREPARE_ADDING: PlayAnimationClip(m_InAnimationName); break;
    case eAddIngredientState::ADDING: OnAddAnimationStarted(); break;
    case eAddIngredientState::BACK_TO_IDLE:
        // This call sets m_IsAddingCompleted, so it must come before the check below.
        OnAddAnimationEnded();
        // A spoonful left in the bowl needs no wait for the spoon to turn back.
        if (m_HideIngredientOnDrop && m_IsAddingCompleted) OnAnimationSequenceEnded();
        break;
    case eAddIngredientState::NONE: break;
    }
}

void SpoonAnimation::OnAddAnimationStarted() {
    if (!m_AddAnimationName.empty()) PlayAnimationClip(m_AddAnimationName);
    if (!m_Asset) return;
    m_Asset->SetParent(&GetObject());
    m_StartDropPosition = m_Asset->GetPosition();
    // A zero target means "not chosen yet". One that was set from outside, or found on an earlier
    // drop, is kept.
    if (m_TargetPosition == Vector3(0)) SetTargetPosition();
    // Needs both the start position and the target, so it follows them.
    SetDroppingTime();
    m_Sprites = m_Asset->GetComponentsInChildren<Sprites::KeltoSprite>(eSearch::INCLUDE_INACTIVE);
    m_TargetReached = false;
    m_IsDropping = true;
    if (!m_RandomDropSFX.empty())
        if (const auto& clip = m_RandomDropSFX[Random::Index(m_RandomDropSFX.size())])
            AudioManager::Instance()->PlaySFX(clip);
    if (!m_OrderedDropSFX.empty()) {
        // Successive drops walk through the list, then stay on its last clip: with 3 clips, drops
        // 0, 1, 2, 3 play 0, 1, 2, 2. A null entry is silent but still uses up its turn.
        const size_t index = std::min(m_OrderedDropSFX.size() - 1, static_cast<size_t>(m_CurrentDropOrder));
        if (const auto& clip = m_OrderedDropSFX[index]) AudioManager::Instance()->PlaySFX(clip);
        ++m_CurrentDropOrder;
    }
}

void SpoonAnimation::SetTargetPosition() {
    if (!m_Bowl) {
        Log::Error("spoon {} has no container to drop into", GetObject().GetName());
        // With the target at the spoonful's own height, it moves by m_DropOffset alone.
        m_TargetPosition = m_Asset ? m_Asset->GetPosition() : GetObject().GetPosition();
        return;
    }
    m_TargetPosition =
        m_Bowl->GetBowlContentController() ? m_Bowl->GetBowlContentController()->GetBottomPosition() : Vector3(0);
    if (m_TargetPosition == Vector3(0) && m_Bowl->GetDraggingZone())
        m_TargetPosition = m_Bowl->GetDraggingZone()->GetBounds().Center;
}

void SpoonAnimation::SetDroppingTime() {
    m_CurrentTime = 0;
    // Only height counts, since the fall is vertical. From y 900 to a target at 100 with offset
    // 50, the distance is 750, and a speed of 500 gives a drop time of 1.5.
    const float distance = std::abs(m_TargetPosition.y + m_DropOffset - m_StartDropPosition.y);
    // A spoon with no speed lets its spoonful land at once.
    m_DropTime = m_DropSpeed > 0 ? distance / m_DropSpeed : 0;
}

void SpoonAnimation::UpdateDrop() {
    if (!m_Asset) return;
    m_CurrentTime += Time::Delta();
    const float eased = InterpolationAnimation::GetInterpolationRatio(0, m_DropTime, m_CurrentTime, m_FadeType);
    const float bottom = m_TargetPosition.y + m_DropOffset;
    // x stays at the start value and z is left as it is. From 900 to a bottom of 150, an eased
    // value of 0.5 puts the spoonful at 525.
    m_Asset->SetPosition({m_StartDropPosition.x, m_StartDropPosition.y + eased * (bottom - m_StartDropPosition.y),
                          m_Asset->GetPosition().z});
    const float kept = FadeSprites(eased);
    // A spoonful that stays in the bowl stops where it has faded out.
    if (m_HideIngredientOnDrop && Math::Approximately(kept, 0)) m_IsDropping = false;
    // m_PreStartTime is a share of the drop time: at 0.8, a 1.5 fall reports arrival at 1.2,
    // before it lands. The flag limits this to one report per drop.
    if (!m_TargetReached && m_CurrentTime >= m_DropTime * m_PreStartTime) {
        m_TargetReached = true;
        OnTargetReached();
    }
}

float SpoonAnimation::FadeSprites(float eased) {
    // At a fade share of 1 the spoonful keeps its colour to the end.
    if (m_FadeDropPourcentage >= 1 || eased < m_FadeDropPourcentage) return 1;
    // With a fade share of 0.6, an eased value of 0.8 keeps 0.5 and a value of 1 keeps 0. The
    // early return above also avoids dividing by zero at a share of 1.
    const float keep = Math::Clamp01(1 - (eased - m_FadeDropPourcentage) / (1 - m_FadeDropPourcentage));
    for (const Ref<Sprites::KeltoSprite>& sprite : m_Sprites)
        if (sprite) sprite->SetColor(sprite->GetColor().WithAlpha(sprite->GetColor().a * keep));
    return keep;
}

void SpoonAnimation::OnTargetReached() {
    if (m_HideIngredientOnDrop) StartNextAnimation();
    m_OnAddAnimationStarted();
}

void SpoonAnimation::OnAddAnimationEnded() {
    PlayAnimationClip(m_BackToIdleAnimationName);
    m_OnAddAnimationEnded();
    if (m_Asset) {
        Ref<Bowl> bowl;
        if (m_HideIngredientOnDrop && !RecipeManager::IsInstanceNull()) {
            const Ref<RecipeManager> manager = RecipeManager::Instance();
            if (const std::shared_ptr<RecipeStep> step = manager->GetCurrentRecipeStep())
                bowl = manager->GetRecipeItem<Bowl>(step->RecipeStepBowl(), BakingEnums::eComponentTypes::BOWL);
        }
        if (bowl) {
            // m_IsDropping stays up here, so UpdateDrop goes on moving and fading the spoonful
            // under its new parent.
            m_Asset->SetParent(&bowl->GetObject());
        } else {
            // With no bowl to stay in, the spoonful goes as a plain spoon's does.
            m_IsDropping = false;
            m_Asset->SetActive(false);
        }
    }
    m_IsAddingCompleted = true;
}

// Scooping first

void SpoonTransferAnimation::Describe(Fields<SpoonTransferAnimation>& fields) {
    fields.Optional("scoopAnimationName", &SpoonTransferAnimation::m_ScoopAnimationName);
}

void SpoonTransferAnimation::WhenStarted() {
    SpoonAnimation::WhenStarted();
    // Taken before any drop moves the asset under another parent, as this is the place ResetAsset
    // returns it to.
    if (m_Asset) m_AssetParent = m_Asset->GetParent();
}

void SpoonTransferAnimation::WhenDestroyed() {
    SpoonAnimation::WhenDestroyed();
    m_AssetParent = nullptr;
}

void SpoonTransferAnimation::StartScoopAnimation() {
    if (!m_Asset || m_Asset->IsActiveSelf()) {
        OnAnimationSequenceEnded();
        return;
    }
    // Scooping does not touch m_CurrentState; its end is recognised by clip name in
    // OnAnimationClipEnd.
    PlayAnimationClip(m_ScoopAnimationName);
}

void SpoonTransferAnimation::OnScoopIngredients() {
    ResetAsset();
    NotifyObservers(SpoonTransferAnimationEvents::SCOOP);
}

void SpoonTransferAnimation::ResetAsset() {
    if (!m_Asset) return;
    // Stops a fall still in progress, which would otherwise overwrite the restored position on the
    // next frame.
    m_IsDropping = false;
    if (m_AssetParent) m_Asset->SetParent(m_AssetParent, eKeep::LOCAL_POSE);
    // Local to the parent, so it has to come after the reparenting.
    m_Asset->SetLocalPosition(Vector3(0));
    m_Asset->SetActive(true);
    if (const Ref<Renderer> renderer = m_Asset->GetComponent<Renderer>()) {
        renderer->SetEnabled(true);
        if (renderer->GetSharedMaterial()) {
            const std::shared_ptr<Material>& material = renderer->GetMaterial();
            material->SetColor(material->GetColor().WithAlpha(1));
        }
    }
    for (const Ref<Sprites::KeltoSprite>& sprite :
         m_Asset->GetComponentsInChildren<Sprites::KeltoSprite>(eSearch::INCLUDE_INACTIVE))
        sprite->SetColor(sprite->GetColor().WithAlpha(1));
}

void SpoonTransferAnimation::OnAnimationClipEnd(const std::string& animationClipName) {
    SpoonAnimation::OnAnimationClipEnd(animationClipName);
    if (animationClipName == m_ScoopAnimationName) OnAnimationSequenceEnded();
}

void SpoonTransferAnimation::OnAddAnimationEnded() {
    // Must precede the base call, which may hand the asset to the bowl; done afterwards, it would
    // pull the spoonful out again.
    if (m_Asset && m_AssetParent) m_Asset->SetParent(m_AssetParent);
    SpoonAnimation::OnAddAnimationEnded();
}

}
