/*
 * Checks lines and triangulation on bare geometry, then a polygon component that supplies a
 * renderer and a collider from one outline. Outlines that enclose nothing or cross themselves
 * yield no triangles, and a random point drawn from such an empty list is NaN.
 */
#include "framework/presentation/geometry/Polygon.h"

#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/presentation/geometry/Line.h"
#include "framework/presentation/geometry/Triangle.h"
#include "support/EngineTest.h"

namespace Kelto::PolygonTests {

using Polygons = Testing::EngineTest;

TEST(Lines, KnowTheirSlopeOrThatTheyAreVertical) {
    const Line vertical({2, 1}, {2, 5}), sloped({0, 1}, {2, 5});
    EXPECT_EQ(vertical.GetX(99), 2);
    EXPECT_EQ(sloped.GetX(3), 1);
    EXPECT_FLOAT_EQ(Line::Dot(vertical, sloped), 2 / std::sqrt(5.0f));
    // The second line has no length and so no direction; the result is 0 rather than NaN.
    EXPECT_EQ(Line::Dot(sloped, Line({1, 1}, {1, 1})), 0);
}

TEST_F(Polygons, TrianglesCoverTheOutlineOrThereAreNone) {
    const std::pair<std::vector<Vector2>, float> cases[] = {
        {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4},
        {{{0, 2}, {2, 2}, {2, 0}, {0, 0}}, 4},
        {{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 7},
        {{{0, 0}, {1, 1}, {2, 2}}, 0},
        {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 0},
    };
    for (const auto& [outline, expectedArea] : cases) {
        const std::vector<int> indices = Polygon::Triangulate(outline);
        float area = 0;
        // The triangles wind negatively whichever way the outline runs, so subtracting half of
        // each winding adds up to a positive area. The U shape gives 9 - 2 = 7.
        for (size_t first = 0; first < indices.size(); first += 3)
            area -= Triangle::GetWinding(outline[indices[first]], outline[indices[first + 1]],
                                         outline[indices[first + 2]]) /
                    2;
        EXPECT_EQ(area, expectedArea);
        EXPECT_EQ(std::isnan(Polygon::GetRandomPoint(outline, indices).x), expectedArea == 0);
    }
}

TEST_F(Polygons, BuildTheirMeshesAndAnswerInWorldSpace) {
    const auto object = Build(R"(<Object name="Corner" position="100 0"><MeshRenderer/><MeshCollider/>
        <Polygon vertices="0 0, 4 0, 4 1, 1 1, 1 2, 0 2" invertV="true" useColliderDepth="true" colliderDepth="6"/></Object>)");
    const auto polygon = object->GetComponent<Polygon>();
    // This point lies on the right edge, which counts as inside, and its z is ignored.
    EXPECT_TRUE(polygon->IsInside({104, 0.5f, 9}));
    EXPECT_FALSE(polygon->IsInside({102, 1.2f, 0}));
    for (int draw = 0; draw < 50; ++draw)
        EXPECT_TRUE(polygon->IsInside({polygon->GetRandomPoint(), 0}));
    // 4 + 1 + 3 + 1 + 1: the closing edge from the last vertex to the first is left out.
    EXPECT_EQ(polygon->GetLength(), 10);

    const auto renderer = object->GetComponent<MeshRenderer>();
    EXPECT_FALSE(renderer->IsEnabled());
    polygon->SetRender(true);
    EXPECT_TRUE(renderer->IsEnabled());
    EXPECT_EQ(renderer->GetMesh()->GetUvs().at(1), Vector2(2, 1));

    const auto collider = object->GetComponent<MeshCollider>();
    // A depth of 6 reaches from -3 to 3, so a ray from -10 travels 7. The next ray drops from 5
    // onto the side wall at y = 1, and the last one passes through the notch.
    EXPECT_FLOAT_EQ(collider->Raycast({{103, 0.4f, -10}}).value().Distance, 7);
    EXPECT_FLOAT_EQ(collider->Raycast({{103, 5, 1}, {0, -1, 0}}).value().Distance, 4);
    EXPECT_FALSE(collider->Raycast({{102, 1.2f, -10}}));
}

}
