/*
 * Queues records until the vendor reports that it is ready, then passes them on in the order they
 * came.
 */
#include "sdk/analytics/AnalyticsService.h"

namespace varnock::sdk {

void VendorAnalyticsAdapter::Initialize(std::function<void()> onReady)
{
    vendor->Initialize([this, onReady] {
        // Set before the loop, or TrackEvent would put the waiting records back in the queue.
        started = true;
        for (const AnalyticsEvent& event : std::exchange(waiting, {}))
            TrackEvent(event);
        onReady();
    });
}

void VendorAnalyticsAdapter::TrackEvent(const AnalyticsEvent& event)
{
    if (!started) {
        waiting.push_back(event);
    } else if (event.eventCategory == EventCategory::item_event && items == Items::AsResourceEvents) {
        // An item event with a name other than "item_obtained" counts as a sink.
        const auto flow = event.eventName == "item_obtained" ? ResourceFlowType::Source : ResourceFlowType::Sink;
        vendor->TrackResourceEvent(flow, "item", 1, event.Property<std::string>("reason"),
                                   event.Property<std::string>("item_id"));
    } else {
        event.TrackThroughIAnalytics(*vendor);
    }
}

}  // namespace varnock::sdk
