#pragma once

#include "framework/flow/FlowManager.h"
#include "support/EngineTest.h"

namespace Testing {

/// The whole program, started through the real "Initialization" scene, for tests that open views.
/// Settings and content are changed before `Boot`.
class FlowTest : public ManualEngineTest {
public:
    /// Runs start-up, and ends on an empty first view with the key "SPLASH". `flow` is a `<flow>` document whose views
    /// and actions join the game's, and win over them.
    void Boot(std::string_view flow = "<flow />");
    /// The same, but on the game's own first screens: the title, then the intro videos, passed as a child passes
    /// them (`PassTheIntroVideos`). Ends on the title that follows them, or on whatever came after it.
    void BootGame();
    /// The title leads to the maker's intro video and the game's. A first launch lets nothing skip them, so the child
    /// waits them out; a later one lets a tap on the picture bring up the skip button, which the child then taps.
    /// Returns once neither the title before them nor one of them is up; at once on a flow whose first view is
    /// another. `SkippedVideos` counts the skips.
    void PassTheIntroVideos();
    int SkippedVideos = 0;
    /// One whole run of the program, as the engine tests have it, whose body begins once the intro videos are passed.
    void RunLaunch(const std::function<void()>& body);

    /// Writes a scene of one object, which has this name and holds `content`.
    void WriteViewScene(const std::string& name, std::string_view content = "<View />");

    /// Triggers the action, which must be accepted, and waits until the flow is free. Gives the view then on top.
    Engine::Ref<Kelto::View> Go(const std::string& action, const Kelto::FlowParameters& parameters = {});
    /// The same for any view scene, whether the flow describes it or not.
    Engine::Ref<Kelto::View> OpenScene(const std::string& name, const Kelto::FlowParameters& parameters = {},
                                       bool asPopup = false);
    void WaitForFlow();
    /// The first arrival on the menu of an installation shows the new desserts' card: taps its button, as a child
    /// does, and waits for the desserts to reach their stations. Nothing when no card comes.
    void PassTheNewDessertsCard();

    static Engine::Ref<Kelto::FlowManager> GetFlow() { return Kelto::FlowManager::Instance(); }
    /// Empty when no view is stacked.
    static std::string GetViewKey();

protected:
    FlowTest();

private:
    void StartFlow();
};

}
