#include "game/props/desserts/ToppedDessert.h"

namespace Kelto::Baking {

REGISTER_TYPE(ToppedDessert, Dessert);

void ToppedDessert::Describe(Fields<ToppedDessert>& fields) { fields.Optional("anchors", &ToppedDessert::m_Anchors); }

void ToppedDessert::WhenDestroyed() {
    Dessert::WhenDestroyed();
    m_Anchors.clear();
    m_CurrentAnchor = nullptr;
}

void ToppedDessert::Init() {
    m_CurrentAnchor = nullptr;
    for (const Ref<SpoonTransferAnchor>& place : m_Anchors) {
        if (!place) continue;
        place->GetObject().SetActive(true);
        place->Empty();
    }
}

Ref<SpoonTransferAnchor> ToppedDessert::IsToolInDraggingZone(Vector3 toolPosition) {
    const Ref<SpoonTransferAnchor> place = FindPlaceUnder(m_Anchors, toolPosition);
    if (place) m_CurrentAnchor = place;
    return place;
}

void ToppedDessert::OnTransferStarted() {
    if (m_CurrentAnchor) m_CurrentAnchor->OnTransferStarted();
}

void ToppedDessert::OnTransferCompleted() {
    if (m_CurrentAnchor) m_CurrentAnchor->OnTransferCompleted();
}

int ToppedDessert::GetNumberOfRecipientsUnfilled() const { return CountUnfilledPlaces(m_Anchors); }

}
