/*
 * Follows ordinary soldiers from seeing and patrolling to fighting and dying, on the stage that
 * Arena builds. A soldier takes notice of the player only after the step has begun; tests of the
 * fight itself set the hub's alarm by hand and so skip recognition. Where the alarm is the thing
 * checked, a view distance of 1 keeps the soldier from spotting the player, so that the wound or
 * the broken helmet must have raised it.
 */
#include "combat/enemies/Arena.h"
#include "combat/enemies/DetectionEffect.h"
#include "combat/enemies/EnemyConfigSource.h"
#include "combat/enemies/EnemyController.h"
#include "combat/enemies/SwatController.h"
#include "combat/enemies/ViewController.h"
#include "combat/figures/Figure.h"

namespace varnock::combat {
namespace {

using Soldier = Arena;

// Tells what a player's shot at the target would strike first. The ray starts at x = 0, z = 2,
// level with the target, and reaches 50; if it meets nothing, value() throws.
Object& FirstInLineOf(const Object& target)
{
    const Vec3 muzzle{0, target.Position().y, 2};
    return physics::Raycast({muzzle, Normalized(target.Position() - muzzle)}, 50, playerShotMask)
        .value()
        .collider->GetObject();
}

TEST_F(Soldier, SeesWithinItsConeAndRangeUnlessSceneryIsInTheWay)
{
    AddScenery({2, 3, 0.3f}, {-4, 1.5f, 8});
    const auto eye = Spawn({.position = {0, 0, 20}, .viewDistance = 25}).Get<ViewController>();
    Object& target = scene.AddChild("Target");
    // The soldier stands at z = 20 and sees 25 far. The second place is 26 away, and the third is
    // in range but far off to his side. The fourth is behind him, yet so near that he notices it.
    // The line to the fifth passes x = -4 at z = 8, right through the wall; the sixth is its
    // mirror image with nothing between.
    const std::pair<Vec3, bool> cases[] = {{{0, 1.6f, 0}, true},  {{0, 1.6f, -6}, false}, {{15, 1.6f, 18}, false},
                                           {{0, 1.6f, 21}, true}, {{-5, 1.6f, 5}, false}, {{5, 1.6f, 5}, true}};
    for (const auto& [position, seen] : cases)
        EXPECT_EQ(eye->CheckVisibility(target.SetPosition(position)), seen) << position.x << ", " << position.z;
}

TEST_F(Soldier, RecognisesThePlayerOnlyOnceItsStepHasBegun)
{
    Object& soldier = Spawn({.position = {0, 0, 15}});
    Pass(6);
    EXPECT_EQ(StateOf(soldier), AIState::Stable);
    // Until the step begins, his head does not carry the tag of a target either.
    EXPECT_EQ(FirstInLineOf(*soldier.Find("HeadPivot")).tag, "");

    step->Begin();
    EXPECT_EQ(FirstInLineOf(*soldier.Find("HeadPivot")).tag, Tag::Target);
    // The alarm lags behind recognition: 0.7 seconds past the detection time he is warned but
    // silent, and by 1.0 the alarm is up.
    Pass(0.7 + PlayerValues::Instance().detectionDuration);
    EXPECT_EQ(StateOf(soldier), AIState::Warning);
    EXPECT_FALSE(hub.alarm);
    Pass(0.3);
    EXPECT_TRUE(hub.alarm);
    // With no cover he fights where he stands.
    EXPECT_EQ(StateOf(soldier), AIState::Shooting);
}

TEST_F(Soldier, DiesOnceAndFallsAndAComradeWhoFindsHimRaisesTheAlarm)
{
    Object& victim = Spawn({.position = {6, 0, 20}, .facing = 0});
    // Facing 90 turns him along x, towards the place where the victim will fall.
    Object& comrade = Spawn({.position = {0, 0, 20}, .facing = 90});
    for (Object* each : {&victim, &comrade})
        each->Get<EnemyController>()->Init();
    step->Begin();
    int deaths = 0;
    victim.Get<EnemyController>()->onDead.Connect(*this, [&] { ++deaths; });
    Hurt(victim, 5000);
    // A second deadly hit on the same body must add neither a death nor a kill.
    Hurt(victim, 5000);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(hub.currentKillCount, 1);
    EXPECT_EQ(Count(step->Targets), 1);

    Pass(1);
    EXPECT_EQ(StateOf(comrade), AIState::GoToCheck);
    ASSERT_TRUE(Reach([&] { return hub.alarm.Get(); }, 8));
    // He started at x = 0 and the body lies near x = 6, so he has walked over to it before the
    // alarm.
    EXPECT_GT(comrade.Position().x, 4);
    EXPECT_NEAR(victim.Find("HeadPivot")->Position().y, 0.25f, 0.25f);
    EXPECT_FALSE(victim.GetInChildren<GunController>());
}

TEST_F(Soldier, LeavesItsPatrolWhenWoundedAndTakesItsCoversInTurn)
{
    const std::vector<CoverPlacement> covers{{{-4, 0, 18}}, {{4, 0, 18}, true, false}};
    Object& soldier = Spawn({.kind = EnemyKind::Pistol,
                             .position = {0, 0, 22},
                             .covers = covers,
                             .patrol = {{0, 0, 22}, {3, 0, 22}},
                             .rolls = true,
                             .viewDistance = 1});
    auto& config = soldier.Get<EnemyConfigSource>()->Config();
    // With a limit of 1 he moves on soon after he starts to shoot, and the loop brings him back to
    // the first cover after the second, hence the visits 0, 1, 0. The reference edits this
    // soldier's own configuration.
    config.coverSwapShootLimit = 1;
    config.coverLoop = true;
    step->Begin();
    // The wound must come while he is under way on his patrol, between x = 0 and x = 3.
    ASSERT_TRUE(Reach([&] { return soldier.Position().x > 2.5f; }, 6));
    Hurt(soldier, 1);
    Pass(0.6);
    EXPECT_TRUE(hub.alarm);

    const auto figure = soldier.GetInChildren<Figure>();
    for (int visit : {0, 1, 0}) {
        ASSERT_TRUE(Reach([&] { return StateOf(soldier) == AIState::MoveToCover; }, 8));
        ASSERT_TRUE(Reach([&] { return StateOf(soldier) == AIState::Shooting; }, 8));
        EXPECT_LT(glm::distance(soldier.Position(), covers[visit].position), 0.2f);
        // The gun changes hands with the side of the cover, so it is looked for under the pivot of
        // that side.
        const auto hand = covers[visit].isRight ? figure->primaryRightWeaponPivot : figure->primaryLeftWeaponPivot;
        EXPECT_TRUE(hand->GetInChildren<GunController>());
    }
}

TEST_F(Soldier, HurtsOnlyAPlayerWhoHasBeenExposedForTooLong)
{
    Object& soldier = Spawn({.position = {0, 0, 15}});
    step->Begin();
    hub.alarm.Set(true);
    soldier.Get<SwatController>()->aimLock = true;
    EXPECT_EQ(ShotsWithin(soldier, 5), 0);

    soldier.Get<SwatController>()->aimLock = false;
    SetPlayerState(PlayerState::Aim);
    const EnemyConfig::Step config = soldier.Get<EnemyConfigSource>()->Config();
    // One burst fits into these 4 seconds, and all of it misses, since the player has not been
    // exposed for long.
    EXPECT_EQ(ShotsWithin(soldier, 4), config.fireCount);
    EXPECT_EQ(hub.playerHealth, 1000);

    // Full exposure makes shots count: within 9 seconds exactly one hit's damage is taken.
    PlayerValues::Instance().spotPercent.Set(1);
    Pass(9);
    EXPECT_EQ(hub.playerHealth, 1000 - config.damage);

    hub.levelCompletedEvent.Raise();
    EXPECT_EQ(ShotsWithin(soldier, 12), 0);
}

TEST_F(Soldier, AHelmetTakesOneShotForTheHeadAndRaisesTheAlarm)
{
    Object& soldier = Spawn({.position = {0, 0, 15}, .helmet = true, .viewDistance = 1});
    step->Begin();
    // The helmet covers the head, so the ray meets it first; once it is shot off, the same ray
    // finds the head.
    Object& helmet = FirstInLineOf(*soldier.Find("HeadPivot"));
    ASSERT_EQ(helmet.tag, Tag::Destructible);
    helmet.GetInParents<IDestructible>()->Hit(500, Forward, helmet.Position());
    Pass(0.3);
    EXPECT_EQ(FirstInLineOf(*soldier.Find("HeadPivot")).name, "Head");
    Pass(0.3);
    EXPECT_TRUE(hub.alarm);
}

TEST_F(Soldier, OneWhoWalksOffCountsAsKilled)
{
    Object& soldier = Spawn({.position = {0, 0, 15},
                             .patrol = {{2, 0, 15}},
                             .patrolLoops = false,
                             .leavesAfterPatrol = true,
                             .viewDistance = 1});
    step->Begin();
    // Nobody shoots him: he reaches his single patrol point, leaves and is switched off, which
    // still adds a kill.
    EXPECT_TRUE(Reach([&] { return !soldier.IsActive(); }, 5));
    EXPECT_EQ(hub.currentKillCount, 1);
}

TEST_F(Soldier, EveryKindJoinsAFightUnderWayAndCanBeKilledInIt)
{
    step->Begin();
    hub.alarm.Set(true);
    // This relies on the kinds up to Boss6 being numbered from 0 without gaps; a kind declared
    // after Boss6 is not tried. Each one dies before the next is spawned, so the kill count is
    // always the kind's number plus one.
    for (int kind = 0; kind <= static_cast<int>(EnemyKind::Boss6); ++kind) {
        Object& soldier = Spawn({.kind = static_cast<EnemyKind>(kind), .position = {0, 0, 15}});
        EXPECT_GT(ShotsWithin(soldier, 2.2), 0) << soldier.name;
        Hurt(soldier, 5000);
        EXPECT_EQ(ShotsWithin(soldier, 1), 0) << soldier.name;
        EXPECT_EQ(hub.currentKillCount, kind + 1);
    }
}

// A gauge shown again keeps what it showed for its short pause, and only then starts afresh, empty and yellow.
TEST_F(Soldier, TheDetectionGaugeFillsAfterAPauseAndStartsAfreshEachTime)
{
    Object& soldier = Spawn({.position = {0, 0, 15}, .shouldFire = false, .viewDistance = 0});
    // The gauge is inactive until it is shown, so the search has to include inactive objects.
    DetectionEffect& gauge = *soldier.GetInChildren<DetectionEffect>(Search::IncludeInactive);
    const ui::Box& dial = *soldier.Find("detectionImage")->Get<ui::Box>();
    constexpr Color yellow{1, 0.92156863f, 0.015686275f, 1}, red{1, 0, 0, 1};
    const auto reads = [&](float fill, Color color) {
        return std::abs(dial.fillAmount - fill) < 0.02f && dial.color == color;
    };
    gauge.Show(1);
    Step();
    EXPECT_TRUE(reads(0, yellow)) << "a new gauge is empty";
    Pass(1.3);
    EXPECT_TRUE(reads(1, red));

    gauge.Hide();
    gauge.Show(1);
    Pass(0.15);
    EXPECT_TRUE(reads(1, red)) << "untouched during the pause";
    // The pause ends between 0.15 and 0.25 seconds after Show. Filling takes about a second, so by
    // now the dial can have gained no more than about 0.1.
    Pass(0.1);
    EXPECT_EQ(dial.color, yellow);
    EXPECT_LT(dial.fillAmount, 0.15f) << "filling again from empty";
}

}  // namespace
}  // namespace varnock::combat
