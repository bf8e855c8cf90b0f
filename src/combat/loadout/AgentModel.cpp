/*
 * Reads one catalogue entry from JSON and checks its lists against the upgrade levels.
 */
#include "combat/loadout/AgentModel.h"

#include "combat/loadout/UpgradeRule.h"

namespace varnock::combat {

void AgentModel::Members(json::Fields& field)
{
    field.Required("name", name).Required("iconPath", iconPath).Required("prefabPath", prefabPath);
    field("price", price)("equipment", equipment)("upgradeStats", upgradeStats)("perks", perks);
}

void AgentModel::Validate() const
{
    // Levels start at 0: a MaxLevel of 5, say, would need six entries.
    json::Require(Count(upgradeStats) == UpgradeRule::MaxLevel + 1, "upgradeStats needs one entry for each level");
    json::Require(perks.size() <= upgradeStats.size(), "there are more perks than levels");
}

}  // namespace varnock::combat
