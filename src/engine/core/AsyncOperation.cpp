/*
 * Keeps callbacks until the work completes, then calls them.
 */
#include "engine/core/AsyncOperation.h"

#include "engine/core/Log.h"

namespace Engine {

void AsyncOperation::WhenDone(const Callback<>& callback) {
    if (m_IsDone)
        callback();
    else
        m_Completed.Add(callback);
}

void AsyncOperation::Complete() {
    // Set first, so that a callback which calls WhenDone again is answered at once.
    m_IsDone = true;
    const Event<> completed = std::exchange(m_Completed, {});
    for (const Callback<>& callback : completed.GetHandlers())
        Guarded("Completion callback", callback);
}

}
