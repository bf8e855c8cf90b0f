/*
 * Plays short duels to check how a level moves on: steps cleared by deaths, a win counted once or
 * refused, a boss followed from cover to cover. Steps and dummies are set up before Begin; after
 * it the tests hurt targets, let time pass and read the player's place and the progress.
 */
#include "combat/Duel.h"
#include "combat/enemies/SwatController.h"
#include "combat/flow/ChapterManager.h"
#include "combat/level/Listeners.h"
#include "combat/level/SubCoverController.h"
#include "core/state/Progress.h"
#include "engine/camera/VirtualCamera.h"

namespace varnock::combat {
namespace {

using LevelTest = Duel;

TEST_F(LevelTest, StepsComeOneByOneAndTheWinIsCountedOnce)
{
    Object& first = Dummy({0, 0, 20});
    Object& bystander = Dummy({2, 0, 20});
    Object& second = Dummy({9, 0, 20}, &AddStep({9, 0, 0}));
    Dummy({-9, 0, 20}, &AddStep({9, 0, 1}));
    Begin();
    EXPECT_EQ(hub.maxHeadshotCount, 4);

    // Takes the bystander, the last one added to the first step, off its targets while he stays in
    // the scene.
    step->Targets.pop_back();
    Hurt(first, 1000);
    Hurt(bystander, 1000);
    Pass(2.5);
    EXPECT_EQ(level.stepController->CurrentStepIndex, 2) << "a death outside the targets clears no step";
    EXPECT_EQ(player.GetObject().Position(), Vec3(9, 0, 0));
    EXPECT_EQ(values.playerState, PlayerState::Cover);

    Hurt(second, 1000);
    Pass(1);
    Hurt(level.stepController->CurrentStep->Targets.at(0)->GetObject(), 1000);
    Pass(0.3);
    // Reports the level completed once more after the last target has died; the count must stay at
    // 1.
    ChapterManager::Instance().LevelCompleted();
    EXPECT_EQ(core::Progress::Instance().completedLevelCount, 1);
    const Object& endCamera = GameManager::Instance()->endCamera->GetObject();
    EXPECT_NEAR(glm::distance(endCamera.Position() - Up, Vec3(-9, 0, 20)), 10, 0.01f);
}

TEST_F(LevelTest, LeavingTheGameStopsEveryTweenWhereItIsWithoutFinishingIt)
{
    // The badge lives in the persistent scene, so its scale can still be read after the game
    // manager is gone. Growing from 1 to 3 in one second, it stands at 2 when the game goes after
    // half a second.
    Object& badge = Scenes::Persistent().AddChild("Badge");
    bool completed = false;
    const Tween grow = tween::Scale(badge, 3, 1).With(Ease::Linear).OnComplete(badge, [&] { completed = true; });
    Pass(0.5);
    GameManager::Instance()->GetObject().Destroy();
    Pass(1);
    EXPECT_FALSE(grow.IsRunning());
    EXPECT_FALSE(completed);
    EXPECT_NEAR(badge.LocalScale().x, 2, 0.05f);
}

TEST_F(LevelTest, ABlastThatKillsTheLastTargetAndACivilianWinsNothing)
{
    Object& target = Dummy({0, 0, 20});
    Object& civilian = Dummy({1, 0, 20}, nullptr, EnemyKind::Civilian);
    Begin();
    Hurt(target, 1000);
    Hurt(civilian, 1000);
    ASSERT_TRUE(Reach([] { return core::PanelManager::IsLoaded<MissionFailPanel>(); }, 0.1));
    // Unpaused, so that a win still waiting for its time could come and be counted within the next
    // second.
    GameManager::Instance()->UnpauseGame();
    Pass(1);
    EXPECT_EQ(core::Progress::Instance().completedLevelCount, 0);
}

TEST_F(LevelTest, ThePlayerFollowsTheBossOnceTheEnemiesOfAPositionAreDead)
{
    Object& boss = Dummy({0, 0, 25}, nullptr, EnemyKind::Boss1);
    const std::array guards{&Dummy({-3, 0, 20}), &Dummy({3, 0, 20})};
    SubCoverController& subCovers = SubCoverController::Build(*step);
    for (int i = 0; i < 2; ++i)
        SubCoverController::AddSubCover(*subCovers.pointContainer, {Vec3(3 + 3 * i, 0, 0)}, {}, {}).coverStepEnemies = {
            guards[i]->Get<EnemyController>()};
    Begin();
    EXPECT_TRUE(guards[1]->Get<SwatController>()->aimLock);

    // Shooting and then making for cover counts as one move of the boss. The player stays at 0
    // while the first guard lives and goes to that guard's sub-cover, at x = 3, once he is dead.
    boss.Get<SoldierController>()->SetState(AIState::Shooting);
    boss.Get<SoldierController>()->SetState(AIState::MoveToCover);
    Pass(1);
    EXPECT_EQ(player.GetObject().Position().x, 0);
    Hurt(*guards[0], 1000);
    Pass(1);
    EXPECT_EQ(player.GetObject().Position().x, 3);
    EXPECT_FALSE(guards[1]->Get<SwatController>()->aimLock);

    Hurt(*guards[1], 1000);
    Pass(1);
    EXPECT_EQ(player.GetObject().Position().x, 3) << "the boss has moved only once";
}

TEST_F(LevelTest, AContactListenerHearsItsOwnPhaseAndTagOnTheRightCollider)
{
    using Kind = ContactListener::Kind;
    Object& gate = scene.AddChild("gate");
    gate.Add<physics::Collider>(physics::Shape::Sphere(1), physics::ColliderKind::Trigger);
    std::vector<std::string> heard;
    const auto listen = [&](Kind kind, physics::ContactPhase phase, const char* tag) {
        gate.Add<ContactListener>(kind, phase, tag).triggerEvent.Connect(*this, [&](const ContactHit& hit) {
            heard.push_back(hit.other->name);
        });
    };
    // The player enters the gate and does not leave it, and no target comes, so one listener of
    // the four is heard. The last asks for collisions on a trigger collider, which is reported as
    // an error.
    listen(Kind::Trigger, physics::ContactPhase::Enter, Tag::Player);
    listen(Kind::Trigger, physics::ContactPhase::Exit, Tag::Player);
    listen(Kind::Trigger, physics::ContactPhase::Enter, Tag::Target);
    listen(Kind::Collision, physics::ContactPhase::Enter, Tag::Player);
    Pass(0.2);
    EXPECT_EQ(heard, std::vector<std::string>{"Player"});
    EXPECT_TRUE(TakeError("gate collider must be not a trigger"));
}

TEST(LevelLoading, SizesAndCoverTimes)
{
    // Sizes are cut, not rounded: 2'600'000 bytes give 2MB. Kilobytes are kept up to 1000, so
    // megabytes begin at 1'001'000.
    for (const auto& [bytes, text] :
         {std::pair{999, "0KB"}, {1'000'999, "1000KB"}, {1'001'000, "1MB"}, {2'600'000, "2MB"}})
        EXPECT_EQ(DownloadSizeText(bytes), text);

    const core::CoverTimeData table{{{0, 7}, {1, 3}}};
    EXPECT_EQ(CoverTimeFor(table, 0), 7);
    // An index beyond the table takes its last entry, and an empty table gives 5.
    EXPECT_EQ(CoverTimeFor(table, 9), 3);
    EXPECT_EQ(CoverTimeFor({}, 0), 5);
}

}  // namespace
}  // namespace varnock::combat
