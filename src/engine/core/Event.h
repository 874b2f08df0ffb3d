#pragma once

#include "engine/core/Callback.h"

#include <algorithm>
#include <vector>

namespace Engine {

/// A list of callbacks, raised by calling it. A raise walks a snapshot, skips callbacks whose owner is gone, and lets
/// an error through to whoever raised it. Copying an event copies its list.
template <class... Args>
class Event {
public:
    using Handler = Callback<void(Args...)>;

    /// Appends; a callback added twice is called twice.
    void Add(Handler handler) {
        std::erase_if(m_Handlers, [](const Handler& other) { return !other; });
        if (handler) m_Handlers.push_back(std::move(handler));
    }
    template <class Owner, class F>
    void Add(const Owner& owner, F function) {
        Add(Handler(owner, std::move(function)));
    }

    /// Removes, then adds.
    void AddOnce(const Handler& handler) {
        Remove(handler);
        Add(handler);
    }
    template <class Owner, class F>
    void AddOnce(const Owner& owner, F method) {
        AddOnce(Handler(owner, method));
    }

    /// Removes the last occurrence, if there is one.
    void Remove(const Handler& handler) {
        const auto found = std::find(m_Handlers.rbegin(), m_Handlers.rend(), handler);
        if (found != m_Handlers.rend()) m_Handlers.erase(std::next(found).base());
    }
    template <class Owner, class F>
    void Remove(const Owner& owner, F method) {
        Remove(Handler(owner, method));
    }

    void RemoveAllOf(const Tracked* owner) {
        std::erase_if(m_Handlers, [&](const Handler& handler) { return handler.GetOwner() == owner->GetHandle(); });
    }
    void Clear() { m_Handlers.clear(); }

    bool Contains(const Handler& handler) const {
        return std::find(m_Handlers.begin(), m_Handlers.end(), handler) != m_Handlers.end();
    }
    bool IsEmpty() const {
        return std::all_of(m_Handlers.begin(), m_Handlers.end(), [](const Handler& handler) { return !handler; });
    }
    const std::vector<Handler>& GetHandlers() const { return m_Handlers; }

    void operator()(Args... args) const {
        if (m_Handlers.empty()) return;
        for (const Handler& handler : std::vector(m_Handlers))
            handler(args...);
    }

private:
    std::vector<Handler> m_Handlers;
};

}
