/*
 * Moves a step's items between their places on screen and waiting places beyond the side edges,
 * with tweens and sounds. DisplayItems copies the registered items into m_MovingItems and starts a
 * tween for each; a completion takes its item out again, and the one that empties the list sets
 * the state to IDLE and notifies the observers. Leaving has two stages: OnStepChange collects the
 * items to hide, then EachFrame holds them back until they are ready to exit. A completion reports
 * only while the state still matches its own direction, so the state has to be set before the
 * tweens start.
 */
#include "game/recipe/views/StepItemPositionner.h"

#include "engine/audio/AudioClip.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/cameras/CameraManager.h"

#include <array>
#include <cmath>

namespace Kelto::Baking {

REGISTER_TYPE(StepItemPositionner, SubjectObserver);

namespace {

/// Shadows and flashes are drawn around an item, and are no part of its size. Their classes sit above this one.
bool IsOutline(const SceneObject& object) {
    if (object.GetComponent<ParticleSystem>()) return true;
    for (const Ref<Component>& component : object.GetComponents<Component>()) {
        const Component& part = *component;
        // The classes are recognised by their registered names, so renaming one of them makes its
        // renderers count towards the item's size.
        const TypeInfo* type = TypeInfo::Find(typeid(part));
        if (type && (type->GetName() == "Shadow" || type->GetName() == "BakingFlash")) return true;
    }
    return false;
}

// A clip that is already playing is left alone, so that items setting off together do not stack
// the same sound.
void PlayItemSound(const std::shared_ptr<AudioClip>& clip, float delay) {
    if (!clip || AudioManager::IsInstanceNull()) return;
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (!audio->IsSFXPlaying(clip)) audio->PlaySFX(clip, delay);
}

}

void StepItemPositionner::Describe(Fields<StepItemPositionner>& fields) {
    fields.Optional("itemAppearSFX", &StepItemPositionner::m_ItemAppearSFX);
    fields.Optional("itemAppearSFXDelay", &StepItemPositionner::m_ItemAppearSFXDelay);
    fields.Optional("itemDisappearSFX", &StepItemPositionner::m_ItemDisappearSFX);
    fields.Optional("itemDisappearSFXDelay", &StepItemPositionner::m_ItemDisappearSFXDelay);
    fields.Optional("itemMovementVelocity", &StepItemPositionner::m_ItemMovementVelocity);
    fields.Optional("itemOffset", &StepItemPositionner::m_ItemOffset);
    fields.Optional("itemHiddenBuffer", &StepItemPositionner::m_ItemHiddenBuffer);
    fields.Optional("keepSpacing", &StepItemPositionner::m_KeepSpacing);
}

// The orthographic size is half the view's height, so times the aspect it gives half the width.
// With size 400, aspect 1.5 and the camera at x 100, half the width is 600 and the edges lie at
// -500 and 700.
float StepItemPositionner::GetScreenEdge(bool isLeft) {
    const Ref<Camera> camera =
        CameraManager::IsInstanceNull() ? CameraManager::FindMainCamera() : CameraManager::Instance()->GetMainCamera();
    if (!camera) return 0;
    const float halfWidth = camera->GetOrthographicSize() * camera->GetAspect();
    return camera->GetObject().GetPosition().x + (isLeft ? -halfWidth : halfWidth);
}

// Bounds follow the item's current scale, so a caller has to set that first. With the pivot at x
// 100 and bounds from 40 to 180, the result is 80 for the left side and 60 for the right.
std::optional<float> StepItemPositionner::GetItemOffset(Ref<SceneObject> item, bool isToOrFromLeft) {
    float min = std::numeric_limits<float>::max();
    // Starts from the lowest float: numeric_limits::min() is the smallest positive one and would
    // beat bounds at negative x.
    float max = -std::numeric_limits<float>::max();
    bool measured = false;
    for (const Ref<Renderer>& renderer : item->GetComponentsInChildren<Renderer>()) {
        if (!renderer->IsEnabled() || IsOutline(renderer->GetObject())) continue;
        const Bounds bounds = renderer->GetBounds();
        min = std::min(min, bounds.GetMin().x);
        max = std::max(max, bounds.GetMax().x);
        measured = true;
    }
    if (!measured) return std::nullopt;
    const float x = item->GetPosition().x;
    return isToOrFromLeft ? max - x : x - min;
}

// Take a left-hand item that reaches 80 to the right of its pivot, a buffer of 10 and an edge at
// -600: the offset is 90 and the pivot goes to -690, which leaves the item's right side at -610,
// 10 beyond the edge. The buffer is not added to the default distance.
float StepItemPositionner::GetOffScreenX(const RecipeItem& item) const {
    const bool fromLeft = item.GetDisplayFromLeftSide();
    const std::optional<float> extent = GetItemOffset(&item.GetObject(), fromLeft);
    // An item that shows only shadows or sparkles has no size to measure; it goes the default distance.
    const float offset = extent ? *extent + m_ItemHiddenBuffer : m_ItemOffset;
    const float edge = GetScreenEdge(fromLeft);
    return fromLeft ? edge - offset : edge + offset;
}

// Null and repeated items are left out; a second entry would make DisplayItems start the same item
// twice.
void StepItemPositionner::RegisterItem(Ref<RecipeItem> recipeItem) {
    if (recipeItem && std::ranges::find(m_RegisteredItems, recipeItem) == m_RegisteredItems.end())
        m_RegisteredItems.push_back(recipeItem);
}

void StepItemPositionner::UnregisterItem(Ref<RecipeItem> recipeItem) {
    const auto found = std::ranges::find(m_RegisteredItems, recipeItem);
    if (found == m_RegisteredItems.end()) return;
    ClearRecipeItemDelegates(recipeItem);
    m_RegisteredItems.erase(found);
}

void StepItemPositionner::DestroyAllItems() {
    m_RegisteredItems.clear();
    m_MovingItems.clear();
}

void StepItemPositionner::ClearRecipeItemDelegates(Ref<RecipeItem> recipeItem) {
    if (!recipeItem) return;
    recipeItem->m_DisplayStateDelegate = {};
    recipeItem->m_HiddenStateDelegate = {};
}

void StepItemPositionner::DisplayItems() {
    m_CurrentState = eStates::DISPLAYING;
    m_MovingItems.clear();
    for (const Ref<RecipeItem>& item : m_RegisteredItems)
        if (item) m_MovingItems.push_back(item);
    // Has to come before the loop: it activates the items it places, and DisplayItem then keeps
    // their starting positions.
    if (m_KeepSpacing) WaitAsARow();
    // Walks over a copy, because a completion erases its item from m_MovingItems.
    for (const Ref<RecipeItem>& item : std::vector(m_MovingItems))
        DisplayItem(item);
    // An empty list with the state still DISPLAYING means there was nothing to show. Had
    // completions emptied it, the last one would have set IDLE and reported already, so
    // ItemsDisplayed is not sent twice.
    if (!m_MovingItems.empty()) {
        NotifyObservers(eEvents::ItemDisplayStarted);
    } else if (m_CurrentState == eStates::DISPLAYING) {
        m_CurrentState = eStates::IDLE;
        NotifyObservers(eEvents::ItemsDisplayed);
    }
}

// Two items from the left with targets -100 and 200 and off-screen places -690 and -700 have 590
// and 900 to go. Both get 900, so they wait at -1000 and -700, still 300 apart, and the same speed
// and easing keep that gap on the way.
void StepItemPositionner::WaitAsARow() {
    // Each side's items wait as far out as the one that has furthest to come, so that all of them travel alike.
    std::array<float, 2> furthest{};
    std::vector<Ref<RecipeItem>> waiting;
    for (const Ref<RecipeItem>& item : m_MovingItems) {
        // Active items start from where they are and unmoving ones have no way to go, so neither
        // may lengthen the row's distance.
        if (!item || item->GetObject().IsActiveSelf() || !item->ShouldMove()) continue;
        SceneObject& object = item->GetObject();
        const Vector3 target = item->GetDisplayPosition();
        object.SetActive(true);
        object.SetLocalScale(item->GetDisplayScale());
        const float offScreen = GetOffScreenX(*item);
        object.SetPosition({offScreen, target.y, target.z});
        // Index 1 holds the left side's distance, index 0 the right's.
        float& distance = furthest[item->GetDisplayFromLeftSide() ? 1 : 0];
        distance = std::max(distance, std::abs(offScreen - target.x));
        waiting.push_back(item);
    }
    // Needs a second pass, since the furthest distance of a side is known only after all its items
    // have been measured.
    for (const Ref<RecipeItem>& item : waiting) {
        if (!item) continue;
        const Vector3 target = item->GetDisplayPosition();
        const bool fromLeft = item->GetDisplayFromLeftSide();
        const float distance = furthest[fromLeft ? 1 : 0];
        item->GetObject().SetPosition({fromLeft ? target.x - distance : target.x + distance, target.y, target.z});
    }
}

void StepItemPositionner::DisplayItem(Ref<RecipeItem> item) {
    SceneObject& object = item->GetObject();
    const Vector3 target = item->GetDisplayPosition();
    if (!object.IsActiveSelf()) {
        object.SetActive(true);
        // Measured at the size it enters with, so that it waits just beyond the edge.
        object.SetLocalScale(item->GetDisplayScale());
        object.SetPosition({GetOffScreenX(*item), target.y, target.z});
    }
    // An item that does not move is put in place first, so the tween below covers no distance and
    // the item still finishes through OnDisplayItemCompleted.
    if (!item->ShouldMove()) {
        object.SetPosition(target);
        object.SetLocalScale(item->GetDisplayScale());
    }
    // Depth is taken over at once, so the slide runs at the target's z and the distance below
    // counts only x and y.
    const Vector3 position = object.GetPosition();
    object.SetPosition({position.x, position.y, target.z});

    // The move is set by speed and the scaling by time, so this makes both last equally long: 1300
    // units at 650 per second take 2 seconds.
    const float seconds = glm::distance(object.GetPosition(), target) / m_ItemMovementVelocity;
    Tween::Move(&object, target, PerSecond(m_ItemMovementVelocity))
        .Ease(eEase::IN_OUT_QUAD)
        .Then({this, [this, item] { OnDisplayItemCompleted(item); }});
    Tween::Scale(&object, item->GetDisplayScale(), seconds).Ease(eEase::IN_OUT_QUAD);
    if (item->GetItemState() != RecipeItem::eItemState::DISPLAYED) PlayItemSound(m_ItemAppearSFX, m_ItemAppearSFXDelay);
    item->ActivateShadow();
}

void StepItemPositionner::OnDisplayItemCompleted(Ref<RecipeItem> item) {
    if (!item) return;
    // Before the item says it is shown: what answers that may carry it off at once, and its shadow then goes too.
    if (!item->GetMoveToAnchorOnStart()) item->ActivateShadow();
    item->OnItemDisplayed();
    std::erase(m_MovingItems, item);
    // A single item finishes while the state is IDLE, and a late one may finish after OnStepChange
    // has moved the state on; neither may report the step as displayed.
    if (m_CurrentState == eStates::DISPLAYING && m_MovingItems.empty()) {
        m_CurrentState = eStates::IDLE;
        NotifyObservers(eEvents::ItemsDisplayed);
    }
}

void StepItemPositionner::OnStepChange(bool goingToNextStep) {
    m_MovingItems.clear();
    for (const Ref<RecipeItem>& item : std::vector(m_RegisteredItems)) {
        if (!item) continue;
        item->OnStepChange();
        const bool hides = goingToNextStep ? item->ShouldHideOnNextStep() : item->ShouldHideOnPrevious();
        // The item is tested again because its own step handler ran in between. Inactive items
        // have nothing to slide out, so they are not waited for.
        if (!item || !item->GetObject().IsActiveInHierarchy() || !hides) continue;
        m_MovingItems.push_back(item);
        item->SetMarkedAsHiding(true);
    }
    // With nothing to hide no tween will end later, so the report has to be made here.
    if (m_MovingItems.empty()) {
        m_CurrentState = eStates::IDLE;
        NotifyObservers(eEvents::ItemsHidden);
    } else {
        m_CurrentState = eStates::CHECK_HIDDING;
    }
}

// One item that is not ready holds back all the others. One that has gone counts as ready, so that
// it cannot block the step.
void StepItemPositionner::EachFrame() {
    if (m_CurrentState != eStates::CHECK_HIDDING || PauseManager::Instance()->IsPaused()) return;
    if (std::ranges::all_of(m_MovingItems, [](const Ref<RecipeItem>& item) { return !item || item->IsReadyToExit(); }))
        HideAllMovingItems();
}

void StepItemPositionner::HideAllMovingItems() {
    // An inactive item is out at once, while the others are still being sent off: the state says HIDDING first
    // and the walk is over a copy, so that the last one out reports, once.
    m_CurrentState = eStates::HIDDING;
    std::erase_if(m_MovingItems, [](const Ref<RecipeItem>& item) { return !item; });
    if (m_MovingItems.empty()) {
        m_CurrentState = eStates::IDLE;
        NotifyObservers(eEvents::ItemsHidden);
        return;
    }
    for (const Ref<RecipeItem>& item : std::vector(m_MovingItems))
        HideItem(item);
}

void StepItemPositionner::HideItem(Ref<RecipeItem> item) {
    SceneObject& object = item->GetObject();
    // Completes within this call, without a tween or a sound.
    if (!object.IsActiveInHierarchy()) {
        OnHideItemCompleted(item);
        return;
    }
    const Vector3 position = object.GetPosition();
    // The item leaves by the side it comes in from, at its present height. One that does not move
    // gets its own position as target and so ends through the same callback.
    const Vector3 target = item->ShouldMove() ? Vector3(GetOffScreenX(*item), position.y, position.z) : position;
    Tween::Move(&object, target, PerSecond(m_ItemMovementVelocity))
        .Ease(eEase::IN_OUT_QUAD)
        .Then({this, [this, item] { OnHideItemCompleted(item); }});
    if (item->GetItemState() != RecipeItem::eItemState::HIDDEN)
        PlayItemSound(m_ItemDisappearSFX, m_ItemDisappearSFXDelay);
}

void StepItemPositionner::OnHideItemCompleted(Ref<RecipeItem> hidingItem) {
    if (!hidingItem) return;
    hidingItem->OnItemHidden();
    std::erase(m_MovingItems, hidingItem);
    if (m_CurrentState == eStates::HIDDING && m_MovingItems.empty()) {
        m_CurrentState = eStates::IDLE;
        NotifyObservers(eEvents::ItemsHidden);
    }
    // Tested again, since the item's handlers and the observers have run since the first check.
    if (hidingItem) hidingItem->DesactivateShadow();
}

void StepItemPositionner::DisplaySingleItem(Ref<RecipeItem> recipeItem,
                                            RecipeItem::StateEventDelegate onCompleteCallback) {
    // Showing a single item leaves the state at IDLE, so another one can be started before this
    // one has arrived.
    if (m_CurrentState != eStates::IDLE || !recipeItem) return;
    if (onCompleteCallback) recipeItem->m_DisplayStateDelegate = std::move(onCompleteCallback);
    DisplayItem(recipeItem);
}

void StepItemPositionner::HideSingleItem(Ref<RecipeItem> recipeItem,
                                         RecipeItem::StateEventDelegate onCompleteCallback) {
    if (m_CurrentState != eStates::IDLE || !recipeItem) return;
    // Stored before HideItem, which for an inactive item completes within the call. An empty
    // callback leaves the delegate that is already set.
    if (onCompleteCallback) recipeItem->m_HiddenStateDelegate = std::move(onCompleteCallback);
    HideItem(recipeItem);
}

// The items may outlive this object, so their completion delegates are emptied before the lists
// are dropped.
void StepItemPositionner::WhenDestroyed() {
    SubjectObserver::WhenDestroyed();
    for (const Ref<RecipeItem>& item : m_RegisteredItems)
        ClearRecipeItemDelegates(item);
    m_RegisteredItems.clear();
    m_MovingItems.clear();
}

}
