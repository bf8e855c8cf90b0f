#pragma once

#include "ads/AdTypes.h"
#include "engine/runtime/Routine.h"
#include "sdk/config/ConfigFields.h"
#include "sdk/config/ConfigHandle.h"
#include "sdk/logging/Logger.h"

#include <stop_token>

namespace varnock::ads {

struct AdPlacementConfig {
    std::string adUnitId;
    bool isHighValue = false;

    void Members(sdk::ConfigFields& field) { field("AdUnitId", adUnitId)("IsHighValue", isHighValue); }
};

struct GrowthCurve {
    float initialValue = 0;
    float growthRate = 0;

    float GetExponentialGrowth(int iterations) const
    {
        return initialValue * std::pow(1 + growthRate, static_cast<float>(iterations));
    }
    void Members(sdk::ConfigFields& field) { field("InitialValue", initialValue)("GrowthRate", growthRate); }
};

struct AdWaterfallConfig {
    int maxWaterfallAttempts = 3;
    int extraLoadAttempts = 2;
    GrowthCurve extraLoadDelay{500, 0.5f};  // milliseconds
    std::vector<AdPlacementConfig> ads;

    void Members(sdk::ConfigFields& field)
    {
        field("MaxWaterfallAttempts", maxWaterfallAttempts)("ExtraLoadAttempts", extraLoadAttempts);
        field("ExtraLoadDelay", extraLoadDelay)("Ads", ads);
    }
};

struct RewardedWaterfallConfig : AdWaterfallConfig {
    static constexpr std::string_view Id = "sdk-ads-rewarded-waterfall";
};

struct InterstitialWaterfallConfig : AdWaterfallConfig {
    static constexpr std::string_view Id = "sdk-ads-interstitial-waterfall";
};

struct BannerWaterfallConfig : AdWaterfallConfig {
    static constexpr std::string_view Id = "sdk-ads-banner-waterfall";
    BannerStyle defaultBannerStyle;

    void Members(sdk::ConfigFields& field)
    {
        AdWaterfallConfig::Members(field);
        field("DefaultBannerStyle", defaultBannerStyle);
    }
};

// Tries a list of ad units in order until one loads, the last one a few times more, and all of that a few times over.
class AdWaterfall : public Owner {
public:
    using Loader = std::function<Task<bool>(std::string adUnitId)>;
    using Loaded = std::optional<AdPlacementConfig>;

    template <std::derived_from<AdWaterfallConfig> T>
    AdWaterfall(Loader adLoader, std::shared_ptr<sdk::ConfigHandle<T>> handle, sdk::Logger logger)
        : adLoader(std::move(adLoader)),
          configHandle(handle),
          config([handle]() -> const AdWaterfallConfig& { return handle->Config(); }),
          logger(std::move(logger))
    {
        if (!this->adLoader)
            throw std::invalid_argument("adLoader");
    }

    // Once the token is cancelled it asks the loader no more, and that pass does not count as failed.
    Task<Loaded> LoadAd(std::stop_token token = {});
    bool IsInProgress() const { return adLoadInProgress > 0; }
    // Passes in a row that loaded nothing. At the most that are allowed, this kind of ad is over for the run.
    int FailedWaterfallAttempts() const { return failedWaterfallAttempts; }
    const std::vector<AdPlacementConfig>& AdPlacements() const { return config().ads; }

private:
    bool MayRunPass(int passesRun) const;
    Task<Loaded> RunPass(std::stop_token token);
    Task<Loaded> FirstUnitThatLoads(AdWaterfallConfig pass, std::stop_token token);
    // A delay that cannot be waited for throws.
    static double DelaySeconds(float milliseconds);

    Loader adLoader;
    std::shared_ptr<sdk::ConfigHandleBase> configHandle;
    std::function<const AdWaterfallConfig&()> config;
    sdk::Logger logger;
    int failedWaterfallAttempts = 0;
    int adLoadInProgress = 0;
};

}  // namespace varnock::ads
