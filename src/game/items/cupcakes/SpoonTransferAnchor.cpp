/*
 * Tracks which places still wait for a spoonful and which one the spoon is filling. A place keeps
 * no flag of its own: its dragging zone being enabled is the waiting state. SpoonPlaces picks a
 * place by zone or, failing that, by nearness on the surface, and remembers it as the current one.
 * The transfer calls go to that place, so one must be picked before they have any effect.
 */
#include "game/items/cupcakes/SpoonTransferAnchor.h"

#include "engine/physics/BoxCollider.h"

namespace Kelto::Baking {

REGISTER_TYPE(SpoonTransferAnchor, Component);

void SpoonTransferAnchor::Describe(Fields<SpoonTransferAnchor>& fields) {
    fields.Optional("draggingZone", &SpoonTransferAnchor::m_DraggingZone);
    fields.Optional("transferAnchor", &SpoonTransferAnchor::m_TransferAnchor);
    fields.Optional("bottomAnchor", &SpoonTransferAnchor::m_BottomAnchor);
}

// A place without a zone never counts as waiting.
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
    // The tool's depth is replaced by the zone's, so a spoon drawn in front of the place still
    // counts as over it.
    return bounds.Contains({toolPosition.x, toolPosition.y, bounds.Center.z});
}

Ref<SpoonTransferAnchor> SpoonPlaces::IsToolInDraggingZone(Vector3 toolPosition) {
    // Places close together have zones that overlap: the one whose middle is nearest the tool is the one meant.
    Ref<SpoonTransferAnchor> nearest;
    float nearestDistance = 0;
    for (const Ref<SpoonTransferAnchor>& place : m_Anchors) {
        if (!place || !place->IsToolInDraggingZone(toolPosition)) continue;
        const float distance =
            glm::distance(Vector2(place->GetDraggingZone()->GetBounds().Center), Vector2(toolPosition));
        // The first hit is taken whatever its distance, as nearestDistance starts at 0. On equal
        // distances the earlier place in the list stays: 5, 3, 3 picks the second.
        if (!nearest || distance < nearestDistance) {
            nearest = place;
            nearestDistance = distance;
        }
    }
    // Written only on a hit, so a spoon that has left all zones keeps its current place for the
    // transfer calls.
    if (nearest) m_CurrentAnchor = nearest;
    return nearest;
}

Ref<SpoonTransferAnchor> SpoonPlaces::TakeFreePlaceNear(Vector3 toolPosition) {
    // Without a surface this fallback is off, and the spoon has to be over a zone.
    if (!m_Surface) return nullptr;
    const Bounds surface = m_Surface->GetBounds();
    if (!surface.Contains({toolPosition.x, toolPosition.y, surface.Center.z})) return nullptr;
    Ref<SpoonTransferAnchor> nearest;
    float nearestDistance = 0;
    for (const Ref<SpoonTransferAnchor>& place : m_Anchors) {
        if (!place || !place->IsUnfilled()) continue;
        // Nearness is measured to the place's own position here, not to the middle of its zone.
        const Vector3 at = place->GetObject().GetPosition();
        const float distance = glm::distance(Vector2(at), Vector2(toolPosition));
        if (!nearest || distance < nearestDistance) {
            nearest = place;
            nearestDistance = distance;
        }
    }
    if (nearest) m_CurrentAnchor = nearest;
    return nearest;
}

void SpoonPlaces::OnTransferStarted() {
    if (m_CurrentAnchor) m_CurrentAnchor->OnTransferStarted();
}

void SpoonPlaces::OnTransferCompleted() {
    if (m_CurrentAnchor) m_CurrentAnchor->OnTransferCompleted();
}

int SpoonPlaces::GetNumberOfRecipientsUnfilled() const {
    // Empty entries in the list are not counted.
    return static_cast<int>(std::ranges::count_if(
        m_Anchors, [](const Ref<SpoonTransferAnchor>& place) { return place && place->IsUnfilled(); }));
}

void SpoonPlaces::ShowPlaces() {
    for (const Ref<SpoonTransferAnchor>& place : m_Anchors)
        if (place) place->GetObject().SetActive(true);
}

void SpoonPlaces::EmptyPlaces() {
    // Dropped as well, so a late transfer call cannot reach a place of the previous round.
    m_CurrentAnchor = nullptr;
    for (const Ref<SpoonTransferAnchor>& place : m_Anchors)
        if (place) place->Empty();
}

void SpoonPlaces::ForgetPlaces() {
    m_Anchors.clear();
    m_CurrentAnchor = nullptr;
}

}
