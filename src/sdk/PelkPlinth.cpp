/*
 * Starts the services of the SDK in stages and passes tracking calls on to analytics or
 * attribution. InitializeAsync awaits the configuration, starts the analytics services and leaves
 * ads and attribution to a routine that waits for a connection. Services report back through a
 * callback that raises a counter, and the start is complete when the counter reaches the total or
 * the grace period ends, whichever is first. Consents go to the services at that moment and again
 * whenever one changes.
 */
#include "sdk/PelkPlinth.h"

#include "ads/facade/Adverts.h"
#include "engine/runtime/Application.h"
#include "platform/network/Network.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/privacy/PrivacyService.h"
#include "sdk/remote/ZephalConfig.h"
#include "sdk/startup/PelkBridgeServices.h"

namespace varnock::sdk {

namespace {

constexpr float ConnectivityPollSeconds = 3;
constexpr float GracePeriodSeconds = 5;

// Made at each use, because the bridge may be older than the log stream.
Logger BridgeLogger()
{
    return LoggerFactory::Create("DedoVuzed.PelkPlinth.PelkBridge");
}

void PassConsentsToServices()
{
    // Only Granted counts as consent; every other status is passed on as false.
    const auto granted = [](ConsentKind kind) {
        return PrivacyService::Instance().GetConsentStatus(kind) == ConsentStatus::Granted;
    };
    // The values are matched by position and are all bools, so a swapped pair would still compile.
    const platform::Consents consents{granted(ConsentKind::AboveRequiredAge), granted(ConsentKind::TermsAndConditions),
                                      granted(ConsentKind::Tracking), granted(ConsentKind::AdsTailoring)};
    for (auto* service : PelkBridgeServices::Instance().All())
        service->SetConsents(consents);
}

}  // namespace

void PelkBridge::ValidateIntegration() const
{
    for (const auto* service : PelkBridgeServices::Instance().All())
        service->ValidateIntegration();
}

void PelkBridge::TrackAttributionEvent(const std::string& name, const platform::AttributionParameters& parameters)
{
    PelkBridgeServices::Instance().TrackAttributionEvent(name, parameters);
}

void PelkBridge::TrackInAppPurchaseEvent(const std::string& productId, const std::string& currencyCode, float price)
{
    AnalyticsEventTracker::TrackEvent({EventCategory::iap_event,
                                       "in_app_purchase",
                                       {{"product_id", productId}, {"currency", currencyCode}, {"price", price}}});
}

void PelkBridge::TrackErrorEvent(const std::string& severity, const std::string& message)
{
    AnalyticsEventTracker::TrackEvent(
        {EventCategory::system_event, "error", {{"severity", severity}, {"message", message}}});
}

void PelkBridge::TrackAdEvent(const std::string& action, const std::string& adType, const std::string& placementName)
{
    AnalyticsEventTracker::TrackEvent(
        {EventCategory::ad_event, "ad", {{"action", action}, {"ad_type", adType}, {"placement_name", placementName}}});
}

void PelkBridge::TrackAdRevenue(const AdRevenueData& data)
{
    // Goes to the attribution services, unlike the trackers above, and the revenue travels as
    // text: 0.25 becomes "0.25".
    TrackAttributionEvent("ad_revenue", {{"ad_platform", data.adPlatform},
                                         {"ad_type", data.adType},
                                         {"ad_unit_id", data.adUnitId},
                                         {"currency", data.currency},
                                         {"network_name", data.networkName},
                                         {"placement_name", data.adPlacamentName},
                                         {"revenue", fmt::to_string(data.revenue)}});
}

Routine PelkBridge::InitializeAsync()
{
    co_await Zephal::Config::Instance().Initialize();
    ads::Adverts::Create();
    // Connected before any service starts, because the signal comes once and a service may report
    // from inside its Initialize.
    Events::Instance().onInitialized.ConnectOnce(*this, PassConsentsToServices);
    PrivacyService::Instance().consentStatusChanged.Connect(*this, PassConsentsToServices);

    PelkBridgeServices& services = PelkBridgeServices::Instance();
    // Has to be set before the first service starts: against a total of 0, the first report would
    // already complete the start. It counts the services from All(), not just the analytics ones
    // started below.
    componentsToInitialize = static_cast<int>(services.All().size());
    BridgeLogger().LogInfo("[InitializationStatus] Components to initialize: Total: {}", componentsToInitialize);
    if (services.analytics.empty())
        BridgeLogger().LogWarning("No analytics service found.");
    for (const auto& service : services.analytics)
        InitializeService(*service);

    // Started and not awaited, since it polls for as long as the device is offline.
    Start(StartConnectivityDependentComponents());
    Application::Instance().onPause.Connect(*this, [&services](bool paused) {
        for (auto* service : services.All())
            service->OnApplicationPause(paused);
    });
    BridgeLogger().LogInfo("Pelk SDK initialization completed.");
}

Routine PelkBridge::StartConnectivityDependentComponents()
{
    while (!platform::Network::IsReachable())
        co_await RealSeconds(ConnectivityPollSeconds);
    // Runs beside the grace period and not ahead of it, so slow ads or a silent service cannot
    // hold up the start for longer than that.
    Start(StartAdsThenAttribution());

    co_await RealSeconds(GracePeriodSeconds);
    // The services have all reported in time. Completing again would connect the ads and raise the
    // signals a second time.
    if (isInitialized)
        co_return;
    BridgeLogger().LogInfo(
        "[InitializationStatus] Forcing initialization completed after grace period. Initialized: {} Total: {}",
        componentsInitialized, componentsToInitialize);
    CompleteInitialization();
}

Routine PelkBridge::StartAdsThenAttribution()
{
    co_await ads::Adverts::Instance().InitializeAsync();
    PelkBridgeServices& services = PelkBridgeServices::Instance();
    if (services.attribution.empty())
        BridgeLogger().LogWarning("No attribution service found.");
    for (const auto& service : services.attribution)
        InitializeService(*service);
    // Comes after each attribution service has been asked to initialise, which does not mean that
    // each has reported.
    services.OpenAttribution();
}

void PelkBridge::InitializeService(platform::Vendor& service)
{
    // An exception is logged and the loop of the caller goes on to the next service. One that
    // throws before it reports is missing from the count, and the start is then left to the grace
    // period.
    try {
        service.Initialize([this] { OnInnerComponentInitialized(); });
    } catch (const std::exception& error) {
        BridgeLogger().LogError(error, "Exception initializing {}", service.Name());
    }
}

void PelkBridge::OnInnerComponentInitialized()
{
    // The increment sits inside the log call, so removing or disabling this line would stop the
    // count.
    BridgeLogger().LogInfo("[InitializationStatus] Component initialized. Total: {}", ++componentsInitialized);
    // With 3 components the first two reports return here. Reports that arrive after a forced
    // completion are still counted, but must not complete the start again.
    if (isInitialized || componentsInitialized < componentsToInitialize)
        return;
    BridgeLogger().LogInfo("[InitializationStatus] Initialization completed");
    CompleteInitialization();
}

void PelkBridge::CompleteInitialization()
{
    // Set first, so that listeners already see IsInitialized() as true. The ads are hooked up
    // before the signals too, and the last signal sends out the consents.
    isInitialized = true;
    Events::Instance().Relay(ads::Adverts::Instance());
    ForwardAdsTo(ads::Adverts::Instance());
    initialized.RaiseGuarded();
    Events::Instance().onInitialized.RaiseGuarded();
}

}  // namespace varnock::sdk
