/*
 * Provides stateless helpers for numbers, vectors, angles and rotations on top of glm. Several
 * two-dimensional forms call the three-dimensional ones with z at 0, so both follow one rule.
 * Angles enter and leave in degrees, and become radians only around the trigonometric calls.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <limits>

namespace Engine::Math {

namespace {

constexpr float SHORTEST_VECTOR = 1e-5f;

// Clamps before the cast, which is undefined for a value outside int's range: 3e9 gives
// 2147483647. NaN needs its own test, since clamping does not remove it.
int Saturate(double value) {
    using Limits = std::numeric_limits<int>;
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

/// Rounding noise just below zero reads as 0, not as 360.
float ToFullTurn(double radians) {
    const auto degrees = static_cast<float>(glm::degrees(radians));
    return std::abs(degrees) < 1e-4f ? 0 : Repeat(degrees, 360);
}

}

float Round(float value) { return std::nearbyint(value); }
int RoundToInt(double value) { return Saturate(std::nearbyint(value)); }
int FloorToInt(double value) { return Saturate(std::floor(value)); }
int CeilToInt(double value) { return Saturate(std::ceil(value)); }

Vector2 Lerp(Vector2 from, Vector2 to, float ratio) { return from + (to - from) * Clamp01(ratio); }
Vector3 Lerp(Vector3 from, Vector3 to, float ratio) { return from + (to - from) * Clamp01(ratio); }
// The equality test avoids a division by zero. Reversed ranges work: from 10 to 0, the value 8
// gives 0.2.
float InverseLerp(float from, float to, float value) { return from == to ? 0 : Clamp01((value - from) / (to - from)); }

float SmoothStep(float from, float to, float ratio) {
    const float t = Clamp01(ratio);
    // The curve is flat at both ends: a ratio of 0.25 becomes 0.15625.
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float MoveTowards(float from, float to, float maxStep) {
    // Returns the target itself once in reach, so repeated steps neither overshoot nor miss it by
    // rounding.
    return std::abs(to - from) <= maxStep ? to : from + Sign(to - from) * maxStep;
}

Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep) {
    const float distance = glm::distance(from, to);
    // The zero test matters for a negative step, which would otherwise divide zero by zero.
    return distance == 0 || distance <= maxStep ? to : from + (to - from) / distance * maxStep;
}

float Repeat(float value, float length) {
    if (length <= 0) return 0;
    // Rounding down also wraps negatives: -30 in a length of 360 gives 330.
    const float wrapped = value - std::floor(value / length) * length;
    // Rounding can turn a tiny negative value into length itself, which is outside the range and
    // becomes 0.
    return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

// With length 3, the value 4 is one past the peak and gives 2.
float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }

float DeltaAngle(float from, float to) {
    // From 350 to 10 the turn is 20; from 10 to 350 it is 340, which becomes -20.
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float from, float to, float ratio) { return from + DeltaAngle(from, to) * Clamp01(ratio); }

bool Approximately(float a, float b) {
    // The tolerance grows with the larger operand; the smallest normal float keeps it above zero,
    // so that 0 equals 0.
    return std::abs(a - b) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}
bool Approximately(Vector2 a, Vector2 b) { return Approximately(Vector3(a, 0), Vector3(b, 0)); }
bool Approximately(Vector3 a, Vector3 b) { return glm::dot(a - b, a - b) < SHORTEST_VECTOR * SHORTEST_VECTOR; }

Vector2 Normalized(Vector2 vector) { return Normalized(Vector3(vector, 0)); }

Vector3 Normalized(Vector3 vector) {
    const float length = glm::length(vector);
    return length > SHORTEST_VECTOR ? vector / length : Vector3(0);
}

float Angle(Vector2 from, Vector2 to) { return Angle(Vector3(from, 0), Vector3(to, 0)); }

float Angle(Vector3 from, Vector3 to) {
    if (from == Vector3(0) || to == Vector3(0)) return 0;
    // Needs no unit vectors, and stays accurate near 0 and 180 degrees, where an arc cosine loses
    // digits.
    return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * RAD_TO_DEG;
}

// Sign gives 1 for zero, so opposite vectors yield 180, not -180.
float SignedAngle(Vector2 from, Vector2 to) { return Angle(from, to) * Sign(from.x * to.y - from.y * to.x); }

Quaternion FromEuler(Vector3 degrees) {
    const Quaternion roll = AngleAxis(degrees.z, {0, 0, 1});
    if (degrees.x == 0 && degrees.y == 0) return roll;
    // The rightmost factor turns first.
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * roll;
}

Vector3 ToEuler(Quaternion rotation) {
    // A turn about z alone holds half its angle in z and w, hence the doubling.
    if (rotation.x == 0 && rotation.y == 0) return {0, 0, ToFullTurn(2 * std::atan2<double>(rotation.z, rotation.w))};

    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    // Rounding can push the sine just past 1, where asin would return NaN.
    const double sinX = std::clamp(-m[2][1], -1.0, 1.0);
    // Looking straight up or down, y and z turn about one axis: y takes it all.
    if (std::abs(sinX) > 0.9999999) return {ToFullTurn(std::asin(sinX)), ToFullTurn(std::atan2(-m[0][2], m[0][0])), 0};
    return {ToFullTurn(std::asin(sinX)), ToFullTurn(std::atan2(m[2][0], m[2][2])),
            ToFullTurn(std::atan2(m[0][1], m[1][1]))};
}

Quaternion AngleAxis(float degrees, Vector3 axis) { return glm::angleAxis(degrees * DEG_TO_RAD, Normalized(axis)); }

Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale) {
    const glm::mat3 turn = glm::mat3_cast(rotation);
    // Scaling each column applies the scale before the turn; the position comes last.
    return {Vector4(turn[0] * scale.x, 0), Vector4(turn[1] * scale.y, 0), Vector4(turn[2] * scale.z, 0),
            Vector4(position, 1)};
}

Vector3 TransformPoint(const Matrix4& matrix, Vector3 point) {
    // Written out, because unoptimised builds spend much of their time here.
    const float* m = &matrix[0].x;
    // Ignores the bottom row and does not divide by w, so it suits affine matrices, not
    // perspective ones.
    return {m[0] * point.x + m[4] * point.y + m[8] * point.z + m[12],
            m[1] * point.x + m[5] * point.y + m[9] * point.z + m[13],
            m[2] * point.x + m[6] * point.y + m[10] * point.z + m[14]};
}

}
