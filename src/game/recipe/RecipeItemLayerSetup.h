#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Baking {

/// Opens a layered dessert of the recipe on one of its pieces, so that a layer can go on it.
class RecipeItemLayerSetup : public Component {
public:
    static void Describe(Fields<RecipeItemLayerSetup>& fields);

    const std::string& GetItemID() const { return m_ItemID; }
    int GetLayerIDToShow() const { return m_LayerIDToShow; }

    /// Calls back once the piece is ready; nothing happens, and no call, when the item is not a layered dessert.
    void PrepareDessert(Callback<> onPrepareComplete = {});

protected:
    void WhenEnabled() override;

    std::string m_ItemID;
    int m_LayerIDToShow = 0;
    bool m_SetupAutomatically = true;
};

}
