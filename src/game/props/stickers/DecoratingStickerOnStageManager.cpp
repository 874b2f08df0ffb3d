/*
 * Puts stickers on a stage by drag or tap, and takes off those let go where they may not rest, or
 * a repeat that has to make room. The decorating stage lays a start and a maximum scale over the
 * base's scaling; its game version adds the removal of repeats and the test of the resting place.
 * The collider stage is a separate branch: one test of the sticker's position against an outline
 * decides whether a dragged sticker is added, how opaque it is while moving, and whether it stays.
 */
#include "game/props/stickers/DecoratingStickerOnStageManager.h"

#include "engine/core/Random.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/drawing/stickers/Sticker.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "framework/ui/components/scrollers/draggable/DroppedItem.h"
#include "framework/ui/components/scrollers/transform/TransformableController.h"

#include <ranges>

namespace Kelto::Baking {

using namespace UI::Scrollers;

namespace {

// The item may sit above the sticker or below it, even switched off. A null sticker or one without
// an item gives an empty id, and RemoveOldestSticker takes two empty ids for the same kind.
std::string ItemIdOf(const Ref<Sticker>& sticker) {
    if (!sticker) return {};
    Ref<DroppedItem> item = sticker->GetObject().GetComponentInParent<DroppedItem>();
    if (!item) item = sticker->GetObject().GetComponentInChildren<DroppedItem>(eSearch::INCLUDE_INACTIVE);
    return item ? item->GetItemId() : std::string();
}

}

REGISTER_TYPE(DecoratingStickerOnStageManager, StickerOnStageManager);
REGISTER_TYPE(DoughvaleDecoratingStickerOnStageManager, DecoratingStickerOnStageManager);
REGISTER_TYPE(StickerOnColliderManager, StickerOnStageManager);

void DecoratingStickerOnStageManager::Describe(Fields<DecoratingStickerOnStageManager>& fields) {
    fields.Optional("stickerStartScale", &DecoratingStickerOnStageManager::m_StickerStartScale);
    fields.Optional("stickerMaxScale", &DecoratingStickerOnStageManager::m_StickerMaxScale);
}

Ref<DroppedItem> DecoratingStickerOnStageManager::AddStickerDragged(Ref<ItemContainer> itemContainer,
                                                                    const std::string& /*sheetName*/) {
    if (!itemContainer) return nullptr;
    const SceneObject& container = itemContainer->GetObject();
    const Vector3 scale = HasStartScale() ? Vector3(m_StickerStartScale) : container.GetWorldScale();
    return AddSticker(itemContainer->ItemID, container.GetPosition(), container.GetEulerAngles(), scale, {}, false,
                      DefaultSheetName);
}

// The sheet name passed in is ignored and the default sheet used. Without a tap position the
// sticker lands around the origin; the random offset goes up to DropItemMaxOffset either way on x
// and y.
Ref<DroppedItem> DecoratingStickerOnStageManager::AddStickerFromTap(const std::string& itemId,
                                                                    const std::string& /*sheetName*/) {
    Vector3 position = StickerOnStageFromTapPosition ? StickerOnStageFromTapPosition->GetPosition() : Vector3(0);
    position.x += Random::Range(-DropItemMaxOffset.x, DropItemMaxOffset.x);
    position.y += Random::Range(-DropItemMaxOffset.y, DropItemMaxOffset.y);
    const Ref<DroppedItem> sticker = AddSticker(itemId, position, Vector3(0), Vector3(1), {}, false, DefaultSheetName);
    // With a start scale of 2, a world scale of 0.5 and a local scale of 1 give a new local scale
    // of 2 * 1 / 0.5 = 4. The floor of 1e-6 keeps a zero world scale from dividing by zero.
    if (sticker && HasStartScale()) {
        SceneObject& object = sticker->GetObject();
        const Vector3 world = object.GetWorldScale();
        const Vector3 local = object.GetLocalScale();
        // Sets the world scale through the local one, whatever the parents' scale.
        object.SetLocalScale(Vector3(m_StickerStartScale) * local / glm::max(world, Vector3(1e-6f)));
    }
    return sticker;
}

void DecoratingStickerOnStageManager::SetStickerRatios(Ref<TransformableController> sticker,
                                                       Ref<SceneObject> stickerContainer) {
    StickerOnStageManager::SetStickerRatios(sticker, stickerContainer);
    // The base has run first, so the ratios set below replace its own.
    if (!sticker || m_StickerMaxScale == -1) return;
    sticker->MaxScaleRatio = m_StickerMaxScale;
    // A maximum of 1.5 with a start scale of 1.2 leaves 0.3, which is raised to 0.5.
    sticker->MinScaleRatio = HasStartScale() ? std::max(MINIMUM_SCALE, m_StickerMaxScale - m_StickerStartScale)
                                             : std::max(MINIMUM_SCALE, sticker->MinScaleRatio);
}

void DecoratingStickerOnStageManager::ScaleContainerToAnchor(Ref<SceneObject> stickerContainer) {
    if (!HasStartScale()) StickerOnStageManager::ScaleContainerToAnchor(stickerContainer);
}

void DoughvaleDecoratingStickerOnStageManager::RemoveOldestSticker(const std::string& sheetName) {
    // A copy, so that RemoveSticker can change the sheet while the loop still holds a reference
    // into the list.
    const std::vector<Ref<Sticker>> stickers = CreateSheetIfNecessary(sheetName).Stickers;
    if (stickers.empty()) return;
    // Newest first: the walk from the end meets the oldest first, and takes away the first repeat it finds.
    std::vector<std::string> seen;
    // For A, B, A, C in the order they were placed, the second A is the one removed. When no kind
    // repeats, nothing is removed and the sheet stays as it is.
    for (const Ref<Sticker>& sticker : std::views::reverse(stickers)) {
        const std::string id = ItemIdOf(sticker);
        if (std::ranges::find(seen, id) != seen.end()) {
            RemoveSticker(&sticker->GetObject());
            return;
        }
        seen.push_back(id);
    }
}

void StickerOnColliderManager::Describe(Fields<StickerOnColliderManager>& fields) {
    fields.Optional("boundingObjectName", &StickerOnColliderManager::m_BoundingObjectName);
    fields.Optional("invalidPlacementAlpha", &StickerOnColliderManager::m_InvalidPlacementAlpha);
    fields.Optional("validPlacementAlpha", &StickerOnColliderManager::m_ValidPlacementAlpha);
}

void DoughvaleDecoratingStickerOnStageManager::OnStickerTouchEnded(Ref<SceneObject> stickerObj, Vector3 touchPosition) {
    DecoratingStickerOnStageManager::OnStickerTouchEnded(stickerObj, touchPosition);
    if (!stickerObj || !RestsAt) return;
    // One dropped on the tray is gone already.
    const Ref<Sticker> sticker = GetStickerComponent(stickerObj);
    const std::vector<Ref<Sticker>> placed = GetStickersOnStage();
    // Only a sticker still on the stage is tested, so that one the base has just taken away is not
    // removed twice.
    if (!sticker || std::ranges::find(placed, sticker) == placed.end()) return;
    if (!RestsAt(sticker->GetObject().GetPosition())) RemoveSticker(&sticker->GetObject());
}

void StickerOnColliderManager::RetrieveStickerCollider() {
    // With the default name this looks for DecorativeAnchor(Clone). When it is not found the
    // collider is null, and the next position test looks again.
    const Ref<SceneObject> bounding = SceneObject::Find(m_BoundingObjectName + "(Clone)");
    m_Collider = bounding ? bounding->GetComponentInChildren<PolygonCollider2D>() : nullptr;
}

// Only x and y count, not depth. While no collider can be found every sticker counts as outside:
// drags add nothing, and a moved sticker is removed when let go.
bool StickerOnColliderManager::IsStickerInCollider(Ref<SceneObject> stickerObj) {
    if (!m_Collider) RetrieveStickerCollider();
    if (!m_Collider || !stickerObj) return false;
    return m_Collider->OverlapPoint(Vector2(stickerObj->GetPosition()));
}

Ref<DroppedItem> StickerOnColliderManager::AddStickerDragged(Ref<ItemContainer> itemContainer,
                                                             const std::string& /*sheetName*/) {
    if (!itemContainer || !IsStickerInCollider(&itemContainer->GetObject())) return nullptr;
    const SceneObject& container = itemContainer->GetObject();
    return AddSticker(itemContainer->ItemID, container.GetPosition(), container.GetEulerAngles(),
                      container.GetWorldScale(), {}, false, DefaultSheetName);
}

void StickerOnColliderManager::SetMeshRenderersAlpha(float alpha) {
    for (const Ref<MeshRenderer>& renderer : m_CurrentMeshRenderers)
        if (renderer && renderer->GetMaterial())
            renderer->GetMaterial()->SetColor(renderer->GetMaterial()->GetColor().WithAlpha(alpha));
}

void StickerOnColliderManager::OnStickerTouchMove(Ref<SceneObject> stickerObj, Vector3 touchPosition) {
    StickerOnStageManager::OnStickerTouchMove(stickerObj, touchPosition);
    if (!stickerObj) return;
    // The renderers are gathered on the first move of a drag and reused for the later ones,
    // instead of searching the children at each move.
    if (!m_IsItemDragged) {
        m_CurrentMeshRenderers = stickerObj->GetComponentsInChildren<MeshRenderer>();
        m_IsItemDragged = true;
    }
    SetMeshRenderersAlpha(IsStickerInCollider(stickerObj) ? m_ValidPlacementAlpha : m_InvalidPlacementAlpha);
}

void StickerOnColliderManager::OnStickerTouchEnded(Ref<SceneObject> stickerObj, Vector3 touchPosition) {
    StickerOnStageManager::OnStickerTouchEnded(stickerObj, touchPosition);
    if (stickerObj && !IsStickerInCollider(stickerObj)) RemoveSticker(stickerObj);
    // Ends the drag: with the flag still set, the next sticker's alpha would go to the renderers
    // of the previous one.
    m_CurrentMeshRenderers.clear();
    m_IsItemDragged = false;
}

}
