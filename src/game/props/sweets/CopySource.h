#pragma once

#include "game/recipe/RecipeManager.h"

namespace Kelto::Baking {

/// The persistent item that a copy takes its look from. A copy that names an item the recipe does not have, or one of
/// another kind, is a mistake in the recipe file: it is logged, and nothing is copied.
template <class T>
Ref<T> FindCopySource(const RecipeManager::ItemTable& items, const std::string& id, const SceneObject& copier,
                      const char* kind) {
    const auto found = items.find(id);
    const Ref<T> source = found == items.end() ? Ref<T>() : found->second.template As<T>();
    if (!source)
        Log::Error("{} copies \"{}\", which names no {} of the recipe: nothing is copied", copier.GetPath(), id, kind);
    return source;
}

}
