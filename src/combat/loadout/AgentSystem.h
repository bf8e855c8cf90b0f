#pragma once

#include "combat/loadout/AgentModel.h"
#include "combat/loadout/UpgradeRule.h"
#include "core/state/Wallet.h"

namespace varnock::combat {

// The agent catalogue and the rules for the player's agents, which are kept in core::Loadout. Every change of them is
// saved at once. It never takes payment: whoever sells does that.
class AgentSystem : public Service<AgentSystem> {
public:
    AgentSystem();

    void LoadRemoteConfig();

    // The catalogue. An agent index is a position in it.
    std::vector<AgentModel> agentModels;
    const AgentModel& CurrentAgent() const;

    // Agents can be bought and upgraded from this mission on, or as soon as the player owns a second one.
    SharedVariable<int> agentStartLevelIndex;
    bool IsActive() const;

    // Owning and playing.
    std::optional<AgentInfo> GetAgentInfo(int index) const;
    bool IsAgentExist(int index) const { return GetAgentInfo(index).has_value(); }
    bool CanPurchaseAgent(int index) const;
    void AddAgent(int index);
    // AddAgent, reported as a purchase.
    void BuyAgent(int index);
    // The last owned agent takes the place of the current one. The only agent stays.
    void RemoveAgent(int index);
    // The slot is Loadout::currentAgentIndex or that of a support agent.
    void EquipAgent(SharedVariable<int>& slot, int index);

    // Stats and upgrades. An agent that is not owned counts as one of level 0.
    AgentStat GetStats(int index, bool isNextStep) const;
    // The current agent's stats (zeros for -1), and those of the target or, when they are the same, of its next
    // upgrade.
    std::pair<AgentStat, AgentStat> GetCompareData(int current, int target) const;
    AgentStat GetMaxValues() const;  // the full scale of the stat bars
    bool IsNextLevelExist(int index) const;
    bool IsMaxLevel(int index) const;
    core::CurrencyType UpgradeCurrency() const;
    int GetUpgradePrice(int index) const;
    bool CanPurchaseUpgrade(int index) const;
    bool IsUpgradeAvailable(int index) const;  // owned, and CanPurchaseUpgrade
    void Upgrade(int index);
    Signal<> onUpgrade;
    UpgradeRule upgradeRule;

private:
    AgentInfo InfoOrNew(int index) const { return GetAgentInfo(index).value_or(AgentInfo{index}); }
};

}  // namespace varnock::combat
