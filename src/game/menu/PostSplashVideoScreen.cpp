#include "game/menu/PostSplashVideoScreen.h"

#include "framework/crosspromo/drawer/CrossPromoDrawer.h"
#include "framework/flow/FlowManager.h"
#include "game/presentation/screen/ScreenFitting.h"

namespace Doughvale {

REGISTER_TYPE(PostSplashVideoScreen, View);

void PostSplashVideoScreen::EachFrame() {
    if (m_HasMovedOn || FlowManager::IsInstanceNull() || FlowManager::Instance()->IsBusy()) return;
    if (GetState() != ViewStateId::Opened) return;
    // The update offer comes over the title, which goes on once it has closed; the drawer may get ready meanwhile.
    if (!std::exchange(m_HasAskedForUpdates, true) && FlowManager::Instance()->TriggerAction(UPDATES)) return;
    m_WaitedSeconds += Time::Delta();
    // The landing page comes when its drawer is ready. A drawer that has started waits a little for its document;
    // without one (offline, or the network switched off) nothing waits.
    using CrossPromo::CrossPromoDrawer;
    const bool hasDrawer = !CrossPromoDrawer::IsInstanceNull();
    if (hasDrawer && !CrossPromoDrawer::IsReady() && m_WaitedSeconds < DRAWER_WAIT_SECONDS) return;
    // The camera behind everything goes back to black, whatever the screens before the title left on it.
    Kelto::Baking::BackgroundColorCameraManager::ChangeCameraColor(Color::Black());
    m_HasMovedOn =
        FlowManager::Instance()->TriggerAction(hasDrawer && CrossPromoDrawer::IsReady() ? LANDING_PAGE : NEXT_STEP);
}

}
