/*
 * Drives the reward path from its saved record, through wins and purchases, back to the record. A
 * win takes the current mission's experience from a table, adds it to the path and may raise the
 * level, which opens the next step; the claimable check weighs the opened steps against the passes
 * held. Test content and seeded records are written before the systems start, so that they are
 * there to be loaded. The badge test runs the menu itself, and the last test walks the content the
 * game ships with.
 */
#include "combat/loadout/WeaponSystem.h"
#include "core/state/Progress.h"
#include "core/state/Purchases.h"
#include "core/ui/PanelManager.h"
#include "economy/store/StoreSystem.h"
#include "menus/path/PlayerLevelInfo.h"
#include "menus/path/PlayerPathSystem.h"
#include "support/GameTest.h"
#include "support/PlayTest.h"

namespace varnock::menus {

namespace {

// Two steps, and a table in which the second mission is worth 1,500.
class PlayerPath : public GameTest {
protected:
    // The table has to be written before StartSystems, which the tests call themselves. Missions
    // index the list from 0, so mission 1 pays 1500 and mission 2 pays nothing.
    PlayerPath()
    {
        const std::string step = R"({"freeReward": {"type": "Gold", "amount": 100}})";
        WriteContent("tables/player_path.json",
                     R"({"rewardExpList": [300, 1500, 0, 800], "steps": [)" + step + "," + step + "]}");
    }
    static PlayerPathSystem& Path() { return PlayerPathSystem::Instance(); }
    // Sets the mission first, since GainRewardExp takes no argument and picks the amount by that
    // index; returns what was gained.
    static int Win(int mission)
    {
        core::Progress::Instance().currentMissionIndex.Set(mission);
        return Path().GainRewardExp();
    }
};

}  // namespace

TEST_F(PlayerPath, AWinRaisesTheLevelByOneAtMostAndOpensOneStep)
{
    StartSystems();
    EXPECT_EQ(Path().playerLevel, 1);
    EXPECT_FALSE(Path().CheckIsAnyRewardClaimable());

    // What is left over after a level-up waits for the next win; past the table the last entry counts; the third
    // level-up finds no step left to open.
    struct Case {
        int mission;
        int gained;
        int level;
        int exp;
        std::size_t steps;
    };
    const auto play = [&](std::initializer_list<Case> cases) {
        for (const Case c : cases) {
            EXPECT_EQ(Win(c.mission), c.gained) << c.mission;
            EXPECT_EQ(Path().playerLevel, c.level) << c.mission;
            EXPECT_EQ(Path().currentExp, c.exp) << c.mission;
            EXPECT_EQ(Path().unlockedPathStepData.size(), c.steps) << c.mission;
        }
    };
    // Level 1 takes 500, level 2 takes 750 and level 3 takes 1000: 0 + 1500 - 500 leaves 1000,
    // then 1000 + 0 - 750 leaves 250, then 250 + 800 - 1000 leaves 50. The second win gains
    // nothing and still levels up, on what was left over.
    play({{1, 1500, 2, 1000, 1}, {2, 0, 3, 250, 2}, {9, 800, 4, 50, 2}});
    // The path is put back by hand and not by a restart, so the events recorded so far stay and
    // the list below holds four level-ups. From 400, a gain of 300 passes the 500 of level 1 and
    // leaves 200.
    Path().playerLevel.Set(1);
    Path().currentExp.Set(400);
    Path().unlockedPathStepData.clear();
    play({{0, 300, 2, 200, 1}});
    EXPECT_THAT(designEvents, testing::ElementsAre("Player_Path:level_up:2=0", "Player_Path:level_up:3=0",
                                                   "Player_Path:level_up:4=0", "Player_Path:level_up:2=0"));
}

TEST_F(PlayerPath, ARewardIsClaimableOnTheTracksThatAreOpenAndTheRecordKeepsItsOrder)
{
    Seed(PlayerPathSystem::KEY,
         R"({"premiumPurchased":false,"vipPurchased":true,"playerLevel":3,"currentExp":12,"unlockedPathSteps":[)"
         R"({"isVipRewardCollected":true,"isPremiumRewardCollected":false,"isFreeRewardCollected":true},)"
         R"({"isVipRewardCollected":false,"isPremiumRewardCollected":false,"isFreeRewardCollected":true}]})");
    StartSystems();
    // Both steps have their free reward taken and the premium pass is not held, so the VIP reward
    // of the second step is the only one that can make this true.
    EXPECT_TRUE(Path().CheckIsAnyRewardClaimable()) << "the second VIP reward";
    Path().unlockedPathStepData[1].isVipRewardCollected = true;
    EXPECT_FALSE(Path().CheckIsAnyRewardClaimable()) << "premium rewards wait for the pass";
    // The change in Purchases counts at once, without a reload, and the two untaken premium
    // rewards become claimable.
    core::Purchases::Instance().isPurchasedPremiumPath.Set(true);
    EXPECT_TRUE(Path().CheckIsAnyRewardClaimable());

    Path().Save(true);
    // The whole text is compared, so the order of the fields matters as well as their values;
    // premiumPurchased now follows Purchases.
    EXPECT_EQ(Saved(PlayerPathSystem::KEY),
              R"({"premiumPurchased":true,"vipPurchased":true,"playerLevel":3,"currentExp":12,"unlockedPathSteps":[)"
              R"({"isVipRewardCollected":true,"isPremiumRewardCollected":false,"isFreeRewardCollected":true},)"
              R"({"isVipRewardCollected":true,"isPremiumRewardCollected":false,"isFreeRewardCollected":true}]})");
}

TEST_F(PlayerPath, ASavedLevelNoPlayCanReachStartsAgainAndKeepsThePassesAndWhatWasTaken)
{
    const std::string taken =
        R"({"isVipRewardCollected":true,"isPremiumRewardCollected":false,"isFreeRewardCollected":true})";
    struct Case {
        std::string level;
        std::string exp;
        int steps;
        int wantLevel;
        int wantExp;
        std::size_t wantSteps;
        std::string_view error;
    };
    // A level below 1 or far too high, or negative experience, goes back to level 1 with 0
    // experience but keeps the steps. Too many steps are cut to the two the path has, with level
    // and experience kept. 900 experience at level 2 exceeds the 750 needed and is still valid,
    // because a win raises one level at most and leaves the rest.
    for (const Case& c :
         {Case{"0", "40", 1, 1, 0, 1, "level 0"}, Case{"-3", "40", 0, 1, 0, 0, "level -3"},
          Case{"3", "-1", 2, 1, 0, 2, "-1 experience"}, Case{"9000000", "5", 1, 1, 0, 1, "level 9000000"},
          Case{"4", "20", 5, 4, 20, 2, "opens 5 steps of a path of 2"}, Case{"2", "900", 1, 2, 900, 1, ""}}) {
        std::string steps;
        for (int i = 0; i < c.steps; ++i)
            steps += (i ? "," : "") + taken;
        // Each row starts from a new launch, so that nothing loaded for the row before carries
        // over into it.
        KillAndRelaunch();
        Seed(PlayerPathSystem::KEY, R"({"premiumPurchased":true,"vipPurchased":true,"playerLevel":)" + c.level +
                                        R"(,"currentExp":)" + c.exp + R"(,"unlockedPathSteps":[)" + steps + "]}");
        StartSystems();
        EXPECT_EQ(Path().playerLevel, c.wantLevel) << c.level;
        EXPECT_EQ(Path().currentExp, c.wantExp) << c.level;
        EXPECT_TRUE(core::Purchases::Instance().isPurchasedPremiumPath) << c.level;
        EXPECT_TRUE(core::Purchases::Instance().isPurchasedVipPath) << c.level;
        ASSERT_EQ(Path().unlockedPathStepData.size(), c.wantSteps) << c.level;
        for (const PathStepData& step : Path().unlockedPathStepData)
            EXPECT_EQ(step, (PathStepData{true, false, true})) << c.level;
        // An error must be found exactly when the row names one; the next check then allows no
        // further error.
        EXPECT_EQ(c.error.empty(), !TakeError(c.error)) << c.level;
        EXPECT_TRUE(errors.empty()) << c.level;
    }
}

TEST_F(PlayerPath, RestoredPassesAreTheStoresProductsAndReachTheRecord)
{
    Seed("restored_products", R"(["com.davavevuderuruza.pathpremium", "com.davavevuderuruza.pathvip"])");
    platform::PelkStore::Initialize();
    StartSystems();
    Step(2);
    for (const char* id : {economy::ProductIds::PathPremium, economy::ProductIds::PathVip})
        EXPECT_NE(platform::PelkStore::GetProduct(id), nullptr) << id;
    economy::StoreSystem::Instance().RestorePurchases();
    EXPECT_TRUE(TakeError("Purchases restored")) << "the toast, for which there is no screen here";
    EXPECT_TRUE(core::Purchases::Instance().isPurchasedPremiumPath);
    EXPECT_TRUE(core::Purchases::Instance().isPurchasedVipPath);
    EXPECT_THAT(Saved(PlayerPathSystem::KEY), testing::StartsWith(R"({"premiumPurchased":true,"vipPurchased":true,)"));
}

// The menu is made anew after each level, and with it the badge.
struct PlayerPathBadge : PlayTest {
    static std::vector<std::string> Texts(Object& badge)
    {
        std::vector<std::string> texts;
        for (const Ref<ui::Text>& text : badge.GetAllInChildren<ui::Text>())
            texts.push_back(text->GetText());
        return texts;
    }
};

TEST_F(PlayerPathBadge, ANewBadgeAfterALevelUpFillsTheOldLevelsBarBeforeItShowsTheNewLevel)
{
    Play(
        {"remote PLAYER_PATH_ENABLE true",
         R"(seed player_path_data {"premiumPurchased":false,"vipPurchased":false,"playerLevel":1,"currentExp":450,"unlockedPathSteps":[]})"});
    OpenMenu();
    auto& path = PlayerPathSystem::Instance();
    // Stands in for a win of 120: 450 + 120 - 500 leaves 70 at level 2, with one step opened. The
    // menu was opened at level 1, and the new badge has to start from there.
    path.playerLevel.Set(2);
    path.currentExp.Set(70);
    path.unlockedPathStepData.push_back({});

    auto& badge = PlayerLevelInfo::Create(core::PanelManager::MainCanvas(), "badge");
    badge.UpdateUI();
    driver.Step();
    EXPECT_THAT(Texts(badge.GetObject()), testing::IsSupersetOf({"1", "450/500"}));
    driver.Wait(1.5);
    EXPECT_THAT(Texts(badge.GetObject()), testing::IsSupersetOf({"1", "450/500"})) << "the burst comes first";
    driver.Wait(1.5);
    EXPECT_THAT(Texts(badge.GetObject()), testing::IsSupersetOf({"2", "70/750"}));
}

// The path that ships.
struct PlayerPathContent : GameTest {};

TEST_F(PlayerPathContent, EveryStepGivesWhatItsCellsCanShowAndGrant)
{
    StartSystems();
    const auto& weapons = combat::WeaponSystem::Instance().weaponModels;
    const auto& steps = PlayerPathSystem::Instance().PathModels();
    ASSERT_FALSE(steps.empty());
    using Type = RewardModel::Type;
    using WeaponType = combat::WeaponModel::WeaponType;
    for (std::size_t i = 0; i < steps.size(); ++i)
        for (const RewardModel* reward : {&steps[i].freeReward, &steps[i].premiumReward, &steps[i].vipReward}) {
            const std::string where = fmt::format("step {} {}", i, ToName(reward->type));
            EXPECT_FALSE(reward->icon.empty()) << where;
            EXPECT_NE(reward->type, Type::Card) << where << ": nothing shows or collects a card";
            if (reward->type == Type::Pistol || reward->type == Type::Sniper) {
                // Stops the test on a bad index, since the next check reads the weapon at it.
                ASSERT_TRUE(HasIndex(weapons, reward->weaponIndex)) << where;
                EXPECT_EQ(weapons[reward->weaponIndex].type,
                          reward->type == Type::Pistol ? WeaponType::Pistol : WeaponType::Sniper)
                    << where;
            } else {
                EXPECT_GT(reward->amount, 0) << where;
            }
        }
}

}  // namespace varnock::menus
