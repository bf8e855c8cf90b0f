#pragma once

#include "combat/enemies/SoldierController.h"

namespace varnock::combat {

// Marks the boss among the soldiers, and counts his moves, which the player follows from sub-cover to sub-cover.
class BossController : public Component {
public:
    // How often he has left a place from which he was shooting.
    int CoverIndex() const { return coverIndex; }

    SharedRef<int> healthRef;

private:
    void OnFirstRun() override
    {
        SoldierController& soldier = *GetObject().Get<SoldierController>();
        soldier.OnStateChange.Connect(*this, [this, &soldier](AIState next) {
            if (next == AIState::MoveToCover && soldier.State() == AIState::Shooting)
                ++coverIndex;
        });
    }

    int coverIndex = 0;
};

}  // namespace varnock::combat
