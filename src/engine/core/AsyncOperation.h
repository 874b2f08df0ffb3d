#pragma once

#include "engine/core/Event.h"

namespace Engine {

/// Work that ends in a later frame. Held by `std::shared_ptr`; a routine can `co_await` it.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return m_IsDone; }
    /// Calls back when the work is done, or at once if it is done already.
    void WhenDone(const Callback<>& callback);

    /// For whoever does the work.
    void Complete();

private:
    Event<> m_Completed;
    bool m_IsDone = false;
};

}
