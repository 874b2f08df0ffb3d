#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::KeltoNetwork::Hub {

/// How a list of promoted apps keeps its position: not at all, for the rest of the run, or across runs.
class KeltoNetworkHubCycle {
public:
    enum class eType { NoCycle = 0, SessionCycle = 1, ResumeCycle = 2 };

    /// By value name in any letter case, or by number; NoCycle for anything else.
    static eType CycleType(std::string_view type);
};

}
