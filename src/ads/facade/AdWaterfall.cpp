#include "ads/facade/AdWaterfall.h"

namespace varnock::ads {

Task<AdWaterfall::Loaded> AdWaterfall::LoadAd(std::stop_token token)
{
    // Passes that fail at once follow each other in one frame, which a wild setting must not be able to hold up.
    constexpr int PassesBetweenBreaths = 100;
    configHandle->UpdateConfig();
    ++adLoadInProgress;
    Loaded unit;
    for (int pass = 0; !unit && !token.stop_requested() && MayRunPass(pass); ++pass) {
        if (pass > 0 && pass % PassesBetweenBreaths == 0)
            co_await NextFrame();
        unit = co_await RunPass(token);
    }
    --adLoadInProgress;
    co_return unit;
}

bool AdWaterfall::MayRunPass(int passesRun) const
{
    return std::max(passesRun, failedWaterfallAttempts) < config().maxWaterfallAttempts;
}

Task<AdWaterfall::Loaded> AdWaterfall::RunPass(std::stop_token token)
{
    Loaded unit;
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
