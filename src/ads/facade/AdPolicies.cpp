/*
 * Decides whether an ad of a given type may be preloaded or shown at this moment. FromConfig turns
 * the configured numbers into rules, each a description with a test, grouped by ad type.
 * PolicyAdBlocker runs those tests against AdsGameState, which counts finished levels and
 * remembers, per type, the number of impressions and the moment of the last. The state is read
 * anew at each question, so a recorded level or impression counts at once, while the numbers and
 * the choice for a first session stay as they were when the policies were built.
 */
#include "ads/facade/AdPolicies.h"

#include "engine/runtime/Time.h"

namespace varnock::ads {

namespace {

// "0:05:00", with days in front when there are any.
std::string ShortForm(TimeSpan span)
{
    return (span.ticks < 0 ? "-" : "") + span.Format(span.Days() == 0 ? "h:mm:ss" : "d:h:mm:ss");
}

IAdPolicy GameStartupDelayPolicy(int seconds)
{
    const auto delay = TimeSpan::FromSeconds(seconds);
    return {fmt::format("Game startup delay ({})", ShortForm(delay)),
            [delay](const AdsGameState& state) { return delay <= state.Now().timeSinceGameLaunch; }};
}

IAdPolicy XLevelsCompletedPolicy(int levels)
{
    return {fmt::format("Level startup delay ({})", levels),
            [levels](const AdsGameState& state) { return levels <= state.Now().levelsCompleted; }};
}

// The type is that of the earlier ad, not of the one being asked for, so a rewarded video can hold
// back an interstitial. No earlier ad means yes. With 90 seconds, 89 refuses and 90 allows.
IAdPolicy TimeSinceLastAdPolicy(AdType type, int seconds)
{
    return {fmt::format("Cannot show {} seconds after {}.", seconds, ToName(type)), [=](const AdsGameState& state) {
                const auto since = state.SinceLastImpression(type);
                // SinceLastImpression returns a difference, so timeSinceGameLaunch is here the
                // time since that ad.
                return !since || TimeSpan::FromSeconds(seconds) <= since->timeSinceGameLaunch;
            }};
}

IAdPolicy LevelsSinceLastAdPolicy(AdType type, int levels)
{
    return {fmt::format("Complete {} levels since last {} impression", levels, ToName(type)),
            [=](const AdsGameState& state) {
                const auto since = state.SinceLastImpression(type);
                return !since || levels <= since->levelsCompleted;
            }};
}

IAdPolicy CooldownOnXImpressionsPolicy(AdType type, int impressions, int seconds)
{
    const auto cooldown = TimeSpan::FromSeconds(seconds);
    return {fmt::format("Cooldown every {} {} ({})", impressions, ToName(type), ShortForm(cooldown)),
            [=](const AdsGameState& state) {
                const auto since = state.SinceLastImpression(type);
                // The test for 0 has to stand before the remainder, which would otherwise divide
                // by zero. With 50 impressions and 300 seconds, the first 49 cause no wait. After
                // the 50th the remainder is 0, and the rule refuses until more than 300 seconds
                // have passed; the next such wait follows the 100th.
                return impressions == 0 || !since || state.GetAdImpressionCount(type) % impressions != 0 ||
                       since->timeSinceGameLaunch > cooldown;
            }};
}

}  // namespace

void AdTypePolicyConfig::Members(sdk::ConfigFields& field)
{
    field("AllowAds", allowAds);
    field("PreloadOnboardingBootDelay", preloadOnboardingBootDelay)("PreloadBootDelay", preloadBootDelay);
}

void BannerAdPolicyConfig::Members(sdk::ConfigFields& field)
{
    // Members is not virtual, so each derived record has to call the base itself, or AllowAds and
    // the preload delays would be left out.
    AdTypePolicyConfig::Members(field);
    field("ShowOnboardingBootDelay", showOnboardingBootDelay);
}

void RewardedAdPolicyConfig::Members(sdk::ConfigFields& field)
{
    AdTypePolicyConfig::Members(field);
    field("ShowImprLimit", showImprLimit)("ShowImprLimitCooldown", showImprLimitCooldown);
}

void InterstitialAdPolicyConfig::Members(sdk::ConfigFields& field)
{
    AdTypePolicyConfig::Members(field);
    field("ShowOnboardingBootDelay", showOnboardingBootDelay)("ShowBootDelay", showBootDelay);
    field("ShowFrequencySeconds", showFrequencySeconds)("ShowDelayAfterRv", showDelayAfterRv);
    field("ShowLevelsAfterRv", showLevelsAfterRv)("ShowOnboardingFinishLevels", showOnboardingFinishLevels);
    field("ShowFinishLevels", showFinishLevels)("ShowFrequencyLevels", showFrequencyLevels);
}

void AdPolicyConfig::Members(sdk::ConfigFields& field)
{
    field("UseAdPolicies", useAdPolicies)("BannerAdPolicies", bannerAdPolicies);
    field("RewardedAdPolicies", rewardedAdPolicies)("InterstitialAdPolicies", interstitialAdPolicies);
}

void AdsGameState::RecordAdImpression(AdType type)
{
    // The first ad of a type gives 0 + 1. The new snapshot replaces the former one, so the rules
    // measure from the latest ad.
    impressions[type] = {GetAdImpressionCount(type) + 1, Now()};
}

GameSessionSnapshot AdsGameState::Now() const
{
    return {levelCompletedCount, TimeSpan::FromSeconds(Time::RealNow())};
}

std::optional<GameSessionSnapshot> AdsGameState::SinceLastImpression(AdType type) const
{
    if (!impressions.contains(type))
        return std::nullopt;
    // An ad at 3 levels and 100 seconds, asked about at 5 levels and 190 seconds, gives 2 levels
    // and 90 seconds.
    const GameSessionSnapshot now = Now(), last = impressions.at(type).last;
    return GameSessionSnapshot{now.levelsCompleted - last.levelsCompleted,
                               now.timeSinceGameLaunch - last.timeSinceGameLaunch};
}

int AdsGameState::GetAdImpressionCount(AdType type) const
{
    return impressions.contains(type) ? impressions.at(type).count : 0;
}

AdPolicies AdPolicies::FromConfig(const AdPolicyConfig& config, bool first)
{
    using enum AdType;
    AdPolicies policies{config.useAdPolicies};
    // Each type gets one preload rule, a start-up delay; only the rules for showing differ in
    // kind.
    const auto add = [&](AdType type, const AdTypePolicyConfig& rules, std::vector<IAdPolicy> show) {
        const int preloadDelay = first ? rules.preloadOnboardingBootDelay : rules.preloadBootDelay;
        policies.adPolicyGroups[type] = {rules.allowAds, std::move(show), {GameStartupDelayPolicy(preloadDelay)}};
    };

    const auto& banner = config.bannerAdPolicies;
    // After the first session the list is empty, and an empty list refuses nothing.
    add(Banner, banner,
        first ? std::vector{GameStartupDelayPolicy(banner.showOnboardingBootDelay)} : std::vector<IAdPolicy>{});

    const auto& interstitial = config.interstitialAdPolicies;
    // All six rules must agree, and a value of 0 makes its rule pass. With the default numbers, a
    // later session is left with just the two waits of 90 seconds, after an interstitial and after
    // a rewarded video.
    add(Interstitial, interstitial,
        {
            GameStartupDelayPolicy(first ? interstitial.showOnboardingBootDelay : interstitial.showBootDelay),
            TimeSinceLastAdPolicy(Interstitial, interstitial.showFrequencySeconds),
            LevelsSinceLastAdPolicy(Interstitial, interstitial.showFrequencyLevels),
            TimeSinceLastAdPolicy(RewardedVideo, interstitial.showDelayAfterRv),
            LevelsSinceLastAdPolicy(RewardedVideo, interstitial.showLevelsAfterRv),
            XLevelsCompletedPolicy(first ? interstitial.showOnboardingFinishLevels : interstitial.showFinishLevels),
        });

    const auto& rewarded = config.rewardedAdPolicies;
    add(RewardedVideo, rewarded,
        {CooldownOnXImpressionsPolicy(RewardedVideo, rewarded.showImprLimit, rewarded.showImprLimitCooldown)});
    return policies;
}

bool PolicyAdBlocker::Allows(AdType type, std::vector<IAdPolicy> AdPolicyGroup::* policies) const
{
    if (!adPolicies)
        return false;
    // With the switch off, or for a type without a group, such as Playable, the answer is yes and
    // the group's enabled flag plays no part.
    if (!adPolicies->useAdPolicies || !adPolicies->adPolicyGroups.contains(type))
        return true;
    const AdPolicyGroup& group = adPolicies->adPolicyGroups.at(type);
    const auto allows = [this](const IAdPolicy& policy) { return policy.isAdAllowed(gameState); };
    // A null member pointer asks about the enabled flag alone, and it has to be tested before it
    // is used to pick a list.
    return group.enabled && (!policies || std::ranges::all_of(group.*policies, allows));
}

std::string PolicyAdBlocker::CreateCannotShowAdMessage(AdType type) const
{
    if (!adPolicies)
        return "PolicyAdBlocker is not initialized.";
    if (!adPolicies->adPolicyGroups.contains(type))
        return "No policies are defined for this ad type. Something went wrong.";

    const AdPolicyGroup& group = adPolicies->adPolicyGroups.at(type);
    // These are views into the stored descriptions, which stay in place until the joined text is
    // built. Preload rules are listed along with the show rules, so a start-up delay that is equal
    // in both appears twice. The text is empty when no rule refuses.
    std::vector<std::string_view> refusals;
    for (const auto* policies : {&group.canShowPolicies, &group.canPreloadPolicies})
        for (const IAdPolicy& policy : *policies)
            if (!policy.isAdAllowed(gameState))
                refusals.push_back(policy.description);
    return fmt::to_string(fmt::join(refusals, "\n"));
}

}  // namespace varnock::ads
