/*
 * Starts the ad-quality plugin and turns its verdicts into answers for the ad loader.
 * BeforeAdLoadAsync puts a new promise under the ad unit, ValidateAdLoadAsync waits for it, and
 * the plugin's signals settle it with true for analysed or false for blocked. The plugin is asked
 * once more just before a show. When monitoring is off, no promises are made and every ad is
 * accepted.
 */
#include "ads/mediation/AppHarbrAdMonitor.h"

#include "sdk/analytics/Analytics.h"
#include "sdk/config/Config.h"
#include "sdk/foundation/SdkInfo.h"

namespace varnock::ads {

using platform::IAdQualityPlugin;

void AppHarbrSdkConfig::Members(sdk::ConfigFields& field)
{
    field("Enabled", enabled)("AndroidApiKey", androidApiKey)("IosApiKey", iosApiKey)("IsDebug", isDebug);
    field("MonitorRewardedAds", monitorRewardedAds)("MonitorInterstitialAds", monitorInterstitialAds);
    field("MonitorBannerAds", monitorBannerAds);
}

Routine AppHarbrInitializer::Initialize()
{
    try {
        if (const auto config = sdk::Config::GetService().GetConfig<AppHarbrSdkConfig>(); config.enabled)
            co_await StartPlugin(config);
    } catch (const std::exception& error) {
        logger.LogError(error, "AppHarbr initialization failed");
    }
    // Reached when the plugin is disabled, has no key, fails or throws, so this flag means that
    // the attempt is over, not that it worked. Both flags are set before the signal, so a listener
    // may read either.
    initialized = true;
    onAppHarbrInitialized.Raise(initializedSuccessfully);
}

Routine AppHarbrInitializer::StartPlugin(AppHarbrSdkConfig config)
{
    const bool android = sdk::ApplicationInfo::TargetRuntimePlatform == sdk::RuntimePlatform::Android;
    // Refers into the parameter, which was passed by value and lives as long as the coroutine, so
    // it stays valid across the wait below.
    const std::string& apiKey = android ? config.androidApiKey : config.iosApiKey;
    if (apiKey.empty())
        co_return logger.LogError("{}ApiKey not set in AppHarbrSdkConfig.", android ? "Android" : "IOS");
    if (const auto error = co_await IAdQualityPlugin::Instance().Initialize(apiKey, config.isDebug))
        co_return logger.LogError("AppHarbr initialization failed with error: {}", *error);
    initializedSuccessfully = true;
    logger.LogTrace("AppHarbr initialization completed successfully!");
}

AppHarbrAdMonitor::AppHarbrAdMonitor(AdFormat format)
    : format(format),
      logger(sdk::LoggerFactory::Create(fmt::format("Pelk.Sdk.AppHarbrMax.AppHarbr{}AdMonitor", ToName(format))))
{}

Routine AppHarbrAdMonitor::Initialize(AdFormat)
{
    const auto config = sdk::Config::GetService().GetConfig<AppHarbrSdkConfig>();
    auto& initializer = AppHarbrInitializer::Instance();
    // The monitors of all formats share this service, and the first one to come here starts it.
    // Initialized() turns true only at the end, so they have to be initialized one after another
    // for a single start.
    if (!initializer.Initialized())
        co_await initializer.Initialize();

    // The format is the index, so the order of the switches must follow the numeric values of
    // AdFormat.
    const std::array switches{config.monitorBannerAds, config.monitorInterstitialAds, config.monitorRewardedAds};
    canMonitor = initializer.InitializedSuccessfully() && switches[static_cast<int>(format)];
    // Left before connecting, so a passive monitor gets no verdicts and reports no blocked ads.
    if (!canMonitor)
        co_return;
    IAdQualityPlugin::Instance().adAnalyzed.Connect(*this, [this](const std::string& id) { Settle(id, true); });
    IAdQualityPlugin::Instance().adBlocked.Connect(*this, [this](const std::string& id) { Settle(id, false); });
}

Routine AppHarbrAdMonitor::BeforeAdLoadAsync(AdRequest request)
{
    if (!canMonitor)
        co_return;
    try {
        const auto position = request.bannerStyle.position == BannerPosition::Top ? "TopCenter" : "BottomCenter";
        // An ad unit is watched once, and later loads find its entry. A banner's entry goes when
        // its ad is consumed, so its next load watches it again. If Watch throws, no entry is made
        // and the load is accepted without a wait.
        if (!analyzedAds.contains(request.adUnitId))
            IAdQualityPlugin::Instance().Watch(format, request.adUnitId, format == AdFormat::Banner ? position : "");
        // Each load gets a new promise, or the verdict on the previous ad would answer for this
        // one.
        analyzedAds[request.adUnitId] = {};
    } catch (const std::exception& error) {
        logger.LogError(error, "Exception trying to Watch{}.", ToName(format));
    }
}

Task<bool> AppHarbrAdMonitor::ValidateAdLoadAsync(std::string adUnitId)
{
    // A unit without an entry is accepted at once. Otherwise the wait lasts until Settle or, for a
    // banner, AdLoadConsumed sets the promise.
    co_return !analyzedAds.contains(adUnitId) || co_await analyzedAds.at(adUnitId);
}

bool AppHarbrAdMonitor::ValidateAdCanShow(const std::string& adUnitId)
{
    // Asks for the present state rather than the verdict at load time, as an ad may be blocked in
    // between. Every state but Blocked lets the ad show.
    if (!canMonitor || IAdQualityPlugin::Instance().GetState(adUnitId) != IAdQualityPlugin::AdState::Blocked)
        return true;
    TrackBlocked(adUnitId);
    return false;
}

void AppHarbrAdMonitor::AdLoadConsumed(const std::string& adUnitId)
{
    // Full-screen units keep both their watch and their entry for the next load.
    if (format != AdFormat::Banner)
        return;
    IAdQualityPlugin::Instance().UnwatchBanner(adUnitId);
    // A load that still waits for this verdict would never hear it.
    if (const auto dropped = analyzedAds.extract(adUnitId))
        dropped.mapped().Set(false);
}

void AppHarbrAdMonitor::Settle(const std::string& adUnitId, bool accepted)
{
    // The signals are shared by the monitors of all formats, so ids of other monitors arrive here
    // too, as may a verdict on a banner already dropped.
    if (!analyzedAds.contains(adUnitId))
        return;
    analyzedAds.at(adUnitId).Set(accepted);
    if (!accepted)
        TrackBlocked(adUnitId);
}

void AppHarbrAdMonitor::TrackBlocked(const std::string& adUnitId) const
{
    sdk::AnalyticsEventTracker::TrackEvent(
        {sdk::EventCategory::ad_event, "appharbr_ad_blocked", {{"ad_unit_id", adUnitId}, {"ad_type", ToName(format)}}});
}

}  // namespace varnock::ads
