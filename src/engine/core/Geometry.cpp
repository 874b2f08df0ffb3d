/*
 * Implements colour blending and the tests, growth and transformation of rectangles and boxes.
 * Bounds treats a point as a box of size zero, so points and boxes share one rule.
 */
#include "engine/core/Geometry.h"

namespace Engine {

Color Color::Lerp(Color from, Color to, float ratio) { return from + (to - from) * Math::Clamp01(ratio); }

bool Rect::Contains(Vector2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

// Strict comparisons: rectangles from 0 to 10 and from 10 to 20 only touch, and do not overlap.
bool Rect::Overlaps(const Rect& other) const {
    return other.x + other.width > x && other.x < x + width && other.y + other.height > y && other.y < y + height;
}

bool Bounds::Contains(Vector3 point) const { return Intersects({point, Vector3(0)}); }

bool Bounds::Intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(GetMin(), other.GetMax())) &&
           glm::all(glm::lessThanEqual(other.GetMin(), GetMax()));
}

// Clamps each axis on its own, so a point inside comes back unchanged.
Vector3 Bounds::ClosestPoint(Vector3 point) const { return glm::min(glm::max(point, GetMin()), GetMax()); }

void Bounds::Encapsulate(Vector3 point) { Encapsulate(Bounds{point, Vector3(0)}); }

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(GetMin(), other.GetMin()), glm::max(GetMax(), other.GetMax()));
}

// Absolute values add up the farthest reach on each axis, without visiting eight corners. Turned
// 90 degrees about z, a 2 by 4 box becomes 4 by 2.
Bounds Bounds::Transformed(const Matrix4& matrix) const {
    const float* m = &matrix[0].x;
    const auto reach = [&](int row) {
        return std::abs(m[row] * Size.x) + std::abs(m[4 + row] * Size.y) + std::abs(m[8 + row] * Size.z);
    };
    return {Math::TransformPoint(matrix, Center), {reach(0), reach(1), reach(2)}};
}

}
