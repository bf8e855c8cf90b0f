/*
 * Moves the player's state between the shared state objects and the save records. Init fills those
 * objects through LoadSaveRecords and then sets isInitialised, the gate that both the single saves
 * and the full save check first. Each single save copies current values into a fresh record and
 * hands it to the one Save template, which stores it under the record's own key. Methods that
 * change offers or persistent levels also save the records they touch, while the jumps only move
 * the mission index.
 */
#include "core/save/DataManager.h"

#include "combat/campaign/ChapterConfig.h"
#include "combat/loadout/UpgradeRule.h"
#include "core/devtools/AutoTestSystem.h"
#include "core/save/SaveLoader.h"
#include "core/save/SaveRecords.h"
#include "core/save/Stored.h"
#include "core/startup/FeatureOrder.h"
#include "core/state/Milestones.h"
#include "core/state/Progress.h"
#include "core/state/Settings.h"
#include "core/state/Wallet.h"
#include "core/ui/LineInfo.h"
#include "engine/base/Lists.h"
#include "engine/render/Window.h"
#include "engine/runtime/Application.h"

namespace varnock::core {

namespace {

// Added to the mission index as it stands, so a jump from 5 lands on 17 and keeps the place within
// the chapter.
constexpr int LevelsPerChapter = 12;
constexpr int FullFrameRate = 60;
constexpr int PowerSaveFrameRate = 30;
constexpr int PowerSaveSyncCount = 2;

// Receives the value of isHighFPS, so true there gives a target of 30 with a sync count of 2, and
// false gives 60 with a count of 0.
void OnPowerSaveChanged(bool powerSave)
{
    Application::Instance().targetFrameRate = powerSave ? PowerSaveFrameRate : FullFrameRate;
    render::VerticalSync::Instance().count = powerSave ? PowerSaveSyncCount : 0;
}

// Brings an owned item and its remembered level to the higher of the two, after capping the
// remembered one at MaxLevel. Item level 2 against a remembered 5 makes both 5, if MaxLevel allows
// it; item level 4 with nothing remembered makes both 4, since the map starts a new entry at 0.
void TrackPersistentLevels(const std::vector<int>& indexes, SharedList<OwnedItem>& owned, std::map<int, int>& levels)
{
    for (OwnedItem& item : owned)
        if (Contains(indexes, item.index))
            item.level = levels[item.index] =
                std::max(item.level, std::min(levels[item.index], combat::UpgradeRule::MaxLevel));
}

}  // namespace

void DataManager::Init()
{
    Settings::Instance().isHighFPS.onChanged.Connect(*this, OnPowerSaveChanged);
    LoadSaveRecords();
    // Applies the loaded setting once, whether or not loading it raised onChanged.
    OnPowerSaveChanged(Settings::Instance().isHighFPS);
    FeatureOrder::LoadRecords();
    // Set only after all loading, because until then Save drops every record and half-loaded state
    // cannot replace the stored one.
    isInitialised = true;

    auto& wallet = Wallet::Instance();
    // Connected after the records are loaded, so the balances that loading sets do not trigger a
    // write through these handlers.
    for (auto* balance : {&wallet.money, &wallet.diamond, &wallet.reviveKitAmount})
        balance->onChanged.Connect(*this, [this] { SaveCurrencyData(true); });
}

bool DataManager::SaveToPlayerPrefs()
{
    // Before Init the shared values are not the player's, and writing them out would replace the
    // stored progress.
    if (!isInitialised)
        return false;
    FeatureOrder::SaveRecords();
    return Stored::Flush();
}

// The single saves all go through here, so the gate is checked in one place; before Init a call
// does nothing and reports nothing.
template <class Record>
void DataManager::Save(const Record& record, bool saveImmediately)
{
    if (isInitialised)
        Stored::Save(Record::Key, record, saveImmediately);
}

// hasNoAds comes from AutoTestSystem and not from Purchases directly. Members left out, such as
// money and the old weapon lists, are written with their defaults, since the currency and weapon
// records hold those values now.
void DataManager::SavePlayerData(bool saveImmediately)
{
    const auto& progress = Progress::Instance();
    const auto& purchases = Purchases::Instance();
    Save(PlayerData{.completedLevelCount = progress.completedLevelCount,
                    .currentLevelIndex = progress.currentMissionIndex,
                    .hasAimTutorial = progress.hasAimTutorial,
                    .hasSwitchTutorial = progress.hasSwitchButton,
                    .hasReviveTutorial = progress.hasReviveTutorial,
                    .difficultyLevel = progress.globalLevelDifficulty,
                    .chain3StepOccurenceCount = progress.chain3StepOccurenceCount,
                    .chain6StepOccurenceCount = progress.chain6StepOccurenceCount,
                    .hasNoAds = AutoTestSystem::Instance().SavedNoAds(),
                    .moneyRewardedTakeTime = purchases.moneyRewardTime,
                    .diamondRewardedTakeTime = purchases.diamondRewardTime,
                    .availableOfferList = purchases.availableOffers.Items()},
         saveImmediately);
}

void DataManager::SaveBountyData(bool saveImmediately)
{
    const auto& bounties = Bounties::Instance();
    Save(BountySaveData{.nextBountyGenerateTime = bounties.nextBountyGenerateTime,
                        .availableBounties = bounties.availableBounties.Items(),
                        .bountyOnboarding = bounties.bountyOnboarding,
                        .bountyClaimOnboarding = bounties.bountyClaimOnboarding,
                        .currentBountyID = bounties.currentBountyID,
                        .bountyProgressionLevel = bounties.bountyProgressionLevel,
                        .bountyProgressionStep = bounties.bountyProgressionStep},
         saveImmediately);
}

// availableWeaponIndexList is left out and so stays absent. It must, because OwnedWeapons prefers
// that list when present and would then ignore the levels in availableWeapons.
void DataManager::SaveWeaponData(bool saveImmediately)
{
    const auto& loadout = Loadout::Instance();
    Save(WeaponSaveData{.weaponUnlockStep = loadout.weaponUnlockStep,
                        .availableWeapons = loadout.availableWeapons.Items(),
                        .carriedWeaponIndexList = loadout.carriedWeaponIndexList.Items(),
                        .unlockedWeapons = loadout.unlockedWeapons.Items(),
                        .skippedWeaponRewardIndexList = loadout.skippedWeaponRewardIndexList.Items()},
         saveImmediately);
}

// The two sensitivities go into pSensitivity and sSensitivity; the record's longer-named pair is
// on another scale and stays 0.
void DataManager::SaveSettingsData(bool saveImmediately)
{
    const auto& settings = Settings::Instance();
    Save(SettingsSaveData{.isMusicOn = settings.isMusicOn,
                          .isSoundOn = settings.isSoundOn,
                          .isVibrationOn = settings.isVibrationOn,
                          .pSensitivity = settings.pistolSensitivity,
                          .sSensitivity = settings.sniperSensitivity,
                          .isHighFPS = settings.isHighFPS},
         saveImmediately);
}

void DataManager::SaveCurrencyData(bool saveImmediately)
{
    const auto& wallet = Wallet::Instance();
    Save(CurrencySaveData{.money = wallet.money, .diamond = wallet.diamond, .reviveKitAmount = wallet.reviveKitAmount},
         saveImmediately);
}

void DataManager::SaveAgentData(bool saveImmediately)
{
    const auto& loadout = Loadout::Instance();
    Save(AgentSaveData{.availableAgentList = loadout.availableAgents.Items(),
                       .currentAgentIndex = loadout.currentAgentIndex,
                       .agentOnboarding = loadout.agentOnboarding},
         saveImmediately);
}

void DataManager::SaveMetricData(bool saveImmediately)
{
    const auto& milestones = Milestones::Instance();
    Save(MetricSaveData{.createTime = milestones.createTime,
                        .retentionTargetIndex = milestones.retentionTargetIndex,
                        .rewardedWatchCount = milestones.rewardedWatchCount,
                        .rewardedTargetIndex = milestones.rewardedTargetIndex,
                        .interstitialWatchCount = milestones.interstitialWatchCount,
                        .interstitialTargetIndex = milestones.interstitialTargetIndex,
                        .interstitialLevelTargetIndex = milestones.interstitialLevelTargetIndex,
                        .sessionDurationTargetIndex = milestones.sessionDurationTargetIndex,
                        .completedLevelTargetIndex = milestones.completedLevelTargetIndex,
                        .completedBountyTargetIndex = milestones.completedBountyTargetIndex,
                        .doubleCashClaimCount = milestones.doubleCashClaimCount,
                        .doubleCashTargetIndex = milestones.doubleCashTargetIndex},
         saveImmediately);
}

// The provider count lives in Purchases, while the rest of this record comes from Membership.
void DataManager::SaveMembershipData(bool saveImmediately)
{
    const auto& membership = Membership::Instance();
    Save(MembershipData{.noAdsProviderCount = Purchases::Instance().noAdsProviderCount,
                        .isMembershipActive = membership.isMembershipActive,
                        .pistolAddedBeforeMembership = membership.pistolAddedBeforeMembership,
                        .sniperAddedBeforeMembership = membership.sniperAddedBeforeMembership,
                        .nextRewardTime = membership.nextMembershipRewardTime},
         saveImmediately);
}

void DataManager::SavePersistentItemData(bool saveImmediately)
{
    const auto& loadout = Loadout::Instance();
    Save(PersistentItemData{.persistentWeaponLevels = loadout.persistentWeaponLevels,
                            .persistentAgentLevels = loadout.persistentAgentLevels},
         saveImmediately);
}

void DataManager::SaveRatingData(bool saveImmediately)
{
    const auto& progress = Progress::Instance();
    Save(RatingData{.used = progress.isRatingUsed, .nextLevelDelay = progress.ratingLevelDelayAmount}, saveImmediately);
}

// Offer 3 added at 12:00 for 60 minutes ends at 13:00, and adding it again at 12:30 returns early
// without a save. Only the index is compared, so an expired offer blocks a new one until it is
// removed from the list.
void DataManager::AddOffer(int offerIndex, int durationMinutes)
{
    auto& offers = Purchases::Instance().availableOffers;
    if (FindIf(offers.Items(), [&](const OfferModel& offer) { return offer.index == offerIndex; }))
        return;
    offers.Add({offerIndex, DateTime::Now().AddMinutes(durationMinutes)});
    SavePlayerData(true);
}

// Takes the offer by value, so a caller may pass an element of the very list that Remove changes.
void DataManager::RemoveOffer(OfferModel offer)
{
    Purchases::Instance().availableOffers.Remove(offer);
    SavePlayerData(true);
}

// The levels in both records may have changed, so both are written; only the second call asks for
// an immediate save.
void DataManager::TrackPersistentWeapons(const std::vector<int>& weaponIndexes)
{
    auto& loadout = Loadout::Instance();
    TrackPersistentLevels(weaponIndexes, loadout.availableWeapons, loadout.persistentWeaponLevels);
    SavePersistentItemData(false);
    SaveWeaponData(true);
}

void DataManager::TrackPersistentAgents(const std::vector<int>& agentIndexes)
{
    auto& loadout = Loadout::Instance();
    TrackPersistentLevels(agentIndexes, loadout.availableAgents, loadout.persistentAgentLevels);
    SavePersistentItemData(false);
    SaveAgentData(true);
}

// With 60 unique levels, index 59 is looked up as unique and index 60 is not, as the count is one
// past the last unique index.
LevelInfo DataManager::GetLevelInfo(int missionIndex) const
{
    const auto& config = combat::ChapterConfig::Instance();
    return config.GetLevelInfo(missionIndex, missionIndex < config.TotalUniqueLevelCount());
}

void DataManager::JumpToLevel(int targetLevelIndex)
{
    Progress::Instance().currentMissionIndex.Set(targetLevelIndex);
}

void DataManager::JumpToNextChapter()
{
    LineInfo::Show("Jump to next chapter!");
    Progress::Instance().currentMissionIndex.Add(LevelsPerChapter);
}

}  // namespace varnock::core
