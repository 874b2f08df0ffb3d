#include "game/steps/ingredients/AddStickCandyAppleStepView.h"

#include "engine/render/Renderer.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "game/props/anchors/RecipeItemAnchor.h"
#include "game/props/sweets/CandyApple.h"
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

/// The box, across the screen, around what an object draws.
std::optional<Bounds> DrawnArea(const SceneObject& object) {
    std::optional<Bounds> area;
    for (const Ref<Renderer>& picture : object.GetComponentsInChildren<Renderer>()) {
        if (!picture->IsEnabled()) continue;
        Bounds drawn = picture->GetBounds();
        drawn.Center.z = 0;
        drawn.Size.z = 0;
        if (area)
            area->Encapsulate(drawn);
        else
            area = drawn;
    }
    return area;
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
    if (!stick || !m_StickHolder || GetAnchors().empty() || !GetAnchors().front()) return;
    SceneObject& carried = stick->GetObject();
    Vector3 position = carried.GetPosition();
    if (!m_CarriedDepth) m_CarriedDepth = position.z;
    const std::optional<Bounds> dessert = DrawnArea(m_StickHolder->GetObject());
    const std::optional<Bounds> held = DrawnArea(carried);
    const bool isOver = dessert && held && dessert->Intersects(*held);
    position.z = isOver ? GetAnchors().front()->GetObject().GetPosition().z : *m_CarriedDepth;
    carried.SetPosition(position);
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

void AddStickCandyAppleStepView::WhenDestroyed() {
    AddToAnchorsStepViewBase::WhenDestroyed();
    m_CandyApple = nullptr;
    m_StickHolder = nullptr;
}

}
