/*
 * Covers the enemies with rules of their own: guards, throwers, snipers, fleeing targets and
 * civilians, along with the agents who draw fire away from the player. Most tests begin the step,
 * set the alarm by hand and then watch positions, shots and health over time. The player's state
 * is set silently, so enemies see him aim or hide while his own controller does nothing. Tuning
 * values are set before the behaviour that reads them starts.
 */
#include "combat/enemies/Arena.h"
#include "combat/enemies/EnemyConfigSource.h"
#include "combat/enemies/EnemyCover.h"
#include "combat/enemies/EnemyTargetSystem.h"
#include "combat/enemies/NavMeshMover.h"
#include "core/state/Tuning.h"

namespace varnock::combat {
namespace {

using SpecialEnemy = Arena;

TEST_F(SpecialEnemy, AGuardDeflectsFromHisFirstShotUntilAnExplosion)
{
    Object& guard = Spawn({.kind = EnemyKind::Guard, .position = {0, 0, 15}, .covers = {{{3, 0, 15}}, {{6, 0, 15}}}});
    step->Begin();
    hub.alarm.Set(true);
    // The first hit is refused and puts him into a block, from which he is back to shooting within
    // a second.
    EXPECT_FALSE(Hurt(guard, 5000));
    EXPECT_EQ(StateOf(guard), AIState::Block);
    Pass(1);
    EXPECT_EQ(StateOf(guard), AIState::Shooting);

    // A blast is deflected first and announced after.
    EXPECT_FALSE(Hurt(guard, 5000));
    hub.explosionEvent.Raise();
    Pass(1.9);
    EXPECT_EQ(StateOf(guard), AIState::Falling);
    Pass(2);
    // The blast ends his deflecting: he falls, gets up and goes to the first of his two covers,
    // where a hit counts again.
    EXPECT_NEAR(guard.Position().x, 3, 0.2f);
    EXPECT_TRUE(Hurt(guard, 1));
}

TEST_F(SpecialEnemy, AnExplosionNeitherWakesAGuardOfALaterStepNorRaisesADeadOne)
{
    Object& early = Spawn({.kind = EnemyKind::Guard, .position = {0, 0, 15}, .covers = {{{3, 0, 15}}}});
    hub.explosionEvent.Raise();
    EXPECT_EQ(ShotsWithin(early, 6), 0);
    EXPECT_EQ(StateOf(early), AIState::Stable);

    Object& dead = Spawn({.kind = EnemyKind::Guard, .position = {-3, 0, 15}});
    Object& dying = Spawn({.kind = EnemyKind::Guard, .position = {-6, 0, 15}});
    step->Begin();
    Hurt(dead, 5000);
    // The step has begun by now, so this blast does reach the early guard, who later stands at his
    // cover and can be hurt. Of the other two, one was killed before the blast and one right after
    // it; neither may get up to fight.
    hub.explosionEvent.Raise();
    Hurt(dying, 5000);
    hub.alarm.Set(true);
    Pass(3);
    EXPECT_NE(StateOf(dead), AIState::Shooting);
    EXPECT_NE(StateOf(dying), AIState::Shooting);
    EXPECT_NEAR(early.Position().x, 3, 0.2f);
    EXPECT_TRUE(Hurt(early, 1));
}

TEST_F(SpecialEnemy, AThrowersKegsReachThePlayerAndHurtOnlyOutOfCover)
{
    Object& thrower = Spawn({.kind = EnemyKind::Thrower, .position = {5, 0, 22}, .covers = {{{5, 0, 22}}}});
    step->Begin();
    hub.alarm.Set(true);
    SetPlayerState(PlayerState::Cover);
    Pass(10);
    EXPECT_EQ(hub.playerHealth, 1000);
    SetPlayerState(PlayerState::Aim);
    const int twoKegs = 2 * thrower.Get<EnemyConfigSource>()->Config().damage;
    // Reach stops at the frame where health is exactly two kegs down, so each keg has to take its
    // full damage.
    EXPECT_TRUE(Reach([&] { return hub.playerHealth == 1000 - twoKegs; }, 16));
}

TEST_F(SpecialEnemy, ASniperWithACoverWaitsForSomebodyToAimAndThenCannotMiss)
{
    core::Tuning::Instance().sniperEnemyDamage.Set(33);
    Object& sniper = Spawn({.kind = EnemyKind::Sniper, .position = {0, 0, 25}});
    step->Begin();
    hub.alarm.Set(true);
    SetPlayerState(PlayerState::Aim);
    // Without a cover he holds his fire even at a player who aims.
    EXPECT_EQ(ShotsWithin(sniper, 5), 0);

    SetPlayerState(PlayerState::Cover);
    // The player is put back in cover first, so that having a cover is shown not to be enough; he
    // fires once somebody aims. That one shot takes the tuned 33 from 1000, leaving 967.
    sniper.Get<ICoverFeeder>()->SetCoverPoints(SpawnCovers(scene, {{{2, 0, 25}}}));
    EXPECT_EQ(ShotsWithin(sniper, 6), 0);
    SetPlayerState(PlayerState::Aim);
    EXPECT_EQ(ShotsWithin(sniper, 4.5), 1);
    EXPECT_EQ(hub.playerHealth, 967);
}

TEST_F(SpecialEnemy, SupportAgentsDrawTheFireWhileTheyLive)
{
    struct Agent : Owner, ISupportAgent {
        EnemyTargetInfo TargetInfo() const override
        {
            return {.currentState = PlayerState::Cover, .targetPosition = Right};
        }
    } agent;
    auto& targets = EnemyTargetSystem::Instance();
    SetPlayerState(PlayerState::Aim);
    targets.aliveAgents.Add({agent, agent});
    // The player is aiming, but the agent reports cover and stands in for him as long as he is in
    // the list.
    EXPECT_FALSE(targets.IsAnyTargetOnAim());
    EXPECT_EQ(targets.GetTargetInfo().targetPosition, Right);
    targets.aliveAgents.Clear();
    EXPECT_TRUE(targets.IsAnyTargetOnAim());
}

TEST_F(SpecialEnemy, TheTargetRunsForItAtTheTunedShareOfItsSpeed)
{
    Object& target = Spawn({.kind = EnemyKind::Target, .position = {0, 0, 15}, .escape = {{30, 0, 15}}});
    step->Begin();
    std::vector<float> speeds;
    for (const float share : {1.f, 0.5f}) {
        core::Tuning::Instance().specialTargetSlowMultiplier.Set(share);
        hub.alarm.Set(true);
        Pass(0.1);
        speeds.push_back(target.Get<NavMeshMover>()->speed);
        // The alarm is lowered again so that the next pass raises it anew and the run starts with
        // the new share.
        hub.alarm.Set(false);
    }
    // Without this, a target that never moved would pass, as half of 0 is 0.
    ASSERT_GT(speeds[0], 0);
    EXPECT_FLOAT_EQ(speeds[1], speeds[0] / 2);
}

class Escape : public Arena, public ::testing::WithParamInterface<bool> {};

TEST_P(Escape, TakesOneAlarmOrWhenEasierOneForEachPoint)
{
    core::Tuning::Instance().specialTargetEasier.Set(GetParam());
    Spawn({.kind = EnemyKind::Target, .position = {0, 0, 15}, .escape = {{2, 0, 15}, {4, 0, 17}, {6, 0, 15}}});
    step->Begin();
    int alarms = 0;
    // The count includes the alarm during which the mission ended. Normally one alarm takes him
    // past all three points; when easier, each alarm takes him one point on, which makes three.
    // The limit of 5 ends the loop if he never gets away.
    for (; hub.isPlaying && alarms < 5; ++alarms) {
        hub.alarm.Set(true);
        Pass(3);
    }
    EXPECT_EQ(alarms, GetParam() ? 3 : 1);
}

INSTANTIATE_TEST_SUITE_P(SpecialTarget, Escape, ::testing::Bool());

TEST_F(SpecialEnemy, CiviliansFleeAndKillingOneFailsTheMissionUntilItsStepHasEnded)
{
    Object& past = Spawn({.kind = EnemyKind::Civilian, .position = {0, 0, 15}, .escape = {{4, 0, 15}}});
    hub.alarm.Set(true);
    Pass(2);
    EXPECT_NEAR(past.Position().x, 4, 0.2f);
    step->OnEnd.Raise();
    Hurt(past, 100);
    EXPECT_TRUE(hub.isPlaying);

    // He is spawned after the end was announced, so it does not cover him and his death fails the
    // mission.
    Hurt(Spawn({.kind = EnemyKind::Civilian, .position = {0, 0, 15}}), 100);
    EXPECT_FALSE(hub.isPlaying);
}

}  // namespace
}  // namespace varnock::combat
