#include "game/items/MeltingIngredientObject.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "game/items/IAddIngredientsStep.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContent.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/mixtures/SpecialIngredient.h"
#include "game/items/mixtures/Volume.h"
#include "game/presentation/animation/BaseAnimation.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/presentation/rendering/MaterialTint.h"
#include "game/props/BakingTouchableObject.h"
#include "game/recipe/RecipeManager.h"

#include <limits>
#include <optional>
#include <utility>

namespace Kelto::Baking {

REGISTER_TYPE(MeltingIngredientObject, TappableIngredientObject);
REGISTER_TYPE(NonMeltingTappableIngredientObject, MeltingIngredientObject);
REGISTER_TYPE(DoughvaleButter, NonMeltingTappableIngredientObject);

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
        ShadeGreyPieces(piece->GetObject(), tint);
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

// The game's butter

void DoughvaleButter::Describe(Fields<DoughvaleButter>& fields) {
    fields.Required("asset", &DoughvaleButter::m_Asset);
    fields.Required("smallAssetTemplate", &DoughvaleButter::m_SmallAssetTemplate);
    fields.Optional("overlay", &DoughvaleButter::m_Overlay);
    fields.Optional("dropSFX", &DoughvaleButter::m_DropSFX);
}

void DoughvaleButter::WhenCreated() {
    NonMeltingTappableIngredientObject::WhenCreated();
    m_Transform = m_Asset;
    m_Collider = GetComponentInChildren<Collider>(eSearch::INCLUDE_INACTIVE);
    m_StartingScale = m_Asset->GetLocalScale();
    m_ScaleDownRatio = 1;
    m_ScaleDownRatioPart = 1.0f / static_cast<float>(std::max(m_NumberOfTap, 1));
    // The quantity arrives with the pieces.
    m_AddIngredientOnFirstTap = false;
}

namespace {

/// The lowest and the highest drawn points of what an object shows, leaving out the hint hands that it carries and
/// pictures faded out of sight.
std::optional<std::pair<float, float>> FindDrawnHeights(const SceneObject& object) {
    const std::optional<Bounds> box = FindDrawnBox(object);
    if (!box) return std::nullopt;
    return std::pair{box->GetMin().y, box->GetMax().y};
}

}

std::optional<float> DoughvaleButter::FindHeightOnRim() const {
    // The top of the bowl's walls is the far side of its rim, where the mouth begins as seen from the front; a heap
    // of what the bowl holds may rise over it, and the plate then lies on the heap.
    const std::optional<float> rim = m_Bowl ? FindWallsTop(m_Bowl->GetObject()) : std::nullopt;
    std::optional<float> heap;
    const auto raise = [](std::optional<float>& height, const Ref<SceneObject>& part) {
        if (const auto heights = part ? FindDrawnHeights(*part) : std::nullopt)
            height = std::max(height.value_or(heights->second), heights->second);
    };
    // Only what the bowl holds counts, not the puffs of powder that rise from it for a moment.
    const Ref<BowlContentController> contents = m_Bowl ? m_Bowl->GetBowlContentController() : nullptr;
    if (rim && contents)
        if (const Ref<BowlContent> content = contents->CurrentBowlContent())
            for (const Ref<Volume>& volume : content->GetComponentsInChildren<Volume>())
                if (const Ref<Renderer> picture = volume->GetRenderer(); picture && volume->GetRatio() > 0)
                    raise(heap, &picture->GetObject());
    const auto plate = m_TouchableObject ? FindDrawnHeights(m_TouchableObject->GetObject()) : std::nullopt;
    if (!rim || !plate) return std::nullopt;
    // Measured where it lies, also while a hand draws its pictures elsewhere.
    const float carried = HandCarriedPictures::FindCarriedOffset(m_TouchableObject->GetObject()).value_or(Vector2(0)).y;
    const float footBelowPivot = m_TouchableObject->GetObject().GetPosition().y - (plate->first - carried);
    // Over a clear jar as over a bowl: down in its mouth the plate would be seen through the glass.
    const float overHeap = heap ? *heap - PLATE_INTO_RIM : std::numeric_limits<float>::lowest();
    return std::max(*rim - PLATE_INTO_RIM, overHeap) + footBelowPivot;
}

std::optional<Vector3> DoughvaleButter::FindWaitingPlaceOverBowl() const {
    std::optional<Vector3> place = NonMeltingTappableIngredientObject::FindWaitingPlaceOverBowl();
    if (place && m_Bowl) place->x = m_Bowl->GetObject().GetPosition().x + m_AnchorPositionOffset.x;
    if (const std::optional<float> height = FindHeightOnRim(); place && height)
        place->y = *height + m_AnchorPositionOffset.y;
    return place;
}

void DoughvaleButter::MoveToContainerAnchor() {
    if (m_DropSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_DropSFX);
    if (const std::optional<float> height = FindHeightOnRim()) m_TargetPosition.y = *height;
    // It glides to where it waits, over the middle of the bowl, rather than to the bowl's pouring place and then
    // across in one jump.
    if (m_Bowl) m_TargetPosition.x = m_Bowl->GetObject().GetPosition().x;
    NonMeltingTappableIngredientObject::MoveToContainerAnchor();
}

void DoughvaleButter::OnMovedToContainerAnchor(Ref<SceneObject> /*object*/) {
    m_CurrentAnimation = nullptr;
    if (m_TouchableObject && m_Bowl) {
        SceneObject& target = m_TouchableObject->GetObject();
        // It waits in front of the bowl's near wall, so that where it meets the rim it is drawn over it, not
        // behind the glass.
        float z = m_BowlAnchor ? m_BowlAnchor->GetPosition().z : target.GetPosition().z;
        if (const Ref<SceneObject> front = m_Bowl->GetObject().FindDescendant("Front"))
            z = std::min(z, front->GetPosition().z - PLATE_BEFORE_NEAR_WALL);
        target.SetPosition({m_Bowl->GetObject().GetPosition().x + m_AnchorPositionOffset.x, target.GetPosition().y, z});
    }
    // It waits over the bowl to be tapped, and shows so from the moment it arrives, as every tappable does.
    SetIsActive(true);
    if (m_TouchableObject) m_TouchableObject->SetIsDraggable(false);
    UpdateToNextState();
    StartPulsing();
}

void DoughvaleButter::OnTap() {
    NonMeltingTappableIngredientObject::OnTap();
    if (!m_Bowl) return;
    float x = m_Transform->GetPosition().x;
    if (m_TapCount < m_NumberOfTap && m_Collider) {
        const float extent = m_Collider->GetBounds().Size.x / 2;
        x += Random::Range(-extent, extent);
    }
    const Ref<SceneObject> piece = Instantiate(m_SmallAssetTemplate, {&m_Bowl->GetObject()});
    piece->SetPosition({x, m_Transform->GetPosition().y, static_cast<float>(m_TapCount) * -0.01f - 8});
    piece->SetActive(false);

    m_ScaleDownRatio -= m_ScaleDownRatioPart;
    const float t = Math::Clamp01(m_ScaleDownRatio);
    Tween::Scale(m_Transform,
                 {SMALLEST_BLOCK_SCALE + (m_StartingScale.x - SMALLEST_BLOCK_SCALE) * t,
                  SMALLEST_BLOCK_SCALE + (m_StartingScale.y - SMALLEST_BLOCK_SCALE) * t, m_StartingScale.z},
                 0.05f);
    if (m_Overlay) m_Overlay->GetMaterial()->SetColor(Color(1, 1, 1, m_ScaleDownRatio));
    // A content without a bottom of its own answers the zero vector: the pieces then fall where the bowl lays its
    // pieces, or to its middle. They land on the bottom or a little above it, never under it and out of a small bowl.
    const Ref<BowlContentController> content = m_Bowl->GetBowlContentController();
    float bottom = content->GetBottomPosition().y;
    if (content->GetBottomPosition() == Vector3(0)) {
        if (const Ref<SceneObject> anchor = content->GetSpecialIngredientAnchor())
            bottom = anchor->GetPosition().y;
        else if (m_Bowl->GetDraggingZone())
            bottom = m_Bowl->GetDraggingZone()->GetBounds().Center.y;
    }
    // The piece lies on the bottom by its foot: by its place, it left its lower half out under the floor of a jar.
    // It is not shown yet, so its pictures are measured by their corners rather than by what they draw.
    float foot = 0;
    for (const Ref<Renderer>& picture : piece->GetComponentsInChildren<Renderer>(eSearch::INCLUDE_INACTIVE))
        for (const Vector3& corner : picture->GetWorldCorners(Rect{0, 0, 1, 1}))
            foot = std::max(foot, piece->GetPosition().y - corner.y);
    bottom += foot;
    // A piece never lies higher than a little under the rim of the bowl's near wall, where it would hang over a tall
    // jar filled only a little, nor stand out over the rim of one filled high.
    float highest = bottom + PIECE_LANDING_SPREAD;
    if (const Ref<SceneObject> front = m_Bowl->GetObject().FindDescendant("Front"))
        if (const Ref<Renderer> wall = front->GetComponent<Renderer>()) {
            const float underRim = wall->GetBounds().GetMax().y - PIECE_RIM_MARGIN;
            bottom = std::min(bottom, underRim);
            highest = std::max(bottom, std::min(highest, underRim));
        }
    // The bowl carries the fall, which goes on after the plate, emptied by the last tap, has left.
    m_Bowl->StartRoutine(MovePiece(piece, {piece->GetPosition().x, Random::Range(bottom, highest), -5}),
                         [] { return PauseManager::Instance()->IsPaused(); });
    if (m_TapCount == m_NumberOfTap) m_Transform->SetActive(false);
}

Routine DoughvaleButter::MovePiece(Ref<SceneObject> piece, Vector3 target) {
    using Kelto::Animations::Interpolation::InterpolationAnimation;
    using Kelto::Animations::Interpolation::InterpolationEaseInOutType;
    AttachContentToSpecialIngredient(piece);
    const Vector3 start = piece->GetPosition();
    for (float elapsed = 0; elapsed < PIECE_FALL_TIME && piece; elapsed += Time::Delta()) {
        const float eased = Math::Clamp01(InterpolationAnimation::GetInterpolationRatio(
            0, PIECE_FALL_TIME, elapsed, InterpolationEaseInOutType::Quad));
        piece->SetPosition(start + (target - start) * eased);
        co_await NextFrame();
    }
    if (piece) piece->SetPosition(target);
}

void DoughvaleButter::AttachContentToSpecialIngredient(Ref<SceneObject> piece) {
    // The recipe's totals take the butter once; each piece brings an equal share, the last what is left.
    if (m_PiecesAdded == 0) AddToRecipeTotals();
    ++m_PiecesAdded;
    const float share = m_PiecesAdded >= m_NumberOfTap
                            ? m_RecipeIngredient.GetQuantity()
                            : m_RecipeIngredient.GetInitialQuantity() / static_cast<float>(std::max(m_NumberOfTap, 1));
    if (share > 0 && m_Bowl && m_RecipeStep) {
        m_Bowl->AddIngredient(m_IngredientType, share, false);
        m_RecipeStep->AddIngredientsForStep(m_IngredientType, share, m_RecipeIngredient.GetQuantityUnit());
        m_RecipeIngredient.RemoveQuantity(share);
    }
    if (!piece) return;
    const Ref<SpecialIngredient> lying =
        m_Bowl ? m_Bowl->GetBowlContentController()->GetLastAddedSpecialIngredient(m_IngredientType) : nullptr;
    // Without butter lying in the bowl to take it, the piece has nowhere to stay.
    if (!lying) {
        piece->SetActive(false);
        return;
    }
    lying->AddIngredientVisual(piece);
}

}
