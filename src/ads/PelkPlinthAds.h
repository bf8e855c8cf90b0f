#pragma once

#include "ads/AdTypes.h"
#include "sdk/utility/HandlerSet.h"

// Advertising as the game sees it: the operations of sdk::PelkPlinth::Bridge() and the ad events of sdk::Events.
namespace varnock::ads {

class Adverts;

enum class AdPlacementType { HighValue, Default, User };
enum class BannerSize { BANNER, LARGE, RECTANGLE, SMART };

struct AdInfo {
    std::string placementId;  // the ad unit's id, not the placement's name
    AdType adType = AdType::Undefined;
    AdPlacementType adPlacementType = AdPlacementType::Default;

    bool operator==(const AdInfo&) const = default;
};

struct VideoAdReward {
    std::string rewardName;
    int rewardAmount = 0;
    std::string placementName;
};

struct BannerData {
    BannerSize size = BannerSize::BANNER;
    BannerStyle style;
    AdInfo adInfo;
};

class AdEvents {
public:
    sdk::HandlerSet<bool, const AdInfo&> onRewardedVideoAvailabilityChangedEvent;
    sdk::HandlerSet<const AdInfo&> onRewardedVideoAdStartedEvent;
    sdk::HandlerSet<const VideoAdReward&, const AdInfo&> onRewardedVideoAdRewardedEvent;
    sdk::HandlerSet<const AdInfo&> onRewardedVideoAdShowFailedEvent;
    sdk::HandlerSet<const AdInfo&> onRewardedVideoAdClosedEvent;

    sdk::HandlerSet<const AdInfo&> onInterstitialAdReadyEvent;
    sdk::HandlerSet<const AdInfo&> onInterstitialAdShowSucceededEvent;
    sdk::HandlerSet<const AdInfo&> onInterstitialAdShowFailedEvent;
    sdk::HandlerSet<const AdInfo&> onInterstitialAdClosedEvent;

    sdk::HandlerSet<const AdInfo&> onBannerAdLoadedEvent;
    sdk::HandlerSet<const AdInfo&> onBannerAdLoadFailedEvent;

    // For the start-up: passes the facade's events on from now on.
    void Relay(Adverts& adverts);
};

// Until the SDK is ready, queries say no and commands do nothing; those marked "deferred" wait for it instead.
// The facade loads by itself and picks the ad unit, so the explicit loads do nothing and `placementId` is ignored.
class IPelkPlinthAds {
public:
    using Id = const std::string&;

    void LoadExtraRewardedVideoAd(Id /*placementId*/) {}
    void LoadHighValueRewardedVideoAd() {}
    void ShowRewardedVideoAd(Id placementName, Id placementId = {});
    void ShowHighValueRewardedVideoAd(Id placementName) { ShowRewardedVideoAd(placementName); }
    bool IsRewardedVideoAdAvailable(Id placementId = {}) const;
    bool IsHighValueRewardedVideoAdAvailable() const;

    void LoadExtraInterstitial(Id /*placementId*/) {}
    void LoadHighValueInterstitial() {}
    void ShowInterstitial(Id placementName, Id placementId = {});
    void ShowHighValueInterstitial(Id placementName) { ShowInterstitial(placementName); }
    bool IsInterstitialAvailable(Id placementId = {}) const;
    bool IsHighValueInterstitialAvailable() const;

    void LoadBanner(BannerPosition position = BannerPosition::Bottom);  // deferred
    void SetBannerPosition(BannerPosition position);                    // deferred
    void SetBannerBackgroundColor(Color color);                         // deferred
    void ShowBanner(Id placementId = {});
    void HideBanner(Id placementId = {});
    void DestroyBanner(Id placementId = {});
    int GetBannerHeight(Id placementId = {}) const;
    std::vector<BannerData> GetAllDisplayedBannerData() const;

    // For the start-up: the SDK is ready.
    void ForwardAdsTo(Adverts& ready);

private:
    void Defer(std::function<void()> operation);

    Ref<Adverts> adverts;
    std::vector<std::function<void()>> deferred;
};

}  // namespace varnock::ads
