#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

/// Keeps instances for reuse; the one released last is handed out first. `T` is a `Ref` or a `shared_ptr`.
template <class T>
class Pool {
public:
    using Action = Callback<void(const T&)>;

    /// Without a factory, new instances are null.
    explicit Pool(Callback<T()> factoryFunction = {}, Action actionOnCreate = {}, Action actionOnGet = {},
                  Action actionOnRelease = {})
        : _factoryFunction(std::move(factoryFunction)) {
        ActionOnCreate.Add(std::move(actionOnCreate));
        ActionOnGet.Add(std::move(actionOnGet));
        ActionOnRelease.Add(std::move(actionOnRelease));
    }

    Event<const T&> ActionOnCreate;
    Event<const T&> ActionOnGet;
    Event<const T&> ActionOnRelease;

    /// How many instances were ever created.
    int GetCountAll() const { return _countAll; }
    void SetCountAll(int count) { _countAll = count; }
    int GetCountInactive() const { return static_cast<int>(_instances.size()); }
    int GetCountActive() const { return _countAll - GetCountInactive(); }

    void Create() {
        const T instance = _factoryFunction();
        _instances.push_back(instance);
        ++_countAll;
        ActionOnCreate(instance);
    }

    T Get() {
        while (_instances.empty())
            Create();
        T instance = std::move(_instances.back());
        _instances.pop_back();
        ActionOnGet(instance);
        return instance;
    }

    /// Null instances are left out.
    std::vector<T> Get(int count) {
        std::vector<T> instances;
        for (int index = 0; index < count; ++index)
            if (T instance = Get()) instances.push_back(std::move(instance));
        return instances;
    }

    /// Throws for the instance that was released last; an earlier one goes unnoticed.
    void Release(const T& instance) {
        if (!instance) return;
        if (!_instances.empty() && _instances.back() == instance)
            throw Error("Attempted to release an object that is already released to Pool.");
        ActionOnRelease(instance);
        _instances.push_back(instance);
    }

    void Release(const std::vector<T>& instances) {
        for (const T& instance : instances)
            Release(instance);
    }

    /// Sees to it that this many instances are waiting.
    void Fill(int count) { Release(Get(count)); }

    /// Forgets the waiting instances.
    void Clear() { _instances.clear(); }

private:
    std::vector<T> _instances;
    Callback<T()> _factoryFunction;
    int _countAll = 0;
};

}
