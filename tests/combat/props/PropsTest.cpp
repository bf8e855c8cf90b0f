/*
 * Stages small fights around barrels, vehicles, fences, traps, bombs and cameras, damages them and
 * checks what follows for people, debris, time scale and alarm. The fixture extends Duel with a
 * running count of explosion events and helpers that put props into the duel's own step. Tests
 * that need a running fight call Begin() once the people stand, then move game time on with Step,
 * Pass or Reach.
 */
#include "combat/Duel.h"
#include "combat/player/AgentController.h"
#include "combat/props/DestructibleController.h"
#include "combat/props/Explosives.h"
#include "combat/props/PropPlacement.h"
#include "combat/props/SecurityCameraController.h"
#include "combat/props/Traps.h"
#include "core/sound/SoundManager.h"
#include "engine/particles/Effect.h"
#include "engine/runtime/Time.h"

namespace varnock::combat {
namespace {

class Props : public Duel {
protected:
    Props()
    {
        hub.explosionEvent.Connect(*this, [this] { ++blasts; });
    }

    Object& Place(const PropPlacement& placement) { return SpawnProp(*step, placement); }
    Object& Place(PropKind kind, Vec3 position) { return Place({.kind = kind, .position = position}); }
    static void Wreck(Object& prop) { prop.GetInChildren<DamageReceiver>()->Hit(1000, false, Forward); }
    // Standing means that all physics bodies are kinematic; a single simulated one makes this
    // false. With no bodies at all it is true.
    static bool IsOnHisFeet(Object& person)
    {
        return std::ranges::all_of(person.GetAllInChildren<physics::Body>(), &physics::Body::IsKinematic);
    }

    int blasts = 0;
};

TEST_F(Props, ABlastHurtsEachTargetOnceAndThrowsOnlyTheDead)
{
    // The barrel is 2 away from killed, boss and ofLaterStep, and 6 from outside. Distance spares
    // outside; ofLaterStep is spared because his step is not the one being played.
    Object& killed = Dummy({2, 0, 15});
    Object& boss = Dummy({-2, 0, 15}, nullptr, EnemyKind::Boss1);
    Object& outside = Dummy({0, 0, 21});
    Object& ofLaterStep = Dummy({0, 0, 17}, &AddStep({0, 0, 5}));
    Object& barrel = Place(PropKind::Barrel, {0, 0, 15});
    Begin();
    const int bossHealth = HealthOf(boss), soldierHealth = HealthOf(outside);

    Shoot({0, 0.6f, 10}, 100);
    // A loss of exactly 600 shows one hit per person. Health may go below zero: 200 becomes -400.
    EXPECT_EQ(HealthOf(killed), soldierHealth - 600);
    EXPECT_EQ(HealthOf(boss), bossHealth - 600);
    EXPECT_EQ(HealthOf(outside), soldierHealth);
    EXPECT_EQ(HealthOf(ofLaterStep), soldierHealth);
    EXPECT_TRUE(IsOnHisFeet(boss));
    EXPECT_TRUE(IsOnHisFeet(ofLaterStep));
    EXPECT_FLOAT_EQ(Time::Scale(), 0.2f);

    Pass(4);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_GT(killed.Find("Hips")->Position().x, 2.5f);
    EXPECT_FALSE(barrel.GetInChildren<physics::Collider>());
}

TEST_F(Props, EveryExplosiveOfAChainGoesOffOnceAndTheAlarmFollows)
{
    hub.levelCompleteDelay.Set(0);
    Object& first = Place(PropKind::Barrel, {0, 0, 12});
    Place(PropKind::Barrel, {0, 0, 15});
    Object& tank = Place(PropKind::FuelTank, {0, 0, 19});
    Object& car = Place(PropKind::Vehicle, {4, 0, 22});
    const Ref<TankIconController> icon = tank.GetInChildren<TankIconController>();
    Step(2);

    // The second barrel is never wrecked directly, so a count of 4 needs the first to set it off.
    // Hits on a tank or car that has already gone off must add nothing, and no time passes before
    // the count is read.
    Wreck(first);
    Wreck(tank);
    Wreck(car);
    EXPECT_EQ(blasts, 4);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(icon->GetObject().IsActive());
    Pass(0.5);
    EXPECT_GT(car.Find("Top")->Position().y, 2);
    EXPECT_FALSE(hub.alarm);
    Pass(0.6);
    EXPECT_TRUE(hub.alarm);
}

TEST_F(Props, ABlastReachesThePlayerOnlyWhenItMayAndStaysInsideItsLimit)
{
    struct Case {
        bool damagePlayer;
        std::optional<Vec3> limit;
        int lost;
    };
    // The limits 3.9 and 4 differ in z alone, and the barrel stands at z 2: the first spares the
    // player, the second lets the full 600 through.
    for (const auto& c :
         {Case{false, {}, 0}, {true, {}, 600}, {true, Vec3(9, 9, 3.9f), 0}, {true, Vec3(9, 9, 4), 600}}) {
        hub.playerHealth.Set(1000);
        Object& barrel = Place({.position = {0, 0, 2}, .damagePlayer = c.damagePlayer, .limit = c.limit});
        Wreck(barrel);
        EXPECT_EQ(hub.playerHealth, 1000 - c.lost);
    }
}

TEST_F(Props, AVehicleBurnsFromAThirdOfItsHealth)
{
    Object& car = Place(PropKind::Vehicle, {0, 0, 15});
    const auto flames = car.Get<VehicleBlaster>()->flameParticle;
    // The hits add up: 199 is just short of burning, 200 lights the flames, and neither sets off a
    // blast.
    Hurt(car, 199);
    EXPECT_FALSE(flames->IsEmitting());
    Hurt(car, 1);
    EXPECT_TRUE(flames->IsEmitting());
    EXPECT_EQ(blasts, 0);
}

TEST_F(Props, ABrokenFenceLetsShotsThroughAndOutlivesItsPieces)
{
    Object& behind = Dummy({0, 0, 20});
    const auto fence = Place(PropKind::Wall, {0, 0, 15}).Get<DestructibleController>();
    Begin();
    const int health = HealthOf(behind), pieces = Count(fence->Pieces());
    Shoot({0, 1.2f, 10}, 10);
    EXPECT_EQ(HealthOf(behind), health);
    Shoot({0, 1.2f, 10}, 10);
    EXPECT_EQ(HealthOf(behind), health - 10);

    fence->Destruct(1, {1, 0.5f, 15}, 0.6f, 3);
    Pass(1.1);
    EXPECT_THAT(Count(fence->Pieces()), testing::AllOf(testing::Gt(0), testing::Lt(pieces)));
    fence->Hit(500, Forward, {1, 0.5f, 15});
    fence->Destruct(1, {1, 0.5f, 15}, 0.6f, 3);
    Pass(3);
    EXPECT_TRUE(fence->Pieces().empty());
}

TEST_F(Props, AnAirBombKillsWhereItLands)
{
    Object& soldier = Dummy({0, 0, 15});
    Dummy({0, 0, 25});
    Begin();
    Object& point = scene.AddChild("Point").SetPosition({0, 0, 15});
    point.Spawn("Bomb", AirBombController::Build).Get<AirBombController>()->Explosion();
    // Explosion() itself hurts nobody; the damage comes within the next 0.15 s.
    EXPECT_GT(HealthOf(soldier), 0);
    Pass(0.15);
    EXPECT_LE(HealthOf(soldier), 0);
}

TEST_F(Props, ATrapFiresAtEveryHitButItsBarrelExplodesOnce)
{
    int triggered = 0;
    hub.trapHitEvent.Connect(*this, [&] { ++triggered; });
    Object& trap = Place({.kind = PropKind::Trap, .position = {0, 0, 10}, .goal = Vec3(0, 0, 18)});
    Step(2);
    Wreck(trap);
    Pass(3);
    Wreck(trap);
    Pass(3);
    EXPECT_EQ(triggered, 2);
    EXPECT_EQ(blasts, 1);
}

// Broken by a blast, a guard lets his sword go; killed, he keeps it in his hand.
TEST_F(Props, AGuardsSwordEndsUprightInTheGroundOnceABlastBreaksHisGuard)
{
    Object& guard = Dummy({0, 0, 15}, nullptr, EnemyKind::Guard);
    Object& other = Dummy({3, 0, 15}, nullptr, EnemyKind::Guard);
    const Ref<Object> sword = guard.Find("Sword");
    const Ref<Object> kept = other.Find("Sword");
    Begin();
    EXPECT_TRUE(sword->IsInside(guard));
    Hurt(other, 5000);
    Pass(1);
    EXPECT_TRUE(kept->IsInside(other));
    // The event is raised by hand with no damage behind it, so the guard lets go because of the
    // event alone. The other died before it, so it must not move his sword.
    hub.explosionEvent.Raise();
    Pass(1);
    EXPECT_NEAR(sword->Position().y, 0.8f, 0.05f);
    EXPECT_LT(Angle(sword->Up(), Up), 1);
    EXPECT_TRUE(kept->IsInside(other));
}

TEST_F(Props, ACarDrivesOffSilentlyAtEachTouchOfItsTrigger)
{
    Object& car = Place({.kind = PropKind::Vehicle, .position = {4, 0, 22}, .goal = Vec3(4, 0, 40)});
    Step(2);
    Driver& driver = *car.Get<Driver>();
    driver.Move();
    Pass(0.5);
    EXPECT_FALSE(core::SoundManager::GetSound("mc_car_rev"));
    EXPECT_GT(car.Position().z, 22);
}

TEST_F(Props, TheAgentSneaksOnlyOnTheWayToTheCover)
{
    Object& first = Dummy({0, 0, 25});
    LevelStep& next = AddStep({0, 0, 12});
    SneakStepController::Build(next);
    Dummy({3, 0, 25}, &next);
    Dummy({6, 0, 25}, &AddStep({-12, 0, 12}));
    Begin();
    // Killing the step's only target sends the agent to the next cover. His hips are measured 1.2
    // s later, on the way, and the wait for Cover makes the next step current. So the sneaking
    // walk to the second step has to be measured before the ordinary one to the third.
    const auto hipsWhileRunning = [&](Object& victim) {
        Hurt(victim, 1000);
        Pass(1.2);
        const float height = player.agentController->CurrentFigure().hips->Position().y;
        EXPECT_TRUE(Reach([&] { return values.playerState == PlayerState::Cover; }, 10));
        Pass(0.1);
        return height;
    };
    const float sneaking = hipsWhileRunning(first);
    EXPECT_GT(hipsWhileRunning(next.Targets.front()->GetObject()), sneaking + 0.1f);
}

TEST_F(Props, ACameraBreaksOnceAndOneBrokenEarlyNeverWatches)
{
    Dummy({0, 0, 25});
    Object& camera = Place(PropKind::Camera, {2, 0, 15});
    int breaks = 0;
    camera.Get<SecurityCameraController>()->onCameraDestroy.Connect(*this, [&] { ++breaks; });
    // Both hits come before Begin(). The 30 s wait outlasts the 20 s within which a working camera
    // raises the alarm in the next test.
    Hurt(camera, 10);
    Hurt(camera, 10);
    Begin();
    Pass(30);
    EXPECT_EQ(breaks, 1);
    EXPECT_FALSE(hub.alarm);
}

TEST_F(Props, ACameraWatchesOnlyDuringItsStep)
{
    Object& soldier = Dummy({0, 0, 25});
    LevelStep& next = AddStep({0, 0, 2});
    Dummy({3, 0, 25}, &next);
    SpawnProp(next, {.kind = PropKind::Camera, .position = {2, 0, 15}});
    Begin();
    // The camera belongs to the second step, so 30 s in the first bring no alarm. After the
    // soldier's death it has to come later than 10 s and within 20 s.
    EXPECT_FALSE(Reach([&] { return hub.alarm.Get(); }, 30));
    Hurt(soldier, 1000);
    EXPECT_FALSE(Reach([&] { return hub.alarm.Get(); }, 10));
    EXPECT_TRUE(Reach([&] { return hub.alarm.Get(); }, 10));
}

}  // namespace
}  // namespace varnock::combat
