#pragma once

#include "engine/runtime/Object.h"

namespace varnock::combat {

// Heals the player whenever a revive kit is spent during play. Meanwhile nothing hurts them and the controls are away.
class ReviveKitManager : public Component {
private:
    void OnFirstRun() override;
    Routine Heal();
};

}  // namespace varnock::combat
