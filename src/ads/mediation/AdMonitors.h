#pragma once

#include "ads/AdTypes.h"
#include "platform/ads/AdPlugins.h"
#include "sdk/logging/Logger.h"

namespace varnock::ads {

using platform::AdFormat;

struct AdRequest {
    AdFormat format;
    std::string adUnitId;
    BannerStyle bannerStyle;  // of a banner
};

// Watches the loads and shows of one or more formats, and may veto them. It overrides only what it needs.
class IAdMonitor : public Owner {
public:
    virtual bool Watches(AdFormat) const { return true; }

    // Once for each format that it watches.
    virtual Routine Initialize(AdFormat) { co_return; }
    virtual Routine BeforeAdLoadAsync(AdRequest) { co_return; }
    virtual Task<bool> ValidateAdLoadAsync(std::string /*adUnitId*/) { co_return true; }
    // Not asked about banners.
    virtual bool ValidateAdCanShow(const std::string& /*adUnitId*/) { return true; }
    // The loaded ad was shown, failed or dropped.
    virtual void AdLoadConsumed(const std::string& /*adUnitId*/) {}
};

using AdMonitors = std::vector<std::shared_ptr<IAdMonitor>>;

// Passes each step to all monitors of one format. Every monitor is asked, even after one has refused; one that throws
// is logged and counts as accepting. Nothing has a time limit.
class AdMonitorBundle : public Owner {
public:
    AdMonitorBundle(AdFormat format, AdMonitors all, sdk::Logger logger);

    Routine Initialize();
    // The monitors work side by side here; everywhere else they take turns.
    Routine BeforeAdLoadAsync(AdRequest request);
    Task<bool> ValidateAdLoadAsync(std::string adUnitId);
    bool ValidateAdCanShow(const std::string& adUnitId);
    void AdLoadConsumed(const std::string& adUnitId);

private:
    Routine Prepare(Ref<IAdMonitor> monitor, AdRequest request, Promise<> done);
    void Report(const std::exception& error, std::string_view operation, std::string_view kind = "Exception") const;

    AdFormat format;
    AdMonitors monitors;
    sdk::Logger logger;
};

// The older way to prepare the plugin; a new one should be an IAdMonitor. None is registered in this game.
class AppLovinPreInitializationService : public Owner {
public:
    // Those that are here when the mediation module is made take part.
    struct Subscribers : Service<Subscribers> {
        std::vector<Ref<AppLovinPreInitializationService>> services;
    };

    virtual std::string ServiceName() const = 0;
    virtual void BeforeInitialization() = 0;
    virtual Routine BeforeLoad(AdFormat format, std::string adUnitId) = 0;
};

// Runs those services one after another; one that fails is logged and skipped.
class PreInitializationAdMonitor : public IAdMonitor {
public:
    Routine Initialize(AdFormat format) override;
    Routine BeforeAdLoadAsync(AdRequest request) override;

private:
    std::vector<Ref<AppLovinPreInitializationService>> services =
        AppLovinPreInitializationService::Subscribers::Instance().services;
    sdk::Logger logger = sdk::LoggerFactory::Create("Pelk.Sdk.MediationMax");
};

}  // namespace varnock::ads
