/*
 * Draws from a state that moves on by a fixed step, so the same seed and order of calls repeat the
 * same results.
 */
#include "engine/base/Random.h"

namespace varnock {

std::uint64_t RandomStream::Bits()
{
    // SplitMix64.
    std::uint64_t bits = state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

float RandomStream::Value()
{
    return static_cast<float>(Bits() >> 40) / (1 << 24);
}

float RandomStream::Range(float min, float max)
{
    return Mix(min, max, Value());
}

int RandomStream::Range(int min, int end)
{
    // Equal ends return before drawing, which leaves the sequence where it was and avoids a
    // remainder by zero.
    if (min == end)
        return min;
    const std::int64_t span = std::int64_t{end} - min;
    const auto step = static_cast<std::int64_t>(Bits() % static_cast<std::uint64_t>(std::abs(span)));
    return static_cast<int>(span > 0 ? min + step : min - step);
}

Vec3 RandomStream::InsideUnitSphere()
{
    const Vec3 direction = OnUnitSphere();
    // The cube root spreads points evenly through the volume; a plain Value would crowd them at
    // the centre.
    return direction * std::cbrt(Value());
}

Vec3 RandomStream::OnUnitSphere()
{
    const float height = Range(-1.f, 1.f);
    const float angle = Range(0.f, 2 * Pi);
    const float radius = std::sqrt(1 - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

}  // namespace varnock
