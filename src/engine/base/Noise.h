#pragma once

#include "engine/base/Math.h"
#include "engine/base/Random.h"

namespace varnock {

// Gradient noise: wanders smoothly between -1 and 1, with a new slope at every whole number. Channels 0 to 7 are
// independent of each other.
inline float Wander(double time, int channel)
{
    constexpr int channels = 8;
    const double cell = std::floor(time);
    const float within = float(time - cell);
    auto slope = [&](double at) { return RandomStream(std::uint64_t(at) * channels + channel).Range(-2.f, 2.f); };
    return Mix(slope(cell) * within, slope(cell + 1) * (within - 1), glm::smoothstep(0.f, 1.f, within));
}

}  // namespace varnock
