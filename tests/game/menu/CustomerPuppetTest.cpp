#include "engine/resources/Resources.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/menu/mainmenu/MainMenuPuppet.h"
#include "support/EngineTest.h"

namespace Doughvale::MainMenu {

namespace {

class CustomerPuppetTest : public Testing::EngineTest {
protected:
    Ref<MainMenuPuppet> Load(const std::string& customer, const std::string& idle) {
        const Ref<SceneObject> made = Instantiate(
            Resources::Load<SceneObject>(fmt::format("Prefabs/MainMenu/Puppets/{}CustomerPuppet", customer)));
        made->SetPosition({0, -300, 0});
        const Ref<MainMenuPuppet> puppet = made->GetComponent<MainMenuPuppet>();
        puppet->Initialize(customer, idle);
        return puppet;
    }

    static std::string EyesOf(const Ref<MainMenuPuppet>& puppet) {
        return puppet->GetObject().FindChild("Root/Body/Head/Eyes")->GetComponent<KeltoSprite>()->GetCurrentSprite();
    }

    static float ArmOf(const Ref<MainMenuPuppet>& puppet) {
        return puppet->GetObject().FindChild("Root/Body/ArmLeft")->GetLocalEulerAngles().z;
    }
};

/// Every customer idles, blinks within its idle time, and holds the clips that the menu and the eating steps ask for.
TEST_F(CustomerPuppetTest, EveryCustomerBreathesBlinksAndHasItsReactions) {
    for (const char* customer : {"Burrick", "Clovette", "Fennolet", "Mallowby", "Nimbrel", "Puddlo"}) {
        const Ref<MainMenuPuppet> puppet = Load(customer, MainMenuPuppet::IDLE_ANIMATION);
        // A blink plus one to three rounds of the idle.
        EXPECT_GE(puppet->GetIdleTime(), 2.4f + 0.3f) << customer;
        EXPECT_LE(puppet->GetIdleTime(), 3 * 2.4f + 0.3f) << customer;
        const Ref<SceneObject> body = puppet->GetObject().FindChild("Root/Body");
        bool blinked = false;
        float smallest = 2, largest = 0;
        for (int frame = 0; frame < Math::RoundToInt((puppet->GetIdleTime() + 1.2f) / Time::FRAME); ++frame) {
            Step();
            blinked = blinked || EyesOf(puppet) == "EyesShut";
            smallest = std::min(smallest, body->GetLocalScale().y);
            largest = std::max(largest, body->GetLocalScale().x);
        }
        EXPECT_TRUE(blinked) << customer;
        EXPECT_LT(smallest, 0.99f) << customer << " breathes";
        EXPECT_GT(largest, 1.01f) << customer;
        for (const char* reaction : {"REACTION_NO", "Idle01_to_Payoff", "Payoff_Idle", "Payoff_OUT", "Still"}) {
            puppet->PlayReaction(reaction);
            EXPECT_TRUE(puppet->IsReacting()) << customer << " has no " << reaction;
        }
        puppet->GetObject().DestroyNow();
    }
}

/// After the dessert is eaten the customer cheers: arms up on the way in, a bouncing loop, arms down, then idle again,
/// all within the reaction's time.
TEST_F(CustomerPuppetTest, TheCheerGoesInLoopsAndComesOutThenTheCustomerIdles) {
    const Ref<MainMenuPuppet> puppet = Load("Fennolet", "Still");
    StepSeconds(1.2f);
    const float rest = ArmOf(puppet);
    const Ref<MainMenuPuppetLoopReaction> loop = puppet->GetComponent<MainMenuPuppetLoopReaction>();
    ASSERT_TRUE(loop);
    puppet->PlayLoopedAnimation("Payoff_Idle", 0.5f, "Idle01_to_Payoff", "Payoff_OUT");
    EXPECT_EQ(loop->GetCurrentClip(), "Idle01_to_Payoff");
    std::vector<std::string> clips;
    float highest = rest;
    for (float t = 0; t < 1.6f; t += Time::FRAME) {
        Step();
        if (clips.empty() || clips.back() != loop->GetCurrentClip()) clips.push_back(loop->GetCurrentClip());
        highest = std::min(highest, ArmOf(puppet));
    }
    EXPECT_EQ(clips, (std::vector<std::string>{"Idle01_to_Payoff", "Payoff_Idle", "Payoff_OUT", ""}));
    EXPECT_LT(highest, rest - 90) << "the arms went up";
    EXPECT_FALSE(puppet->IsReacting());
    EXPECT_NEAR(ArmOf(puppet), rest, 1) << "and came down";
    EXPECT_EQ(EyesOf(puppet), "EyesOpen");
}

}

}
