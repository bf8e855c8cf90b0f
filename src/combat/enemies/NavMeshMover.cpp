/*
 * Drives a NavAgent for whoever needs a character moved, and walks enemies along their patrol
 * points with it. Move enables the agent and Stop disables it; while it is enabled, each frame
 * passes it the wanted speed and reports the actual one. A patrol starts with its level step and
 * is cut off by death, the alarm or Stop.
 */
#include "combat/enemies/NavMeshMover.h"

#include "combat/level/LevelStep.h"
#include "combat/level/PointContainer.h"
#include "core/state/GlobalBinder.h"
#include "engine/navigation/NavAgent.h"

namespace varnock::combat {

void NavMeshMover::OnCreated()
{
    agent = GetObject().GetInChildren<navigation::NavAgent>();
    agent->SetEnabled(false);
}

float NavMeshMover::RemainingDistance() const
{
    return agent->RemainingDistance();
}

bool NavMeshMover::Complete() const
{
    return agent->HasArrived();
}

bool NavMeshMover::Move(Vec3 position)
{
    agent->SetEnabled(true);
    return agent->SetDestination(position);
}

void NavMeshMover::Stop()
{
    agent->SetEnabled(false);
    onSpeedChange.Raise(0);
}

Routine NavMeshMover::RunTo(Vec3 position)
{
    speed = runningSpeed;
    if (!Move(position))
        co_return;
    co_await NextFrame();
    // Arrival leaves the agent enabled; the caller has to call Stop to switch it off.
    co_await Until([this] { return Complete(); });
}

void NavMeshMover::OnUpdate()
{
    if (!agent->IsEnabled())
        return;
    agent->speed = pause ? 0 : speed;
    onSpeedChange.Raise(glm::length(agent->Velocity()));
}

void EnemyPatrol::OnFirstRun()
{
    move = GetObject().Get<IMoveable>();
    health->onChanged.Connect(*this, [this](int now) {
        if (now <= 0)
            Stop();
    });
    core::GlobalBinder::Instance().alarm.onChanged.Connect(*this, [this](bool on) {
        // Only the route ends here. Stopping the mover too could halt the run to cover that
        // SoldierAIController starts on the same signal.
        if (on)
            StopAllRoutines();
    });
    const auto levelStep = GetObject().GetInParents<LevelStep>();
    levelStep->OnBegin.Connect(*this, &EnemyPatrol::OnBegin);
    if (levelStep->IsStepBegun())
        OnBegin();
}

void EnemyPatrol::OnBegin()
{
    if (!core::GlobalBinder::Instance().alarm && pointContainer && health->Get() > 0)
        Start(Patrol());
}

void EnemyPatrol::Stop()
{
    move->Stop();
    StopAllRoutines();
}

// A point that the enemy stands on, or cannot reach, counts as reached.
Routine EnemyPatrol::Patrol()
{
    co_await Seconds(beginDelay);
    do {
        // Gives up a frame per round, so that a looping route with an empty list cannot spin for
        // ever within one frame.
        co_await NextFrame();
        for (int i = 0; i < Count(pointContainer->List()); ++i) {
            move->Move(pointContainer->List()[i]->Position());
            co_await Until([this] { return move->Complete(); });
            co_await Seconds(crossWaitingDuration);
        }
    } while (isLoop);
    onPatrolEnd.Raise();
}

}  // namespace varnock::combat
