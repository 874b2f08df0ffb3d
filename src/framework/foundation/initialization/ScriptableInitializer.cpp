/*
 * Records how an initializer ended and then tells its listeners. The flag changes before the event
 * is raised, so a listener sees the new state.
 */
#include "framework/foundation/initialization/ScriptableInitializer.h"

namespace Kelto {

REGISTER_TYPE(ScriptableInitializer, Asset);

void ScriptableInitializer::Describe(Fields<ScriptableInitializer>& fields) {
    fields.Optional("haltOnFailure", &ScriptableInitializer::_haltOnFailure);
}

void ScriptableInitializer::OnFailure() {
    // A later failure takes back an earlier success.
    _isInitialized = false;
    Failed(*this);
}

void ScriptableInitializer::OnSuccess() {
    _isInitialized = true;
    Succeeded(*this);
}

}
