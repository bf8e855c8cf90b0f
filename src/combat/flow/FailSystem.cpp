/*
 * Turns a lost level into a paused game with a screen over it. A death pauses play, then offers
 * another life or, in the metro mode, shows that mode's own end screen, and it leaves isPlaying
 * set. The other failures clear isPlaying and open MissionFailPanel. Revive undoes the pause that
 * DeadFail made.
 */
#include "combat/flow/FailSystem.h"

#include "combat/flow/FailPanels.h"
#include "combat/flow/GameManager.h"
#include "combat/level/LevelController.h"
#include "combat/player/PlayerController.h"
#include "core/analytics/AnalyticsController.h"
#include "core/save/Stored.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Progress.h"
#include "core/state/Wallet.h"
#include "core/ui/PanelManager.h"
#include "modes/metro/UI_MetroLevelEndPanel.h"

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
    if (core::GlobalBinder::Instance().currentLevelType == core::LevelType::Metro)
        modes::UI_MetroLevelEndPanel::Instance().ShowLevelFailed();
    else
        core::PanelManager::Get<RevivePanel>()->Show();
}

// A kit is given and spent at once, because spending one is what heals the player.
void FailSystem::Revive()
{
    const core::Stored::Claim claim;
    // The gain comes first, so the amount never drops below where it began: from 0 it goes to 1
    // and back to 0.
    for (const auto& [flow, change] :
         {std::pair{core::ResourceFlowType::Source, 1}, {core::ResourceFlowType::Sink, -1}}) {
        core::Wallet::Instance().reviveKitAmount.Add(change);
        core::AnalyticsController::TrackResourceEvent(flow, "soft", 1, "revive_kit", "level_fail");
    }
    GameManager::Instance()->UnpauseGame();
}

void FailSystem::Fail(FailType type)
{
    auto& isPlaying = core::GlobalBinder::Instance().isPlaying;
    if (!isPlaying)
        return;
    // Cleared before the panel opens, so that a second failure in the same level stops at the
    // check above.
    isPlaying.Set(false);
    StopPlay();
    core::PanelManager::Get<MissionFailPanel>()->Show(type);
}

}  // namespace varnock::combat
