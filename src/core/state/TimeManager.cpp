/*
 * Changes the engine's time scale and physics step through one shared lock flag, which decides
 * whether a write gets through.
 */
#include "core/state/TimeManager.h"

#include "engine/runtime/Time.h"

namespace varnock::core {

TimeManager::TimeManager() : defaultTimeScale(Time::Scale()), defaultFixedDeltaTime(Time::FixedStep()) {}

void TimeManager::SetTimeScale(float timeScale, std::optional<float> deltaTime)
{
    if (Instance().isTimeScaleFixed)
        return;
    Time::SetScale(timeScale);
    if (deltaTime)
        Time::SetFixedStep(*deltaTime);
}

void TimeManager::SetConstTimeScale(float timeScale, std::optional<float> deltaTime)
{
    SetTimeScale(timeScale, deltaTime);
    Instance().isTimeScaleFixed = true;
}

void TimeManager::ResetTime()
{
    // The lock goes first, since SetTimeScale returns at once while it is set and would restore
    // nothing.
    Instance().isTimeScaleFixed = false;
    SetTimeScale(DefaultTimeScale(), DefaultFixedDeltaTime());
}

}  // namespace varnock::core
