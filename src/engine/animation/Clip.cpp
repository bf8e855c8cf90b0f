/*
 * Finds a joint's offset at a given moment by a cubic curve through its keys. Sample searches for
 * the two keys around the moment, takes the slopes to their neighbours and blends the values by
 * them. Validate checks the key order that this search relies on.
 */
#include "engine/animation/Clip.h"

#include "engine/base/Lists.h"

namespace varnock::animation {
namespace {

Vec3 ValueOf(Vec4 key)
{
    return {key.y, key.z, key.w};
}

Vec3 Slope(Vec4 from, Vec4 to)
{
    // Keys at the same time count as flat, which avoids a division by 0.
    return to.x > from.x ? ValueOf(to - from) / (to.x - from.x) : Vec3();
}

// The harmonic mean is 0 at a turning point and never steep enough to overshoot.
Vec3 Tangent(Vec3 before, Vec3 after)
{
    Vec3 tangent;
    // Slopes of 1 and 3 give 2 * 3 / 4 = 1.5.
    for (int axis = 0; axis < 3; ++axis)
        if (const float product = before[axis] * after[axis]; product > 0)
            tangent[axis] = 2 * product / (before[axis] + after[axis]);
    return tangent;
}

}  // namespace

Vec3 Clip::Sample(const Keys& keys, float seconds) const
{
    const int count = Count(keys);
    if (count < 2)
        return count ? ValueOf(keys[0]) : Vec3();

    const auto key = [&](int index) {
        if (!loop)
            return keys[std::clamp(index, 0, count - 1)];
        // Rounds down for indices below 0 too. With 3 keys, index -1 gives (-1 + 6) / 3 - 2 = -1:
        // the last key, one length earlier.
        const int lap = (index + 2 * count) / count - 2;
        return keys[index - lap * count] + Vec4(length * static_cast<float>(lap), 0, 0, 0);
    };
    const int next = static_cast<int>(std::ranges::upper_bound(keys, seconds, {}, &Vec4::x) - keys.begin());
    const Vec4 from = key(next - 1), to = key(next);
    const float span = to.x - from.x;
    // Outside the keys of a clip that does not loop, both ends are the same key and its value
    // holds.
    if (span <= 0)
        return ValueOf(from);

    const Vec3 slope = Slope(from, to);
    const Vec3 leaving = Tangent(Slope(key(next - 2), from), slope),
               arriving = Tangent(slope, Slope(to, key(next + 1)));
    const float t = (seconds - from.x) / span, u = 1 - t;
    // The tangents are per second, so the span scales them to t.
    return Mix(ValueOf(from), ValueOf(to), t * t * (3 - 2 * t)) + (leaving * u - arriving * t) * (t * u * span);
}

void Clip::Validate() const
{
    json::Require(length > 0, "\"length\" must be above 0");
    for (const Track& track : tracks)
        for (const Keys* keys : {&track.move, &track.turn})
            json::Require(std::ranges::is_sorted(*keys, {}, &Vec4::x), track.joint + " has keys out of order");
}

}  // namespace varnock::animation
