#include "game/items/MeltingIngredientObject.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/geometry/ColorExtensions.h"
#include "game/items/IAddIngredientsStep.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/mixtures/SpecialIngredient.h"
#include "game/presentation/animation/BaseAnimation.h"
#include "game/recipe/RecipeManager.h"

namespace Kelto::Baking {

REGISTER_TYPE(MeltingIngredientObject, TappableIngredientObject);
REGISTER_TYPE(NonMeltingTappableIngredientObject, MeltingIngredientObject);

using State = IngredientObject::eIngredientObjectState;

void MeltingIngredientObject::Describe(Fields<MeltingIngredientObject>& fields) {
    fields.Optional("fallingAnimations", &MeltingIngredientObject::m_FallingAnimations);
    fields.Optional("fallingAnimationName", &MeltingIngredientObject::m_FallingAnimationName);
    fields.Optional("fellIdleAnimationName", &MeltingIngredientObject::m_FellIdleAnimationName);
    fields.Optional("isGreyScale", &MeltingIngredientObject::m_IsGreyScale);
    fields.Optional("sequentialTappedSFX", &MeltingIngredientObject::m_SequentialTappedSFX);
    fields.Optional("useExtraFalling", &MeltingIngredientObject::m_UseExtraFalling);
    fields.Optional("extraFallingBaseDepth", &MeltingIngredientObject::m_ExtraFallingBaseDepth);
    fields.Optional("extraFallingDepthIncrement", &MeltingIngredientObject::m_ExtraFallingDepthIncrement);
    fields.Optional("fallingAnimationExtraDistance", &MeltingIngredientObject::m_FallingAnimationExtraDistance);
    fields.Optional("fallingAnimationExtraTime", &MeltingIngredientObject::m_FallingAnimationExtraTime);
}

void NonMeltingTappableIngredientObject::Describe(Fields<NonMeltingTappableIngredientObject>& fields) {
    fields.Optional("addIngredientOnFirstTap", &NonMeltingTappableIngredientObject::m_AddIngredientOnFirstTap);
}

void MeltingIngredientObject::WhenStarted() {
    TappableIngredientObject::WhenStarted();
    if (!m_FallingAnimationName.empty())
        for (const Ref<MeltingFallingBaseAnimation>& piece : m_FallingAnimations) {
            // Each piece waits on its first frame until its tap.
            piece->SetSpeed(0);
            piece->Play(m_FallingAnimationName);
        }
    if (!m_IsGreyScale) return;
    const Ingredient* row = RecipeManager::Instance()->FindIngredient(m_ItemID);
    const Color tint = row ? row->GetTint() : Color::White();
    for (const Ref<MeltingFallingBaseAnimation>& piece : m_FallingAnimations)
        for (const Ref<Renderer>& renderer :
             piece->GetObject().GetComponentsInChildren<Renderer>(eSearch::INCLUDE_INACTIVE)) {
            const std::shared_ptr<Material>& material = renderer->GetMaterial();
            material->SetShader(Shader::Find("Kelto Studios/Icing"));
            material->SetColor("_BaseColor", tint);
            material->SetColor("_HighlightColor", ColorExtensions::Lighten(tint, 0.2f));
            material->SetColor("_OutlineColor", ColorExtensions::Darken(tint, 0.2f));
        }
}

void MeltingIngredientObject::WhenDestroyed() {
    TappableIngredientObject::WhenDestroyed();
    m_FallingAnimations.clear();
}

void MeltingIngredientObject::OnTap() {
    TappableIngredientObject::OnTap();
    const int tap = m_TapCount;
    if (tap >= 1 && tap <= static_cast<int>(m_FallingAnimations.size())) {
        const Ref<MeltingFallingBaseAnimation>& piece = m_FallingAnimations[tap - 1];
        if (!m_FallingAnimationName.empty()) {
            piece->SetSpeed(1);
            piece->Play(m_FallingAnimationName);
        }
        if (!m_FellIdleAnimationName.empty()) {
            piece->SetSpeed(1);
            piece->PlayQueued(m_FellIdleAnimationName, eWrapMode::Loop);
        }
        if (m_UseExtraFalling) {
            SceneObject& object = piece->GetObject();
            const Vector3 position = object.GetPosition();
            Tween::Move(&object,
                        {position.x, position.y - m_FallingAnimationExtraDistance,
                         m_ExtraFallingBaseDepth + m_ExtraFallingDepthIncrement * static_cast<float>(tap)},
                        m_FallingAnimationExtraTime)
                .Ease(eEase::OUT_QUAD);
        }
    }
    if (!m_SequentialTappedSFX.empty()) {
        const auto& clip = m_SequentialTappedSFX[std::min<size_t>(tap - 1, m_SequentialTappedSFX.size() - 1)];
        if (clip) AudioManager::Instance()->PlaySFX(clip);
    }
    if (m_Bowl) m_Bowl->GetBowlContentController()->PlaySimmeringSFXLoop();
}

void MeltingIngredientObject::AddToRecipeTotals() {
    RecipeManager::Instance()->AddIngredientToRecipe(m_IngredientType, m_RecipeIngredient.GetQuantity(),
                                                     m_RecipeIngredient.GetQuantityUnit());
}

void MeltingIngredientObject::OnAllIngredientTapped() {
    m_CheckForAllPartsFell = true;
    AddToRecipeTotals();
    AddRemainingToContainer();
    StopPulsing();
}

bool MeltingIngredientObject::CheckAllPartsAnimationDone(const std::string& animationName) const {
    return std::ranges::none_of(m_FallingAnimations, [&](const Ref<MeltingFallingBaseAnimation>& piece) {
        return piece && piece->IsPlaying(animationName);
    });
}

void MeltingIngredientObject::EachFrame() {
    TappableIngredientObject::EachFrame();
    if (PauseManager::Instance()->IsPaused()) return;
    const bool fell = CheckAllPartsAnimationDone(m_FallingAnimationName);
    if (m_CheckForAllPartsFell && fell) OnAllPartsFell();
    if (m_IsMarkedAsHiding && m_CurrentState == State::ADD_INGREDIENTS && fell) ExitOnPrevious();
}

void MeltingIngredientObject::OnAllPartsFell() {
    m_CheckForAllPartsFell = false;
    AttachAnimationsToSpecialIngredient();
    UpdateToNextState(m_IsMarkedAsHiding ? State::NONE : State::EXIT);
}

void MeltingIngredientObject::AttachAnimationsToSpecialIngredient() {
    if (!m_Bowl) return;
    const Ref<MeltingSpecialIngredient> melting = m_Bowl->GetBowlContentController()
                                                      ->GetLastAddedSpecialIngredient(m_IngredientType)
                                                      .As<MeltingSpecialIngredient>();
    if (!melting) return;
    for (const Ref<MeltingFallingBaseAnimation>& piece : m_FallingAnimations)
        if (piece && !m_FellIdleAnimationName.empty() && piece->IsPlaying(m_FellIdleAnimationName))
            melting->AddMeltingAnimation(piece);
}

void MeltingIngredientObject::OnStepChange() {
    const bool wasAdding = m_CurrentState == State::ADD_INGREDIENTS;
    TappableIngredientObject::OnStepChange();
    if (wasAdding && m_TapCount < m_NumberOfTap) {
        for (size_t index = static_cast<size_t>(m_TapCount); index < m_FallingAnimations.size(); ++index)
            if (m_FallingAnimations[index]) m_FallingAnimations[index]->Stop();
        const bool isFalling =
            std::ranges::any_of(m_FallingAnimations, [](const Ref<MeltingFallingBaseAnimation>& piece) {
                return piece && piece->IsPlaying();
            });
        if (!isFalling) ExitOnPrevious();
    }
    SetIsActive(false);
}

void MeltingIngredientObject::ExitOnPrevious() {
    if (m_TapCount > 0) {
        AddToRecipeTotals();
        AddRemainingToContainer();
        AttachAnimationsToSpecialIngredient();
    }
    StopPulsing();
    m_CurrentState = State::MOVE_BACK_TO_START_ANCHOR;
    MoveBackToStartAnchor();
}

// Pieces that stay whole

void NonMeltingTappableIngredientObject::OnTap() {
    MeltingIngredientObject::OnTap();
    if (m_TapCount >= 1 && m_TapCount <= static_cast<int>(m_FallingAnimations.size()))
        m_CurrentlyFallingAnimation.push_back(m_FallingAnimations[m_TapCount - 1]);
    if (std::exchange(m_AddIngredientOnFirstTap, false)) {
        AddToRecipeTotals();
        AddRemainingToContainer();
    }
}

void NonMeltingTappableIngredientObject::EachFrame() {
    if (!PauseManager::Instance()->IsPaused())
        for (auto piece = m_CurrentlyFallingAnimation.rbegin(); piece != m_CurrentlyFallingAnimation.rend();) {
            if (*piece && (*piece)->IsPlaying()) {
                ++piece;
                continue;
            }
            if (*piece) AttachAnimationToSpecialIngredient(*piece);
            piece = decltype(piece)(m_CurrentlyFallingAnimation.erase(std::next(piece).base()));
        }
    MeltingIngredientObject::EachFrame();
}

void NonMeltingTappableIngredientObject::AttachAnimationToSpecialIngredient(Ref<MeltingFallingBaseAnimation> piece) {
    if (!m_Bowl) return;
    const Ref<SpecialIngredient> resting =
        m_Bowl->GetBowlContentController()->GetLastAddedSpecialIngredient(m_IngredientType);
    if (!resting) return;
    if (const Ref<SceneObject> copy = resting->GetObject().FindDescendant(piece->GetObject().GetName())) {
        copy->SetActive(true);
        piece->GetObject().SetActive(false);
    }
}

bool NonMeltingTappableIngredientObject::CheckAllPartsAnimationDone(const std::string& /*animationName*/) const {
    return std::ranges::none_of(
        m_FallingAnimations, [](const Ref<MeltingFallingBaseAnimation>& piece) { return piece && piece->IsPlaying(); });
}

void NonMeltingTappableIngredientObject::OnAllIngredientTapped() {
    m_CheckForAllPartsFell = true;
    StopPulsing();
}

void NonMeltingTappableIngredientObject::OnAllPartsFell() {
    m_CheckForAllPartsFell = false;
    UpdateToNextState(m_IsMarkedAsHiding ? State::NONE : State::EXIT);
}

void NonMeltingTappableIngredientObject::ExitOnPrevious() {
    if (m_TapCount > 0) {
        AddToRecipeTotals();
        AddRemainingToContainer();
    }
    StopPulsing();
    m_CurrentState = State::MOVE_BACK_TO_START_ANCHOR;
    MoveBackToStartAnchor();
}

}
