#pragma once

#include "combat/level/LevelStep.h"

namespace varnock::combat {

class BossController;

// One further position of the player within a boss's step.
class PlayerSubCover : public Component {
public:
    // Sends the player here, once its enemies are dead and the player is in cover.
    Routine Move(Ref<LevelStep> step);

    CoverModel cover;
    Vec3 customFarCameraOffset;
    Ref<PointContainer> pointContainer;  // the run from the position before
    // They are fought from the position before, and keep their heads down until the player sets off for that one.
    std::vector<Ref<EnemyController>> coverStepEnemies;
};

// Moves the player on to the next sub-cover each time the step's boss moves on. It sits below the step, beside the
// PointContainer whose points carry the sub-covers.
class SubCoverController : public Component {
public:
    static SubCoverController& Build(LevelStep& step);
    // Adds a position to `points`, which is pointContainer or loopPointContainer. The path is in world positions.
    static PlayerSubCover& AddSubCover(PointContainer& points, const std::vector<Vec3>& path, Quat facing,
                                       const CoverModel& cover);

    // For one without autoStart.
    void Begin();
    // The one to move to next.
    PlayerSubCover& CurrentCover() const { return CoverAt(currentCoverIndex); }

    Ref<PointContainer> pointContainer;
    // If set, the player goes round these after the last point, for as long as the boss lives.
    Ref<PointContainer> loopPointContainer;
    bool autoStart = true;

private:
    void OnFirstRun() override;
    void OnStepBegin();
    void SetAimUnlocked(int index, bool unlocked);
    PlayerSubCover& CoverAt(int index) const;
    bool IsBossDead() const;
    Routine FollowBoss();

    Ref<LevelStep> levelStep;
    Ref<BossController> boss;
    int currentCoverIndex = 0;
    int coverCount = 0;  // moves made so far
};

}  // namespace varnock::combat
