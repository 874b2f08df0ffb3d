#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::KeltoNetwork::Hub {

/// The kinds of tappable things in the hub, as its telemetry names them in "cross_promo_type".
struct TappableHubAsset {
    enum class eType { None = 0, Img = 1, Ico = 2, Vid = 3, Scr = 4, Ban = 5, Log = 6 };
};

ENUM_NAMES(TappableHubAsset::eType, None, Img, Ico, Vid, Scr, Ban, Log)

}
