#pragma once

#include "ads/AdTypes.h"
#include "engine/runtime/Routine.h"
#include "sdk/analytics/AnalyticsEvent.h"

// What a source of ads implements. The facade decides when to load and to show; a provider only does it.
namespace varnock::ads {

class IAdProvider : public Owner {
public:
    virtual Routine InitializeAsync() { co_return; }
    virtual bool CanShowAd(const std::string& adId) = 0;

    AdSignal adLoaded;
    AdSignal adLoadFailed;
    AdSignal adClicked;
    Signal<const sdk::AdRevenueData&> adRevenuePaid;
};

// Rewarded videos or interstitials; the latter never earn a reward.
class IFullScreenAdProvider : public IAdProvider {
public:
    virtual Task<bool> LoadAdAsync(std::string adUnitId) = 0;
    virtual void ShowAd(const std::string& adId, const std::string& placementName) = 0;

    AdSignal adShown;
    AdSignal adShowFailed;
    AdSignal adHidden;
    Signal<const IAdInfo&, const IAdReward&> adRewardEarned;  // before adHidden
};
using IRewardedAdProvider = IFullScreenAdProvider;
using IInterstitialAdProvider = IFullScreenAdProvider;

class IBannerAdProvider : public IAdProvider {
public:
    // A banner that has loaded stays hidden until ShowAd.
    virtual Task<bool> LoadAdAsync(std::string adUnitId, std::string placementName, BannerStyle style) = 0;
    virtual void ShowAd(const std::string& adId) = 0;
    virtual void HideAd(const std::string& adId) = 0;
    virtual void DestroyAd(const std::string& adId) = 0;

    virtual std::optional<BannerStyle> GetAdStyle(const std::string& adId) = 0;
    virtual void SetAdStyle(const std::string& adId, const BannerStyle& style) = 0;
    virtual AdRect GetAdRect(const std::string& adId) = 0;
};

// A module's three providers. They live as long as it does.
class IServiceProvider : public Owner {
public:
    virtual IRewardedAdProvider& Rewarded() = 0;
    virtual IInterstitialAdProvider& Interstitial() = 0;
    virtual IBannerAdProvider& Banner() = 0;
};

}  // namespace varnock::ads
