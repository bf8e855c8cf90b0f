#pragma once

#include "ads/AdTypes.h"
#include "engine/runtime/Time.h"
#include "platform/ads/AdPlugins.h"
#include "sdk/analytics/AnalyticsEvent.h"

#include <set>

namespace varnock::ads {

namespace GameClock {
// Real seconds since the launch, without those spent in the background.
inline double UnpausedSeconds()
{
    return Time::RealNow() - Time::PausedTime();
}
// The same in single precision, as the play time travels with an impression.
inline float UnpausedUnscaledTime()
{
    return static_cast<float>(UnpausedSeconds());
}
}  // namespace GameClock

// What the mediation module needs of the rest of the SDK.
class PelkSdkAnalytics : public Owner {
public:
    // Waits for the first phase of the SDK's start.
    Routine Initialize();
    std::string UserId() const;

    // The JSON that travels with an impression to the mediation's reports.
    std::string GetCustomFullScreenAdDataFor(const std::string& adUnitId, const std::string& placementName) const;
    std::string GetCustomBannerDataFor(const std::string& adUnitId, const std::string& placementName) const;
    Signal<> customBannerDataInvalidated;

private:
    bool initialized = false;
};

// Times the loads and shows of one kind of ad, and reports them.
class AdAnalytics : public Owner {
public:
    using Plugin = platform::IMediationPlugin;

    explicit AdAnalytics(AdType adType) : adType(adType) {}

    void RegisterAdLoadStarted(const std::string& adUnitId);
    void RegisterAdLoaded(const Plugin::Ad& ad);
    void RegisterAdLoadFailed(const Plugin::LoadError& error);

    void RegisterAdDisplayed(const std::string& adUnitId);
    void RegisterAdClicked(const std::string& adUnitId) { clicked.insert(adUnitId); }
    void RegisterAdHidden(const Plugin::Ad& ad);

    // An ad that is still open when the game is killed is reported at the next start, by whichever kind asks first.
    void StartTrackingAppKilledDuringAd(const std::string& adUnitId) const;
    static void StopTrackingAppKilledDuringAd(const std::string& adUnitId);
    static void TrackIfLastSessionEndedDuringAnAd();

private:
    using Timers = std::map<std::string, double>;  // when each ad unit's began

    // In seconds, 0 when none runs.
    static double StopTimer(Timers& timers, const std::string& adUnitId);
    sdk::EventData DescribeLoad(const std::string& adUnitId, const std::optional<Plugin::Waterfall>& waterfall);

    AdType adType;
    Timers loads;
    Timers displays;
    std::set<std::string> clicked;
};

namespace ApplovinMaxAdRevenue {
sdk::AdRevenueData CreateAdRevenueData(const platform::IMediationPlugin::Ad& ad);
}

}  // namespace varnock::ads
