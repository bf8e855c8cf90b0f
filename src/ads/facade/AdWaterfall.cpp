#include "ads/facade/AdWaterfall.h"

namespace varnock::ads {

Task<AdWaterfall::Loaded> AdWaterfall::LoadAd(std::stop_token token)
{
    // Passes that fail at once follow each other in one frame, so a wild setting must not be able to hold it up.
    constexpr int MostPasses = 100;
    configHandle->UpdateConfig();
    ++adLoadInProgress;
    Loaded unit;
    for (int pass = 0; !unit && !token.stop_requested() && pass < std::min(config().maxWaterfallAttempts, MostPasses);
         ++pass)
        unit = co_await RunPass(token);
    --adLoadInProgress;
    co_return unit;
}

Task<AdWaterfall::Loaded> AdWaterfall::RunPass(std::stop_token token)
{
    Loaded unit;
    if (failedWaterfallAttempts >= config().maxWaterfallAttempts)
        co_return unit;
    try {
        unit = co_await FirstUnitThatLoads(config(), token);
    } catch (const std::exception& error) {
        logger.LogError(error);
    }
    if (unit)
        failedWaterfallAttempts = 0;
    else if (!token.stop_requested())
        ++failedWaterfallAttempts;
    co_return unit;
}

Task<AdWaterfall::Loaded> AdWaterfall::FirstUnitThatLoads(AdWaterfallConfig pass, std::stop_token token)
{
    for (const AdPlacementConfig& unit : pass.ads)
        if (!token.stop_requested() && co_await adLoader(unit.adUnitId))
            co_return unit;

    for (int i = 0; i < pass.extraLoadAttempts && !pass.ads.empty() && !token.stop_requested(); ++i) {
        co_await RealSeconds(Truncate(pass.extraLoadDelay.GetExponentialGrowth(i)) / 1000.0);
        if (!token.stop_requested() && co_await adLoader(pass.ads.back().adUnitId))
            co_return pass.ads.back();
    }
    co_return std::nullopt;
}

}  // namespace varnock::ads
