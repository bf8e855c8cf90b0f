/*
 * Joins the game's ad calls and events to the Adverts facade, in both directions. Relay connects
 * the facade's signals to the game's handler sets and turns each IAdInfo into an AdInfo. Calls go
 * the other way through the adverts reference, which is empty until ForwardAdsTo sets it. Until
 * then queries give an empty answer, calls to show, hide or destroy are dropped, and banner
 * loading and styling wait in a queue that ForwardAdsTo runs in order.
 */
#include "ads/PelkPlinthAds.h"

#include "ads/facade/Adverts.h"

namespace varnock::ads {

void AdEvents::Relay(Adverts& adverts)
{
    using enum AdType;
    // Only the ad unit's id and the type are passed on, so adPlacementType stays Default and the
    // placement name is dropped. The handler set is held by reference, so this object has to
    // outlive the connections.
    const auto relay = [&](AdSignal& from, Signal<const AdInfo&>& to, AdType type) {
        from.Connect(adverts, [&to, type](const IAdInfo& ad) { to.Raise({ad.adUnitId, type}); });
    };

    auto& rewarded = adverts.Rewarded();
    relay(rewarded.adShown, onRewardedVideoAdStartedEvent, RewardedVideo);
    relay(rewarded.adShowFailed, onRewardedVideoAdShowFailedEvent, RewardedVideo);
    relay(rewarded.adHidden, onRewardedVideoAdClosedEvent, RewardedVideo);
    rewarded.adAvailabilityChanged.Connect(adverts, [this](const IAdInfo& ad, bool available) {
        onRewardedVideoAvailabilityChangedEvent.Raise(available, {ad.adUnitId, RewardedVideo});
    });
    rewarded.adRewardEarned.Connect(adverts, [this](const IAdInfo& ad, const IAdReward& reward) {
        onRewardedVideoAdRewardedEvent.Raise({reward.name, reward.amount, reward.adPlacementName},
                                             {ad.adUnitId, RewardedVideo});
    });

    auto& interstitial = adverts.Interstitial();
    relay(interstitial.adShown, onInterstitialAdShowSucceededEvent, Interstitial);
    relay(interstitial.adShowFailed, onInterstitialAdShowFailedEvent, Interstitial);
    relay(interstitial.adHidden, onInterstitialAdClosedEvent, Interstitial);
    // Only the change to available is passed on; the game gets no event when an interstitial stops
    // being available.
    interstitial.adAvailabilityChanged.Connect(adverts, [this](const IAdInfo& ad, bool available) {
        if (available)
            onInterstitialAdReadyEvent.Raise({ad.adUnitId, Interstitial});
    });

    relay(adverts.Banner().adLoaded, onBannerAdLoadedEvent, Banner);
    relay(adverts.Banner().adLoadFailed, onBannerAdLoadFailedEvent, Banner);
}

void IPelkPlinthAds::ShowRewardedVideoAd(Id placementName, Id)
{
    if (adverts)
        adverts->Rewarded().ShowAd(placementName);
}

bool IPelkPlinthAds::IsRewardedVideoAdAvailable(Id) const
{
    return adverts && adverts->Rewarded().IsAdAvailable();
}

bool IPelkPlinthAds::IsHighValueRewardedVideoAdAvailable() const
{
    return adverts && adverts->Rewarded().IsHighValueAdAvailable();
}

void IPelkPlinthAds::ShowInterstitial(Id placementName, Id)
{
    if (adverts)
        adverts->Interstitial().ShowAd(placementName);
}

bool IPelkPlinthAds::IsInterstitialAvailable(Id) const
{
    return adverts && adverts->Interstitial().IsAdAvailable();
}

bool IPelkPlinthAds::IsHighValueInterstitialAvailable() const
{
    return adverts && adverts->Interstitial().IsHighValueAdAvailable();
}

void IPelkPlinthAds::LoadBanner(BannerPosition position)
{
    // The position is applied or queued ahead of the load, so the load starts with the new style
    // in place.
    SetBannerPosition(position);
    Defer([this] { adverts->Banner().LoadAd(); });
}

void IPelkPlinthAds::SetBannerPosition(BannerPosition position)
{
    // The other half of the style is read when the operation runs, not when it is queued. Top and
    // then a colour, both set early, therefore end as Top with that colour.
    Defer([this, position] { adverts->Banner().SetAdStyle({position, adverts->Banner().AdStyle().backgroundColor}); });
}

void IPelkPlinthAds::SetBannerBackgroundColor(Color color)
{
    Defer([this, color] { adverts->Banner().SetAdStyle({adverts->Banner().AdStyle().position, color}); });
}

void IPelkPlinthAds::ShowBanner(Id)
{
    if (adverts)
        adverts->Banner().ShowAd();
}

void IPelkPlinthAds::HideBanner(Id)
{
    if (adverts)
        adverts->Banner().HideAd();
}

void IPelkPlinthAds::DestroyBanner(Id)
{
    if (adverts)
        adverts->Banner().DestroyAd();
}

int IPelkPlinthAds::GetBannerHeight(Id) const
{
    return adverts ? adverts->Banner().GetAdRect().height : 0;
}

std::vector<BannerData> IPelkPlinthAds::GetAllDisplayedBannerData() const
{
    // The single entry carries only the style; its size and adInfo keep their defaults.
    return adverts ? std::vector{BannerData{.style = adverts->Banner().AdStyle()}} : std::vector<BannerData>{};
}

void IPelkPlinthAds::ForwardAdsTo(Adverts& ready)
{
    // The reference comes first, because the queued operations use it unchecked. The queue is
    // emptied before the loop, and an operation that calls Defer meanwhile runs at once instead of
    // joining it.
    adverts = ready;
    for (const auto& operation : std::exchange(deferred, {}))
        operation();
}

void IPelkPlinthAds::Defer(std::function<void()> operation)
{
    if (adverts)
        operation();
    else
        deferred.push_back(std::move(operation));
}

}  // namespace varnock::ads
