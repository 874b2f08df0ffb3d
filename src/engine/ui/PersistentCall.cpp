/*
 * Reads calls from scene data and runs them in list order; a call that fails is logged and the
 * ones after it still run.
 */
#include "engine/ui/PersistentCall.h"

#include "engine/reflection/Fields.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

void PersistentCall::Describe(Fields<PersistentCall>& fields) {
    fields.Required("on", &PersistentCall::On);
    fields.Required("method", &PersistentCall::Method);
    fields.Optional("argument", &PersistentCall::Argument);
}

void PersistentCall::InvokeAll(const std::vector<PersistentCall>& calls) {
    // Loops over a copy, so a called method may change the original list without invalidating the
    // iteration.
    for (const PersistentCall& call : std::vector(calls)) {
        if (!call.On)
            Log::Error("The object for the call of \"{}\" is gone", call.Method);
        else if (!call.On->CallMethod(call.Method, call.Argument))
            Log::Error("{} has no method \"{}\"", call.On->GetPath(), call.Method);
    }
}

}
