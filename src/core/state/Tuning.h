#pragma once

#include "engine/base/Json.h"
#include "engine/runtime/Shared.h"

namespace varnock::core {

struct CoverTimeData {
    struct LevelData {
        int Level = 0;  // a mission index
        float CoverTime = 0;

        void Members(json::Fields& field) { field("Level", Level)("CoverTime", CoverTime); }
        void Validate() const { json::Require(CoverTime > 0, "CoverTime is not above 0"); }
    };

    std::vector<LevelData> CoverTimeList;

    void Members(json::Fields& field) { field("CoverTimeList", CoverTimeList); }
};

// The remote values that AbTestSystem hands to the game ahead of use. They may change once more in a run, when the
// remote configuration comes late.
struct Tuning : Service<Tuning> {
    // Advertising.
    SharedVariable<int> interstitialStartLevel{0};
    SharedVariable<int> interstitialInterval{0};  // seconds
    SharedVariable<float> rewardedSkipDelay{0};   // seconds until a video's "no thanks" shows
    SharedVariable<bool> highValueAdsActive{false};
    SharedVariable<int> cashMultiplierType{0};
    SharedVariable<int> reviveKitReward{0};

    // Upgrades.
    SharedVariable<bool> enableNewUpgradeSystem{true};  // a level is bought in several steps
    SharedVariable<bool> isUpgradeRVEnabled{false};
    SharedVariable<float> weaponCostMultiplier{1};
    SharedVariable<int> weaponUpgradePriceIncrement{0};
    SharedVariable<int> agentUpgradePriceIncrement{0};
    SharedVariable<int> bringPlayerToUpgradeAWeapon{0};
    SharedVariable<int> bringPlayerToUpgradeAgent{0};

    // The fight.
    SharedVariable<bool> isPerkSystemEnabled{false};
    SharedVariable<float> headshotMultiplier{2};
    SharedVariable<int> sniperEnemyDamage{0};
    SharedVariable<bool> specialTargetEasier{false};
    SharedVariable<float> specialTargetSlowMultiplier{1};
    CoverTimeData CoverTimeValue;

    // What a campaign level pays at most.
    SharedVariable<int> levelCompleteReward{0};
    SharedVariable<int> maxHeadshotBonus{0};
    SharedVariable<int> maxHealthBonus{0};
    SharedVariable<int> maxAccuracyBonus{0};
    SharedVariable<int> gemBonus{0};

    // The menus.
    SharedVariable<bool> isPlayerPathEnabled{false};
    SharedVariable<int> firstRatingPopupLevel{0};
    SharedVariable<int> ratingNextLevelDelay{0};
    SharedVariable<bool> localizationEnabled{true};
};

}  // namespace varnock::core
