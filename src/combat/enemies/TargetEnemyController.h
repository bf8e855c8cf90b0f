#pragma once

#include "engine/animation/Animator.h"
#include "engine/runtime/Shared.h"

namespace varnock::combat {

class NavMeshMover;

// The marked man of a target level. At the alarm he runs for the last of his escape points, and fails the mission by
// reaching it. Where targets are tuned to be easier, each alarm takes him only one point further.
class TargetEnemyController : public Component {
public:
    SharedRef<int> health;
    Ref<animation::Animator> animator;
    std::vector<Vec3> escapePoints;
    int type = 0;  // which set of clips he moves by

private:
    void OnFirstRun() override;
    void OnAlarm(bool on);
    void OnHealthChange(int now);
    Routine Escape();

    Ref<NavMeshMover> movement;
    int currentEscapePointIndex = 0;
};

}  // namespace varnock::combat
