#pragma once

#include "engine/platform/Application.h"
#include "framework/crosspromo/hub/KeltoNetworkHubAdService.h"
#include "framework/crosspromo/hub/KeltoNetworkHubWrapper.h"
#include "support/FlowTest.h"
#include "support/Online.h"

namespace Kelto::KeltoNetwork::Hub {

/// The game against the local servers with the maker's network on, played by touch from its menu. A test serves
/// the network itself (`Servers.ServeNetwork`), with the documents it wants, before it boots.
class HubGameTest : public Testing::FlowTest {
protected:
    void TearDown() override {
        KeltoNetworkHubAdService::Reset();
        KeltoNetworkHubWrapper::HubTrigger = eHubTrigger::NONE;
        FlowTest::TearDown();
    }

    static std::string ProgramFolder() { return Engine::Application::GetProgramFolder().string(); }

    /// Boots, passing the landing page by its play button when it shows, to the main menu.
    void BootToTheMenu() {
        // A player who has seen the new desserts' card, as the save manager's document can say, so that the menu's
        // arrival is the landing page's.
        WriteContent("resources/Configs/SaveManager_GooglePlay.json",
                     R"({"SaveManagerOverrides": {"NEW_DESSERTS_POPUP_SHOWN": 1}})");
        BootGame();
        ASSERT_TRUE(StepUntilReal([] { return GetViewKey() == "LANDING_PAGE" || GetViewKey() == "MAIN_MENU"; }, 30));
        if (GetViewKey() == "LANDING_PAGE") {
            const Ref<SceneObject> play = SceneObject::Find("LandingPage/Play");
            ASSERT_TRUE(play);
            Tap(Vector2(play->GetPosition()));
            WaitForFlow();
        }
        ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }, 10)) << "on " << GetViewKey();
    }

    Testing::Online Servers{*this};
};

}
