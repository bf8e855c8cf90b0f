#pragma once

#include "engine/base/Service.h"
#include "engine/runtime/Shared.h"

namespace varnock::core {

// The player's shots and hits in the level being played. The guns count them.
class AccuracyCalculator : public Service<AccuracyCalculator> {
public:
    // From then on every new level starts the counts at 0.
    void Init();
    // At the end of a level: reports each weapon type's share of hits, and adds the counts to the totals.
    void CalculateAccuracy();

    SharedVariable<int> pistolFireCount;
    SharedVariable<int> pistolHitCount;
    SharedVariable<int> sniperFireCount;
    SharedVariable<int> sniperHitCount;
    SharedVariable<int> totalFireCount;
    SharedVariable<int> totalHitCount;

private:
    void OnLevelCreated();
};

}  // namespace varnock::core
