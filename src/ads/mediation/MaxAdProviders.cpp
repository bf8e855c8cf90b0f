/*
 * Loads and shows interstitial, rewarded and banner ads through the mediation plugin and turns its
 * callbacks into the providers' events. A load goes from a provider's LoadAdAsync into
 * MaxAdLoader::Load, which runs the monitors, lets the provider ask the plugin, and then waits on
 * a promise kept under the ad unit until the loaded or loadFailed callback answers it. A provider
 * connects its own callbacks first and then awaits its loader's Initialize, which connects the
 * load callbacks and starts the plugin through the initializer that the module shares. Results of
 * showing come back through the callbacks too.
 */
#include "ads/mediation/MaxAdProviders.h"

#include "ads/facade/AdWaterfall.h"
#include "engine/runtime/Application.h"
#include "sdk/config/Config.h"
#include "sdk/privacy/PrivacyService.h"

namespace varnock::ads {

namespace {

using Ad = platform::IMediationPlugin::Ad;

platform::IMediationPlugin& Plugin()
{
    return platform::IMediationPlugin::Instance();
}

template <class... Waterfalls>
std::vector<std::string> AdUnitIdsOf()
{
    std::vector<std::string> ids;
    // The braced list needs the `ads` of all the configs to be of one type. Ids come out in the
    // order of the template arguments, and duplicates are kept.
    for (const auto& units : {sdk::Config::GetService().GetConfig<Waterfalls>().ads...})
        for (const AdPlacementConfig& unit : units)
            ids.push_back(unit.adUnitId);
    return ids;
}

AdType TypeOf(AdFormat format)
{
    // Relies on AdFormat counting from 0 as banner, interstitial, rewarded. A fourth format would
    // read past the end of the array.
    return std::array{AdType::Banner, AdType::Interstitial, AdType::RewardedVideo}[static_cast<int>(format)];
}

IAdInfo InfoOf(const Ad& ad)
{
    return {ad.adUnitId, ad.placement};
}

}  // namespace

Routine MaxInitializer::Initialize()
{
    // The flag is set before the first await, so a provider that arrives while the first is still
    // waiting cannot start the plugin a second time.
    if (std::exchange(initializeCalledOnce, true))
        co_return;
    // Awaited first, because the user id handed to the plugin below comes from these analytics.
    co_await externalAnalytics.Initialize();
    BindUserConsent();

    const auto ids = AdUnitIdsOf<InterstitialWaterfallConfig, RewardedWaterfallConfig, BannerWaterfallConfig>();
    Plugin().SetExtraParameter("disable_b2b_ad_unit_ids", fmt::to_string(fmt::join(ids, ",")));
    Plugin().SetUserId(externalAnalytics.UserId());
    const Promise<> ready;
    // Connected before Initialize is called, so that a signal raised from within that call is not
    // missed.
    Plugin().initialized.ConnectOnce(*this, [ready] { ready.Set(); });
    Plugin().Initialize(ids);
    co_await ready;
}

void MaxInitializer::BindUserConsent()
{
    using enum sdk::ConsentStatus;
    constexpr auto AdsTailoring = sdk::ConsentKind::AdsTailoring;
    // NotDetermined is passed on as consent, just like Granted; any other status is passed on as
    // false.
    const auto pass = [](sdk::ConsentKind kind, sdk::ConsentStatus status) {
        if (kind == AdsTailoring)
            Plugin().SetHasUserConsent(status == Granted || status == NotDetermined);
    };
    auto& privacy = sdk::PrivacyService::Instance();
    privacy.consentStatusChanged.Connect(*this, pass);
    // The connection covers later changes only, so the present status is passed by hand, before
    // the plugin is initialized.
    pass(AdsTailoring, privacy.GetConsentStatus(AdsTailoring));
}

// The provider hands itself over while it is still being built, so the constructor may keep the
// reference but not call through it.
MaxAdLoader::MaxAdLoader(AdFormat format, MaxModule& module, IAdProvider& provider)
    : format(format),
      module(module),
      monitors(format, module.monitors, module.logger),
      analytics(TypeOf(format)),
      provider(provider)
{}

Routine MaxAdLoader::Initialize()
{
    auto& callbacks = Plugin().CallbacksOf(format);
    callbacks.loaded.Connect(*this, [this](const Ad& ad) {
        // Recorded before Answer, which may let the waiting load go on.
        analytics.RegisterAdLoaded(ad);
        Answer(ad.adUnitId, true);
    });
    callbacks.loadFailed.Connect(*this, [this](const platform::IMediationPlugin::LoadError& error) {
        analytics.RegisterAdLoadFailed(error);
        Answer(error.adUnitId, false);
    });

    co_await monitors.Initialize();
    AdAnalytics::TrackIfLastSessionEndedDuringAnAd();
    // The initializer awaits these analytics too, but returns at once for all but its first
    // caller, so each loader has to wait for them itself.
    co_await module.externalAnalytics.Initialize();
    co_await module.initializer.Initialize();
}

Task<bool> MaxAdLoader::Load(AdRequest request, std::function<void()> ask, std::function<void()> discard)
{
    // Refers to the coroutine's own copy of the request, so it stays valid across the awaits.
    const std::string& adUnitId = request.adUnitId;
    // The chain stops at the first false: when TryLoadAd fails, no promise is made and nothing
    // waits for an answer. operator[] makes the promise if there is none, so two loads of one unit
    // wait on the same one.
    const bool loaded = co_await TryLoadAd(request, ask) && co_await waitingLoads[adUnitId] &&
                        co_await monitors.ValidateAdLoadAsync(adUnitId);
    if (!loaded) {
        if (discard)
            discard();
        monitors.AdLoadConsumed(adUnitId);
    }
    // Raised before the result is returned, so the handlers run before the awaiting caller goes
    // on.
    SafeInvoke(loaded ? provider.adLoaded : provider.adLoadFailed, {adUnitId});
    co_return loaded;
}

// An exception from a monitor or from `ask`, such as CreateBanner's for a unit that has a banner,
// is logged and becomes false, so that Load still cleans up and raises adLoadFailed.
Task<bool> MaxAdLoader::TryLoadAd(AdRequest request, std::function<void()> ask)
{
    try {
        co_await monitors.BeforeAdLoadAsync(request);
        analytics.RegisterAdLoadStarted(request.adUnitId);
        ask();
        co_return true;
    } catch (const std::exception& error) {
        module.logger.LogError(error, "Exception while loading {} {} ad.",
                               format == AdFormat::Interstitial ? "an" : "a", ToLower(ToName(format)));
        co_return false;
    }
}

void MaxAdLoader::Answer(const std::string& adUnitId, bool loaded)
{
    // The promise leaves the map before it is set, so a new load of the same unit gets a fresh
    // one. An answer that no load waits for is dropped.
    if (const auto load = waitingLoads.extract(adUnitId))
        load.mapped().Set(loaded);
}

Routine ApplovinMaxFullScreenAdProvider::InitializeAsync()
{
    auto& callbacks = Plugin().CallbacksOf(loader.format);
    callbacks.clicked.Connect(*this, [this](const Ad& ad) {
        loader.analytics.RegisterAdClicked(ad.adUnitId);
        loader.SafeInvoke(adClicked, InfoOf(ad));
    });
    callbacks.displayed.Connect(*this, [this](const Ad& ad) {
        // A displayed ad is used up at once, without waiting for it to be hidden.
        loader.monitors.AdLoadConsumed(ad.adUnitId);
        loader.analytics.RegisterAdDisplayed(ad.adUnitId);
        loader.SafeInvoke(adShown, InfoOf(ad));
    });
    callbacks.displayFailed.Connect(*this, [this](const Ad& ad) {
        loader.monitors.AdLoadConsumed(ad.adUnitId);
        // ShowAd began this tracking before it asked the plugin, so it has to end here when no ad
        // came up.
        AdAnalytics::StopTrackingAppKilledDuringAd(ad.adUnitId);
        loader.SafeInvoke(adShowFailed, InfoOf(ad));
    });
    callbacks.hidden.Connect(*this, [this](const Ad& ad) {
        loader.analytics.RegisterAdHidden(ad);
        loader.SafeInvoke(adHidden, InfoOf(ad));
    });
    callbacks.revenuePaid.Connect(*this, [this](const Ad& ad) {
        loader.SafeInvoke(adRevenuePaid, ApplovinMaxAdRevenue::CreateAdRevenueData(ad));
    });
    callbacks.receivedReward.Connect(*this, [this](const Ad& ad, const platform::AdReward& reward) {
        loader.SafeInvoke(adRewardEarned, InfoOf(ad), {reward.label, reward.amount, ad.placement});
    });
    co_await loader.Initialize();
}

Task<bool> ApplovinMaxFullScreenAdProvider::LoadAdAsync(std::string adUnitId)
{
    // The id is captured by value, because `ask` runs only after the monitors have been awaited.
    return loader.Load({loader.format, adUnitId}, [this, adUnitId] {
        Plugin().SetAdExtraParameter(adUnitId, "disable_auto_retries", "true");
        Plugin().Load(loader.format, adUnitId);
    });
}

bool ApplovinMaxFullScreenAdProvider::CanShowAd(const std::string& adId)
{
    return Plugin().IsReady(adId);
}

void ApplovinMaxFullScreenAdProvider::ShowAd(const std::string& adId, const std::string& placementName)
{
    // An ad that the monitors refuse never reaches the plugin; the caller learns of it through
    // adShowFailed, as with a failed display.
    if (!loader.monitors.ValidateAdCanShow(adId)) {
        loader.SafeInvoke(adShowFailed, {adId, placementName});
        loader.monitors.AdLoadConsumed(adId);
        return;
    }
    const std::string customData = loader.module.externalAnalytics.GetCustomFullScreenAdDataFor(adId, placementName);
    loader.analytics.StartTrackingAppKilledDuringAd(adId);
    Plugin().Show(loader.format, adId, placementName, customData);
}

Routine ApplovinMaxBannerAdProvider::InitializeAsync()
{
    Plugin().CallbacksOf(AdFormat::Banner).clicked.Connect(*this, [this](const Ad& ad) {
        // A click may come after the banner was removed. at() would throw then, so the placement
        // is left empty.
        loader.SafeInvoke(adClicked,
                          {ad.adUnitId, CanShowAd(ad.adUnitId) ? createdBanners.at(ad.adUnitId).placementName : ""});
    });
    loader.module.externalAnalytics.customBannerDataInvalidated.Connect(*this, [this] {
        for (const auto& [adUnitId, banner] : createdBanners)
            UpdateCustomBannerData(adUnitId);
    });
    co_await loader.Initialize();
}

Task<bool> ApplovinMaxBannerAdProvider::LoadAdAsync(std::string adUnitId, std::string placementName, BannerStyle style)
{
    // The clean-up is RemoveBanner and not DestroyAd, since Load itself tells the monitors that
    // the load is consumed.
    return loader.Load(
        {AdFormat::Banner, adUnitId, style}, [=, this] { CreateBanner(adUnitId, {style, placementName}); },
        [=, this] { RemoveBanner(adUnitId); });
}

void ApplovinMaxBannerAdProvider::CreateBanner(const std::string& adUnitId, const BannerInfo& banner)
{
    // The record comes first, because SetAdStyle and UpdateCustomBannerData look it up with at()
    // and would throw without it.
    if (!createdBanners.emplace(adUnitId, banner).second)
        throw std::logic_error(fmt::format("The ad unit {} has a banner already", adUnitId));
    Plugin().CreateBanner(adUnitId, banner.bannerStyle.position == BannerPosition::Top);
    Plugin().SetAdExtraParameter(adUnitId, "adaptive_banner", "true");
    Plugin().SetAdExtraParameter(adUnitId, "disable_auto_retries", "true");
    SetAdStyle(adUnitId, banner.bannerStyle);
    Plugin().SetBannerPlacement(adUnitId, banner.placementName);
    UpdateCustomBannerData(adUnitId);
}

void ApplovinMaxBannerAdProvider::DestroyAd(const std::string& adId)
{
    loader.monitors.AdLoadConsumed(adId);
    RemoveBanner(adId);
}

void ApplovinMaxBannerAdProvider::RemoveBanner(const std::string& adUnitId)
{
    // Erasing an unknown unit does nothing, so this also serves a load that failed before its
    // banner was created.
    createdBanners.erase(adUnitId);
    Plugin().DestroyBanner(adUnitId);
}

void ApplovinMaxBannerAdProvider::SetShown(const std::string& adUnitId, bool shown)
{
    createdBanners.at(adUnitId).isShown = shown;
    Plugin().SetBannerShown(adUnitId, shown);
}

std::optional<BannerStyle> ApplovinMaxBannerAdProvider::GetAdStyle(const std::string& adId)
{
    return CanShowAd(adId) ? std::optional(createdBanners.at(adId).bannerStyle) : std::nullopt;
}

void ApplovinMaxBannerAdProvider::SetAdStyle(const std::string& adId, const BannerStyle& style)
{
    createdBanners.at(adId).bannerStyle = style;
    Plugin().SetBannerBackgroundColor(adId, style.backgroundColor);
    Plugin().UpdateBannerPosition(adId, style.position == BannerPosition::Top);
}

AdRect ApplovinMaxBannerAdProvider::GetAdRect(const std::string& adId)
{
    if (!CanShowAd(adId) || !createdBanners.at(adId).isShown)
        return {};
    const ui::Area layout = Plugin().GetBannerLayout(adId);
    if (glm::dot(layout.Size(), layout.Size()) < 1e-10f)
        return {};
    const float density = Plugin().ScreenDensity();
    const Vec2 corner = layout.min * density, size = layout.Size() * density;
    // Turns the plugin's layout, measured from the top, into pixels measured from the bottom. With
    // density 3, a 360x50 banner at (0, 750) becomes 1080x150 at y 2250; on a screen 2400 high its
    // y is 2400 - 2250 - 150 = 0.
    return RoundedRect({corner.x, Application::ScreenSize().y - corner.y - size.y}, size);
}

void ApplovinMaxBannerAdProvider::UpdateCustomBannerData(const std::string& adUnitId)
{
    const std::string& placement = createdBanners.at(adUnitId).placementName;
    Plugin().SetBannerCustomData(adUnitId, loader.module.externalAnalytics.GetCustomBannerDataFor(adUnitId, placement));
}

}  // namespace varnock::ads
