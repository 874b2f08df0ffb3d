#pragma once

#include "engine/core/TypeName.h"
#include "framework/foundation/patterns/SubjectObserver.h"

namespace Kelto {

/// What every `SingletonComponent` shares. Register a singleton with `REGISTER_TYPE(Mine, SingletonComponentBase)`.
class SingletonComponentBase : public SubjectObserver {
protected:
    /// The active object of that name, or else a new one.
    static Ref<SceneObject> FindOrCreateObject(const std::string& name);

    /// A subclass that overrides any of these four calls it too.
    void WhenCreated() override;
    void WhenDestroyed() override;
    virtual void Initialize() = 0;
    virtual void Clear() = 0;
};

/// Base of a component that exists once. First use finds or creates it, on an object that is named after its class
/// and outlives every scene. The one created last is the instance.
template <class T>
class SingletonComponent : public SingletonComponentBase {
public:
    static Ref<T> Instance() {
        PrewarmInstance();
        return static_cast<T*>(s_instance.Get());
    }

    static bool IsInstanceNull() { return !s_instance; }

    static void PrewarmInstance() {
        if (IsInstanceNull()) CreateInstance();
    }

protected:
    void Initialize() override { s_instance = this; }

    void Clear() override {
        if (s_instance == this) s_instance = nullptr;
    }

private:
    static void CreateInstance() {
        const Ref<SceneObject> object = FindOrCreateObject(SimpleTypeName(typeid(T)));
        s_instance = object->GetOrAddComponent<T>();
        object->KeepAcrossScenes();
    }

    static inline Ref<SingletonComponent> s_instance;
};

}
