/*
 * Runs a soldier's fight from a cover as a coroutine that state changes start and stop. Entering
 * Shooting starts Fight, which turns to the player and then repeats a random hesitation,
 * ComeOutAndShoot and a wait. A hit or a full count of bursts sets changeCover, which the loop
 * acts on only after the soldier has ducked again. Moving, blocking or falling stops the routines
 * here and in the weapon; zero health or a completed level also disconnects the state and health
 * signals.
 */
#include "combat/enemies/SwatController.h"

#include "combat/enemies/EnemyConfigSource.h"
#include "combat/enemies/EnemyTargetSystem.h"
#include "combat/enemies/EnemyWeaponController.h"
#include "combat/enemies/SoldierAIController.h"
#include "core/state/GlobalBinder.h"
#include "engine/base/Random.h"

namespace varnock::combat {
namespace {

// As coverSwapShootLimit this turns off moves after a count of bursts or for a running player; a
// hit still sets changeCover.
constexpr int neverSwaps = -1;

}  // namespace

void SwatController::OnCreated()
{
    soldier = GetObject().Get<SoldierController>();
    soldierAI = GetObject().Get<SoldierAIController>();
    configSource = GetObject().Get<EnemyConfigSource>();
    weapon = GetObject().Get<EnemyWeaponController>();

    // Not left for the first run: a soldier made under the alarm may start shooting in its AI's first run.
    soldier->OnStateChange.Connect(*this, &SwatController::OnStateChange);
}

void SwatController::OnFirstRun()
{
    soldier->animator->SetFloat("weapon_type", weapon->HoldsPistol());
    soldier->health->onChanged.Connect(*this, &SwatController::OnHealthChange);
    core::GlobalBinder::Instance().levelCompletedEvent.ConnectOnce(*this, &SwatController::Reset);
}

void SwatController::OnUpdate()
{
    // While the opening turn is running, the tween owns the rotation; writing it here as well
    // would snap the soldier round at once.
    if (soldier->health->Get() > 0 && soldier->State() == AIState::Shooting && !turning)
        GetObject().SetRotation(EnemyTargetSystem::FacingPlayer(GetObject()));
}

void SwatController::OnStateChange(AIState next)
{
    if (next == AIState::Shooting) {
        Start(Fight());
    } else if (next == AIState::MoveToCover) {
        CeaseFire();
    } else if (next == AIState::Block || next == AIState::Falling) {
        CeaseFire();
        shootCounter = 0;
        soldier->animator->SetBool("aim", false);
    }
}

void SwatController::OnHealthChange(int now)
{
    if (now <= 0)
        Reset();
    else if (soldier->State() == AIState::Shooting && !changeCover)
        SetChangeCover();
}

void SwatController::SetChangeCover()
{
    shootCounter = 0;
    changeCover = true;
}

void SwatController::CeaseFire()
{
    StopAllRoutines();
    weapon->StopAllRoutines();
}

void SwatController::Reset()
{
    CeaseFire();
    soldier->health->onChanged.Disconnect(*this);
    soldier->OnStateChange.Disconnect(*this);
}

// Moving on changes the state, which ends this loop; arriving starts a new one.
Routine SwatController::Fight()
{
    constexpr float turnSeconds = 0.2f, longestHesitation = 1;
    constexpr Vec2 repositionDelay{0.5f, 2};
    turning = tween::Rotate(GetObject(), EnemyTargetSystem::FacingPlayer(GetObject()), turnSeconds);
    co_await Seconds(turnSeconds);
    while (true) {
        co_await NextFrame();
        co_await Seconds(Random::Range(0.f, longestHesitation));
        co_await Until([this] { return !aimLock; });
        if (EnemyTargetSystem::CurrentPlayerState() == PlayerState::Running &&
            configSource->Config().coverSwapShootLimit != neverSwaps) {
            co_await Seconds(Random::Range(repositionDelay.x, repositionDelay.y));
            soldierAI->MoveToNextCover();
            continue;
        }

        co_await ComeOutAndShoot();
        // The flag is cleared before the move, because the change of state ends this routine: left
        // set, it would send him on after the first burst at the next cover.
        if (std::exchange(changeCover, false))
            soldierAI->MoveToNextCover();
        co_await Seconds(configSource->Config().coverInWaitDuration);
    }
}

Routine SwatController::ComeOutAndShoot()
{
    constexpr float aimSeconds = 0.75f, duckSeconds = 0.5f;
    soldier->animator->SetBool("aim", true);
    co_await Seconds(aimSeconds);

    const EnemyConfig::Step config = configSource->Config();
    co_await weapon->Fire({.target = EnemyTargetSystem::Instance().GetTargetInfo(),
                           .fireCount = config.fireCount,
                           .fireInterval = config.fireInterval,
                           .sprayAngle = config.sprayAngle,
                           .baseDamage = config.damage});
    // With a limit of 3, the third burst brings the counter to 3 and asks for a move, which also
    // zeroes it. The second test is needed because any count is above -1.
    if (++shootCounter >= config.coverSwapShootLimit && config.coverSwapShootLimit != neverSwaps)
        SetChangeCover();

    co_await Seconds(config.coverOffWaitDuration);
    soldier->animator->SetBool("aim", false);
    co_await Seconds(duckSeconds);
}

}  // namespace varnock::combat
