#pragma once

#include "platform/Vendors.h"

namespace varnock::core {

using platform::ResourceFlowType;

// Turns what happens in the game into the SDK's analytics events.
struct AnalyticsController {
    static void GameplayStarted();

    // Campaign levels. The SDK completes or fails the level that was started last.
    static void LevelStarted(int missionIndex);
    static void LevelCompleted();
    static void LevelFailed();

    static void BountyStarted(int configIndex);
    static void BountyCompleted(int configIndex);
    // Waves count from 1.
    static void BaseDefenseStarted(int attemptIndex, int wave);
    static void BaseDefenseCompleted(int attemptIndex, int wave);
    static void BaseDefenseFailed(int attemptIndex, int wave);

    static void TrackDesignEvent(std::string eventName, float eventValue = 0);
    // Sends nothing during a bounty, base-defense or metro level.
    static void TrackDesignEventMainProgression(std::string eventName, float eventValue = 0);
    // The currency is "soft" or "hard". The flow is also sent as a design event.
    static void TrackResourceEvent(ResourceFlowType flowType, const std::string& currency, int amount,
                                   const std::string& itemType, const std::string& itemId);
    static void TrackAttributionEvent(const std::string& key);

    // Design events under the prefix of each timed event.
    static void OperationMoneyChaseDesignEvent(const std::string& value);
    static void ChainRewards3StepDesignEvent(const std::string& value);
    static void ChainRewards6StepDesignEvent(const std::string& value);
};

}  // namespace varnock::core
