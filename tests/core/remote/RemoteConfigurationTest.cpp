/*
 * Feeds remote configurations to the game as JSON and checks which values take effect and which
 * give way to the built-in ones. Values are read either straight from the DVR variables or from
 * the systems that took them over, so a test sets the remote text before StartSystems(), or calls
 * OnConfigInitialized() to apply it to systems already running. TakeError confirms that a refusal
 * was reported under its key or row. A further test covers how locale, remote switches and the
 * player's choice settle the language.
 */
#include "combat/enemies/EnemyConfig.h"
#include "combat/loadout/AgentSystem.h"
#include "combat/loadout/WeaponSystem.h"
#include "core/remote/AbTestSystem.h"
#include "core/remote/DVR.h"
#include "core/save/LanguageChoice.h"
#include "core/state/Tuning.h"
#include "engine/text/Translations.h"
#include "meta/streak/RewardStreak.h"
#include "support/GameTest.h"

namespace varnock::core {

using RemoteConfiguration = GameTest;

namespace {

// The name has to exist, as the search result is dereferenced at once.
const combat::EnemyConfig& Kind(std::string_view name)
{
    return *FindIf(combat::EnemyKinds::Instance().enemyConfigs, [&](const auto& kind) { return kind.name == name; });
}

}  // namespace

TEST_F(RemoteConfiguration, OnlyTheExactKeyAndTypeReachAVariable)
{
    SetRemote(
        R"({"HEADSHOT_MULTIPLIER": 3, "SKIP_BUTTON_DELAY": 3.0, "AGENT_UPGRADE_PRICE_INCREMENT": 1, "WEAPON_UPGRADE_PRICE_INCREMENT_": 1})");
    // 3 is a whole number where a fraction is expected, so it is refused, while 3.0 passes. The
    // weapon increment's key ends in an underscore; the agent's value stays at 50 under the key
    // given.
    EXPECT_EQ(DVR::HeadshotMultiplier.Value(), 2);
    EXPECT_EQ(DVR::SkipButtonDelay.Value(), 3);
    EXPECT_EQ(DVR::AgentUpgradePriceIncrement.Value(), 50);
    EXPECT_EQ(DVR::WeaponUpgradePriceIncrement.Value(), 1);
    EXPECT_EQ(DVR::DifficultyLevel(24).Value(), 2);
}

TEST_F(RemoteConfiguration, AnUnusableTableGivesWayToTheBuiltInOne)
{
    // The entries fail in different ways: among them are text that is no JSON, a Level that is not
    // in the table and a cover time of 0.
    SetRemote(R"({"LEVEL_REWARD": "not json", "WEAPON_PRICE": "", "AGENT_PRICE": "null",
        "WEAPON_UPGRADE_PRICE": {"WeaponUpgradePriceList": [{"Level": 9, "Price": 1}]},
        "COVER_TIME": {"CoverTimeList": [{"Level": 0, "CoverTime": 0}]}, "SPECIAL_HARDER_LEVELS": []})");
    StartSystems();

    for (const char* key : {"LEVEL_REWARD", "WEAPON_UPGRADE_PRICE", "COVER_TIME", "SPECIAL_HARDER_LEVELS"})
        EXPECT_TRUE(TakeError(key)) << key;
    EXPECT_TRUE(TakeError("WeaponUpgradePriceList[0]: there is no such Level"));
    EXPECT_EQ(Tuning::Instance().levelCompleteReward, 200);
    EXPECT_EQ(Tuning::Instance().CoverTimeValue.CoverTimeList.size(), 72u);
    EXPECT_THAT(combat::WeaponSystem::Instance().upgradeRule.upgradePriceList,
                testing::ElementsAre(800, 1200, 1800, 2400));
}

// A number outside its sensible range costs its key, like one that cannot be read: an error names the key, and the
// built-in value stands in for it, or the built-in table for a table that holds one.
TEST_F(RemoteConfiguration, ANumberOutsideItsRangeGivesWayToTheBuiltInValue)
{
    // HEADSHOT_MULTIPLIER and STORE_GEM_1 are in range and go through, which shows that a refusal
    // costs its own key alone.
    SetRemote(R"({"WEAPON_COST_MULTIPLIER": -1.5, "SKIP_BUTTON_DELAY": 1e6, "HEADSHOT_MULTIPLIER": 3.5,
        "IS_INTERVAL": -90, "CASH_MULTIPLIER_TYPE": 7, "STORE_CASH_1": 2000000000, "STORE_GEM_1": 0,
        "LEVEL_REWARD": {"LevelRewards": {"LevelBonus": -300, "GemBonus": 10}},
        "AGENT_PRICE": {"AgentPriceList": [{"AgentName": "Ryu Tanaka", "GemPrice": "-5"}]}})");
    StartSystems();

    for (const char* key : {"WEAPON_COST_MULTIPLIER is -1.5", "SKIP_BUTTON_DELAY is 1000000", "IS_INTERVAL is -90",
                            "CASH_MULTIPLIER_TYPE is 7", "STORE_CASH_1 is 2000000000"})
        EXPECT_TRUE(TakeError(fmt::format("The remote {}, outside", key))) << key;
    EXPECT_TRUE(TakeError("The remote LEVEL_REWARD cannot be used: LevelRewards.LevelBonus: -300 is outside 0"));
    // The price came as text, and it is read as a number before its range is checked.
    EXPECT_TRUE(TakeError("AgentPriceList[0].GemPrice: -5 is outside 0 to 100000000"));

    const Tuning& tuning = Tuning::Instance();
    EXPECT_EQ(tuning.weaponCostMultiplier, 1.f);
    EXPECT_EQ(tuning.rewardedSkipDelay, 2.f);
    EXPECT_EQ(tuning.headshotMultiplier, 3.5f);
    EXPECT_EQ(tuning.interstitialInterval, 90);
    EXPECT_EQ(tuning.cashMultiplierType, 0);
    EXPECT_EQ(DVR::StoreCash1.Value(), 10000);
    EXPECT_EQ(DVR::StoreGem1.Value(), 0);
    EXPECT_EQ(tuning.levelCompleteReward, 200);
    // GemBonus was a sensible 10, but it shares a table with the refused LevelBonus, so the
    // built-in 50 stands.
    EXPECT_EQ(tuning.gemBonus, 50);
    const auto& agents = combat::AgentSystem::Instance().agentModels;
    EXPECT_EQ(FindIf(agents, [](const auto& agent) { return agent.name == "Ryu Tanaka"; })->price, 450);

    // A refused value is reported once, though it is read at every use, and a sensible one takes its place.
    EXPECT_EQ(DVR::SkipButtonDelay.Value(), 2);
    SetRemote(R"({"SKIP_BUTTON_DELAY": 4.5, "WEAPON_COST_MULTIPLIER": -2.5})");
    EXPECT_EQ(DVR::SkipButtonDelay.Value(), 4.5);
    // Another bad value under the same key is reported anew: -1.5 has had its error, -2.5 gets one
    // of its own.
    EXPECT_EQ(DVR::WeaponCostMultiplier.Value(), 1);
    EXPECT_TRUE(TakeError("The remote WEAPON_COST_MULTIPLIER is -2.5"));

    // A multiplier in a table has the range of a single one; the table's amounts keep theirs.
    SetRemote(R"({"REWARD_STREAK_CONFIG": {"BaseAmount": 5000, "Multipliers": [2, 300]}})");
    EXPECT_EQ(DVR::RewardStreakConfig.Parse<meta::RewardStreakConfig>().multipliers,
              std::vector<float>({2, 3, 4, 5, 7}));
    EXPECT_TRUE(TakeError("REWARD_STREAK_CONFIG cannot be used: Multipliers[1]: 300 is outside 0 to 100"));
    SetRemote(R"({"REWARD_STREAK_CONFIG": {"BaseAmount": 5000, "Multipliers": [2, 30]}})");
    EXPECT_EQ(DVR::RewardStreakConfig.Parse<meta::RewardStreakConfig>().baseAmount, 5000);
}

TEST_F(RemoteConfiguration, ANullCoverTableIsAnEmptyOne)
{
    SetRemote(R"({"COVER_TIME": "null"})");
    StartSystems();
    // The text null is accepted and means no rows; it does not bring back the 72 built-in ones.
    EXPECT_TRUE(Tuning::Instance().CoverTimeValue.CoverTimeList.empty());
}

TEST_F(RemoteConfiguration, TheDevicesLanguageIsTakenOnlyWhenAllowedAndThePlayerHasChosenNone)
{
    struct Case {
        const char* locale;
        const char* remote;
        const char* choice;
        const char* language;
    };
    // Region and encoding are ignored, so de_AT.UTF-8 gives de. Finnish falls back to en, either
    // remote switch keeps a German device at en, and a chosen Spanish wins over the device.
    for (auto c : {Case{"de_AT.UTF-8", "{}", "", "de"}, Case{"fi_FI", "{}", "", "en"},
                   Case{"de_DE", R"({"AUTO_LOCALIZE": false})", "", "en"},
                   Case{"de_DE", R"({"LOCALIZATION": false})", "", "en"}, Case{"de_DE", "{}", "Spanish", "es"}}) {
        // The order matters: locale and choice have to be in place before the relaunch and
        // Restore(), and the remote switches before the systems start.
        setenv("LC_ALL", c.locale, true);
        LanguageChoice::Choose(c.choice);
        KillAndRelaunch();
        LanguageChoice::Restore();
        SetRemote(c.remote);
        StartSystems();
        EXPECT_EQ(Translations::Instance().Current().code, c.language) << c.locale << " " << c.remote;
    }
    // The variable belongs to the process and would otherwise reach later tests.
    unsetenv("LC_ALL");
}

TEST_F(RemoteConfiguration, ABadRowIsSkippedAndTheRestOfItsTableApplies)
{
    StartSystems();
    // Copied before the update, to show later that a row leaves alone the fields it does not name.
    const int fireCount = Kind("EnemyRifle").difficultyStep[1].fireCount;
    SetRemote(R"({"ENEMY_CONFIG": {"EnemyDifficultyList": [
            {"Type": "EnemyGhost", "Difficulty": [{"Level": 1, "Health": 1}]},
            {"Type": "EnemyShotgun", "Difficulty": "many"},
            {"Type": "EnemyRifle", "Difficulty": [{"Level": 4, "Health": 1}, {"Level": 2, "Health": 77, "InCoverDuration": 9}]},
            {"Type": "EnemyPistol", "Difficulty": [{"Level": 1, "Health": 5000}, {"Level": 2, "Health": 5000},
                {"Level": 3, "Health": 5000}, {"Level": 3, "Health": 0}, {"Level": 1, "Health": 1, "Damage": 1.5}]},
            {"Type": "EnemyUzi", "Difficulty": [{"Level": 1, "Health": 5000}]}]},
        "WEAPON_PRICE": {"WeaponPriceList": [{"WeaponName": "Catapult"}, {"WeaponName": "M24", "CreditPrice": 5},
            {"WeaponName": "FN Ballista", "CreditPrice": -1}]},
        "WEAPON_UPGRADE_PRICE": {"WeaponUpgradePriceList": [{"Level": 9, "Price": 1}, {"Level": 2, "Price": 5}]},
        "REWARD_UNLOCK_LIST": {"RewardUnlockList": [{"Type": "Weapon", "Key": "Blunderbuss"},
            {"Type": "Gadget", "Key": "M24"}, {"Type": "Weapon", "Key": "M24"}]}})");
    AbTestSystem::Instance().OnConfigInitialized();

    const auto& steps = Kind("EnemyRifle").difficultyStep;
    EXPECT_EQ(steps[0].baseHealth, 200);
    // Levels count from 1, so Level 2 lands in steps[1]; the row for Level 4 ahead of it does not
    // hold it up.
    EXPECT_EQ(steps[1].baseHealth, 77);
    EXPECT_EQ(steps[1].coverInWaitDuration, 9);
    EXPECT_EQ(steps[1].fireCount, fireCount);
    // The last two pistol rows are refused whole: the one with Damage 1.5 does not even leave its
    // Health of 1 behind.
    for (const auto& step : Kind("EnemyPistol").difficultyStep)
        EXPECT_EQ(step.baseHealth, 5000);
    EXPECT_EQ(Kind("EnemyUzi").difficultyStep[0].baseHealth, 5000);
    EXPECT_EQ(Kind("EnemyShotgun").difficultyStep[0].baseHealth, 195);

    const auto& weapons = combat::WeaponSystem::Instance();
    EXPECT_EQ(weapons.weaponModels[5].price, 5);
    EXPECT_EQ(weapons.weaponModels[weapons.FindWeapon("FN Ballista")].price, 3000);
    // Level 2 replaces the second price, 1200 by 5, while the unknown Level 9 before it is
    // skipped.
    EXPECT_THAT(weapons.upgradeRule.upgradePriceList, testing::ElementsAre(800, 5, 1800, 2400));
    // One of three entries is left: Blunderbuss is no known weapon and Gadget no known type.
    ASSERT_EQ(weapons.unlockRewardStepList.size(), 1u);
    EXPECT_EQ(weapons.unlockRewardStepList[0].Key, "M24");

    for (const char* error :
         {"Missing weapon model remote key :Catapult", "Missing weapon model remote key :Blunderbuss",
          "EnemyDifficultyList[1].Difficulty: expected a list", "Difficulty[3]: Health is not above 0",
          "Difficulty[4].Damage: expected a whole number",
          "WeaponPriceList[2].CreditPrice: -1 is outside 0 to 100000000",
          "WeaponUpgradePriceList[0]: there is no such Level", "RewardUnlockList[1].Type: \"Gadget\""})
        EXPECT_TRUE(TakeError(error)) << error;
}

}  // namespace varnock::core
