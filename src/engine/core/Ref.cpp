#include "engine/core/Ref.h"

#include "engine/core/Errors.h"

#include <fmt/format.h>

namespace Engine::Detail {

void ThrowMissingObject(const char* accessor, bool wasDestroyed) {
    // The accessor's signature ends in "T = Name]", and names even a type that is incomplete there.
    std::string_view type = accessor;
    if (const size_t start = type.rfind("T = "); start != std::string_view::npos)
        type = type.substr(start + 4, type.size() - start - 5);
    throw MissingObjectError(fmt::format("Ref<{}> {}", type, wasDestroyed ? "outlived its target" : "is not set"));
}

void ThrowNotTracked() { throw InvalidOperationError("Only a class derived from Tracked can be held by a Ref"); }

}
