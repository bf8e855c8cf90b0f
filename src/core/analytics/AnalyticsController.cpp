/*
 * Forwards game events to the analytics SDK, building the names of design events from parts joined
 * by colons. Most calls go straight through and keep no state here. Main progression events pass a
 * check of the current level type first, and resource flows go out in two forms. Attribution
 * events take another route, through the SDK's bridge, and do not appear among the design events.
 */
#include "core/analytics/AnalyticsController.h"

#include "core/state/GlobalBinder.h"
#include "core/state/Progress.h"
#include "sdk/PelkPlinth.h"
#include "sdk/analytics/Analytics.h"

namespace varnock::core {

using sdk::Analytics;

void AnalyticsController::GameplayStarted()
{
    Analytics::GameplayStarted();
}

void AnalyticsController::LevelStarted(int missionIndex)
{
    Analytics::LevelStarted(missionIndex);
}

void AnalyticsController::LevelCompleted()
{
    Analytics::LevelCompleted();
}

void AnalyticsController::LevelFailed()
{
    Analytics::LevelFailed("");
}

void AnalyticsController::BountyStarted(int configIndex)
{
    // Sent directly, because TrackDesignEventMainProgression would drop it while a bounty level is
    // the current one.
    Analytics::DesignEvent(fmt::format("Bounty:Started:{}", configIndex));
}

void AnalyticsController::BountyCompleted(int configIndex)
{
    Analytics::DesignEvent(fmt::format("Bounty:Completed:{}", configIndex));
}

void AnalyticsController::BaseDefenseStarted(int attemptIndex, int wave)
{
    // Attempt 3 at wave 1 gives "BaseDefense:Started:3:1". The order of the parts is the same for
    // all three outcomes, so they can be compared.
    Analytics::DesignEvent(fmt::format("BaseDefense:Started:{}:{}", attemptIndex, wave));
}

void AnalyticsController::BaseDefenseCompleted(int attemptIndex, int wave)
{
    Analytics::DesignEvent(fmt::format("BaseDefense:Completed:{}:{}", attemptIndex, wave));
}

void AnalyticsController::BaseDefenseFailed(int attemptIndex, int wave)
{
    Analytics::DesignEvent(fmt::format("BaseDefense:Failed:{}:{}", attemptIndex, wave));
}

void AnalyticsController::TrackDesignEvent(std::string eventName, float eventValue)
{
    Analytics::DesignEvent(std::move(eventName), {.score = eventValue});
}

void AnalyticsController::TrackDesignEventMainProgression(std::string eventName, float eventValue)
{
    // The level type is read at the time of the call, so an event about a level must be sent while
    // that level is still the current one.
    if (GlobalBinder::Instance().currentLevelType == LevelType::Default)
        TrackDesignEvent(std::move(eventName), eventValue);
}

void AnalyticsController::TrackResourceEvent(ResourceFlowType flowType, const std::string& currency, int amount,
                                             const std::string& itemType, const std::string& itemId)
{
    Analytics::ResourceFlowEvent(flowType, currency, amount, 0, itemType, itemId, sdk::ResourceFlowReason::Other);
    // The second form adds the number of completed levels to the name, which the resource event
    // does not carry, and passes the amount as the score. The currency appears in the first form
    // alone.
    TrackDesignEvent(fmt::format("Resource:{}:{}:{}:{}", ToName(flowType), itemType, itemId,
                                 Progress::Instance().completedLevelCount.Get()),
                     amount);
}

void AnalyticsController::TrackAttributionEvent(const std::string& key)
{
    sdk::PelkPlinth::Bridge().TrackAttributionEvent(key);
}

void AnalyticsController::OperationMoneyChaseDesignEvent(const std::string& value)
{
    // The prefix keeps this event's names apart from those of the other timed events; the caller
    // supplies the rest of the name.
    Analytics::DesignEvent("MC:" + value);
}

void AnalyticsController::ChainRewards3StepDesignEvent(const std::string& value)
{
    Analytics::DesignEvent("CR3:" + value);
}

void AnalyticsController::ChainRewards6StepDesignEvent(const std::string& value)
{
    Analytics::DesignEvent("CR6:" + value);
}

}  // namespace varnock::core
