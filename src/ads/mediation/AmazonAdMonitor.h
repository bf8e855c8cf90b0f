#pragma once

#include "ads/mediation/AdMonitors.h"

#include <set>

namespace varnock::ads {

// Fetches a bid before a load and hands it, or the error, to the mediation: for every banner load, and for the first
// load of each other ad unit. The app id and the slot ids come from the manifest.
class AmazonAdMonitor : public IAdMonitor {
public:
    Routine Initialize(AdFormat) override;
    Routine BeforeAdLoadAsync(AdRequest request) override;

private:
    Task<platform::IBiddingPlugin::Answer> ExecuteAmazonAdRequest(platform::IBiddingPlugin::Request request);

    std::set<std::pair<AdFormat, std::string>> firstLoadRequested;
    bool initialized = false;
    sdk::Logger logger = sdk::LoggerFactory::Create("Pelk.Sdk.MediationMax.AmazonAdMonitor");
};

}  // namespace varnock::ads
