#pragma once

#include "engine/base/Json.h"
#include "engine/base/Signal.h"

namespace varnock::combat {

// What a perk does and when: the file content/tables/perks/<key>.json.
struct PerkDefinition {
    enum class Effect {
        CriticalChance,
        Damage,
        RepeatedShotDamage,  // grows by `amount` with each shot that follows a hit within maxInterval
        HeadshotCriticalChance,
        HeadshotDamage,
        DamageResistance,
    };
    enum class Condition { Always, Combat, Stealth, HighHealth, LowHealth, Pistol, Sniper, BeforeFirstHit };

    Effect effect = Effect::Damage;
    Condition condition = Condition::Always;
    float amount = 0;       // percent, or points of a chance
    float threshold = 0;    // percent of the agent's health
    float maxInterval = 0;  // seconds
    std::string icon;

    void Members(json::Fields& field);
    void Validate() const;
};

constexpr auto EnumNames(PerkDefinition::Effect)
{
    return std::array{"CriticalChance",         "Damage",         "RepeatedShotDamage",
                      "HeadshotCriticalChance", "HeadshotDamage", "DamageResistance"};
}

constexpr auto EnumNames(PerkDefinition::Condition)
{
    return std::array{"Always", "Combat", "Stealth", "HighHealth", "LowHealth", "Pistol", "Sniper", "BeforeFirstHit"};
}

// One perk that can be switched on. Disable takes back exactly what it has added, and must come before it is destroyed
// in a run that goes on. Two of the same key work side by side.
class PerkBase : public Owner {
public:
    explicit PerkBase(std::string key);

    // Either does nothing when the perk is already in that state.
    void Enable();
    void Disable();
    bool IsEnabled() const { return isEnabled; }

    // In the current language.
    std::string Name() const;
    std::string Description() const;

    const std::string key;
    const PerkDefinition& definition;

private:
    bool ConditionHolds() const;
    void FollowCondition();
    void SetBoost(bool active);
    void OnFire();
    float NextRepeatedShotBoost();

    std::vector<Connection> connections;
    bool isEnabled = false;
    bool isBoostActive = false;
    double lastShootTime = 0;
    float totalBoostPercentage = 0;
};

}  // namespace varnock::combat
