#pragma once

#include "sdk/analytics/AnalyticsEvent.h"

namespace varnock::sdk {

// Receives every analytics record from the start of the run, and keeps those that come before it is initialised.
class AnalyticsService : public platform::Vendor {
public:
    virtual void TrackEvent(const AnalyticsEvent& event) = 0;
};

// Passes records to a vendor that knows only design, progression and resource events.
class VendorAnalyticsAdapter : public AnalyticsService {
public:
    enum class Items { AsDesignEvents, AsResourceEvents };

    VendorAnalyticsAdapter(std::shared_ptr<platform::IAnalytics> vendor, Items items)
        : vendor(std::move(vendor)), items(items)
    {}

    std::string_view Name() const override { return vendor->Name(); }
    void Initialize(std::function<void()> onReady) override;
    void SetConsents(const platform::Consents& consents) override { vendor->SetConsents(consents); }
    void OnApplicationPause(bool paused) override { vendor->OnApplicationPause(paused); }
    void ValidateIntegration() const override { vendor->ValidateIntegration(); }
    void TrackEvent(const AnalyticsEvent& event) override;

private:
    std::shared_ptr<platform::IAnalytics> vendor;
    Items items;
    std::vector<AnalyticsEvent> waiting;
    bool started = false;
};

}  // namespace varnock::sdk
