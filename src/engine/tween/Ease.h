#pragma once

#include "engine/base/Math.h"

#include <vector>

namespace varnock {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};
// clang-format on

// Exactly 0 at 0 and exactly 1 at 1; t is kept between them.
float Evaluate(Ease ease, float t);

// The Flash family goes to the end and back, in stretches of equal length: it reaches the end `flashes` times (at
// least once), turning back towards the start after each but the last. A `damping` above 0 makes each turn back
// shallower than the one before, up to 1, where none turns back; below 0 each approach before the last falls shorter
// of the end, down to -1, where the value waits at the start for the last. Flash is straight within each stretch;
// InFlash starts each stretch slowly, OutFlash ends it slowly, InOutFlash does both. Any other ease ignores the two.
inline constexpr int defaultFlashes = 3;
inline constexpr float defaultFlashDamping = 0;
float Evaluate(Ease ease, float t, int flashes, float damping);

// A smooth line through keys of (time, value), given in order of time. It never overshoots a key, is level before the
// first and after the last, and is straight when it has two. Without keys it is 0.
struct Curve {
    std::vector<Vec2> keys;

    float Evaluate(float time) const;
    float EndTime() const { return keys.empty() ? 0 : keys.back().x; }
};

}  // namespace varnock
