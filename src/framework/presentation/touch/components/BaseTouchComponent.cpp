/*
 * Gives each touch behaviour its own handler, with the behaviour as delegate and the component's
 * object as owner, and registers it on request.
 */
#include "framework/presentation/touch/components/BaseTouchComponent.h"

#include "framework/presentation/touch/TouchManager.h"

namespace Kelto {

BaseTouchComponent::BaseTouchComponent(Component& owner, bool swallowsTouches) : _owner(owner.GetObject()) {
    _handler.Delegate = this;
    _handler.SwallowsTouches = swallowsTouches;
}

void BaseTouchComponent::RegisterTouchComponent(TouchPriority priority) {
    // The manager reads the priority at each hit test, so registering again changes it, although
    // the repeated entry itself is ignored.
    _handler.SetPriority(priority);
    if (!TouchManager::IsInstanceNull()) TouchManager::Instance()->AddTouchHandler(_handler);
}

void BaseTouchComponent::UnregisterTouchComponent() {
    if (!TouchManager::IsInstanceNull()) TouchManager::Instance()->RemoveTouchHandler(_handler);
}

void BaseTouchComponent::FailOwner(const Component& owner, std::type_index needed, std::string_view behaviour) {
    throw ArgumentError(fmt::format("The owner must implement {} to use a {}. For: {}", SimpleTypeName(needed),
                                    behaviour, owner.GetLogName()));
}

}
