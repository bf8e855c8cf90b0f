// How the levels of the side modes begin and end.
#include "combat/flow/ChapterManager.h"
#include "combat/flow/GameManager.h"
#include "core/analytics/AnalyticsController.h"
#include "core/remote/DVR.h"
#include "core/sound/SoundManager.h"
#include "core/state/Progress.h"
#include "core/ui/LoadingPanel.h"
#include "core/ui/PanelManager.h"
#include "economy/ads/AdsSystem.h"
#include "meta/missions/InfiniteMissions_Manager.h"
#include "modes/bounty/BountySystem.h"
#include "modes/defense/BaseDefenseResultPanel.h"
#include "modes/defense/BaseDefenseSystem.h"
#include "modes/metro/MetroSystem.h"
#include "modes/metro/UI_MetroLevelEndPanel.h"

namespace varnock::combat {

using core::LevelType;
using core::SoundManager;

void ChapterManager::PlayBountyLevel(const core::BountyData& bounty)
{
    auto& bounties = modes::BountySystem::Instance();
    const modes::BountyConfig& config = bounties.ConfigOf(bounty);
    bounties.PlayBountyLevel(bounty);
    Play(LevelType::Bounty, config.Level(), config.Chapter());
    core::AnalyticsController::BountyStarted(bounty.configIndex);
}

// The win is booked at once; after the delay only the sounds and the way back to the menu are
// left. The level adds to the completed count, but the mission index stays where it is.
void ChapterManager::BountyLevelComplete()
{
    economy::AdsSystem::Instance().triggerBountyLevelIS = core::DVR::BountyLevelsForcedIs;
    modes::BountySystem::Instance().BountyLevelCompleted();
    core::Progress::Instance().completedLevelCount.Add(1);
    meta::InfiniteMissions_Manager::Instance().UpdateMissionProgress("CompleteBountyMissions");
    After(core::GlobalBinder::Instance().levelCompleteDelay, [this] {
        SoundManager::StopSound(currentChapter.ambienceSound);
        SoundManager::PlaySoundEffect("mission_complete");
        BackToMenu();
    });
}

void ChapterManager::PlayBaseDefenseLevel()
{
    auto& defense = modes::BaseDefenseSystem::Instance();
    // Counted before the level starts, so the attempt being played is already included when
    // GameManager::BackToMenu reports a failure.
    defense.baseDefenseAttemptCount.Add(1);
    Play(LevelType::BaseDefense, defense.CurrentLevel(), defense.CurrentChapter());
}

void ChapterManager::BaseDefenseLevelComplete()
{
    auto& defense = modes::BaseDefenseSystem::Instance();
    defense.LevelCompleted();
    defense.Save(false);
    // Recorded ahead of the delay, so that the pay is noted before the panel can show.
    // LevelCompleted writes the preferences once this returns.
    core::PanelManager::Get<modes::BaseDefenseResultPanel>()->RecordUnpaid();
    After(core::GlobalBinder::Instance().levelCompleteDelay,
          [] { core::PanelManager::Get<modes::BaseDefenseResultPanel>()->Show(true); });
}

void ChapterManager::PlayMetroLevel()
{
    auto& metro = modes::MetroSystem::Instance();
    const std::optional<LevelConfig> level = metro.GetLevelConfig();
    // Leaves before the loading panel opens, which would otherwise come up with no level to load.
    if (!level)
        return;
    core::PanelManager::Get<core::LoadingPanel>()->Show();
    Play(LevelType::Metro, *level, metro.metroChapter);
    metro.metroLevelStarted.Raise();
}

// Progress moves on only at a win, and at once, so it does not depend on LeaveMetro getting to its
// end.
void ChapterManager::MetroLevelComplete(bool success)
{
    if (success)
        modes::MetroSystem::Instance().ProgressToNextLevel();
    Start(LeaveMetro(success));
}

Routine ChapterManager::LeaveMetro(bool success)
{
    if (success) {
        SoundManager::PlaySoundEffect("mission_complete");
        // The ambience is stopped and metroLevelEnded raised only after this screen is done; a
        // loss goes straight to them.
        co_await modes::UI_MetroLevelEndPanel::Instance().ShowLevelComplete();
    }
    SoundManager::StopSound(currentChapter.ambienceSound);
    modes::MetroSystem::Instance().metroLevelEnded.Raise();
    // The scene may have been left during the wait above, and GameManager with it. A loss passes
    // true, but BackToMenu tracks failures of campaign and base defense levels only.
    if (const auto game = GameManager::Instance())
        game->BackToMenu(!success);
}

}  // namespace varnock::combat
