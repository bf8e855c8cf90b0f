#pragma once

#include "core/save/Stored.h"
#include "economy/ads/AdPolicyTables.h"
#include "engine/runtime/Shared.h"

namespace varnock::economy {

// The game's one gate to advertising: the banner, the pacing of interstitials, and videos for a reward.
class AdsSystem : public Service<AdsSystem> {
public:
    // Called exactly once, with whether the video paid, unless its owner has ended or a newer request replaces it.
    using RewardCallback = std::function<void(bool paid)>;

    void LoadRemoteConfig();
    void Init();

    // Videos. When none is ready a toast says so, and the callback comes at once. A callback that pays does so at once:
    // the pay goes to disk in the write that counts the video.
    void ShowCustomReward(const std::string& placementID, const Owner& owner, RewardCallback callback);
    // The placements with a name of their own.
    static constexpr auto DoubleCash = "double_cash";
    static constexpr auto LootDoubleCash = "loot_double_reward";
    static constexpr auto WeaponUnlock = "unlock_weapon";
    static constexpr auto ReviveKit = "revive_kit";
    static constexpr auto FreeCash = "free_cash";
    static constexpr auto FreeDiamond = "free_diamond";
    static constexpr auto FailReviveKit = "fail_revive_kit";
    static constexpr auto BountyMission = "bounty_mission";

    // Interstitials. The first does nothing before the mission at which they start.
    void ShowProgressionLevelInterstitial(int levelID);
    void ShowInterstitial();
    bool triggerBountyLevelIS = false;  // the next one ignores the timer
    // Shows the interstitial that the no-ads offer stood in for, whatever the timer says.
    void OnNoAdsOfferRefused();

    bool NoAdsActive() const;
    bool NoAdsFromSubscription() const { return StoredNoAdsFromSubscription.Get(); }
    void SetNoAdsFromSubscription(bool on);

    // The first category until the player's second day settles it for good.
    RVMultiplierCategory MultiplierCategory() const;
    static constexpr core::Stored::Value<bool> RVWatchedOnce{"RVWatchedOnce"};
    static constexpr core::Stored::Value<int> TotalRVWatched{"TotalRVWatched"};  // started, paid or not
    static constexpr core::Stored::Value<int> RvMultiplierCategoryIndex{"RVMultiplierCategoryIndex", -1};

    // From the remote configuration.
    int interstitialTriggerSwitchPosition = 0;  // above this mission the interstitial comes before the result
    bool interstitialOnGameOver = false;
    int noAdsPopupVariant = 0;

private:
    static constexpr core::Stored::Value<bool> StoredNoAdsFromSubscription{"NoAdsFromSubscription"};

    void OnAdsInitialized();
    void OnNewSession();

    void ApplyNoAds();
    void OnBannerActiveChanged(bool active);
    void OnBannerLoaded(const std::string& placementId);

    bool IsPressureMode() const;
    float PressureFor(int rewardedCount) const;
    void RestartInterstitialTimer();
    bool IsInterstitialDue();
    bool ShowNoAdsOfferIfDue();
    void PresentInterstitial(const std::string& placement);
    void OnInterstitialClosed();

    bool PresentRewarded(const std::string& placement);
    void OnRewarded();
    void AnswerRewarded();
    void CountStartedVideo();

    bool noAdsPopupBeforeIs = false;
    bool noAdsPopupAfterIs = false;
    ISPressureByRvCountRemoteData pressure;

    std::optional<std::string> bannerPlacement;  // once a banner has loaded
    double nextISTime = 0;                       // game time

    std::optional<double> lastTimeNoAdsOfferWasShown;  // game time
    bool noAdsOfferRefused = false;

    Life rewardedOwner;
    RewardCallback rewardedCallback;
    bool rewardedResult = false;
    bool rewardedStarted = false;  // shown, and not yet counted in TotalRVWatched
    int rewardedWatchCounter = 0;  // paid in this session
    bool rvWatchedInSession = false;
};

}  // namespace varnock::economy
