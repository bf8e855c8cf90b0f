#pragma once

#include "engine/base/Service.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/config/ConfigFields.h"

namespace varnock::sdk {

// The events that never reach a kind of service, by name.
struct SamplingConfig {
    std::set<std::string> discardedEvents;

    void Members(ConfigFields& field) { field("DiscardedEvents", discardedEvents); }
};

struct AnalyticsSamplingConfig : SamplingConfig {
    static constexpr std::string_view Id = "sdk-analytics-sampling";
};

struct AttributionSamplingConfig : SamplingConfig {
    static constexpr std::string_view Id = "sdk-attribution-sampling";
};

struct AttributionConfig {
    static constexpr std::string_view Id = "sdk-attribution-ad-view";

    bool trackAdViews = true;

    void Members(ConfigFields& field) { field("TrackAdViews", trackAdViews); }
};

// The analytics and attribution services of this build. From its creation on they receive every record.
class PelkBridgeServices : public Service<PelkBridgeServices> {
public:
    PelkBridgeServices();

    std::vector<platform::Vendor*> All() const;

    // Attribution events wait until OpenAttribution, which follows the start of the attribution services.
    void TrackAttributionEvent(const std::string& name, const platform::AttributionParameters& parameters);
    // Adds one to a lifetime count and reports it as an attribution event of that name.
    void IncrementAttributionCounter(const std::string& name);
    void OpenAttribution();

    std::vector<std::shared_ptr<AnalyticsService>> analytics;
    std::vector<std::shared_ptr<platform::IAttribution>> attribution;

private:
    void Deliver(const AnalyticsEvent& event);

    std::vector<std::pair<std::string, platform::AttributionParameters>> waitingAttribution;
    bool attributionOpen = false;
};

}  // namespace varnock::sdk
