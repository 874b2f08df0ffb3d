#pragma once

#include "game/recipe/RecipeManager.h"

namespace Kelto::Baking {

/// The item that a copy takes its look from: the item of that id in the table, as `Source`. None for an empty id or
/// an item of another kind; an id that names no item at all is a mistake in the recipe, and logged.
template <class Source>
Ref<Source> FindCopySource(const RecipeManager::ItemTable& items, const std::string& id, std::string_view copy) {
    if (id.empty()) return nullptr;
    const auto found = items.find(id);
    if (found == items.end() || !found->second) {
        Log::Error("{} copies from {}, which the recipe does not hold", copy, id);
        return nullptr;
    }
    return found->second.template As<Source>();
}

}
