#pragma once

#include "engine/base/Service.h"
#include "engine/runtime/Shared.h"

namespace varnock::core {

// What the player chooses on the settings screen. Whoever changes one calls DataManager::SaveSettingsData.
struct Settings : Service<Settings> {
    SharedVariable<bool> isMusicOn{true};
    SharedVariable<bool> isSoundOn{true};
    SharedVariable<bool> isVibrationOn{true};
    SharedVariable<bool> isHighFPS{false};  // despite its name, true is power saving: 30 frames a second

    // Degrees of turn per 100 units of drag while aiming.
    SharedVariable<float> pistolSensitivity{8};
    SharedVariable<float> sniperSensitivity{4};
};

}  // namespace varnock::core
