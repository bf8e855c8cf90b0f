/*
 * Makes the target run when the alarm goes on and decides what his arrival means. OnAlarm starts
 * Escape, which waits for the mover and then either switches the alarm off, leaving the next point
 * for the next alarm, or fails the mission at the last one.
 */
#include "combat/enemies/TargetEnemyController.h"

#include "combat/enemies/NavMeshMover.h"
#include "combat/flow/FailSystem.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Tuning.h"

namespace varnock::combat {

void TargetEnemyController::OnFirstRun()
{
    animator->SetInt("enemyType", type);
    movement = GetObject().Get<NavMeshMover>();
    movement->onSpeedChange.Connect(*this, [this](float speed) { animator->SetFloat("speed", speed); });
    core::GlobalBinder::Instance().alarm.onChanged.Connect(*this, &TargetEnemyController::OnAlarm);
    health->onChanged.Connect(*this, &TargetEnemyController::OnHealthChange);
    // With 3 points the easier game starts at 0 and needs three arrivals; otherwise he starts at 2
    // and the first arrival fails the mission. An empty list gives -1 or 0, both of which OnAlarm
    // turns away.
    currentEscapePointIndex = core::Tuning::Instance().specialTargetEasier ? 0 : Count(escapePoints) - 1;
}

void TargetEnemyController::OnAlarm(bool on)
{
    if (!on || !HasIndex(escapePoints, currentEscapePointIndex))
        return;
    // An Escape still waiting from an earlier alarm would advance the index a second time on the
    // same arrival.
    StopAllRoutines();
    movement->speed = core::Tuning::Instance().specialTargetSlowMultiplier * runningSpeed;
    // With no way out he stays, and has not escaped.
    if (movement->Move(escapePoints[currentEscapePointIndex]))
        Start(Escape());
}

Routine TargetEnemyController::Escape()
{
    co_await NextFrame();
    co_await Until([this] { return movement->Complete(); });
    if (++currentEscapePointIndex < Count(escapePoints)) {
        movement->Stop();
        core::GlobalBinder::Instance().alarm.Set(false);
    } else {
        FailSystem::TargetEscapeFail();
    }
}

void TargetEnemyController::OnHealthChange(int now)
{
    if (now > 0)
        return;
    animator->SetEnabled(false);
    movement->Stop();
    Remove();
}

}  // namespace varnock::combat
