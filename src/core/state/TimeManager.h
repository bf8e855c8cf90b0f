#pragma once

#include "engine/base/Service.h"

#include <optional>

namespace varnock::core {

// Guards the time scale: anything may change it, until a pause locks it.
class TimeManager : public Service<TimeManager> {
public:
    TimeManager();

    // Ignored while locked. `deltaTime` is the length of a physics step.
    static void SetTimeScale(float timeScale, std::optional<float> deltaTime = {});
    // Sets and locks; the first lock wins.
    static void SetConstTimeScale(float timeScale, std::optional<float> deltaTime = {});
    // Unlocks, and restores the values that held when the guard was first used.
    static void ResetTime();

    static float DefaultTimeScale() { return Instance().defaultTimeScale; }
    static float DefaultFixedDeltaTime() { return Instance().defaultFixedDeltaTime; }

private:
    float defaultTimeScale;
    float defaultFixedDeltaTime;
    bool isTimeScaleFixed = false;
};

}  // namespace varnock::core
