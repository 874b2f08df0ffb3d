/*
 * Builds the item list of one tab at a time, hands it to the scroller, and keeps the item pictures
 * within the tray's ends. InitTrayData copies the tabs of the current recipe step, and
 * LoadScrollData then replaces the list on show with that of the chosen tab. Items come from the
 * tab itself or from what another step added. The list on show is m_ScrollData; it is null when
 * loading failed, so the pulse, highlight and scroll methods test it first.
 */
#include "game/props/trays/BakingTrayDataController.h"

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/sprites/KeltoSpriteAtlasData.h"
#include "framework/ui/components/scrollers/ItemManager.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "framework/ui/components/scrollers/ScrollTouchController.h"
#include "framework/ui/components/scrollers/draggable/DraggableScrollDataItem.h"
#include "game/presentation/feedback/BakingPulseHint.h"
#include "game/props/trays/BakingInGameScrollData.h"
#include "game/props/trays/BakingTrayData.h"
#include "game/recipe/RecipeAssetsLoader.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/BakingStepScrollData.h"
#include "game/recipe/model/Recipe.h"
#include "game/recipe/model/RecipeStep.h"

namespace Kelto::Baking {

using namespace UI::Scrollers;
using Sprites::KeltoSpriteAtlasData;

namespace {

// Gives null when the item, its picture or the hint is missing, so callers simply pass over items
// that cannot pulse.
Ref<BakingPulseHint> PulseOf(const Ref<ScrollDataItem>& item) {
    return item && item->ToBeDisplayed ? item->ToBeDisplayed->GetComponentInChildren<BakingPulseHint>() : nullptr;
}

}

REGISTER_TYPE(BakingTrayDataController, Component);
REGISTER_TYPE(DoughvaleTrayDataController, BakingTrayDataController);

void BakingTrayDataController::Describe(Fields<BakingTrayDataController>& fields) {
    fields.Optional("scrollItemController", &BakingTrayDataController::m_ScrollItemController);
    fields.Optional("scrollTouchController", &BakingTrayDataController::m_ScrollTouchController);
    fields.Optional("clippingShader", &BakingTrayDataController::m_ClippingShader);
    fields.Optional("itemManager", &BakingTrayDataController::m_ItemManager);
}

void BakingTrayDataController::WhenStarted() {
    // A list can be loaded before this point, as BakingTrayController does when it is created.
    // Clipping copies the positions of the clipping points at the time of the call, so it is done
    // again here.
    if (m_ScrollData) RefreshAssetClipping(&m_ScrollData->GetObject(), true);
}

void BakingTrayDataController::WhenDestroyed() {
    m_ScrollItemController = nullptr;
    m_ScrollTouchController = nullptr;
    m_ClippingShader.reset();
    m_ScrollData = nullptr;
}

void BakingTrayDataController::InitTrayData(int initialTrayIndex) {
    const auto step = RecipeManager::IsInstanceNull() ? nullptr : RecipeManager::Instance()->GetCurrentRecipeStep();
    // Without a step or tray data, the tabs copied earlier stay in use.
    if (step && step->GetBakingTrayData()) {
        m_StepScrollDatas.clear();
        // The map is walked in name order, so a position in m_StepScrollDatas is the same tab
        // index that BakingTrayData uses.
        for (const auto& [name, tab] : step->GetBakingTrayData()->GetScrollDatas())
            m_StepScrollDatas.push_back(tab);
    }
    // Must be read before LoadScrollData, which may overwrite the scroller's padding with a tab's
    // own spacing.
    if (m_ScrollItemController) m_DefaultTraySpacing = m_ScrollItemController->GetFixedPadding();
    LoadScrollData(initialTrayIndex);
}

void BakingTrayDataController::LoadScrollData(int index) {
    // The old list goes before the new index is checked, so after a bad index or a failed load the
    // scroller does not go on showing the previous tab's items.
    UnloadScrollData();
    m_ScrollDataIndex = index;
    if (index < 0 || index >= GetTabCount()) {
        Log::Error("The tray has no tab {}: it has {}", index, GetTabCount());
        return;
    }
    const BakingStepScrollData& tab = *m_StepScrollDatas[static_cast<size_t>(index)];
    if (m_ScrollItemController) {
        // A tab without a spacing of its own gets the default back; otherwise it would inherit the
        // spacing of the tab shown before it.
        m_ScrollItemController->SetFixedPadding(tab.GetSpacing() > 0 ? tab.GetSpacing() : m_DefaultTraySpacing);
        // A height of 0 means the tab sets none, and the scroller stays where it is.
        if (tab.GetHeight() != 0) {
            SceneObject& scroller = m_ScrollItemController->GetObject();
            const Vector3 position = scroller.GetLocalPosition();
            scroller.SetLocalPosition({position.x, tab.GetHeight(), position.z});
        }
    }
    const Ref<ScrollData> list =
        RecipeAssetsLoader::LoadAsset<ScrollData>(tab.GetScrollDataPrefab(), SCROLL_DATA_FOLDER);
    if (!list) {
        Log::Error("Could not load ScrollData named : {}", tab.GetScrollDataPrefab());
        return;
    }
    // Set before the items are loaded, since the loading methods below attach each item to
    // m_ScrollData.
    m_ScrollData = list;
    if (m_ItemManager && m_ScrollItemController) {
        m_ItemManager->SetScrollData(list);
        m_ScrollItemController->RegisterObserver(m_ItemManager.As<IObserver>());
    }
    LoadScrollItems(tab);
    // Comes after the items are loaded, because it finds them by searching below the list's
    // object.
    RefreshAssetClipping(&list->GetObject(), true);
    if (m_ScrollItemController) m_ScrollItemController->GetObject().SetActive(true);
    if (m_ScrollTouchController) m_ScrollTouchController->GetObject().SetActive(true);
    list->GetObject().SetParent(&GetObject(), eKeep::LOCAL_POSE);
    list->Initialization(true);
    if (m_ScrollItemController) {
        m_ScrollItemController->SetScrollData(list);
        m_ScrollItemController->ForceAlignToCenter = tab.GetCenteredTrayItems();
    }
    // Only this list type has the flag. HighlightItem reads it later, so a tab that does not ask
    // for highlighting ignores those calls.
    if (const auto inGame = list.As<BakingInGameScrollData>())
        inGame->HighlightSelectedItem = tab.GetHightlightSelectedItem();
}

void BakingTrayDataController::UnloadScrollData() {
    if (!m_ScrollItemController) return;
    // The scroller lets go of the list first, so that it does not hold items that are destroyed in
    // the next lines.
    m_ScrollItemController->ClearScrollController();
    if (m_ScrollData) {
        // Items are destroyed through ComponentList as well as with the list's object, so one that
        // hangs under another parent goes too. DestroyNow is used because the next list may be
        // loaded within the same call.
        for (const Ref<ScrollDataItem>& item : m_ScrollData->ComponentList)
            if (item) item->GetObject().DestroyNow();
        m_ScrollData->GetObject().DestroyNow();
    }
    m_ScrollData = nullptr;
}

// The dynamic step must stay last: it ends by calling FeedComponentList, which has to see the
// items the first two steps attached.
void BakingTrayDataController::LoadScrollItems(const BakingStepScrollData& tab) {
    LoadClearItem(tab);
    LoadStaticScrollDataItems(tab);
    LoadDynamicScrollDataItems(tab);
}

void BakingTrayDataController::LoadClearItem(const BakingStepScrollData& tab) {
    if (!tab.GetUseClearItem()) return;
    const Ref<ScrollDataItem> item =
        RecipeAssetsLoader::LoadAsset<ScrollDataItem>(tab.GetClearItemPrefab(), SCROLL_DATA_ITEM_FOLDER);
    // A clear item that cannot be loaded is left out, and the rest of the list still loads.
    if (!item) return;
    item->GetObject().SetParent(&m_ScrollData->GetObject(), eKeep::LOCAL_POSE);
    item->SetItemID(CLEAR_ITEM_ID);
}

void BakingTrayDataController::LoadStaticScrollDataItems(const BakingStepScrollData& tab) {
    if (tab.GetScrollItems().empty()) return;
    // The atlas may be null, in which case UpdateItem does nothing and the items keep the pictures
    // of their prefab.
    const Ref<KeltoSpriteAtlasData> atlas = LoadIconAtlas(tab.GetIconAtlasPath());
    for (const auto& listed : tab.GetScrollItems())
        UpdateItem(ScrollItemToScrollDataItem(listed.m_ItemId, tab), atlas);
}

// Fills the tab with items that another step added. Each added id is looked up in the tabs of that
// step: a tab that lists its items gets a new item made from its prefab, while a tab with only a
// ready-made list has the matching items moved out of that list.
void BakingTrayDataController::LoadDynamicScrollDataItems(const BakingStepScrollData& tab) {
    const Ref<Recipe> recipe = RecipeManager::IsInstanceNull() ? nullptr : RecipeManager::Instance()->GetRecipe();
    const auto source = recipe && !tab.GetLoadScrollDataFromItemsAddedInStep().empty()
                            ? recipe->GetRecipeStep(tab.GetLoadScrollDataFromItemsAddedInStep())
                            : nullptr;
    if (source && source->GetBakingTrayData()) {
        std::vector<Ref<ScrollDataItem>> found;
        // The quantity plays no part: an id added three times is still looked up once.
        for (const auto& [addedId, quantity] : source->GetAddedItems()) {
            for (const auto& [name, sourceTab] : source->GetBakingTrayData()->GetScrollDatas()) {
                if (!sourceTab->GetScrollItems().empty()) {
                    for (const auto& listed : sourceTab->GetScrollItems())
                        if (listed.m_ItemId == addedId)
                            if (const auto item = ScrollItemToScrollDataItem(addedId, *sourceTab))
                                found.push_back(item);
                } else if (!sourceTab->GetScrollDataPrefab().empty()) {
                    const Ref<ScrollData> sourceList =
                        RecipeAssetsLoader::LoadAsset<ScrollData>(sourceTab->GetScrollDataPrefab(), SCROLL_DATA_FOLDER);
                    if (sourceList) {
                        // The matches are read from ComponentList, so the source list has to be
                        // filled before the loop.
                        sourceList->FeedComponentList();
                        for (const Ref<ScrollDataItem>& item : sourceList->ComponentList) {
                            if (!item || item->GetItemID() != addedId) continue;
                            // Moved under the current list, so that the FeedComponentList call at
                            // the end can pick the item up.
                            item->GetObject().SetParent(&m_ScrollData->GetObject(), eKeep::LOCAL_POSE);
                            found.push_back(item);
                        }
                    }
                }
                // The icon atlas of the tab being filled wins; that of the source tab is used only
                // when this one names none.
                const std::string& suffix =
                    tab.GetIconAtlasPath().empty() ? sourceTab->GetIconAtlasPath() : tab.GetIconAtlasPath();
                if (const Ref<KeltoSpriteAtlasData> atlas = LoadIconAtlas(suffix))
                    for (const Ref<ScrollDataItem>& item : found)
                        UpdateItem(item, atlas);
            }
        }
    }
    // Runs also when there is no source step, because the clear item and the static items are
    // collected by this same call.
    m_ScrollData->FeedComponentList();
}

Ref<ScrollDataItem> BakingTrayDataController::ScrollItemToScrollDataItem(const std::string& itemId,
                                                                         const BakingStepScrollData& tab) {
    const Ref<ScrollDataItem> item =
        RecipeAssetsLoader::LoadAsset<ScrollDataItem>(tab.GetScrollItemPrefab(), SCROLL_DATA_ITEM_FOLDER);
    if (!item) return nullptr;
    // The item is attached to the list being built even when tab is a tab of another step; tab
    // only supplies the prefab and the order.
    item->GetObject().SetParent(&m_ScrollData->GetObject(), eKeep::LOCAL_POSE);
    item->SetItemID(itemId);
    const auto& listed = tab.GetScrollItems();
    // Takes the first entry with this id, so a repeated id gets the same position, and with it the
    // same name, each time.
    const auto first = std::ranges::find_if(listed, [&](const auto& each) { return each.m_ItemId == itemId; });
    // Becomes the number in front of the name: the third entry with id "cherry" is named
    // "002_cherry". The zeros matter because names sort as text, where "10" would come before "2".
    // An id that is not listed gets 0.
    const auto position = first == listed.end() ? 0 : first - listed.begin();
    // The list sorts its items by name, so the name keeps the order of the recipe file.
    item->GetObject().SetName(fmt::format("{:03}_{}", position, itemId));
    return item;
}

Ref<KeltoSpriteAtlasData> BakingTrayDataController::LoadIconAtlas(const std::string& suffix) {
    // Null tells callers that no atlas was named, and they then leave the pictures as they are.
    if (suffix.empty()) return nullptr;
    return Resources::Load<KeltoSpriteAtlasData>(ICON_FOLDER + suffix);
}

namespace {

/// The least width and height of a tray item's touch area, about a fingertip at the smallest screens.
constexpr float MINIMUM_TOUCH_SIZE = 110;

/// A tray item is taken where its picture shows, such as a stick that stands tall above its slot, and never by a
/// smaller area than a fingertip.
void FitTouchToPicture(SceneObject& picture) {
    const Ref<BoxCollider> area = picture.GetComponent<BoxCollider>();
    const Ref<Renderer> renderer = picture.GetComponent<Renderer>();
    if (!area || !renderer) return;
    const Bounds drawn = renderer->GetLocalBounds();
    // A renderer with nothing to draw has no size to fit, so the touch area set in the prefab
    // stays.
    if (drawn.Size.x <= 0 || drawn.Size.y <= 0) return;
    // Centre and size are both in the picture's local space, as the collider sits on the same
    // object. Depth is kept in both calls: a picture of 60 by 240 gives an area of 110 by 240
    // around the picture's centre.
    area->SetCenter({drawn.Center.x, drawn.Center.y, area->GetCenter().z});
    area->SetSize(
        {std::max(drawn.Size.x, MINIMUM_TOUCH_SIZE), std::max(drawn.Size.y, MINIMUM_TOUCH_SIZE), area->GetSize().z});
}

}

void BakingTrayDataController::UpdateItem(Ref<ScrollDataItem> item, Ref<KeltoSpriteAtlasData> atlas) {
    if (!item || !atlas) return;
    const Ref<KeltoSprite> sprite = item->GetObject().GetComponentInChildren<KeltoSprite>();
    if (!sprite) return;
    sprite->SetAtlasData(atlas);
    // The item's id doubles as the name of its sprite in the atlas.
    sprite->SetCurrentSprite(item->GetItemID());
    // Comes after the sprite is chosen, because the touch area is measured from the picture now
    // drawn.
    FitTouchToPicture(sprite->GetObject());
}

void BakingTrayDataController::ClipMaterial(Material& material, bool clipped) const {
    if (!m_ScrollItemController || !material.HasProperty("_PositionTop") || !material.HasProperty("_PositionBottom"))
        return;
    const Ref<SceneObject> begin = m_ScrollItemController->BeginClippingPoint;
    const Ref<SceneObject> end = m_ScrollItemController->EndClippingPoint;
    // Both clipping points are needed; with either one missing the material is treated as
    // unclipped, and its edges are moved out to 1000 and -1000.
    const bool clips = clipped && begin && end;
    // In a vertical list the begin point is the upper end, in a horizontal one the left end. The
    // two properties therefore swap roles, so that _PositionBottom gets the smaller coordinate:
    // points at x -3 and 3 give bottom -3 and top 3.
    if (m_ScrollItemController->IsVertical) {
        material.SetFloat("_PositionTop", clips ? begin->GetPosition().y : 1000);
        material.SetFloat("_PositionBottom", clips ? end->GetPosition().y : -1000);
    } else {
        material.SetFloat("_PositionBottom", clips ? begin->GetPosition().x : -1000);
        material.SetFloat("_PositionTop", clips ? end->GetPosition().x : 1000);
    }
}

void BakingTrayDataController::ClipToTray(SceneObject& object, bool clipped) const {
    // Inactive renderers are included, so a picture that is hidden now has the right edges when it
    // is shown later.
    for (const Ref<Renderer>& renderer : object.GetComponentsInChildren<Renderer>(eSearch::INCLUDE_INACTIVE)) {
        const std::shared_ptr<Material>& shared = renderer->GetSharedMaterial();
        // The shared material is only looked at here; the values are written to the one
        // GetMaterial returns.
        if (shared && shared->HasProperty("_PositionTop") && shared->HasProperty("_PositionBottom"))
            ClipMaterial(*renderer->GetMaterial(), clipped);
    }
}

// With active set, the items below parentObject are cut off at the tray's ends; without it they
// are drawn in full, as a dragged item needs. The clipping shader stays in either case and only
// the edges move.
void BakingTrayDataController::RefreshAssetClipping(Ref<SceneObject> parentObject, bool active) {
    if (!parentObject || !m_ScrollItemController) return;
    for (const auto& item : parentObject->GetComponentsInChildren<DraggableScrollDataItem>(eSearch::INCLUDE_INACTIVE)) {
        if (!item->ToBeDisplayed) continue;
        const std::vector<Ref<Renderer>> renderers =
            item->ToBeDisplayed->GetComponentsInChildren<Renderer>(eSearch::INCLUDE_INACTIVE);
        if (renderers.empty() || !renderers.front()->GetMaterial()) continue;
        const std::shared_ptr<Material>& material = renderers.front()->GetMaterial();
        // Only the first renderer is given the clipping shader, and only if it does not have it
        // yet, since this method runs repeatedly while an item is dragged.
        if (m_ClippingShader && material->GetShader() != m_ClippingShader) material->SetShader(m_ClippingShader);
        ClipMaterial(*material, active);
        // The item's other pictures, such as its shadow, keep their own shaders and are clipped where these can be, so
        // that nothing of the item shows past the tray's ends while the list scrolls.
        for (size_t index = 1; index < renderers.size(); ++index)
            if (const std::shared_ptr<Material>& shared = renderers[index]->GetSharedMaterial();
                shared && shared->HasProperty("_PositionTop") && shared->HasProperty("_PositionBottom"))
                ClipMaterial(*renderers[index]->GetMaterial(), active);
    }
    // A container pulled out of the tray carries its own copy of the picture, which no item of the list names; it
    // would keep the tray's edges and vanish as it is dragged past them.
    if (!active) ClipToTray(*parentObject, false);
}

bool BakingTrayDataController::IsScrollDataVisible(Ref<ScrollDataItem> item) const {
    if (!item || !item->ToBeDisplayed || !m_ScrollItemController) return false;
    const Ref<SceneObject> begin = m_ScrollItemController->BeginClippingPoint;
    const Ref<SceneObject> end = m_ScrollItemController->EndClippingPoint;
    // Without clipping points nothing is cut off, so any item with a picture counts as visible, in
    // line with ClipMaterial.
    if (!begin || !end) return true;
    // Only the picture's position is tested, not its size: with the ends at x -3 and 3, an item at
    // 3.2 counts as hidden even if part of it still shows. An item exactly on an end counts as
    // visible.
    const Vector3 at = item->ToBeDisplayed->GetPosition();
    if (m_ScrollItemController->IsVertical) return at.y >= end->GetPosition().y && at.y <= begin->GetPosition().y;
    return at.x >= begin->GetPosition().x && at.x <= end->GetPosition().x;
}

void BakingTrayDataController::PulseRandomItem() {
    // A highlighted item means a choice has been made, so no random pulse competes with it.
    if (!m_ScrollData || m_ScrollData->ComponentList.empty() || !m_ScrollData->HighlightedItemId.empty()) return;
    std::vector<Ref<ScrollDataItem>> visible;
    for (const Ref<ScrollDataItem>& item : m_ScrollData->ComponentList)
        if (IsScrollDataVisible(item)) visible.push_back(item);
    if (visible.empty()) return;
    // The pick is passed on by id with stopOthers set, so the previous item stops pulsing; items
    // that share the id pulse together.
    PulseItem(visible[static_cast<size_t>(Random::Range(0, static_cast<int>(visible.size())))]->GetItemID(), true);
}

void BakingTrayDataController::PulseItem(const std::string& itemId, bool stopOthers) {
    if (!m_ScrollData) return;
    for (const Ref<ScrollDataItem>& item : m_ScrollData->ComponentList) {
        const Ref<BakingPulseHint> pulse = PulseOf(item);
        if (!pulse) continue;
        // An empty id matches no item, so together with stopOthers it stops the pulses and starts
        // none.
        if (!itemId.empty() && item->GetItemID() == itemId)
            pulse->StartPulsing(true, false);
        else if (stopOthers)
            pulse->StopPulsing(false, false, nullptr);
    }
}

void BakingTrayDataController::StopPulsingItems(bool forceStop, bool tapInput, Ref<SceneObject> container) {
    if (!m_ScrollData) return;
    for (const Ref<ScrollDataItem>& item : m_ScrollData->ComponentList)
        if (const Ref<BakingPulseHint> pulse = PulseOf(item)) pulse->StopPulsing(forceStop, tapInput, container);
}

void BakingTrayDataController::HighlightItem(const std::string& itemId) {
    const auto list = m_ScrollData.As<BakingInGameScrollData>();
    // Does nothing for lists of another type or for tabs that did not ask for highlighting, so
    // callers need not check first.
    if (list && list->HighlightSelectedItem) list->HighlightItem(itemId);
}

void BakingTrayDataController::SetTopItem(const std::string& itemId) {
    if (!m_ScrollData || !m_ScrollItemController) return;
    const auto& items = m_ScrollData->ComponentList;
    // The index counts each entry of ComponentList, also those passed over for lacking a picture,
    // because SnapToItem is given a position in that same list. The first match wins, and an
    // unknown id leaves the scroll position alone.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] && items[i]->ToBeDisplayed && items[i]->GetItemID() == itemId) {
            m_ScrollItemController->SnapToItem(static_cast<int>(i));
            return;
        }
}

}
