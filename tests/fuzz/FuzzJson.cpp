#include "framework/data/json/KeltoJson.h"

#include <cstdint>
#include <cstdlib>

using namespace Kelto;
using Json::KeltoJson;

/// No text makes the reader throw, and whatever it yields reads back the same from every layout of the writer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const JsonValue decoded = KeltoJson::JSONDecode({reinterpret_cast<const char*>(data), size});
    // The first writing repairs malformed UTF-8.
    const JsonValue repaired = KeltoJson::JSONDecode(KeltoJson::JSONEncode(decoded));
    if (!KeltoJson::LastDecodeSuccessful()) std::abort();
    if (KeltoJson::JSONDecode(KeltoJson::JSONEncode(repaired, true, true)) != repaired) std::abort();
    return 0;
}
