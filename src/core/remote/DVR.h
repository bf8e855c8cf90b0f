/*
 * Names the remote variables as compile-time constants that hold a key and a default or its file,
 * with the ranges for numbers, but not the current value. Reading a flag, number or text goes
 * through Value, which looks the key up in the SDK's store, so the result can change once the
 * configuration arrives. A JSON table is parsed anew at each Parse call. The ranges come first
 * because the variables' initialisers refer to them. The key ties a constant to the service: the
 * constant can be renamed freely, but a changed key no longer finds its remote value.
 */
#pragma once

#include "core/remote/RemoteVariable.h"

// Every variable of the remote configuration, with its built-in default and, for a number, its range. Read one at the
// moment of use:
//
//     if (DVR::BannerEnabled && missionIndex >= DVR::LoadBannerAtLevelX) ...
//     const auto prices = DVR::AgentPrice.Parse<AgentRemoteData>();
namespace varnock::core::DVR {

// The range of every remote number, beside its key. A single number or a table that names none holds counts, amounts,
// prices or levels (AmountRange, 0 to 100,000,000); these are the others.
inline constexpr json::NumberRange Multiplier{0, 100};
// The limits equal those of Multiplier but the unit differs: 20 here is a fifth, while a
// multiplier of 20 is twentyfold.
inline constexpr json::NumberRange Percent{0, 100};
// A remote 90 is refused and the built-in wait is used; it is not shortened to 60.
inline constexpr json::NumberRange WaitSeconds{0, 60};                // that the player sits through
// The upper end is 2,592,000 seconds, or 30 days. Zero is accepted, which for a cooldown means no
// wait.
inline constexpr json::NumberRange Seconds{0, 30 * 24 * 3600};        // a duration or a cooldown
// The least value is 1, so a remote 0 is refused. For STORE_FREE_CASH_INTERVAL the built-in 3600
// is then used.
inline constexpr json::NumberRange PeriodSeconds{1, 30 * 24 * 3600};  // between two of a thing
// The upper end is 3,600,000, or one hour. A number meant as seconds passes this check too, so the
// unit has to be right where the value is set.
inline constexpr json::NumberRange Milliseconds{0, 3600 * 1000};
// A factor of speed for each number of claims, above 0.
inline constexpr json::NumberRange SpeedFactor{std::numeric_limits<double>::min(), 100};

// The multipliers of the tables, where their other numbers are amounts.
inline constexpr json::MemberRange StreakMultipliers[]{{"Multipliers", Multiplier}};
// Each entry pairs the name of a JSON member with the range of the numbers under it; other numbers
// in the table keep the table's general range. A variable holds only a span of such an array, so
// the array must outlive it, as a constant at namespace scope does.
inline constexpr json::MemberRange ChestMultipliers[]{{"multiplier", Multiplier},
                                                      {"increasingRewardMultipliers", Multiplier}};
// Shared by the tables of three and six steps, so a change here alters the check of both.
inline constexpr json::MemberRange ChainMultipliers[]{{"currencyMultiplier", Multiplier},
                                                      {"bonusIAPMultiplier", Multiplier}};
// Used by the segmentation table below. A multiplier added to that table needs its name here too,
// or it is held to AmountRange and a mistaken 5000 passes.
inline constexpr json::MemberRange EconomyMultipliers[]{
    {"endLevelRewardMultiplier", Multiplier}, {"lootPageBaseMultiplier", Multiplier},
    {"lootPageRVMultiplier", Multiplier},     {"dailyRewardsBaseMultiplier", Multiplier},
    {"dailyRewardsRVMultiplier", Multiplier}, {"freeCurrencyMultiplier", Multiplier}};

// Combat, difficulty and in-level feedback
inline constexpr DoubleVariable HeadshotMultiplier{"HEADSHOT_MULTIPLIER", 2.0, Multiplier};
// Names no file, so its default is read from content/config/cover_time.json. The file must be
// renamed along with the key.
inline constexpr JsonVariable CoverTime{"COVER_TIME"};
inline constexpr JsonVariable EnemyConfig{"ENEMY_CONFIG"};
inline constexpr JsonVariable SpecialHarderLevels{"SPECIAL_HARDER_LEVELS"};
inline constexpr BoolVariable SpecialTargetEasier{"SPECIAL_TARGET_EASIER", false};
// Multiplier includes 0, so a remote 0 is passed on and not replaced by the built-in 1.0.
inline constexpr DoubleVariable SpecialTargetSlower{"SPECIAL_TARGET_SLOWER", 1.0, Multiplier};
inline constexpr IntVariable MetaSniperEnemyDamage{"META_SNIPER_ENEMY_DAMAGE", 20};
inline constexpr BoolVariable AgentPerksEnable{"AGENT_PERKS_ENABLE", true};
// Multiplier would stop at 100, so this has a range of its own: a remote 250 is accepted, and 1001
// gives the built-in 0.
inline constexpr IntVariable PrelevelBoosterDamageMultiplier{"PRELEVEL_BOOSTER_DAMAGE_MULTIPLIER", 0, {0, 1000}};
inline constexpr BoolVariable NewJoystick{"NEW_JOYSTICK", false};
inline constexpr BoolVariable ImprovedVisualGameplayFeedback{"IMPROVED_VISUAL_GAMEPLAY_FEEDBACK", false};
inline constexpr BoolVariable TutorialHand{"TUTORIAL_HAND", true};

// Weapons, agents, upgrades and skins
inline constexpr JsonVariable WeaponPrice{"WEAPON_PRICE"};
inline constexpr JsonVariable WeaponUpgradePrice{"WEAPON_UPGRADE_PRICE"};
inline constexpr JsonVariable WeaponUpgradePriceList{"WEAPON_UPGRADE_PRICE_LIST"};
inline constexpr JsonVariable RewardUnlockList{"REWARD_UNLOCK_LIST"};
inline constexpr BoolVariable UnlockWeaponAfterEol{"UNLOCK_WEAPON_AFTER_EOL", true};
inline constexpr BoolVariable UnlockWeaponWithGem{"UNLOCK_WEAPON_WITH_GEM", false};
inline constexpr BoolVariable UnlockWeaponWithRv{"UNLOCK_WEAPON_WITH_RV", true};
inline constexpr IntVariable MaxYouNeedCashAmount{"MAX_YOU_NEED_CASH_AMOUNT", 1500};
// A value out of range is not clamped: a remote 120 gives 20, not 100.
inline constexpr IntVariable WeaponUnlockFillRate{"WEAPON_UNLOCK_FILL_RATE", 20, Percent};
inline constexpr DoubleVariable WeaponCostMultiplier{"WEAPON_COST_MULTIPLIER", 1.0, Multiplier};
// The trailing underscore is part of the key and must stay, as the lookup goes by the exact text.
// The same holds for the agent increment and the two keys that bring the player to an upgrade. The
// range stops at 1,000,000, where an amount by default may reach 100,000,000.
inline constexpr IntVariable WeaponUpgradePriceIncrement{"WEAPON_UPGRADE_PRICE_INCREMENT_", 200, {0, 1'000'000}};
inline constexpr JsonVariable AgentPrice{"AGENT_PRICE"};
inline constexpr JsonVariable AgentUpgradePrice{"AGENT_UPGRADE_PRICE"};
inline constexpr JsonVariable AgentUpgradePriceList{"AGENT_UPGRADE_PRICE_LIST"};
inline constexpr IntVariable AgentUnlockLevel{"AGENT_UNLOCK_LEVEL", 7};
inline constexpr IntVariable AgentUpgradePriceIncrement{"AGENT_UPGRADE_PRICE_INCREMENT_", 50, {0, 1'000'000}};
inline constexpr BoolVariable AgentsUpgradeWithGems{"AGENTS_UPGRADE_WITH_GEMS", true};
// AbTestSystem copies this flag into Tuning together with the price increments and the
// bring-player numbers, so code that reads them from Tuning sees them as they stood at the copy.
inline constexpr BoolVariable EnableNewUpgradeSystem{"ENABLE_NEW_UPGRADE_SYSTEM", true};
inline constexpr BoolVariable UpgradeRvEnable{"UPGRADE_RV_ENABLE", true};
// With no range of its own it takes AmountRange, so a negative remote value gives the built-in 0.
inline constexpr IntVariable BringPlayerToUpgradeAgent{"BRING_PLAYER_TO_UPGRADE_AGENT_", 0};
inline constexpr IntVariable BringPlayerToUpgradeWeapon{"BRING_PLAYER_TO_UPGRADE_WEAPON_", 0};
inline constexpr BoolVariable EnableSkinSystem{"ENABLE_SKIN_SYSTEM", false};
inline constexpr JsonVariable AgentSkinPrice{"AGENT_SKIN_PRICE"};
inline constexpr JsonVariable WeaponSkinPrice{"WEAPON_SKIN_PRICE"};

// Level end, rewards and the result screen
inline constexpr JsonVariable LevelReward{"LEVEL_REWARD"};
// Only 0, 1 and 2 pass. A new type needs a higher upper limit here, or the remote 3 that selects
// it is refused and gives 0.
inline constexpr IntVariable CashMultiplierType{"CASH_MULTIPLIER_TYPE", 0, {0, 2}};
// This is a double, so a fraction such as 2.5 is valid. AbTestSystem copies it into Tuning's
// rewardedSkipDelay.
inline constexpr DoubleVariable SkipButtonDelay{"SKIP_BUTTON_DELAY", 2.0, WaitSeconds};
inline constexpr IntVariable ReviveKitUpsellAmount{"REVIVE_KIT_UPSELL_AMOUNT", 1};
inline constexpr BoolVariable BountyLevelsForcedIs{"BOUNTY_LEVELS_FORCED_IS", false};
inline constexpr BoolVariable VipPopupShowAfterBossLevel{"VIP_POPUP_SHOW_AFTER_BOSS_LEVEL", true};
inline constexpr BoolVariable BossRewardRvMultiplier{"BOSS_REWARD_RV_MULTIPLIER", true};
inline constexpr BoolVariable RewardMultiplierLowerMultipliers{"REWARD_MULTIPLIER_LOWER_MULTIPLIERS", false};
// Value checks only int and double, so this text is handed over as it came, and the range is there
// for the code that takes its numbers apart. The least value of SpeedFactor is the smallest normal
// double above 0, so a speed of 0 lies outside it. The built-in text is a string_view, which a
// constexpr object can hold, while Value returns a std::string.
inline constexpr TextVariable RewardMultiplierProgressive{"REWARD_MULTIPLIER_PROGRESSIVE", "1", SpeedFactor};
inline constexpr BoolVariable SlowRewardMultiplier{"SLOW_REWARD_MULTIPLIER", false};
inline constexpr DoubleVariable SlowerRewardMultiplierSpeed{"SLOWER_REWARD_MULTIPLIER_SPEED", 1.0, Multiplier};
inline constexpr BoolVariable RewardStreakEnabled{"REWARD_STREAK_ENABLED", false};
inline constexpr BoolVariable RewardStreakOnlyShownToRewardMultiplierUsers{
    "REWARD_STREAK_ONLY_SHOWN_TO_REWARD_MULTIPLIER_USERS", false};
// The empty braces keep the default file and are needed to reach the later arguments: the range of
// the table's numbers, then the exceptions. Under Multipliers a 150 is out of range, while
// elsewhere in the table it is a valid amount.
inline constexpr JsonVariable RewardStreakConfig{"REWARD_STREAK_CONFIG", {}, AmountRange, StreakMultipliers};
inline constexpr JsonVariable SegmentationEconomyBalanceByRvWatchedConfig{
    "SEGMENTATION_ECONOMY_BALANCE_BY_RV_WATCHED_CONFIG", {}, AmountRange, EconomyMultipliers};
// The range type serves int and double alike. Here only whole factors from 0 to 100 can be set,
// and a remote 101 gives 10.
inline constexpr IntVariable PickHarderLevelRewardMultiplier{"PICK_HARDER_LEVEL_REWARD_MULTIPLIER", 10, Multiplier};

// Advertising
inline constexpr BoolVariable BannerEnabled{"BANNER_ENABLED", true};
// Separate from BannerLoadAtLevelX near the end, which has its own key and a default of 5, so
// setting one does not affect the other.
inline constexpr IntVariable LoadBannerAtLevelX{"LOAD_BANNER_AT_LEVEL_X", 1};
inline constexpr BoolVariable AdBreakBeforeIsEnabled{"AD_BREAK_BEFORE_IS_ENABLED", false};
inline constexpr BoolVariable AdBreakBeforeIsWithRv{"AD_BREAK_BEFORE_IS_WITH_RV", false};
inline constexpr IntVariable AdBreakBeforeIsReward{"AD_BREAK_BEFORE_IS_REWARD", 1};
inline constexpr IntVariable AdBreakBeforeIsRewardRv{"AD_BREAK_BEFORE_IS_REWARD_RV", 1};
// This is the flag that AbTestSystem copies into Tuning's highValueAdsActive; HVA_IS_ENABLED and
// HVA_RV_ENABLED are separate keys that the copy does not read.
inline constexpr BoolVariable HvaEnable{"HVA_ENABLE", true};
inline constexpr BoolVariable HvaIsEnabled{"HVA_IS_ENABLED", true};
inline constexpr BoolVariable HvaRvEnabled{"HVA_RV_ENABLED", true};
// AbTestSystem copies this into Tuning's interstitialInterval, and the start level below into
// interstitialStartLevel. A remote 0 is in range and is copied as it is.
inline constexpr IntVariable IsInterval{"IS_INTERVAL", 90, Seconds};
inline constexpr IntVariable IsStartLevel{"IS_START_LEVEL", 6};
inline constexpr IntVariable IsTrigger{"IS_TRIGGER", 1000};
inline constexpr BoolVariable IsOnGameover{"IS_ON_GAMEOVER", false};
inline constexpr BoolVariable IsByLevelEnabled{"IS_BY_LEVEL_ENABLED", false};
inline constexpr BoolVariable IsPressureNonRvWatchersEnabled{"IS_PRESSURE_NON_RV_WATCHERS_ENABLED", true};
inline constexpr IntVariable IsPressureNonRvWatchersStartingLevel{"IS_PRESSURE_NON_RV_WATCHERS_STARTING_LEVEL", 6};
inline constexpr JsonVariable IsPressureNonRvWatchersConfig{"IS_PRESSURE_NON_RV_WATCHERS_CONFIG"};
inline constexpr BoolVariable NoadsPopupAfterIsV2Enable{"NOADS_POPUP_AFTER_IS_V2_ENABLE", false};
inline constexpr BoolVariable NoadsPopupBeforeIsV2Enable{"NOADS_POPUP_BEFORE_IS_V2_ENABLE", false};
// The built-in cooldown is five minutes, and a remote one can be as long as 30 days.
inline constexpr IntVariable NoadsPopupBeforeIsCooldown{"NOADS_POPUP_BEFORE_IS_COOLDOWN", 300, Seconds};
// Versions count from 1, so a remote 0 is refused and gives version 1.
inline constexpr IntVariable NoadsPopupVersion{"NOADS_POPUP_VERSION", 1, {1, 100}};
inline constexpr BoolVariable AndroidAdsBackfill{"ANDROID_ADS_BACKFILL", false};

// Store, offers and VIP
inline constexpr IntVariable StoreCash1{"STORE_CASH_1", 10000};
// Each amount is checked on its own against AmountRange. Nothing here compares the tiers, so their
// rising order depends on the values that are set.
inline constexpr IntVariable StoreCash2{"STORE_CASH_2", 25000};
inline constexpr IntVariable StoreCash3{"STORE_CASH_3", 30000};
inline constexpr IntVariable StoreCash4{"STORE_CASH_4", 500000};
inline constexpr IntVariable StoreCash5{"STORE_CASH_5", 2000000};
inline constexpr IntVariable StoreGem1{"STORE_GEM_1", 100};
inline constexpr IntVariable StoreGem2{"STORE_GEM_2", 1000};
inline constexpr IntVariable StoreGem3{"STORE_GEM_3", 5000};
inline constexpr IntVariable StoreFreeCash{"STORE_FREE_CASH", 1000};
// The built-in period is one hour; the one for gems below is 5400 seconds, or 90 minutes.
inline constexpr IntVariable StoreFreeCashInterval{"STORE_FREE_CASH_INTERVAL", 3600, PeriodSeconds};
inline constexpr IntVariable StoreFreeGem{"STORE_FREE_GEM", 10};
inline constexpr IntVariable StoreFreeGemInterval{"STORE_FREE_GEM_INTERVAL", 5400, PeriodSeconds};
inline constexpr IntVariable StarterPackCash{"STARTER_PACK_CASH", 10000};
inline constexpr IntVariable StarterPackGem{"STARTER_PACK_GEM", 300};
// Uses Seconds and not PeriodSeconds, so a remote 0 is accepted as a timer of no length.
inline constexpr IntVariable StarterPackTimer{"STARTER_PACK_TIMER", 3600, Seconds};
inline constexpr IntVariable StarterPackUpsellLevel{"STARTER_PACK_UPSELL_LEVEL", 6};
// Belongs with the upsell level above; the built-in pair is 6 and 300. The two are fetched and
// checked apart, so a change to one has to be weighed against the other.
inline constexpr IntVariable StarterPackEndLevel{"STARTER_PACK_END_LEVEL", 300};
inline constexpr IntVariable AgentBundleCash{"AGENT_BUNDLE_CASH", 15000};
inline constexpr IntVariable AgentBundleGem{"AGENT_BUNDLE_GEM", 500};
inline constexpr IntVariable AgentBundleTimer{"AGENT_BUNDLE_TIMER", 3600, Seconds};
inline constexpr IntVariable AgentBundleUpsellLevel{"AGENT_BUNDLE_UPSELL_LEVEL", 18};
inline constexpr IntVariable AgentBundleEndLevel{"AGENT_BUNDLE_END_LEVEL", 500};
inline constexpr BoolVariable VipEnable{"VIP_ENABLE", true};
inline constexpr BoolVariable VipPopupEnabled{"VIP_POPUP_ENABLED", true};
inline constexpr BoolVariable VipPopupShowAfterWeaponUnlock{"VIP_POPUP_SHOW_AFTER_WEAPON_UNLOCK", true};
inline constexpr BoolVariable PrelevelBoosterSecondOfferEnable{"PRELEVEL_BOOSTER_SECOND_OFFER_ENABLE", false};
inline constexpr BoolVariable PrelevelBossBoostersEnable{"PRELEVEL_BOSS_BOOSTERS_ENABLE", false};

// Menus and settings
inline constexpr BoolVariable PlayerPathEnable{"PLAYER_PATH_ENABLE", false};
inline constexpr BoolVariable SagaMapEnabled{"SAGA_MAP_ENABLED", true};
inline constexpr BoolVariable PickChapterEnabled{"PICK_CHAPTER_ENABLED", false};
inline constexpr IntVariable PickChapterStartFromChapter{"PICK_CHAPTER_START_FROM_CHAPTER", 2};
inline constexpr BoolVariable PickHarderLevelsEnabled{"PICK_HARDER_LEVELS_ENABLED", false};
inline constexpr IntVariable PickHarderLevelStartAtLevel{"PICK_HARDER_LEVEL_START_AT_LEVEL", 3};
inline constexpr IntVariable PickHarderLevelInterval{"PICK_HARDER_LEVEL_INTERVAL", 2};
inline constexpr IntVariable FirstRatingPopupLevel{"FIRST_RATING_POPUP_LEVEL", 5};
inline constexpr IntVariable RatingNextLevelDelay{"RATING_NEXT_LEVEL_DELAY", 20};
inline constexpr BoolVariable Localization{"LOCALIZATION", true};
// In AbTestSystem this counts only when Localization is on and no language choice exists; the
// device's language is set then.
inline constexpr BoolVariable AutoLocalize{"AUTO_LOCALIZE", true};
// Serves only as a starting value in AbTestSystem, which applies it while no settings record is
// stored.
inline constexpr BoolVariable PowersaveModeDefaultState{"POWERSAVE_MODE_DEFAULT_STATE", false};

// Side game modes
inline constexpr IntVariable BountyUnlockLevel{"BOUNTY_UNLOCK_LEVEL", 30};
// The default is content/config/bounty_config.json. Parse falls back to that file when the remote
// text cannot be used, so the file has to pass the same ranges and checks as a remote text.
inline constexpr JsonVariable BountyConfig{"BOUNTY_CONFIG"};
inline constexpr BoolVariable EnableBaseDefense{"ENABLE_BASE_DEFENSE", true};
inline constexpr IntVariable BaseDefenseUnlockLevel{"BASE_DEFENSE_UNLOCK_LEVEL", 25};
inline constexpr JsonVariable BaseDefenseConfig{"BASE_DEFENSE_CONFIG"};
inline constexpr BoolVariable BaseDefenseTournamentEnabled{"BASE_DEFENSE_TOURNAMENT_ENABLED", true};
inline constexpr JsonVariable BaseDefenseTournamentConfig{"BASE_DEFENSE_TOURNAMENT_CONFIG"};
inline constexpr JsonVariable MetroLinesConfig{"METRO_LINES_CONFIG"};
inline constexpr BoolVariable MetroEventEnabled{"METRO_EVENT_ENABLED", false};
inline constexpr BoolVariable MetroEventPermanent{"METRO_EVENT_PERMANENT", true};
// Gives 35 even while METRO_EVENT_ENABLED is false. Reading one variable does not consult another,
// so a caller has to test the flags itself.
inline constexpr IntVariable MetroEventPermanentStartLevel{"METRO_EVENT_PERMANENT_START_LEVEL", 35};
inline constexpr JsonVariable MetroEventConfig{"METRO_EVENT_CONFIG"};

// Live-ops events
inline constexpr BoolVariable MoneyChaseEnabled{"MONEY_CHASE_ENABLED", false};
inline constexpr JsonVariable MoneyChaseConfig{"MONEY_CHASE_CONFIG"};
inline constexpr BoolVariable ChainReward3StepsEnable{"CHAIN_REWARD_3_STEPS_ENABLE", false};
// Digits and underscores are unchanged by the lower-casing, so the default file is
// content/config/chain_reward_3_steps_config.json.
inline constexpr JsonVariable ChainReward3StepsConfig{"CHAIN_REWARD_3_STEPS_CONFIG", {}, AmountRange, ChainMultipliers};
inline constexpr BoolVariable ChainReward6StepsEnable{"CHAIN_REWARD_6_STEPS_ENABLE", false};
inline constexpr JsonVariable ChainReward6StepsConfig{"CHAIN_REWARD_6_STEPS_CONFIG", {}, AmountRange, ChainMultipliers};
inline constexpr BoolVariable DailyRewardsEnabled{"DAILY_REWARDS_ENABLED", true};
inline constexpr IntVariable DailyRewardsStartLevel{"DAILY_REWARDS_START_LEVEL", 7};
inline constexpr JsonVariable DailyRewardsConfig{"DAILY_REWARDS_CONFIG"};
inline constexpr BoolVariable DailyRewardsBankShowScreen{"DAILY_REWARDS_BANK_SHOW_SCREEN", false};

// Meta systems
inline constexpr BoolVariable DioramaEnabled{"DIORAMA_ENABLED", true};
inline constexpr IntVariable DioramaStartAtLevel{"DIORAMA_START_AT_LEVEL", 13};
inline constexpr JsonVariable DioramaConfig{"DIORAMA_CONFIG"};
inline constexpr BoolVariable ChestroomEnabled{"CHESTROOM_ENABLED", true};
// Numbers under multiplier and increasingRewardMultipliers are held to 0 to 100, and the table's
// other numbers to 0 to 100,000,000.
inline constexpr JsonVariable ChestroomConfig{"CHESTROOM_CONFIG", {}, AmountRange, ChestMultipliers};
inline constexpr BoolVariable MissionsEnabled{"MISSIONS_ENABLED", false};
inline constexpr JsonVariable MissionsConfig{"MISSIONS_CONFIG"};
inline constexpr BoolVariable HeadshotChallengeEnabled{"HEADSHOT_CHALLENGE_ENABLED", false};
inline constexpr JsonVariable HeadshotChallengeConfig{"HEADSHOT_CHALLENGE_CONFIG"};
inline constexpr BoolVariable HeadshotChallengeScreenAfterEndOfLevel{"HEADSHOT_CHALLENGE_SCREEN_AFTER_END_OF_LEVEL",
                                                                     false};

// Known to the service, but read by nothing in this version
inline constexpr BoolVariable AfAdViewBannerTriggerEnabled{"AF_AD_VIEW_BANNER_TRIGGER_ENABLED", false};
inline constexpr IntVariable AfAdViewBannerTriggerCadence{"AF_AD_VIEW_BANNER_TRIGGER_CADENCE", 1};
// A fraction such as 0.05 is allowed, but a negative threshold is refused and gives 0.0.
inline constexpr DoubleVariable AfAdViewBannerTriggerValueThreshold{"AF_AD_VIEW_BANNER_TRIGGER_VALUE_THRESHOLD", 0.0};
inline constexpr BoolVariable AfAdViewInterstitialTriggerEnabled{"AF_AD_VIEW_INTERSTITIAL_TRIGGER_ENABLED", true};
inline constexpr IntVariable AfAdViewInterstitialTriggerCadence{"AF_AD_VIEW_INTERSTITIAL_TRIGGER_CADENCE", 15};
inline constexpr DoubleVariable AfAdViewInterstitialTriggerValueThreshold{
    "AF_AD_VIEW_INTERSTITIAL_TRIGGER_VALUE_THRESHOLD", 0.0};
inline constexpr BoolVariable AfAdViewRewardedVideoTriggerEnabled{"AF_AD_VIEW_REWARDED_VIDEO_TRIGGER_ENABLED", false};
inline constexpr IntVariable AfAdViewRewardedVideoTriggerCadence{"AF_AD_VIEW_REWARDED_VIDEO_TRIGGER_CADENCE", 20};
inline constexpr DoubleVariable AfAdViewRewardedVideoTriggerValueThreshold{
    "AF_AD_VIEW_REWARDED_VIDEO_TRIGGER_VALUE_THRESHOLD", 0.0};
inline constexpr IntVariable IsDefaultMaxAttemptsPerLoad{"IS_DEFAULT_MAX_ATTEMPTS_PER_LOAD", 3};
// The built-in delay is five seconds; the two HVA delays below are 40 seconds. A remote number
// above 3,600,000 gives the built-in delay.
inline constexpr IntVariable IsDefaultRetryDelayMs{"IS_DEFAULT_RETRY_DELAY_MS", 5000, Milliseconds};
inline constexpr IntVariable IsHvaMaxAttemptsPerLoad{"IS_HVA_MAX_ATTEMPTS_PER_LOAD", 3};
inline constexpr IntVariable IsHvaRetryDelayMs{"IS_HVA_RETRY_DELAY_MS", 40000, Milliseconds};
inline constexpr IntVariable RvDefaultMaxAttemptsPerLoad{"RV_DEFAULT_MAX_ATTEMPTS_PER_LOAD", 3};
inline constexpr IntVariable RvDefaultRetryDelayMs{"RV_DEFAULT_RETRY_DELAY_MS", 5000, Milliseconds};
inline constexpr IntVariable RvHvaMaxAttemptsPerLoad{"RV_HVA_MAX_ATTEMPTS_PER_LOAD", 3};
inline constexpr IntVariable RvHvaRetryDelayMs{"RV_HVA_RETRY_DELAY_MS", 40000, Milliseconds};
// A given path replaces the config folder as well as the file name, so the default is
// content/campaign/progression.json.
inline constexpr JsonVariable DynamicLevelProgressionConfig{"DYNAMIC_LEVEL_PROGRESSION_CONFIG",
                                                            "campaign/progression.json"};
// Has the same default file as the table above, so the two differ only once the remote
// configuration sets at least one of them.
inline constexpr JsonVariable DynamicLevelProgressionAlternative{"DYNAMIC_LEVEL_PROGRESSION_ALTERNATIVE",
                                                                 "campaign/progression.json"};
inline constexpr JsonVariable DynamicLevelProgressionLoopingConfig{"DYNAMIC_LEVEL_PROGRESSION_LOOPING_CONFIG",
                                                                   "campaign/progression_looping.json"};
inline constexpr TextVariable PelkSdkAdIdApplovinMaxAndroidRv{"PELK_SDK_AD_ID_APPLOVIN_MAX_ANDROID_RV",
                                                              "0c5f8b2d6e9a4173"};
inline constexpr TextVariable PelkSdkAdIdApplovinMaxAndroidRvHv{"PELK_SDK_AD_ID_APPLOVIN_MAX_ANDROID_RV_HV",
                                                                "e4a7c2918f0b6d35"};
inline constexpr BoolVariable BannerHide{"BANNER_HIDE", false};
inline constexpr BoolVariable ClientWaterfallEnabled{"CLIENT_WATERFALL_ENABLED", true};
inline constexpr BoolVariable IosAdsBackfill{"IOS_ADS_BACKFILL", false};
inline constexpr BoolVariable NewChapterOrderEnable{"NEW_CHAPTER_ORDER_ENABLE", false};
inline constexpr BoolVariable NoadsPopupBeforeIsEnabled{"NOADS_POPUP_BEFORE_IS_ENABLED", false};
inline constexpr IntVariable BannerLoadAtLevelX{"BANNER_LOAD_AT_LEVEL_X", 5};
inline constexpr IntVariable IsPressureForNonRvWatchersInterval{"IS_PRESSURE_FOR_NON_RV_WATCHERS_INTERVAL", 40};
inline constexpr IntVariable NoadsInterval{"NOADS_INTERVAL", 30};
inline constexpr IntVariable NoadsStartLevel{"NOADS_START_LEVEL", 5};
inline constexpr IntVariable RvCooldown{"RV_COOLDOWN", 0, Seconds};
// The raw literal holds two quote characters, so the built-in text is two characters long and not
// empty; read as JSON, it is an empty string.
inline constexpr TextVariable WeaponUnlockLevel{"WEAPON_UNLOCK_LEVEL", R"("")"};
// "DIFFICULTY_LEVEL_1" to "DIFFICULTY_LEVEL_72".
sdk::Observable<int>& DifficultyLevel(int level);

}  // namespace varnock::core::DVR
