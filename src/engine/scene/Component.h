#pragma once

#include "engine/core/Routine.h"
#include "engine/reflection/Described.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

/// A piece of behaviour on a scene object. See docs/architecture.md for when each hook runs.
class Component : public Described {
public:
    static void Describe(Fields<Component>& fields);

    Component() = default;
    Component(const Component&) = delete;

    /// Not yet available in a constructor. It stays good to the end of the frame in which the component dies.
    SceneObject& GetObject() const { return *m_Object; }
    const std::string& GetName() const { return m_Object->GetName(); }
    std::string GetLogName() const override;

    bool IsEnabled() const { return m_IsEnabled; }
    void SetEnabled(bool isEnabled);
    /// Whether it is between its enabled and its disabled hook.
    bool IsActiveAndEnabled() const { return m_IsRunning; }

    /// Removes this component alone, at the end of the frame. `GetObject().Destroy()` removes the whole object.
    void DestroyComponent();
    void DestroyComponentNow();

    /// Runs the routine up to its first wait. It ends when this component is disabled or destroyed. On an inactive
    /// object nothing starts, and an error is logged. For `isHeld`, see `Routines::Start`.
    RoutineHandle StartRoutine(Routine routine, std::function<bool()> isHeld = {});
    void StopAllRoutines();

    template <class T>
    Ref<T> GetComponent() const {
        return m_Object->GetComponent<T>();
    }
    template <class T>
    Ref<T> GetComponentInChildren(eSearch search = eSearch::ACTIVE_ONLY) const {
        return m_Object->GetComponentInChildren<T>(search);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(eSearch search = eSearch::ACTIVE_ONLY) const {
        return m_Object->GetComponentsInChildren<T>(search);
    }
    template <class T>
    Ref<T> GetComponentInParent() const {
        return m_Object->GetComponentInParent<T>();
    }

protected:
    /// Once, when its object is first active, whether the component is enabled or not.
    virtual void WhenCreated() {}
    virtual void WhenEnabled() {}
    /// Once, before the first frame hook.
    virtual void WhenStarted() {}
    virtual void EachFixedStep() {}
    virtual void EachFrame() {}
    virtual void AfterFrame() {}
    virtual void WhenDisabled() {}
    /// Only for a component that was created. `Ref`s to the dying tree still hold.
    virtual void WhenDestroyed() {}

    virtual void WhenAppPaused(bool /*isPaused*/) {}
    virtual void WhenAppFocused(bool /*isFocused*/) {}
    virtual void WhenAppQuits() {}

    /// Its object, or one above it, has another parent.
    virtual void WhenParentChanged() {}
    /// Its object has gained, lost or reordered a direct child.
    virtual void WhenChildrenChanged() {}

    /// Frame hooks run by this number, lowest first, and then in the order of enabling.
    virtual int GetFrameOrder() const { return 0; }

private:
    friend class ObjectCopier;
    friend class SceneObject;
    friend class World;

    void RunHook(void (Component::*hook)());
    void CreateIfDue();
    void RefreshRunning();
    /// Returns false when it has run before.
    bool RunDestroyedHook();

    SceneObject* m_Object = nullptr;
    /// What this component's routines belong to: stopping them all is replacing it.
    std::unique_ptr<Tracked> m_RoutineOwner;
    int m_RunningIndex = -1;
    bool m_IsEnabled = true;
    bool m_IsCreated = false;
    bool m_IsStarted = false;
    bool m_IsRunning = false;
    bool m_IsDestroyed = false;
};

namespace Detail {

template <class T>
std::vector<Ref<T>> KeepOfType(const auto& components) {
    std::vector<Ref<T>> found;
    for (const auto& component : components)
        if (T* match = dynamic_cast<T*>(&*component)) found.emplace_back(match);
    return found;
}

std::vector<Component*> GetComponentsOfAllScenes(eSearch search);

}

/// Over every scene and the kept objects, in hierarchy order. Disabled components are found too.
template <class T>
std::vector<Ref<T>> FindComponents(eSearch search = eSearch::ACTIVE_ONLY) {
    return Detail::KeepOfType<T>(Detail::GetComponentsOfAllScenes(search));
}

template <class T>
Ref<T> FindComponent(eSearch search = eSearch::ACTIVE_ONLY) {
    const std::vector<Ref<T>> found = FindComponents<T>(search);
    return found.empty() ? nullptr : found.front();
}

template <class T>
Ref<T> SceneObject::AddComponent() {
    return static_cast<T&>(AddNew(std::make_unique<T>()));
}

template <class T>
Ref<T> SceneObject::GetComponent() const {
    for (const auto& component : m_Components)
        if (T* match = dynamic_cast<T*>(component.get())) return match;
    return {};
}

template <class T>
Ref<T> SceneObject::GetOrAddComponent() {
    const Ref<T> existing = GetComponent<T>();
    return existing ? existing : AddComponent<T>();
}

template <class T>
std::vector<Ref<T>> SceneObject::GetComponents() const {
    return Detail::KeepOfType<T>(m_Components);
}

template <class T>
Ref<T> SceneObject::GetComponentInChildren(eSearch search) const {
    const std::vector<Ref<T>> found = GetComponentsInChildren<T>(search);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<Ref<T>> SceneObject::GetComponentsInChildren(eSearch search) const {
    std::vector<Component*> components;
    CollectComponents(components, search);
    return Detail::KeepOfType<T>(components);
}

template <class T>
Ref<T> SceneObject::GetComponentInParent() const {
    const Ref<T> own = GetComponent<T>();
    return own || !m_Parent ? own : m_Parent->GetComponentInParent<T>();
}

}
