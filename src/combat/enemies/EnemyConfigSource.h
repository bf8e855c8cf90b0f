#pragma once

#include "combat/enemies/EnemyConfig.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Shared.h"

namespace varnock::combat {

// Gives one enemy its own copy of its kind's step, and with it the health that it starts with.
class EnemyConfigSource : public Component {
public:
    using Provider = std::function<const std::vector<EnemyConfig>&()>;

    // Chosen when first asked for. A change to it reaches this enemy alone.
    EnemyConfig::Step& Config();
    // Looks the kind up in another list than EnemyKinds, which also resets the health.
    void SetConfigProvider(Provider provider);

    std::string configKey;  // a kind's name
    SharedRef<int> healthReference;
    Signal<const EnemyConfig::Step&> ConfigChanged;

private:
    void OnCreated() override;

    Provider configProvider;
    std::optional<EnemyConfig::Step> currentStep;
};

}  // namespace varnock::combat
