/*
 * Holds the data of one scene item as it stands in a recipe. The constructor fixes the id, the
 * prefab, the type and the two load flags, while the copy source and the unload step are filled in
 * afterwards through their setters.
 */
#pragma once

#include "game/items/BakingEnums.h"

#include <string>

namespace Kelto::Baking {

/// One scene item of a recipe, as its file describes it.
class RecipeComponent {
public:
    // Takes the texts by value and moves them in. Until the setters run, the copy source is empty
    // and the unload step is -1.
    RecipeComponent(std::string id, std::string prefabName, BakingEnums::eComponentTypes type, bool activeOnLoad,
                    bool repositionOnLoad)
        : m_ID(std::move(id)), m_PrefabName(std::move(prefabName)), m_ComponentType(type), m_ActiveOnLoad(activeOnLoad),
          m_RepositionOnLoad(repositionOnLoad) {}

    const std::string& GetID() const { return m_ID; }
    const std::string& GetPrefabName() const { return m_PrefabName; }
    BakingEnums::eComponentTypes GetComponentType() const { return m_ComponentType; }
    bool GetActiveOnLoad() const { return m_ActiveOnLoad; }
    bool GetRepositionOnLoad() const { return m_RepositionOnLoad; }
    const std::string& GetCopyFrom() const { return m_CopyFrom; }
    void SetCopyFrom(std::string id) { m_CopyFrom = std::move(id); }
    /// The last step that uses it, or -1.
    int GetUnloadRecipeStepIndex() const { return m_UnloadRecipeStepIndex; }
    void SetUnloadRecipeStepIndex(int index) { m_UnloadRecipeStepIndex = index; }

private:
    std::string m_ID;
    std::string m_PrefabName;
    std::string m_CopyFrom;
    BakingEnums::eComponentTypes m_ComponentType;
    bool m_ActiveOnLoad;
    bool m_RepositionOnLoad;
    int m_UnloadRecipeStepIndex = -1;
};

}
