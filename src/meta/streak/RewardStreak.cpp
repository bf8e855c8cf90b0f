/*
 * Decides when the ladder may be offered, what the present rung pays and where a claim leads. The
 * rung and the number of claims are read from the preferences at each use, so every RewardStreak
 * shares them and differs only in its config. Keep and Lose both pay first and then count.
 */
#include "meta/streak/RewardStreak.h"

#include "engine/Runtime.h"
#include "meta/runtime/MetaServices.h"
#include "sdk/PelkPlinthProxy.h"

namespace varnock::meta {

namespace {

constexpr core::Stored::Value<int> Rung{"RewardStreak_CurrentReward"};
constexpr core::Stored::Value<int> RewardsClaimed{"RewardStreak_RewardsClaimed"};

void CountClaim(std::string_view amountName)
{
    // Raised before the report, so the first claim is sent as number 1.
    RewardsClaimed.Set(RewardsClaimed.Get() + 1);
    sdk::PelkPlinthProxy::Instance().TrackDesignEvent(fmt::format(
        "RewardStreak:{}:{}:Level_{}", amountName, RewardsClaimed.Get(), MetaServices::GameInfo().CurrentLevel()));
}

int Pay(const std::function<void(int)>& pay, int amount)
{
    if (pay)
        pay(amount);
    return amount;
}

}  // namespace

void RewardStreakConfig::Members(json::Fields& field)
{
    field("StartAtLevel", startAtLevel)("LevelsInterval", levelsInterval)("BaseAmount", baseAmount);
    field("Multipliers", multipliers)("HideHighestReward", hideHighestReward);
    field("ResetAfterHighestRewardClaimed", resetAfterHighestRewardClaimed);
    // An empty list takes the default ladder. Validate and CurrentRewardAmount both need at least
    // one multiplier.
    if (multipliers.empty())
        multipliers = RewardStreakConfig().multipliers;
}

void RewardStreakConfig::Validate() const
{
    json::Require(std::ranges::min(multipliers) >= 0, "a multiplier is negative");
}

bool RewardStreak::CanShow(int level) const
{
    const int previous = PreviousShownLevel.Get();
    // With start 5 and interval 3, an offer at level 5 is followed by one at 8 at the earliest. A
    // previous level of 0 means none yet.
    return level >= config.startAtLevel && (previous <= 0 || level - previous >= config.levelsInterval);
}

int RewardStreak::CurrentReward() const
{
    // The stored rung may lie beyond a ladder that has become shorter: 6 with five multipliers is
    // read as 4.
    return std::clamp(Rung.Get(), 0, Highest());
}

int RewardStreak::CurrentRewardAmount() const
{
    // A base of 336 on rung 1 of the default ladder gives 336 * 3 = 1008.
    return RoundToInt(static_cast<float>(config.baseAmount) * config.multipliers[CurrentReward()]);
}

int RewardStreak::Keep(const std::function<void(int)>& pay) const
{
    constexpr std::array names{"LowestAmount", "LowAmount", "MediumAmount", "HighAmount", "HighestAmount"};
    const core::Stored::Claim claim;
    const int rung = CurrentReward();
    const int amount = Pay(pay, CurrentRewardAmount());
    // Rungs past the fifth have no name of their own and are reported under the first.
    CountClaim(names[HasIndex(names, rung) ? rung : 0]);
    // The top rung without a reset stays as it is, so the next offer pays the highest multiplier
    // again.
    if (rung < Highest()) {
        Rung.Set(rung + 1);
    } else if (config.resetAfterHighestRewardClaimed) {
        Rung.Set(0);
        HasSeenHighestReward.Set(false);
    }
    return amount;
}

int RewardStreak::Lose(const std::function<void(int)>& pay) const
{
    const core::Stored::Claim claim;
    Rung.Set(0);
    const int amount = Pay(pay, config.baseAmount);
    CountClaim("BaseAmount");
    HasSeenHighestReward.Set(false);
    return amount;
}

}  // namespace varnock::meta
