#pragma once

#include "engine/base/Json.h"

namespace varnock::combat {

struct AgentStat {
    int health = 0;
    // In percent: 100 keeps the base duration of a reload or of a detection, 150 halves it.
    int reloadSpeed = 0;
    int hiding = 0;

    static constexpr std::array Parts{&AgentStat::health, &AgentStat::reloadSpeed, &AgentStat::hiding};

    void Members(json::Fields& field) { field("health", health)("reloadSpeed", reloadSpeed)("hiding", hiding); }
    void Validate() const
    {
        json::Require(reloadSpeed < 200 && hiding < 200, "200 percent would leave no time at all");
    }
    bool operator==(const AgentStat&) const = default;
};

// One entry of the catalogue: a file in content/tables/agents/. The order of the files gives the agent index.
struct AgentModel {
    // What the agent holds in the menus.
    enum class PresentationEquipment { Unarmed, Pistol, Sniper };

    std::string name;  // shown to the player, and the key of its rows in the remote tables
    int price = 0;     // gems
    std::string iconPath;
    std::string prefabPath;  // the resource path of the figure
    PresentationEquipment equipment = PresentationEquipment::Unarmed;
    std::vector<AgentStat> upgradeStats;  // by level
    std::vector<std::string> perks;       // their keys; each level adds the next

    std::string NameWithoutSpaces() const { return Replace(name, " ", ""); }
    // The mission that advances when this agent kills a boss.
    std::string KillBossMissionID() const { return "KillBossWithAgent" + NameWithoutSpaces(); }

    void Members(json::Fields& field);
    void Validate() const;
};

constexpr auto EnumNames(AgentModel::PresentationEquipment)
{
    return std::array{"Unarmed", "Pistol", "Sniper"};
}

}  // namespace varnock::combat
