#pragma once

#include "combat/perks/PerkBase.h"
#include "engine/runtime/Object.h"

#include <list>

namespace varnock::combat {

// Switches the current agent's perks on for each level: one for the agent itself, and one more for each of its levels.
class PerkSystem : public Service<PerkSystem> {
public:
    void Init();

    void EnablePerks();
    void DisablePerks();

private:
    std::list<PerkBase> activePerks;
};

// For developers: tries perks in a running level.
class PerkTestSystem : public Component {
public:
    // Switches on the perks with these keys, and switches off those that are no longer named.
    void SetPerksToTest(const std::vector<std::string>& keys);

    void SwitchToCombatMode();
    void SwitchToStealthMode();
    void SetHealthToLow() { SetHealth(lowHealthThreshold); }
    void SetHealthToHigh() { SetHealth(highHealthThreshold); }
    void SetHealthToMax() { SetHealth(100); }
    void GetHit();

    int damageToGet = 20;
    float lowHealthThreshold = 40;  // percent
    float highHealthThreshold = 75;

private:
    void OnDestroyed() override { SetPerksToTest({}); }
    void SetHealth(float percent);

    std::list<PerkBase> enabledPerks;
};

}  // namespace varnock::combat
