#include "ads/facade/AdWaterfall.h"

#include "engine/runtime/Time.h"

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

double AdWaterfall::DelaySeconds(float milliseconds)
{
    // A delay beyond the range of an int, endless ones too, becomes the most negative int.
    using Limits = std::numeric_limits<int>;
    const bool fits =
        milliseconds > static_cast<float>(Limits::min()) && milliseconds < static_cast<float>(Limits::max());
    const int whole = fits ? Truncate(milliseconds) : Limits::min();
    if (whole < 0)
        throw std::out_of_range(fmt::format("The delay before another attempt is {} ms", whole));
    return whole / 1000.0;
}

Task<AdWaterfall::Loaded> AdWaterfall::FirstUnitThatLoads(AdWaterfallConfig pass, std::stop_token token)
{
    constexpr double Slack = 1e-6;  // seconds, so that rounding costs no frame
    for (const AdPlacementConfig& unit : pass.ads)
        if (!token.stop_requested() && co_await adLoader(unit.adUnitId))
            co_return unit;

    for (int i = 0; i < pass.extraLoadAttempts && !pass.ads.empty() && !token.stop_requested(); ++i) {
        const double end = Time::RealNow() + DelaySeconds(pass.extraLoadDelay.GetExponentialGrowth(i));
        co_await RealSeconds(0);  // a frame at least, even without a delay
        co_await Until([end, token] { return token.stop_requested() || Time::RealNow() + Slack >= end; });
        if (!token.stop_requested() && co_await adLoader(pass.ads.back().adUnitId))
            co_return pass.ads.back();
    }
    co_return std::nullopt;
}

}  // namespace varnock::ads
