#pragma once

#include "framework/crosspromo/drawer/CrossPromoView.h"

namespace Doughvale {

/// The game's landing page: the network's own, which also stops its tune once it has closed.
class DoughvaleCrossPromoView : public CrossPromo::CrossPromoView {
public:
    void OnViewClosed() override;
};

}
