#pragma once

#include "framework/foundation/pooling/Pool.h"

namespace Kelto {

/// Pools copies of a template. Those that wait are switched off and parked under a child of the pool's object.
class SceneObjectPool : public Component {
public:
    using Instance = Ref<SceneObject>;

    static void Describe(Fields<SceneObjectPool>& fields);

    SceneObjectPool();

    /// Each is raised after the pool's own handling.
    Event<const Instance&> ActionOnCreate;
    Event<const Instance&> ActionOnGet;
    Event<const Instance&> ActionOnRelease;

    /// Without one, instances are empty objects.
    Ref<SceneObject> GetTemplate() const { return _template; }
    void SetTemplate(Ref<SceneObject> source) { _template = source; }
    std::string GetContainerName() const;
    void SetContainerName(const std::string& name);

    int GetCountAll() const { return _pool.GetCountAll(); }
    int GetCountActive() const { return _pool.GetCountActive(); }
    int GetCountInactive() const { return _pool.GetCountInactive(); }

    void Create() { _pool.Create(); }
    void Fill(int count) { _pool.Fill(count); }
    /// Creates one instance every `interval` seconds until there are `count` in all. The target never shrinks.
    void TemporalFill(int count, float interval);
    Instance Get() { return _pool.Get(); }
    std::vector<Instance> Get(int count) { return _pool.Get(count); }
    void Release(const Instance& element) { _pool.Release(element); }
    void Release(const std::vector<Instance>& elements) { _pool.Release(elements); }
    /// Destroys the instances that wait.
    void Clear();

protected:
    void WhenCreated() override;
    void EachFrame() override;

private:
    Instance CreateInstance();
    void OnCreate(const Instance& instance);
    void OnGet(const Instance& instance);
    void OnRelease(const Instance& instance);
    void Park(const Instance& instance);

    Ref<SceneObject> _template;
    Ref<SceneObject> _container;
    Pool<Instance> _pool;
    float _temporalFillInterval = 0;
    int _temporalFillTargetCount = 0;
    float _temporalFillTimer = 0;
};

/// On every pooled instance, so that it can return itself.
class SceneObjectPoolTag : public Component {
public:
    Ref<SceneObjectPool> Pool;

    void Release();
};

}
