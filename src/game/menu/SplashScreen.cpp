#include "game/menu/SplashScreen.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/StartHooks.h"
#include "engine/video/VideoFile.h"
#include "framework/flow/FlowManager.h"

namespace Doughvale {

REGISTER_TYPE(SplashScreen, View);

namespace {

// Every launch goes on from the title to the intro videos. Loading the video libraries takes tens of milliseconds, more
// from a cold disk: in the frame that opens the first video it would hold that frame up, and before the first picture
// it would hold the title up. So they load on a thread of their own once the title is on the screen: the first frame's
// picture is shown by the time the second frame begins.
void LoadVideoLibrariesBehindTitle() {
    Engine::FrameLoop::Append(Engine::ePhase::INPUT, typeid(SplashScreen),
                              Engine::Unowned([runs = std::make_shared<int>(0)] {
                                  if (++*runs < 2) return;
                                  Engine::VideoFile::LoadLibrariesAhead();
                                  Engine::FrameLoop::Remove(Engine::ePhase::INPUT, typeid(SplashScreen));
                              }));
}

}

REGISTER_HOOK(AFTER_FIRST_SCENE, LoadVideoLibrariesBehindTitle);

void SplashScreen::EachFrame() {
    if (m_HasMovedOn || FlowManager::IsInstanceNull() || FlowManager::Instance()->IsBusy()) return;
    if (GetState() != ViewStateId::Opened) return;
    // The same title has been up since start-up's first picture: its time counts from there.
    if (Time::Real() < TITLE_SECONDS) return;
    m_HasMovedOn = FlowManager::Instance()->TriggerAction(INTRO_VIDEOS);
}

}
