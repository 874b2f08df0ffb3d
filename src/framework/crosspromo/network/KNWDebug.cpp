/*
 * Registers the two debug-menu components and wires up the first. WhenCreated hides the menu and
 * attaches the button's handler, and WhenDestroyed detaches it. Both references are optional, so
 * each is tested before use.
 */
#include "framework/crosspromo/network/KNWDebug.h"

#include "framework/ads/debugging/AdvertisementConsole.h"
#include "framework/ui/components/buttons/UIButton.h"

namespace Kelto::KeltoNetwork {

REGISTER_TYPE(KNWDebug, Component);
REGISTER_TYPE(KNCloudStorageDebugButtons, Component);

void KNWDebug::Describe(Fields<KNWDebug>& fields) {
    fields.Optional("menu", &KNWDebug::m_Menu);
    fields.Optional("adConsoleButton", &KNWDebug::m_AdConsoleButton);
}

void KNWDebug::WhenCreated() {
    if (m_Menu) m_Menu->SetActive(false);
    if (m_AdConsoleButton) m_AdConsoleButton->ButtonFiredResponse.Add(this, &KNWDebug::OnAdConsoleButtonFired);
}

void KNWDebug::WhenDestroyed() {
    // Left attached, the handler would refer to a component that is gone.
    if (m_AdConsoleButton) m_AdConsoleButton->ButtonFiredResponse.Remove(this, &KNWDebug::OnAdConsoleButtonFired);
}

void KNWDebug::OnAdConsoleButtonFired() { Advertising::AdvertisementConsole::SetToggleButtonVisibility(true); }

}
