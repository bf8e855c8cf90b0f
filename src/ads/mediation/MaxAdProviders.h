#pragma once

#include "ads/AdProviders.h"
#include "ads/mediation/AdAnalytics.h"
#include "ads/mediation/AdMonitors.h"

namespace varnock::ads {

// Starts the mediation plugin for all three providers.
class MaxInitializer : public Owner {
public:
    explicit MaxInitializer(PelkSdkAnalytics& externalAnalytics) : externalAnalytics(externalAnalytics) {}
    // Only the first caller waits for the plugin, with no time limit; later ones go on at once.
    Routine Initialize();

private:
    void BindUserConsent();

    PelkSdkAnalytics& externalAnalytics;
    bool initializeCalledOnce = false;
};

// What the providers of one module share.
struct MaxModule {
    sdk::Logger logger = sdk::LoggerFactory::Create("Pelk.Sdk.MediationMax");
    PelkSdkAnalytics externalAnalytics;
    MaxInitializer initializer{externalAnalytics};
    AdMonitors monitors;
};

// The road of a load, which is the same for every format: monitors, plugin, monitors again, the provider's event.
class MaxAdLoader : public Owner {
public:
    MaxAdLoader(AdFormat format, MaxModule& module, IAdProvider& provider);

    Routine Initialize();
    // `ask` hands the load to the plugin. `discard` tidies up after a load that has failed, however it did.
    Task<bool> Load(AdRequest request, std::function<void()> ask, std::function<void()> discard = {});

    // A handler that throws ends the raise and is logged; the provider goes on.
    template <class... Args>
    void SafeInvoke(const Signal<Args...>& event, std::type_identity_t<Args>... args) const
    {
        try {
            event.Raise(args...);
        } catch (const std::exception& error) {
            module.logger.LogError(error);
        }
    }

    const AdFormat format;
    MaxModule& module;
    AdMonitorBundle monitors;
    AdAnalytics analytics;

private:
    Task<bool> TryLoadAd(AdRequest request, std::function<void()> ask);
    void Answer(const std::string& adUnitId, bool loaded);

    IAdProvider& provider;
    std::map<std::string, Promise<bool>> waitingLoads;  // by ad unit
};

class ApplovinMaxFullScreenAdProvider : public IFullScreenAdProvider {
public:
    ApplovinMaxFullScreenAdProvider(AdFormat format, MaxModule& module) : loader(format, module, *this) {}

    Routine InitializeAsync() override;
    Task<bool> LoadAdAsync(std::string adUnitId) override;
    // The plugin's word alone: true also for an ad that a monitor has rejected.
    bool CanShowAd(const std::string& adId) override;
    void ShowAd(const std::string& adId, const std::string& placementName) override;

private:
    MaxAdLoader loader;
};
using ApplovinMaxInterstitialAdProvider = ApplovinMaxFullScreenAdProvider;
using ApplovinMaxRewardedAdProvider = ApplovinMaxFullScreenAdProvider;

// It reports no revenue. Showing, hiding or styling a unit that has no banner throws.
class ApplovinMaxBannerAdProvider : public IBannerAdProvider {
public:
    explicit ApplovinMaxBannerAdProvider(MaxModule& module) : loader(AdFormat::Banner, module, *this) {}

    Routine InitializeAsync() override;
    // Loading a unit whose banner still exists destroys that banner, and fails.
    Task<bool> LoadAdAsync(std::string adUnitId, std::string placementName, BannerStyle style) override;
    // True while it is still loading, too.
    bool CanShowAd(const std::string& adId) override { return createdBanners.contains(adId); }
    void ShowAd(const std::string& adId) override { SetShown(adId, true); }
    void HideAd(const std::string& adId) override { SetShown(adId, false); }
    void DestroyAd(const std::string& adId) override;

    std::optional<BannerStyle> GetAdStyle(const std::string& adId) override;
    void SetAdStyle(const std::string& adId, const BannerStyle& style) override;
    AdRect GetAdRect(const std::string& adId) override;

private:
    struct BannerInfo {
        BannerStyle bannerStyle;
        std::string placementName;
        bool isShown = false;
    };

    void CreateBanner(const std::string& adUnitId, const BannerInfo& banner);
    void RemoveBanner(const std::string& adUnitId);
    void SetShown(const std::string& adUnitId, bool shown);
    void UpdateCustomBannerData(const std::string& adUnitId);

    MaxAdLoader loader;
    std::map<std::string, BannerInfo> createdBanners;
};

}  // namespace varnock::ads
