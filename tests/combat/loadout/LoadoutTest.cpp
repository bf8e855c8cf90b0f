/*
 * Drives the weapon and agent systems through their singletons and checks what upgrades,
 * purchases, slot changes and wins leave in the shared Loadout. A test calls StartSystems first
 * and then writes to Loadout, Wallet or Progress directly; settings needed from the start go
 * through SetRemote before that. Several expected numbers, such as the 34 weapon models, come from
 * the loaded catalogues and change with them.
 */
#include "combat/loadout/AgentSystem.h"
#include "combat/loadout/WeaponSystem.h"
#include "core/state/Progress.h"
#include "core/state/Purchases.h"
#include "support/GameTest.h"

namespace varnock::combat {

using core::Loadout;
using testing::ElementsAre;

namespace {

class Arsenal : public GameTest {
protected:
    static WeaponSystem& Weapons() { return WeaponSystem::Instance(); }
    static AgentSystem& Agents() { return AgentSystem::Instance(); }
};

}  // namespace

TEST_F(Arsenal, EveryUpgradeInTheCataloguesIsAnImprovement)
{
    StartSystems();
    ASSERT_EQ(Weapons().weaponModels.size(), 34u);
    EXPECT_EQ(Weapons().weaponModels[core::Membership::pistolIndex].type, WeaponModel::WeaponType::Pistol);
    EXPECT_EQ(Weapons().weaponModels[core::Membership::sniperIndex].type, WeaponModel::WeaponType::Sniper);
    for (int index = 0; index < Count(Weapons().weaponModels); ++index) {
        // Comparing an index with itself yields the present stats and those promised for the next
        // upgrade, so the pair has to be read before Upgrade is called.
        for (Weapons().AddWeapon(index); !Weapons().IsMaxLevel(index);) {
            const auto [now, promised] = Weapons().GetCompareData(index, index);
            Weapons().Upgrade(index);
            ASSERT_GT(promised.damage, now.damage) << index;
            ASSERT_EQ(Weapons().GetStats(index, false), promised) << index;
        }
    }
    for (int index = 0; index < Count(Agents().agentModels); ++index) {
        for (Agents().AddAgent(index); !Agents().IsMaxLevel(index);) {
            const auto [now, promised] = Agents().GetCompareData(index, index);
            Agents().Upgrade(index);
            ASSERT_GT(promised.health, now.health) << index;
            ASSERT_EQ(Agents().GetStats(index, false), promised) << index;
        }
    }
    EXPECT_EQ(Loadout::Instance().persistentAgentLevels, (std::map<int, int>{{core::Membership::agentIndex, 4}}));
}

TEST_F(Arsenal, StepsDivideBeforeTheyMultiplyAndEachCostsMore)
{
    StartSystems();
    Weapons().weaponModels[0].upgradeStats[0].damage = 100;
    Weapons().weaponModels[0].upgradeStats[1].damage = 139;
    std::vector<int> damages, prices;
    // The gap of 39 is split over five steps: 39 / 5 is 7 in whole numbers, which gives 107 to
    // 128. A fifth step of 7 would stop at 135, so that upgrade lands on the next level's own 139.
    for (int step = 0; step < 6; ++step, Weapons().Upgrade(0)) {
        damages.push_back(Weapons().GetStats(0, false).damage);
        prices.push_back(Weapons().GetUpgradePrice(0));
    }
    EXPECT_THAT(damages, ElementsAre(100, 107, 114, 121, 128, 139));
    EXPECT_THAT(prices, ElementsAre(800, 1000, 1200, 1400, 1600, 1800));

    KillAndRelaunch();
    StartSystems();
    // The loop made six upgrades, which is one level of five steps and one step more.
    EXPECT_EQ(Weapons().GetWeaponInfo(0), (WeaponInfo{0, 1, 1}));
}

TEST_F(Arsenal, TheOldRuleSellsWholeLevelsUpToTheLast)
{
    SetRemote(
        R"({"ENABLE_NEW_UPGRADE_SYSTEM": false, "WEAPON_UPGRADE_PRICE": {"WeaponUpgradePriceList": [{"Level": 2, "Price": 5}]}})");
    StartSystems();
    core::Wallet::Instance().money.Set(2400);
    std::vector<int> prices;
    for (; Weapons().IsUpgradeAvailable(0); Weapons().Upgrade(0))
        prices.push_back(Weapons().GetUpgradePrice(0));
    // The remote list names only level 2, so just the second price becomes 5. The four prices add
    // up to 5005 against 2400 in the wallet, so the loop does not depend on what earlier upgrades
    // leave over.
    EXPECT_THAT(prices, ElementsAre(800, 5, 1800, 2400));
    EXPECT_FALSE(Weapons().IsUpgradeAvailable(2));
}

TEST_F(Arsenal, AWeaponTakesAndGivesBackTheSlotOfItsType)
{
    StartSystems();
    const auto& carried = Loadout::Instance().carriedWeaponIndexList.Items();
    Weapons().BuyWeapon(5);
    Weapons().AddWeapon(3);
    Weapons().EquipWeapon(3);
    EXPECT_THAT(carried, ElementsAre(0, 3));
    // Weapon 5 is still owned and takes over the slot that weapon 3 leaves. Removing weapon 0 is
    // refused.
    Weapons().RemoveWeapon(3);
    Weapons().RemoveWeapon(0);
    EXPECT_THAT(carried, ElementsAre(0, 5));
    EXPECT_TRUE(Weapons().GetWeaponInfo(0)) << "the only pistol stays";
    EXPECT_THAT(designEvents, ElementsAre("weapon_buy_weapons/warden=0", "Resource:Sink:coin:weapon_unlock:0=6750",
                                          "WeaponUnlock:weapon_shop:0:Sniper_2=0"));
}

TEST_F(Arsenal, TheUnlockTrackDropsItsSurplusAndPassesOverOwnedWeapons)
{
    SetRemote(R"({"WEAPON_UNLOCK_FILL_RATE": 30})");
    StartSystems();
    Weapons().AddWeapon(3);
    Weapons().LevelResultProgression();
    // Each step is divided on its own in whole numbers: 2 for the step already begun and 3 for
    // each of two more, 8 in all.
    EXPECT_EQ(Weapons().CalculateRemainingLevelCount("M24"), 70 / 30 + 2 * (100 / 30));
    for (int win = 0; win < 3; ++win)
        Weapons().LevelResultProgression();

    // Four wins at 30 make 120, and the 20 beyond a full step is not carried over.
    EXPECT_EQ(Loadout::Instance().weaponUnlockStep, 0);
    EXPECT_EQ(Weapons().UnlockStepIndex(), 4);
    EXPECT_FALSE(Weapons().GetWeaponInfo(2)) << "unlocked is not owned";
}

TEST_F(Arsenal, WithSkinsTheTrackUnlocksEveryStepInOrder)
{
    StartSystems();
    Loadout::Instance().activeSkinSystem.Set(true);
    Weapons().Init();
    EXPECT_EQ(Weapons().CalculateRemainingLevelCount("Ridev Tessik Skin4"), 15);
    int wins = 0;
    for (; Weapons().HasWeaponsToUnlock(); ++wins)
        Weapons().LevelResultProgression();

    // Five wins fill a step. The 62 steps are 30 skins and 32 weapons, so two of the 34 weapons
    // needed none.
    EXPECT_EQ(wins, 62 * 5);
    EXPECT_EQ(Loadout::Instance().unlockedWeapons.size(), 34u);
    EXPECT_EQ(Loadout::Instance().unlockedSkinNameList.size(), 30u);
    EXPECT_EQ(Weapons().CalculateRemainingLevelCount("M24"), -1);
}

TEST_F(Arsenal, AgentsOpenAtTheirMissionOrWithASecondOneAndArePaidInTheChosenCurrency)
{
    StartSystems();
    core::Wallet::Instance().diamond.Set(50);
    core::Progress::Instance().currentMissionIndex.Set(6);
    EXPECT_FALSE(Agents().IsUpgradeAvailable(0));

    // A second agent opens the upgrade before mission index 7. It is removed again below, so that
    // the mission alone must open it there.
    Agents().AddAgent(2);
    Agents().EquipAgent(Loadout::Instance().currentAgentIndex, 2);
    EXPECT_TRUE(Agents().IsUpgradeAvailable(0));
    Agents().RemoveAgent(2);
    EXPECT_EQ(Loadout::Instance().currentAgentIndex, 0);

    core::Progress::Instance().currentMissionIndex.Set(7);
    EXPECT_TRUE(Agents().IsUpgradeAvailable(0));
    SetRemote(R"({"AGENTS_UPGRADE_WITH_GEMS": false})");
    EXPECT_FALSE(Agents().IsUpgradeAvailable(0));
}

}  // namespace varnock::combat
