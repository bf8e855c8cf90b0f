#pragma once

#include "core/remote/RemoteVariable.h"
#include "core/state/Loadout.h"
#include "core/state/Tuning.h"
#include "engine/base/Lists.h"

namespace varnock::combat {

using core::AgentInfo;
using core::OwnedItem;
using core::WeaponInfo;

// The entry of a list of owned items that has this catalogue index, or null.
template <class List>
auto* FindOwned(List& owned, int index)
{
    return FindIf(owned, [index](const OwnedItem& item) { return item.index == index; });
}

// How weapons and agents grow: a level at a time, or, under Tuning::enableNewUpgradeSystem, in steps that each cost a
// little more than the last and bring an even share of the next level's stats.
class UpgradeRule {
public:
    static constexpr int upgradeCountToLevel = 5;
    static constexpr int MaxLevel = 4;

    // Reads the tables of whole-level prices and of first-step costs. A level or an item that a remote table leaves out
    // keeps its built-in price.
    void LoadPrices(const core::JsonVariable& levelPrices, const core::JsonVariable& firstCosts);

    int Price(const OwnedItem& item, const std::string& name, int increment) const;
    static bool IsMaxLevel(const OwnedItem& item) { return item.level >= MaxLevel; }
    // Gives the owned item with this index its next step or level. False when it is not owned or cannot grow.
    static bool Upgrade(SharedList<OwnedItem>& owned, int index);

    // The item's stats now or after its next upgrade. A Stat lists its members in Stat::Parts.
    template <class Stat>
    static Stat Stats(const std::vector<Stat>& byLevel, const OwnedItem& item, bool isNextStep)
    {
        const auto at = [&](int level) { return byLevel.at(std::min(level, Count(byLevel) - 1)); };
        const int steps = item.upgradeCount + isNextStep;
        if (!core::Tuning::Instance().enableNewUpgradeSystem || (isNextStep && steps >= upgradeCountToLevel))
            return at(item.level + isNextStep);

        Stat stat = at(item.level);
        const Stat next = at(item.level + 1);
        for (int Stat::* part : Stat::Parts)
            stat.*part += (next.*part - stat.*part) / upgradeCountToLevel * steps;
        return stat;
    }

    // The largest value that each stat reaches in a catalogue.
    template <class Stat, class Model>
    static Stat Largest(const std::vector<Model>& catalogue)
    {
        Stat largest;
        for (const Model& model : catalogue)
            for (const Stat& stat : model.upgradeStats)
                for (int Stat::* part : Stat::Parts)
                    largest.*part = std::max(largest.*part, stat.*part);
        return largest;
    }

    std::array<int, MaxLevel> upgradePriceList{};  // by the level being left

private:
    std::map<std::string, int> firstUpgradeCosts;  // by name
};

}  // namespace varnock::combat
