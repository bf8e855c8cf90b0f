#include "core/save/SaveRecords.h"

namespace varnock::core {

void PlayerData::Members(json::Fields& field)
{
    field("completedLevelCount", completedLevelCount);
    field("currentLevelIndex", currentLevelIndex);
    field("hasAimTutorial", hasAimTutorial);
    field("hasSwitchTutorial", hasSwitchTutorial);
    field("hasReviveTutorial", hasReviveTutorial);
    field("difficultyLevel", difficultyLevel);
    field("chain3StepOccurenceCount", chain3StepOccurenceCount);
    field("chain6StepOccurenceCount", chain6StepOccurenceCount);
    field("currentOfferIndex", currentOfferIndex);
    field("hasNoAds", hasNoAds);
    field("moneyRewardedTakeTime", moneyRewardedTakeTime);
    field("diamondRewardedTakeTime", diamondRewardedTakeTime);
    field("reviveKitAmount", reviveKitAmount);
    field("money", money);
    field("isMusicOn", isMusicOn);
    field("isSoundOn", isSoundOn);
    field("isVibrationOn", isVibrationOn);
    field("weaponRewardPercent", weaponRewardPercent);
    field("availableWeaponIndexList", availableWeaponIndexList);
    field("carriedWeaponIndexList", carriedWeaponIndexList);
    field("skippedWeaponRewardIndexList", skippedWeaponRewardIndexList);
    field("availableOfferList", availableOfferList);
}

void PlayerData::Validate() const
{
    json::Require(currentLevelIndex >= 0 && difficultyLevel >= 0, "the mission or the difficulty is negative");
}

void BountySaveData::Members(json::Fields& field)
{
    field("nextBountyGenerateTime", nextBountyGenerateTime);
    field("availableBounties", availableBounties);
    field("bountyOnboarding", bountyOnboarding);
    field("bountyClaimOnboarding", bountyClaimOnboarding);
    field("currentBountyID", currentBountyID);
    field("bountyProgressionLevel", bountyProgressionLevel);
    field("bountyProgressionStep", bountyProgressionStep);
}

void BountySaveData::Validate() const
{
    json::Require(currentBountyID >= 0 && bountyProgressionLevel >= 0 && bountyProgressionStep >= 0,
                  "the progression is negative");
}

void WeaponSaveData::Members(json::Fields& field)
{
    field("weaponUnlockStep", weaponUnlockStep);
    field("availableWeapons", availableWeapons);
    field("carriedWeaponIndexList", carriedWeaponIndexList);
    field("unlockedWeapons", unlockedWeapons);
    field("skippedWeaponRewardIndexList", skippedWeaponRewardIndexList);
    field("availableWeaponIndexList", availableWeaponIndexList);
}

void SettingsSaveData::Members(json::Fields& field)
{
    field("isMusicOn", isMusicOn);
    field("isSoundOn", isSoundOn);
    field("isVibrationOn", isVibrationOn);
    field("pistolSensitivity", pistolSensitivity);
    field("sniperSensitivity", sniperSensitivity);
    field("pSensitivity", pSensitivity);
    field("sSensitivity", sSensitivity);
    field("isHighFPS", isHighFPS);
}

void SettingsSaveData::Validate() const
{
    json::Require(pSensitivity >= 0 && sSensitivity >= 0, "a sensitivity is negative");
}

void CurrencySaveData::Members(json::Fields& field)
{
    field("money", money);
    field("diamond", diamond);
    field("reviveKitAmount", reviveKitAmount);
}

void AgentSaveData::Members(json::Fields& field)
{
    field("availableAgentList", availableAgentList);
    field("currentAgentIndex", currentAgentIndex);
    field("agentOnboarding", agentOnboarding);
}

void MetricSaveData::Members(json::Fields& field)
{
    field("createTime", createTime);
    field("retentionTargetIndex", retentionTargetIndex);
    field("rewardedWatchCount", rewardedWatchCount);
    field("rewardedTargetIndex", rewardedTargetIndex);
    field("interstitialWatchCount", interstitialWatchCount);
    field("interstitialTargetIndex", interstitialTargetIndex);
    field("interstitialLevelTargetIndex", interstitialLevelTargetIndex);
    field("sessionDurationTargetIndex", sessionDurationTargetIndex);
    field("completedLevelTargetIndex", completedLevelTargetIndex);
    field("completedBountyTargetIndex", completedBountyTargetIndex);
    field("doubleCashClaimCount", doubleCashClaimCount);
    field("doubleCashTargetIndex", doubleCashTargetIndex);
}

void MembershipData::Members(json::Fields& field)
{
    field("noAdsProviderCount", noAdsProviderCount);
    field("isMembershipActive", isMembershipActive);
    field("pistolAddedBeforeMembership", pistolAddedBeforeMembership);
    field("sniperAddedBeforeMembership", sniperAddedBeforeMembership);
    field("nextRewardTime", nextRewardTime);
}

void PersistentItemData::Members(json::Fields& field)
{
    field("persistentWeaponLevels", persistentWeaponLevels);
    field("persistentAgentLevels", persistentAgentLevels);
}

void RatingData::Members(json::Fields& field)
{
    field("used", used);
    field("nextLevelDelay", nextLevelDelay);
}

void MetaSaveData::Members(json::Fields& field)
{
    field("chestRoomKeys", chestRoomKeys);
    field("gotKeysPerLevel", gotKeysPerLevel);
}

}  // namespace varnock::core
