#include "engine/core/Callback.h"

#include <atomic>

namespace Engine::Detail {

CallbackIdentity NewCallbackIdentity() {
    // No method pointer has this second word.
    static std::atomic<std::uintptr_t> serial = 0;
    return {++serial, UINTPTR_MAX};
}

}
