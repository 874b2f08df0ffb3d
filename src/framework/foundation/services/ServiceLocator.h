#pragma once

#include "framework/foundation/Kelto.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Kelto {

/// One object for each type. A service is found only under the very type that it was registered with.
class ServiceLocator {
public:
    template <class T>
    std::shared_ptr<T> Get() const {
        return std::static_pointer_cast<T>(Get(typeid(T)));
    }

    /// Replaces the service of that type; null removes it.
    template <class T>
    void Set(std::type_identity_t<std::shared_ptr<T>> service) {
        Set(typeid(T), std::move(service));
    }

private:
    std::shared_ptr<void> Get(std::type_index type) const;
    void Set(std::type_index type, std::shared_ptr<void> service);

    std::unordered_map<std::type_index, std::shared_ptr<void>> _services;
};

}
