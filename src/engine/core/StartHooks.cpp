#include "engine/core/StartHooks.h"

#include "engine/core/Log.h"

#include <map>
#include <tuple>

namespace Engine {

namespace {

/// Sorted, so that the order of hooks never depends on the order of linking.
auto& RegisteredHooks() {
    static std::multimap<std::tuple<eMoment, int, std::string_view>, void (*)()> hooks;
    return hooks;
}

}

bool StartHooks::Register(eMoment moment, const char* name, void (*hook)(), int order) {
    RegisteredHooks().emplace(std::tuple(moment, order, name), hook);
    return true;
}

void StartHooks::Run(eMoment moment) {
    for (const auto& [key, hook] : RegisteredHooks()) {
        if (std::get<eMoment>(key) != moment) continue;
        // An engine that cannot start must say so; after that, errors stop one hook only.
        if (moment == eMoment::ENGINE_START)
            hook();
        else
            Guarded(std::get<std::string_view>(key), hook);
    }
}

}
