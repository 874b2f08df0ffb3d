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
    // The landing page comes when its drawer is ready. A drawer that has started waits a little for its document;
    // without one (offline, or the network switched off) nothing waits.
    using CrossPromo::CrossPromoDrawer;
    const bool hasDrawer = !CrossPromoDrawer::IsInstanceNull();
    if (hasDrawer && !CrossPromoDrawer::IsReady() && m_OpenedSeconds < TITLE_SECONDS + DRAWER_WAIT_SECONDS) return;
    m_HasMovedOn =
        FlowManager::Instance()->TriggerAction(hasDrawer && CrossPromoDrawer::IsReady() ? LANDING_PAGE : NEXT_STEP);
}

}
