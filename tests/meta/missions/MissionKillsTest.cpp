/*
 * Shoots at people in a duel and reads the progress of two saved kill missions after each hit, to
 * show that only the killing hit counts.
 */
#include "combat/Duel.h"
#include "meta/missions/InfiniteMissions_Manager.h"
#include "platform/Preferences.h"

namespace varnock::combat {
namespace {

using MissionKills = Duel;

TEST_F(MissionKills, OnlyTheHitThatKillsAPersonCounts)
{
    // An entry is the mission, its goal, its reward and its progress. A goal of 9 keeps both
    // missions open after one kill.
    platform::Preferences::SetString("InfiniteMissions_SavedMissions",
                                     "KillEnemies:9.0:1:0,KillEnemyWithPistols:9.0:1:0");
    auto& missions = meta::InfiniteMissions_Manager::Instance();
    missions.Init();
    const auto counted = [&](int slot) { return missions.Board().Missions().at(slot)->progress; };
    Object& helmeted =
        SpawnEnemy(step->GetObject(), {.position = {0, 0, 15}, .helmet = true, .shouldFire = false, .viewDistance = 0});
    Object& fallen = Dummy({3, 0, 15});
    Dummy({6, 0, 15});
    Begin();

    // The helmet has a damage receiver of its own, the last among the person's.
    const Ref<Object> helmet = helmeted.GetAllInChildren<DamageReceiver>().back()->GetObject();
    Shoot(helmet->GetInChildren<physics::Collider>()->WorldShape().centre - Forward * 5.f, 1);
    Shoot({0, 1.2f, 10}, 1);
    EXPECT_EQ(counted(0), 0);
    Shoot({0, 1.2f, 10}, 10'000);
    EXPECT_EQ(counted(0), 1);
    // The same kill counts for the pistol mission too.
    EXPECT_EQ(counted(1), 1);

    // Dead, but still standing.
    fallen.Get<DamageReceiver>()->health->SetSilently(0);
    // The shot lands, as the health below zero shows, but it kills nobody, so the count stays at
    // 1.
    Shoot({3, 1.2f, 10}, 1);
    EXPECT_LT(HealthOf(fallen), 0);
    EXPECT_EQ(counted(0), 1);
}

}  // namespace
}  // namespace varnock::combat
