#pragma once

#include "framework/foundation/extensions/ObjectExtensions.h"

namespace Kelto {

template <class T>
class IInstanceCache {
public:
    virtual ~IInstanceCache() = default;

    virtual std::vector<Ref<T>> GetInstances() const = 0;
    /// Empty for anything but a copy that this cache made.
    virtual Ref<T> GetAsset(Ref<T> instance) const = 0;
    virtual Ref<T> GetInstance(Ref<T> asset) = 0;
};

/// One copy of each template, made when it is first asked for. `T` is `SceneObject` or a component.
template <class T>
class InstanceCache : public IInstanceCache<T> {
public:
    std::vector<Ref<T>> GetInstances() const override {
        std::vector<Ref<T>> instances;
        for (const auto& [asset, instance] : _instancesByAsset)
            instances.push_back(instance);
        return instances;
    }

    Ref<T> GetAsset(Ref<T> instance) const override {
        RequireArgument(instance, "instance");
        for (const auto& [asset, copy] : _instancesByAsset)
            if (copy == instance) return asset;
        return nullptr;
    }

    Ref<T> GetInstance(Ref<T> asset) override {
        RequireArgument(asset, "asset");
        if (const auto found = _instancesByAsset.find(asset); found != _instancesByAsset.end()) return found->second;
        const Ref<T> instance = Instantiate(asset);
        return _instancesByAsset[asset] = instance;
    }

    /// Destroys every copy. Throws the second time.
    void Dispose() {
        if (std::exchange(_isDisposed, true))
            throw InvalidOperationError("Cannot access a disposed object: InstanceCache");
        for (const auto& [asset, instance] : std::exchange(_instancesByAsset, {}))
            if (instance) ObjectExtensions::GetSceneObject(*instance).Destroy();
    }

private:
    OrderedMap<Ref<T>, Ref<T>> _instancesByAsset;
    bool _isDisposed = false;
};

}
