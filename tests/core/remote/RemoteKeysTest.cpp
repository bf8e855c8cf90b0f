/*
 * Checks that values sent as remote JSON arrive in the places where the game reads them. Most
 * tests hand JSON to SetRemote and then call StartSystems, in that order, because the systems take
 * their values as they start. They then read the state and system singletons; the two widest tests
 * compare through a table of rows that turns numbers and switches into doubles. The last test
 * loads an example file straight into the config database, starts no systems and asks the remote
 * variables themselves.
 */
#include "combat/damage/DamageRules.h"
#include "combat/loadout/AgentSystem.h"
#include "combat/loadout/SkinSystem.h"
#include "combat/loadout/WeaponSystem.h"
#include "core/remote/DVR.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Loadout.h"
#include "core/state/Progress.h"
#include "core/state/Settings.h"
#include "core/state/Tuning.h"
#include "economy/ads/AdsSystem.h"
#include "economy/offers/OfferSystem.h"
#include "economy/store/StoreSystem.h"
#include "engine/base/BuildInfo.h"
#include "engine/base/Files.h"
#include "liveops/chains/ChainRewardsSystem.h"
#include "meta/chestroom/MetaSystem.h"
#include "modes/bounty/BountySystem.h"
#include "modes/defense/BaseDefenseSystem.h"
#include "modes/metro/MetroSystem.h"
#include "support/GameTest.h"

namespace varnock::core {

using RemoteKeys = GameTest;

namespace {

// What one remote value has become in the game, read where the game reads it.
struct Reached {
    // Unwraps the shared variable and hands the plain value to the constructor below. The value is
    // read when the row is built, so rows have to be written after StartSystems.
    template <class T>
    Reached(const char* key, const SharedVariable<T>& actual, double expected) : Reached(key, actual.Get(), expected)
    {}
    // Widens the value to double so that ints, floats and switches fit in one table; a switch
    // becomes 0 or 1. The constraint keeps class types out. Expected fractions should be exact in
    // binary, as 4.5 and 0.25 are: a float 0.1 widened to double is not the double 0.1, and the
    // comparison would fail.
    template <class T>
        requires std::is_arithmetic_v<T>
    Reached(const char* key, T actual, double expected)
        : key(key), actual(static_cast<double>(actual)), expected(expected)
    {}

    // Just a label for the failure message, so a row may use a free form such as LEVEL_REWARD
    // GemBonus. The pointer is not owned.
    const char* key;
    double actual;
    double expected;
};

// Uses EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
void ExpectAll(const std::vector<Reached>& rows)
{
    for (const Reached& row : rows)
        EXPECT_DOUBLE_EQ(row.actual, row.expected) << row.key;
}

}  // namespace

TEST_F(RemoteKeys, EveryValueHandedOutAheadOfUseReachesItsReaders)
{
    // LEVEL_REWARD and COVER_TIME are single remote keys that hold nested objects. The trailing
    // underscore in names such as BRING_PLAYER_TO_UPGRADE_AGENT_ is part of the key. Four bonuses
    // run from 61 to 64, so two of them swapped on the way would show.
    SetRemote(R"({"IS_START_LEVEL": 9, "IS_INTERVAL": 45, "SKIP_BUTTON_DELAY": 4.5, "HVA_ENABLE": false,
        "UPGRADE_RV_ENABLE": false, "CASH_MULTIPLIER_TYPE": 2, "WEAPON_COST_MULTIPLIER": 1.5,
        "AGENT_PERKS_ENABLE": false, "PLAYER_PATH_ENABLE": true, "FIRST_RATING_POPUP_LEVEL": 11,
        "RATING_NEXT_LEVEL_DELAY": 7, "REVIVE_KIT_UPSELL_AMOUNT": 3, "SPECIAL_TARGET_EASIER": true,
        "SPECIAL_TARGET_SLOWER": 0.25, "ENABLE_NEW_UPGRADE_SYSTEM": false, "BRING_PLAYER_TO_UPGRADE_AGENT_": 9,
        "AGENT_UPGRADE_PRICE_INCREMENT_": 70, "BRING_PLAYER_TO_UPGRADE_WEAPON_": 4,
        "WEAPON_UPGRADE_PRICE_INCREMENT_": 300, "META_SNIPER_ENEMY_DAMAGE": 33, "HEADSHOT_MULTIPLIER": 3.0,
        "POWERSAVE_MODE_DEFAULT_STATE": true, "LOCALIZATION": false,
        "LEVEL_REWARD": {"LevelRewards": {"LevelBonus": 310, "HeadshotBonus": 61, "HealthBonus": 62,
            "AccuracyBonus": 63, "GemBonus": 64}},
        "COVER_TIME": {"CoverTimeList": [{"Level": 3, "CoverTime": 2.5}]}})");
    StartSystems();

    const auto& tuning = Tuning::Instance();
    // Has to stop the test on failure, since the last two rows index element 0 of this list.
    ASSERT_EQ(tuning.CoverTimeValue.CoverTimeList.size(), 1u);
    // POWERSAVE_MODE_DEFAULT_STATE is the one row read from Settings. It lands in isHighFPS
    // without being inverted, so true gives 1 in spite of the two names.
    ExpectAll({
        {"IS_START_LEVEL", tuning.interstitialStartLevel, 9},
        {"IS_INTERVAL", tuning.interstitialInterval, 45},
        {"SKIP_BUTTON_DELAY", tuning.rewardedSkipDelay, 4.5},
        {"HVA_ENABLE", tuning.highValueAdsActive, 0},
        {"UPGRADE_RV_ENABLE", tuning.isUpgradeRVEnabled, 0},
        {"CASH_MULTIPLIER_TYPE", tuning.cashMultiplierType, 2},
        {"WEAPON_COST_MULTIPLIER", tuning.weaponCostMultiplier, 1.5},
        {"AGENT_PERKS_ENABLE", tuning.isPerkSystemEnabled, 0},
        {"PLAYER_PATH_ENABLE", tuning.isPlayerPathEnabled, 1},
        {"FIRST_RATING_POPUP_LEVEL", tuning.firstRatingPopupLevel, 11},
        {"RATING_NEXT_LEVEL_DELAY", tuning.ratingNextLevelDelay, 7},
        {"REVIVE_KIT_UPSELL_AMOUNT", tuning.reviveKitReward, 3},
        {"SPECIAL_TARGET_EASIER", tuning.specialTargetEasier, 1},
        {"SPECIAL_TARGET_SLOWER", tuning.specialTargetSlowMultiplier, 0.25},
        {"ENABLE_NEW_UPGRADE_SYSTEM", tuning.enableNewUpgradeSystem, 0},
        {"BRING_PLAYER_TO_UPGRADE_AGENT_", tuning.bringPlayerToUpgradeAgent, 9},
        {"AGENT_UPGRADE_PRICE_INCREMENT_", tuning.agentUpgradePriceIncrement, 70},
        {"BRING_PLAYER_TO_UPGRADE_WEAPON_", tuning.bringPlayerToUpgradeAWeapon, 4},
        {"WEAPON_UPGRADE_PRICE_INCREMENT_", tuning.weaponUpgradePriceIncrement, 300},
        {"META_SNIPER_ENEMY_DAMAGE", tuning.sniperEnemyDamage, 33},
        {"HEADSHOT_MULTIPLIER", tuning.headshotMultiplier, 3},
        {"POWERSAVE_MODE_DEFAULT_STATE", Settings::Instance().isHighFPS, 1},
        {"LOCALIZATION", tuning.localizationEnabled, 0},
        {"LEVEL_REWARD LevelBonus", tuning.levelCompleteReward, 310},
        {"LEVEL_REWARD HeadshotBonus", tuning.maxHeadshotBonus, 61},
        {"LEVEL_REWARD HealthBonus", tuning.maxHealthBonus, 62},
        {"LEVEL_REWARD AccuracyBonus", tuning.maxAccuracyBonus, 63},
        {"LEVEL_REWARD GemBonus", tuning.gemBonus, 64},
        {"COVER_TIME Level", tuning.CoverTimeValue.CoverTimeList[0].Level, 3},
        {"COVER_TIME CoverTime", tuning.CoverTimeValue.CoverTimeList[0].CoverTime, 2.5},
    });
}

TEST_F(RemoteKeys, EverySystemTakesItsOwnValuesWhenItLoadsThem)
{
    SetRemote(R"({"STORE_CASH_1": 11, "STORE_CASH_2": 12, "STORE_CASH_3": 13, "STORE_CASH_4": 14, "STORE_CASH_5": 15,
        "STORE_GEM_1": 21, "STORE_GEM_2": 22, "STORE_GEM_3": 23, "STORE_FREE_CASH": 31, "STORE_FREE_CASH_INTERVAL": 32,
        "STORE_FREE_GEM": 33, "STORE_FREE_GEM_INTERVAL": 34,
        "STARTER_PACK_TIMER": 41, "STARTER_PACK_CASH": 42, "STARTER_PACK_GEM": 43, "STARTER_PACK_UPSELL_LEVEL": 4,
        "STARTER_PACK_END_LEVEL": 50, "AGENT_BUNDLE_TIMER": 51, "AGENT_BUNDLE_CASH": 52, "AGENT_BUNDLE_GEM": 53,
        "AGENT_BUNDLE_UPSELL_LEVEL": 10, "AGENT_BUNDLE_END_LEVEL": 70,
        "WEAPON_UNLOCK_FILL_RATE": 35, "MAX_YOU_NEED_CASH_AMOUNT": 999, "UNLOCK_WEAPON_WITH_RV": false,
        "UNLOCK_WEAPON_WITH_GEM": true, "UNLOCK_WEAPON_AFTER_EOL": false, "AGENT_UNLOCK_LEVEL": 12,
        "ENABLE_SKIN_SYSTEM": true, "IS_TRIGGER": 17, "IS_ON_GAMEOVER": true, "NOADS_POPUP_VERSION": 2,
        "BOUNTY_UNLOCK_LEVEL": 8, "ENABLE_BASE_DEFENSE": true, "BASE_DEFENSE_UNLOCK_LEVEL": 5,
        "CHESTROOM_ENABLED": false, "MISSIONS_ENABLED": true})");
    // Mission index 6 decides two rows below: the bounty level 8 leaves 8 - 6 = 2 missions to go,
    // and the base defense level 5 is already reached, so that mode is active.
    Progress::Instance().currentMissionIndex.Set(6);
    StartSystems();

    const auto& coins = economy::StoreSystem::Instance().ShelfOf(CurrencyType::Gold);
    const auto& gems = economy::StoreSystem::Instance().ShelfOf(CurrencyType::Diamond);
    // The rows index packs 0 to 4, so a shorter shelf must end the test first.
    ASSERT_GE(coins.packs.size(), 5u);
    ASSERT_GE(gems.packs.size(), 3u);
    // Offers are told apart by position: 0 takes the STARTER_PACK values and 1 the AGENT_BUNDLE
    // values.
    const auto& offers = economy::OfferSystem::Instance().offers;
    ASSERT_GE(offers.size(), 2u);
    const auto& weapons = combat::WeaponSystem::Instance();
    const auto& ads = economy::AdsSystem::Instance();
    // Some values are converted on the way. An upsell level is stored one lower as startIndex: 4
    // gives 3 and 10 gives 9. endIndex is the end level less the upsell level: 50 - 4 = 46 and 70
    // - 10 = 60. AGENT_UNLOCK_LEVEL is taken as it stands, 12. The bounty and base defense rows
    // check the effect of the level, not the stored number.
    ExpectAll({
        {"STORE_CASH_1", coins.packs[0].amount, 11},
        {"STORE_CASH_2", coins.packs[1].amount, 12},
        {"STORE_CASH_3", coins.packs[2].amount, 13},
        {"STORE_CASH_4", coins.packs[3].amount, 14},
        {"STORE_CASH_5", coins.packs[4].amount, 15},
        {"STORE_GEM_1", gems.packs[0].amount, 21},
        {"STORE_GEM_2", gems.packs[1].amount, 22},
        {"STORE_GEM_3", gems.packs[2].amount, 23},
        {"STORE_FREE_CASH", coins.freeAmount, 31},
        {"STORE_FREE_CASH_INTERVAL", coins.freeInterval, 32},
        {"STORE_FREE_GEM", gems.freeAmount, 33},
        {"STORE_FREE_GEM_INTERVAL", gems.freeInterval, 34},
        {"STARTER_PACK_TIMER", offers[0].duration, 41},
        {"STARTER_PACK_CASH", offers[0].money, 42},
        {"STARTER_PACK_GEM", offers[0].diamond, 43},
        {"STARTER_PACK_UPSELL_LEVEL", offers[0].startIndex, 3},
        {"STARTER_PACK_END_LEVEL", offers[0].endIndex, 46},
        {"AGENT_BUNDLE_TIMER", offers[1].duration, 51},
        {"AGENT_BUNDLE_CASH", offers[1].money, 52},
        {"AGENT_BUNDLE_GEM", offers[1].diamond, 53},
        {"AGENT_BUNDLE_UPSELL_LEVEL", offers[1].startIndex, 9},
        {"AGENT_BUNDLE_END_LEVEL", offers[1].endIndex, 60},
        {"WEAPON_UNLOCK_FILL_RATE", weapons.weaponUnlockFillRate, 35},
        {"MAX_YOU_NEED_CASH_AMOUNT", weapons.maxYouNeedCashAmount, 999},
        {"UNLOCK_WEAPON_WITH_RV", weapons.unlockWeaponWithRV, 0},
        {"UNLOCK_WEAPON_WITH_GEM", weapons.unlockWeaponWithGem, 1},
        {"UNLOCK_WEAPON_AFTER_EOL", weapons.unlockWeaponAfterEOL, 0},
        {"AGENT_UNLOCK_LEVEL", combat::AgentSystem::Instance().agentStartLevelIndex, 12},
        {"ENABLE_SKIN_SYSTEM", Loadout::Instance().activeSkinSystem, 1},
        {"IS_TRIGGER", ads.interstitialTriggerSwitchPosition, 17},
        {"IS_ON_GAMEOVER", ads.interstitialOnGameOver, 1},
        {"NOADS_POPUP_VERSION", ads.noAdsPopupVariant, 2},
        {"BOUNTY_UNLOCK_LEVEL", modes::BountySystem::Instance().MissionsUntilActive(), 2},
        {"BASE_DEFENSE_UNLOCK_LEVEL", modes::BaseDefenseSystem::Instance().IsActive(), 1},
        {"CHESTROOM_ENABLED", meta::MetaSystem::Instance().ChestRoomEnabled(), 0},
    });

    // The unlock level stays at 5, below mission index 6, so the switch alone can make the mode
    // inactive. The system was started with the earlier values and has to load again.
    SetRemote(R"({"ENABLE_BASE_DEFENSE": false, "BASE_DEFENSE_UNLOCK_LEVEL": 5})");
    modes::BaseDefenseSystem::Instance().LoadRemoteConfig();
    EXPECT_FALSE(modes::BaseDefenseSystem::Instance().IsActive()) << "ENABLE_BASE_DEFENSE";
}

TEST_F(RemoteKeys, ThePowerAmmunitionBoostIsRemoteOutsideTheMetro)
{
    // The booster value is a percentage added on top, while the headshot value is a plain factor:
    // 100 becomes 140 with 40, and 300 with 3.0.
    SetRemote(R"({"PRELEVEL_BOOSTER_DAMAGE_MULTIPLIER": 40, "HEADSHOT_MULTIPLIER": 3.0})");
    StartSystems();
    GlobalBinder::Instance().currentLevelType.Set(LevelType::Default);
    auto& criticalHits = combat::CriticalHitSystem::Instance();
    // Takes away the whole current critical chance, so that no critical hit can change the exact
    // amounts expected below.
    criticalHits.RemoveCriticalChance(criticalHits.CriticalChance());
    EXPECT_EQ(combat::PlayerShotDamage(100, false, combat::AmmoOfferType::Power).amount, 140);
    EXPECT_EQ(combat::PlayerShotDamage(100, false, combat::AmmoOfferType::Declined).amount, 100);
    EXPECT_EQ(combat::PlayerShotDamage(100, true, combat::AmmoOfferType::None).amount, 300);
}

// The tables are merged in different ways: prices change just for the entries that the remote
// table lists, the unlock list is replaced as a whole, and the agent skins come in while the
// weapon skins stay.
TEST_F(RemoteKeys, ThePriceAndUnlockTablesReplaceTheBuiltInOnes)
{
    // Two keys look alike: AGENT_UPGRADE_PRICE sets a price by level, AGENT_UPGRADE_PRICE_LIST
    // sets the first upgrade cost by agent name.
    SetRemote(R"({"AGENT_PRICE": {"AgentPriceList": [{"AgentName": "Ryu Tanaka", "GemPrice": 123}]},
        "AGENT_UPGRADE_PRICE": {"AgentUpgradePriceList": [{"Level": 2, "Price": 2222}]},
        "AGENT_UPGRADE_PRICE_LIST": {"AgentUpgradePriceList": [{"AgentName": "Ryu Tanaka", "FirstUpgradeCost": 77}]},
        "WEAPON_UPGRADE_PRICE_LIST": {"WeaponUpgradePriceList": [{"WeaponName": "Steyr Scout", "FirstUpgradeCost": 901}]},
        "REWARD_UNLOCK_LIST": {"RewardUnlockList": [{"Type": "Weapon", "Key": "Steyr Scout"}]},
        "AGENT_SKIN_PRICE": {"AgentSkinPriceList": [{"ModelName": "Ryu Tanaka",
            "Skins": [{"SkinName": "Ryu Tanaka Skin1", "CreditPrice": 4321}]}]}})");
    StartSystems();

    const auto& models = combat::AgentSystem::Instance().agentModels;
    const auto priceOf = [&](std::string_view name) {
        return FindIf(models, [&](const auto& model) { return model.name == name; })->price;
    };
    EXPECT_EQ(priceOf("Ryu Tanaka"), 123);
    EXPECT_EQ(priceOf("Malik Johnson"), 1000);

    const OwnedItem fresh{};
    const auto& agents = combat::AgentSystem::Instance().upgradeRule;
    // Levels count from 1 in the remote table: level 2 replaces the second price, and the other
    // three stay.
    EXPECT_THAT(agents.upgradePriceList, testing::ElementsAre(1000, 2222, 4000, 8000));
    // The third argument is the cost used when the remote table has no entry for the name: 77
    // replaces 50 here, while the next line gets its 50 back.
    EXPECT_EQ(agents.Price(fresh, "Ryu Tanaka", 50), 77);
    EXPECT_EQ(agents.Price(fresh, "Ridev Tessik", 50), 50) << "a name the remote table leaves out keeps its cost";
    EXPECT_EQ(combat::WeaponSystem::Instance().upgradeRule.Price(fresh, "Steyr Scout", 200), 901);

    const auto& steps = combat::WeaponSystem::Instance().unlockRewardStepList;
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].Key, "Steyr Scout");
    const auto& skins = combat::SkinSystem::Instance().skinModelList;
    ASSERT_GT(skins.size(), 1u) << "the weapon skins stay";
    EXPECT_EQ(skins[0].ModelName, "Ryu Tanaka");
    ASSERT_EQ(skins[0].Skins.size(), 1u);
    EXPECT_EQ(skins[0].Skins[0].CreditPrice, 4321);
}

TEST_F(RemoteKeys, TheRewardSegmentsTheSixStepChainAndTheMetroLinesTakeTheirRemoteTables)
{
    std::string chain = DVR::ChainReward6StepsConfig.BuiltIn();
    const auto closed = chain.find(R"("openAutomatically": false)");
    // Without this stop, replace would be called with npos and throw std::out_of_range.
    ASSERT_NE(closed, std::string::npos);
    // 26 is the length of the text searched for: 19 for the quoted name, 2 for the colon and
    // space, 5 for false.
    chain.replace(closed, 26, R"("openAutomatically": true)");
    auto metro = json::Read<modes::MetroProgression_Config>(DVR::MetroLinesConfig.BuiltIn());
    // There must be more than two lines to begin with; otherwise cutting to two would not shorten
    // the list, and the last check could pass without the remote table.
    ASSERT_GT(metro.lines.size(), 2u);
    metro.lines.resize(2);
    // Here the configs are strings that hold JSON text, unlike the nested objects in the tests
    // above, and json::Write escapes their inner quotes. The single category has minRvWatched 0,
    // so it fits a player who has watched nothing yet.
    SetRemote(json::Write(std::map<std::string, std::string>{
        {"CHAIN_REWARD_6_STEPS_CONFIG", chain},
        {"METRO_LINES_CONFIG", json::Write(metro)},
        {"SEGMENTATION_ECONOMY_BALANCE_BY_RV_WATCHED_CONFIG",
         R"({"categories": [{"minRvWatched": 0, "endLevelRewardMultiplier": 0.5, "freeCurrencyMultiplier": 0.25}]})"}}));
    StartSystems();

    const auto category = economy::AdsSystem::Instance().MultiplierCategory();
    EXPECT_EQ(category.endLevelRewardMultiplier, 0.5f);
    EXPECT_EQ(category.freeCurrencyMultiplier, 0.25f);
    // The six-step config alone was altered, so chain 1 opens after a level and chain 0 does not.
    const auto chains = liveops::ChainRewardsSystem::Both();
    EXPECT_FALSE(chains[0]->OpensAfterLevel());
    EXPECT_TRUE(chains[1]->OpensAfterLevel());
    EXPECT_EQ(modes::MetroSystem::Instance().config.lines.size(), 2u);
}

// The example that a tester starts the game with to see every feature: each of its values must reach its variable,
// and every switch that is off by default must be in it. It also gives the power ammunition its boost and moves the
// missions after which the hand leads to the shops.
TEST_F(RemoteKeys, TheAllFeaturesExampleSwitchesOnEveryFeature)
{
    const auto text = ReadFile(Path(build::ContentDir) / "../examples/all-features.json");
    ASSERT_TRUE(text);
    struct Example {
        json::Document Config;
        void Members(json::Fields& field) { field.Required("Config", Config); }
    };
    const json::Document values = json::Read<Example>(*text).Config;
    const auto config = values.Root();
    ASSERT_TRUE(config.IsObject());
    // Fills the database directly; no system is started, since the checks ask the variables for
    // their values.
    sdk::Zephal::Config::Database().Update(values);

    struct Switch {
        BoolVariable variable;
        bool on;
    };
    // A row with true must be present in the example. A row with false must be left out of it,
    // because the count at the end has no room for it.
    const std::vector<Switch> switches{
        {DVR::AdBreakBeforeIsEnabled, true},
        {DVR::AdBreakBeforeIsWithRv, true},
        {DVR::AndroidAdsBackfill, true},
        {DVR::BountyLevelsForcedIs, true},
        {DVR::ChainReward3StepsEnable, true},
        {DVR::ChainReward6StepsEnable, true},
        {DVR::DailyRewardsBankShowScreen, true},
        {DVR::EnableSkinSystem, true},
        {DVR::HeadshotChallengeEnabled, true},
        {DVR::HeadshotChallengeScreenAfterEndOfLevel, true},
        {DVR::ImprovedVisualGameplayFeedback, true},
        {DVR::IsByLevelEnabled, true},
        {DVR::IsOnGameover, true},
        {DVR::MetroEventEnabled, true},
        {DVR::MissionsEnabled, true},
        {DVR::MoneyChaseEnabled, true},
        {DVR::NewJoystick, true},
        {DVR::NoadsPopupAfterIsV2Enable, true},
        {DVR::NoadsPopupBeforeIsV2Enable, true},
        {DVR::PickChapterEnabled, true},
        {DVR::PickHarderLevelsEnabled, true},
        {DVR::PlayerPathEnable, true},
        {DVR::PrelevelBoosterSecondOfferEnable, true},
        {DVR::PrelevelBossBoostersEnable, true},
        {DVR::RewardStreakEnabled, true},
        {DVR::UnlockWeaponWithGem, true},
        // Variants of a feature that is on, and the player's own setting, stay as they are.
        {DVR::SpecialTargetEasier, false},
        {DVR::RewardMultiplierLowerMultipliers, false},
        {DVR::SlowRewardMultiplier, false},
        {DVR::RewardStreakOnlyShownToRewardMultiplierUsers, false},
        {DVR::PowersaveModeDefaultState, false},
    };
    for (const Switch& each : switches) {
        // A default of true would let the value check pass without the example naming the switch,
        // so all rows need a built-in false.
        EXPECT_FALSE(each.variable.builtIn) << each.variable.key << " is on by default";
        EXPECT_EQ(each.variable.Value(), each.on) << each.variable.key;
    }
    struct Number {
        IntVariable variable;
        int value;
    };
    const std::vector<Number> numbers{
        {DVR::BringPlayerToUpgradeAgent, 9},
        {DVR::BringPlayerToUpgradeWeapon, 4},
        {DVR::PrelevelBoosterDamageMultiplier, 25},
    };
    for (const Number& each : numbers)
        EXPECT_EQ(each.variable.Value(), each.value) << each.variable.key;
    // Closes the check from the other side. The rows with true must be in the file, since their
    // default is false, so any further name makes the counts differ: 26 switches and 3 numbers
    // make 29. A new value in the example needs a new row here.
    const auto countOn = std::ranges::count_if(switches, [](const Switch& each) { return each.on; });
    EXPECT_EQ(config.Names().size(), static_cast<std::size_t>(countOn) + numbers.size())
        << "a value in the example that no row here checks";
}

}  // namespace varnock::core
