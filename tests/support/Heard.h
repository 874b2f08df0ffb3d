#pragma once

#include "framework/foundation/patterns/IObserver.h"

#include <algorithm>
#include <any>
#include <vector>

namespace Testing {

/// Keeps, in order, each value of type `T` that the subjects it observes send, and passes over the others.
template <class T>
class Heard : public Engine::Tracked, public Kelto::IObserver {
public:
    std::vector<T> Events;

    void OnNotify(Engine::Ref<Kelto::ISubject> /*subject*/, const std::any& args) override {
        if (const auto* event = std::any_cast<T>(&args)) Events.push_back(*event);
    }
    bool Has(const T& event) const { return std::ranges::find(Events, event) != Events.end(); }
    int Count(const T& event) const { return static_cast<int>(std::ranges::count(Events, event)); }
};

}
