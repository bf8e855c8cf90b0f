/*
 * Takes a soldier from watching to fighting. Detect looks round at intervals and hands over to
 * Warn for the player or, by way of the GoToCheck state, to Check for a dead comrade; both end by
 * raising the shared alarm. The alarm, on reaching a soldier, stops its routines and starts
 * WalkToCover. The coverIndex shared by WalkToCover and NextCover carries the progress along the
 * cover points from one run to the next.
 */
#include "combat/enemies/SoldierAIController.h"

#include "combat/enemies/DetectionEffect.h"
#include "combat/enemies/EnemyConfigSource.h"
#include "combat/enemies/EnemyController.h"
#include "combat/enemies/EnemyTargetSystem.h"
#include "combat/enemies/NavMeshMover.h"
#include "combat/enemies/ViewController.h"
#include "combat/level/LevelStep.h"
#include "combat/level/PointContainer.h"
#include "combat/player/PlayerValues.h"
#include "core/state/GlobalBinder.h"

namespace varnock::combat {
namespace {

SharedVariable<bool>& Alarm()
{
    return core::GlobalBinder::Instance().alarm;
}

float DetectionDuration()
{
    return PlayerValues::Instance().detectionDuration;
}

}  // namespace

void SoldierAIController::OnFirstRun()
{
    soldier = GetObject().Get<SoldierController>();
    movement = GetObject().Get<NavMeshMover>();
    viewController = GetObject().Get<ViewController>();
    detectionEffect = GetObject().GetInChildren<DetectionEffect>();

    soldier->OnStateChange.Connect(*this, [this](AIState next) {
        if (next == AIState::GoToCheck)
            Start(Check());
    });
    core::GlobalBinder::Instance().levelCompletedEvent.ConnectOnce(*this, &SoldierAIController::Reset);
    const auto step = GetObject().GetInParents<LevelStep>();
    step->OnBegin.Connect(*this, &SoldierAIController::OnStepBegin);
    if (step->IsStepBegun())
        OnStepBegin();
}

void SoldierAIController::OnStepBegin()
{
    // A blast in an earlier step may have reached it.
    if (soldier->health->Get() <= 0)
        return Remove();
    otherTargets = GetObject().GetInParents<LevelStep>()->Targets;
    std::erase(otherTargets, GetObject().Get<EnemyController>());
    Alarm().onChanged.Connect(*this, &SoldierAIController::OnAlarmStateChange);
    // The alarm may be on already, and then no change would be signalled. The state is no longer
    // Stable in that case, so the Detect started below ends at its first look.
    OnAlarmStateChange(Alarm());
    soldier->health->onChanged.Connect(*this, &SoldierAIController::OnHealthChange);
    Start(Detect());
}

void SoldierAIController::OnAlarmStateChange(bool on)
{
    if (!on)
        return;
    detectionEffect->Hide();
    // Warn and Check raise the alarm as their last step, so they lose nothing by being stopped
    // here.
    StopAllRoutines();
    soldier->animator->SetBool("alarm", true);
    Start(WalkToCover());
}

void SoldierAIController::OnHealthChange(int now, int before)
{
    constexpr float cryDelay = 0.5f;
    // Healing is ignored. A drop from 3 to 1 raises the alarm after half a second; a drop from 1
    // to 0 removes the component without raising it.
    if (now >= before)
        return;
    if (now > 0) {
        AfterReal(cryDelay, [] { Alarm().Set(true); });
        return;
    }
    movement->Stop();
    Remove();
}

void SoldierAIController::Reset()
{
    StopAllRoutines();
    Alarm().onChanged.Disconnect(*this);
    soldier->health->onChanged.Disconnect(*this);
    soldier->OnStateChange.Disconnect(*this);
}

Routine SoldierAIController::Detect()
{
    while (true) {
        co_await Seconds(checkInterval);
        if (soldier->State() != AIState::Stable)
            co_return;
        if (viewController->CheckVisibility(EnemyTargetSystem::PlayerHead()))
            co_return co_await Warn();
        // Set before the state, because the change starts Check, which goes to this target. Detect
        // itself ends on its next pass, when the state is no longer Stable.
        if ((checkTarget = DeadComradeInSight()))
            soldier->SetState(AIState::GoToCheck);
    }
}

Ref<Object> SoldierAIController::DeadComradeInSight() const
{
    for (const auto& other : otherTargets) {
        const auto receiver = other && other->health->Get() <= 0 ? other->GetObject().Get<ViewReceiver>() : nullptr;
        if (receiver && viewController->CheckVisibility(*receiver->headPoint))
            return receiver->bodyPoint;
    }
    return {};
}

Routine SoldierAIController::Warn()
{
    constexpr float reactionSeconds = 0.5f, turnSeconds = 0.5f;
    co_await Seconds(reactionSeconds);
    // The state may have changed during the reaction time. Past this point the player's slipping
    // out of sight no longer stops the alarm.
    if (soldier->State() != AIState::Stable)
        co_return;
    soldier->SetState(AIState::Warning);
    movement->Stop();
    tween::Rotate(GetObject(), EnemyTargetSystem::FacingPlayer(GetObject()), turnSeconds);
    detectionEffect->Show(DetectionDuration());
    co_await Seconds(DetectionDuration());
    Alarm().Set(true);
}

Routine SoldierAIController::Check()
{
    constexpr float reactionSeconds = 0.25f, gaugeSeconds = 2.8f, standOff = 0.5f;
    co_await Seconds(reactionSeconds);
    detectionEffect->Show(gaugeSeconds);
    const Vec3 body = checkTarget->Position();
    co_await movement->RunTo(body - standOff * Normalized(body - GetObject().Position()));
    soldier->animator->SetTrigger("look_down");
    co_await Seconds(DetectionDuration());
    Alarm().Set(true);
}

void SoldierAIController::SetCoverPoints(PointContainer& points)
{
    coverPoints = points;
    points.RegisterPoints();
}

void SoldierAIController::MoveToNextCover()
{
    if (NextCover() && Count(coverPoints->List()) > 1)
        Start(WalkToCover());
}

Ref<EnemyCover> SoldierAIController::NextCover() const
{
    if (!coverPoints || !HasIndex(coverPoints->List(), coverIndex))
        return {};
    return coverPoints->List()[coverIndex]->Get<EnemyCover>();
}

Routine SoldierAIController::WalkToCover()
{
    if (moveToCoverBlock) {
        currentCover = NextCover();
        if (soldier->State() != AIState::Falling)
            soldier->SetState(AIState::Shooting);
        co_return;
    }

    // Comes before the run, because leaving Stable makes the patrol stop the mover, which would
    // cancel a run already begun.
    soldier->SetState(AIState::MoveToCover);
    if (const auto cover = NextCover()) {
        currentCover = cover;
        // With 3 points and coverLoop the index goes 1, 2, 0. Without it the index ends at 3,
        // NextCover returns nothing and the soldier stays at its last cover.
        ++coverIndex;
        if (GetObject().Get<EnemyConfigSource>()->Config().coverLoop)
            coverIndex %= Count(coverPoints->List());
        cover->Pose(*soldier->animator);
        co_await movement->RunTo(cover->GetObject().Position());
    }
    movement->Stop();
    soldier->SetState(AIState::Shooting);
}

}  // namespace varnock::combat
