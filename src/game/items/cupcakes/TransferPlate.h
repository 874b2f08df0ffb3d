#pragma once

#include "game/items/cupcakes/SpoonTransferAnchor.h"
#include "game/recipe/RecipeItem.h"

namespace Kelto::Baking {

/// A plate of places that a spoon fills one by one.
class TransferPlate : public RecipeItem, public ISpoonTransferReceiver {
public:
    static void Describe(Fields<TransferPlate>& fields);

    void Init() override;
    Ref<SpoonTransferAnchor> IsToolInDraggingZone(Vector3 toolPosition) override;
    Ref<SpoonTransferAnchor> GetCurrentAnchor() const override { return m_CurrentAnchor; }
    void OnTransferStarted() override;
    void OnTransferCompleted() override;
    int GetNumberOfRecipientsUnfilled() const override;

    const std::vector<Ref<SpoonTransferAnchor>>& GetAnchors() const { return m_Anchors; }

protected:
    void WhenDestroyed() override;

private:
    std::vector<Ref<SpoonTransferAnchor>> m_Anchors;
    Ref<SpoonTransferAnchor> m_CurrentAnchor;
};

}
