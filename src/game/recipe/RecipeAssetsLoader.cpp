/*
 * Builds a template's path under the base folder and loads it, either as the shared original or as
 * a new instance.
 */
#include "game/recipe/RecipeAssetsLoader.h"

namespace Kelto::Baking::RecipeAssetsLoader {

namespace {

constexpr std::string_view BASE_PATH = "Prefabs/GameScene/";

void JoinTemplatePath(std::string& path, std::string_view part) {
    if (part.empty()) return;
    // The base path already ends with a slash, so none is doubled: "Checkmark" twice gives
    // "Prefabs/GameScene/Checkmark/Checkmark".
    if (!path.empty() && !path.ends_with('/')) path += '/';
    path += part;
}

}

Ref<SceneObject> LoadTemplate(std::string_view assetName, std::string_view assetPath) {
    if (assetName.empty()) return nullptr;
    std::string path(BASE_PATH);
    JoinTemplatePath(path, assetPath);
    JoinTemplatePath(path, assetName);
    const Ref<SceneObject> original = Resources::Load<SceneObject>(path);
    if (!original) Log::Error("Resource {} doesn't exist in this path {}", assetName, path);
    return original;
}

Ref<SceneObject> LoadAsset(std::string_view assetName, std::string_view assetPath) {
    const Ref<SceneObject> original = LoadTemplate(assetName, assetPath);
    // The caller gets its own copy, which it may move or destroy without touching the template.
    return original ? Instantiate(original) : nullptr;
}

}
