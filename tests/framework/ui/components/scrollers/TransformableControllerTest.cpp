/*
 * Plays one- and two-finger gestures on toppings and checks the position, scale and angle they end
 * up with. Each test builds its toppings with AddTopping, then presses, moves and releases fingers
 * by index. Scale and turn follow the line from finger 0 to finger 1, so the expected numbers come
 * from the distance and direction between the two.
 */
#include "framework/ui/components/scrollers/transform/TransformableController.h"

#include "framework/presentation/cameras/CameraManager.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

namespace Testing {
namespace {

using namespace Kelto;
using namespace Kelto::UI::Scrollers;

class TransformableControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CameraManager::Init();
        Step();
    }

    Ref<TransformableController> AddTopping(const char* name, Vector2 at) {
        const auto object =
            Build(fmt::format(R"(<Object name="{0}" position="{1} {2} 0"><BoxCollider size="120 120 1" />
            <KeltoSprite atlasData="SpriteAtlas/Decorations/DecorationsData" currentSprite="{0}" />
            <TransformableController /></Object>)",
                              name, at.x, at.y));
        Step();
        return object->GetComponent<TransformableController>();
    }

    // Angles above 180 come back negative, so 350 reads as -10 and a slight turn either way stays
    // near zero.
    static float AngleOf(const Ref<TransformableController>& topping) {
        const float z = topping->GetObject().GetLocalEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
};

TEST_F(TransformableControllerTest, OneFingerMovesAndASecondOneAnywhereScalesAndTurns) {
    const auto unicorn = AddTopping("FigureUnicorn", {0, 0});
    Press({10, 0}, 0);
    MoveTo({60, 20}, 0, 0);
    EXPECT_LT(glm::distance(unicorn->GetObject().GetPosition(), Vector3(50, 20, 0)), 0.01f)
        << "it keeps its offset from the finger";

    // The unicorn is at x 50 and its collider reaches 60 to each side, so this finger lands
    // outside it and still joins the gesture. It starts 100 from finger 0, which counts as ratio
    // 1: a distance of 200 gives 2, and 400 gives 4 before the limit.
    Press({160, 20}, 1);
    Step();
    MoveTo({260, 20}, 0, 1);
    Step();
    EXPECT_NEAR(unicorn->CurrentScaleRatio, 2, 1e-3f);
    EXPECT_NEAR(unicorn->GetObject().GetLocalScale().x, 2, 1e-3f);
    MoveTo({460, 20}, 0, 1);
    Step();
    EXPECT_EQ(unicorn->CurrentScaleRatio, 2) << "no more than the maximum";
    EXPECT_NEAR(unicorn->GetUnclampedScaleRatio(), 4, 1e-3f);

    // Straight above finger 0 and 100 away again: the line between the fingers has turned by 90
    // degrees and the ratio is back to 1.
    MoveTo({60, 120}, 0, 1);
    Step();
    EXPECT_NEAR(AngleOf(unicorn), 90, 0.1f);
    EXPECT_NEAR(unicorn->CurrentScaleRatio, 1, 1e-3f);
    const float angle = AngleOf(unicorn);
    Step(3);
    EXPECT_EQ(AngleOf(unicorn), angle) << "still fingers turn nothing";

    Release(1);
    Press({60, 170}, 1);
    Step();
    EXPECT_NEAR(AngleOf(unicorn), 90, 0.1f) << "a new second finger starts from where things are";
    EXPECT_NEAR(unicorn->CurrentScaleRatio, 1, 1e-3f);
    MoveTo({60, 270}, 0, 1);
    Step();
    EXPECT_NEAR(unicorn->CurrentScaleRatio, 250.0f / 150, 1e-3f);
    Screenshot("topping-turned");
    Release(1);
    Release(0);
}

TEST_F(TransformableControllerTest, FingersThatMeetOnOnePointScaleOnceTheyPart) {
    const auto bunny = AddTopping("FigureBunny", {0, 0});
    Press({0, 0}, 0);
    Press({0, 0}, 1);
    Step(2);
    EXPECT_EQ(bunny->CurrentScaleRatio, 1);
    // The fingers start at distance 0, which cannot serve as a divisor. The first move apart sets
    // the starting distance, 50, and the second gives 100 / 50 = 2.
    MoveTo({50, 0}, 0, 1);
    Step();
    MoveTo({100, 0}, 0, 1);
    Step();
    EXPECT_NEAR(bunny->CurrentScaleRatio, 2, 1e-3f) << "measured from where they parted";
    EXPECT_FALSE(std::isnan(bunny->GetObject().GetLocalScale().x));
}

TEST_F(TransformableControllerTest, OneGestureAtATimeAndNoneLeftBehindByADestroyedObject) {
    const auto cherry = AddTopping("FruitCherry", {-200, 0});
    const auto kiwi = AddTopping("FruitKiwi", {200, 0});
    Press({-200, 0}, 0);
    Press({200, 0}, 1);
    Step();
    MoveTo({250, 50}, 0, 1);
    EXPECT_EQ(kiwi->GetObject().GetPosition(), Vector3(200, 0, 0)) << "the kiwi refused the second finger";

    // Both fingers are still down here, so their releases arrive after the gesture's owner is
    // gone.
    cherry->GetObject().DestroyNow();
    Release(1);
    Release(0);
    Press({200, 0}, 0);
    MoveTo({250, 50}, 0, 0);
    EXPECT_LT(glm::distance(kiwi->GetObject().GetPosition(), Vector3(250, 50, 0)), 0.01f)
        << "the gesture went with the cherry";
}

TEST_F(TransformableControllerTest, ItsTypeLimitsWhatTheFingersDo) {
    struct Case {
        TransformType Type;
        bool Moves, Scales, Turns;
    };
    for (const auto& [type, moves, scales, turns] :
         {Case{TransformType::Draggable, true, false, false}, Case{TransformType::Scalable, false, true, false},
          Case{TransformType::Rotatable, false, false, true}, Case{TransformType::None, false, false, false}}) {
        SCOPED_TRACE(EnumName(type));
        const auto topping = AddTopping("SweetCookie", {0, 0});
        topping->Type = type;
        Press({0, 0}, 0);
        Press({100, 0}, 1);
        Step();
        // Finger 1 goes from 100 beside finger 0 to 200 above it, which doubles the distance and
        // turns the line by 90 degrees. Finger 0 then moves sideways to test dragging.
        MoveTo({0, 200}, 0, 1);
        MoveTo({30, 0}, 0, 0);
        Step();
        EXPECT_EQ(topping->GetObject().GetPosition().x != 0, moves);
        EXPECT_EQ(topping->GetObject().GetLocalScale().x != 1, scales);
        EXPECT_EQ(AngleOf(topping) != 0, turns);
        Release(1);
        Release(0);
        topping->GetObject().DestroyNow();
    }
}

}
}
