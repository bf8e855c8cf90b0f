/*
 * Steps and blends values between two ends, and turns angles, directions and quaternions into one
 * another. The rotations built here from directions take their unit vectors from Normalized, whose
 * zero result marks one too short to use, as LookRotation tests. DeltaAngle and ToEuler wrap their
 * angles with Repeat.
 */
#include "engine/base/Math.h"

#include <limits>

namespace varnock {

namespace {

constexpr float ShortestDirection = 1e-5f;

template <class Vector>
Vector NormalizedOrZero(Vector vector)
{
    const float length = glm::length(vector);
    return length > ShortestDirection ? vector / length : Vector(0);
}

Vec3 AnyPerpendicular(Vec3 direction)
{
    // Up crossed with a nearly vertical direction would come close to zero, so Forward takes over
    // there.
    return Normalized(glm::cross(std::abs(direction.y) < 0.9f ? Up : Forward, direction));
}

}  // namespace

int Truncate(double value)
{
    using Limits = std::numeric_limits<int>;
    // NaN must be caught first: clamp would pass it on, and its conversion to int is undefined.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

Color Mix(const Color& from, const Color& to, float t)
{
    return {Mix(from.r, to.r, t), Mix(from.g, to.g, t), Mix(from.b, to.b, t), Mix(from.a, to.a, t)};
}

Quat Mix(const Quat& from, const Quat& to, float t)
{
    return glm::normalize(glm::slerp(from, to, t));
}

float InverseLerp(float from, float to, float value)
{
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float MoveTowards(float from, float to, float maxStep)
{
    return std::abs(to - from) <= maxStep ? to : from + std::copysign(1.f, to - from) * maxStep;
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep)
{
    const float distance = glm::distance(from, to);
    // The test for zero keeps a negative maxStep, which moves away from the target, from dividing
    // by zero.
    return distance <= maxStep || distance == 0 ? to : from + (to - from) / distance * maxStep;
}

float Repeat(float value, float length)
{
    const float wrapped = value - std::floor(value / length) * length;
    // A tiny negative value can round up to length itself, which becomes 0 here.
    return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

Vec3 Normalized(Vec3 vector)
{
    return NormalizedOrZero(vector);
}

Vec2 Normalized(Vec2 vector)
{
    return NormalizedOrZero(vector);
}

float Angle(Vec3 from, Vec3 to)
{
    // Works for vectors of any length, and stays precise near 0 and 180 degrees, where an arc
    // cosine would not.
    return glm::degrees(std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)));
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis)
{
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -Angle(from, to) : Angle(from, to);
}

float DeltaAngle(float from, float to)
{
    // From 10 to 350 the wrapped difference is 340, which becomes -20.
    const float delta = Repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}

Quat Euler(Vec3 degrees)
{
    return AngleAxis(degrees.y, Up) * AngleAxis(degrees.x, Right) * AngleAxis(degrees.z, Forward);
}

Vec3 ToEuler(Quat rotation)
{
    const Vec3 right = rotation * Right, up = rotation * Up, forward = rotation * Forward;
    const float level = glm::length(Flat(forward));
    Vec3 angles(std::atan2(-forward.y, level), 0, 0);
    if (level > 1e-4f) {
        angles.y = std::atan2(forward.x, forward.z);
        angles.z = std::atan2(right.y, up.y);
    } else {
        // Looking straight up or down, turning and rolling are the same thing.
        angles.y = std::atan2(-right.z, right.x);
    }
    angles = glm::degrees(angles);
    return {Repeat(angles.x, 360), Repeat(angles.y, 360), Repeat(angles.z, 360)};
}

Quat AngleAxis(float degrees, Vec3 axis)
{
    return glm::angleAxis(glm::radians(degrees), Normalized(axis));
}

Quat LookRotation(Vec3 forward, Vec3 up)
{
    const Vec3 z = Normalized(forward);
    if (z == Vec3(0))
        return {};
    // The cross product vanishes when up and forward are parallel, so any sideways axis then
    // serves.
    Vec3 x = Normalized(glm::cross(up, z));
    if (x == Vec3(0))
        x = AnyPerpendicular(z);
    return glm::normalize(glm::quat_cast(glm::mat3(x, glm::cross(z, x), z)));
}

Quat FromToRotation(Vec3 from, Vec3 to)
{
    from = Normalized(from);
    to = Normalized(to);
    const float w = 1 + glm::dot(from, to);
    // Adding 1 to the cosine gives the quaternion of half the angle once normalized. Opposite
    // directions leave no axis in the cross product, so one is picked for the half turn.
    return w < 1e-6f ? AngleAxis(180, AnyPerpendicular(from)) : glm::normalize(Quat(w, glm::cross(from, to)));
}

float Angle(Quat from, Quat to)
{
    // A quaternion and its negative are the same rotation, hence abs; min stops rounding above 1
    // from giving NaN.
    return glm::degrees(2 * std::acos(std::min(std::abs(glm::dot(from, to)), 1.f)));
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees)
{
    const float angle = Angle(from, to);
    return angle <= maxDegrees ? to : Mix(from, to, maxDegrees / angle);
}

}  // namespace varnock
