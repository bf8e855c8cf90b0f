#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

// Space is left-handed: x right, y up, z forward. Angles are in degrees. Vectors start as zero, rotations as identity.
namespace varnock {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float Pi = 3.14159265358979f;
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Forward{0, 0, 1};

// Red, green, blue and opacity from 0 to 1, as they show on the screen.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1)
    {
        return {(rgb >> 16 & 0xFF) / 255.f, (rgb >> 8 & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Transparent{1, 1, 1, 0};

struct Ray {
    Vec3 origin;
    Vec3 direction = Forward;  // of length 1

    Vec3 At(float distance) const { return origin + direction * distance; }
};

// Whole numbers. A value outside the range of int gives the nearest end of it, and NaN gives 0.
int Truncate(double value);
// Sums and products of amounts, which stop at the ends of int instead of wrapping round.
inline int SaturatingSum(int a, int b)
{
    return Truncate(static_cast<double>(a) + b);
}
inline int SaturatingProduct(int a, int b)
{
    return Truncate(static_cast<double>(a) * b);
}
inline int RoundToInt(double value)
{
    return Truncate(std::nearbyint(value));
}  // halves go to the even neighbour
inline int FloorToInt(double value)
{
    return Truncate(std::floor(value));
}
inline int CeilToInt(double value)
{
    return Truncate(std::ceil(value));
}

// Blending. Lerp keeps t between 0 and 1; Mix does not.
inline float Clamp01(float value)
{
    return std::clamp(value, 0.f, 1.f);
}
template <class T>
T Mix(const T& from, const T& to, float t)
{
    return from + (to - from) * t;
}
Color Mix(const Color& from, const Color& to, float t);
Quat Mix(const Quat& from, const Quat& to, float t);
template <class T>
T Lerp(const T& from, const T& to, float t)
{
    return Mix(from, to, Clamp01(t));
}
// Where the value lies between the two ends, from 0 to 1; 0 when they are equal.
float InverseLerp(float from, float to, float value);
float MoveTowards(float from, float to, float maxStep);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
// The value wrapped into [0, length).
float Repeat(float value, float length);

// Directions. Normalized gives zero for a vector no longer than 1e-5.
Vec3 Normalized(Vec3 vector);
Vec2 Normalized(Vec2 vector);
inline Vec3 Flat(Vec3 vector)
{
    return {vector.x, 0, vector.z};
}
float Angle(Vec3 from, Vec3 to);
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
// The shortest turn from one angle to another, from -180 to 180.
float DeltaAngle(float from, float to);

// Rotations. Euler angles turn about z, then x (positive looks down), then y (positive turns right).
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z)
{
    return Euler(Vec3(x, y, z));
}
Vec3 ToEuler(Quat rotation);  // each from 0 to 360
Quat AngleAxis(float degrees, Vec3 axis);
Quat LookRotation(Vec3 forward, Vec3 up = Up);  // identity for a zero direction
Quat FromToRotation(Vec3 from, Vec3 to);
float Angle(Quat from, Quat to);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

}  // namespace varnock
