/*
 * Makes a civilian run at the alarm, and fails the mission if it dies while protected. The alarm
 * reaches OnAlarmChange by its signal once the step has begun, and by the polling of WatchAlarm
 * from the first run on. Death disables the component, which both change handlers check.
 */
#include "combat/enemies/CivilianController.h"

#include "combat/enemies/EnemyBody.h"
#include "combat/enemies/NavMeshMover.h"
#include "combat/flow/FailSystem.h"
#include "combat/level/LevelStep.h"
#include "core/state/GlobalBinder.h"

namespace varnock::combat {

void CivilianController::OnFirstRun()
{
    movement = GetObject().Get<NavMeshMover>();
    movement->onSpeedChange.Connect(*this, [this](float speed) { animator->SetFloat("Speed", speed); });
    health->onChanged.Connect(*this, &CivilianController::OnHealthChange);

    const auto levelStep = GetObject().GetInParents<LevelStep>();
    levelStep->OnBegin.Connect(*this, &CivilianController::OnStepBegin);
    levelStep->OnEnd.Connect(*this, [this] { isProtected = false; });
    Start(WatchAlarm());
}

void CivilianController::OnStepBegin()
{
    auto& alarm = core::GlobalBinder::Instance().alarm;
    alarm.onChanged.Connect(*this, &CivilianController::OnAlarmChange);
    // The signal reports changes, so an alarm that is already on has to be passed on by hand.
    OnAlarmChange(alarm);
}

// Those of other steps hear it too, a little later.
Routine CivilianController::WatchAlarm()
{
    while (true) {
        OnAlarmChange(core::GlobalBinder::Instance().alarm);
        co_await Seconds(checkInterval);
    }
}

void CivilianController::OnAlarmChange(bool on)
{
    if (!on || !IsEnabled())
        return;
    animator->SetBool("alarm", true);
    movement->speed = runningSpeed;
    if (runPoint)
        movement->Move(*runPoint);
}

void CivilianController::OnHealthChange(int now)
{
    if (now > 0 || !IsEnabled())
        return;
    // Comes first, so that more hits on the body cannot report a second failure.
    SetEnabled(false);
    movement->Stop();
    ReleaseBodies(GetObject());
    // An animator left running would go on posing the figure against the released bodies.
    animator->SetEnabled(false);
    if (isProtected)
        FailSystem::KilledCivilianFail();
}

}  // namespace varnock::combat
