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
};
// clang-format on

// Exactly 0 at 0 and exactly 1 at 1; t is kept between them.
float Evaluate(Ease ease, float t);

// A smooth line through keys of (time, value), given in order of time. It never overshoots a key, is level before the
// first and after the last, and is straight when it has two. Without keys it is 0.
struct Curve {
    std::vector<Vec2> keys;

    float Evaluate(float time) const;
    float EndTime() const { return keys.empty() ? 0 : keys.back().x; }
};

}  // namespace varnock
