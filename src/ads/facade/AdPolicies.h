#pragma once

#include "ads/AdTypes.h"
#include "engine/base/DateTime.h"
#include "sdk/config/ConfigFields.h"

#include <map>

// When an ad may be preloaded and shown. Durations in the records are whole seconds.
namespace varnock::ads {

struct AdTypePolicyConfig {
    bool allowAds = true;
    int preloadOnboardingBootDelay = 0;
    int preloadBootDelay = 0;

    void Members(sdk::ConfigFields& field);
};

struct BannerAdPolicyConfig : AdTypePolicyConfig {
    int showOnboardingBootDelay = 400;

    void Members(sdk::ConfigFields& field);
};

struct RewardedAdPolicyConfig : AdTypePolicyConfig {
    int showImprLimit = 50;  // a cooldown follows every that many impressions; 0 for none
    int showImprLimitCooldown = 300;

    void Members(sdk::ConfigFields& field);
};

struct InterstitialAdPolicyConfig : AdTypePolicyConfig {
    int showOnboardingBootDelay = 300;
    int showBootDelay = 0;
    int showFrequencySeconds = 90;
    int showDelayAfterRv = 90;
    int showLevelsAfterRv = 0;
    int showOnboardingFinishLevels = 0;
    int showFinishLevels = 0;
    int showFrequencyLevels = 0;

    void Members(sdk::ConfigFields& field);
};

struct AdPolicyConfig {
    static constexpr std::string_view Id = "sdk-ad-policies";

    bool useAdPolicies = false;
    BannerAdPolicyConfig bannerAdPolicies;
    RewardedAdPolicyConfig rewardedAdPolicies;
    InterstitialAdPolicyConfig interstitialAdPolicies;

    void Members(sdk::ConfigFields& field);
};

struct GameSessionSnapshot {
    int levelsCompleted = 0;
    TimeSpan timeSinceGameLaunch;
};

// What the policies know of this run. Nothing of it is saved.
class AdsGameState {
public:
    explicit AdsGameState(bool isFirstGameSession) : isFirstGameSession(isFirstGameSession) {}

    void RecordLevelCompleted() { ++levelCompletedCount; }
    void RecordAdImpression(AdType type);

    // The time is real time, the background included.
    GameSessionSnapshot Now() const;
    // The levels and the time since the last ad of that type, if there has been one.
    std::optional<GameSessionSnapshot> SinceLastImpression(AdType type) const;
    int GetAdImpressionCount(AdType type) const;

    const bool isFirstGameSession;

private:
    struct Impressions {
        int count = 0;
        GameSessionSnapshot last;
    };

    int levelCompletedCount = 0;
    std::map<AdType, Impressions> impressions;
};

struct IAdPolicy {
    std::string description;
    std::function<bool(const AdsGameState&)> isAdAllowed;
};

struct AdPolicyGroup {
    bool enabled = true;
    std::vector<IAdPolicy> canShowPolicies;
    std::vector<IAdPolicy> canPreloadPolicies;
};

struct AdPolicies {
    static AdPolicies FromConfig(const AdPolicyConfig& config, bool isFirstGameSession);

    bool useAdPolicies = true;
    std::map<AdType, AdPolicyGroup> adPolicyGroups;
};

class IAdBlocker {
public:
    virtual ~IAdBlocker() = default;

    virtual bool IsAdTypeAllowed(AdType type) const = 0;
    virtual bool CanPreloadAd(AdType type) const = 0;
    virtual bool CanShowAd(AdType type) const = 0;
    virtual std::string CreateCannotShowAdMessage(AdType type) const = 0;
};

// Refuses everything until it has policies.
class PolicyAdBlocker : public IAdBlocker {
public:
    explicit PolicyAdBlocker(const AdsGameState& gameState) : gameState(gameState) {}
    void SetPolicies(AdPolicies policies) { adPolicies = std::move(policies); }

    bool IsAdTypeAllowed(AdType type) const override { return Allows(type, nullptr); }
    bool CanPreloadAd(AdType type) const override { return Allows(type, &AdPolicyGroup::canPreloadPolicies); }
    bool CanShowAd(AdType type) const override { return Allows(type, &AdPolicyGroup::canShowPolicies); }
    // The rules that say no just now, a line each, whether or not they are switched on.
    std::string CreateCannotShowAdMessage(AdType type) const override;

private:
    bool Allows(AdType type, std::vector<IAdPolicy> AdPolicyGroup::* policies) const;

    const AdsGameState& gameState;
    std::optional<AdPolicies> adPolicies;
};

class ManualAdBlocker : public IAdBlocker {
public:
    bool IsAdTypeAllowed(AdType) const override { return areAdsAllowed; }
    bool CanPreloadAd(AdType) const override { return areAdsAllowed; }
    bool CanShowAd(AdType) const override { return areAdsAllowed; }
    std::string CreateCannotShowAdMessage(AdType) const override { return "Ads are blocked."; }

    bool areAdsAllowed = false;
};

}  // namespace varnock::ads
