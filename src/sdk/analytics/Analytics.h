#pragma once

#include "engine/base/Signal.h"
#include "sdk/analytics/AnalyticsDatabase.h"
#include "sdk/analytics/AnalyticsEvent.h"
#include "sdk/logging/Logger.h"

namespace varnock::sdk {

// The one path by which a record reaches the analytics services.
class AnalyticsEventTracker : public Service<AnalyticsEventTracker> {
public:
    // Any thread may track; the record is delivered on the main thread.
    static EventId TrackEvent(AnalyticsEvent event);

    // The services listen here.
    Signal<const AnalyticsEvent&> onDelivery;
    // Raised for each record after every service has had it.
    Signal<const AnalyticsEvent&> eventTracked;

private:
    void Deliver(const AnalyticsEvent& event);
};

// Records analytics events, at any time in the run: the services keep what comes before they have started.
//
//     Analytics::DesignEvent("InGame:Headshot", {.score = 3});
class Analytics : public Service<Analytics> {
public:
    Analytics();

    // The name is a colon-separated path and is sent as it is.
    static EventId DesignEvent(std::string eventName, const DesignDimensions& dimensions = {});
    // The name and the keys are sent in underscore case. Throws when two keys become equal.
    static EventId CustomEvent(std::string_view eventName, const EventData& parameters = {});

    // A negative amount is logged, and nothing is tracked.
    static std::optional<EventId> ResourceFlowEvent(ResourceFlowType flowType, std::string currency, float flowAmount,
                                                    float finalAmount, std::string itemType, std::string itemId,
                                                    ResourceFlowReason flowReason,
                                                    std::optional<EventId> triggeringEvent = {}, EventData extra = {});
    static EventId ItemObtained(std::string itemId, int level, ResourceFlowReason reason);
    static EventId ItemConsumed(std::string itemId, int level, ResourceFlowReason reason);

    // Failure and completion are of the level that was started last. The percentage runs from 0 to 1.
    static EventId LevelStarted(int levelId, EventData extra = {});
    static EventId LevelFailed(std::string reason, std::optional<float> percentCompleted = {}, EventData extra = {});
    static EventId LevelCompleted(EventData extra = {});

    static EventId GameplayStarted(EventData extra = {});
    static EventId RewardedAdSuggested(std::string placementName, EventData extra = {});

    static int CurrentLevelId() { return Database().levelHistory.currentLevelId; }
    static std::map<std::string, std::string> GetUserProperties() { return Database().userProperties; }
    // No impression ids are stored, so there never is one.
    static std::optional<std::string> GetCurrentImpressionIdFor(std::string_view /*placementId*/) { return {}; }

    // This installation's unpaused seconds of real time.
    static double GameplayClock() { return Database().totalGameplaySeconds; }
    static std::int64_t TotalGameplaySeconds() { return static_cast<std::int64_t>(GameplayClock()); }

    static AnalyticsDatabase& Database() { return Instance().database; }

private:
    AnalyticsDatabase database = AnalyticsDatabase::Load();
    Logger logger = LoggerFactory::Create("DedoVuzed.PelkPlinth.Analytics");
};

}  // namespace varnock::sdk
