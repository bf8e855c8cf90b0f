/*
 * Checks the feedback the player sees in a duel: camera kick, damage flash, hit reactions, aim
 * pose and dropped guns. Each test calls Begin, changes a shared value or hurts an enemy, and then
 * steps time forward to sample the result. The fixture's small readers fetch the live value on
 * each call, so samples taken before and after a step can be compared.
 */
#include "combat/Duel.h"
#include "combat/enemies/EnemyBody.h"
#include "combat/figures/Figure.h"
#include "combat/player/AgentController.h"
#include "core/state/TimeManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Constraints.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/runtime/Scenes.h"
#include "engine/ui/Ui.h"

namespace varnock::combat {
namespace {

class Feel : public Duel {
protected:
    float Kick() const { return player.aimCamera->noise.amplitude; }
    float Flash() const { return Scenes::Persistent().Find("DamageEffect")->Get<ui::Group>()->alpha; }
    float AimWeight() const { return player.agentController->CurrentFigure().aim->weight; }
    static float HitAngle(Object& enemy) { return enemy.GetInChildren<Figure>()->animator->GetFloat("GetHitAngle"); }
};

TEST_F(Feel, AShotKicksTheCameraForAFifthOfARealSecondButNotInBulletTime)
{
    Begin();
    hub.isBulletTime.Set(true);
    values.fireEvent.Raise();
    EXPECT_EQ(Kick(), 0);
    hub.isBulletTime.Set(false);

    // At this scale a quarter of a real second is only 0.0025 s of game time, so a kick timed by
    // the game clock would still be running at the last check.
    core::TimeManager::SetConstTimeScale(0.01f);
    values.fireEvent.Raise();
    EXPECT_GT(Kick(), 0);
    Pass(0.15);
    EXPECT_GT(Kick(), 0) << "the kick is timed in real seconds";
    Pass(0.1);
    EXPECT_EQ(Kick(), 0);
    core::TimeManager::ResetTime();
}

TEST_F(Feel, EachLossOfHealthFlashesTheScreenFromFullAndAHealDoesNot)
{
    Begin();
    hub.playerHealth.Set(hub.playerHealth - 10);
    EXPECT_EQ(Flash(), 1);
    Pass(0.1);
    const float halfway = Flash();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 1);
    hub.playerHealth.Set(hub.playerHealth - 10);
    EXPECT_EQ(Flash(), 1) << "a second wound starts the flash again";
    // It flickers on its way out.
    int returns = 0;
    // Counts the frames in which the flash grows brighter than in the frame before; a plain fade
    // would count none.
    for (float last = Flash(); Flash() > 0; last = Flash()) {
        Step();
        returns += Flash() > last;
    }
    EXPECT_GE(returns, 2);
    Pass(0.25);
    EXPECT_EQ(Flash(), 0);

    hub.playerHealth.Set(hub.playerHealth + 50);
    Step();
    EXPECT_EQ(Flash(), 0);
}

TEST_F(Feel, AnEnemyTurnsToAWoundingShotButNotToTheOneThatKillsHim)
{
    Object& enemy = Dummy({0, 0, 10});
    Begin();
    // The two wounding shots take 1 each and must leave him alive for the third.
    ASSERT_GT(HealthOf(enemy), 2);
    Hurt(enemy, 1);  // from behind: the shot goes along his facing
    EXPECT_NEAR(std::abs(HitAngle(enemy)), 180, 25);
    // The vector is the direction of flight, so a shot towards -Right comes from his right.
    enemy.Get<DamageReceiver>()->Hit(1, false, -Right);  // from his right
    EXPECT_NEAR(HitAngle(enemy), 90, 25);
    // This shot comes from the other side, so an angle still near 90 shows that the killing shot
    // was ignored.
    enemy.Get<DamageReceiver>()->Hit(HealthOf(enemy), false, Right);
    EXPECT_NEAR(HitAngle(enemy), 90, 25);
}

TEST_F(Feel, TheAimPoseBlendsInAtOnceAndOutAfterAPause)
{
    Begin();
    values.playerState.Set(PlayerState::Aim);
    Pass(0.1);
    EXPECT_GT(AimWeight(), 0);
    EXPECT_LT(AimWeight(), 1);
    Pass(0.15);
    EXPECT_EQ(AimWeight(), 1);

    values.playerState.Set(PlayerState::BackCover);
    Pass(0.08);
    EXPECT_EQ(AimWeight(), 1) << "the pose is held for a moment";
    Pass(0.12);
    const float leaving = AimWeight();
    EXPECT_LT(leaving, 1);
    values.playerState.Set(PlayerState::Aim);
    Step();
    // The margin of 0.1 allows for one frame of change; a blend begun again from zero would fall
    // below it.
    EXPECT_GE(AimWeight(), leaving - 0.1f) << "aiming again starts from where the pose was";
    Pass(0.25);
    EXPECT_EQ(AimWeight(), 1);
}

TEST_F(Feel, AFallenEnemyDropsHisGunAMomentLaterAndItIsClearedAway)
{
    Object& enemy = Dummy({0, 0, 10});
    Dummy({3, 0, 10});  // so that the level goes on
    Begin();
    // The reference turns false once the gun is destroyed, so it can still be tested at the end.
    const Ref<Object> gun = enemy.GetInChildren<GunRigidbodyController>()->GetObject();
    Hurt(enemy, HealthOf(enemy));
    Pass(0.05);
    EXPECT_TRUE(gun->IsInside(enemy));
    Pass(0.1);
    ASSERT_TRUE(gun);
    EXPECT_FALSE(gun->IsInside(enemy));
    Pass(3);
    EXPECT_FALSE(gun);
}

}  // namespace
}  // namespace varnock::combat
