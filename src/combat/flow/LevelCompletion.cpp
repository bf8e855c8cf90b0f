#include "combat/flow/ChapterManager.h"
#include "combat/level/LevelController.h"
#include "combat/loadout/WeaponSystem.h"
#include "core/analytics/AccuracyCalculator.h"
#include "core/analytics/AnalyticsController.h"
#include "core/state/Progress.h"
#include "economy/ads/AdsSystem.h"

namespace varnock::combat {
namespace {

constexpr float bossCompleteDelay = 3;

}  // namespace

void ChapterManager::LevelCompleted()
{
    auto& hub = core::GlobalBinder::Instance();
    if (!hub.isPlaying)
        return;
    hub.levelCompletedEvent.Raise();
    hub.isPlaying.Set(false);
    if (hub.currentLevelType == core::LevelType::Default)
        CompleteCampaignLevel();
    core::DataManager::Instance().SaveToPlayerPrefs();
}

void ChapterManager::CompleteCampaignLevel()
{
    auto& progress = core::Progress::Instance();
    const int mission = progress.currentMissionIndex;
    progress.completedLevelCount.Add(1);
    if (ChapterConfig::IsSpecialHarderLevelActive.Get())
        ChapterConfig::SpecialHarderLevelCompletedCount.Set(ChapterConfig::SpecialHarderLevelCompletedCount.Get() + 1);

    core::AnalyticsController::LevelCompleted();
    core::AccuracyCalculator::Instance().CalculateAccuracy();
    core::AnalyticsController::TrackDesignEventMainProgression(
        fmt::format("InGame:Headshot:{}", mission),
        static_cast<float>(core::GlobalBinder::Instance().currentHeadshotCount));

    ChapterConfig::Instance().RaiseDifficultyAfter(mission);
    progress.missionComplete.Set(true);
    if (WeaponSystem::Instance().UnlockStepIndex() != -1)
        WeaponSystem::Instance().LevelResultProgression();
    Start(ShowCampaignResults());
}

Routine ChapterManager::ShowCampaignResults()
{
    co_await Seconds(LevelController::Instance()->IsBossLevel()
                         ? bossCompleteDelay
                         : core::GlobalBinder::Instance().levelCompleteDelay.Get());
    auto& mission = core::Progress::Instance().currentMissionIndex;
    if (auto& ads = economy::AdsSystem::Instance(); ads.interstitialTriggerSwitchPosition < mission)
        ads.ShowProgressionLevelInterstitial(mission);

    ChapterConfig::IsSpecialHarderLevelActive.Set(false);
    mission.Add(1);
    BackToMenu();
}

}  // namespace varnock::combat
