/*
 * Fills a shared meter frame by frame from OnAim until OnCover, which empties it.
 */
#include "combat/player/SpotController.h"

#include "combat/level/LevelController.h"
#include "core/state/GlobalBinder.h"
#include "engine/runtime/Time.h"

namespace varnock::combat {

void SpotController::OnAim()
{
    if (!LevelController::Instance()->IsSpecialLevel())
        shouldCalculateSpot = true;
}

void SpotController::OnCover()
{
    spotPercent->Set(0);
    shouldCalculateSpot = false;
}

void SpotController::OnUpdate()
{
    const auto& hub = core::GlobalBinder::Instance();
    // With 3 seconds to fill, a frame of 0.03 s adds 0.01, and the sum stops at 1.
    if (shouldCalculateSpot && hub.isPlaying && hub.alarm)
        spotPercent->Set(std::min(1.f, *spotPercent + Time::Delta() / coverTime.value_or(hub.coverTime)));
}

}  // namespace varnock::combat
