/*
 * Runs the ads between the game and a provider: waiting until loading is allowed, loading through
 * the waterfall, showing, and reporting availability. Two states are kept apart: loadedAdConfig is
 * the unit the waterfall brought and decides what can be shown, while isAdLoaded follows the
 * provider's events and drives the availability signal. Full-screen ads give up their unit on
 * showing and load the next when the show ends or fails. A banner keeps its unit until it is
 * destroyed or another load replaces it.
 */
#include "ads/facade/PolicyBasedAds.h"

#include "ads/facade/AdsAnalytics.h"
#include "platform/network/Network.h"

namespace varnock::ads {

sdk::Logger PolicyBasedAds::CreateLogger(AdType type)
{
    return sdk::LoggerFactory::Create(
        fmt::format("Pelk.Sdk.Ads.{}Ads", type == AdType::RewardedVideo ? "Rewarded" : ToName(type)));
}

// The first obstacle found is the answer, so a policy's refusal hides the fact that nothing is
// loaded. Unknown means that no obstacle was found.
AdUnavailableReason PolicyBasedAds::UnavailableReason() const
{
    using enum AdUnavailableReason;
    if (!isInitialized)
        return ModuleNotInitialized;
    if (!adBlocker.CanShowAd(type))
        return RejectedByAdPolicy;
    if (!loadedAdConfig)
        return adWaterfall.IsInProgress() ? AdLoading : AdNotLoaded;
    return provider.CanShowAd(loadedAdConfig->adUnitId) ? Unknown : RejectedByAdProvider;
}

// The derived classes await this first and set isInitialized themselves once their own handlers
// are connected.
Routine PolicyBasedAds::InitializeProvider()
{
    co_await provider.InitializeAsync();
    OnPosted(provider.adLoaded, [this](const IAdInfo& ad) {
        lastLoadedAd = ad;
        isAdLoaded = true;
    });
    Start(WatchAvailability());
}

// Looks again once a second and returns without waiting if loading is allowed already. It also
// returns when cancelled, so the caller must still heed the token.
Routine PolicyBasedAds::WaitUntilMayLoad(bool askPolicy, std::stop_token token)
{
    while (!token.stop_requested() &&
           !(platform::Network::IsReachable() && (!askPolicy || adBlocker.CanPreloadAd(type))))
        co_await RealSeconds(1);
}

Routine PolicyBasedAds::WatchAvailability()
{
    for (;;) {
        co_await RealSeconds(1);
        // Only the state at each look counts: an ad loaded and spent between two looks is never
        // reported.
        const bool available = isAdLoaded && adBlocker.CanShowAd(type);
        if (std::exchange(wasAvailable, available) != available)
            adAvailabilityChanged.RaiseGuarded(lastLoadedAd, available);
    }
}

Routine PolicyBasedFullScreenAds::InitializeAsync()
{
    co_await InitializeProvider();
    // The handler keeps a reference to the signal, which must therefore be a member of this object
    // and not a local.
    const auto spend = [this](AdSignal& event) {
        return [this, &event](const IAdInfo& ad) {
            isAdLoaded = false;
            event.Raise(ad);
        };
    };
    // A listener that throws must not leave the reward's write open.
    struct Settle {
        PolicyBasedFullScreenAds& ads;
        ~Settle() { ads.SettleReward(); }
    };
    OnPosted(adProvider.adShown, spend(adShown));
    OnPosted(adProvider.adShowFailed, [this](const IAdInfo& ad) {
        // Settles as the handler ends, after the listeners have run, so that what they store joins
        // the same write.
        const Settle settle{*this};
        isAdLoaded = false;
        adShowFailed.Raise(ad);
    });
    OnPosted(adProvider.adHidden, [this](const IAdInfo& ad) {
        const Settle settle{*this};
        adHidden.Raise(ad);
    });
    OnPosted(adProvider.adRewardEarned, [this](const IAdInfo& ad, const IAdReward& reward) {
        // A second reward must join the open group, since emplace would first destroy it and so
        // end it early.
        if (!earning)
            earning.emplace();
        adRewardEarned.Raise(ad, reward);
    });
    // Not awaited, as it may wait for a connection or a policy for any length of time.
    Start(Preload());
    isInitialized = true;
}

void PolicyBasedFullScreenAds::SettleReward()
{
    if (!earning)
        return;
    // Closing the group makes the write, which must be done before listeners are told of it.
    earning.reset();
    rewardSettled.Raise();
}

void PolicyBasedFullScreenAds::ShowAd(const std::string& placementName)
{
    // Ends a reward left open by a video that was never reported hidden, so that it does not mix
    // with the next one's.
    SettleReward();
    auto& analytics = AdsAnalytics::Instance();
    analytics.UserTriesToShowAnAd(placementName, type);
    if (const auto reason = UnavailableReason(); reason != AdUnavailableReason::Unknown) {
        analytics.AdShowFailed(placementName, ToName(reason), type);
        logger.LogError("Ad show failed: {}", ToName(reason));
        // Raised on the facade's signal, not the provider's, so a refused show does not set off
        // the reload that Preload connects.
        adShowFailed.Raise({loadedAdConfig ? loadedAdConfig->adUnitId : "", placementName});
        return;
    }
    // The unit is taken out before the provider is asked, so a second call is refused until
    // another has loaded. It surely holds a value here, because an empty one gives a reason above.
    const std::string adUnitId = std::exchange(loadedAdConfig, {})->adUnitId;
    analytics.AdProviderShowRequest(placementName, type);
    logger.LogTrace("Requesting ShowAd from the Ad Provider. Ad Id:{}", adUnitId);
    adProvider.ShowAd(adUnitId, placementName);
}

Routine PolicyBasedFullScreenAds::Preload()
{
    // The policy is asked for the first load only; the reloads connected below wait for nothing
    // but the network.
    co_await WaitUntilMayLoad(true);
    for (AdSignal* spent : {&adProvider.adShowFailed, &adProvider.adHidden})
        spent->Connect(*this, [this] { Start(RunWaterfall()); });
    co_await RunWaterfall();
}

Routine PolicyBasedFullScreenAds::RunWaterfall()
{
    co_await WaitUntilMayLoad(false);
    // With the default settings and two units that never load, a pass asks for both, then for the
    // last again after 500 and 750 ms. Three such passes make 12 requests; after that, LoadAd
    // returns empty without asking.
    loadedAdConfig = co_await adWaterfall.LoadAd();
}

PolicyBasedBannerAdProvider::PolicyBasedBannerAdProvider(
    IBannerAdProvider& provider, const IAdBlocker& adBlocker,
    std::shared_ptr<sdk::ConfigHandle<BannerWaterfallConfig>> config)
    : PolicyBasedAds(AdType::Banner, provider, adBlocker, config),
      adProvider(provider),
      adStyle(config->Config().defaultBannerStyle)
{}

Routine PolicyBasedBannerAdProvider::InitializeAsync()
{
    co_await InitializeProvider();
    // A listener may destroy the banner at once, so the load that brought it must have stored it by then.
    OnPosted(adProvider.adLoaded, [this](const IAdInfo& ad) { AfterReal(0, [this, ad] { adLoaded.Raise(ad); }); });
    OnPosted(adProvider.adLoadFailed, [this](const IAdInfo& ad) { adLoadFailed.Raise(ad); });
    // The automatic show goes through ShowAd, so it is tracked as another attempt. Only HideAd and
    // DestroyAd clear the pending flag.
    adAvailabilityChanged.Connect(*this, [this](const IAdInfo&, bool available) {
        if (available && adShowIsPending)
            ShowAd();
    });
    isInitialized = true;
}

void PolicyBasedBannerAdProvider::LoadAd(const std::string& placementName)
{
    if (!isInitialized)
        return;
    // Stops the previous load and puts a fresh source in its place, from which the new load takes
    // its token.
    std::exchange(load, {}).request_stop();
    adLoadPlacementName = placementName;
    Start(Load(load.get_token()));
}

void PolicyBasedBannerAdProvider::ShowAd()
{
    auto& analytics = AdsAnalytics::Instance();
    analytics.UserTriesToShowAnAd(adLoadPlacementName, type);
    if (IsAdAvailable()) {
        analytics.AdProviderShowRequest(adLoadPlacementName, type);
        // Unlike a full-screen ad, the unit stays stored, since hiding, styling and measuring the
        // banner need its id.
        adProvider.ShowAd(loadedAdConfig->adUnitId);
        return;
    }
    if (UnavailableReason() == AdUnavailableReason::RejectedByAdPolicy)
        logger.LogWarning("Ad cannot be shown due to ad policies. Banner will be shown automatically when ad policies "
                          "allow it, unless you call HideAd() in the meantime.");
    // Reached before initialisation too, so an early show is remembered, whereas an early load is
    // dropped.
    adShowIsPending = true;
}

void PolicyBasedBannerAdProvider::HideAd()
{
    if (!isInitialized)
        return;
    adShowIsPending = false;
    if (loadedAdConfig && adProvider.CanShowAd(loadedAdConfig->adUnitId))
        adProvider.HideAd(loadedAdConfig->adUnitId);
}

void PolicyBasedBannerAdProvider::DestroyAd()
{
    if (!isInitialized)
        return;
    adShowIsPending = false;
    if (loadedAdConfig) {
        adProvider.DestroyAd(std::exchange(loadedAdConfig, {})->adUnitId);
        // A banner loaded again before the next look must still count as a change, or a pending show never happens.
        isAdLoaded = wasAvailable = false;
    }
}

AdRect PolicyBasedBannerAdProvider::GetAdRect() const
{
    return loadedAdConfig ? adProvider.GetAdRect(loadedAdConfig->adUnitId) : AdRect{};
}

void PolicyBasedBannerAdProvider::SetAdStyle(const BannerStyle& style)
{
    // An unchanged style is not sent again. Without a banner the style is just stored, and
    // LoadUnit passes it along with the next load.
    if (std::exchange(adStyle, style) != style && loadedAdConfig)
        adProvider.SetAdStyle(loadedAdConfig->adUnitId, adStyle);
}

Task<bool> PolicyBasedBannerAdProvider::LoadUnit(std::string adUnitId)
{
    return adProvider.LoadAdAsync(std::move(adUnitId), adLoadPlacementName, adStyle);
}

// If a second load has stored its unit and the cancelled first one then ends empty, the second's
// unit stays. A cancelled load that still brings a unit does store it.
Routine PolicyBasedBannerAdProvider::Load(std::stop_token token)
{
    co_await WaitUntilMayLoad(true, token);
    // A cancelled load that came to nothing must not erase what a newer one has stored.
    if (const auto unit = co_await adWaterfall.LoadAd(token); unit || !token.stop_requested())
        loadedAdConfig = unit;
}

}  // namespace varnock::ads
