/*
 * Looks an enemy's step up by configKey on first use and keeps a copy, from which the shared
 * health is filled. The key and healthReference must therefore be set before OnCreated runs.
 */
#include "combat/enemies/EnemyConfigSource.h"

namespace varnock::combat {

namespace {

// Enough for an enemy of an unknown kind to stand, and to be shot.
constexpr int FallbackHealth = 100;

}  // namespace

EnemyConfig::Step& EnemyConfigSource::Config()
{
    if (!currentStep) {
        const auto& kinds = configProvider ? configProvider() : EnemyKinds::Instance().enemyConfigs;
        const auto* kind = FindIf(kinds, [this](const EnemyConfig& each) { return each.name == configKey; });
        if (!kind)
            Log::Error("There is no kind of enemy named {}", configKey);
        // The fallback is stored too, so an unknown key is logged once and not at every call.
        currentStep = kind ? kind->CurrentStep() : EnemyConfig::Step{.baseHealth = FallbackHealth};
    }
    return *currentStep;
}

void EnemyConfigSource::SetConfigProvider(Provider provider)
{
    configProvider = std::move(provider);
    // Dropping the copy makes the next Config() search the new list; changes made to this enemy's
    // old step are lost with it.
    currentStep.reset();
    healthReference->Set(Config().baseHealth);
    ConfigChanged.Raise(Config());
}

void EnemyConfigSource::OnCreated()
{
    healthReference->Set(Config().baseHealth);
}

}  // namespace varnock::combat
