/*
 * Measures paths along a straight line, where positions can be worked out by hand, then edits
 * paths and tries the key-driven helper functions. Queries need no preparation, while the spacing
 * test reads GetPathPoints after PreCalculatePoints. A path of n segments has 3n + 1 control
 * points, so it grows and shrinks by three.
 */
#include "framework/presentation/geometry/BezierPath.h"

#include "framework/presentation/geometry/BezierHelperFunction.h"
#include "support/EngineTest.h"

namespace Kelto::BezierPathTests {

MATCHER_P2(IsNear, expected, tolerance, "") { return glm::distance(arg, expected) <= tolerance; }

class BezierPaths : public Testing::EngineTest {
protected:
    /// Straight along x from 0 to 30, on an object at (100, 0) that doubles it.
    Ref<BezierPath> BuildStraight(std::string_view attributes = "") {
        return Build(fmt::format("<Object name='Path' position='100 0 0' scale='2 2 2'><BezierPath points='0 0, 10 0, "
                                 "20 0, 30 0' {}/></Object>",
                                 attributes))
            ->GetComponent<BezierPath>();
    }
};

TEST_F(BezierPaths, AnswerQueriesWithoutBeingPrecalculated) {
    const auto path = BuildStraight();
    EXPECT_NEAR(path->GetLength(), 29.7f, 1e-3f);
    // Half of the measured 29.7 is 14.85, which the object's scale and position turn into 100 + 2
    // * 14.85.
    EXPECT_THAT(path->GetPointOnPath(0.5f, eSpace::WORLD), IsNear(Vector3(129.7f, 0, 0), 1e-3f));
    EXPECT_EQ(path->GetPointOnPath(-0.2f, eSpace::SELF), Vector3(0));
    EXPECT_EQ(path->GetPointOnPath(1.5f, eSpace::SELF), Vector3(30, 0, 0));
    EXPECT_NEAR(path->GetNearestPoint({115, 40, 0}), 0.25f, 1e-3f);
    EXPECT_NEAR(path->GetPointDistance(0.5f, 0.125f), 29.7f, 1e-3f);
}

TEST_F(BezierPaths, SpaceTheirPointsByEachMethod) {
    // The check looks at the last point but one, because the end point follows at whatever
    // distance remains: a spacing of 4 gives 0 to 28 and then 30. With distance 0 just the two
    // ends are left.
    const std::tuple<const char*, size_t, float> cases[] = {
        {"", 51, 0.6f},
        {"curveDefinition='Distance' pointDistance='4'", 9, 4},
        {"curveDefinition='Distance' pointDistance='0.125' precision='2'", 241, 0.125f},
        {"curveDefinition='Distance' pointDistance='0'", 2, 30},
        {"curveDefinition='Segment' segmentCount='3'", 5, 9.9f},
    };
    for (const auto& [attributes, count, spacing] : cases) {
        const auto path = BuildStraight(attributes);
        path->PreCalculatePoints();
        ASSERT_EQ(path->GetPathPoints().size(), count) << attributes;
        EXPECT_NEAR(path->GetPathPoints()[count - 2].x, spacing * (count - 2), 1e-3f) << attributes;
    }
}

TEST_F(BezierPaths, KeepTheirShapeWhenANodeIsAdded) {
    const auto path = SceneObject::Create("Path")->AddComponent<BezierPath>();
    const Vector3 before = path->GetPointOnPath(0.7f);
    path->Add({0.5f, 2, 0});
    path->PreCalculatePoints();
    ASSERT_EQ(path->GetPoints().size(), 7u);
    // The new node lands on the curve instead of at the given height of 2, which is how the shape
    // is kept.
    EXPECT_THAT(path->GetPoints()[3], IsNear(Vector3(0.5f, 0.75f, 0), 1e-5f));
    EXPECT_THAT(path->GetPointOnPath(0.7f), IsNear(before, 0.02f));
}

TEST_F(BezierPaths, GrowShrinkAndArch) {
    const auto path = BuildStraight("extendOffset='0.5'");
    path->Extend();
    EXPECT_EQ(path->GetPoints().back(), Vector3(32, 0, 0));
    path->Reduce();
    // The second Reduce meets a single segment and leaves its four points.
    path->Reduce();
    EXPECT_EQ(path->GetPoints().size(), 4u);
    path->Extend(1);
    EXPECT_EQ(path->GetPoints().at(4), Vector3(30.5f, 0, 0));

    // The object's position is taken off the world nodes but its scale is not, so 106 becomes 6. A
    // single node is turned down with a log line, and the curve made before it stays.
    path->GenerateFourPointBezier({{100, 0, 0}, {106, 0, 0}}, 3, eSpace::WORLD);
    path->GenerateFourPointBezier({{0, 0, 0}}, 3, eSpace::WORLD);
    EXPECT_THAT(path->GetPoints(),
                testing::ElementsAre(Vector3(0), Vector3(2, 2, 0), Vector3(4, 2, 0), Vector3(6, 0, 0)));
    EXPECT_EQ(TakeLog("not enough nodes"), 1);
}

TEST_F(BezierPaths, AShortcutIsInUseWhileItsKeyIsHeldAndItsPointValid) {
    BezierHelperFunction mirror('m', "Mirror", {}, [](Vector3 position) { return -position; });
    mirror.ProcessHelperFunction('m');
    mirror.ProcessHelperFunction(Vector3(1));
    // The argument is the key held now: x in place of m ends the use, so the next position is
    // ignored.
    mirror.CheckFunctionRelease('x');
    mirror.ProcessHelperFunction(Vector3(2));
    EXPECT_EQ(mirror.OutputPosition, Vector3(-1));

    BezierHelperFunction missed('p', "Pick", [] { return Vector3(0, NAN, 0); });
    missed.ProcessHelperFunction('p');
    EXPECT_FALSE(missed.IsBeingUsed);
}

}
