#include "game/menu/PostSplashVideoScreen.h"

#include "framework/flow/FlowManager.h"

namespace Doughvale {

REGISTER_TYPE(PostSplashVideoScreen, View);

void PostSplashVideoScreen::EachFrame() {
    if (m_HasMovedOn || FlowManager::IsInstanceNull() || FlowManager::Instance()->IsBusy()) return;
    if (GetState() != ViewStateId::Opened) return;
    m_OpenedSeconds += Time::Delta();
    if (m_OpenedSeconds < TITLE_SECONDS) return;
    m_HasMovedOn = FlowManager::Instance()->TriggerAction(NEXT_STEP);
}

}
