#pragma once

#include "engine/core/Tracked.h"

#include <cstddef>
#include <functional>
#include <type_traits>

namespace Engine {

namespace Detail {

[[noreturn]] void ThrowMissingObject(const char* accessor, bool wasDestroyed);
[[noreturn]] void ThrowNotTracked();

template <class T>
Handle HandleOf(T* target) {
    if (!target) return {};
    if constexpr (std::is_base_of_v<Tracked, T>) {
        return static_cast<const Tracked*>(target)->GetHandle();
    } else {
        const auto* tracked = dynamic_cast<const Tracked*>(target);
        if (!tracked) ThrowNotTracked();
        return tracked->GetHandle();
    }
}

}

/// A checked, non-owning handle to a `Tracked` object, or to an interface that one implements.
///
/// It reads as empty (false, equal to nullptr) once its target is destroyed, and throws `MissingObjectError` when
/// dereferenced then. Two `Ref`s compare and hash by identity, which outlasts the target.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(U* target) : m_Target(target), m_Handle(Detail::HandleOf(target)) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(U& target) : Ref(&target) {}

    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) : m_Target(other.Get()), m_Handle(other.GetHandle()) {}

    /// The target or null, for use within the current call only.
    T* Get() const { return m_Handle.IsAlive() ? m_Target : nullptr; }

    T* operator->() const {
        if (!m_Handle.IsAlive()) Detail::ThrowMissingObject(__PRETTY_FUNCTION__, !m_Handle.IsNull());
        return m_Target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return m_Handle.IsAlive(); }

    /// The same target as another class or interface; empty when it is not one.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    Handle GetHandle() const { return m_Handle; }

    bool operator==(std::nullptr_t) const { return !m_Handle.IsAlive(); }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return m_Handle == other.GetHandle();
    }
    template <class U>
    bool operator==(U* other) const {
        return other ? m_Handle == Detail::HandleOf(other) : !m_Handle.IsAlive();
    }

private:
    T* m_Target = nullptr;
    Handle m_Handle;
};

template <class T>
Ref(T*) -> Ref<T>;

}

template <class T>
struct std::hash<Engine::Ref<T>> {
    std::size_t operator()(const Engine::Ref<T>& ref) const { return ref.GetHandle().GetId(); }
};
