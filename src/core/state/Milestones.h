#pragma once

#include "engine/base/DateTime.h"
#include "engine/runtime/Shared.h"

namespace varnock::core {

// Counters of the whole installation, and for each the position of the next target that analytics has to hear of.
struct Milestones : Service<Milestones> {
    DateTime createTime;  // the first start

    SharedVariable<int> rewardedWatchCount{0};
    SharedVariable<int> interstitialWatchCount{0};
    SharedVariable<int> doubleCashClaimCount{0};
    SharedEvent<> doubleCashClaimEvent;  // raised after the count has grown

    SharedVariable<int> retentionTargetIndex{0};
    SharedVariable<int> rewardedTargetIndex{0};
    SharedVariable<int> interstitialTargetIndex{0};
    SharedVariable<int> interstitialLevelTargetIndex{0};
    SharedVariable<int> sessionDurationTargetIndex{0};
    SharedVariable<int> completedLevelTargetIndex{0};
    SharedVariable<int> completedBountyTargetIndex{0};
    SharedVariable<int> doubleCashTargetIndex{0};
};

}  // namespace varnock::core
