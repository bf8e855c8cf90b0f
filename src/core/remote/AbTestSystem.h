#pragma once

#include "engine/base/Service.h"

namespace varnock::core {

// Pushes the remote configuration into Tuning and into the features that keep values of it. When the configuration is
// late, the game starts on the built-in defaults and takes the remote values as they arrive.
class AbTestSystem : public Service<AbTestSystem> {
public:
    // Before the save is loaded: applies the configuration now, or arranges for that when it arrives.
    void Init();
    // After the save is loaded: applies the defaults if it has not arrived.
    void SetConfigs();

    void OnConfigInitialized();
};

}  // namespace varnock::core
