#pragma once

#include "combat/enemies/SoldierController.h"

namespace varnock::combat {

class DamageReceiver;
class SoldierAIController;

// A soldier with a sword. From his first shot on he deflects every bullet, until any explosion breaks his guard.
class EnemyGuardController : public Component {
public:
    Ref<Object> guardItem;
    float reshootingDelay = 0.8f;  // real seconds after a deflection

private:
    void OnCreated() override;
    void OnStateChange(AIState next);
    void OnDeflect();
    void OnExplosion();
    Routine Stagger();

    Ref<SoldierController> soldier;
    Ref<SoldierAIController> soldierAI;
    Ref<DamageReceiver> damageReceiver;
};

}  // namespace varnock::combat
