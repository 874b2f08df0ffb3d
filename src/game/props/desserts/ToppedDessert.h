#pragma once

#include "game/items/cupcakes/SpoonTransferAnchor.h"
#include "game/props/desserts/Dessert.h"

namespace Kelto::Baking {

/// A dessert with places on top that a spoon fills, a spoonful each, such as a tart that takes the cut fruit on its
/// cream. What is spooned on stays for the rest of the recipe; each time the spooning starts again the places are
/// emptied, so that going back to it lets the child spoon anew.
class ToppedDessert : public Dessert, public ISpoonTransferReceiver {
public:
    static void Describe(Fields<ToppedDessert>& fields);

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
