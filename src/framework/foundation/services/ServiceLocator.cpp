#include "framework/foundation/services/ServiceLocator.h"

namespace Kelto {

std::shared_ptr<void> ServiceLocator::Get(std::type_index type) const {
    const auto found = _services.find(type);
    return found == _services.end() ? nullptr : found->second;
}

void ServiceLocator::Set(std::type_index type, std::shared_ptr<void> service) {
    // The old service goes only once the table is in order again: its destructor may look services up.
    const auto replaced = _services.extract(type);
    if (service) _services.emplace(type, std::move(service));
}

}
