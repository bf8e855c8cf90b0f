/*
 * Carries a win from the end of play to the next mission, in such a way that an interrupted result
 * screen still pays. LevelCompleted branches by level type; a campaign win is stored as an
 * UnsettledWin and then shown by ShowCampaignResults, a routine that waits for each page in turn
 * and ends by advancing the mission, which removes the record. If a record is still there at a
 * launch, SettleStoredWin limits its amounts, credits and reports them, and advances the mission
 * if that is still due.
 */
#include "combat/flow/ChapterManager.h"
#include "combat/flow/UnsettledWin.h"
#include "combat/level/LevelController.h"
#include "combat/loadout/WeaponSystem.h"
#include "core/analytics/AccuracyCalculator.h"
#include "core/analytics/AnalyticsController.h"
#include "core/remote/DVR.h"
#include "core/state/Progress.h"
#include "core/state/Tuning.h"
#include "core/state/Wallet.h"
#include "core/ui/PanelManager.h"
#include "economy/ads/AdsSystem.h"
#include "economy/result/ResultPanel.h"
#include "economy/vip/VIPManager.h"
#include "menus/home/NextMission.h"
#include "menus/path/PlayerPathSystem.h"
#include "menus/unlock/WeaponUnlockPage.h"
#include "meta/chestroom/MetaSystem.h"
#include "modes/defense/BaseDefenseResultPanel.h"

#include <limits>

namespace varnock::combat {
namespace {

// In seconds; a boss win waits this long in place of the configured levelCompleteDelay.
constexpr float bossCompleteDelay = 3;

// What the result screen and its chapter bar would have reported for the pay that they did not credit.
void ReportSettledPay(const UnsettledWin& win)
{
    // A stage is reported only when its pay parts were stored; without them its pay is credited
    // but not tracked.
    if (win.missionIndex == -1) {
        if (win.stagePay)
            modes::BaseDefenseResultPanel::ReportOwed(win.coins, *win.stagePay);
        return;
    }
    // The result screen drops the parts with the pay that it credits; a record stored without them may still hold it.
    if (win.levelPay || win.coins > 0 || win.gems > 0)
        economy::ResultPanel::ReportLevelPay({.coins = win.coins, .gems = win.gems},
                                             win.levelPay.value_or(LevelPayParts{}));
    if (win.chapterGems > 0)
        core::AnalyticsController::TrackResourceEvent(core::ResourceFlowType::Source, "hard", win.chapterGems,
                                                      "diamond", "chapter_reward");
}

}  // namespace

void ChapterManager::LevelCompleted()
{
    auto& hub = core::GlobalBinder::Instance();
    if (!hub.isPlaying)
        return;
    const core::Stored::Claim win;
    // Raised while isPlaying is still true and before the level type is handled, so the listeners
    // run ahead of the rewards.
    hub.levelCompletedEvent.Raise();
    hub.isPlaying.Set(false);
    switch (hub.currentLevelType) {
    case core::LevelType::Default: CompleteCampaignLevel(); break;
    case core::LevelType::Bounty: BountyLevelComplete(); break;
    case core::LevelType::BaseDefense: BaseDefenseLevelComplete(); break;
    case core::LevelType::Metro: MetroLevelComplete(true); break;
    }
    core::DataManager::Instance().SaveToPlayerPrefs();
}

void ChapterManager::CompleteCampaignLevel()
{
    if (currentLevelConfig.isBossLevel && core::DVR::VipPopupShowAfterBossLevel)
        economy::VIPManager::ForceShow.Set(1);
    auto& progress = core::Progress::Instance();
    const int mission = progress.currentMissionIndex;
    const int rewardExp =
        core::Tuning::Instance().isPlayerPathEnabled ? menus::PlayerPathSystem::Instance().GainRewardExp() : 0;
    progress.completedLevelCount.Add(1);
    if (ChapterConfig::IsSpecialHarderLevelActive.Get())
        ChapterConfig::SpecialHarderLevelCompletedCount.Add(1);

    core::AnalyticsController::LevelCompleted();
    core::AccuracyCalculator::Instance().CalculateAccuracy();
    core::AnalyticsController::TrackDesignEventMainProgression(
        fmt::format("InGame:Headshot:{}", mission),
        static_cast<float>(core::GlobalBinder::Instance().currentHeadshotCount));

    ChapterConfig::Instance().RaiseDifficultyAfter(mission);
    progress.missionComplete.Set(true);
    const economy::RewardTotals pay = economy::ResultPanel::LevelPay();
    // The count is taken after the increment above, because SettleStoredWin compares both numbers
    // with the progress. Winning mission 7 with 11 levels completed stores 7 and 12, which match
    // until AdvanceMission moves the index to 8.
    core::Stored::Save(
        UnsettledWin::Key,
        UnsettledWin{.missionIndex = mission,
                     .completedLevelCount = progress.completedLevelCount,
                     .coins = pay.coins,
                     .gems = pay.gems,
                     .chapterGems = menus::ChapterGemsOf(core::DataManager::Instance().GetLevelInfo(mission)),
                     .levelPay = economy::ResultPanel::PartsOfLevelPay()},
        false);
    economy::ResultPanel::GiveBuildPoints();
    // Read before LevelResultProgression runs and passed on to the routine, so the page shows the
    // step as it stood at the win. With -1 there is no page.
    const int unlockStepIndex = WeaponSystem::Instance().UnlockStepIndex();
    if (unlockStepIndex != -1)
        WeaponSystem::Instance().LevelResultProgression();
    Start(ShowCampaignResults(unlockStepIndex, rewardExp));
}

Routine ChapterManager::ShowCampaignResults(int unlockStepIndex, int rewardExp)
{
    co_await Seconds(LevelController::Instance()->IsBossLevel()
                         ? bossCompleteDelay
                         : core::GlobalBinder::Instance().levelCompleteDelay.Get());
    auto& mission = core::Progress::Instance().currentMissionIndex;
    // A switch position of 5 gives no interstitial here for mission 5 and asks for one at mission
    // 6.
    if (auto& ads = economy::AdsSystem::Instance(); ads.interstitialTriggerSwitchPosition < mission)
        ads.ShowProgressionLevelInterstitial(mission);

    // Read once, so that both checks below agree and the unlock page has its turn either before
    // the chest room or after the result screen, never twice.
    const bool unlockComesLast = WeaponSystem::Instance().unlockWeaponAfterEOL;
    if (!unlockComesLast)
        co_await ShowWeaponUnlockPage(unlockStepIndex);
    co_await meta::MetaSystem::Instance().VisitChestRoom();

    const Ref<economy::ResultPanel> result = core::PanelManager::Get<economy::ResultPanel>();
    result->Show(core::DataManager::Instance().GetLevelInfo(mission), rewardExp);
    co_await core::UntilHidden(result->View());
    if (unlockComesLast)
        co_await ShowWeaponUnlockPage(unlockStepIndex);

    AdvanceMission();
    BackToMenu();
}

void ChapterManager::SettleStoredWin()
{
    auto win = core::Stored::Load<UnsettledWin>(UnsettledWin::Key);
    if (!win)
        return;
    // One negative amount voids all three: 500 coins with -1 gems pay nothing. The mission can
    // still advance below.
    if (win->coins < 0 || win->gems < 0 || win->chapterGems < 0) {
        Log::Error("The saved {} pays a negative amount, which is not paid", UnsettledWin::Key);
        win->coins = win->gems = win->chapterGems = 0;
    }
    const bool isStage = win->missionIndex == -1;
    // A damaged or edited record pays no more than the result screen could have with what the pay was made of at the
    // win; the configuration of this launch may not have come yet, or may have changed since. A record stored
    // without those parts is paid as it stands.
    constexpr int unbounded = std::numeric_limits<int>::max();
    // Without stored parts these stay at the largest int, so the std::min below leaves coins and
    // gems as they are.
    int mostCoins = unbounded, mostGems = unbounded;
    if (isStage && win->stagePay) {
        std::tie(mostCoins, mostGems) = modes::BaseDefenseResultPanel::MostOwed(*win->stagePay);
    } else if (!isStage && win->levelPay) {
        const economy::RewardTotals most = economy::ResultPanel::MostLevelPay(*win->levelPay);
        mostCoins = most.coins;
        mostGems = most.gems;
    }
    const auto& progress = core::Progress::Instance();
    // Both numbers have to match; an index that has moved on means that this win was already
    // advanced. A stage's -1 equals no mission index from 0 up, so a stage advances nothing.
    const bool isDue =
        win->missionIndex == progress.currentMissionIndex && win->completedLevelCount == progress.completedLevelCount;
    // Only the mission that is due can be a chapter's last, whose gems the chapters in the content tell.
    const int mostChapterGems =
        isDue ? menus::ChapterGemsOf(core::DataManager::Instance().GetLevelInfo(win->missionIndex)) : 0;
    if (win->coins > mostCoins || win->gems > mostGems || win->chapterGems > mostChapterGems) {
        Log::Error("The saved {} pays {} coins and {}+{} gems, more than a win can; {} and {}+{} at most are paid",
                   UnsettledWin::Key, win->coins, win->gems, win->chapterGems, mostCoins, mostGems, mostChapterGems);
        // Each amount is limited on its own: 900 coins and 5 gems against at most 600 and 10
        // become 600 and 5.
        win->coins = std::min(win->coins, mostCoins);
        win->gems = std::min(win->gems, mostGems);
        win->chapterGems = std::min(win->chapterGems, mostChapterGems);
    }
    const core::Stored::Claim settle;
    auto& wallet = core::Wallet::Instance();
    wallet.money.Add(win->coins);
    // The gems may be as large as an int can hold when no parts were stored, so a plain sum could
    // overflow.
    wallet.diamond.Add(SaturatingSum(win->gems, win->chapterGems));
    // Called after the limits, so that what is reported is what was credited.
    ReportSettledPay(*win);
    // The record goes either way, or the next launch would pay it again; AdvanceMission deletes it
    // itself.
    if (isDue)
        AdvanceMission();
    else
        platform::Preferences::DeleteKey(UnsettledWin::Key);
}

void ChapterManager::AdvanceMission()
{
    const core::Stored::Claim advance;
    // The harder level was picked for the mission just finished, so the flag must not carry over
    // to the next one.
    ChapterConfig::IsSpecialHarderLevelActive.Set(false);
    core::Progress::Instance().currentMissionIndex.Add(1);
    platform::Preferences::DeleteKey(UnsettledWin::Key);
    core::DataManager::Instance().SavePlayerData(true);
}

Routine ChapterManager::ShowWeaponUnlockPage(int stepIndex)
{
    if (stepIndex == -1)
        co_return co_await NextFrame();
    const Ref<menus::WeaponUnlockPage> page = core::PanelManager::Get<menus::WeaponUnlockPage>();
    page->Show(stepIndex);
    co_await core::UntilHidden(page->View());
}

}  // namespace varnock::combat
