#pragma once

#include "framework/foundation/patterns/IObserver.h"

#include <algorithm>
#include <any>
#include <string>
#include <vector>

namespace Testing {

/// Writes down, by name, every value of the enumerations listed that the subjects it observes send.
template <class... Enums>
class NoticeLog : public Engine::Tracked, public Kelto::IObserver {
public:
    std::vector<std::string> Heard;

    void OnNotify(Engine::Ref<Kelto::ISubject> /*subject*/, const std::any& args) override {
        (TryAdd<Enums>(args) || ...);
    }

    int Count(std::string_view name) const { return static_cast<int>(std::count(Heard.begin(), Heard.end(), name)); }

private:
    template <class E>
    bool TryAdd(const std::any& args) {
        const auto* value = std::any_cast<E>(&args);
        if (!value) return false;
        Heard.push_back(Engine::EnumName(*value));
        return true;
    }
};

}
