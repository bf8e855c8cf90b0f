#pragma once

#include "combat/level/LevelStep.h"

namespace varnock::combat {

class EnemyInfo;
class LevelController;

// Plays the steps that are its object's children, in order.
class StepController : public Component {
public:
    // Adds a step that is reached along the path, in world positions. The last is the cover point, turned to `facing`.
    LevelStep& AddStep(const std::vector<Vec3>& path, Quat facing, const CoverModel& cover);

    void Init(LevelController& owner);
    void SetEnemies();
    // Begins the next step or, after the last, finishes the level.
    void GoNextPoint();
    bool IsLastStep() const { return !Steps.empty() && CurrentStep == Steps.back(); }

    std::vector<Ref<LevelStep>> Steps;
    Ref<LevelStep> CurrentStep;
    int CurrentStepIndex = 0;  // counts the steps begun, so it is 1 during the first

private:
    Ref<LevelController> level;
};

// The root of a level. A level is the resource at its id, such as "C1L2":
//
//     auto& level = LevelController::Build(root, spawnPosition, spawnRotation);
//     LevelStep& step = level.stepController->AddStep({corner, coverPoint}, facing, cover);
//     BuildSoldier(step.GetObject().AddChild("soldier"), ...);
class LevelController : public Component, public SceneInstance<LevelController> {
public:
    enum class Kind { Plain, SpecialTarget, Boss };

    static LevelController& Build(Object& root, Vec3 spawnPosition, Quat spawnRotation);

    Routine Init();
    Routine StartFirstStep();
    // Wins the level, with the camera on the last kill.
    void Finish();

    // Whom the HUD and the failure screen show. The last of them is marked as the level's main target.
    std::vector<Ref<EnemyInfo>> GetEnemyInfo();

    // The component that makes a level special or a boss's sets this when it is added.
    Kind kind = Kind::Plain;
    bool IsSpecialLevel() const { return kind == Kind::SpecialTarget; }
    bool IsBossLevel() const { return kind == Kind::Boss; }
    bool LevelInitialized() const { return levelInitialized; }

    Ref<StepController> stepController;
    Ref<Object> playerSpawnPoint;

    // Awaited in order, at the start of Init and before the first step. Init empties the second list, so add to that
    // one from onLevelInit.
    using Hook = std::function<Routine()>;
    std::vector<Hook> BeforeInit;
    std::vector<Hook> BeforeStepStarted;

    Signal<> onLevelInit;
    Signal<LevelStep&> onStepStarted;

private:
    void OnCreated() override { BecomeInstance(); }

    bool levelInitialized = false;
};

}  // namespace varnock::combat
