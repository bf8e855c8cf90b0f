/*
 * Fires single shots in staged duels and checks whom they hit, what they cost and when a rifle
 * kill slows time. Shoot takes an origin and a damage and follows the weapon in hand, so
 * TakeRifle() turns the shots after it from ordinary into piercing ones. Dummies start with 200
 * health, which the expected sums rely on. The parameterised suite at the end runs one finishing
 * shot through eight line-ups.
 */
#include "combat/Duel.h"
#include "combat/enemies/EnemyTargetInfo.h"
#include "core/analytics/AccuracyCalculator.h"
#include "core/sound/SoundManager.h"

namespace varnock::combat {
namespace {

using ShotTest = Duel;

constexpr Vec3 atChest{0, 1.3f, 2};

TEST_F(ShotTest, TheRiflePiercesBodiesThatStandCloseAndCountsEachOnce)
{
    const std::array row{&Dummy({0, 0, 10}), &Dummy({0, 0, 13}), &Dummy({0, 0, 18})};
    Begin();
    Shoot(atChest, 10);
    TakeRifle();
    Shoot(atChest, 20);
    AddScenery({2, 3, 0.2f}, {0, 1.5f, 11.5f});
    Shoot(atChest, 40);

    // The front man takes all three shots, 10 + 20 + 40. The second takes just the rifle's 20, as
    // the scenery at z 11.5 stops the last shot. The third stands 5 behind him, too far to be
    // reached. Two rifle shots count as two hits, though one struck two men.
    EXPECT_EQ(HealthOf(*row[0]), 200 - 70);
    EXPECT_EQ(HealthOf(*row[1]), 200 - 20);
    EXPECT_EQ(HealthOf(*row[2]), 200);
    EXPECT_EQ(core::AccuracyCalculator::Instance().sniperHitCount, 2);
}

TEST_F(ShotTest, ADeadBodyStopsNothingAndATargetNeedsNoReceiver)
{
    Object& front = Dummy({0, 0, 10});
    Object& back = Dummy({0, 0, 20});
    Object& sign = scene.AddChild("sign").SetPosition({3, 1, 10});
    sign.tag = Tag::Target;
    sign.Add<physics::Collider>(physics::Shape::Sphere(0.5f));
    Begin();
    Hurt(front, 200);
    Shoot(atChest, 50);
    EXPECT_EQ(HealthOf(back), 150);

    // The sign carries the Target tag and a collider but no health, so hitting it must neither
    // fail nor start bullet time.
    TakeRifle();
    Shoot({3, 1, 2}, 500);
    EXPECT_FALSE(hub.isBulletTime);
}

TEST_F(ShotTest, AFullMeterBuysOneSureHitOnAPlayerWhoWasAiming)
{
    Object& enemy = Dummy({0, 0, 20});
    Begin();
    const auto damageOf = [&](PlayerState state, float meter) {
        const int before = hub.playerHealth;
        values.spotPercent.Set(meter);
        EnemyTargetInfo target = player.TargetInfo();
        // The state is set on the copy handed to the gun, not on the player himself.
        target.currentState = state;
        Start(enemy.GetInChildren<GunController>()->Fire({.layerMask = enemyShotMask,
                                                          .shotCount = 5,
                                                          .target = target,
                                                          .origin = {0, 1.3f, 19},
                                                          .direction = -Forward,
                                                          .sprayAngle = 1,
                                                          .baseDamage = 7.9f}));
        return before - hub.playerHealth;
    };
    EXPECT_EQ(damageOf(PlayerState::Aim, 0.99f), 0);
    EXPECT_EQ(damageOf(PlayerState::Cover, 1), 0);
    // Five shots at a full meter cost one hit of 7.9, counted as 7, and the meter is spent.
    EXPECT_EQ(damageOf(PlayerState::Aim, 1), 7);
    EXPECT_EQ(values.spotPercent, 0);
}

TEST_F(ShotTest, NoBulletTimeWhileTheLastStepIsHeldOpenOrWithoutALevel)
{
    Object& enemy = Dummy({0, 0, 20});
    step->mayClear = [] { return false; };
    bool ended = false;
    const Owner watcher;
    step->OnEnd.Connect(watcher, [&] { ended = true; });
    Begin();
    TakeRifle();
    Shoot(atChest, 200);
    EXPECT_FALSE(hub.isBulletTime) << "more enemies are still to come";
    Pass(0.5);
    EXPECT_EQ(HealthOf(enemy), 0);
    EXPECT_FALSE(ended) << "the step waits for them";

    // With the level gone, a hit on a tagged target still sets isLastShotHit but must not slow
    // time.
    level.GetObject().Destroy();
    Pass(0.1);
    Object& sign = scene.AddChild("sign").SetPosition({0, 1.3f, 10});
    sign.tag = Tag::Target;
    sign.Add<physics::Collider>(physics::Shape::Sphere(0.5f));
    Step(2);
    Shoot(atChest, 200);
    Pass(0.1);
    EXPECT_FALSE(hub.isBulletTime);
    EXPECT_TRUE(core::GlobalBinder::Instance().isLastShotHit.Get()) << "the shot still flies";
}

struct Finale {
    std::vector<float> targetDepths;
    float damage;
    bool rifle;
    bool bulletTime;
};

class BulletTimeTest : public Duel, public testing::WithParamInterface<Finale> {};

TEST_P(BulletTimeTest, StartsOnlyForARifleShotThatKillsAllWhoAreLeft)
{
    const Finale& finale = GetParam();
    for (const float depth : finale.targetDepths)
        Dummy({0, 0, depth});
    Begin();
    if (finale.rifle)
        TakeRifle();
    Shoot(atChest, finale.damage);
    ASSERT_EQ(hub.isBulletTime, finale.bulletTime);
    if (!finale.bulletTime)
        return;

    // The bullet is still in flight after 2 s, so nobody has died; it lands within the next 0.3 s,
    // which clears the step and restores normal time.
    Pass(2);
    const Ref<core::SoundController> shot = core::SoundManager::GetSound("shoot_sniper_1");
    ASSERT_TRUE(shot) << "the slow shot has a sound of its own";
    EXPECT_EQ(shot->source->pitch, 0.7f);
    EXPECT_EQ(hub.currentKillCount, 0) << "they die when the bullet arrives";
    ASSERT_TRUE(Reach([&] { return !hub.isBulletTime; }, 0.3));
    EXPECT_TRUE(step->Targets.empty());
    EXPECT_EQ(Time::Scale(), 1);
}

// A damage of 199 leaves 1 health and brings no slow motion. At depth 20 a gap of 3 is pierced but
// one of 5 is not, and the pair at 6 and 9 gets none although a single man at 6 does.
INSTANTIATE_TEST_SUITE_P(Shots, BulletTimeTest,
                         testing::Values(Finale{{20}, 200, true, true}, Finale{{20}, 199, true, false},
                                         Finale{{20}, 200, false, false}, Finale{{20, 23}, 200, true, true},
                                         Finale{{20, 25}, 200, true, false}, Finale{{6}, 200, true, true},
                                         Finale{{6, 9}, 200, true, false}, Finale{{}, 200, true, false}),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace varnock::combat
