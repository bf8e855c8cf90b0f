/*
 * Turns the progress of a tween, from 0 to 1, into eased progress. Evaluate settles the ends
 * itself, sends the Flash family to its own function and builds all other eases from the In form
 * in EaseIn, mirrored where needed. That relies on the enumerators after Linear standing in
 * threes: In, Out, InOut. Curve does the same job from keys, with slopes chosen by TangentAt.
 */
#include "engine/tween/Ease.h"

namespace varnock {

namespace {

float BounceOut(float t)
{
    struct Arc {
        float end, middle, lowest;
    };
    constexpr float Span = 2.75f;
    // Each arc is a parabola around `middle`, and the first whose end is not yet passed applies.
    // For t = 0.5, x is 1.375, which lies in the second arc: 0.125 squared plus 0.75 gives about
    // 0.766.
    for (const Arc arc : {Arc{1, 0, 0}, Arc{2, 1.5f, 0.75f}, Arc{2.5f, 2.25f, 0.9375f}, Arc{Span, 2.625f, 0.984375f}})
        if (const float x = t * Span; x <= arc.end)
            return (x - arc.middle) * (x - arc.middle) + arc.lowest;
    return 1;
}

// The In form of a family; its other two forms are that mirrored.
float EaseIn(Ease family, float t)
{
    constexpr float Overshoot = 1.70158f;
    switch (family) {
    case Ease::InSine: return 1 - std::cos(t * Pi / 2);
    case Ease::InQuad: return t * t;
    case Ease::InCubic: return t * t * t;
    case Ease::InQuart: return t * t * t * t;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::InExpo: return std::exp2(10 * (t - 1));
    case Ease::InBack: return t * t * ((Overshoot + 1) * t - Overshoot);
    case Ease::InElastic: return -std::exp2(10 * (t - 1)) * std::sin((10 * t - 10.75f) * 2 * Pi / 3);
    default: return 1 - BounceOut(1 - t);
    }
}

float Flash(Ease form, float t, int flashes, float damping)
{
    flashes = std::max(1, flashes);
    damping = std::clamp(damping, -1.f, 1.f);
    const int stretches = 2 * flashes - 1;
    // Just below t = 1 the product can round up to `stretches`, so the index is capped at the last
    // stretch.
    const int index = std::min(static_cast<int>(t * static_cast<float>(stretches)), stretches - 1);
    const float u = t * static_cast<float>(stretches) - static_cast<float>(index);
    // Stretch 2k - 1 ends at the k-th arrival at the end, stretch 2k at the k-th turning point after it.
    const auto level = [&](int end) -> float {
        if (end == 0 || end == stretches)
            return static_cast<float>(end) / static_cast<float>(stretches);
        // With 3 flashes there are 5 stretches. A damping of 0.5 makes the turning points 0.5 and
        // 0.75, and one of -0.5 makes the first two arrivals 0.25 and 0.5.
        const int arrival = (end + 1) / 2;
        if (end % 2 == 1)
            return damping >= 0 ? 1 : std::pow(1 + damping, static_cast<float>(flashes - arrival));
        return damping <= 0 ? 0 : 1 - std::pow(1 - damping, static_cast<float>(arrival));
    };
    float shaped = u;
    if (form == Ease::InFlash)
        shaped = u * u;
    else if (form == Ease::OutFlash)
        shaped = 1 - (1 - u) * (1 - u);
    else if (form == Ease::InOutFlash)
        shaped = u < 0.5f ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
    return Mix(level(index), level(index + 1), shaped);
}

float Slope(Vec2 from, Vec2 to)
{
    return to.x > from.x ? (to.y - from.y) / (to.x - from.x) : 0;
}

// The harmonic mean of the slopes on both sides, and level at a peak: that is what keeps the line within its keys.
float TangentAt(const std::vector<Vec2>& keys, std::size_t index)
{
    if (index == 0 || index + 1 == keys.size())
        return index == 0 ? Slope(keys[0], keys[1]) : Slope(keys[index - 1], keys[index]);
    const float before = Slope(keys[index - 1], keys[index]), after = Slope(keys[index], keys[index + 1]);
    // Slopes of 1 and 3 give 1.5. Opposite signs or a level side give 0, which also keeps the
    // divisor from being 0.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

}  // namespace

float Evaluate(Ease ease, float t)
{
    return Evaluate(ease, t, defaultFlashes, defaultFlashDamping);
}

float Evaluate(Ease ease, float t, int flashes, float damping)
{
    // The ends are answered here because some formulas miss them: InExpo would give about 0.001 at
    // 0.
    if (ease == Ease::Linear || t <= 0 || t >= 1)
        return Clamp01(t);
    if (ease >= Ease::Flash)
        return Flash(ease, t, flashes, damping);
    // OutQuad is 5, so its form is (5 - 1) % 3 = 1 and its family is 4, InQuad.
    const int form = (static_cast<int>(ease) - 1) % 3;
    const auto family = static_cast<Ease>(static_cast<int>(ease) - form);
    if (form == 0)
        return EaseIn(family, t);
    if (form == 1)
        return 1 - EaseIn(family, 1 - t);
    return t < 0.5f ? EaseIn(family, 2 * t) / 2 : 1 - EaseIn(family, 2 - 2 * t) / 2;
}

float Curve::Evaluate(float time) const
{
    if (keys.empty())
        return 0;
    // `next` is the first key later than `time`. Past the check below, the key before it is no
    // later than `time`, so `span` is above 0 even where two keys share a time.
    const std::size_t next = std::ranges::upper_bound(keys, time, {}, &Vec2::x) - keys.begin();
    if (next == 0 || next == keys.size())
        return (next == 0 ? keys.front() : keys.back()).y;

    const Vec2 from = keys[next - 1], to = keys[next];
    const float span = to.x - from.x, t = (time - from.x) / span, rest = 1 - t;
    return Mix(from.y, to.y, t * t * (3 - 2 * t)) +
           span * t * rest * (TangentAt(keys, next - 1) * rest - TangentAt(keys, next) * t);
}

}  // namespace varnock
