/*
 * Follows one button through disabled, enabled, pressed and released, reading its sprite's colour
 * at each stage, and checks that firing it also opens the circle transition.
 */
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/menu/transitions/CircleTransitionManager.h"
#include "game/presentation/controls/Controls.h"
#include "support/EngineTest.h"

using namespace Kelto;
using namespace Kelto::Baking;
using Doughvale::Transitions::CircleTransitionManager;

namespace {

class ColourButtonTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CameraManager::Init();
        Step();
    }
};

/// The tint follows the finger and the enabled state, and a tap that fires opens the iris over a darkened screen.
TEST_F(ColourButtonTest, TheColourButtonTintsItsStatesAndOpensTheIrisWhenFired) {
    // The touch area is 200 units square around the origin, so the press at {0, 0} lands in its
    // middle.
    const Ref<UIButtonColor> button = Build(R"(<Object name="Go" position="0 0 -2"><BoxCollider size="200 200 1" />
        <KeltoSprite sprite="Hints/TapRing" /><UIButtonColor sprite=".:KeltoSprite" downColor="#C08040" /></Object>)")
                                          ->GetComponent<UIButtonColor>();
    const Ref<KeltoSprite> sprite = button->GetObject().GetComponent<KeltoSprite>();
    int fired = 0;
    button->ButtonFiredResponse.Add(Unowned([&] { ++fired; }));

    button->SetEnabled(false);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.6f);
    button->SetEnabled(true);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 1.0f);

    const Ref<CircleTransitionManager> iris = CircleTransitionManager::Instance();
    // The screen must be covered first: showing one that is already open ends at once, and the
    // opening state checked below would never be seen.
    iris->HideScreenImmediate();
    Press({0, 0});
    Step();
    // Only red is compared: 0xC0 is 192 of 255, about 0.75, clearly apart from the 1.0 of the
    // released button.
    EXPECT_FLOAT_EQ(sprite->GetColor().r, Color::FromBytes(0xC0, 0x80, 0x40).r) << "pressed";
    Release();
    Step();
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(sprite->GetColor().r, 1.0f) << "back to its up colour";
    // Nothing in this test asks for the opening, so it must come from the button's firing.
    EXPECT_EQ(iris->GetState(), CircleTransitionManager::eTransitionState::FADING_OUT) << "the iris is opening";
    StepSeconds(1);
    EXPECT_EQ(iris->GetState(), CircleTransitionManager::eTransitionState::FADED_OUT);
}

}
