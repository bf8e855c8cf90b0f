#pragma once

#include "engine/base/Service.h"
#include "engine/base/Signal.h"

#include <string>

// How the meta features reach rewarded ads and design events without knowing the SDK. The records are the proxy's
// own, apart from those of the ad facade.
namespace varnock::sdk::proxy {

enum class AdType { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };
enum class AdPlacementType { HighValue, Default, User };

constexpr auto EnumNames(AdType)
{
    return std::array{"Undefined", "Video", "RewardedVideo", "Playable", "Interstitial", "OfferWall", "Banner"};
}

constexpr auto EnumNames(AdPlacementType)
{
    return std::array{"HighValue", "Default", "User"};
}

struct AdInfo {
    std::string placementId;
    AdType adType = AdType::Undefined;
    AdPlacementType adPlacementType = AdPlacementType::HighValue;

    std::string ToString() const;
};

struct VideoAdReward {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;

    std::string ToString() const;
};

class IPelkPlinthBridge {
public:
    virtual ~IPelkPlinthBridge() = default;

    virtual void ShowRewardedVideoAd(const std::string& placementName, const std::string& placementId = "") = 0;
    virtual bool IsRewardedVideoAdAvailable(const std::string& placementId = "") = 0;
    virtual void TrackDesignEvent(const std::string& eventName, float eventValue = 0) = 0;
};

// Whoever injects these raises them.
struct IEvents {
    Signal<const AdInfo&> onRewardedVideoAdClosedEvent;
    Signal<bool, const AdInfo&> onRewardedVideoAvailabilityChangedEvent;
    Signal<const AdInfo&> onRewardedVideoAdStartedEvent;
    Signal<const VideoAdReward&, const AdInfo&> onRewardedVideoAdRewardedEvent;
    Signal<const AdInfo&> onInterstitialAdShowSucceededEvent;
    Signal<const AdInfo&> onInterstitialAdClosedEvent;
};

// Holds dummies that do nothing until something is injected. A handler connected before then stays with the dummy.
class PelkPlinthProxy {
public:
    static IPelkPlinthBridge& Instance();
    static IEvents& Events();

    // Null is ignored.
    static void InjectImplementation(std::shared_ptr<IPelkPlinthBridge> bridge);
    static void InjectEventsImplementation(std::shared_ptr<IEvents> events);
};

}  // namespace varnock::sdk::proxy

namespace varnock::sdk {
using proxy::PelkPlinthProxy;
}
