// Timers on game time that their owner asks; they call nobody.
#pragma once

#include "engine/runtime/Time.h"

namespace varnock::core {

// Limits how often something is done: if (repeater.Set(0.1f)) Scan();
class Repeater {
public:
    // True at the first call, and again once that many seconds have passed since it was last true.
    bool Set(float rateSecond)
    {
        if (Time::Now() < targetTime)
            return false;
        targetTime = Time::Now() + rateSecond;
        return true;
    }

private:
    double targetTime = 0;
};

// A countdown that can be paused.
class Alarm {
public:
    // A paused alarm stays paused.
    void Start(float rateSecond)
    {
        fullTime = rateSecond;
        targetTime = Time::Now() + rateSecond;
        isStart = true;
    }
    void Stop() { isStart = false; }
    // True once, when the time is up.
    bool Check() { return !isPause && Time::Now() >= targetTime && std::exchange(isStart, false); }

    void Pause()
    {
        if (!std::exchange(isPause, true))
            resumeTime = RemainingTime();
    }
    void Resume()
    {
        if (std::exchange(isPause, false))
            targetTime = Time::Now() + resumeTime;
    }

    bool IsStart() const { return isStart; }
    bool IsPause() const { return isPause; }
    // It keeps falling during a pause.
    float RemainingTime() const { return float(targetTime - Time::Now()); }
    // From 0 at the start to 1 when the time is up.
    float Percent() const
    {
        return fullTime > 0 ? (fullTime - (isPause ? resumeTime : RemainingTime())) / fullTime : 0;
    }

private:
    double targetTime = 0;
    float resumeTime = 0;
    float fullTime = 0;
    bool isStart = false;
    bool isPause = false;
};

}  // namespace varnock::core
