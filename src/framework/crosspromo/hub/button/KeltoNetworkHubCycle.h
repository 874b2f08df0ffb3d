#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::KeltoNetwork::Hub {

/// How a list of promoted apps keeps its position: not at all, one step on at every read, or from where the last
/// run left it.
class KeltoNetworkHubCycle {
public:
    enum class eType { NoCycle = 0, SessionCycle = 1, ResumeCycle = 2 };

    /// By value name, exact case; NoCycle for any other text.
    static eType CycleType(std::string_view name) {
        if (name == "SessionCycle") return eType::SessionCycle;
        if (name == "ResumeCycle") return eType::ResumeCycle;
        return eType::NoCycle;
    }
};

}
