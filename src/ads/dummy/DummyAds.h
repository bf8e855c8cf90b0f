#pragma once

#include "ads/AdProviders.h"
#include "sdk/config/ConfigFields.h"
#include "sdk/config/ConfigHandle.h"

namespace varnock::platform {
class TestBanner;
}

// Ads without a network: a load is a wait, and an ad is a page that says what it stands for.
namespace varnock::ads {

struct DummyAdsConfig {
    static constexpr std::string_view Id = "sdk-ads-dummy";

    bool showAdPrompts = false;  // a tester may then skip, lengthen or cancel each load
    float bannerLoadDurationInSeconds = 2;
    float interstitialLoadDurationInSeconds = 2;
    float rewardedLoadDurationInSeconds = 3;

    void Members(sdk::ConfigFields& field);
};

// One loaded ad, whatever the ad unit.
class DummyFullScreenAdProvider : public IFullScreenAdProvider {
public:
    explicit DummyFullScreenAdProvider(AdType type) : type(type) {}

    bool CanShowAd(const std::string&) override { return isAdLoaded; }
    Task<bool> LoadAdAsync(std::string adUnitId) override;
    void ShowAd(const std::string& adId, const std::string& placementName) override;

private:
    AdType type;
    bool isAdLoaded = false;
};

// One banner, whatever the ad unit.
class DummyBannerAdProvider : public IBannerAdProvider {
public:
    bool CanShowAd(const std::string&) override { return static_cast<bool>(banner); }
    Task<bool> LoadAdAsync(std::string adUnitId, std::string placementName, BannerStyle style) override;
    void ShowAd(const std::string&) override;
    void HideAd(const std::string&) override;
    void DestroyAd(const std::string&) override;
    std::optional<BannerStyle> GetAdStyle(const std::string&) override { return currentStyle; }
    void SetAdStyle(const std::string&, const BannerStyle& style) override;
    AdRect GetAdRect(const std::string&) override;

private:
    Ref<platform::TestBanner> banner;
    std::optional<BannerStyle> currentStyle;
};

class DummyAdsServiceProvider : public IServiceProvider {
public:
    static constexpr std::string_view FullTypeName = "Pelk.Sdk.Ads.Dummy.DummyAdsServiceProvider";

    IRewardedAdProvider& Rewarded() override { return rewardedAdProvider; }
    IInterstitialAdProvider& Interstitial() override { return interstitialAdProvider; }
    IBannerAdProvider& Banner() override { return bannerAdProvider; }

private:
    DummyFullScreenAdProvider rewardedAdProvider{AdType::RewardedVideo};
    DummyFullScreenAdProvider interstitialAdProvider{AdType::Interstitial};
    DummyBannerAdProvider bannerAdProvider;
};

}  // namespace varnock::ads
