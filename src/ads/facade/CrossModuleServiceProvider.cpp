/*
 * Chooses an ad module by trying the candidates from the highest priority down and keeping the
 * first that can be made. If none can, it falls back to a module without ads, so callers need no
 * special case for having no provider.
 */
#include "ads/facade/CrossModuleServiceProvider.h"

#include "engine/base/Log.h"

namespace varnock::ads {

namespace {

class NoOpFullScreenAdProvider : public IFullScreenAdProvider {
    bool CanShowAd(const std::string&) override { return false; }
    void ShowAd(const std::string&, const std::string&) override {}

    Task<bool> LoadAdAsync(std::string adUnitId) override
    {
        // The failure is told twice: the signal reaches listeners such as the analytics, and the
        // false result makes the waterfall go on to its next attempt.
        adLoadFailed.Raise({adUnitId});
        co_return false;
    }
};

class NoOpBannerAdProvider : public IBannerAdProvider {
    bool CanShowAd(const std::string&) override { return false; }
    void ShowAd(const std::string&) override {}
    void HideAd(const std::string&) override {}
    void DestroyAd(const std::string&) override {}
    std::optional<BannerStyle> GetAdStyle(const std::string&) override { return {}; }
    void SetAdStyle(const std::string&, const BannerStyle&) override {}
    AdRect GetAdRect(const std::string&) override { return {}; }

    Task<bool> LoadAdAsync(std::string adUnitId, std::string placementName, BannerStyle) override
    {
        // The banner's failure also names the placement, which its load call is given.
        adLoadFailed.Raise({adUnitId, placementName});
        co_return false;
    }
};

class NoOpServiceProvider : public IServiceProvider {
    IRewardedAdProvider& Rewarded() override { return rewarded; }
    IInterstitialAdProvider& Interstitial() override { return interstitial; }
    IBannerAdProvider& Banner() override { return banner; }

    NoOpFullScreenAdProvider rewarded;
    NoOpFullScreenAdProvider interstitial;
    NoOpBannerAdProvider banner;
};

}  // namespace

std::unique_ptr<IServiceProvider> CrossModuleServiceProvider::GetService()
{
    // Stable, so that equal priorities keep the order the modules were given in. Looking up a name
    // that has no priority yet enters it as 0, which ranks it above a negative one.
    std::ranges::stable_sort(modules, std::greater(),
                             [&](const Module& each) { return priorityPerServiceName[each.fullTypeName]; });
    // A module whose making fails is passed over and the next one tried.
    for (const Module& module : modules)
        if (std::unique_ptr<IServiceProvider> made;
            Guarded("Making " + module.fullTypeName, [&] { made = module.create(); }))
            return made;
    return std::make_unique<NoOpServiceProvider>();
}

}  // namespace varnock::ads
