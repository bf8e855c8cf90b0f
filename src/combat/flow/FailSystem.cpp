#include "combat/flow/FailSystem.h"

#include "combat/flow/FailPanels.h"
#include "combat/flow/GameManager.h"
#include "combat/level/LevelController.h"
#include "combat/player/PlayerController.h"
#include "core/analytics/AnalyticsController.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Progress.h"
#include "core/ui/PanelManager.h"

namespace varnock::combat {
namespace {

void StopPlay()
{
    PlayerController::Instance()->StopAllRoutines();
    GameManager::Instance()->PauseGame();
}

}  // namespace

void FailSystem::DeadFail()
{
    core::AnalyticsController::TrackDesignEventMainProgression(
        fmt::format("InGame:Death:{}:{}", core::Progress::Instance().currentMissionIndex.Get(),
                    LevelController::Instance()->stepController->CurrentStepIndex - 1));
    StopPlay();
    core::PanelManager::Get<RevivePanel>()->Show();
}

void FailSystem::Fail(FailType type)
{
    auto& isPlaying = core::GlobalBinder::Instance().isPlaying;
    if (!isPlaying)
        return;
    isPlaying.Set(false);
    StopPlay();
    core::PanelManager::Get<MissionFailPanel>()->Show(type);
}

}  // namespace varnock::combat
