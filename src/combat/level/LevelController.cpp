/*
 * Runs a level from its setup through its steps to the win. Init prepares the enemies, the step
 * list and the player; StartFirstStep then hands over to the steps. Each cleared step calls
 * GoNextPoint, until none is left and Finish reports the level as completed. Init has to be
 * through before StartFirstStep, since the step list and its link to the level are filled there.
 */
#include "combat/level/LevelController.h"

#include "combat/Layers.h"
#include "combat/enemies/BossController.h"
#include "combat/enemies/EnemyController.h"
#include "combat/enemies/TargetEnemyController.h"
#include "combat/flow/ChapterManager.h"
#include "combat/flow/GameManager.h"
#include "combat/level/SpecialLevels.h"
#include "combat/player/PlayerController.h"
#include "core/state/GlobalBinder.h"
#include "engine/camera/VirtualCamera.h"

namespace varnock::combat {
namespace {

constexpr float endCameraDistance = 10;
constexpr float endCameraLift = 1;

}  // namespace

LevelStep& StepController::AddStep(const std::vector<Vec3>& path, Quat facing, const CoverModel& cover)
{
    // The count is read before the child is added, so the first step is "Step1".
    Object& object = GetObject().AddChild(fmt::format("Step{}", GetObject().ChildCount() + 1));
    auto& step = object.Add<LevelStep>();
    step.stepController = *this;
    step.cover = cover;
    step.pointContainer = PointContainer::Build(object, "path", path, facing);
    return step;
}

void StepController::Init(LevelController& owner)
{
    level = owner;
    Steps.clear();
    // The order of the children is the order of play. Children without a LevelStep are skipped.
    for (const auto& child : GetObject().Children())
        if (const Ref<LevelStep> step = child->Get<LevelStep>())
            Steps.push_back(step);
    CurrentStepIndex = 0;
    // Holds the first step before it has begun. A level needs at least one step, as at() throws on
    // an empty list.
    CurrentStep = Steps.at(0);
}

void StepController::SetEnemies()
{
    // Counts the targets held at this moment. Init calls this before onLevelInit, where a special
    // level cuts its lists down to the marked target, so the other enemies still count towards the
    // headshots.
    int targets = 0;
    for (const auto& step : Steps)
        targets += Count(step->Targets);
    core::GlobalBinder::Instance().currentHeadshotCount.Set(0);
    core::GlobalBinder::Instance().maxHeadshotCount.Set(targets);
}

void StepController::GoNextPoint()
{
    // With three steps the index is 0, 1 and 2 as each one begins, and 3 when the last has
    // cleared.
    if (CurrentStepIndex == Count(Steps))
        return level->Finish();
    CurrentStep = Steps[CurrentStepIndex];
    CurrentStep->Begin();
    // Raised after Begin, so OnBegin listeners still see the old index, while onStepStarted
    // listeners see 1 for the first step.
    ++CurrentStepIndex;
    level->onStepStarted.Raise(*CurrentStep);
}

LevelController& LevelController::Build(Object& root, Vec3 spawnPosition, Quat spawnRotation)
{
    root.tag = Tag::Level;
    auto& level = root.Add<LevelController>();
    level.playerSpawnPoint = root.AddChild("playerSpawnPoint").SetPosition(spawnPosition).SetRotation(spawnRotation);
    level.stepController = root.AddChild("Steps").Add<StepController>();
    return level;
}

Routine LevelController::Init()
{
    GameManager::Instance()->endCamera->SetEnabled(false);
    core::GlobalBinder::Instance().alarm.Set(false);
    // Walks a copy, so a hook may change the list while it is awaited.
    for (const Hook& hook : std::vector(BeforeInit))
        co_await hook();
    for (const auto& enemy : GetObject().GetAllInChildren<EnemyController>())
        enemy->Init();
    stepController->Init(*this);
    PlayerController::Instance()->SetSpawnPosition(*playerSpawnPoint, *this);
    // Has to come before onLevelInit, whose listeners add their hooks for this run; clearing later
    // would drop the target briefing.
    BeforeStepStarted.clear();
    stepController->SetEnemies();
    onLevelInit.Raise();
    levelInitialized = true;
}

Routine LevelController::StartFirstStep()
{
    // In a boss level the introduction decides when the first step begins, and the
    // BeforeStepStarted hooks are not awaited.
    if (const auto bossLevel = GetObject().Get<BossLevelController>()) {
        bossLevel->ShowBoss([this] { stepController->GoNextPoint(); });
        co_return;
    }
    for (const Hook& hook : std::vector(BeforeStepStarted))
        co_await hook();
    stepController->GoNextPoint();
}

void LevelController::Finish()
{
    auto& hub = core::GlobalBinder::Instance();
    hub.alarm.Set(false);
    const Vec3 lastKill = hub.lastEnemyPosition;
    // Puts the end camera on the player's side of the last kill. With the kill at (0, 0, 0) and
    // the aim camera at (0, 0, -20), it stands at (0, 1, -10) and looks back at the kill.
    const Vec3 toPlayer = Normalized(PlayerController::Instance()->aimCamera->GetObject().Position() - lastKill);
    camera::VirtualCamera& endCamera = *GameManager::Instance()->endCamera;
    endCamera.GetObject().SetPosition(lastKill + toPlayer * endCameraDistance + Up * endCameraLift).LookAt(lastKill);
    endCamera.SetEnabled(true);
    ChapterManager::Instance().LevelCompleted();
}

std::vector<Ref<EnemyInfo>> LevelController::GetEnemyInfo()
{
    const auto all = GetObject().GetAllInChildren<EnemyInfo>();
    if (all.empty())
        return {};
    const auto firstWhere = [&all](auto test) {
        const auto* found = FindIf(all, [&](const Ref<EnemyInfo>& info) { return bool(test(info->GetObject())); });
        return found ? *found : nullptr;
    };
    const auto target = firstWhere([](Object& enemy) { return enemy.Get<TargetEnemyController>(); });
    const auto boss = firstWhere([](Object& enemy) { return enemy.Get<BossController>(); });
    // The second test keeps a boss who also has a SoldierController from taking the soldier's
    // card.
    const auto soldier =
        firstWhere([](Object& enemy) { return enemy.Get<SoldierController>() && !enemy.Get<BossController>(); });

    // Falls back to the last enemy found. The boss goes after the soldier because the back of the
    // list is marked as the main target below.
    std::vector shown{all.back()};
    if (IsSpecialLevel() && target)
        shown = {target};
    else if (IsBossLevel() && boss)
        shown = soldier ? std::vector{soldier, boss} : std::vector{boss};
    shown.back()->MarkAsLastEnemy();
    return shown;
}

}  // namespace varnock::combat
