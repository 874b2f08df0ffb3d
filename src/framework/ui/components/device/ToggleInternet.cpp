/*
 * Ties the active state of an object to the reachability of the internet, at creation and at each
 * reported change.
 */
#include "framework/ui/components/device/ToggleInternet.h"

#include "framework/foundation/network/KeltoInternetReachability.h"

namespace Kelto::UI::Components {

REGISTER_TYPE(ToggleInternet, Component);

void ToggleInternet::Describe(Fields<ToggleInternet>&) {}

void ToggleInternet::WhenCreated() {
    if (KeltoInternetReachability::IsInstanceNull()) return;
    const Ref<KeltoInternetReachability> reachability = KeltoInternetReachability::Instance();
    reachability->ReachabilityChanged.Add(this, &ToggleInternet::OnNetworkReachabilityChanged);
    // The event tells of changes only, so the current state is applied by hand.
    OnNetworkReachabilityChanged(reachability->IsInternetReachable());
}

}
