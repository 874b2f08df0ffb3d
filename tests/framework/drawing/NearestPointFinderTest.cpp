#include "framework/drawing/canvas/NearestPointFinder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace Kelto::Gameplay::Drawing::Testing {
namespace {

/// The first of the points nearest to `to`, as a walk over all of them finds it.
size_t FindByWalking(const std::vector<Vector2>& points, Vector2 to) {
    return std::ranges::min_element(points, {}, [&](Vector2 point) { return glm::distance(point, to); }) -
           points.begin();
}

std::vector<Vector2> Grid(Vector2 from, float step, int columns, int rows) {
    std::vector<Vector2> points;
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y)
            points.push_back(from + Vector2(x, y) * step);
    return points;
}

TEST(NearestPointFinder, FindsTheFirstNearestPointAsAWalkOverAllOfThemDoes) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-300, 300);
    std::vector<Vector2> scattered(700);
    for (Vector2& point : scattered)
        point = {spread(random), spread(random)};
    // A grid whose points lie as far from a point between them, doubled where a later point repeats an earlier one.
    std::vector<Vector2> doubled = Grid({-95, 40}, 10, 30, 20);
    const std::vector<Vector2> again = Grid({-95, 40}, 10, 5, 5);
    doubled.insert(doubled.begin() + 100, again.begin(), again.end());
    std::vector<Vector2> line;
    for (int i = 0; i < 400; ++i)
        line.emplace_back(0.37f * i, 2);
    const struct {
        const char* Name;
        std::vector<Vector2> Points;
    } cases[] = {
        {"scattered", scattered}, {"a grid with ties, some points twice", doubled},
        {"a line", line},         {"a patch of a few texels", Grid({100, 100}, 1, 3, 2)},
        {"one point", {{5, -5}}}, {"all in one place", std::vector<Vector2>(9, Vector2(3, 4))},
    };
    for (const auto& [name, points] : cases) {
        SCOPED_TRACE(name);
        const NearestPointFinder finder(points);
        ASSERT_FALSE(finder.IsEmpty());
        // Far beyond the points on every side and among them; on them, and half way between two, where two or
        // four of a grid lie as near.
        std::vector<Vector2> places;
        for (float y = -700; y <= 700; y += 23.3f)
            for (float x = -700; x <= 700; x += 19.7f)
                places.emplace_back(x, y);
        for (size_t at = 0; at < std::min<size_t>(points.size(), 300); ++at) {
            places.push_back(points[at]);
            places.push_back((points[at] + points[(at + 1) % points.size()]) / 2.0f);
            places.push_back(points[at] + 5.0f);
        }
        for (const Vector2& place : places)
            ASSERT_EQ(finder.Find(place), FindByWalking(points, place)) << place.x << ", " << place.y;
    }
    EXPECT_TRUE(NearestPointFinder({}).IsEmpty());
}

}
}
