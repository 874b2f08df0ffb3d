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

bool SpoonTransferAnchor::IsToolInDraggingZone(Vector3 toolPosition) const {
    if (!m_DraggingZone) return false;
    const Bounds bounds = m_DraggingZone->GetBounds();
    return bounds.Contains({toolPosition.x, toolPosition.y, bounds.Center.z});
}

}
