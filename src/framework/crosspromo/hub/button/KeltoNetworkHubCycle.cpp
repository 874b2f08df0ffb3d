#include "framework/crosspromo/hub/button/KeltoNetworkHubCycle.h"

#include "engine/core/Strings.h"

namespace Kelto::KeltoNetwork::Hub {

KeltoNetworkHubCycle::eType KeltoNetworkHubCycle::CycleType(std::string_view type) {
    static constexpr std::pair<const char*, eType> names[] = {
        {"NoCycle", eType::NoCycle}, {"SessionCycle", eType::SessionCycle}, {"ResumeCycle", eType::ResumeCycle}};
    for (const auto& [name, value] : names)
        if (Strings::EqualsIgnoreCase(type, name)) return value;
    if (const auto number = Strings::ParseInt(Strings::Trim(type)); number && *number >= 0 && *number <= 2)
        return static_cast<eType>(*number);
    return eType::NoCycle;
}

}
