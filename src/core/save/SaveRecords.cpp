/*
 * Defines how each save record is laid out in JSON. Each Members method hands the record's members
 * to json::Fields one by one under their stored names. The quoted names belong to the format, so a
 * C++ member can be renamed but its string cannot. Counts and balances go through NotNegative,
 * while flags, dates, lists and maps use the plain call.
 */
#include "core/save/SaveRecords.h"

namespace varnock::core {

// The members from reviveKitAmount to skippedWeaponRewardIndexList come from old saves.
// LoadWeapons and LoadCurrencies use the weapon values, money and kits when their own record is
// absent, while the music, sound and vibration switches are not passed on to Settings.
void PlayerData::Members(json::Fields& field)
{
    field.NotNegative("completedLevelCount", completedLevelCount);
    field.NotNegative("currentLevelIndex", currentLevelIndex);
    field("hasAimTutorial", hasAimTutorial);
    field("hasSwitchTutorial", hasSwitchTutorial);
    field("hasReviveTutorial", hasReviveTutorial);
    field.NotNegative("difficultyLevel", difficultyLevel);
    field.NotNegative("chain3StepOccurenceCount", chain3StepOccurenceCount);
    field.NotNegative("chain6StepOccurenceCount", chain6StepOccurenceCount);
    field("currentOfferIndex", currentOfferIndex);
    field("hasNoAds", hasNoAds);
    field("moneyRewardedTakeTime", moneyRewardedTakeTime);
    field("diamondRewardedTakeTime", diamondRewardedTakeTime);
    field.NotNegative("reviveKitAmount", reviveKitAmount);
    field.NotNegative("money", money);
    field("isMusicOn", isMusicOn);
    field("isSoundOn", isSoundOn);
    field("isVibrationOn", isVibrationOn);
    field("weaponRewardPercent", weaponRewardPercent);
    field("availableWeaponIndexList", availableWeaponIndexList);
    field("carriedWeaponIndexList", carriedWeaponIndexList);
    field("skippedWeaponRewardIndexList", skippedWeaponRewardIndexList);
    field("availableOfferList", availableOfferList);
}

void BountySaveData::Members(json::Fields& field)
{
    field("nextBountyGenerateTime", nextBountyGenerateTime);
    field("availableBounties", availableBounties);
    field("bountyOnboarding", bountyOnboarding);
    field("bountyClaimOnboarding", bountyClaimOnboarding);
    field.NotNegative("currentBountyID", currentBountyID);
    field.NotNegative("bountyProgressionLevel", bountyProgressionLevel);
    field.NotNegative("bountyProgressionStep", bountyProgressionStep);
}

// Absent and empty lists lead to different results: with both weapon lists absent the player gets
// the first sniper and the first pistol, while an empty one adds nothing and leaves the starting
// pair to CarriedWeapons.
void WeaponSaveData::Members(json::Fields& field)
{
    field.NotNegative("weaponUnlockStep", weaponUnlockStep);
    field("availableWeapons", availableWeapons);
    field("carriedWeaponIndexList", carriedWeaponIndexList);
    field("unlockedWeapons", unlockedWeapons);
    field("skippedWeaponRewardIndexList", skippedWeaponRewardIndexList);
    field("availableWeaponIndexList", availableWeaponIndexList);
}

// pistolSensitivity and sniperSensitivity keep their place in the format, but LoadSettings uses
// only pSensitivity and sSensitivity.
void SettingsSaveData::Members(json::Fields& field)
{
    field("isMusicOn", isMusicOn);
    field("isSoundOn", isSoundOn);
    field("isVibrationOn", isVibrationOn);
    field("pistolSensitivity", pistolSensitivity);
    field("sniperSensitivity", sniperSensitivity);
    field.NotNegative("pSensitivity", pSensitivity);
    field.NotNegative("sSensitivity", sSensitivity);
    field("isHighFPS", isHighFPS);
}

void CurrencySaveData::Members(json::Fields& field)
{
    field.NotNegative("money", money);
    field.NotNegative("diamond", diamond);
    field.NotNegative("reviveKitAmount", reviveKitAmount);
}

// currentAgentIndex is passed on unbounded, and LoadAgents then replaces an index that is not
// among the owned agents.
void AgentSaveData::Members(json::Fields& field)
{
    field("availableAgentList", availableAgentList);
    field("currentAgentIndex", currentAgentIndex);
    field("agentOnboarding", agentOnboarding);
}

void MetricSaveData::Members(json::Fields& field)
{
    field("createTime", createTime);
    field.NotNegative("retentionTargetIndex", retentionTargetIndex);
    field.NotNegative("rewardedWatchCount", rewardedWatchCount);
    field.NotNegative("rewardedTargetIndex", rewardedTargetIndex);
    field.NotNegative("interstitialWatchCount", interstitialWatchCount);
    field.NotNegative("interstitialTargetIndex", interstitialTargetIndex);
    field.NotNegative("interstitialLevelTargetIndex", interstitialLevelTargetIndex);
    field.NotNegative("sessionDurationTargetIndex", sessionDurationTargetIndex);
    field.NotNegative("completedLevelTargetIndex", completedLevelTargetIndex);
    field.NotNegative("completedBountyTargetIndex", completedBountyTargetIndex);
    field.NotNegative("doubleCashClaimCount", doubleCashClaimCount);
    field.NotNegative("doubleCashTargetIndex", doubleCashTargetIndex);
}

// A noAdsProviderCount of 0 is not final: LoadMembership turns it into 1 if the player record has
// hasNoAds set.
void MembershipData::Members(json::Fields& field)
{
    field.NotNegative("noAdsProviderCount", noAdsProviderCount);
    field("isMembershipActive", isMembershipActive);
    field("pistolAddedBeforeMembership", pistolAddedBeforeMembership);
    field("sniperAddedBeforeMembership", sniperAddedBeforeMembership);
    field("nextRewardTime", nextRewardTime);
}

// Both maps lead from an item's index to its remembered level, which TrackPersistentLevels raises.
void PersistentItemData::Members(json::Fields& field)
{
    field("persistentWeaponLevels", persistentWeaponLevels);
    field("persistentAgentLevels", persistentAgentLevels);
}

// Both values belong to Progress at run time, as isRatingUsed and ratingLevelDelayAmount.
void RatingData::Members(json::Fields& field)
{
    field("used", used);
    field.NotNegative("nextLevelDelay", nextLevelDelay);
}

// LoadSaveRecords and DataManager's own saves do not touch this record, which has a key of its
// own.
void MetaSaveData::Members(json::Fields& field)
{
    field.NotNegative("chestRoomKeys", chestRoomKeys);
    field("gotKeysPerLevel", gotKeysPerLevel);
}

}  // namespace varnock::core
