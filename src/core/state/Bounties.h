#pragma once

#include "engine/base/Json.h"
#include "engine/runtime/Shared.h"

namespace varnock::core {

struct BountyData {
    int id = 0;
    int configIndex = 0;
    bool completed = false;  // won, and waiting to be claimed

    void Members(json::Fields& field) { field("id", id)("configIndex", configIndex)("completed", completed); }
    bool operator==(const BountyData&) const = default;
};

// The saved state of the bounty board. Whoever changes it calls DataManager::SaveBountyData.
struct Bounties : Service<Bounties> {
    SharedList<BountyData> availableBounties;
    DateTime nextBountyGenerateTime;
    SharedVariable<int> currentBountyID{0};
    SharedVariable<int> bountyProgressionLevel{0};
    SharedVariable<int> bountyProgressionStep{0};

    // True while that tutorial is still to be shown.
    SharedVariable<bool> bountyOnboarding{true};
    SharedVariable<bool> bountyClaimOnboarding{true};
};

}  // namespace varnock::core
