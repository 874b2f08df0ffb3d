#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

/// Has every live configuration run its filters again, for when something that they test has changed.
class FilterStatusHandler {
public:
    static void RegisterCallback(const Callback<>& callback) { GetEvent().AddOnce(callback); }
    static void DeregisterCallback(const Callback<>& callback) { GetEvent().Remove(callback); }
    static void UpdateFilterStatuses() { GetEvent()(); }

private:
    /// Never freed: a configuration that a static holds deregisters while the program exits, after other statics.
    static Event<>& GetEvent() {
        static auto* const s_onFiltersReloadRequired = new Event<>;
        return *s_onFiltersReloadRequired;
    }
};

}
