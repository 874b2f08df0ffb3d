#pragma once

#include "engine/core/TypeName.h"
#include "framework/foundation/Kelto.h"

/// Makes copies of the templates under "Prefabs/GameScene/". An empty name gives none; a missing template is logged.
namespace Kelto::Baking::RecipeAssetsLoader {

Ref<SceneObject> LoadAsset(std::string_view assetName, std::string_view assetPath);
/// The template itself, read once and kept, to be looked at and never changed; copies made later come from it.
Ref<SceneObject> LoadTemplate(std::string_view assetName, std::string_view assetPath);

/// None, and no copy, when the template has no such component.
template <class T>
Ref<T> LoadAsset(std::string_view assetName, std::string_view assetPath) {
    const Ref<SceneObject> object = LoadAsset(assetName, assetPath);
    if constexpr (std::is_same_v<T, SceneObject>) {
        return object;
    } else {
        const Ref<T> component = object ? object->GetComponent<T>() : nullptr;
        if (object && !component) object->DestroyNow();
        return component;
    }
}

/// Without a folder it looks in the one named after the class.
template <class T>
Ref<T> LoadAssetItem(std::string_view itemName, std::string_view customPath = {}) {
    return LoadAsset<T>(itemName, customPath.empty() ? SimpleTypeName(typeid(T)) : std::string(customPath));
}

}
