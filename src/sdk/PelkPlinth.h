#pragma once

#include "ads/PelkPlinthAds.h"
#include "engine/base/Signal.h"
#include "engine/runtime/Routine.h"
#include "sdk/analytics/AnalyticsEvent.h"
#include "sdk/logging/Logger.h"

namespace varnock::sdk {

// What the SDK announces to the game.
struct Events : Service<Events>, ads::AdEvents {
    // Once: when every service has reported, or five seconds after the device was first online.
    HandlerSet<> onInitialized;

    bool isPrivacyFlowCompleted = false;
    Signal<> privacyFlowCompleted;
};

// The game's way into the SDK, reached as PelkPlinth::Bridge().
class PelkBridge : public Service<PelkBridge>, public ads::IPelkPlinthAds {
public:
    // The first phase of the start is over: settings, consents and identifiers are there.
    bool IsPreInitializationCompleted() const { return isPreInitializationCompleted; }
    Signal<> preInitializationCompleted;
    // The whole start is over. The signal comes just before Events::onInitialized.
    bool IsInitialized() const { return isInitialized; }
    Signal<> initialized;

    // Has each service log its state.
    void ValidateIntegration() const;

    void TrackAttributionEvent(const std::string& name, const platform::AttributionParameters& parameters = {});
    void TrackInAppPurchaseEvent(const std::string& productId, const std::string& currencyCode, float price);
    void TrackErrorEvent(const std::string& severity, const std::string& message);
    void TrackAdEvent(const std::string& action, const std::string& adType, const std::string& placementName);
    void TrackAdRevenue(const AdRevenueData& data);

private:
    friend class CoreInitializer;

    // The second phase of the start.
    Routine InitializeAsync();
    Routine StartConnectivityDependentComponents();
    Routine StartAdsThenAttribution();
    void InitializeService(platform::Vendor& service);
    void OnInnerComponentInitialized();
    void CompleteInitialization();

    int componentsToInitialize = 0;
    int componentsInitialized = 0;
    bool isPreInitializationCompleted = false;
    bool isInitialized = false;
};

struct PelkPlinth {
    static PelkBridge& Bridge() { return PelkBridge::Instance(); }
};

}  // namespace varnock::sdk
