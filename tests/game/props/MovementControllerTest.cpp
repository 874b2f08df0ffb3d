/*
 * Checks how props follow a finger and what becomes of them when it lets go. A MovementController
 * works with the TouchController on the same object: it notes whether the prop went over its zone,
 * and on release either leaves it or sends it home with touches off. A BakingTouchableObject is
 * tested by itself, through the order of the notices it sends. Positions are in world units, and
 * glides need stepped time before they can be checked.
 */
#include "game/props/MovementController.h"

#include "engine/physics/Collider.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/touch/TouchController.h"
#include "support/EngineTest.h"
#include "support/NoticeLog.h"

namespace Kelto::Baking::MovementControllerTests {

using testing::ElementsAre;

class MovementControllerTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CameraManager::Init();
        Step();
    }

    /// A whisk that drags, returns when dropped off its zone, and a bowl-sized zone to the right.
    Ref<MovementController> AddWhisk() {
        // The zone covers x 200 to 400 and y -100 to 100. The whisk starts well outside it, at
        // depth 5.
        const Ref<SceneObject> counter = Build(R"(<Object name="Counter">
            <Object name="Zone" position="300 0 0"><BoxCollider size="200 200 1" /></Object>
            <Object name="Whisk" position="-400 -300 5"><BoxCollider size="100 100 1" />
              <TouchController touchBehaviourType="Drag" />
              <MovementController touchController="." dragTargetCollider="../Zone" /></Object></Object>)");
        Step();
        return counter->FindChild("Whisk")->GetComponent<MovementController>();
    }

    static Vector3 PositionOf(const Ref<MovementController>& movement) { return movement->GetObject().GetPosition(); }
};

TEST_F(MovementControllerTest, APropLetGoOffItsZoneGlidesBackAndIsUntouchableUntilThere) {
    const auto whisk = AddWhisk();
    Press({-400, -300});
    EXPECT_EQ(PositionOf(whisk).z, -15) << "lifted toward the viewer";
    // The straight path reaches x 200 at y 150, above the zone's top edge at 100, so the whisk's
    // centre stays out of the zone all the way.
    MoveTo({240, 180}, 0.2f);
    Release();
    EXPECT_FALSE(whisk->GetTouchController()->IsActive());

    // Pressing the whisk in mid-glide must neither catch it nor switch its touches back on.
    Press(Vector2(PositionOf(whisk)));
    Release();
    EXPECT_FALSE(whisk->GetTouchController()->IsActive());
    // 800 units at 0.3 s for each 400; the animation reads its start a frame late.
    StepSeconds(0.45f);
    EXPECT_GT(PositionOf(whisk).y, -290) << "not there before 0.6 s";
    // The two waits add up to 0.65 seconds, just past the 0.6 the glide takes plus its late frame.
    StepSeconds(0.2f);
    EXPECT_LT(glm::distance(PositionOf(whisk), Vector3(-400, -300, 5)), 0.01f);
    EXPECT_TRUE(whisk->GetTouchController()->IsActive());
}

TEST_F(MovementControllerTest, APropThatWentOverItsZoneStaysWhereItIsLetGo) {
    const auto whisk = AddWhisk();
    Press({-400, -300});
    MoveTo({300, 0}, 0.2f);
    EXPECT_TRUE(whisk->IsDraggedToZone());
    // The prop is taken out of the zone again before the release. Having been over it once is
    // enough to keep it from gliding back.
    MoveTo({0, 200}, 0.2f);
    Release();
    StepSeconds(1);
    EXPECT_LT(glm::distance(Vector2(PositionOf(whisk)), Vector2(0, 200)), 0.01f);
    EXPECT_TRUE(whisk->GetTouchController()->IsActive());

    // This move clears the zone flag set by the drag, so a later drop is judged afresh.
    whisk->MoveToAnchor({300, 0, 5}, true);
    StepSeconds(1);
    EXPECT_LT(glm::distance(PositionOf(whisk), Vector3(300, 0, 5)), 0.01f);
    EXPECT_FALSE(whisk->IsDraggedToZone());
    EXPECT_FALSE(whisk->GetTouchController()->IsActive()) << "it stays off until its step switches it on";
}

TEST_F(MovementControllerTest, ATouchableObjectRefusesNewFingersWhileOffButKeepsTheOneItHolds) {
    const Ref<SceneObject> object = Build(R"(<Object name="Egg" position="0 0 5"><BoxCollider size="100 100 1" />
        <BakingTouchableObject lockToAxis="X_ONLY" /></Object>)");
    Step();
    const Ref<BakingTouchableObject> egg = object->GetComponent<BakingTouchableObject>();
    Testing::NoticeLog<TouchableComponentState> log;
    egg->RegisterObserver(&log);

    // The finger lands 10 units right of the egg's centre and that offset is kept: a finger at 60
    // puts the egg at 50, and one at 90 puts it at 80.
    Press({10, 0});
    MoveTo({60, 40});
    EXPECT_EQ(object->GetPosition(), Vector3(50, 0, 5)) << "x follows the finger; y and depth stay";
    // Switched off in mid-touch, the object still follows the held finger and reports its end; the
    // refusal applies from the next press.
    egg->SetIsActive(false);
    MoveTo({90, 40});
    EXPECT_EQ(object->GetPosition(), Vector3(80, 0, 5));
    Release();
    EXPECT_THAT(log.Heard, ElementsAre("TouchBegan", "TouchMoved", "TouchMoved", "TouchEnded"));

    log.Heard.clear();
    Drag({80, 0}, {0, 0});
    EXPECT_TRUE(log.Heard.empty());
    EXPECT_FALSE(object->GetComponent<Collider>()->IsEnabled());

    egg->SetIsActive(true);
    Press({80, 0});
    // The cancel reports the end at once, although the finger is still down, and the move that
    // follows no longer carries the egg.
    egg->CancelAllTouches();
    EXPECT_THAT(log.Heard, ElementsAre("TouchBegan", "TouchEnded")) << "a cancelled finger ends";
    MoveTo({0, 0});
    EXPECT_EQ(object->GetPosition(), Vector3(80, 0, 5));
    Release();
}

}
