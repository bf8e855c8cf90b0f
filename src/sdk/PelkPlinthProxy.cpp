/*
 * Keeps one bridge and one set of events, which can be replaced at run time, and hands out
 * references to the current ones.
 */
#include "sdk/PelkPlinthProxy.h"

#include "engine/base/Text.h"

namespace varnock::sdk::proxy {

namespace {

// Reports no ad as available, so a caller that asks first does not wait for a reward.
class DummyPelkPlinthBridge : public IPelkPlinthBridge {
    void ShowRewardedVideoAd(const std::string&, const std::string&) override {}
    bool IsRewardedVideoAdAvailable(const std::string&) override { return false; }
    void TrackDesignEvent(const std::string&, float) override {}
};

struct Implementations : Service<Implementations> {
    std::shared_ptr<IPelkPlinthBridge> bridge = std::make_shared<DummyPelkPlinthBridge>();
    std::shared_ptr<IEvents> events = std::make_shared<IEvents>();
};

}  // namespace

// Gives, for example, "[shop - RewardedVideo - Default]".
std::string AdInfo::ToString() const
{
    return fmt::format("[{} - {} - {}]", placementId, ToName(adType), ToName(adPlacementType));
}

std::string VideoAdReward::ToString() const
{
    return fmt::format("{} : {} : {}", placementName, rewardName, rewardAmount);
}

// The reference is to the current bridge. An injection drops the proxy's hold on that object, so
// fetch it at each use instead of keeping it.
IPelkPlinthBridge& PelkPlinthProxy::Instance()
{
    return *Implementations::Instance().bridge;
}

IEvents& PelkPlinthProxy::Events()
{
    return *Implementations::Instance().events;
}

void PelkPlinthProxy::InjectImplementation(std::shared_ptr<IPelkPlinthBridge> bridge)
{
    if (bridge)
        Implementations::Instance().bridge = std::move(bridge);
}

void PelkPlinthProxy::InjectEventsImplementation(std::shared_ptr<IEvents> events)
{
    if (events)
        Implementations::Instance().events = std::move(events);
}

}  // namespace varnock::sdk::proxy
