#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// Angles are in degrees, counter-clockwise about z.
namespace Math {

constexpr float PI = 3.14159265358979f;
constexpr float DEG_TO_RAD = PI / 180;
constexpr float RAD_TO_DEG = 180 / PI;

/// Unlike `std::clamp`, this accepts bounds in the wrong order: the low one is tested first.
constexpr float Clamp(float value, float low, float high) { return value < low ? low : value > high ? high : value; }
constexpr int ClampInt(int value, int low, int high) { return value < low ? low : value > high ? high : value; }
constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }
/// 1 for zero.
constexpr float Sign(float value) { return value >= 0 ? 1 : -1; }

/// Halves go to the even neighbour. The integer forms saturate, and give 0 for NaN.
float Round(float value);
int RoundToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);

/// `Lerp` and `InverseLerp` keep the ratio within 0..1.
constexpr float LerpUnclamped(float from, float to, float ratio) { return from + (to - from) * ratio; }
constexpr float Lerp(float from, float to, float ratio) { return LerpUnclamped(from, to, Clamp01(ratio)); }
Vector2 Lerp(Vector2 from, Vector2 to, float ratio);
Vector3 Lerp(Vector3 from, Vector3 to, float ratio);
float InverseLerp(float from, float to, float value);
float SmoothStep(float from, float to, float ratio);
float MoveTowards(float from, float to, float maxStep);
Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep);

/// Wraps into [0, length).
float Repeat(float value, float length);
float PingPong(float value, float length);
/// The shortest turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float ratio);

bool Approximately(float a, float b);
/// How the game compares vectors: closer than 0.00001.
bool Approximately(Vector2 a, Vector2 b);
bool Approximately(Vector3 a, Vector3 b);

/// Zero for a vector too short to have a direction.
Vector2 Normalized(Vector2 vector);
Vector3 Normalized(Vector3 vector);
/// The unsigned angle, 0 when either vector is zero.
float Angle(Vector2 from, Vector2 to);
float Angle(Vector3 from, Vector3 to);
float SignedAngle(Vector2 from, Vector2 to);

/// Turns about z, then x, then y.
Quaternion FromEuler(Vector3 degrees);
/// Each angle in [0, 360).
Vector3 ToEuler(Quaternion rotation);
Quaternion AngleAxis(float degrees, Vector3 axis);
Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale);
Vector3 TransformPoint(const Matrix4& matrix, Vector3 point);

}

}
