/*
 * Passes tracked events on to the analytics services and named events to the attribution services,
 * leaving out those that the sampling configurations discard. Analytics events go out as they are
 * delivered, while attribution events queue until OpenAttribution replays them. A completed level
 * feeds both sides, since Deliver also turns it into an attribution counter.
 */
#include "sdk/startup/PelkBridgeServices.h"

#include "engine/runtime/Application.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/PelkAnalyticsAdapter.h"
#include "sdk/config/Config.h"

namespace varnock::sdk {

PelkBridgeServices::PelkBridgeServices()
{
    using Items = VendorAnalyticsAdapter::Items;
    const auto vendor = [](const char* name, Items items) {
        return std::make_shared<VendorAnalyticsAdapter>(std::make_shared<platform::RecordingAnalytics>(name), items);
    };
    analytics = {std::make_shared<PelkAnalyticsAdapter>(Application::Options().analyticsUrl),
                 vendor("Gameplay analytics", Items::AsResourceEvents),
                 vendor("Audience analytics", Items::AsDesignEvents)};
    attribution = {std::make_shared<platform::RecordingAttribution>("Attribution")};
    // Connected last, because Deliver goes through the lists filled above.
    AnalyticsEventTracker::Instance().onDelivery.Connect(*this, &PelkBridgeServices::Deliver);
}

// The pointers do not own the services; they stay valid as long as the two lists hold them.
std::vector<platform::Vendor*> PelkBridgeServices::All() const
{
    std::vector<platform::Vendor*> all;
    for (const auto& service : analytics)
        all.push_back(service.get());
    for (const auto& service : attribution)
        all.push_back(service.get());
    return all;
}

void PelkBridgeServices::TrackAttributionEvent(const std::string& name,
                                               const platform::AttributionParameters& parameters)
{
    // A waiting event is not yet checked against the discard list. That happens on replay, with
    // the configuration in force then.
    if (!attributionOpen) {
        waitingAttribution.emplace_back(name, parameters);
    } else if (!Config::GetOrDefault<AttributionSamplingConfig>().discardedEvents.contains(name)) {
        for (const auto& service : attribution)
            service->TrackEvent(name, parameters);
    }
}

void PelkBridgeServices::IncrementAttributionCounter(const std::string& name)
{
    // The count goes up before it is sent: a stored 4 becomes 5 and the event carries "5". It also
    // goes up when the event then waits or is discarded.
    TrackAttributionEvent(name, {{"count", std::to_string(++Analytics::Database().attributionCounters[name])}});
}

void PelkBridgeServices::OpenAttribution()
{
    // Must be set before the replay, or TrackAttributionEvent would queue the events again. The
    // exchange empties the queue, so a second call replays nothing.
    attributionOpen = true;
    for (const auto& [name, parameters] : std::exchange(waitingAttribution, {}))
        TrackAttributionEvent(name, parameters);
}

void PelkBridgeServices::Deliver(const AnalyticsEvent& event)
{
    // Counted before the analytics discard list is read, so discarding level_completed there does
    // not stop the attribution counter.
    if (event.eventCategory == EventCategory::progression_event && event.eventName == "level_completed")
        IncrementAttributionCounter("count_level_completed");
    if (Config::GetOrDefault<AnalyticsSamplingConfig>().discardedEvents.contains(event.eventName))
        return;
    for (const auto& service : analytics)
        service->TrackEvent(event);
}

}  // namespace varnock::sdk
