/*
 * Reads a step that puts items from a tray on anchors, and runs its screen. The anchors are
 * gathered when the items begin to show; a tap or a drop then ends in LoadAndPlaceItem, which
 * makes the item, swaps it onto an anchor and keeps the step's counts and selected item in line
 * with it. Placing, the hand hint and the emptying of tray slots all read m_Anchors, so until it
 * is filled a tap or a drop places nothing. The hint is aimed afresh after each placing or drop
 * and stops once no anchor is free.
 */
#include "game/steps/ingredients/AddToAnchorsStepView.h"

#include "engine/physics/BoxCollider.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "framework/ui/components/scrollers/ScrollData.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/props/anchors/RecipeItemAnchor.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/props/trays/DoughvaleTrayController.h"
#include "game/recipe/BakingUtils.h"
#include "game/recipe/RecipeAssetsLoader.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/recipe/model/RecipeXml.h"

#include <cmath>
#include <optional>

namespace Kelto::Baking {

REGISTER_STEP(AddToAnchorsRecipeStep);
REGISTER_TYPE(AddToAnchorsStepViewBase, RecipeStepViewBase);
REGISTER_TYPE(AddToAnchorsStepView, AddToAnchorsStepViewBase);
REGISTER_TYPE(BakingAddToAnchorsStepView, AddToAnchorsStepViewBase);

// The step

void AddToAnchorsRecipeStep::LoadStep(const XmlNode& element) {
    RecipeStep::LoadStep(element);
    // Both are cleared first, since an element that lacks them would otherwise leave the values of
    // an earlier load in place.
    m_AnchorType.reset();
    m_ItemType = nullptr;
    if (std::optional<std::string> anchorType = element.GetAttribute(ANCHOR_TYPE_TAG))
        m_AnchorType = std::move(anchorType);
    if (const std::string itemType = RecipeXml::GetText(element, ITEM_TYPE_TAG); !itemType.empty()) {
        // A class that is not found, whether by null or by exception, does not stop the load.
        // LoadItem then skips its class check, but needs a template folder from the step, as there
        // is no class name to fall back on.
        try {
            m_ItemType = TypeInfo::Find(itemType);
        } catch (const std::exception&) {
            m_ItemType = nullptr;
        }
        if (!m_ItemType) Log::Warning("The item class {} is unknown; the items are taken as they are", itemType);
    }
    RecipeXml::Read(element, RECIPE_MANAGER_TYPE_TAG, m_AddToRecipeManager);
    RecipeXml::Read(element, ITEM_TEMPLATE_PATH_TAG, m_ItemTemplatePath);
    RecipeXml::Read(element, REMOVE_ITEM_ON_RESET_TAG, m_RemoveAnchorItemOnReset);
    RecipeXml::ReadLenient(element, USE_SAME_ITEM_FOR_ALL_ANCHORS_ATTRIBUTE_KEY, m_UseSameItemForAllAnchors);
}

std::optional<std::string> AddToAnchorsRecipeStep::GetAddedItemName() const {
    if (m_AddedItems.empty()) return std::nullopt;
    return m_AddedItems.begin()->first;
}

std::string AddToAnchorsRecipeStep::GetItemAddedText() const {
    const std::optional<std::string> item = GetAddedItemName();
    const auto localization = CoreServices::Get<ILocalizationService>();
    if (!item || !localization) return {};
    return localization->GetText(*item);
}

// The text depends on an item having been added: without one, or without its localized name, it is
// empty. A pattern such as "Add the {}" gets the name in bold, and one without a placeholder comes
// out unchanged, as fmt ignores spare arguments.
std::string AddToAnchorsRecipeStep::GetInstruction() const {
    const std::string item = GetItemAddedText();
    if (item.empty()) return {};
    std::string pattern = RecipeStep::GetInstruction();
    if (pattern.empty()) return pattern;
    try {
        return fmt::format(fmt::runtime(pattern), SetTextToBold(item));
    } catch (const fmt::format_error&) {
        // A stray brace in a text is shown as written.
        return pattern;
    }
}

// The screen

void AddToAnchorsStepViewBase::Describe(Fields<AddToAnchorsStepViewBase>& fields) {
    fields.Optional("sceneSetups", &AddToAnchorsStepViewBase::m_SceneSetups);
    fields.Optional("randomItemSetSFX", &AddToAnchorsStepViewBase::m_RandomItemSetSFX);
    fields.Optional("dragHint", &AddToAnchorsStepViewBase::m_DragHint);
}

Ref<AddToAnchorsSceneSetup> AddToAnchorsStepViewBase::CustomSceneSetup() const {
    return GetSceneSetup().As<AddToAnchorsSceneSetup>();
}

void AddToAnchorsStepViewBase::OnStepViewLoaded(const FlowParameters& parameters) {
    RecipeStepViewBase::OnStepViewLoaded(parameters);
    const Ref<AddToAnchorsRecipeStep> step = GetStep();
    if (!step) return;
    // The container is optional: when the tag, the item or the set-up's anchor is absent, nothing
    // is registered and the screen carries on.
    const std::string id = step->RetrieveComponentIDByTag(ANCHOR_CONTAINER_TAG);
    const Ref<RecipeItem> container = id.empty() ? nullptr : RecipeManager::Instance()->GetRecipeItem(id);
    const Ref<AddToAnchorsSceneSetup> setup = CustomSceneSetup();
    if (setup && container && setup->GetAnchorContainerAnchor()) {
        const Ref<SceneObject> anchor = setup->GetAnchorContainerAnchor();
        RegisterRecipeItem(container, anchor->GetPosition(), anchor->GetLocalScale(), true, true);
    }
}

void AddToAnchorsStepViewBase::LoadTray() {
    RecipeStepViewBase::LoadTray();
    if (m_TrayController) m_TrayController->SetTrayListener(this);
}

void AddToAnchorsStepViewBase::OnItemDisplayStarted() {
    RecipeStepViewBase::OnItemDisplayStarted();
    FindAnchors();
}

// Only active objects are searched, so this has to run once the things that carry anchors are in
// the scene. It may run again, since anchors already listed are passed over. The order in which
// they are found is the order in which taps fill them. A step without an anchor type finds none.
void AddToAnchorsStepViewBase::FindAnchors() {
    const Ref<AddToAnchorsRecipeStep> step = GetStep();
    if (!step) return;
    for (const Ref<SceneObject>& object : World::GetActiveObjects())
        for (const Ref<RecipeItemAnchor>& anchor : object->GetComponents<RecipeItemAnchor>())
            if (anchor->IsEnabled() && step->AnchorType() && anchor->GetAnchorType() == *step->AnchorType() &&
                std::ranges::find(m_Anchors, anchor) == m_Anchors.end())
                m_Anchors.push_back(anchor);
}

void AddToAnchorsStepViewBase::OnStepStarted() {
    RecipeStepViewBase::OnStepStarted();
    if (m_TrayController)
        m_TrayController->OpenTray();
    else
        Log::Error("m_TrayController is null. ({})", GetObject().GetPath());
    if (m_RecipeStep) m_RecipeStep->SetCurrentPromptKey(CHOOSE);
    ResumePrompt();
    StartHandHint();
}

// Called at the start, after a placing and after a drop, so that the hand keeps pointing at a
// place that is still free. With none left it stops instead.
void AddToAnchorsStepViewBase::StartHandHint() {
    if (!m_DragHint) return;
    if (AreAnchorsFull() || !m_TrayController) {
        m_DragHint->StopAnimation();
        return;
    }
    m_DragHint->SetPathSource({this, &AddToAnchorsStepViewBase::AimHandHint});
    // Aimed once by hand before the animation starts, so that it has positions to begin with; the
    // path source set above is there for later aims.
    AimHandHint();
    m_DragHint->StartAnimation();
}

void AddToAnchorsStepViewBase::AimHandHint() {
    const Ref<BakingTrayDataController> data = m_TrayController ? m_TrayController->GetTrayDataController() : nullptr;
    Ref<RecipeItemAnchor> free;
    for (const Ref<RecipeItemAnchor>& anchor : m_Anchors)
        if (anchor && anchor->IsAvailable()) {
            free = anchor;
            break;
        }
    // Leaving here keeps the positions that the hint was last given.
    if (!m_DragHint || !data || !free) return;
    // The item shown nearest the middle of the tray, taken by its picture.
    const std::optional<Vector3> item = m_HintCarry.Aim(data, m_TrayController->GetObject());
    if (!item) return;
    // It is let go with its picture over the place where the item goes, as a stick pushed into the pop's foot, where
    // the item let go there lands inside the anchor's drop zone.
    Vector3 lands = FindHintLetGo(*free, free->GetObject().GetPosition() - m_HintCarry.GetGrip());
    if (const Ref<BoxCollider> zone = free->GetObject().GetComponent<BoxCollider>()) {
        const Bounds bounds = zone->GetBounds();
        // The inset is held to half the zone's size, or the lower limit of the clamp would pass
        // the upper one. In a zone 10 wide an inset of 8 is cut to 5, and both limits meet in the
        // middle.
        const Vector3 inset = glm::min(Vector3(ZONE_INSET, ZONE_INSET, 0), bounds.GetExtents());
        lands = glm::clamp(lands, bounds.GetMin() + inset, bounds.GetMax() - inset);
    }
    Vector3 start = *item;
    // The landing point is the item's, while the path is the hand's, so the grip taken off above
    // is added again. Start and end share the hint's own depth, which keeps the hand from moving
    // in depth as it travels.
    Vector3 end = lands + m_HintCarry.GetGrip();
    start.z = end.z = m_DragHint->GetObject().GetPosition().z;
    // The hand first moves along y alone, clear of the tray, and only then across to the anchor.
    Vector3 out = start;
    out.y += PULL_OUT_OF_TRAY;
    m_DragHint->SetDraggingPositions(start, {out, end});
}

void AddToAnchorsStepViewBase::AfterFrame() {
    RecipeStepViewBase::AfterFrame();
    // After the hand's own move this frame, so that the picture keeps up with it.
    if (m_StepState == eStepState::PLAYING)
        m_HintCarry.Follow(m_DragHint.Get(), [this] { return FindHintCarriedDepth(); });
    else
        m_HintCarry.PutBack();
}

// Placing

void AddToAnchorsStepViewBase::OnItemTouchDrag(Ref<UI::Scrollers::ItemContainer> itemContainer) {
    if (m_DragHint) m_DragHint->StopAnimation();
    GrowToPlacedSize(itemContainer);
}

void AddToAnchorsStepViewBase::GrowToPlacedSize(Ref<UI::Scrollers::ItemContainer> carried) {
    if (!carried || carried == m_Grown || !CarriesAtPlacedSize()) return;
    // Noted before the size is known, so that an item that cannot be measured is tried once per
    // carry and not at every drag. The drop clears it, and the next carry is measured anew.
    m_Grown = carried;
    // The free anchor, or once all are taken the first, whose item a drop replaces.
    const auto free = std::ranges::find_if(m_Anchors, [](const auto& place) { return place && place->IsAvailable(); });
    const Ref<RecipeItemAnchor> anchor =
        free != m_Anchors.end() ? *free : (m_Anchors.empty() ? nullptr : m_Anchors.front());
    const std::optional<float> placed = anchor ? FindPlacedHeight(carried->ItemID) : std::nullopt;
    SceneObject& object = carried->GetObject();
    const std::optional<Bounds> drawn = BakingUtils::GetRenderedBounds(object);
    if (!placed || !drawn || drawn->Size.y <= 0) return;
    // The factor is the height on the anchor over the height drawn now. A template 120 high on an
    // anchor of scale 0.5 stands 60 high; drawn 40 high in the tray, it grows by 1.5, so a local
    // scale of 0.8 ends at 1.2. The absolute value allows for a mirrored anchor.
    const float grow = *placed * std::abs(anchor->GetObject().GetWorldScale().y) / drawn->Size.y;
    m_GrownFrom = object.GetLocalScale();
    m_GrownHold = carried->GetHold();
    Tween::Scale(&object, {m_GrownFrom.x * grow, m_GrownFrom.y * grow, m_GrownFrom.z}, GROW_TIME)
        .Ease(eEase::OUT_QUAD)
        .EachStep({this, &AddToAnchorsStepViewBase::KeepGrownUnderFinger});
}

void AddToAnchorsStepViewBase::KeepGrownUnderFinger() {
    if (!m_Grown || m_GrownFrom.y == 0) return;
    // It grows about the finger, so that the part of its picture under the finger stays there.
    SceneObject& object = m_Grown->GetObject();
    // The object stands at the finger plus its hold, and the hold grows with the scale. With the
    // finger at (100, 50) and a hold of (10, 4), growth by 1.5 makes the hold (15, 6) and moves
    // the object from (110, 54) to (115, 56). The y ratio serves x too, as both grow alike.
    const Vector2 finger = Vector2(object.GetPosition()) - m_Grown->GetHold();
    const Vector2 held = m_GrownHold * (object.GetLocalScale().y / m_GrownFrom.y);
    m_Grown->ShiftHold(held - m_Grown->GetHold());
    object.SetPosition({finger + held, object.GetPosition().z});
}

// Measures a throwaway copy at local scale 1, so that the caller can multiply by the anchor's
// scale. Failures are remembered as well: an item with no template or no picture is loaded once,
// not at each carry.
std::optional<float> AddToAnchorsStepViewBase::FindPlacedHeight(const std::string& itemId) {
    if (const auto known = m_PlacedHeights.find(itemId); known != m_PlacedHeights.end()) return known->second;
    std::optional<float> height;
    if (const Ref<SceneObject> copy = LoadItem(itemId)) {
        copy->SetLocalScale(Vector3(1));
        if (const std::optional<Bounds> drawn = BakingUtils::GetRenderedBounds(*copy); drawn && drawn->Size.y > 0)
            height = drawn->Size.y;
        // Destroyed at once, within the same call, so that the copy does not linger in the scene.
        copy->DestroyNow();
    }
    return m_PlacedHeights[itemId] = height;
}

void AddToAnchorsStepViewBase::OnItemTouchTap(Ref<UI::Scrollers::ItemContainer> itemContainer) {
    if (!itemContainer || !GetStep()) return;
    // A tap has no place of its own, so the step decides: every anchor gets the item, or just the
    // next one in turn. A drop, by contrast, fills the anchor that it lands on.
    if (GetStep()->UseSameItemForAllAnchors())
        AddToAllAnchors(itemContainer->ItemID);
    else
        LoadAndPlaceItem(itemContainer->ItemID, FindAvailableAnchor());
    ResumePrompt();
}

void AddToAnchorsStepViewBase::OnItemTouchDrop(Ref<UI::Scrollers::ItemContainer> itemContainer) {
    // Cleared ahead of the null check, so that the next carry, even of the same container, grows
    // again.
    m_Grown = nullptr;
    if (!itemContainer) return;
    // A drop beside the anchors changes nothing on them, so the tray's highlight goes back to the
    // item selected before.
    if (!CheckAndSetOverAnchor(itemContainer) && m_TrayController && GetStep())
        m_TrayController->HighlightItem(GetStep()->SelectedItem());
    // The tray glows on what stands on the anchor, also when it was carried there rather than tapped.
    if (const auto tray = m_TrayController.As<DoughvaleTrayController>(); tray && GetStep())
        tray->GlowItem(GetStep()->SelectedItem());
    ResumePrompt();
    StartHandHint();
}

bool AddToAnchorsStepViewBase::EmptiesSlotWhileCarried() const {
    return GetStep() && GetStep()->GetRemoveUsedFromScrollData();
}

bool AddToAnchorsStepViewBase::KeepsOutOfTray(const std::string& itemId) const {
    // The anchor must hold an item as well as name this one, because the name alone outlasts the
    // item.
    return EmptiesSlotWhileCarried() && std::ranges::any_of(m_Anchors, [&](const Ref<RecipeItemAnchor>& anchor) {
               return anchor && anchor->GetItem() && anchor->GetItemId() == itemId;
           });
}

Ref<RecipeItemAnchor> AddToAnchorsStepViewBase::FindAvailableAnchor() {
    for (const Ref<RecipeItemAnchor>& anchor : m_Anchors)
        if (anchor && anchor->IsAvailable()) return anchor;
    if (m_Anchors.empty()) return nullptr;
    // With no anchor free, taps replace the items in turn. With three full anchors they go to 0,
    // 1, 2 and then 0 again, since an index of 3 is past the end. Reset starts the round over.
    const int index = m_CurrentAnchorId < static_cast<int>(m_Anchors.size()) ? m_CurrentAnchorId : 0;
    m_CurrentAnchorId = index + 1;
    return m_Anchors[index];
}

// An empty list counts as full too, so without anchors the hand hint does not run.
bool AddToAnchorsStepViewBase::AreAnchorsFull() const {
    return std::ranges::none_of(m_Anchors,
                                [](const Ref<RecipeItemAnchor>& anchor) { return anchor && anchor->IsAvailable(); });
}

void AddToAnchorsStepViewBase::LoadAndPlaceItem(const std::string& itemId, Ref<RecipeItemAnchor> anchor) {
    const Ref<AddToAnchorsRecipeStep> step = GetStep();
    if (!anchor || !step) return;
    // The new item is made first: without its template the anchor keeps what it holds.
    const Ref<SceneObject> item = LoadItem(itemId);
    if (!item) return;
    if (const Ref<SceneObject> held = anchor->GetItem()) {
        // The old item is unregistered and uncounted while the anchor still holds it and its id.
        // Doing this before the new one is added matters when both have the same id: the count
        // ends where it was, and the registration left is the new item's.
        if (step->AddToRecipeManager()) UnregisterToRecipeManager(anchor->GetItemId(), held);
        // An emptied anchor still names its last item, which is no longer counted.
        if (!anchor->GetItemId().empty()) RemoveItem(anchor->GetItemId(), 1);
    }
    anchor->RemoveItem();
    anchor->SetItem(itemId, item);
    AddItem(itemId, 1);
    // Comes after SetItem, because it checks whether the anchors are full and would otherwise miss
    // the one just filled.
    OnItemSetToAnchor(itemId);
    if (step->AddToRecipeManager()) RegisterToRecipeManager(itemId, item);
    // What now stands on an anchor leaves the tray and what it replaced comes back, so that nothing is drawn both on
    // its anchor and in the tray; once the tray has let go of the item that was dropped.
    if (step->GetRemoveUsedFromScrollData()) StartRoutine(LeaveOutOfTray());
}

Routine AddToAnchorsStepViewBase::LeaveOutOfTray() {
    co_await NextFrame();
    const Ref<BakingTrayDataController> data = m_TrayController ? m_TrayController->GetTrayDataController() : nullptr;
    const Ref<UI::Scrollers::ScrollData> list = data ? data->GetCurrentScrollData() : nullptr;
    const Ref<UI::Scrollers::ScrollItemController> scroller = data ? data->GetScrollItemController() : nullptr;
    if (!list || !scroller) co_return;
    const auto isPlaced = [this](const std::string& id) {
        return std::ranges::any_of(m_Anchors, [&](const Ref<RecipeItemAnchor>& anchor) {
            return anchor && anchor->GetItem() && anchor->GetItemId() == id;
        });
    };
    // Its slot stays and shows empty, as the others scroll by.
    for (const Ref<UI::Scrollers::ScrollDataItem>& item : list->ComponentList)
        if (item) item->ShowInTray = !isPlaced(item->GetItemID());
    // The marks above cover the whole list, also entries that no container shows at the moment.
    // This second pass applies them to the containers that exist now, which would otherwise keep
    // their old look.
    for (int index = 0; index < scroller->GetContainerCount(); ++index)
        if (const Ref<UI::Scrollers::ItemContainer> container = scroller->GetItemContainer(index))
            if (const Ref<UI::Scrollers::ScrollDataItem> item = container->GetScrollDataItem())
                list->SetComponentVisible(item, item->ShowInTray);
}

Ref<SceneObject> AddToAnchorsStepViewBase::LoadItem(const std::string& itemName) {
    const Ref<AddToAnchorsRecipeStep> step = GetStep();
    if (itemName.empty() || !step) return nullptr;
    const TypeInfo* type = step->ItemType();
    std::string folder = step->ItemTemplatePath();
    // The step's template path takes precedence, and the class name serves as the folder only when
    // no path is given.
    if (folder.empty() && type) folder = type->GetName();
    if (folder.empty()) {
        Log::Error("The anchor step names neither an item class nor a template folder; {} is not made", itemName);
        return nullptr;
    }
    const Ref<SceneObject> item = RecipeAssetsLoader::LoadAssetItem<SceneObject>(itemName, folder);
    if (!item || !type) return item;
    for (const Ref<Component>& component : item->GetComponents<Component>()) {
        // Through the reference, typeid yields the component's actual class, so a component of a
        // class derived from the wanted one is accepted too. An item with no such component is
        // destroyed, and the caller gets null and leaves the anchor as it is.
        const Component& held = *component;
        if (const TypeInfo* own = TypeInfo::Find(typeid(held)); own && own->IsKindOf(type->GetId())) return item;
    }
    Log::Error("The item {} has no {}; it is not placed", itemName, type->GetName());
    item->DestroyNow();
    return nullptr;
}

void AddToAnchorsStepViewBase::OnItemSetToAnchor(const std::string& itemId) {
    if (!m_RandomItemSetSFX.empty()) {
        const auto& clip = m_RandomItemSetSFX[Random::Range(0, static_cast<int>(m_RandomItemSetSFX.size()))];
        if (clip) AudioManager::Instance()->PlaySFX(clip);
    }
    // With several anchors this is the item placed last. The tray's highlight, the finishing event
    // and the special order check all go by it.
    if (const Ref<AddToAnchorsRecipeStep> step = GetStep()) step->SetSelectedItem(itemId);
    if (AreAnchorsFull()) ShowNextButton();
    StartHandHint();
}

void AddToAnchorsStepViewBase::AddToAllAnchors(const std::string& itemId) {
    // Walks a copy of the list, so that a change to m_Anchors while an item is being placed cannot
    // upset the loop.
    for (const Ref<RecipeItemAnchor>& anchor : std::vector(m_Anchors))
        LoadAndPlaceItem(itemId, anchor);
}

bool AddToAnchorsStepViewBase::CheckAndSetOverAnchor(Ref<UI::Scrollers::ItemContainer> itemContainer) {
    const Vector3 dropped = itemContainer->GetObject().GetPosition();
    for (const Ref<RecipeItemAnchor>& anchor : m_Anchors) {
        if (!anchor) continue;
        const Ref<BoxCollider> zone = anchor->GetObject().GetComponent<BoxCollider>();
        if (!zone) continue;
        // The anchor's own depth is used, so that only x and y decide: a carried item is usually
        // drawn at another depth. It is the item's position that counts, not the finger's, and
        // where zones overlap the first anchor in the list wins.
        const Vector3 point(dropped.x, dropped.y, anchor->GetObject().GetPosition().z);
        if (!zone->GetBounds().Contains(point)) continue;
        LoadAndPlaceItem(itemContainer->ItemID, anchor);
        return true;
    }
    return false;
}

void AddToAnchorsStepViewBase::RegisterToRecipeManager(const std::string& id, Ref<SceneObject> item) {
    // Items without a RecipeItem component can stand on an anchor all the same; they are just not
    // registered.
    if (const Ref<RecipeItem> recipeItem = item ? item->GetComponent<RecipeItem>() : nullptr)
        RecipeManager::Instance()->RegisterRecipeItem(id, recipeItem);
}

void AddToAnchorsStepViewBase::UnregisterToRecipeManager(const std::string& id, Ref<SceneObject> item) {
    RecipeManager::Instance()->UnregisterRecipeItem(id, item ? item->GetComponent<RecipeItem>() : nullptr);
}

// Finishing, coming back

void AddToAnchorsStepViewBase::OnStepFinish() {
    // Sent ahead of the base's finishing work, with an empty string when there is no step.
    SendEvent(EVENT_ANCHOR_ITEM_FINALIZED, GetStep() ? GetStep()->SelectedItem() : std::string());
    RecipeStepViewBase::OnStepFinish();
}

bool AddToAnchorsStepViewBase::HasCompletedSpecialOrderRequest() {
    const Ref<AddToAnchorsRecipeStep> step = GetStep();
    if (!step) return true;
    const std::optional<std::vector<std::string>> wanted = GetSpecialOrderRequestValues();
    if (!wanted || wanted->empty()) return true;
    // One match among the wanted values is enough. A step with no request, or an empty one, has
    // already passed above.
    return std::ranges::find(*wanted, step->SelectedItem()) != wanted->end();
}

void AddToAnchorsStepViewBase::Reset() {
    RecipeStepViewBase::Reset();
    const Ref<AddToAnchorsRecipeStep> step = GetStep();
    if (step && step->RemoveAnchorItemOnReset()) {
        // A reset can come before the items were shown, when no anchors have been gathered yet;
        // without this search, what stands on them would stay.
        if (m_Anchors.empty()) FindAnchors();
        for (const Ref<RecipeItemAnchor>& anchor : m_Anchors)
            if (anchor) anchor->RemoveItem();
    }
    // Runs whether or not the anchors were emptied: it reads them a frame later, so the slots of
    // removed items show again and those of items still standing stay empty.
    if (step && step->GetRemoveUsedFromScrollData()) StartRoutine(LeaveOutOfTray());
    ResumePrompt();
    m_CurrentAnchorId = 0;
}

void AddToAnchorsStepViewBase::WhenDestroyed() {
    RecipeStepViewBase::WhenDestroyed();
    // The hint's borrowed tray item is put back before the hint itself is let go.
    m_HintCarry.PutBack();
    m_Anchors.clear();
    m_DragHint = nullptr;
}

}
