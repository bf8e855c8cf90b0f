#pragma once

#include "engine/base/Json.h"
#include "engine/runtime/Routine.h"

namespace varnock::core {

// Tells the publisher's attribution service of each milestone, once for each installation. The targets are
// content/tables/milestones.json; how far they have been reported is kept in Milestones.
class MetricCalculateSystem : public Service<MetricCalculateSystem> {
public:
    MetricCalculateSystem();

    // Reports the days since the first start, and begins to watch everything else.
    void Init();

private:
    // Each list ascends.
    struct Targets {
        std::vector<int> retentionTargets;        // days
        std::vector<int> sessionDurationTargets;  // minutes in one run
        std::vector<int> rewardedTargets;
        std::vector<int> interstitialTargets;
        std::vector<int> levelCompleteTargets;
        std::vector<int> bountyCompleteTargets;
        std::vector<int> doubleCashTargets;
        std::map<int, std::vector<int>> agentTrackTargets;  // levels, by agent index

        void Members(json::Fields& field);
    };

    Routine CountMinutes();
    void OnInterstitialWatchCountChanged(int count);
    void OnAgentUpgrade();
    void OnWeaponPurchase(int index);

    const Targets& targets;
};

}  // namespace varnock::core
