/*
 * Checks that a child keeps its world pose when it gets a new parent, under an even or a mirrored
 * scale, and that a parent scale that can't be inverted yields zeros and ones instead of NaN.
 */
#include "support/EngineTest.h"

namespace Engine {
namespace {

using Pose = Testing::EngineTest;

TEST_F(Pose, ANewParentKeepsTheWorldPoseEvenInAMirror) {
    for (const Vector3& parentScale : {Vector3(2, 2, 1), Vector3(-2, 2, 1)}) {
        const auto parent = Build(R"(<Object position="10 20 3" rotation="40"/>)");
        const auto child = Build(R"(<Object position="-5 7 -1" rotation="25" scale="0.5 3"/>)");
        parent->SetLocalScale(parentScale);
        // A corner away from the child's origin shows an error in position, angle or scale alike.
        const Vector3 corner = child->TransformPoint({8, 9, 0});

        child->SetParent(parent);

        EXPECT_LT(glm::distance(child->TransformPoint({8, 9, 0}), corner), 0.001f);
        EXPECT_LT(glm::distance(child->InverseTransformPoint(corner), Vector3(8, 9, 0)), 0.001f);
        EXPECT_NEAR(child->GetAngle(), 25, 0.001f);
        parent->Move({100, 0, 0});
        // -5 + 100: the child follows its new parent.
        EXPECT_NEAR(child->GetPosition().x, 95, 0.001f);
    }
}

TEST_F(Pose, AParentScaledToNothingGivesNoNaN) {
    // 1e-40 isn't zero, yet its reciprocal overflows a float to infinity.
    const auto parent = Build(R"(<Object scale="0 1e-40 0"/>)");
    const auto child = Build(R"(<Object position="1 2 3"/>)");
    child->SetParent(parent);
    parent->SetLocalScale(Vector3(1));
    EXPECT_EQ(child->GetPosition(), Vector3(0));
    EXPECT_EQ(child->GetWorldScale(), Vector3(1));
}

}
}
