#pragma once

#include "ads/mediation/AdMonitors.h"
#include "sdk/config/ConfigFields.h"

#include <map>

namespace varnock::ads {

struct AppHarbrSdkConfig {
    static constexpr std::string_view Id = "appharbr-sdk-config";

    bool enabled = false;
    std::string androidApiKey;
    std::string iosApiKey;
    bool isDebug = false;
    bool monitorRewardedAds = true;
    bool monitorInterstitialAds = true;
    bool monitorBannerAds = true;

    void Members(sdk::ConfigFields& field);
};

// Starts the ad-quality plugin, once. If that fails, the monitors stay passive for the run.
class AppHarbrInitializer : public Service<AppHarbrInitializer> {
public:
    Routine Initialize();
    bool Initialized() const { return initialized; }
    bool InitializedSuccessfully() const { return initializedSuccessfully; }

    Signal<bool> onAppHarbrInitialized;

private:
    Routine StartPlugin(AppHarbrSdkConfig config);

    bool initialized = false;
    bool initializedSuccessfully = false;
    sdk::Logger logger = sdk::LoggerFactory::Create("Pelk.Sdk.AppHarbrMax.AppHarbrInitializer");
};

// Holds back each load of one format until the plugin has analysed the ad, and vetoes what it blocks.
class AppHarbrAdMonitor : public IAdMonitor {
public:
    explicit AppHarbrAdMonitor(AdFormat format);

    bool Watches(AdFormat other) const override { return other == format; }
    Routine Initialize(AdFormat) override;
    Routine BeforeAdLoadAsync(AdRequest request) override;
    Task<bool> ValidateAdLoadAsync(std::string adUnitId) override;
    bool ValidateAdCanShow(const std::string& adUnitId) override;
    void AdLoadConsumed(const std::string& adUnitId) override;

private:
    void Settle(const std::string& adUnitId, bool accepted);
    void TrackBlocked(const std::string& adUnitId) const;

    AdFormat format;
    bool canMonitor = false;
    std::map<std::string, Promise<bool>> analyzedAds;
    sdk::Logger logger;
};

}  // namespace varnock::ads
