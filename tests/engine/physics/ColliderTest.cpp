/*
 * Checks colliders against points and rays whose answers follow from simple geometry. Objects are
 * built from markup, then posed, resized or switched off, and each query must reflect the state at
 * that moment without a step in between. Single colliders are asked directly for bounds, closest
 * points and hits, while Physics is asked for everything under a ray or a point, where the order
 * of the results matters too.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"

namespace Testing {
namespace {

using namespace Engine;
using ColliderTest = EngineTest;

// Takes two or three dimensions alike, as long as both sides have the same type.
MATCHER_P(IsAt, point, "") { return glm::distance(arg, point) < 0.01f; }

// Looks along +z from z = -1000, so a lower z is nearer and anything below -1000 is behind the
// ray.
Ray RayThrough(float x, float y) { return {{x, y, -1000}, {0, 0, 1}}; }

TEST_F(ColliderTest, ABoxFollowsItsPoseAtOnceAndVanishesWhenOff) {
    const auto object = Build(R"(<Object position="100 0 0"><BoxCollider size="40 20 2" center="10 0" /></Object>)");
    const auto box = object->GetComponent<BoxCollider>();
    object->SetLocalScale({-2, 1, 1});
    object->SetAngle(90);
    // The centre offset 10 becomes -20 by the mirrored scale and then points down after the
    // quarter turn. The box spans x 90 to 110 and y -60 to 20.
    EXPECT_THAT(box->GetBounds().Center, IsAt(Vector3(100, -20, 0)));
    EXPECT_THAT(box->GetBounds().Size, IsAt(Vector3(20, 80, 2)));
    EXPECT_THAT(box->ClosestPoint({500, 500, 0}), IsAt(Vector3(110, 20, 0)));
    EXPECT_THAT(box->Raycast(RayThrough(105, -55))->Point, IsAt(Vector3(105, -55, -1)));

    object->SetAngle(45);
    // A turned box leaves the corners of its upright bounds empty, so a ray there tells the real
    // shape from the bounds.
    const Vector3 emptyCorner = box->GetBounds().GetMax() - 1.0f;
    EXPECT_FALSE(box->Raycast(RayThrough(emptyCorner.x, emptyCorner.y)));

    box->SetEnabled(false);
    EXPECT_EQ(box->GetBounds().Size, Vector3(0));
    EXPECT_TRUE(Physics::RaycastAll(RayThrough(100, 0)).empty());
}

TEST_F(ColliderTest, ARayMeetsTheBoxWhereItIsNowAfterAnyChangeSinceTheLastRay) {
    const auto holder = Build(R"(<Object><Object name="Box"><BoxCollider size="20 20 2" /></Object></Object>)");
    const auto box = holder->FindChild("Box")->GetComponent<BoxCollider>();
    // After each change, a ray meets the box at a point that it reaches only now, and misses it where it was.
    const auto expectMet = [&](const char* change, Vector2 reached, Vector2 left) {
        SCOPED_TRACE(change);
        EXPECT_TRUE(box->Raycast(RayThrough(reached.x, reached.y)));
        EXPECT_FALSE(box->Raycast(RayThrough(left.x, left.y)));
    };
    expectMet("at first", {0, 0}, {15, 0});
    holder->SetLocalPosition({100, 0, 0});
    expectMet("the holder moved", {105, 0}, {0, 0});
    holder->SetAngle(90);
    expectMet("the holder turned", {100, 5}, {115, 0});
    holder->SetLocalScale({3, 3, 1});
    expectMet("the holder grew", {100, 25}, {100, 35});
    // A diamond now, its corners 42.4 from its middle.
    box->GetObject().SetAngle(45);
    // The sum of the offsets decides for a diamond: 25 + 25 = 50 is beyond 42.4, though the point
    // was inside before the turn.
    expectMet("the box turned", {100, 40}, {125, 25});
    box->SetSize({40, 40, 2});
    expectMet("the box was made larger", {100, 80}, {100, 90});
    box->SetCenter({100, 0, 0});
    // The offset of 100 is scaled to 300 and turned by 90 + 45 degrees, so the middle is read from
    // the bounds instead of written out.
    expectMet("the box's centre moved", Vector2(box->GetBounds().Center), {100, 0});
}

TEST_F(ColliderTest, RaysFindTheirLayersNearestFirst) {
    // Far has no depth in its size and Near is flattened by its scale, yet both must be hit.
    Build(R"(<Object>
        <Object name="Far" position="0 0 5"><BoxCollider size="10 10" /></Object>
        <Object name="Near" position="0 0 -5" scale="1 1 0"><BoxCollider size="10 10 1" /></Object>
        <Object name="Gui" layer="GUI"><BoxCollider size="10 10 1" /></Object>
        <Object name="Ignored" layer="Ignore Raycast"><BoxCollider size="10 10 1" /></Object>
        <Object name="Behind" position="0 0 -2000"><BoxCollider size="10 10 1" /></Object>
        <Object name="Hidden" active="false"><BoxCollider size="10 10 1" /></Object>
    </Object>)");
    const auto namesOf = [](const std::vector<RaycastHit>& hits) {
        std::string names;
        for (const RaycastHit& hit : hits)
            names += hit.Target->GetName() + " ";
        return names;
    };
    // The point lies exactly on the boxes' corner, which counts as a hit. Without a mask the GUI
    // layer is included, but Ignore Raycast is not.
    EXPECT_EQ(namesOf(Physics::RaycastAll(RayThrough(5, -5))), "Near Gui Far ");
    // Near lies about 995 from the origin of the ray and Far about 1005, so the length of 1000
    // parts them.
    EXPECT_EQ(namesOf(Physics::RaycastAll(RayThrough(0, 0), LayerMask::Of("Default"), 1000)), "Near ");
    EXPECT_EQ(namesOf(Physics::RaycastAll(RayThrough(5.1f, 0))), "");
}

TEST_F(ColliderTest, ACapsuleIsHitOnItsSideAndEndsButNotFromInside) {
    const auto capsule =
        Build(R"(<Object scale="2"><CapsuleCollider radius="10" height="60" direction="X" /></Object>)")
            ->GetComponent<CapsuleCollider>();
    // The height includes the round ends: 60 * 2 = 120 long and 2 * 10 * 2 = 40 thick. The ends
    // are therefore spheres of radius 20 around x = -40 and 40.
    EXPECT_THAT(capsule->GetBounds().Size, IsAt(Vector3(120, 40, 40)));
    // The direction need not have unit length.
    EXPECT_THAT(capsule->Raycast({{30, 100, 0}, {0, -5, 0}})->Point, IsAt(Vector3(30, 20, 0)));
    EXPECT_THAT(capsule->Raycast({{100, 0, 0}, {-1, 0, 0}})->Point, IsAt(Vector3(60, 0, 0)));
    // 12 beyond the sphere's middle at x = 40, the surface is at sqrt(400 - 144) = 16.
    EXPECT_THAT(capsule->Raycast({{52, 100, 0}, {0, -1, 0}})->Point, IsAt(Vector3(52, 16, 0)));
    EXPECT_THAT(capsule->ClosestPoint({70, 40, 0}), IsAt(Vector3(52, 16, 0)));
    EXPECT_FALSE(capsule->Raycast({{-10, 0, 0}, {1, 0, 0}}));
    // A direction of zero length gives no hit.
    EXPECT_FALSE(capsule->Raycast({{100, 0, 0}, {0, 0, 0}}));
}

TEST_F(ColliderTest, OutlinesHoldPointsWhateverTheDepth) {
    const auto root = Build(R"(<Object position="100 0 0">
        <Object position="0 0 7"><PolygonCollider2D points="0 0, 30 0, 30 30, 15 10, 0 30" /></Object>
        <Object position="0 0 3"><BoxCollider2D size="10 10" offset="5 5" /></Object>
        <Object><EdgeCollider2D points="0 0, 40 0, 40 40" /></Object>
    </Object>)");
    const auto outlines = root->GetComponentsInChildren<Collider2D>();
    // The box at z 3 comes before the polygon at z 7, and its corner at (110, 10) still counts as
    // inside.
    EXPECT_THAT(Physics::OverlapPointAll({110, 10}), testing::ElementsAre(outlines[1], outlines[0]));
    EXPECT_TRUE(Physics::OverlapPointAll({115, 14}).empty()) << "the notch";
    EXPECT_EQ(outlines[0]->GetBounds(), (Bounds{{115, 15, 7}, {30, 30, 0}}));
    // A closing line from the last point back to the first would pass nearer to this point than
    // the side at x = 140.
    EXPECT_THAT(outlines[2]->ClosestPoint({130, 25}), IsAt(Vector2(140, 25))) << "an edge is open";

    root->SetActive(false);
    EXPECT_FALSE(outlines[0]->OverlapPoint({110, 10}));
}

}
}
