#pragma once

#include "engine/core/Ref.h"

#include <array>
#include <cstring>
#include <functional>
#include <utility>

namespace Engine {

namespace Detail {

/// What makes two callbacks of one owner the same: the method or function, or a serial number for a lambda.
using CallbackIdentity = std::array<std::uintptr_t, 2>;

CallbackIdentity NewCallbackIdentity();

template <class F>
CallbackIdentity IdentityOf(F pointer) {
    static_assert(sizeof(F) <= sizeof(CallbackIdentity));
    CallbackIdentity identity{};
    std::memcpy(identity.data(), &pointer, sizeof(F));
    return identity;
}

}

/// Marks a capturing lambda whose captures are known to outlive it, as in a test or a process-wide service.
template <class F>
struct Unowned {
    explicit Unowned(F function) : Function(std::move(function)) {}

    F Function;
};

template <class Signature = void()>
class Callback;

/// A stored function that names its owner, and counts as empty once the owner is gone.
///
///     {this, &Steam::OnCooled}        a method; equal to any other callback of that owner and method
///     {this, [this] { Fade(2); }}     a lambda; equal only to its own copies
///     &OnCooled                       a function, or a lambda that captures nothing
///
/// Calling an empty callback does nothing and gives a default value.
template <class R, class... Args>
class Callback<R(Args...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class F>
        requires(std::is_invocable_r_v<R, F&, Args...> && !std::is_member_pointer_v<F> &&
                 (std::is_pointer_v<F> || std::is_empty_v<F>))
    Callback(F function) : m_Function(function) {
        if constexpr (std::is_pointer_v<F>)
            m_Identity = Detail::IdentityOf(function);
        else
            m_Identity = Detail::NewCallbackIdentity();
    }

    template <class F>
        requires std::is_invocable_r_v<R, F&, Args...>
    Callback(Unowned<F> unowned) : m_Function(std::move(unowned.Function)), m_Identity(Detail::NewCallbackIdentity()) {}

    template <class T, class F>
    Callback(T* owner, F function) : m_Owner(Detail::HandleOf(owner)) {
        if (!owner) return;
        if constexpr (std::is_member_function_pointer_v<F>) {
            m_Identity = Detail::IdentityOf(function);
            m_Function = [owner, function](Args... args) -> R {
                return static_cast<R>((owner->*function)(std::forward<Args>(args)...));
            };
        } else {
            m_Identity = Detail::NewCallbackIdentity();
            m_Function = std::move(function);
        }
    }

    template <class T, class F>
    Callback(const Ref<T>& owner, F function) : Callback(owner.Get(), std::move(function)) {}

    explicit operator bool() const { return m_Function && !HasLostOwner(); }
    bool HasLostOwner() const { return !m_Owner.IsNull() && !m_Owner.IsAlive(); }
    Handle GetOwner() const { return m_Owner; }

    R operator()(Args... args) const {
        if (!*this) return R();
        // A copy runs, because the function may well replace this very callback.
        return std::function(m_Function)(std::forward<Args>(args)...);
    }

    bool operator==(const Callback& other) const { return m_Owner == other.m_Owner && m_Identity == other.m_Identity; }

private:
    std::function<R(Args...)> m_Function;
    Handle m_Owner;
    Detail::CallbackIdentity m_Identity{};
};

}
