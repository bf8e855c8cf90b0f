#pragma once

#include "combat/campaign/ChapterConfig.h"
#include "core/state/Bounties.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Tuning.h"
#include "engine/runtime/Object.h"

namespace varnock::combat {

class LevelController;

// Takes the player into a level of any kind, and back to the menu. A level is played in the scene "Game" together with
// its chapter's scene, into which the resource at the level's id is built.
class ChapterManager : public Service<ChapterManager> {
public:
    static constexpr core::Stored::Value<int> TotalLevelsFailed{"TotalLevelsFailed"};
    // At launch: pays and moves on from a campaign win that the game died before settling.
    static void SettleStoredWin();

    // The caller has shown the loading panel.
    void PlayProgressionLevel();
    void PlayBountyLevel(const core::BountyData& bounty);
    void PlayBaseDefenseLevel();
    void PlayMetroLevel();  // shows the panel itself
    void Play(core::LevelType type, const LevelConfig& level, const ChapterItem& chapter);

    // GameManager calls these two, after it has put the level to rest.
    void RestartLevel();
    void BackToMenu();
    // Wins the level that is being played; otherwise it does nothing.
    void LevelCompleted();
    // Without success, the player gives the ride up.
    void MetroLevelComplete(bool success);

    // They stay readable after the level has ended.
    const LevelConfig& CurrentLevelConfig() const { return currentLevelConfig; }
    const LevelInfo& CurrentLevelInfo() const { return currentLevelInfo; }
    bool HasLevelInfo() const { return hasLevelInfo; }  // not before the run's first campaign level
    const ChapterItem& CurrentChapter() const { return currentChapter; }
    Ref<LevelController> CurrentLevelController() const { return currentLevelController; }

private:
    Routine NextScene();
    Routine Restart();
    Routine ReturnToMenu();
    void ShowMenu();
    Routine RefuseMission(bool isGameLoaded);
    // False when the level could not be had.
    Task<bool> SceneLoad();
    Routine DownloadChapter();
    Routine UnloadLevel();

    void BountyLevelComplete();
    void BaseDefenseLevelComplete();
    Routine LeaveMetro(bool success);
    void CompleteCampaignLevel();
    static void AdvanceMission();
    Routine ShowCampaignResults(int unlockStepIndex, int rewardExp);
    Routine ShowWeaponUnlockPage(int stepIndex);

    LevelConfig currentLevelConfig;
    LevelInfo currentLevelInfo;
    bool hasLevelInfo = false;
    ChapterItem currentChapter;
    Ref<LevelController> currentLevelController;
};

// The seconds of aiming that fill the exposure meter in that mission.
float CoverTimeFor(const core::CoverTimeData& table, int missionIndex);
// "740KB" or "2MB".
std::string DownloadSizeText(std::int64_t bytes);

}  // namespace varnock::combat
