#pragma once

#include "framework/foundation/Kelto.h"

#include <string>

namespace Kelto::KeltoNetwork::Hub {

/// The screen's shape as the hub and the network's telemetry name it.
class KeltoNetworkHardwareSettings {
public:
    /// The value names are the folder names of the hub's templates.
    enum class ePlayerAspect { None = 0, _4x3 = 1, _2x1 = 2, _16x9 = 3, _3x4 = 4, _1x2 = 5, _9x16 = 6 };

    static bool IsPortrait();
    static ePlayerAspect GetPlayerAspect();
    static std::string GetPlayerAspectName(ePlayerAspect aspect);
    /// The long side over the short one, cut to two decimals, by name: "16:9", "4:3", or "Others".
    static std::string GetAspectRatio();
};

}
