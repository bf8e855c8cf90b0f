/*
 * Copies the remote configuration into Tuning, the settings and the language in one pass,
 * OnConfigInitialized, which Init and SetConfigs can both reach during the start. Init runs the
 * pass at once if the SDK is ready and otherwise leaves it to a callback. SetConfigs runs it on
 * the built-in values if the SDK is still not ready after the save is loaded. The pass can
 * therefore run twice, so the copying steps set values and do not add to them.
 */
#include "core/remote/AbTestSystem.h"

#include "core/remote/DVR.h"
#include "core/remote/LevelBonuses.h"
#include "core/save/LanguageChoice.h"
#include "core/save/SaveRecords.h"
#include "core/save/Stored.h"
#include "core/startup/FeatureOrder.h"
#include "core/state/Settings.h"
#include "core/state/Tuning.h"
#include "engine/text/Translations.h"
#include "platform/Device.h"
#include "sdk/remote/ZephalConfig.h"

namespace varnock::core {

namespace {

// The reward table wraps its amounts in one LevelRewards member. A remote text without that
// required member is not used, and Parse turns to the built-in table.
struct LevelRewardData {
    LevelBonuses LevelRewards;

    void Members(json::Fields& field) { field.Required("LevelRewards", LevelRewards); }
};

void CopyValues(Tuning& tuning)
{
    tuning.interstitialStartLevel.Set(DVR::IsStartLevel);
    tuning.interstitialInterval.Set(DVR::IsInterval);
    tuning.rewardedSkipDelay.Set(DVR::SkipButtonDelay);
    tuning.highValueAdsActive.Set(DVR::HvaEnable);
    tuning.isUpgradeRVEnabled.Set(DVR::UpgradeRvEnable);
    tuning.cashMultiplierType.Set(DVR::CashMultiplierType);
    tuning.weaponCostMultiplier.Set(DVR::WeaponCostMultiplier);
    tuning.isPerkSystemEnabled.Set(DVR::AgentPerksEnable);
    tuning.isPlayerPathEnabled.Set(DVR::PlayerPathEnable);
    tuning.firstRatingPopupLevel.Set(DVR::FirstRatingPopupLevel);
    tuning.ratingNextLevelDelay.Set(DVR::RatingNextLevelDelay);
    tuning.reviveKitReward.Set(DVR::ReviveKitUpsellAmount);
    tuning.specialTargetEasier.Set(DVR::SpecialTargetEasier);
    tuning.specialTargetSlowMultiplier.Set(DVR::SpecialTargetSlower);
    tuning.enableNewUpgradeSystem.Set(DVR::EnableNewUpgradeSystem);
    tuning.bringPlayerToUpgradeAgent.Set(DVR::BringPlayerToUpgradeAgent);
    tuning.agentUpgradePriceIncrement.Set(DVR::AgentUpgradePriceIncrement);
    tuning.bringPlayerToUpgradeAWeapon.Set(DVR::BringPlayerToUpgradeWeapon);
    tuning.weaponUpgradePriceIncrement.Set(DVR::WeaponUpgradePriceIncrement);
    tuning.sniperEnemyDamage.Set(DVR::MetaSniperEnemyDamage);
    tuning.headshotMultiplier.Set(DVR::HeadshotMultiplier);
    // An optional accepts an empty or null remote text as an answer, so Parse does not turn to the
    // built-in file, and CoverTimeData's own defaults are used.
    tuning.CoverTimeValue = DVR::CoverTime.Parse<std::optional<CoverTimeData>>().value_or(CoverTimeData{});
}

void CopyLevelRewards(Tuning& tuning)
{
    const auto rewards = DVR::LevelReward.Parse<LevelRewardData>().LevelRewards;
    tuning.levelCompleteReward.Set(rewards.levelBonus);
    tuning.maxHeadshotBonus.Set(rewards.headshotBonus);
    tuning.maxHealthBonus.Set(rewards.healthBonus);
    tuning.maxAccuracyBonus.Set(rewards.accuracyBonus);
    tuning.gemBonus.Set(rewards.gemBonus);
}

void ApplyPowerSaveDefault()
{
    // A stored settings record already holds the player's settings, which the remote default must
    // not overwrite.
    if (!Stored::Has(SettingsSaveData::Key))
        Settings::Instance().isHighFPS.Set(DVR::PowersaveModeDefaultState);
}

void ApplyLocalization(Tuning& tuning)
{
    tuning.localizationEnabled.Set(DVR::Localization);
    // Reads the flag set just above, so the order matters. The device's language is taken only
    // while no language choice exists.
    if (tuning.localizationEnabled && DVR::AutoLocalize && !LanguageChoice::Exists())
        Translations::Instance().SetLanguage(platform::DeviceLanguage());
}

}  // namespace

void AbTestSystem::Init()
{
    if (sdk::Zephal::Config::Initialized())
        OnConfigInitialized();
    else
        sdk::Zephal::Config::OnInitialized(*this, [this] { OnConfigInitialized(); });
}

void AbTestSystem::SetConfigs()
{
    // Loading the save has replaced a power-save default that was applied before it.
    if (sdk::Zephal::Config::Initialized())
        ApplyPowerSaveDefault();
    else
        OnConfigInitialized();
}

void AbTestSystem::OnConfigInitialized()
{
    auto& tuning = Tuning::Instance();
    CopyValues(tuning);
    FeatureOrder::LoadRemoteConfig();
    CopyLevelRewards(tuning);
    ApplyPowerSaveDefault();
    ApplyLocalization(tuning);
}

}  // namespace varnock::core
