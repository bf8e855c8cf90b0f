/*
 * Turns one burst order into parallel fire from the guns below the enemy's object, and blends the
 * aim constraint in and out with the animator's "aim" value. Each shot signalled by a gun triggers
 * the figure's fire clip. A separate component puts the weapon in the left or right hand as the
 * soldier starts shooting from a cover.
 */
#include "combat/enemies/EnemyWeaponController.h"

#include "combat/enemies/EnemyTargetSystem.h"
#include "combat/enemies/SoldierAIController.h"
#include "combat/figures/Figure.h"
#include "engine/runtime/Time.h"

namespace varnock::combat {

void EnemyWeaponController::OnCreated()
{
    figure = GetObject().GetInChildren<Figure>();
    guns = GetObject().GetAllInChildren<GunController>();
    for (const auto& gun : guns)
        gun->FireEvent.Connect(*this, [this] { figure->animator->SetTrigger("fire"); });
}

// The clips aim level and straight ahead; this adds what a roof or a step to the side takes.
void EnemyWeaponController::OnUpdate()
{
    constexpr float raiseSeconds = 0.35f;
    animation::AimConstraint& aim = *figure->aim;
    // A full blend takes 0.35 s: a frame of 0.035 s moves the weight by 0.1.
    aim.weight = MoveTowards(aim.weight, figure->animator->GetFloat("aim"), Time::Delta() / raiseSeconds);
    if (aim.weight > 0 && !aim.target && figure->animator->IsEnabled())
        aim.target = EnemyTargetSystem::PlayerHead();
}

Routine EnemyWeaponController::Fire(Order order)
{
    if (!shouldFire)
        co_return;
    std::vector<RoutineHandle> firing;
    for (const auto& gun : guns) {
        const Vec3 muzzle = gun->muzzlePoint->Position();
        // Integer division: 7 shots from 2 guns make 3 each, and fewer shots than guns make none.
        // Origin and direction are fixed here, when the burst starts.
        firing.push_back(Start(gun->Fire({.layerMask = enemyShotMask,
                                          .shotCount = order.fireCount / Count(guns),
                                          .target = order.target,
                                          .isGuaranteedHit = order.isGuaranteedHit,
                                          .origin = muzzle,
                                          .direction = Normalized(order.target.targetPosition - muzzle),
                                          .shotInterval = order.fireInterval,
                                          .sprayAngle = order.sprayAngle,
                                          .baseDamage = static_cast<float>(order.baseDamage)})));
    }
    // The guns are already running, so waiting for them in turn takes only as long as the slowest.
    for (const RoutineHandle& gun : firing)
        co_await gun;
}

void EnemyWeaponHandSwitch::OnCreated()
{
    GetObject().Get<SoldierController>()->OnStateChange.Connect(*this, [this](AIState next) {
        const auto soldierAI = GetObject().Get<SoldierAIController>();
        // SoldierAIController sets its cover before it enters Shooting, so the cover read here is
        // the new one.
        if (next != AIState::Shooting || !soldierAI || !soldierAI->CurrentCover())
            return;
        const auto figure = GetObject().GetInChildren<Figure>();
        const bool isRight = soldierAI->CurrentCover()->isRight;
        weapon->SetParent(isRight ? *figure->primaryRightWeaponPivot : *figure->primaryLeftWeaponPivot);
    });
}

}  // namespace varnock::combat
