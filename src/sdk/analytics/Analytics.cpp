/*
 * Builds analytics events and hands them to whoever listens for deliveries. Most functions gather
 * properties, some with a second form for vendors, and pass through Track to TrackEvent, which
 * sees to it that listeners are called on the main thread. Level events also read and change a
 * saved history, so their order matters: a start names the level that later failures and
 * completions refer to. Gameplay time is summed up frame by frame and dates the entries of that
 * history.
 */
#include "sdk/analytics/Analytics.h"

#include "ads/facade/AdsAnalytics.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Async.h"
#include "engine/runtime/Time.h"

namespace varnock::sdk {

namespace {

using enum EventCategory;

EventId Track(EventCategory category, std::string name, EventData properties, EventData extra = {},
              std::optional<AnalyticsEventValue> vendorFormat = {})
{
    return AnalyticsEventTracker::TrackEvent(
        {category, std::move(name), std::move(properties), std::move(extra), std::move(vendorFormat)});
}

EventId TrackItem(std::string name, std::string itemId, int level, ResourceFlowReason reason)
{
    return Track(item_event, std::move(name), {{"item_id", itemId}, {"level", level}, {"reason", ToName(reason)}});
}

EventValue FlowReference(ResourceFlowReason reason, const std::optional<EventId>& trigger)
{
    using enum ResourceFlowReason;
    if (reason == InAppPurchase || reason == Obsolete)
        return "";
    if (reason == RewardedVideoAd || reason == InterstitialAd)
        return ads::AdsAnalytics::Instance().LastInterstitialPlacementNameAttempt();
    // A trigger counts only for these two reasons and is ignored for the rest. Without one, Other
    // refers to the word "Other", and Progression gets a default value.
    if (trigger && (reason == Progression || reason == Other))
        return trigger->id;
    return reason == Other ? EventValue("Other") : EventValue();
}

}  // namespace

EventId AnalyticsEventTracker::TrackEvent(AnalyticsEvent event)
{
    AnalyticsEventTracker& tracker = Instance();
    // On the main thread the listeners run before this returns. From a worker, a copy is posted,
    // because the parameter is gone by the time it is delivered.
    if (Workers::OnMainThread())
        tracker.Deliver(event);
    else
        Workers::Post(tracker, [&tracker, event] { tracker.Deliver(event); });
    // The id is valid even if the delivery is still to come, so a caller can pass it on as the
    // trigger of another event.
    return event.eventId;
}

void AnalyticsEventTracker::Deliver(const AnalyticsEvent& event)
{
    // The handlers of onDelivery run before those of eventTracked.
    onDelivery.Raise(event);
    eventTracked.Raise(event);
}

Analytics::Analytics()
{
    // The time is only added in memory; it reaches the disk with the next save, on leaving or at a
    // level event.
    Frame::Instance().onBegin.Connect(*this, [this] { database.totalGameplaySeconds += Time::RealDelta(); });
    Application::Instance().onLeaving.Connect(*this, [this] { database.Save(); });
}

EventId Analytics::DesignEvent(std::string eventName, const DesignDimensions& dimensions)
{
    EventData data;
    // Copies the name before it is moved into the event below. Without a score the vendor value is
    // 0, while the properties simply lack a score.
    AnalyticsEventValue vendorFormat{eventName, dimensions.score.value_or(0)};
    const std::array keys{dimensions.key1, dimensions.key2, dimensions.key3, dimensions.key4, dimensions.key5};
    // Empty keys are skipped but the numbering stays: "Shop" with key1 "Open" and key3 "Gems"
    // gives the properties key1 and key3 and the vendor name "Shop:Open:Gems".
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].empty())
            continue;
        data[fmt::format("key{}", i + 1)] = keys[i];
        vendorFormat.name += ":" + keys[i];
    }
    if (dimensions.score)
        data["score"] = *dimensions.score;
    return Track(design_event, std::move(eventName), std::move(data), {}, std::move(vendorFormat));
}

EventId Analytics::CustomEvent(std::string_view eventName, const EventData& parameters)
{
    EventData data;
    // Two different keys can become one when converted, such as levelId and level_id. That throws
    // before anything is tracked, where emplace alone would silently drop the second value.
    for (const auto& [key, value] : parameters)
        if (!data.emplace(ToUnderscoreCase(key), value).second)
            throw std::invalid_argument(fmt::format("{} has the key {} twice", eventName, ToUnderscoreCase(key)));
    return Track(custom_event, ToUnderscoreCase(eventName), std::move(data));
}

std::optional<EventId> Analytics::ResourceFlowEvent(ResourceFlowType flowType, std::string currency, float flowAmount,
                                                    float finalAmount, std::string itemType, std::string itemId,
                                                    ResourceFlowReason flowReason,
                                                    std::optional<EventId> triggeringEvent, EventData extra)
{
    // The direction lies in flowType, so the amount carries no sign. Zero passes; a negative
    // amount is logged, and the nullopt tells the caller that no event was sent.
    if (flowAmount < 0) {
        Instance().logger.LogError("flowAmount cannot be negative. If you want to track subtraction transaction, "
                                   "please use ResourceFlowType.Sink with absolute flowAmount.");
        return std::nullopt;
    }
    EventData data{{"currency", currency},          {"final_amount", finalAmount},
                   {"flow_type", ToName(flowType)}, {"flow_reason", ToName(flowReason)},
                   {"flow_amount", flowAmount},     {"reference", FlowReference(flowReason, triggeringEvent)},
                   {"item_type", itemType},         {"item_id", itemId}};
    return Track(resource_event, "resource_flow", std::move(data), std::move(extra));
}

EventId Analytics::ItemObtained(std::string itemId, int level, ResourceFlowReason reason)
{
    return TrackItem("item_obtained", std::move(itemId), level, reason);
}

EventId Analytics::ItemConsumed(std::string itemId, int level, ResourceFlowReason reason)
{
    return TrackItem("item_consumed", std::move(itemId), level, reason);
}

EventId Analytics::LevelStarted(int levelId, EventData extra)
{
    LevelHistory& history = Database().levelHistory;
    // LevelFailed and LevelCompleted take no level of their own and use this one.
    history.currentLevelId = levelId;
    LevelAnalytics& level = history.GetOrCreateLevel(levelId);
    // Counts the tries since the last win: two failures and a win are attempts 1, 2 and 3, and the
    // next start is 1 again. A try that is abandoned without a result counts as well.
    level.attempts = level.lastTryWins ? 1 : level.attempts + 1;
    level.lastTryWins = false;
    level.startedAt = TotalGameplaySeconds();
    Database().Save();
    return Track(progression_event, "level_started", {{"level_id", levelId}}, std::move(extra));
}

EventId Analytics::LevelFailed(std::string reason, std::optional<float> percentCompleted, EventData extra)
{
    // A value outside the range is only logged; the event still goes out with the number as given.
    if (percentCompleted && (*percentCompleted < 0 || *percentCompleted > 1))
        Instance().logger.LogError("percentCompleted value is out of range (0-1). Please correct this value.");
    return Track(
        progression_event, "level_failed",
        {{"level_id", CurrentLevelId()}, {"reason", reason}, {"percent_completed", ValueOrNull(percentCompleted)}},
        std::move(extra));
}

EventId Analytics::LevelCompleted(EventData extra)
{
    const int levelId = CurrentLevelId();
    // This id is returned in both cases, also when a first completion sends a second event.
    const EventId id = Track(progression_event, "level_completed", {{"level_id", levelId}}, std::move(extra));

    LevelAnalytics& level = Database().levelHistory.GetOrCreateLevel(levelId);
    level.lastTryWins = true;
    // A repeated win leaves the first completion time alone. The first win sets previousWins to 0,
    // the second makes it 1 and the third 2.
    if (level.completedAt) {
        ++level.previousWins;
        Database().Save();
        return id;
    }
    level.previousWins = 0;
    level.completedAt = TotalGameplaySeconds();
    // A level completed without a recorded start has 0 attempts, and is reported with 1.
    level.attempts = std::max(level.attempts, 1);
    Database().Save();
    Track(progression_event, "level_first_completion",
          {{"level_id", levelId}, {"level_duration", level.Duration()}, {"attempts", level.attempts}});
    return id;
}

EventId Analytics::GameplayStarted(EventData extra)
{
    const std::int64_t seconds = TotalGameplaySeconds();
    // The property keeps the whole number, while the vendor value is a float, which holds each
    // whole second exactly only up to 16777216.
    return Track(session_event, "gameplay_started", {{"total_gameplay_seconds", seconds}}, std::move(extra),
                 AnalyticsEventValue{"GamePlay_Started", static_cast<float>(seconds)});
}

EventId Analytics::RewardedAdSuggested(std::string placementName, EventData extra)
{
    EventData data{{"placement_name", placementName},
                   {"ad_type", "rewarded_video"},
                   {"impression_id", EventValue()},
                   {"rewarded_ad_name", placementName},
                   {"level_id", CurrentLevelId()}};
    // For the placement "shop" on level 12 the vendor name is "Rewarded:Suggested:shop:12".
    return Track(ad_event, "rewarded_ad_suggested", std::move(data), std::move(extra),
                 AnalyticsEventValue{fmt::format("Rewarded:Suggested:{}:{}", placementName, CurrentLevelId())});
}

}  // namespace varnock::sdk
