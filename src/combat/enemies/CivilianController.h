#pragma once

#include "engine/animation/Animator.h"
#include "engine/runtime/Shared.h"

namespace varnock::combat {

class NavMeshMover;

// A bystander, who runs for safety at the alarm. Killing one before its step has ended fails the mission.
class CivilianController : public Component {
public:
    SharedRef<int> health;
    Ref<animation::Animator> animator;
    std::optional<Vec3> runPoint;  // without one it cowers where it is
    float checkInterval = 0.4f;    // seconds between two looks at the alarm

private:
    void OnFirstRun() override;
    void OnStepBegin();
    void OnAlarmChange(bool on);
    void OnHealthChange(int now);
    Routine WatchAlarm();

    Ref<NavMeshMover> movement;
    bool isProtected = true;
};

}  // namespace varnock::combat
