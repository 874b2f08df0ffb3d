#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::UI::Components {

/// Shows its object only while the internet is reachable.
class ToggleInternet : public Component {
public:
    static void Describe(Fields<ToggleInternet>& fields);

    void OnNetworkReachabilityChanged(bool isReachable) { GetObject().SetActive(isReachable); }

protected:
    void WhenCreated() override;
};

}
