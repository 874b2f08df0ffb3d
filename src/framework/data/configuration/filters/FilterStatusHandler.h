#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

/// Has every live configuration run its filters again, for when something that they test has changed.
class FilterStatusHandler {
public:
    static void RegisterCallback(const Callback<>& callback) { s_OnFiltersReloadRequired.AddOnce(callback); }
    static void DeregisterCallback(const Callback<>& callback) { s_OnFiltersReloadRequired.Remove(callback); }
    static void UpdateFilterStatuses() { s_OnFiltersReloadRequired(); }

private:
    static inline Event<> s_OnFiltersReloadRequired;
};

}
