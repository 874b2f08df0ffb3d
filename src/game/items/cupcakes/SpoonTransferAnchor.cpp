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

Ref<SpoonTransferAnchor> FindPlaceUnder(const std::vector<Ref<SpoonTransferAnchor>>& places, Vector3 toolPosition) {
    for (const Ref<SpoonTransferAnchor>& place : places)
        if (place && place->IsToolInDraggingZone(toolPosition)) return place;
    return nullptr;
}

int CountUnfilledPlaces(const std::vector<Ref<SpoonTransferAnchor>>& places) {
    return static_cast<int>(std::ranges::count_if(
        places, [](const Ref<SpoonTransferAnchor>& place) { return place && place->IsUnfilled(); }));
}

}
