/*
 * Asks the bidding plugin for an offer before an ad is loaded and leaves the result with the
 * mediation plugin as a local parameter of that ad unit. Initialize starts the bidding plugin with
 * an id from the manifest; BeforeAdLoadAsync then finds the slot for the format, waits for the
 * answer and stores it. An id that is absent or empty is logged and ends the step without an
 * exception, so the load goes on without a bid.
 */
#include "ads/mediation/AmazonAdMonitor.h"

#include "sdk/foundation/Manifest.h"
#include "sdk/foundation/SdkInfo.h"

namespace varnock::ads {

namespace {

using platform::IBiddingPlugin;

constexpr int SlotWidth = 320, BannerSlotHeight = 50, VideoSlotHeight = 480;

#ifdef NDEBUG
constexpr bool IsDebugBuild = false;
#else
constexpr bool IsDebugBuild = true;
#endif

// Builds the key from the platform: "app_id" becomes "s_android_app_id" on Android and
// "s_ios_app_id" on everything else.
std::optional<std::string> FromManifest(std::string_view name)
{
    const auto platformName =
        sdk::ApplicationInfo::TargetRuntimePlatform == sdk::RuntimePlatform::Android ? "android" : "ios";
    return sdk::PelkPlinthManifestConfiguration::TryGetString(
        {"applovin_amazon", fmt::format("s_{}_{}", platformName, name)});
}

}  // namespace

Routine AmazonAdMonitor::Initialize(AdFormat)
{
    // A monitor is initialized once for each format, so later calls stop here. The flag is set
    // only after a start, so without a usable id each call looks again.
    if (initialized)
        co_return;
    const auto appId = FromManifest("app_id");
    // An absent id is taken as a choice and only traced; an empty one is a warning.
    if (!appId) {
        logger.LogTrace("Could not find Amazon App ID in manifest. Skipping initialization...");
    } else if (appId->empty()) {
        logger.LogWarning("Amazon App ID is empty. Skipping initialization...");
    } else {
        IBiddingPlugin::Instance().Initialize(*appId, IsDebugBuild);
        initialized = true;
        logger.LogTrace("Initialized");
    }
}

Routine AmazonAdMonitor::BeforeAdLoadAsync(AdRequest request)
{
    const bool isVideo = request.format != AdFormat::Banner;
    // The order of the tests matters: emplace marks the unit as asked for, and that must not
    // happen before the plugin has started, or its one bid would be used up. The mark is also set
    // before the slot is looked up, so a missing slot is not tried again for that unit.
    if (isVideo && (!initialized || !firstLoadRequested.emplace(request.format, request.adUnitId).second))
        co_return;

    const std::string title = request.format == AdFormat::Rewarded ? "Rewarded Video" : ToName(request.format);
    const std::string name = ToLower(title);
    // For a rewarded ad the title "Rewarded Video" becomes "rewarded video", then
    // "rewarded_video_ad_unit_id", and on Android the key is
    // "s_android_rewarded_video_ad_unit_id".
    const auto slotId = FromManifest(Replace(name, " ", "_") + "_ad_unit_id");
    if (!slotId)
        co_return logger.LogTrace("Cannot find {} ad unit id in manifest. Skipping load...", name);
    if (slotId->empty())
        co_return logger.LogWarning("Amazon {} Ad Unit ID is empty. Skipping load...", title);

    logger.LogTrace("Loading {} {}...", name, request.adUnitId);
    const auto answer =
        co_await ExecuteAmazonAdRequest({isVideo, SlotWidth, isVideo ? VideoSlotHeight : BannerSlotHeight, *slotId});
    // Set before this routine ends, as the bundle waits for it ahead of the load. The key tells a
    // bid from an error, since both arrive in the same field.
    platform::IMediationPlugin::Instance().SetLocalExtraParameter(
        request.adUnitId, answer.succeeded ? "amazon_ad_response" : "amazon_ad_error", answer.value);
}

Task<IBiddingPlugin::Answer> AmazonAdMonitor::ExecuteAmazonAdRequest(IBiddingPlugin::Request request)
{
    logger.LogTrace("Executing AdRequest: {}", request.isVideo ? "VideoRequest" : "BannerRequest");
    // A refused bid comes back as an ordinary answer with its error text, so the caller can pass
    // that on too.
    const auto answer = co_await IBiddingPlugin::Instance().Load(request);
    if (answer.succeeded)
        logger.LogTrace("Ad load succeed");
    else
        logger.LogTrace("Ad load error: {}", answer.value);
    co_return answer;
}

}  // namespace varnock::ads
