/*
 * Checks which input system stays on as systems are registered, activated and removed through the
 * static InputSystemHandler. Fake components stand in for real systems and only record in a flag
 * whether they were last switched on or off. Each test registers a default first, puts others on
 * top of it, then compares the flags and the handler's state. Ids are the object names, so the
 * names given to Make are also the keys that the later string calls use.
 */
#include "framework/ui/views/InputSystemHandler.h"

#include "support/EngineTest.h"

namespace Kelto::UI {

namespace {

class FakeSystem : public Component, public IInputSystemController {
public:
    std::string GetId() const override { return GetName(); }
    void DisableInputSystem() override { IsOn = false; }
    void EnableInputSystem() override { IsOn = true; }

    // Starts true, so a false seen in a test proves that the handler called DisableInputSystem on
    // this system.
    bool IsOn = true;
};

}

class InputSystemHandlerTest : public Testing::EngineTest {
protected:
    static Ref<FakeSystem> Make(const std::string& name) {
        return SceneObject::Create(name)->AddComponent<FakeSystem>();
    }
    static Ref<IInputSystemController> AsController(const Ref<FakeSystem>& system) { return system; }
};

TEST_F(InputSystemHandlerTest, TheTopSystemAloneIsOnAndLeavingHandsBackToTheOneBelowOrTheDefault) {
    const auto base = Make("Default"), menu = Make("Menu"), popup = Make("Popup");
    InputSystemHandler::RegisterDefaultSystem(AsController(base));
    InputSystemHandler::RegisterSystem(AsController(menu), true);
    InputSystemHandler::RegisterSystem(AsController(popup), true);
    EXPECT_TRUE(popup->IsOn);
    EXPECT_FALSE(menu->IsOn);
    EXPECT_FALSE(base->IsOn);

    InputSystemHandler::ActivateSystem("Popup");
    EXPECT_EQ(InputSystemHandler::GetStack(), (std::vector<std::string>{"Default", "Menu", "Popup"}))
        << "the top is not pushed twice";

    // Leaving goes down one entry at a time: from Default, Menu, Popup the first call turns Menu
    // on, and only the second reaches Default.
    InputSystemHandler::DeregisterSystem(AsController(popup));
    EXPECT_TRUE(menu->IsOn);
    InputSystemHandler::DeregisterSystem(AsController(menu));
    EXPECT_TRUE(base->IsOn);
    EXPECT_EQ(InputSystemHandler::GetCurrentSystemId(), "Default");

    // A second default, or one under a taken id, changes nothing.
    const auto other = Make("Other");
    InputSystemHandler::RegisterDefaultSystem(AsController(other));
    EXPECT_FALSE(InputSystemHandler::IsRegistered("Other"));
}

TEST_F(InputSystemHandlerTest, StaleIdsUnderTheTopAreSkippedSoThatSomethingStaysOn) {
    const auto base = Make("Default"), a = Make("A"), b = Make("B"), c = Make("C");
    InputSystemHandler::RegisterDefaultSystem(AsController(base));
    for (const auto& system : {a, b, c})
        InputSystemHandler::RegisterSystem(AsController(system), true);
    // A and B leave while C is on top; their ids stay in the stack below it.
    InputSystemHandler::DeregisterSystem("A");
    InputSystemHandler::DeregisterSystem("B");
    EXPECT_TRUE(c->IsOn);

    // The stack is Default, A, B, C, with A and B no longer registered, so removing C has to pass
    // two dead ids before it finds Default.
    InputSystemHandler::DeregisterSystem("C");
    EXPECT_TRUE(base->IsOn) << "the stale ids are passed over";
    EXPECT_EQ(InputSystemHandler::GetStack(), std::vector<std::string>{"Default"});

    // The same skip is needed when the top is deactivated instead of deregistered: D leaves from
    // under E, so the handler must go past D's id to Default.
    InputSystemHandler::RegisterSystem(AsController(Make("D")), true);
    InputSystemHandler::RegisterSystem(AsController(Make("E")), true);
    InputSystemHandler::DeregisterSystem("D");
    InputSystemHandler::DeactivateCurrentSystem();
    EXPECT_TRUE(base->IsOn);
    EXPECT_EQ(InputSystemHandler::GetStack(), std::vector<std::string>{"Default"});
}

TEST_F(InputSystemHandlerTest, AControllerRefusedForATakenNameLeavesTheLiveOneAlone) {
    const auto base = Make("Default"), live = Make("Shared"), late = Make("Shared");
    InputSystemHandler::RegisterDefaultSystem(AsController(base));
    InputSystemHandler::RegisterSystem(AsController(live), true);
    InputSystemHandler::RegisterSystem(AsController(late), true);
    EXPECT_EQ(TakeLog("Attempting to register the existing ID, Shared"), 1);

    // live and late share one id, so the handler has to compare the controller itself. Going by
    // the id alone would drop live, which is the one registered.
    InputSystemHandler::DeregisterSystem(AsController(late));
    EXPECT_TRUE(InputSystemHandler::IsRegistered("Shared"));
    EXPECT_TRUE(live->IsOn);
    EXPECT_FALSE(base->IsOn);
}

}
