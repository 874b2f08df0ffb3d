/*
 * Defines small value types for colours, rectangles, rays and boxes, on which drawing and hit
 * tests can do their arithmetic. Rect keeps a corner and a size, Bounds a centre and a size, and
 * both work out their other corners on each call. Sizes are not checked: the containment and
 * overlap tests expect them to be zero or more.
 */
#pragma once

#include "engine/core/Math.h"

namespace Engine {

/// Straight (not premultiplied) RGBA, each from 0 to 1.
struct Color {
    // The default is opaque black, not transparent.
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Expects 0 to 255 and does not clamp: 51 becomes 0.2, and 510 becomes 2.
    static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    static Color FromVector(Vector4 v) { return {v.x, v.y, v.z, v.w}; }
    static Color Lerp(Color from, Color to, float ratio);

    Vector4 ToVector() const { return {r, g, b, a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Channels may go below 0 here, and Lerp needs that: fading from 1 to 0 adds a share of -1.
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Multiplies channel by channel, alpha included, so White leaves a colour unchanged.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    constexpr Color operator/(float k) const { return {r / k, g / k, b / k, a / k}; }
    bool operator==(const Color&) const = default;
};

/// A rectangle from its lowest corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    // Needs min at or below max on both axes; a negative width or height makes a rectangle that
    // contains no point.
    static Rect FromMinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vector2 GetMin() const { return {x, y}; }
    Vector2 GetMax() const { return {x + width, y + height}; }
    Vector2 GetSize() const { return {width, height}; }
    Vector2 GetCenter() const { return {x + width / 2, y + height / 2}; }

    /// The low edges are inside, the high edges are not.
    bool Contains(Vector2 point) const;
    bool Overlaps(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

struct Ray {
    Vector3 Origin{0};
    Vector3 Direction{0, 0, 1};

    // Counts in lengths of Direction, so the result lies at that distance only when Direction has
    // length 1.
    Vector3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

/// An axis-aligned box. Its faces count as inside.
struct Bounds {
    Vector3 Center{0};
    Vector3 Size{0};

    // A low corner at 1 and a high one at 5 give centre 3 and size 4.
    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, max - min}; }

    Vector3 GetExtents() const { return Size * 0.5f; }
    Vector3 GetMin() const { return Center - GetExtents(); }
    Vector3 GetMax() const { return Center + GetExtents(); }

    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    Vector3 ClosestPoint(Vector3 point) const;
    // A default box is the point at the origin, not an empty box, so growing one keeps the origin
    // inside. Start from the first point instead.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    /// The box around this one's corners after a transformation.
    Bounds Transformed(const Matrix4& matrix) const;
    // Compares exactly, without a tolerance for rounding.
    bool operator==(const Bounds&) const = default;
};

}
