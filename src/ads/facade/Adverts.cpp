/*
 * Builds the ad facade: picks the module that supplies the ads, wraps its three providers in
 * policy-based ads and feeds the game state on which the policies rest. Finished levels and shown
 * ads update that state, and configuration updates replace the policies. Construction only
 * connects things; providers are started by InitializeAsync.
 */
#include "ads/facade/Adverts.h"

#include "ads/dummy/DummyAds.h"
#include "ads/facade/AdsAnalytics.h"
#include "ads/facade/CrossModuleServiceProvider.h"
#include "ads/mediation/MaxServiceProvider.h"
#include "platform/Preferences.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/config/Config.h"

namespace varnock::ads {

namespace {

struct AdProviderSelectionConfig {
    static constexpr std::string_view Id = "sdk-ads-ad-provider-selection";

    bool forceDummyAdsOnDevice = false;

    void Members(sdk::ConfigFields& field) { field("ForceDummyAdsOnDevice", forceDummyAdsOnDevice); }
};

template <class T>
CrossModuleServiceProvider::Module ModuleOf()
{
    return {std::string(T::FullTypeName), [] { return std::make_unique<T>(); }};
}

// True only for the first caller in an installation's life.
bool IsOnboardingSession()
{
    // The key's presence is the whole answer, so asking uses it up. The constructor therefore asks
    // once and lets the game state keep the result.
    constexpr std::string_view Key = "dedovuzed.pelkplinth.remoteconfiguration.first_time_already_requested";
    const bool first = !platform::Preferences::HasKey(Key);
    platform::Preferences::SetInt(Key, 1);
    return first;
}

}  // namespace

Adverts& Adverts::Create()
{
    using Limits = std::numeric_limits<int>;
    const bool forceDummy = sdk::Config::GetHandle<AdProviderSelectionConfig>()->Config().forceDummyAdsOnDevice;
    CrossModuleServiceProvider modules({ModuleOf<MaxServiceProvider>(), ModuleOf<DummyAdsServiceProvider>()});
    // The Max module keeps the default priority of 0. Forced dummy ads rank above it with the
    // largest int; otherwise they rank below it with the smallest, and serve only if Max cannot be
    // made.
    modules.SetPriority(std::string(DummyAdsServiceProvider::FullTypeName), forceDummy ? Limits::max() : Limits::min());
    return Provide(modules.GetService());
}

// The ads hold references to the module's providers and to the blocker, so both must be declared
// before them: members are built in that order and destroyed in reverse.
Adverts::Adverts(std::unique_ptr<IServiceProvider> providers)
    : module(std::move(providers)),
      gameState(IsOnboardingSession()),
      adPolicyConfigHandle(sdk::Config::GetHandle<AdPolicyConfig>()),
      rewarded(AdType::RewardedVideo, module->Rewarded(), adBlocker, sdk::Config::GetHandle<RewardedWaterfallConfig>()),
      interstitial(AdType::Interstitial, module->Interstitial(), adBlocker,
                   sdk::Config::GetHandle<InterstitialWaterfallConfig>()),
      banner(module->Banner(), adBlocker, sdk::Config::GetHandle<BannerWaterfallConfig>())
{
    sdk::AnalyticsEventTracker::Instance().eventTracked.Connect(*this, [this](const sdk::AnalyticsEvent& event) {
        if (event.eventCategory == sdk::EventCategory::progression_event && event.eventName == "level_completed")
            gameState.RecordLevelCompleted();
    });
    module->Rewarded().adShown.Connect(*this, [this] { gameState.RecordAdImpression(AdType::RewardedVideo); });
    module->Interstitial().adShown.Connect(*this, [this] { gameState.RecordAdImpression(AdType::Interstitial); });
    adPolicyConfigHandle->updateAvailable.Connect(*this, &Adverts::ApplyPolicies);
    // Puts policies in place now, without waiting for an update to be announced.
    ApplyPolicies();
    // Comes last because it connects to the ads and the module built above.
    AdsAnalytics::Instance().Initialize(*this);
}

// One kind at a time: the banner's provider is not started until the other two are ready.
// Preloading runs on its own and does not hold up the next kind.
Routine Adverts::InitializeAsync()
{
    co_await rewarded.InitializeAsync();
    co_await interstitial.InitializeAsync();
    co_await banner.InitializeAsync();
}

void Adverts::ApplyPolicies()
{
    adPolicyConfigHandle->UpdateConfig();
    adBlocker.SetPolicies(AdPolicies::FromConfig(adPolicyConfigHandle->Config(), gameState.isFirstGameSession));
}

}  // namespace varnock::ads
