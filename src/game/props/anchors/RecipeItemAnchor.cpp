/*
 * Keeps one item at a time on an anchor, destroying the one before it when another is set.
 */
#include "game/props/anchors/RecipeItemAnchor.h"

#include "engine/resources/Resources.h"
#include "game/steps/finishing/FinishingDevice.h"

namespace Kelto::Baking {

REGISTER_TYPE(RecipeItemAnchor, Component);

void RecipeItemAnchor::Describe(Fields<RecipeItemAnchor>& fields) {
    fields.Optional("anchorType", &RecipeItemAnchor::m_AnchorType);
    fields.Optional("available", &RecipeItemAnchor::m_Available);
}

void RecipeItemAnchor::SetItem(const std::string& id, Ref<SceneObject> item) {
    // Comes first, since emptying the anchor marks it available again.
    RemoveItem();
    m_Available = false;
    m_Item = item;
    m_ItemId = id;
    PlaceItem(item);
}

void RecipeItemAnchor::RemoveItem() {
    if (!m_Item) return;
    const Ref<SceneObject> item = m_Item;
    // Cleared before the destruction, so that the anchor no longer points at an item being
    // destroyed.
    m_Item = nullptr;
    m_Available = true;
    item->DestroyNow();
    // Small devices give back what the item alone used.
    if (IsLowEndDevice()) Resources::UnloadUnused();
}

void RecipeItemAnchor::PlaceItem(Ref<SceneObject> item) {
    if (!item) return;
    // Parented first, as the pose below is relative to the anchor.
    item->SetParent(&GetObject());
    item->SetLocalPosition(Vector3(0));
    item->SetLocalEulerAngles(Vector3(0));
    item->SetLocalScale(Vector3(1));
}

}
