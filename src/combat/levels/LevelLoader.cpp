/*
 * Registers a builder for each installed level file and builds levels from them. BuildLevel
 * resolves the file into a plan against the current scene, creates the level controller at the
 * spawn, adds the controllers for special kinds of level, and then the steps in order. A step is
 * made first, then its people and props, and last its sub-covers, which refer to the people
 * already spawned.
 */
#include "combat/levels/LevelLoader.h"

#include "combat/enemies/EnemyController.h"
#include "combat/level/CustomWeaponLevel.h"
#include "combat/level/LevelController.h"
#include "combat/level/SpecialLevels.h"
#include "combat/level/SubCoverController.h"
#include "combat/levels/ChapterScene.h"
#include "combat/levels/LevelPlan.h"
#include "combat/props/Traps.h"
#include "engine/base/Content.h"
#include "engine/runtime/Scenes.h"

namespace varnock::combat {
namespace {

void AddSubCovers(LevelStep& step, const LevelPlan::Step& planned, const std::vector<Ref<EnemyController>>& people)
{
    const auto add = [](PointContainer& points, const FiringPosition& position, const std::vector<Vec3>& run) {
        return Ref(SubCoverController::AddSubCover(points, run, position.Facing(), CoverFor(position)));
    };
    SubCoverController& controller = SubCoverController::Build(step);
    for (const LevelPlan::SubCover& each : planned.subCovers) {
        const auto subCover = add(*controller.pointContainer, each.position, each.run);
        // The numbers in clearedFirst index the people in the plan's order, so AddStep must spawn
        // them all, in that order.
        for (const int person : each.clearedFirst)
            subCover->coverStepEnemies.push_back(people[person]);
    }
    // No way back means no loop, and the player stays at the last sub-cover.
    if (planned.runBack.empty())
        return;
    // The loop opens with the step's own position. With a position P and sub-covers A and B, the
    // player goes from P to A and B, then round P, A, B again. These copies get no
    // coverStepEnemies, so they wait for nobody.
    controller.loopPointContainer = PointContainer::Build(step.GetObject(), "loopCovers");
    add(*controller.loopPointContainer, planned.site.position, planned.runBack);
    for (const LevelPlan::SubCover& each : planned.subCovers)
        add(*controller.loopPointContainer, each.position, each.run);
}

LevelStep& AddStep(StepController& steps, const LevelPlan::Step& planned)
{
    LevelStep& step = steps.AddStep(planned.run, planned.site.position.Facing(), planned.cover);
    std::vector<Ref<EnemyController>> people;
    for (const EnemyPlacement& person : planned.people)
        people.push_back(SpawnEnemy(step.GetObject(), person).Get<EnemyController>());
    for (const PropPlacement& prop : planned.props)
        SpawnProp(step, prop);
    if (!planned.subCovers.empty())
        AddSubCovers(step, planned, people);
    return step;
}

}  // namespace

void RegisterLevels()
{
    for (const std::string& path : Content::List("levels")) {
        // A name already taken is left alone, so calling this again adds only the levels that are
        // new.
        if (Resources::Exists(Path(path).stem().string()))
            continue;
        // The path is captured by value, and the file is read only when the level is built.
        Resources::Register(Path(path).stem(), [path](Object& root) {
            const auto file = Content::Load<LevelFile>(path);
            json::Require(file.has_value(), fmt::format("the level {} cannot be read", path));
            BuildLevel(root, *file);
        });
    }
}

void BuildLevel(Object& root, const LevelFile& file)
{
    // A chapter scene must exist by now, because the plan takes its places from that scene's file.
    const LevelPlan plan(file, ChapterScene::Instance()->file);
    // The player starts out facing the first point of the first run, with any difference in height
    // ignored.
    const Quat heading = LookRotation(Flat(plan.steps.front().run.front() - plan.Spawn()));
    LevelController& level = LevelController::Build(root, plan.Spawn(), heading);
    if (file.weapon)
        root.Add<CustomWeaponLevel>(*file.weapon);
    // A boss takes precedence: a level that has both a boss and targets gets only the boss's
    // controller.
    if (plan.Has(IsBoss))
        root.Add<BossLevelController>();
    else if (plan.Has([](EnemyKind kind) { return kind == EnemyKind::Target; }))
        root.Add<TargetLevelController>();

    // One index serves both lists, so the plan must keep the file's steps one for one and in
    // order.
    for (int i = 0; i < Count(plan.steps); ++i) {
        LevelStep& step = AddStep(*level.stepController, plan.steps[i]);
        if (file.steps[i].sneak)
            SneakStepController::Build(step);
    }
}

}  // namespace varnock::combat
