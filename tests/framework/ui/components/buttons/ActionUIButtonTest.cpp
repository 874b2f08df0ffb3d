/*
 * Boots a flow with one action and taps two ActionUIButtons, showing that the one with a key moves
 * the flow to the action's view.
 */
#include "framework/ui/components/buttons/ActionUIButton.h"

#include "framework/presentation/cameras/CameraManager.h"
#include "support/FlowTest.h"

namespace Testing {
namespace {

using namespace Kelto;

class ActionUIButtonTest : public FlowTest {};

TEST_F(ActionUIButtonTest, FiringTriggersItsActionAndAnEmptyKeyTriggersNothing) {
    WriteViewScene("Pantry");
    Boot(R"(<flow><view key="PANTRY" name="Pantry" /><action key="OPEN_PANTRY" view="PANTRY" /></flow>)");
    const auto idle = Build(R"(<Object><BoxCollider size="100 100 1" /><ActionUIButton /></Object>)");
    const auto door = Build(R"(<Object position="300 0 0"><BoxCollider size="100 100 1" />
        <ActionUIButton actionKey="OPEN_PANTRY" /></Object>)");
    Step();
    // The button without a key is tapped first, while the flow is still on SPLASH, so a view
    // change here could not be confused with the work of the other button.
    Tap({0, 0});
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "SPLASH");
    Tap({300, 0});
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "PANTRY");
    (void)idle;
    (void)door;
}

}
}
