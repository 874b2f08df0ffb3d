#pragma once

#include "engine/resources/Resources.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Animations {

/// An addressable asset that is loaded on demand, and held until it is released. Held by `std::shared_ptr`.
template <class T>
class AssetReference {
public:
    explicit AssetReference(std::string key) : _key(std::move(key)) {}
    virtual ~AssetReference() = default;

    /// None unless a load has succeeded.
    std::shared_ptr<T> GetAsset() const { return _load ? _load->Result : nullptr; }

    /// Gives the load that is under way or has succeeded, or else starts one.
    AsyncOperation& Load() {
        if (!_load || (_load->IsDone() && !_load->Result)) _load = Resources::LoadAsync<T>(_key);
        return *_load;
    }
    void Release() { _load.reset(); }

private:
    std::string _key;
    std::shared_ptr<ResourceRequest<T>> _load;
};

}
