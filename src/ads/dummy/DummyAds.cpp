/*
 * Plays the part of an ad source without fetching anything. SimulateLoad waits for the configured
 * time or lets a prompt decide, and the providers raise adLoaded or adLoadFailed from its result.
 * A full-screen ad is just the isAdLoaded flag, set by a load and spent by ShowAd, whose test page
 * then reports back through signals. A banner is an object on the screen that the next successful
 * load replaces.
 */
#include "ads/dummy/DummyAds.h"

#include "ads/dummy/AdLoadPrompt.h"
#include "platform/ads/TestAds.h"
#include "sdk/config/Config.h"

namespace varnock::ads {

namespace {

// The strings are taken by value because the coroutine can outlive the arguments of the call that
// starts it. Only a prompt can make the result false.
Task<bool> SimulateLoad(std::string adUnitId, std::string adName, float DummyAdsConfig::* duration)
{
    const DummyAdsConfig config = sdk::Config::GetService().GetConfig<DummyAdsConfig>();
    // A negative duration counts as 0, and 0 without prompts finishes with no wait.
    const float seconds = std::max(config.*duration, 0.f);
    if (config.showAdPrompts)
        co_return co_await LoadAdPromptContainer::Show(adUnitId, adName, seconds);
    if (seconds > 0)
        co_await RealSeconds(seconds);
    co_return true;
}

}  // namespace

void DummyAdsConfig::Members(sdk::ConfigFields& field)
{
    field("ShowAdPrompts", showAdPrompts)("BannerLoadDurationInSeconds", bannerLoadDurationInSeconds);
    field("InterstitialLoadDurationInSeconds", interstitialLoadDurationInSeconds);
    field("RewardedLoadDurationInSeconds", rewardedLoadDurationInSeconds);
}

Task<bool> DummyFullScreenAdProvider::LoadAdAsync(std::string adUnitId)
{
    // An ad that is already loaded is kept, with no new wait and no second adLoaded.
    if (isAdLoaded)
        co_return true;
    const bool rewarded = type == AdType::RewardedVideo;
    const auto duration =
        rewarded ? &DummyAdsConfig::rewardedLoadDurationInSeconds : &DummyAdsConfig::interstitialLoadDurationInSeconds;
    const bool loaded = co_await SimulateLoad(adUnitId, rewarded ? "Rewarded" : "Interstitial", duration);
    // Another load may have succeeded during the wait. Its ad survives a failure here, so the
    // result can be true although adLoadFailed is raised. The flag is set before the signal, so a
    // handler of adLoaded already finds the ad showable.
    isAdLoaded |= loaded;
    (loaded ? adLoaded : adLoadFailed).Raise({adUnitId});
    co_return isAdLoaded;
}

void DummyFullScreenAdProvider::ShowAd(const std::string& adId, const std::string& placementName)
{
    const IAdInfo ad{adId, placementName};
    // The ad is spent before the page opens, so one load gives one show, even when the page then
    // reports a failure.
    if (!std::exchange(isAdLoaded, false))
        return adShowFailed.Raise(ad);

    const bool rewarded = type == AdType::RewardedVideo;
    auto& page =
        platform::TestAdPage::Open(rewarded ? "DummyRewardedAd" : "DummyInterstitialAd", rewarded, adId, placementName);
    page.failedToShow.Connect(*this, [this, ad] { adShowFailed.Raise(ad); });
    page.closed.Connect(*this, [this, ad](const std::optional<platform::AdReward>& reward) {
        // The game settles a video when it is hidden, so the reward has to come first.
        if (reward)
            adRewardEarned.Raise(ad, {reward->label, reward->amount, ad.placementName});
        adHidden.Raise(ad);
    });
    adShown.Raise(ad);
}

Task<bool> DummyBannerAdProvider::LoadAdAsync(std::string adUnitId, std::string placementName, BannerStyle style)
{
    const IAdInfo ad{adUnitId, placementName};
    if (!co_await SimulateLoad(adUnitId, "Banner", &DummyAdsConfig::bannerLoadDurationInSeconds)) {
        adLoadFailed.Raise(ad);
        co_return false;
    }
    // The old banner goes only after the new load has succeeded; a failed load leaves it in place.
    DestroyAd({});
    banner = platform::TestBanner::Create("DummyBannerAd");
    banner->bannerClicked.Connect(*this, [this, ad] { adClicked.Raise(ad); });
    // Has to follow Create, because without a banner SetAdStyle only remembers the style.
    SetAdStyle({}, style);
    adLoaded.Raise(ad);
    co_return true;
}

void DummyBannerAdProvider::ShowAd(const std::string&)
{
    if (banner)
        banner->GetObject().SetActive(true);
}

void DummyBannerAdProvider::HideAd(const std::string&)
{
    if (banner)
        banner->GetObject().SetActive(false);
}

void DummyBannerAdProvider::DestroyAd(const std::string&)
{
    if (banner)
        banner->GetObject().DestroyNow();
}

void DummyBannerAdProvider::SetAdStyle(const std::string&, const BannerStyle& style)
{
    currentStyle = style;
    if (!banner)
        return;
    banner->SetAtTop(style.position == BannerPosition::Top);
    banner->SetBackgroundColor(style.backgroundColor);
}

AdRect DummyBannerAdProvider::GetAdRect(const std::string&)
{
    // A hidden banner counts as absent here and gives the default rectangle.
    if (!banner || !banner->GetObject().IsActive())
        return {};
    return RoundedRect(banner->ScreenArea().min, banner->ScreenArea().Size());
}

}  // namespace varnock::ads
