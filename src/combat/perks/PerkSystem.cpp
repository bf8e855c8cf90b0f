/*
 * Fills and empties lists of enabled perks, disabling each perk before removing it. PerkSystem
 * follows the hub's events: a created level fills its list, the menu or a restart empties it.
 * PerkTestSystem compares its own list with the wanted keys at each call, and can also set alarm
 * and health or hit the player.
 */
#include "combat/perks/PerkSystem.h"

#include "combat/damage/DamageReceiver.h"
#include "combat/loadout/AgentSystem.h"
#include "core/state/GlobalBinder.h"
#include "engine/runtime/Scenes.h"

namespace varnock::combat {

using core::GlobalBinder;
using core::Loadout;

void PerkSystem::Init()
{
    auto& hub = GlobalBinder::Instance();
    hub.levelCreateEvent.Connect(*this, &PerkSystem::EnablePerks);
    hub.backToMenuEvent.Connect(*this, &PerkSystem::DisablePerks);
    hub.restartEvent.Connect(*this, &PerkSystem::DisablePerks);
}

void PerkSystem::EnablePerks()
{
    // A filled list means that the perks are already on, so a repeated event does not add them
    // twice.
    if (!core::Tuning::Instance().isPerkSystemEnabled || !activePerks.empty())
        return;
    const auto& agents = AgentSystem::Instance();
    const int level = agents.GetAgentInfo(Loadout::Instance().currentAgentIndex).value_or(AgentInfo{}).level;
    // Level 0 gives the first key and level 2 the first three; a shorter list gives all it has.
    for (const std::string& key : agents.CurrentAgent().perks | std::views::take(level + 1))
        activePerks.emplace_back(key).Enable();
}

void PerkSystem::DisablePerks()
{
    for (PerkBase& perk : activePerks)
        perk.Disable();
    activePerks.clear();
}

void PerkTestSystem::SetPerksToTest(const std::vector<std::string>& keys)
{
    for (PerkBase& perk : enabledPerks)
        if (!Contains(keys, perk.key))
            perk.Disable();
    // Finds the perks to remove by their being off, so the loop above has to run first.
    enabledPerks.remove_if([](const PerkBase& perk) { return !perk.IsEnabled(); });
    // A key given twice is found on its second turn, so it is enabled once.
    for (const std::string& key : keys)
        if (!key.empty() && !FindIf(enabledPerks, [&](const PerkBase& perk) { return perk.key == key; }))
            enabledPerks.emplace_back(key).Enable();
}

void PerkTestSystem::SwitchToCombatMode()
{
    GlobalBinder::Instance().alarm.Set(true);
}

void PerkTestSystem::SwitchToStealthMode()
{
    GlobalBinder::Instance().alarm.Set(false);
}

void PerkTestSystem::GetHit()
{
    if (const auto player = Scenes::WithTag("Player"))
        if (const auto receiver = player->GetInParents<PlayerDamageReceiver>())
            receiver->Hit(damageToGet, false, Vec3());
}

void PerkTestSystem::SetHealth(float percent)
{
    const int full = AgentSystem::Instance().GetStats(Loadout::Instance().currentAgentIndex, false).health;
    // Fractions are cut off: 75 percent of 130 is 97.5, stored as 97.
    GlobalBinder::Instance().playerHealth.Set(Truncate(percent / 100 * full));
}

}  // namespace varnock::combat
