#include "engine/core/Errors.h"
#include "engine/core/StrictJson.h"

#include <cstdint>
#include <cstdlib>

using Engine::StrictJson;

/// Any text is either read or refused with a format error, and what was read writes out as text that reads back the
/// same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<StrictJson> read = StrictJson::TryParse({reinterpret_cast<const char*>(data), size});
    if (!read) return 0;
    const std::string written = read->ToString();
    const std::optional<StrictJson> again = StrictJson::TryParse(written);
    if (!again || again->ToString() != written) std::abort();
    return 0;
}
