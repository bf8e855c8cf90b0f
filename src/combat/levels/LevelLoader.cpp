#include "combat/levels/LevelLoader.h"

#include "combat/level/CustomWeaponLevel.h"
#include "combat/level/LevelController.h"
#include "combat/levels/ChapterScene.h"
#include "combat/levels/LevelPlan.h"
#include "engine/base/Content.h"
#include "engine/runtime/Scenes.h"

namespace varnock::combat {

void RegisterLevels()
{
    for (const std::string& path : Content::List("levels")) {
        if (Resources::Exists(Path(path).stem().string()))
            continue;
        Resources::Register(Path(path).stem(), [path](Object& root) {
            const auto file = Content::Load<LevelFile>(path);
            json::Require(file.has_value(), fmt::format("the level {} cannot be read", path));
            BuildLevel(root, *file);
        });
    }
}

void BuildLevel(Object& root, const LevelFile& file)
{
    const LevelPlan plan(file, ChapterScene::Instance()->file);
    const Quat heading = LookRotation(Flat(plan.steps.front().run.front() - plan.Spawn()));
    LevelController& level = LevelController::Build(root, plan.Spawn(), heading);
    if (file.weapon)
        root.Add<CustomWeaponLevel>(*file.weapon);

    for (const LevelPlan::Step& planned : plan.steps) {
        LevelStep& step = level.stepController->AddStep(planned.run, planned.site.position.Facing(), planned.cover);
        for (const EnemyPlacement& person : planned.people)
            SpawnEnemy(step.GetObject(), person);
    }
}

}  // namespace varnock::combat
