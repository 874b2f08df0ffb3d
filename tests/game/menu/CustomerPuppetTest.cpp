#include "engine/resources/Resources.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/menu/mainmenu/MainMenuPuppet.h"
#include "support/RenderTest.h"

namespace Doughvale::MainMenu {

namespace {

using Testing::DrawScreen;
using Testing::ScreenPicture;

class CustomerPuppetTest : public Testing::RenderTest {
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

    /// Where one of the customer's parts is drawn.
    static Rect AreaOf(const Ref<MainMenuPuppet>& puppet, const char* part) {
        const Bounds drawn = puppet->GetObject().FindChild(part)->GetComponent<Renderer>()->GetBounds();
        const Vector3 min = drawn.Center - drawn.GetExtents(), max = drawn.Center + drawn.GetExtents();
        return Rect::FromMinMax({min.x, min.y}, {max.x, max.y});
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

/// Drawn on screen, a customer that stands still (as in the eating and drinking steps) shows nothing moving but its
/// eyes, which shut for a moment within its idle time; its cheer then moves its arms and comes back to the same
/// picture.
TEST_F(CustomerPuppetTest, OnScreenTheStillCustomerBlinksAndCheers) {
    AddCamera();
    AddQuad({0, 0, 50}, {1024, 768}, MakeMaterial(WHITE));
    for (const char* customer : {"Puddlo", "Fennolet"}) {
        const Ref<MainMenuPuppet> puppet = Load(customer, "Still");
        StepSeconds(1.2f);
        const Rect eyes = AreaOf(puppet, "Root/Body/Head/Eyes");
        const Rect arm = AreaOf(puppet, "Root/Body/ArmLeft");
        const Rect whole{-400, -360, 800, 720};
        const ScreenPicture rest = DrawScreen();
        float eyesChange = 0, elsewhere = 0;
        // Every fourth frame is drawn: a blink holds its shut eyes for twelve.
        for (int frame = 0; frame < Math::RoundToInt((puppet->GetIdleTime() + 0.5f) / Time::FRAME); frame += 4) {
            Step(3);
            const ScreenPicture now = DrawScreen();
            eyesChange = std::max(eyesChange, now.GetChangeFrom(rest, eyes));
            elsewhere = std::max(elsewhere, now.GetChangeFrom(rest, arm));
        }
        EXPECT_GT(eyesChange, 0.05f) << customer << " blinks where its eyes are drawn";
        EXPECT_EQ(elsewhere, 0) << customer << " stands still otherwise";

        StepSeconds(0.5f);
        const ScreenPicture before = DrawScreen();
        puppet->PlayLoopedAnimation("Payoff_Idle", 0.5f, "Idle01_to_Payoff", "Payoff_OUT");
        float armChange = 0;
        for (float t = 0; t < 1.25f; t += 4 * Time::FRAME) {
            Step(3);
            armChange = std::max(armChange, DrawScreen().GetChangeFrom(before, arm));
        }
        EXPECT_GT(armChange, 0.1f) << customer << "'s arm goes up";
        StepSeconds(0.3f);
        EXPECT_LT(DrawScreen().GetChangeFrom(before, whole), 0.002f) << customer << " stands as before the cheer";
        puppet->GetObject().DestroyNow();
    }
}

}

}
