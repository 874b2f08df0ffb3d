#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Baking {

/// Marks where one recipe item goes in a scene, by kind of anchor.
class RecipeItemAnchor : public Component {
public:
    static void Describe(Fields<RecipeItemAnchor>& fields);

    const std::string& GetAnchorType() const { return m_AnchorType; }
    bool IsAvailable() const { return m_Available; }
    Ref<SceneObject> GetItem() const { return m_Item; }
    const std::string& GetItemId() const { return m_ItemId; }

    /// Empties the anchor, then holds and places the item.
    virtual void SetItem(const std::string& id, Ref<SceneObject> item);
    /// Destroys the item and frees the anchor, which still names the item it held last.
    virtual void RemoveItem();
    /// Puts the item on the anchor, at its origin, upright and at scale one.
    virtual void PlaceItem(Ref<SceneObject> item);

protected:
    std::string m_AnchorType;
    bool m_Available = true;
    Ref<SceneObject> m_Item;
    std::string m_ItemId;
};

}
