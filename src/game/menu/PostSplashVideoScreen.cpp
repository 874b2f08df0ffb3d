#include "game/menu/PostSplashVideoScreen.h"

#include "framework/crosspromo/drawer/CrossPromoDrawer.h"
#include "framework/flow/FlowManager.h"

namespace Doughvale {

REGISTER_TYPE(PostSplashVideoScreen, View);

void PostSplashVideoScreen::EachFrame() {
    if (m_HasMovedOn || FlowManager::IsInstanceNull() || FlowManager::Instance()->IsBusy()) return;
    if (GetState() != ViewStateId::Opened) return;
    m_OpenedSeconds += Time::Delta();
    if (m_OpenedSeconds < TITLE_SECONDS) return;
    // The landing page only comes when its drawer is there already: nothing waits for the network.
    const bool hasDrawer = !CrossPromo::CrossPromoDrawer::IsInstanceNull() && CrossPromo::CrossPromoDrawer::IsReady();
    m_HasMovedOn = FlowManager::Instance()->TriggerAction(hasDrawer ? LANDING_PAGE : NEXT_STEP);
}

}
