/*
 * Keeps a soldier's state and passes each change on to the components that act on it. A change
 * stops the patrol unless it leads back to Stable, and makes the roll controller drop a waiting
 * roll, with a new one prepared for a run to cover. Death disables the controller and its
 * animator.
 */
#include "combat/enemies/SoldierController.h"

#include "combat/enemies/NavMeshMover.h"
#include "engine/animation/Animator.h"
#include "engine/tween/Tween.h"

namespace varnock::combat {

void SoldierController::SetState(AIState next)
{
    if (next == state)
        return;
    // Raised before the assignment, so a state set by a listener would be overwritten by the outer
    // call.
    OnStateChange.Raise(next);
    state = next;
}

void SoldierController::OnFirstRun()
{
    health->onChanged.Connect(*this, [this](int now) {
        if (now > 0 || !IsEnabled())
            return;
        SetEnabled(false);
        tween::KillAll(GetObject());
        animator->SetEnabled(false);
    });
    if (const auto patrol = GetObject().Get<EnemyPatrol>())
        OnStateChange.Connect(*patrol, [patrol](AIState next) {
            if (next != AIState::Stable)
                patrol->Stop();
        });
    if (const auto mover = GetObject().Get<NavMeshMover>())
        mover->onSpeedChange.Connect(*this, [this](float speed) { animator->SetFloat("speed", speed); });
}

void EnemyRollController::OnCreated()
{
    soldierController = GetObject().Get<SoldierController>();
    soldierController->health->onChanged.Connect(*this, [this](int now) {
        if (now <= 0)
            StopAllRoutines();
    });
    soldierController->OnStateChange.Connect(*this, [this](AIState next) {
        StopAllRoutines();
        if (next == AIState::MoveToCover)
            Start(RollOnApproach());
    });
}

Routine EnemyRollController::RollOnApproach()
{
    constexpr float nearest = 1, furthest = 3;
    const auto movement = GetObject().Get<IMoveable>();
    // The state changes before RunTo sets the new destination, so the distance is read a frame
    // later. A run shorter than 1 unit does not roll.
    co_await NextFrame();
    co_await Until([movement] {
        const float left = movement->RemainingDistance();
        return left >= nearest && left <= furthest;
    });
    soldierController->animator->SetTrigger("roll");
}

}  // namespace varnock::combat
