/*
 * Reserves a piece of the screen with the UI service for as long as the component is enabled.
 * Enabling looks up a collider if none was assigned and then adds the component to the service,
 * and disabling removes it again.
 */
#include "framework/ui/components/layout/SafeAreaScreenSpaceReservation.h"

#include "engine/physics/Collider.h"
#include "framework/ui/IUIService.h"

namespace Kelto::UI::Components {

REGISTER_TYPE(SafeAreaScreenSpaceReservation, Component);

void SafeAreaScreenSpaceReservation::Describe(Fields<SafeAreaScreenSpaceReservation>& fields) {
    fields.Required("id", &SafeAreaScreenSpaceReservation::_id);
    fields.Optional("collider", &SafeAreaScreenSpaceReservation::_collider);
}

Rect SafeAreaScreenSpaceReservation::GetArea() {
    if (!_collider) return {};
    // A call made without a collider returns an empty rectangle and stores nothing, so a later
    // call can still measure.
    if (!_areaRect) {
        const Bounds bounds = _collider->GetBounds();
        _areaRect = Rect{bounds.GetMin().x, bounds.GetMin().y, bounds.Size.x, bounds.Size.y};
    }
    return *_areaRect;
}

void SafeAreaScreenSpaceReservation::WhenEnabled() {
    if (!_collider) _collider = GetComponent<Collider>();
    if (const auto service = CoreServices::Get<IUIService>()) service->Add(this);
}

void SafeAreaScreenSpaceReservation::WhenDisabled() {
    if (const auto service = CoreServices::Get<IUIService>()) service->Remove(this);
}

}
