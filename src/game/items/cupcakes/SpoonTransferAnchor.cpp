#include "game/items/cupcakes/SpoonTransferAnchor.h"

#include "engine/physics/BoxCollider.h"

namespace Kelto::Baking {

REGISTER_TYPE(SpoonTransferAnchor, Component);

void SpoonTransferAnchor::Describe(Fields<SpoonTransferAnchor>& fields) {
    fields.Optional("draggingZone", &SpoonTransferAnchor::m_DraggingZone);
    fields.Optional("transferAnchor", &SpoonTransferAnchor::m_TransferAnchor);
    fields.Optional("bottomAnchor", &SpoonTransferAnchor::m_BottomAnchor);
}

bool SpoonTransferAnchor::IsUnfilled() const { return m_DraggingZone && m_DraggingZone->IsEnabled(); }

void SpoonTransferAnchor::OnDraggingZoneReached() {
    if (m_DraggingZone) m_DraggingZone->SetEnabled(false);
}

void SpoonTransferAnchor::Empty() {
    if (m_DraggingZone) m_DraggingZone->SetEnabled(true);
}

bool SpoonTransferAnchor::IsToolInDraggingZone(Vector3 toolPosition) const {
    if (!m_DraggingZone) return false;
    const Bounds bounds = m_DraggingZone->GetBounds();
    return bounds.Contains({toolPosition.x, toolPosition.y, bounds.Center.z});
}

Ref<SpoonTransferAnchor> SpoonPlaces::IsToolInDraggingZone(Vector3 toolPosition) {
    for (const Ref<SpoonTransferAnchor>& place : m_Anchors)
        if (place && place->IsToolInDraggingZone(toolPosition)) return m_CurrentAnchor = place;
    return nullptr;
}

void SpoonPlaces::OnTransferStarted() {
    if (m_CurrentAnchor) m_CurrentAnchor->OnTransferStarted();
}

void SpoonPlaces::OnTransferCompleted() {
    if (m_CurrentAnchor) m_CurrentAnchor->OnTransferCompleted();
}

int SpoonPlaces::GetNumberOfRecipientsUnfilled() const {
    return static_cast<int>(std::ranges::count_if(
        m_Anchors, [](const Ref<SpoonTransferAnchor>& place) { return place && place->IsUnfilled(); }));
}

void SpoonPlaces::ShowPlaces() {
    for (const Ref<SpoonTransferAnchor>& place : m_Anchors)
        if (place) place->GetObject().SetActive(true);
}

void SpoonPlaces::EmptyPlaces() {
    m_CurrentAnchor = nullptr;
    for (const Ref<SpoonTransferAnchor>& place : m_Anchors)
        if (place) place->Empty();
}

void SpoonPlaces::ForgetPlaces() {
    m_Anchors.clear();
    m_CurrentAnchor = nullptr;
}

}
