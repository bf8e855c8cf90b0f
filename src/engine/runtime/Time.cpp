/*
 * Advances the clocks by a frame and then spends the game time gained in fixed steps. Advance has
 * to come before RunFixedSteps, which consumes what it adds to unstepped.
 */
#include "engine/runtime/Time.h"

#include <algorithm>
#include <cmath>

namespace varnock {

namespace {

constexpr double LongestFrame = 1.0 / 3;
constexpr float FastestScale = 10;
constexpr float ShortestFixedStep = 0.0001f;
constexpr int MostFixedStepsInAFrame = 20;

}  // namespace

void Time::SetScale(float scale)
{
    Instance().scale = std::clamp(scale, 0.f, FastestScale);
}

void Time::SetFixedStep(float seconds)
{
    Instance().fixedStep = std::max(seconds, ShortestFixedStep);
}

void Time::Advance(double realSeconds)
{
    // A frame of one second adds a full second to realNow but a third to now at scale 1.
    const double passed = std::min(realSeconds, LongestFrame);
    ++frame;
    realNow += realSeconds;
    now += passed * scale;
    unstepped += passed * scale;
    realDelta = static_cast<float>(passed);
    delta = static_cast<float>(passed * scale);
}

void Time::RunFixedSteps(const std::function<void()>& step)
{
    const float frameDelta = delta;
    // At scale 10 a third of a second leaves 3.33 s; twenty steps of 0.02 s use 0.4 s, and about
    // 0.013 s is kept.
    for (int i = 0; i < MostFixedStepsInAFrame && unstepped >= fixedStep; ++i) {
        delta = fixedStep;
        unstepped -= fixedStep;
        step();
    }
    // What could not be caught up is dropped, or one slow frame would make the next one slower still.
    unstepped = std::fmod(unstepped, fixedStep);
    delta = frameDelta;
}

}  // namespace varnock
