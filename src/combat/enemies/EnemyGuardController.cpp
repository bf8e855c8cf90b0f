/*
 * Runs a guard's deflecting as an addition to the ordinary soldier. Entering Shooting makes the
 * damage receiver deflect; each deflection puts him in Block for a moment, and the first explosion
 * ends all this for good. From then on he moves between covers like other soldiers, if his step
 * has begun.
 */
#include "combat/enemies/EnemyGuardController.h"

#include "combat/enemies/EnemyBody.h"
#include "combat/enemies/SoldierAIController.h"
#include "combat/level/LevelStep.h"
#include "core/sound/SoundManager.h"
#include "core/state/GlobalBinder.h"
#include "engine/particles/Effect.h"

namespace varnock::combat {

void EnemyGuardController::OnCreated()
{
    soldier = GetObject().Get<SoldierController>();
    soldierAI = GetObject().Get<SoldierAIController>();
    damageReceiver = GetObject().Get<DamageReceiver>();

    // Holds him at his place until the guard is broken; OnExplosion or the end of Stagger lifts
    // it.
    soldierAI->moveToCoverBlock = true;
    soldier->OnStateChange.Connect(*this, &EnemyGuardController::OnStateChange);
    damageReceiver->onDeflect.Connect(*this, &EnemyGuardController::OnDeflect);
    core::GlobalBinder::Instance().explosionEvent.ConnectOnce(*this, &EnemyGuardController::OnExplosion);
    // He falls with his sword in hand.
    soldier->health->onChanged.Connect(*this, [this](int now) {
        if (now <= 0)
            Remove();
    });
}

void EnemyGuardController::OnStateChange(AIState next)
{
    if (next != AIState::Shooting)
        return;
    damageReceiver->damageProf = true;
    soldier->animator->SetFloat("block", 1);
}

void EnemyGuardController::OnDeflect()
{
    // In the sword's own space. The sword is turned by 180 degrees on its pivot, so minus y here
    // points along the pivot's plus y.
    constexpr Vec3 midBlade{0, -0.45f, 0};
    soldier->animator->SetTrigger("deflect");
    particles::PlayOnce("impact_metal", guardItem->ToWorld(midBlade), GetObject().Rotation());
    core::SoundManager::PlaySoundEffect("hit_sword");
    core::SoundManager::PlaySoundEffect("hit_deflect");
    // During Block a further bullet still sparks and sounds, but starts no second timer.
    if (soldier->State() != AIState::Shooting)
        return;
    soldier->SetState(AIState::Block);
    AfterReal(reshootingDelay, [this] { soldier->SetState(AIState::Shooting); });
}

void EnemyGuardController::OnExplosion()
{
    // The blast itself may just have been deflected; that must not bring him back to shooting while he is down.
    StopAllRoutines();
    // Without this, the return to Shooting at the end of Stagger would switch the deflecting on
    // again.
    soldier->OnStateChange.Disconnect(*this);
    damageReceiver->damageProf = false;
    LetGo(*guardItem);
    if (GetObject().GetInParents<LevelStep>()->IsStepBegun())
        Start(Stagger());
    else
        soldierAI->moveToCoverBlock = false;
}

Routine EnemyGuardController::Stagger()
{
    constexpr float fallSeconds = 1, riseSeconds = 1;
    soldier->animator->SetTrigger("guard_break");
    soldier->SetState(AIState::Falling);
    co_await Seconds(fallSeconds);
    // The block pose is held through the fall and cleared only as he starts to rise.
    soldier->animator->SetFloat("block", 0);
    co_await Seconds(riseSeconds);
    // Must come before MoveToNextCover, since the block is what kept him in place.
    soldierAI->moveToCoverBlock = false;
    soldier->SetState(AIState::Shooting);
    soldierAI->MoveToNextCover();
}

}  // namespace varnock::combat
