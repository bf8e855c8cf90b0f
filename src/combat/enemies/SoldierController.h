#pragma once

#include "engine/runtime/Object.h"
#include "engine/runtime/Shared.h"

namespace varnock::animation {
class Animator;
}

namespace varnock::combat {

enum class AIState {
    Stable,       // unaware
    Warning,      // has seen the player, and fills its gauge
    GoToCheck,    // has seen a dead comrade, and walks over
    Shooting,     // at a cover, ducking and firing in turn
    Cover,        // never entered
    MoveToCover,  // runs to a cover
    Block,        // a guard who has just deflected a shot
    Falling,      // a guard whose guard was broken
};

// Holds a soldier's state, on which its other components act.
class SoldierController : public Component {
public:
    AIState State() const { return state; }
    void SetState(AIState next);

    SharedRef<int> health;
    Ref<animation::Animator> animator;
    Signal<AIState> OnStateChange;  // with the new state, while State still gives the old one

private:
    void OnFirstRun() override;

    AIState state = AIState::Stable;
};

// Ends each run between covers with a dodge roll.
class EnemyRollController : public Component {
private:
    void OnCreated() override;
    Routine RollOnApproach();

    Ref<SoldierController> soldierController;
};

}  // namespace varnock::combat
