#pragma once

#include "combat/enemies/EnemyCover.h"
#include "combat/enemies/SoldierController.h"

namespace varnock::combat {

class DetectionEffect;
class EnemyController;
class NavMeshMover;
class ViewController;

// A soldier's wits. From the beginning of its step it looks out for the player and for dead comrades, and raises the
// alarm; from the alarm on it goes from cover to cover. It removes itself when the soldier dies.
class SoldierAIController : public Component, public ICoverFeeder {
public:
    // Does nothing when there is no further cover.
    void MoveToNextCover();
    void SetCoverPoints(PointContainer& points) override;
    // The one that it stands at or runs to; none for a soldier in the open.
    Ref<EnemyCover> CurrentCover() const { return currentCover; }

    Ref<PointContainer> coverPoints;
    bool moveToCoverBlock = false;  // it fights where it stands
    float checkInterval = 0.3f;     // seconds between two looks

private:
    void OnFirstRun() override;
    void OnStepBegin();
    void OnAlarmStateChange(bool on);
    void OnHealthChange(int now, int before);
    void Reset();

    Routine Detect();
    Routine Warn();
    Routine Check();
    Routine WalkToCover();
    Ref<Object> DeadComradeInSight() const;
    Ref<EnemyCover> NextCover() const;

    Ref<SoldierController> soldier;
    Ref<NavMeshMover> movement;
    Ref<ViewController> viewController;
    Ref<DetectionEffect> detectionEffect;
    std::vector<Ref<EnemyController>> otherTargets;
    Ref<Object> checkTarget;
    Ref<EnemyCover> currentCover;
    int coverIndex = 0;  // of the next cover
};

}  // namespace varnock::combat
