/*
 * Tests how the ten saved records are read into the game's state and written back as JSON text. A
 * test seeds records in the preferences, calls Init to load them into singletons such as Wallet
 * and Loadout, and then compares the state or the stored text, in some tests after a relaunch.
 * Seeding has to come before Init, and tests that loop over cases call StartOver between them.
 * Many comparisons are on the exact text, so the order of members matters too.
 */
#include "core/save/DataManager.h"

#include "core/state/Bounties.h"
#include "core/state/Loadout.h"
#include "core/state/Progress.h"
#include "core/state/Settings.h"
#include "core/state/Wallet.h"
#include "engine/render/Window.h"
#include "support/GameTest.h"

namespace varnock::core {

using testing::ElementsAre;

namespace {

class Saves : public GameTest {
protected:
    static constexpr std::array Keys{"player_data",          "bounty_data", "weapon_data", "settings_data",
                                     "currency_data",        "agent_data",  "metric_data", "membership_data",
                                     "persistent_item_data", "rating_data"};

    // Every member differs from a new player's.
    const std::map<std::string, std::string>
        veteran{{"player_data",
                 Dated(
                     R"({"completedLevelCount":41,"currentLevelIndex":40,"hasAimTutorial":false,"hasSwitchTutorial":false,"hasReviveTutorial":false,"difficultyLevel":1,"chain3StepOccurenceCount":2,"chain6StepOccurenceCount":3,"currentOfferIndex":0,"hasNoAds":true,"moneyRewardedTakeTime":"2025-01-08T11:00:00.25@","diamondRewardedTakeTime":"2025-01-08T12:00:00@","reviveKitAmount":0,"money":0,"isMusicOn":false,"isSoundOn":false,"isVibrationOn":false,"weaponRewardPercent":0.0,"availableWeaponIndexList":null,"carriedWeaponIndexList":null,"skippedWeaponRewardIndexList":null,"availableOfferList":[{"index":1,"expireDate":"2025-01-09T10:00:00@"}]})")},
                {"bounty_data",
                 Dated(
                     R"({"nextBountyGenerateTime":"2025-01-08T13:00:00@","availableBounties":[{"id":4,"configIndex":1,"completed":true}],"bountyOnboarding":false,"bountyClaimOnboarding":false,"currentBountyID":5,"bountyProgressionLevel":1,"bountyProgressionStep":2})")},
                {"weapon_data",
                 R"({"weaponUnlockStep":60,"availableWeapons":[{"index":1,"level":2,"upgradeCount":3},{"index":2,"level":1,"upgradeCount":0}],"carriedWeaponIndexList":[1,2],"unlockedWeapons":[1,2,3],"skippedWeaponRewardIndexList":[3],"availableWeaponIndexList":null})"},
                {"settings_data",
                 R"({"isMusicOn":false,"isSoundOn":false,"isVibrationOn":false,"pistolSensitivity":0.0,"sniperSensitivity":0.0,"pSensitivity":3.3,"sSensitivity":1.5,"isHighFPS":true})"},
                {"currency_data", R"({"money":1234,"diamond":56,"reviveKitAmount":7})"},
                {"agent_data",
                 R"({"availableAgentList":[{"index":0,"level":1,"upgradeCount":2},{"index":2,"level":0,"upgradeCount":0}],"currentAgentIndex":2,"agentOnboarding":false})"},
                {"metric_data", Dated(
                                    R"({"createTime":"2025-01-07T20:00:00@","retentionTargetIndex":1,"rewardedWatchCount":2,"rewardedTargetIndex":3,"interstitialWatchCount":4,"interstitialTargetIndex":5,"interstitialLevelTargetIndex":6,"sessionDurationTargetIndex":7,"completedLevelTargetIndex":8,"completedBountyTargetIndex":9,"doubleCashClaimCount":10,"doubleCashTargetIndex":11})")},
                {"membership_data",
                 Dated(
                     R"({"noAdsProviderCount":2,"isMembershipActive":true,"pistolAddedBeforeMembership":true,"sniperAddedBeforeMembership":true,"nextRewardTime":"2025-01-08T20:00:00@"})")},
                {"persistent_item_data", R"({"persistentWeaponLevels":{"16":3},"persistentAgentLevels":{"3":1}})"},
                {"rating_data", R"({"used":true,"nextLevelDelay":20})"}};

    // Puts the local offset in the place of each @.
    static std::string Dated(std::string_view text) { return Replace(text, "@", DateTime::Now().Format("zzz")); }

    void SeedVeteran()
    {
        for (const auto& [key, record] : veteran)
            Seed(key, record);
    }
    void LoadAndSave()
    {
        DataManager::Instance().Init();
        DataManager::Instance().SaveToPlayerPrefs();
    }
    // Empties the preferences and restarts the game, so a loop can run its next case from an
    // unseeded store. Records seeded before this call are lost, but damaged texts set aside as
    // files stay.
    void StartOver()
    {
        platform::Preferences::DeleteAll();
        QuitAndRelaunch();
    }
};

}  // namespace

TEST_F(Saves, ANewPlayerGetsTheTenRecords)
{
    LoadAndSave();
    KillAndRelaunch();

    // player_data still carries balances, sound switches and weapon lists, but as zeros, false and
    // null. The live ones are in currency_data, settings_data and weapon_data, which is why
    // isMusicOn is false here and true there.
    EXPECT_EQ(
        Saved("player_data"),
        Dated(
            R"({"completedLevelCount":0,"currentLevelIndex":0,"hasAimTutorial":true,"hasSwitchTutorial":true,"hasReviveTutorial":true,"difficultyLevel":0,"chain3StepOccurenceCount":0,"chain6StepOccurenceCount":0,"currentOfferIndex":0,"hasNoAds":false,"moneyRewardedTakeTime":"2025-01-08T10:00:00@","diamondRewardedTakeTime":"2025-01-08T10:00:00@","reviveKitAmount":0,"money":0,"isMusicOn":false,"isSoundOn":false,"isVibrationOn":false,"weaponRewardPercent":0.0,"availableWeaponIndexList":null,"carriedWeaponIndexList":null,"skippedWeaponRewardIndexList":null,"availableOfferList":[]})"));
    EXPECT_EQ(
        Saved("bounty_data"),
        Dated(
            R"({"nextBountyGenerateTime":"2025-01-08T10:00:00@","availableBounties":[],"bountyOnboarding":true,"bountyClaimOnboarding":true,"currentBountyID":0,"bountyProgressionLevel":0,"bountyProgressionStep":0})"));
    EXPECT_EQ(
        Saved("weapon_data"),
        R"({"weaponUnlockStep":0,"availableWeapons":[{"index":1,"level":0,"upgradeCount":0},{"index":0,"level":0,"upgradeCount":0}],"carriedWeaponIndexList":[0,1],"unlockedWeapons":[],"skippedWeaponRewardIndexList":[],"availableWeaponIndexList":null})");
    EXPECT_THAT(Saved("settings_data"),
                testing::StartsWith(R"({"isMusicOn":true,"isSoundOn":true,"isVibrationOn":true,)"));
    EXPECT_EQ(Saved("currency_data"), R"({"money":0,"diamond":0,"reviveKitAmount":0})");
    EXPECT_EQ(
        Saved("agent_data"),
        R"({"availableAgentList":[{"index":0,"level":0,"upgradeCount":0}],"currentAgentIndex":0,"agentOnboarding":true})");
    EXPECT_THAT(Saved("metric_data"), testing::StartsWith(Dated(R"({"createTime":"2025-01-08T10:00:00@",)")));
    // The first membership reward is due one day after the test clock's start.
    EXPECT_THAT(Saved("membership_data"), testing::EndsWith(Dated(R"("nextRewardTime":"2025-01-09T10:00:00@"})")));
    EXPECT_EQ(Saved("persistent_item_data"), R"({"persistentWeaponLevels":{},"persistentAgentLevels":{}})");
    EXPECT_EQ(Saved("rating_data"), R"({"used":false,"nextLevelDelay":0})");
}

TEST_F(Saves, EveryRecordComesBackAsItWasStored)
{
    SeedVeteran();
    DataManager::Instance().Init();
    // Once the records are deleted, the text found afterwards must come from what Init put in
    // memory, not from the seeded copy.
    platform::Preferences::DeleteAll();
    DataManager::Instance().SaveToPlayerPrefs();

    for (const auto& [key, record] : veteran)
        EXPECT_EQ(Saved(key), record);
    EXPECT_EQ(Application::Instance().targetFrameRate, 30);
    EXPECT_EQ(render::VerticalSync::Instance().count, 2);
}

TEST_F(Saves, ADamagedRecordCostsOnlyItself)
{
    for (const std::string damaged : Keys) {
        // The first text breaks off inside a string; the other two are valid JSON but not objects.
        // With ten keys that makes 30 passes.
        for (const char* text : {"{\"cut off", "null", "[1]"}) {
            SCOPED_TRACE(damaged + " = " + text);
            StartOver();
            SeedVeteran();
            Seed(damaged, text);
            LoadAndSave();

            EXPECT_TRUE(TakeError(damaged));
            // Compares two truths: an undamaged record must come back unchanged, and the damaged
            // one must not. The second half works because the veteran's records differ from a new
            // player's, so defaults cannot look like the seeded text.
            for (const auto& [key, record] : veteran)
                EXPECT_EQ(Saved(key) == record, key != damaged) << Saved(key);
        }
    }
}

TEST_F(Saves, ABadBalanceCostsOnlyItselfAndItsTextIsKeptWhereNoSaveReachesIt)
{
    struct Case {
        std::string record;
        std::array<int, 3> balances;  // coins, gems, kits
    };
    // Pastes the money in as raw text, so that it can be any JSON token. The doubled braces are
    // literal ones for fmt.
    const auto withMoney = [](std::string_view money) {
        return fmt::format(R"({{"money":{},"diamond":56,"reviveKitAmount":7}})", money);
    };
    std::vector<Case> cases;
    // In order: one above the largest int, a number too large for a double, a fraction, a number
    // in quotes, two values of other types and a negative amount. Each costs the coins and leaves
    // 56 and 7.
    for (const char* bad : {"2147483648", "1e400", "1.5", "\"1e3\"", "null", "true", "-5"})
        cases.push_back({withMoney(bad), {0, 56, 7}});
    // All three values were read before the stray comma, so they stay, yet the record still counts
    // as damaged and is set aside.
    cases.push_back({R"({"money":1234,"diamond":56,"reviveKitAmount":7,})", {1234, 56, 7}});
    // Cut off inside the third name: the two values before it stay and the kits fall to 0.
    cases.push_back({R"({"money":1234,"diamond":56,"reviveKi)", {1234, 56, 0}});
    cases.push_back({R"({"money":-2147483648,"diamond":-5,"reviveKitAmount":-1})", {0, 0, 0}});

    const Path aside = data.GetPath() / "currency_data.damaged";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // A copy left by the case before would send this one to a numbered file, as the end of
        // this test shows, and the check of aside would read the old text.
        std::filesystem::remove(aside);
        StartOver();
        SeedVeteran();
        Seed("currency_data", c.record);
        LoadAndSave();

        const auto& wallet = Wallet::Instance();
        EXPECT_EQ((std::array<int, 3>{wallet.money, wallet.diamond, wallet.reviveKitAmount}), c.balances);
        EXPECT_TRUE(TakeError("The saved currency_data cannot be read in full"));
        EXPECT_EQ(Saved("currency_data"), fmt::format(R"({{"money":{},"diamond":{},"reviveKitAmount":{}}})",
                                                      c.balances[0], c.balances[1], c.balances[2]));
        EXPECT_EQ(ReadFile(aside), c.record);
        for (const auto& [key, record] : veteran)
            if (key != "currency_data")
                EXPECT_EQ(Saved(key), record);
    }

    // The same damage twice is kept once; another is kept beside it.
    std::filesystem::remove(aside);
    // The first 1.5 is written to damaged, the second matches it and adds nothing, and 2.5 goes to
    // damaged2, so no damaged3 may exist.
    for (const char* money : {"1.5", "1.5", "2.5"}) {
        StartOver();
        Seed("currency_data", withMoney(money));
        LoadAndSave();
        EXPECT_TRUE(TakeError("currency_data"));
    }
    EXPECT_EQ(ReadFile(aside), withMoney("1.5"));
    EXPECT_EQ(ReadFile(data.GetPath() / "currency_data.damaged2"), withMoney("2.5"));
    EXPECT_FALSE(std::filesystem::exists(data.GetPath() / "currency_data.damaged3"));
}

TEST_F(Saves, ANegativeCountReadsAsZeroAndTheRestOfItsRecordStays)
{
    Seed("player_data", R"({"completedLevelCount":-3,"currentLevelIndex":-1,"difficultyLevel":1,"hasNoAds":true})");
    Seed("bounty_data", R"({"currentBountyID":-2,"bountyProgressionLevel":2})");
    // Sensitivities are the exception: a negative one goes back to its initial value, not to zero.
    // sSensitivity and pSensitivity are the members that feed sniperSensitivity and
    // pistolSensitivity.
    Seed("settings_data", R"({"isMusicOn":true,"sSensitivity":-1.5,"pSensitivity":2.5})");
    DataManager::Instance().Init();

    const auto& progress = Progress::Instance();
    EXPECT_EQ(std::tuple(progress.completedLevelCount.Get(), progress.currentMissionIndex.Get(),
                         progress.globalLevelDifficulty.Get(), Purchases::Instance().hasNoAds.Get()),
              std::tuple(0, 0, 1, true));
    EXPECT_EQ(Bounties::Instance().currentBountyID.Get(), 0);
    EXPECT_EQ(Bounties::Instance().bountyProgressionLevel.Get(), 2);
    EXPECT_EQ(Settings::Instance().sniperSensitivity.Get(), Settings::Instance().sniperSensitivity.Initial());
    EXPECT_EQ(Settings::Instance().pistolSensitivity.Get(), 2.5f);
    for (const char* key : {"player_data", "bounty_data", "settings_data"})
        EXPECT_TRUE(TakeError(fmt::format("The saved {} cannot be read in full", key))) << key;
}

TEST_F(Saves, AnOldSaveWithOneRecordIsConverted)
{
    // One record holds what now belongs to several: money and kits move to currency_data, the
    // weapon lists to the loadout, and hasNoAds becomes a provider count of 1. The chain count of
    // 4 is not carried over and starts at 0.
    Seed("player_data",
         R"({"currentLevelIndex":40,"money":900,"reviveKitAmount":2,"hasNoAds":true,"weaponRewardPercent":0.5,
        "chain3StepOccurenceCount":4,"availableWeaponIndexList":[0,1,3],"carriedWeaponIndexList":[0,3]})");
    LoadAndSave();

    const auto& loadout = Loadout::Instance();
    EXPECT_EQ(Saved("currency_data"), R"({"money":900,"diamond":470,"reviveKitAmount":2})");
    EXPECT_EQ(loadout.weaponUnlockStep, 2);
    EXPECT_THAT(loadout.availableWeapons.Items(), ElementsAre(WeaponInfo{0}, WeaponInfo{1}, WeaponInfo{3}));
    EXPECT_THAT(loadout.carriedWeaponIndexList.Items(), ElementsAre(0, 3));
    EXPECT_EQ(Purchases::Instance().noAdsProviderCount, 1);
    EXPECT_EQ(Progress::Instance().chain3StepOccurenceCount, 0);

    // The conversion has stored currency_data by now, so loading again must find 470 and not add
    // to it.
    KillAndRelaunch();
    DataManager::Instance().Init();
    EXPECT_EQ(Wallet::Instance().diamond, 470) << "the gift is given once";
}

TEST_F(Saves, ThePlayerAlwaysEndsUpWithTwoUsableWeapons)
{
    struct Case {
        const char* record;
        std::vector<WeaponInfo> owned;
        std::vector<int> carried;
        bool isError;
    };
    // A record without lists gets a new player's weapons and no error. The index list wins over
    // availableWeapons when both are there, so weapon 9 is ignored. The carried pair 0, 2 turns
    // into 3, 2 when weapon 3 is owned, and stays when it is not. Unknown weapon 99 is dropped,
    // level 50 becomes 4, and weapons 0 and 1 are added and carried. Lists that are present but
    // empty are an error, unlike missing ones.
    for (const Case& c :
         {Case{R"({})", {{1}, {0}}, {0, 1}, false},
          Case{
              R"({"availableWeaponIndexList":[0,2,3],"availableWeapons":[{"index":9}],"carriedWeaponIndexList":[0,2]})",
              {{0}, {2}, {3}},
              {3, 2},
              false},
          Case{R"({"availableWeapons":[{"index":0},{"index":2}],"carriedWeaponIndexList":[0,2]})",
               {{0}, {2}},
               {0, 2},
               false},
          Case{R"({"availableWeapons":[{"index":99},{"index":2,"level":50}],"carriedWeaponIndexList":[99,2]})",
               {{2, 4}, {0}, {1}},
               {0, 1},
               true},
          Case{R"({"availableWeapons":[],"carriedWeaponIndexList":[]})", {{0}, {1}}, {0, 1}, true}}) {
        SCOPED_TRACE(c.record);
        StartOver();
        Seed("weapon_data", c.record);
        DataManager::Instance().Init();

        EXPECT_EQ(Loadout::Instance().availableWeapons.Items(), c.owned);
        EXPECT_EQ(Loadout::Instance().carriedWeaponIndexList.Items(), c.carried);
        EXPECT_EQ(TakeError("weapon_data"), c.isError);
    }
}

TEST_F(Saves, PlaceholdersOfOldVersionsAreNotTakenAsValues)
{
    Seed("weapon_data", R"({"unlockedWeapons":[-1,3,-1]})");
    // pistolSensitivity is ignored in the record and a pSensitivity of 0.0 counts as not set, so
    // neither 9 nor 0 reaches the game.
    Seed("settings_data", R"({"pistolSensitivity":9.0,"pSensitivity":0.0})");
    DataManager::Instance().Init();

    EXPECT_THAT(Loadout::Instance().unlockedWeapons.Items(), ElementsAre(3));
    EXPECT_EQ(Settings::Instance().pistolSensitivity, Settings::Instance().pistolSensitivity.Initial());
}

TEST_F(Saves, ABalanceIsOnDiskAsSoonAsItChanges)
{
    DataManager::Instance().Init();
    EXPECT_EQ(Saved("currency_data"), "");
    // No save is called between this change and the kill, so the change itself has to store the
    // record.
    Wallet::Instance().money.Add(10);
    KillAndRelaunch();
    EXPECT_EQ(Saved("currency_data"), R"({"money":10,"diamond":0,"reviveKitAmount":0})");
}

TEST_F(Saves, AnOfferKeepsItsFirstExpiryDate)
{
    auto& data = DataManager::Instance();
    data.Init();
    data.AddOffer(1, 90);
    // The offer already exists, so its end stays at 90 minutes after 10:00, which is 11:30; 500
    // minutes would have given 18:20.
    data.AddOffer(1, 500);
    KillAndRelaunch();
    DataManager::Instance().Init();
    EXPECT_THAT(Purchases::Instance().availableOffers.Items(),
                ElementsAre(OfferModel{1, DateTime::From(2025, 1, 8, 11, 30)}));
}

TEST_F(Saves, ATrackedItemNeverFallsBelowItsBestLevel)
{
    Seed("persistent_item_data", R"({"persistentWeaponLevels":{"0":3,"1":1}})");
    Seed("weapon_data", R"({"availableWeapons":[{"index":0,"level":1},{"index":1,"level":2}]})");
    DataManager::Instance().Init();
    // Works in both directions: weapon 0 is at level 1 with a best of 3 and is raised to 3, while
    // weapon 1 is at 2 with a best of 1, so its best becomes 2. The new bests are stored without a
    // separate save.
    DataManager::Instance().TrackPersistentWeapons({0, 1});

    EXPECT_THAT(Loadout::Instance().availableWeapons.Items(), ElementsAre(WeaponInfo{0, 3}, WeaponInfo{1, 2}));
    EXPECT_EQ(Saved("persistent_item_data"), R"({"persistentWeaponLevels":{"0":3,"1":2},"persistentAgentLevels":{}})");
}

}  // namespace varnock::core
