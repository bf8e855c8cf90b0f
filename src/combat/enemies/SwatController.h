#pragma once

#include "combat/enemies/SoldierController.h"
#include "engine/tween/Tween.h"

namespace varnock::combat {

class EnemyConfigSource;
class EnemyWeaponController;
class SoldierAIController;

// What a soldier does at a cover: come out, aim, fire a burst, duck, and now and then move on.
class SwatController : public Component {
public:
    // It moves to its next cover when it has ducked again.
    void SetChangeCover();

    bool aimLock = false;  // while set, it does not come out

private:
    void OnCreated() override;
    void OnFirstRun() override;
    void OnUpdate() override;
    void OnStateChange(AIState next);
    void OnHealthChange(int now);
    void CeaseFire();
    void Reset();

    Routine Fight();
    Routine ComeOutAndShoot();

    Ref<SoldierController> soldier;
    Ref<SoldierAIController> soldierAI;
    Ref<EnemyConfigSource> configSource;
    Ref<EnemyWeaponController> weapon;
    Tween turning;
    bool changeCover = false;
    int shootCounter = 0;  // bursts from this cover
};

}  // namespace varnock::combat
