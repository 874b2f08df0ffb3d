/*
 * Turns the runtime's type names into readable ones, falling back on the raw name when demangling
 * fails.
 */
#include "engine/core/TypeName.h"

#include "engine/core/Strings.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

std::string FullTypeName(std::type_index type) {
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return Strings::Replace(Strings::Replace(name ? name.get() : type.name(), "(anonymous namespace)::", ""),
                            "::", ".");
}

std::string SimpleTypeName(std::type_index type) {
    std::string name = FullTypeName(type);
    // Template arguments go first, since they may hold dots: "A.B<C.D>" becomes "A.B", then "B".
    name = name.substr(0, name.find('<'));
    return name.substr(name.rfind('.') + 1);
}

}
