#pragma once

#include "ads/AdProviders.h"
#include "ads/facade/AdPolicies.h"
#include "ads/facade/AdWaterfall.h"
#include "engine/runtime/Async.h"
#include "platform/Preferences.h"

#include <optional>

namespace varnock::ads {

enum class AdUnavailableReason {
    Unknown,
    ModuleNotInitialized,
    RejectedByAdPolicy,
    AdNotLoaded,
    RejectedByAdProvider,
    AdLoading
};

constexpr auto EnumNames(AdUnavailableReason)
{
    return std::array{"Unknown",     "ModuleNotInitialized", "RejectedByAdPolicy",
                      "AdNotLoaded", "RejectedByAdProvider", "AdLoading"};
}

// Stands between the game and one provider: it loads through a waterfall when the policies and the connection allow,
// and passes the provider's events on in the next frame.
class PolicyBasedAds : public Owner {
public:
    bool IsAdAvailable() const { return UnavailableReason() == AdUnavailableReason::Unknown; }
    // Unknown while an ad is available.
    AdUnavailableReason UnavailableReason() const;
    const AdWaterfall::Loaded& LoadedAdConfig() const { return loadedAdConfig; }

    // Looked at once a second. When the ad has gone, it is the one that was loaded last.
    Signal<const IAdInfo&, bool> adAvailabilityChanged;

protected:
    template <class T>
    PolicyBasedAds(AdType type, IAdProvider& provider, const IAdBlocker& adBlocker,
                   std::shared_ptr<sdk::ConfigHandle<T>> config)
        : type(type),
          logger(CreateLogger(type)),
          provider(provider),
          adBlocker(adBlocker),
          adWaterfall([this](std::string adUnitId) { return LoadUnit(std::move(adUnitId)); }, std::move(config), logger)
    {}

    virtual Task<bool> LoadUnit(std::string adUnitId) = 0;

    Routine InitializeProvider();
    Routine WaitUntilMayLoad(bool askPolicy, std::stop_token token = {});
    // Handles a provider's event in the next frame.
    template <class... Args, class Handler>
    void OnPosted(Signal<Args...>& event, Handler handler)
    {
        event.Connect(*this, [this, handler](Args... args) { Workers::Post(*this, [=] { handler(args...); }); });
    }

    const AdType type;
    const sdk::Logger logger;
    IAdProvider& provider;
    const IAdBlocker& adBlocker;
    AdWaterfall adWaterfall;
    AdWaterfall::Loaded loadedAdConfig;
    bool isAdLoaded = false;    // as the provider's events have it
    bool wasAvailable = false;  // at the last look
    bool isInitialized = false;

private:
    static sdk::Logger CreateLogger(AdType type);
    Routine WatchAvailability();

    IAdInfo lastLoadedAd;
};

// Rewarded videos or interstitials. It keeps one loaded by itself.
class PolicyBasedFullScreenAds : public PolicyBasedAds {
public:
    template <class T>
    PolicyBasedFullScreenAds(AdType type, IFullScreenAdProvider& provider, const IAdBlocker& adBlocker,
                             std::shared_ptr<sdk::ConfigHandle<T>> config)
        : PolicyBasedAds(type, provider, adBlocker, std::move(config)), adProvider(provider)
    {}

    Routine InitializeAsync();
    bool IsHighValueAdAvailable() const { return IsAdAvailable() && loadedAdConfig->isHighValue; }
    // When no ad is available, adShowFailed is raised at once.
    void ShowAd(const std::string& placementName);

    AdSignal adShown;
    AdSignal adShowFailed;
    AdSignal adHidden;
    // A video's reward, and everything that its listeners and those of adHidden after it store, such as the counts of
    // videos watched and what the video paid, reach the disk in one write as the video is hidden.
    Signal<const IAdInfo&, const IAdReward&> adRewardEarned;
    // Raised after that write.
    Signal<> rewardSettled;

private:
    Task<bool> LoadUnit(std::string adUnitId) override { return adProvider.LoadAdAsync(std::move(adUnitId)); }
    Routine Preload();
    Routine RunWaterfall();
    // Makes the write of a reward that has been earned. Also when a provider never hides its video, before the next.
    void SettleReward();

    IFullScreenAdProvider& adProvider;
    std::optional<platform::Preferences::Group> earning;  // from the reward to the video's end
};

// The banner. It loads only when asked.
class PolicyBasedBannerAdProvider : public PolicyBasedAds {
public:
    PolicyBasedBannerAdProvider(IBannerAdProvider& provider, const IAdBlocker& adBlocker,
                                std::shared_ptr<sdk::ConfigHandle<BannerWaterfallConfig>> config);

    Routine InitializeAsync();
    // Cancels the load before it. Dropped until it is initialised.
    void LoadAd(const std::string& placementName = {});
    // A banner that cannot be shown yet is shown as soon as it can be, unless it is hidden or destroyed first.
    void ShowAd();
    void HideAd();
    void DestroyAd();
    AdRect GetAdRect() const;

    const BannerStyle& AdStyle() const { return adStyle; }
    void SetAdStyle(const BannerStyle& style);

    AdSignal adLoaded;
    AdSignal adLoadFailed;

private:
    Task<bool> LoadUnit(std::string adUnitId) override;
    Routine Load(std::stop_token token);

    IBannerAdProvider& adProvider;
    BannerStyle adStyle;
    std::stop_source load;
    std::string adLoadPlacementName = "defaultPlacementName";
    bool adShowIsPending = false;
};

}  // namespace varnock::ads
