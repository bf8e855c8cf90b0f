/*
 * Prices the upgrades of owned weapons and agents and applies them one at a time. LoadPrices has
 * to run before Price, which reads the two tables it fills. Price and Upgrade both follow
 * Tuning::enableNewUpgradeSystem as it stands at the call.
 */
#include "combat/loadout/UpgradeRule.h"

namespace varnock::combat {

namespace {

// A row of either price table.
struct PriceRow {
    int Level = 1;  // the level being left, from 1
    int Price = 0;
    std::string name;
    int FirstUpgradeCost = 0;

    void Members(json::Fields& field)
    {
        field("Level", Level)("Price", Price);
        // A row is named by weapon or by agent; both keys fill the same field.
        field("WeaponName", name)("AgentName", name)("FirstUpgradeCost", FirstUpgradeCost);
    }
    void Validate() const
    {
        // LoadPrices indexes an array with Level - 1, so only 1 to 4 may pass.
        json::Require(Level >= 1 && Level <= UpgradeRule::MaxLevel, "there is no such Level");
        json::Require(Price >= 0 && FirstUpgradeCost >= 0, "the price is negative");
    }
};

struct PriceTable {
    json::Rows<PriceRow> rows;

    void Members(json::Fields& field) { field("WeaponUpgradePriceList", rows)("AgentUpgradePriceList", rows); }
    void Validate() const { json::Require(!rows.empty(), "there are no prices"); }
};

}  // namespace

void UpgradeRule::LoadPrices(const core::JsonVariable& levelPrices, const core::JsonVariable& firstCosts)
{
    // The built-in table goes first because the later write to a level wins.
    for (const PriceTable& table : {json::Read<PriceTable>(levelPrices.BuiltIn()), levelPrices.Parse<PriceTable>()})
        for (const PriceRow& row : table.rows)
            upgradePriceList[row.Level - 1] = row.Price;

    // The first row with an item's name counts.
    firstUpgradeCosts.clear();
    // Here the remote table goes first, since emplace leaves an existing entry alone.
    for (const PriceTable& table : {firstCosts.Parse<PriceTable>(), json::Read<PriceTable>(firstCosts.BuiltIn())})
        for (const PriceRow& row : table.rows)
            firstUpgradeCosts.emplace(row.name, row.FirstUpgradeCost);
}

int UpgradeRule::Price(const OwnedItem& item, const std::string& name, int increment) const
{
    if (!core::Tuning::Instance().enableNewUpgradeSystem)
        return IsMaxLevel(item) ? 0 : upgradePriceList.at(item.level);
    // At level 1 with 2 steps, 2 + 1 * 5 = 7 steps are bought; with a first cost of 200 and an
    // increment of 50 the price is 550.
    const double stepsBought = item.upgradeCount + item.level * upgradeCountToLevel;
    const auto first = firstUpgradeCosts.find(name);
    return Truncate((first != firstUpgradeCosts.end() ? first->second : upgradePriceList.front()) +
                    stepsBought * increment);
}

bool UpgradeRule::Upgrade(SharedList<OwnedItem>& owned, int index)
{
    OwnedItem* item = FindOwned(owned, index);
    if (!item || IsMaxLevel(*item))
        return false;
    // At upgradeCount 4 the next step makes 5, so the item is rebuilt one level up with a fresh
    // step count.
    if (!core::Tuning::Instance().enableNewUpgradeSystem)
        ++item->level;
    else if (++item->upgradeCount >= upgradeCountToLevel)
        *item = {index, item->level + 1};
    return true;
}

}  // namespace varnock::combat
