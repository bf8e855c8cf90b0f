/*
 * Links the meta features' proxy to the SDK in both directions. The constructor subscribes to six
 * SDK ad events and raises each again on its own signals with the ad's details converted, while
 * the overrides pass requests straight on to the bridge and to analytics. Inject registers one
 * shared object for both roles.
 */
#include "meta/runtime/InternalPelkPlinthProxy.h"

#include "engine/base/Log.h"
#include "sdk/PelkPlinth.h"
#include "sdk/analytics/Analytics.h"

namespace varnock::meta {

namespace proxy = sdk::proxy;

namespace {

// The proxy's enums have the SDK's values.
proxy::AdInfo ToProxy(const ads::AdInfo& info)
{
    // The casts keep the numbers as they are, so a value added to the SDK's enums needs the same
    // number in the proxy's.
    return {info.placementId, static_cast<proxy::AdType>(info.adType),
            static_cast<proxy::AdPlacementType>(info.adPlacementType)};
}

}  // namespace

void InternalPelkPlinthProxy::Inject()
{
    const auto instance = std::make_shared<InternalPelkPlinthProxy>();
    sdk::PelkPlinthProxy::InjectImplementation(instance);
    sdk::PelkPlinthProxy::InjectEventsImplementation(instance);
    Log::Info("Use internal Pelk Plinth proxy as Pelk Plinth assembly definition is used");
}

InternalPelkPlinthProxy::InternalPelkPlinthProxy()
{
    auto& events = sdk::Events::Instance();
    // The target is captured by reference. That holds because each one passed below is a signal of
    // this object.
    const auto relay = [this](Signal<const ads::AdInfo&>& from, Signal<const proxy::AdInfo&>& to) {
        from.Connect(*this, [&to](const ads::AdInfo& info) { to.Raise(ToProxy(info)); });
    };
    relay(events.onRewardedVideoAdStartedEvent, onRewardedVideoAdStartedEvent);
    relay(events.onRewardedVideoAdClosedEvent, onRewardedVideoAdClosedEvent);
    relay(events.onInterstitialAdShowSucceededEvent, onInterstitialAdShowSucceededEvent);
    relay(events.onInterstitialAdClosedEvent, onInterstitialAdClosedEvent);
    // Carries a flag besides the ad, so it does not fit the relay above.
    events.onRewardedVideoAvailabilityChangedEvent.Connect(*this, [this](bool available, const ads::AdInfo& info) {
        onRewardedVideoAvailabilityChangedEvent.Raise(available, ToProxy(info));
    });
    // The reward is rebuilt by position: placement, reward name, amount.
    events.onRewardedVideoAdRewardedEvent.Connect(
        *this, [this](const ads::VideoAdReward& reward, const ads::AdInfo& info) {
            onRewardedVideoAdRewardedEvent.Raise({reward.placementName, reward.rewardName, reward.rewardAmount},
                                                 ToProxy(info));
        });
}

void InternalPelkPlinthProxy::ShowRewardedVideoAd(const std::string& placementName, const std::string& placementId)
{
    sdk::PelkPlinth::Bridge().ShowRewardedVideoAd(placementName, placementId);
}

bool InternalPelkPlinthProxy::IsRewardedVideoAdAvailable(const std::string& placementId)
{
    return sdk::PelkPlinth::Bridge().IsRewardedVideoAdAvailable(placementId);
}

void InternalPelkPlinthProxy::TrackDesignEvent(const std::string& eventName, float eventValue)
{
    // The value travels as the event's score.
    sdk::Analytics::DesignEvent(eventName, {.score = eventValue});
}

}  // namespace varnock::meta
