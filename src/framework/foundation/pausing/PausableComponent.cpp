/*
 * Passes the manager's pause notices on to the owning object, and remembers whether the last one
 * was a pause.
 */
#include "framework/foundation/pausing/PausableComponent.h"

#include "engine/core/TypeName.h"
#include "framework/foundation/pausing/PauseManager.h"

namespace Kelto {

PausableComponent::PausableComponent(Tracked* owner) : PausableObj(dynamic_cast<IPausable*>(owner)) {
    // Thrown before registering, so the manager never holds a half-built listener.
    if (!PausableObj) throw Error("The owning object must implement IPausable to use a PausableComponent.");
    PauseManager::Instance()->RegisterListener(this);
}

PausableComponent::~PausableComponent() { Unregister(); }

void PausableComponent::Unregister() {
    // Without a manager there is no list to leave.
    if (!PauseManager::IsInstanceNull()) PauseManager::Instance()->UnregisterListener(this);
    PausableObj = nullptr;
}

void PausableComponent::PauseBegin() {
    // The owner may destroy this component in OnPause; the reference then turns null and the flag
    // is not written. Until OnPause returns, IsPaused still answers false.
    const Ref<PausableComponent> self = this;
    if (PausableObj) PausableObj->OnPause();
    if (self) _isPaused = true;
}

void PausableComponent::PauseEnd() {
    const Ref<PausableComponent> self = this;
    if (PausableObj) PausableObj->OnResume();
    if (self) _isPaused = false;
}

std::string PausableComponent::ToString() const {
    const IPausable& owner = *PausableObj;
    return FullTypeName(typeid(owner));
}

}
