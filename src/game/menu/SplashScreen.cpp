#include "game/menu/SplashScreen.h"

#include "framework/flow/FlowManager.h"

namespace Doughvale {

REGISTER_TYPE(SplashScreen, View);

void SplashScreen::EachFrame() {
    if (m_HasMovedOn || FlowManager::IsInstanceNull() || FlowManager::Instance()->IsBusy()) return;
    if (GetState() != ViewStateId::Opened) return;
    // The same title has been up since start-up's first picture: its time counts from there.
    if (Time::Real() < TITLE_SECONDS) return;
    m_HasMovedOn = FlowManager::Instance()->TriggerAction(INTRO_VIDEOS);
}

}
