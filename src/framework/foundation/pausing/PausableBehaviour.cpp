/*
 * Ties a component's pause events to its enabled time. One enabled during a pause has missed that
 * pause's OnPaused, but still gets OnResumed.
 */
#include "framework/foundation/pausing/PausableBehaviour.h"

#include "framework/foundation/pausing/PauseManager.h"

namespace Kelto {

REGISTER_TYPE(PausableBehaviour, Component);

void PausableBehaviour::WhenEnabled() {
    PauseManager::Paused.Add(this, &PausableBehaviour::OnPaused);
    PauseManager::Resumed.Add(this, &PausableBehaviour::OnResumed);
}

void PausableBehaviour::WhenDisabled() {
    PauseManager::Paused.Remove(this, &PausableBehaviour::OnPaused);
    PauseManager::Resumed.Remove(this, &PausableBehaviour::OnResumed);
}

}
