/*
 * Checks that two kinds of incomplete flow content don't hold up the program: a flow file that
 * fails to parse, and a loading screen with nothing to play.
 */
#include "framework/flow/FlowManager.h"
#include "framework/flow/loading/AnimatedLoadingScreen.h"
#include "support/EngineTest.h"

namespace Kelto::Flow {

class FlowFilesTest : public Testing::EngineTest {};

TEST_F(FlowFilesTest, AFlowFileThatDoesNotReadIsNamedInTheLog) {
    // The name attribute has no value and the tag stays open, so the XML can't be parsed.
    WriteContent("resources/XML/Flow/Broken.xml", R"(<flow><view key="A" name=</flow>)");
    const FlowManager::FlowManagerXMLData data = FlowManager::Load(FlowManager::DefaultPath);
    EXPECT_EQ(TakeLog("XML/Flow/Broken"), 1);
    EXPECT_TRUE(data.Views.empty());
    EXPECT_TRUE(data.FlowActions.empty());
}

TEST_F(FlowFilesTest, AnAnimatedLoadingScreenWithoutItsClipsDoesNotWait) {
    const Ref<SceneObject> object = Build(R"(
        <Object name="Loading"><ClipPlayer /><AnimatedLoadingScreen minimumLoops="3" /></Object>)");
    const Ref<AnimatedLoadingScreen> screen = object->GetComponent<AnimatedLoadingScreen>();
    int shown = 0, hidden = 0;
    screen->Show(Unowned([&] { ++shown; }), {});
    Step();
    EXPECT_EQ(shown, 1);
    // minimumLoops asks for three loops, but without clips no loop can end, so hiding must not
    // wait for them.
    screen->Hide(Unowned([&] { ++hidden; }));
    Step(2);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(screen->IsBusy());
}

}
