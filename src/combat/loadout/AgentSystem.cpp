/*
 * Builds the agent catalogue from content files, lets the remote configuration overwrite prices
 * and the unlock level, and answers what the player owns, can afford and can upgrade. Ownership
 * and levels live in the shared Loadout and are tied to the catalogue by index, while remote rows
 * are tied to it by name. A change goes into Loadout first and is then saved through DataManager,
 * with missions and listeners told along the way.
 */
#include "combat/loadout/AgentSystem.h"

#include "core/analytics/AnalyticsController.h"
#include "core/remote/DVR.h"
#include "core/save/DataManager.h"
#include "core/state/Progress.h"
#include "engine/base/Content.h"
#include "meta/missions/InfiniteMissions_Manager.h"
#include "sdk/analytics/Analytics.h"

namespace varnock::combat {

using core::DataManager;
using core::Loadout;
namespace DVR = core::DVR;

namespace {

// Added to the largest value of each stat, so that even the best agent leaves some of its bar
// empty: a largest health of 90 gives a scale of 100.
constexpr int StatBarHeadroom = 10;

struct AgentRemoteData {
    struct PriceData {
        std::string AgentName;
        int GemPrice = 0;

        void Members(json::Fields& field) { field("AgentName", AgentName)("GemPrice", GemPrice); }
        // A negative price would pass every comparison with the wallet.
        void Validate() const { json::Require(GemPrice >= 0, "GemPrice is negative"); }
    };
    json::Rows<PriceData> AgentPriceList;

    void Members(json::Fields& field) { field.Required("AgentPriceList", AgentPriceList); }
};

}  // namespace

// The save is loaded before a late configuration is applied, and already asks when agents unlock.
AgentSystem::AgentSystem() : agentStartLevelIndex(DVR::AgentUnlockLevel.builtIn)
{
    // A file that does not load still takes its place as an empty entry. Skipping it would shift
    // the index of each later agent, and the player's agents are known by index.
    for (const std::string& path : Content::List("tables/agents"))
        agentModels.push_back(Content::Load<AgentModel>(path).value_or(AgentModel{}));
}

void AgentSystem::LoadRemoteConfig()
{
    // Agents without a row keep the price from their file, and a row with an unknown name is
    // logged and passed over.
    for (const auto& row : DVR::AgentPrice.Parse<AgentRemoteData>().AgentPriceList) {
        if (auto* model = FindIf(agentModels, [&](const AgentModel& agent) { return agent.name == row.AgentName; }))
            model->price = row.GemPrice;
        else
            Log::Error("Missing agent model remote key {}", row.AgentName);
    }
    upgradeRule.LoadPrices(DVR::AgentUpgradePrice, DVR::AgentUpgradePriceList);
    agentStartLevelIndex.Set(DVR::AgentUnlockLevel);
}

const AgentModel& AgentSystem::CurrentAgent() const
{
    return agentModels.at(Loadout::Instance().currentAgentIndex);
}

bool AgentSystem::IsActive() const
{
    // Owning a second agent keeps the feature open even if the configuration later moves the
    // unlock level beyond the player's progress.
    return core::Progress::Instance().currentMissionIndex >= agentStartLevelIndex ||
           Count(Loadout::Instance().availableAgents) > 1;
}

std::optional<AgentInfo> AgentSystem::GetAgentInfo(int index) const
{
    const auto* owned = FindOwned(Loadout::Instance().availableAgents.Items(), index);
    // Hands out a copy, so changing the result does not change the player's agent.
    return owned ? std::optional(*owned) : std::nullopt;
}

bool AgentSystem::CanPurchaseAgent(int index) const
{
    return IsActive() && !IsAgentExist(index) && core::Wallet::Instance().diamond >= agentModels.at(index).price;
}

void AgentSystem::AddAgent(int index)
{
    if (!HasIndex(agentModels, index)) {
        Log::Error("There is no agent {}", index);
        return;
    }
    // Adding again would bring in a second entry for the same agent, without the upgrades of the
    // first.
    if (IsAgentExist(index))
        return;
    Loadout::Instance().availableAgents.Add({index});
    DataManager::Instance().SaveAgentData(true);
}

void AgentSystem::BuyAgent(int index)
{
    // The lookup comes first, so an index outside the catalogue throws before anything is added or
    // reported.
    const AgentModel& model = agentModels.at(index);
    AddAgent(index);
    core::AnalyticsController::TrackResourceEvent(core::ResourceFlowType::Sink, "hard", model.price, "diamond",
                                                  "agent_buy");
    sdk::Analytics::DesignEvent("Agents:Unlocked:Unlocked_" + model.NameWithoutSpaces());
    meta::InfiniteMissions_Manager::Instance().UpdateMissionProgress("UnlockAgent");
}

void AgentSystem::RemoveAgent(int index)
{
    auto& loadout = Loadout::Instance();
    const auto agent = GetAgentInfo(index);
    // Keeping the last agent also guarantees that the list is not empty when a replacement is
    // taken from its end.
    if (!agent || Count(loadout.availableAgents) == 1)
        return;
    // Removed before the replacement is chosen; otherwise the last entry could be the very agent
    // that leaves.
    loadout.availableAgents.Remove(*agent);
    if (loadout.currentAgentIndex == index)
        loadout.currentAgentIndex.Set(loadout.availableAgents.Items().back().index);
    DataManager::Instance().SaveAgentData(true);
}

void AgentSystem::EquipAgent(SharedVariable<int>& slot, int index)
{
    slot.Set(index);
    DataManager::Instance().SaveAgentData(true);
}

AgentStat AgentSystem::GetStats(int index, bool isNextStep) const
{
    return UpgradeRule::Stats(agentModels.at(index).upgradeStats, InfoOrNew(index), isNextStep);
}

std::pair<AgentStat, AgentStat> AgentSystem::GetCompareData(int current, int target) const
{
    // With the same agent on both sides at level 1, the pair holds the stats of levels 1 and 2. On
    // the last level both halves are equal.
    return {current == -1 ? AgentStat{} : GetStats(current, false),
            GetStats(target, target == current && IsNextLevelExist(current))};
}

AgentStat AgentSystem::GetMaxValues() const
{
    auto scale = UpgradeRule::Largest<AgentStat>(agentModels);
    for (auto part : AgentStat::Parts)
        scale.*part += StatBarHeadroom;
    return scale;
}

bool AgentSystem::IsNextLevelExist(int index) const
{
    // With six entries, levels 0 to 4 have a next one and level 5 has none. An entry that failed
    // to load has no stats, and so no next level.
    return InfoOrNew(index).level < Count(agentModels.at(index).upgradeStats) - 1;
}

bool AgentSystem::IsMaxLevel(int index) const
{
    return UpgradeRule::IsMaxLevel(InfoOrNew(index));
}

core::CurrencyType AgentSystem::UpgradeCurrency() const
{
    return DVR::AgentsUpgradeWithGems ? core::CurrencyType::Diamond : core::CurrencyType::Gold;
}

int AgentSystem::GetUpgradePrice(int index) const
{
    return upgradeRule.Price(InfoOrNew(index), agentModels.at(index).name,
                             core::Tuning::Instance().agentUpgradePriceIncrement);
}

bool AgentSystem::CanPurchaseUpgrade(int index) const
{
    // Ownership is not asked here: an agent not yet owned is judged by its first upgrade. The
    // level is checked before the price, so no price is looked up past the top level.
    return IsActive() && !IsMaxLevel(index) && core::Wallet::Instance().Of(UpgradeCurrency()) >= GetUpgradePrice(index);
}

bool AgentSystem::IsUpgradeAvailable(int index) const
{
    return IsAgentExist(index) && IsNextLevelExist(index) && CanPurchaseUpgrade(index);
}

void AgentSystem::Upgrade(int index)
{
    // When the rule refuses, nothing is counted, announced or saved. After this line the new level
    // is in Loadout, so listeners to onUpgrade already read it.
    if (!UpgradeRule::Upgrade(Loadout::Instance().availableAgents, index))
        return;
    meta::InfiniteMissions_Manager::Instance().UpdateMissionProgress("UpgradeAgents");
    onUpgrade.Raise();
    // The membership's agent is also tracked apart from the ordinary save.
    if (index == core::Membership::agentIndex)
        DataManager::Instance().TrackPersistentAgents({index});
    DataManager::Instance().SaveAgentData(true);
}

}  // namespace varnock::combat
