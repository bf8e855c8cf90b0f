#pragma once

#include "engine/base/Json.h"
#include "engine/runtime/Shared.h"

namespace varnock::core {

// A weapon or an agent that the player owns.
struct OwnedItem {
    int index = 0;         // in its catalogue
    int level = 0;         // from 0
    int upgradeCount = 0;  // steps bought towards the next level

    void Members(json::Fields& field) { field("index", index)("level", level)("upgradeCount", upgradeCount); }
    bool operator==(const OwnedItem&) const = default;
};

using WeaponInfo = OwnedItem;
using AgentInfo = OwnedItem;

// The player's weapons and agents, by catalogue index. WeaponSystem and AgentSystem hold the rules for changing them.
struct Loadout : Service<Loadout> {
    SharedList<WeaponInfo> availableWeapons;
    SharedList<int> carriedWeaponIndexList;  // the one in the hands, then the other; one of each type
    SharedList<int> unlockedWeapons;         // may be bought; every owned weapon is among them
    SharedList<int> skippedWeaponRewardIndexList;
    SharedVariable<int> weaponUnlockStep{0};  // percent of the way to the next unlock

    SharedList<AgentInfo> availableAgents;
    SharedVariable<int> currentAgentIndex{0};
    SharedVariable<bool> agentOnboarding{true};  // the agents' tutorial is still to be shown

    // The highest level that each of the membership's items ever had.
    std::map<int, int> persistentWeaponLevels;
    std::map<int, int> persistentAgentLevels;

    // With skins on, they take their turns among the weapons on the unlock track.
    SharedVariable<bool> activeSkinSystem{false};
    SharedList<std::string> unlockedSkinNameList;
};

}  // namespace varnock::core
