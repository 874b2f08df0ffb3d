#include "game/steps/ingredients/AddStickCandyAppleStepView.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "framework/presentation/touch/TouchManager.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "game/items/IngredientObject.h"
#include "game/props/anchors/RecipeItemAnchor.h"
#include "game/props/sweets/CandyApple.h"
#include "game/props/trays/BakingTrayController.h"
#include "game/recipe/BakingUtils.h"
#include "game/recipe/RecipeItem.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"

#include <algorithm>

namespace Kelto::Baking {

REGISTER_STEP(AddStickCandyAppleRecipeStep);
REGISTER_TYPE(AddStickCandyAppleStepView, AddToAnchorsStepViewBase);

void AddStickCandyAppleStepView::LoadStep() {
    AddToAnchorsStepViewBase::LoadStep();
    if (!m_RecipeStep) return;
    const std::string id = m_RecipeStep->RetrieveComponentIDByTag(ANCHOR_CONTAINER_TAG);
    const Ref<RecipeItem> apple = id.empty() ? nullptr : RecipeManager::Instance()->GetRecipeItem(id);
    m_CandyApple = apple.As<CandyApple>();
    m_StickHolder = apple;
    // The anchor screen registers the apple again at the set-up's place, when it has one; that place wins.
    if (m_CandyApple) RegisterRecipeItem(apple, Vector3(0), Vector3(1), true, true);
}

void AddStickCandyAppleStepView::OnStepViewLoaded(const FlowParameters& parameters) {
    AddToAnchorsStepViewBase::OnStepViewLoaded(parameters);
    HideNextButton();
}

Ref<SceneObject> AddStickCandyAppleStepView::LoadItem(const std::string& itemName) {
    const Ref<SceneObject> stick = AddToAnchorsStepViewBase::LoadItem(itemName);
    // A bare stick template keeps its pointed end, which goes into the apple, out of sight.
    if (stick && GetStep() && !GetStep()->ItemType())
        for (const Ref<SceneObject>& child : stick->GetChildren())
            if (child->GetName() == SPRITE_DOWN) child->SetActive(false);
    return stick;
}

void AddStickCandyAppleStepView::LoadAndPlaceItem(const std::string& itemId, Ref<RecipeItemAnchor> anchor) {
    AddToAnchorsStepViewBase::LoadAndPlaceItem(itemId, anchor);
    if (m_CandyApple) m_CandyApple->HideLeaf();
    // The prompt asks for a stick: once one is in, it has nothing left to ask.
    PausePrompt();
}

void AddStickCandyAppleStepView::Reset() {
    AddToAnchorsStepViewBase::Reset();
    if (m_CandyApple) m_CandyApple->RevealLeaf();
    ResumePrompt();
}

void AddStickCandyAppleStepView::ResumePrompt() {
    const bool stickIn = std::ranges::any_of(
        GetAnchors(), [](const Ref<RecipeItemAnchor>& anchor) { return anchor && anchor->GetItem(); });
    if (stickIn)
        PausePrompt();
    else
        AddToAnchorsStepViewBase::ResumePrompt();
}

void AddStickCandyAppleStepView::OnPreviousStep() {
    AddToAnchorsStepViewBase::OnPreviousStep();
    if (m_CandyApple) m_CandyApple->RevealLeaf();
}

namespace {

/// A box across the screen, and a depth: what covers something drawn at that depth there.
struct Cover {
    Bounds Area;
    float Depth = 0;
};

/// The box, across the screen, around what an object draws; when given a cover, only around its pictures drawn in
/// front of that depth that overlap that box.
std::optional<Bounds> DrawnArea(const SceneObject& object, const std::optional<Cover>& over = std::nullopt) {
    std::optional<Bounds> area;
    for (const Ref<Renderer>& picture : object.GetComponentsInChildren<Renderer>()) {
        if (!picture->IsEnabled() || (over && picture->GetObject().GetPosition().z >= over->Depth)) continue;
        Bounds drawn = picture->GetBounds();
        drawn.Center.z = 0;
        drawn.Size.z = 0;
        if (over && !drawn.Intersects(over->Area)) continue;
        if (area)
            area->Encapsulate(drawn);
        else
            area = drawn;
    }
    return area;
}

/// How much of a box, as a share of its area across the screen, lies outside another.
float ShareStandingOut(const Bounds& box, const Bounds& cover) {
    const float area = box.Size.x * box.Size.y;
    if (area <= 0) return 0;
    const float wide =
        std::max(0.0f, std::min(box.GetMax().x, cover.GetMax().x) - std::max(box.GetMin().x, cover.GetMin().x));
    const float high =
        std::max(0.0f, std::min(box.GetMax().y, cover.GetMax().y) - std::max(box.GetMin().y, cover.GetMin().y));
    return 1 - wide * high / area;
}

/// The depth of the furthest of an object's pictures that cover a box from in front of a depth, if any does.
std::optional<float> FurthestCover(const SceneObject& object, const Cover& over) {
    std::optional<float> furthest;
    for (const Ref<Renderer>& picture : object.GetComponentsInChildren<Renderer>()) {
        const float z = picture->GetObject().GetPosition().z;
        if (!picture->IsEnabled() || z >= over.Depth) continue;
        Bounds drawn = picture->GetBounds();
        drawn.Center.z = 0;
        drawn.Size.z = 0;
        if (drawn.Intersects(over.Area)) furthest = std::max(furthest.value_or(z), z);
    }
    return furthest;
}

}

void AddStickCandyAppleStepView::OnItemTouchDrag(Ref<UI::Scrollers::ItemContainer> itemContainer) {
    AddToAnchorsStepViewBase::OnItemTouchDrag(itemContainer);
    KeepStickBehindDessert(itemContainer);
}

void AddStickCandyAppleStepView::OnItemTouchDrop(Ref<UI::Scrollers::ItemContainer> itemContainer) {
    PutStickBackInFront(itemContainer);
    AddToAnchorsStepViewBase::OnItemTouchDrop(itemContainer);
}

void AddStickCandyAppleStepView::KeepStickBehindDessert(const Ref<UI::Scrollers::ItemContainer>& stick) {
    if (!stick) return;
    SceneObject& carried = stick->GetObject();
    Vector3 position = carried.GetPosition();
    if (!m_CarriedDepth) m_CarriedDepth = position.z;
    position.z = FindStickDepth(carried).value_or(*m_CarriedDepth);
    carried.SetPosition(position);
}

std::optional<float> AddStickCandyAppleStepView::FindStickDepth(const SceneObject& stick) const {
    if (!m_StickHolder || GetAnchors().empty() || !GetAnchors().front()) return std::nullopt;
    const std::optional<Bounds> held = DrawnArea(stick);
    const float behind = GetAnchors().front()->GetObject().GetPosition().z;
    // Behind only while a good part of it still stands out of the dessert's pictures that would cover it there, as a
    // stick going into it does: a stick over the dessert's face would be hidden but for its tip, and the finger would
    // seem to carry next to nothing.
    const std::optional<Bounds> under =
        held ? DrawnArea(m_StickHolder->GetObject(), Cover{*held, behind}) : std::nullopt;
    if (!under || ShareStandingOut(*held, *under) < STICK_SHOWN_BEHIND) return std::nullopt;
    // Behind what it goes into, yet in front of what stands at its place until it comes, as the pop's paper stick
    // that it takes the place of: between the two.
    const std::optional<float> cover = FurthestCover(m_StickHolder->GetObject(), Cover{*held, behind});
    return cover ? (behind + *cover) / 2 : behind;
}

std::optional<float> AddStickCandyAppleStepView::FindHintCarriedDepth() const {
    const Ref<UI::Scrollers::ItemContainer> stick = m_HintCarry.GetItem();
    return stick ? FindStickDepth(stick->GetObject()) : std::nullopt;
}

Vector3 AddStickCandyAppleStepView::FindHintLetGo(const RecipeItemAnchor& anchor, Vector3 over) const {
    const Ref<UI::Scrollers::ItemContainer> stick = m_HintCarry.GetItem();
    const std::optional<Bounds> lies = stick ? DrawnArea(stick->GetObject()) : std::nullopt;
    if (!lies || !m_StickHolder) return over;
    Bounds held = *lies;
    const Vector3 moved = over - stick->GetObject().GetPosition();
    held.Center += Vector3(moved.x, moved.y, 0);
    const std::optional<Bounds> cover =
        DrawnArea(m_StickHolder->GetObject(), Cover{held, anchor.GetObject().GetPosition().z});
    if (!cover) return over;
    // Up into it from below, as into the cake ball's foot, or down into it from above, as into the apple's top.
    const float shift = held.Center.y < cover->Center.y ? cover->GetMin().y + HINT_STICK_IN - held.GetMax().y
                                                        : cover->GetMax().y - HINT_STICK_IN - held.GetMin().y;
    return over + Vector3(0, shift, 0);
}

void AddStickCandyAppleStepView::PutStickBackInFront(const Ref<UI::Scrollers::ItemContainer>& stick) {
    if (!m_CarriedDepth) return;
    if (stick) {
        Vector3 position = stick->GetObject().GetPosition();
        position.z = *m_CarriedDepth;
        stick->GetObject().SetPosition(position);
    }
    m_CarriedDepth.reset();
}

void AddStickCandyAppleStepView::WhenStarted() {
    if (!TouchManager::IsInstanceNull())
        TouchManager::Instance()->OnTouchBegan.Add(this, &AddStickCandyAppleStepView::OnFingerLanding);
}

bool AddStickCandyAppleStepView::IsOnStickHolder(const Vector3& point) const {
    for (const Ref<RecipeItemAnchor>& anchor : GetAnchors()) {
        const Ref<BoxCollider> zone = anchor ? anchor->GetObject().GetComponent<BoxCollider>() : nullptr;
        if (!zone) continue;
        const Bounds bounds = zone->GetBounds();
        if (bounds.Contains({point.x, point.y, bounds.Center.z})) return true;
    }
    const std::optional<Bounds> dessert = m_StickHolder ? DrawnArea(m_StickHolder->GetObject()) : std::nullopt;
    return dessert && dessert->Contains({point.x, point.y, 0});
}

void AddStickCandyAppleStepView::OnFingerLanding(const TouchEvent& touch) {
    if (!m_StickHolder || m_StickHolder->GetItemState() != RecipeItem::eItemState::DISPLAYED || AreAnchorsFull() ||
        m_CarriedDepth)
        return;
    const std::optional<Vector3> point = BakingUtils::FindWorldPoint(touch.Position);
    if (!point || !IsOnStickHolder(*point)) return;
    IngredientObject::WobbleWithSound(m_StickHolder->GetObject());
    if (m_TrayController) m_TrayController->PulseTray();
    StartHandHint();
}

void AddStickCandyAppleStepView::WhenDestroyed() {
    if (!TouchManager::IsInstanceNull())
        TouchManager::Instance()->OnTouchBegan.Remove(this, &AddStickCandyAppleStepView::OnFingerLanding);
    AddToAnchorsStepViewBase::WhenDestroyed();
    m_CandyApple = nullptr;
    m_StickHolder = nullptr;
}

}
