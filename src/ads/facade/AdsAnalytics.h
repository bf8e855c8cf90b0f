/*
 * Declares the service that records what happens to ads. Adverts passes itself to Initialize for
 * the signal connections, while the policy-based ads report their show attempts by direct calls.
 */
#pragma once

#include "ads/AdTypes.h"
#include "sdk/analytics/AnalyticsEvent.h"

#include <set>

namespace varnock::ads {

class Adverts;

// Turns what the facade and its providers do into analytics events, and counts the ads of the installation.
class AdsAnalytics : public Service<AdsAnalytics> {
public:
    void Initialize(Adverts& adverts);

    void UserTriesToShowAnAd(const std::string& placementName, AdType type);
    void AdShowFailed(const std::string& placementName, const std::string& reason, AdType type);
    void AdProviderShowRequest(const std::string& placementName, AdType type);

    const std::string& LastInterstitialPlacementNameAttempt() const { return lastInterstitialAttempt; }
    const std::string& LastRewardedPlacementNameAttempt() const { return lastRewardedAttempt; }
    static int RewardedAdsWatched();
    static int InterstitialAdsWatched();

private:
    void TrackEach(AdSignal& event, std::string_view recordName, AdType type);
    void OnInterstitialShown(const IAdInfo& ad);
    void OnRewardEarned(const IAdInfo& ad);

    // Set by attempts, so a refused ad leaves its placement here too.
    std::string lastInterstitialAttempt;
    std::string lastRewardedAttempt;
    // Kept in memory alone, so a placement can be first again in the next run, unlike the marks in
    // the preferences.
    std::set<std::string> rewardedThisRun;
};

}  // namespace varnock::ads
