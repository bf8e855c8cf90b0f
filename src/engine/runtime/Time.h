#pragma once

#include "engine/base/Service.h"

#include <cstdint>

namespace varnock {

// The frame's clocks, in seconds since the launch. Game time follows the time scale; real time does not.
// For the time of day see DateTime::Now.
class Time : public Service<Time> {
public:
    static double Now() { return Instance().now; }
    // Includes the time spent paused in the background.
    static double RealNow() { return Instance().realNow; }
    static double PausedTime() { return Instance().pausedTime; }
    static std::int64_t Frame() { return Instance().frame; }

    // Since the previous frame, a third of a second at most. During a fixed step, Delta is the step.
    static float Delta() { return Instance().delta; }
    static float RealDelta() { return Instance().realDelta; }

    // From 0 to 10; it takes effect with the next frame.
    static float Scale() { return Instance().scale; }
    static void SetScale(float scale);
    // Game time between two physics steps.
    static float FixedStep() { return Instance().fixedStep; }
    static void SetFixedStep(float seconds);
    // How far game time is past the last fixed step, from 0 to 1.
    static float FixedStepFraction() { return static_cast<float>(Instance().unstepped / Instance().fixedStep); }

private:
    friend class Engine;
    void Advance(double realSeconds);
    void RunFixedSteps(const std::function<void()>& step);

    double now = 0;
    double realNow = 0;
    double pausedTime = 0;
    double unstepped = 0;
    std::int64_t frame = 0;
    float delta = 0;
    float realDelta = 0;
    float scale = 1;
    float fixedStep = 0.02f;
};

}  // namespace varnock
