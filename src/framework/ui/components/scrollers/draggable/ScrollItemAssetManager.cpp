/*
 * Turns an item's id into a new scene object, either by copying the template stored under
 * PrefabPath or by asking the registered handlers; a null result means no object was made.
 */
#include "framework/ui/components/scrollers/draggable/ScrollItemAssetManager.h"

namespace Kelto::UI::Scrollers {

REGISTER_TYPE(ScrollItemAssetManager, SingletonComponentBase);

void ScrollItemAssetManager::Describe(Fields<ScrollItemAssetManager>& fields) {
    fields.Optional("prefabPath", &ScrollItemAssetManager::PrefabPath);
    fields.Optional("useDefaultLoadDropItem", &ScrollItemAssetManager::UseDefaultLoadDropItem);
}

Ref<SceneObject> ScrollItemAssetManager::LoadDropItem(const std::string& itemId) {
    if (!UseDefaultLoadDropItem) {
        Ref<SceneObject> loaded;
        // Walks a copy, so a handler may add or remove handlers meanwhile; a later null replaces
        // an earlier object.
        for (const LoadedDropItemHandler& handler : std::vector(_onLoadedDropItem))
            if (handler) loaded = handler(itemId);
        return loaded;
    }
    if (PrefabPath.empty()) return nullptr;
    const std::string key = PrefabPath + "/" + itemId;
    if (!Resources::Exists(key)) return nullptr;
    const Ref<SceneObject> found = Resources::Load<SceneObject>(key);
    return found ? Instantiate(found) : nullptr;
}

}
