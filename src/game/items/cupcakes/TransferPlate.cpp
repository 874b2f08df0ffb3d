#include "game/items/cupcakes/TransferPlate.h"

namespace Kelto::Baking {

REGISTER_TYPE(TransferPlate, RecipeItem);

void TransferPlate::Describe(Fields<TransferPlate>& fields) { fields.Optional("anchors", &TransferPlate::m_Anchors); }

void TransferPlate::WhenDestroyed() {
    RecipeItem::WhenDestroyed();
    m_Anchors.clear();
    m_CurrentAnchor = nullptr;
}

void TransferPlate::Init() {
    for (const Ref<SpoonTransferAnchor>& anchor : m_Anchors)
        if (anchor) anchor->GetObject().SetActive(true);
}

Ref<SpoonTransferAnchor> TransferPlate::IsToolInDraggingZone(Vector3 toolPosition) {
    const Ref<SpoonTransferAnchor> place = FindPlaceUnder(m_Anchors, toolPosition);
    if (place) m_CurrentAnchor = place;
    return place;
}

void TransferPlate::OnTransferStarted() {
    if (m_CurrentAnchor) m_CurrentAnchor->OnTransferStarted();
}

void TransferPlate::OnTransferCompleted() {
    if (m_CurrentAnchor) m_CurrentAnchor->OnTransferCompleted();
}

int TransferPlate::GetNumberOfRecipientsUnfilled() const { return CountUnfilledPlaces(m_Anchors); }

}
