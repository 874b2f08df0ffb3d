/*
 * Turns an item's ID into an object that can be touched and transformed. LoadDropItem asks
 * ScrollItemAssetManager for the object, and InitializeLoadedItem copies its collider, makes it a
 * child at the origin and sets up a TransformableController with the sounds and priority held
 * here. When the loaded object is null, this object destroys itself and the result is false.
 */
#include "framework/ui/components/scrollers/draggable/DroppedItem.h"

#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "framework/ui/components/scrollers/draggable/ScrollItemAssetManager.h"
#include "framework/ui/components/scrollers/transform/TransformableController.h"

namespace Kelto::UI::Scrollers {

REGISTER_TYPE(DroppedItem, Component);

void DroppedItem::Describe(Fields<DroppedItem>& fields) {
    fields.Optional("touchPriority", &DroppedItem::_touchPriority);
    fields.Optional("sfxTouchBegin", &DroppedItem::SfxTouchBegin);
    fields.Optional("sfxTouchEnd", &DroppedItem::SfxTouchEnd);
}

bool DroppedItem::LoadDropItem(const std::string& itemId) {
    ItemId = itemId;
    const Ref<ScrollItemAssetManager> assets = ScrollItemAssetManager::Instance();
    // With no asset manager the load fails, but this object is kept; ItemId has already been set.
    if (!assets) {
        Log::Error("A ScrollItemAssetManager object must exist in the project to support the scroller.");
        return false;
    }
    return InitializeLoadedItem(assets->LoadDropItem(itemId), itemId);
}

bool DroppedItem::LoadDropItem(const std::string& itemId, const Parameters& parameters) {
    // The parameters are applied only after a successful load, since a failed one may have
    // destroyed this object.
    if (!LoadDropItem(itemId)) return false;
    LoadParameters(parameters);
    return true;
}

bool DroppedItem::InitializeLoadedItem(Ref<SceneObject> loadedItem, const std::string& itemId) {
    // An empty ID leaves the current ItemId as it is.
    if (!itemId.empty()) ItemId = itemId;
    if (!loadedItem) {
        GetObject().Destroy();
        return false;
    }
    // Copied before the item changes parent, because the bounds used for some shapes can change
    // under a scaled parent.
    CopyCollider(*loadedItem);
    loadedItem->SetParent(&GetObject(), eKeep::LOCAL_POSE);
    loadedItem->SetLocalPosition(Vector3(0));
    // The item is already a child here, so a controller it brought along, even an inactive one, is
    // used before a new one is added.
    Ref<TransformableController> transform = GetComponentInChildren<TransformableController>(eSearch::INCLUDE_INACTIVE);
    if (!transform) transform = GetObject().AddComponent<TransformableController>();
    transform->SfxTouchBegin = SfxTouchBegin;
    transform->SfxTouchEnd = SfxTouchEnd;
    transform->SetTouchPriority(_touchPriority);
    transform->UpdateTouchHandlerProperties();
    return true;
}

void DroppedItem::CopyCollider(const SceneObject& loadedItem) {
    SceneObject& object = GetObject();
    const Vector3 scale = loadedItem.GetLocalScale();
    // The polygon has to be tested before the general Collider2D, which would match it too and
    // reduce it to a box.
    if (const auto polygon = loadedItem.GetComponentInChildren<PolygonCollider2D>(eSearch::INCLUDE_INACTIVE)) {
        const auto copy = object.AddComponent<PolygonCollider2D>();
        copy->SetPoints(polygon->GetPoints());
        copy->SetOffset(polygon->GetOffset());
    } else if (const auto flat = loadedItem.GetComponentInChildren<Collider2D>(eSearch::INCLUDE_INACTIVE)) {
        const auto copy = object.AddComponent<BoxCollider2D>();
        const Ref<BoxCollider2D> box = flat.As<BoxCollider2D>();
        // A box of 2 by 3 on an item scaled by 2 becomes 4 by 6. Other flat shapes take the size
        // of their bounds, with no scale applied.
        copy->SetSize(box ? box->GetSize() * Vector2(scale) : Vector2(flat->GetBounds().Size));
        copy->SetOffset(flat->GetOffset());
    } else if (const auto solid = loadedItem.GetComponentInChildren<Collider>(eSearch::INCLUDE_INACTIVE)) {
        const auto copy = object.AddComponent<BoxCollider>();
        const Ref<BoxCollider> box = solid.As<BoxCollider>();
        copy->SetSize(box ? box->GetSize() * scale : solid->GetBounds().Size);
        if (box) copy->SetCenter(box->GetCenter());
    } else {
        Log::Error("DroppedItem has no Collider !");
    }
}

}
