/*
 * Maps weapons and unlock steps to their JSON fields and rejects a weapon whose stats do not cover
 * the levels.
 */
#include "combat/loadout/WeaponModel.h"

#include "combat/loadout/UpgradeRule.h"

namespace varnock::combat {

void WeaponModel::Members(json::Fields& field)
{
    field.Required("key", key).Required("itemName", itemName).Required("iconPath", iconPath).Required("type", type);
    field("price", price)("gemPrice", gemPrice);
    field("silence", silence)("pistolCrosshairIndex", pistolCrosshairIndex)("scope", scope)("shotSound", shotSound);
    field("upgradeStats", upgradeStats);
}

void WeaponModel::Validate() const
{
    // Levels run from 0 to MaxLevel, which is 4, so exactly five entries pass.
    json::Require(Count(upgradeStats) == UpgradeRule::MaxLevel + 1, "upgradeStats needs one entry for each level");
}

void UnlockRewardStep::Members(json::Fields& field)
{
    field("Type", Type)("Key", Key);
}

}  // namespace varnock::combat
