/*
 * Decides when a daily reward may be claimed, what it pays and when the calendar starts over. Its
 * state lies in the save: the number of claims, from which the day of the week and the presents
 * follow, and the date of the last claim. Claim moves both and credits the wallet, so a second
 * call on the same date finds nothing ready.
 */
#include "liveops/daily/DailyCalendar.h"

#include "core/analytics/AnalyticsController.h"
#include "core/state/Wallet.h"
#include "economy/ads/AdsSystem.h"
#include "economy/vip/VIPManager.h"

namespace varnock::liveops {

using namespace core;

namespace {

constexpr auto LastDayClaimedKey = "DailyRewards_LastDayClaimed";
constexpr Stored::Value<int> ClaimedAmount{"DailyRewards_RewardsClaimedAmount"};
constexpr int MostClaims = 1'000'000;

void Credit(const DailyRewardData& reward)
{
    if (reward.currency != DailyRewardCurrency::GoldenWeapon)
        Wallet::Instance()
            .Of(reward.currency == DailyRewardCurrency::Coins ? CurrencyType::Gold : CurrencyType::Diamond)
            .Add(reward.amount);
}

}  // namespace

void DailyRewardsConfigs::Members(json::Fields& field)
{
    field("DailyRewards", dailyRewards)("Day7Rewards", day7Rewards)("Presents", presents);
}

void DailyRewardsConfigs::Validate() const
{
    // RewardsOf looks up days 0 to 5 in this list and takes the seventh from its own, so six
    // entries are enough.
    json::Require(Count(dailyRewards) >= DailyCalendar::DaysInAWeek - 1, "a day of the week has no reward");
    json::Require(!day7Rewards.empty() && !presents.empty(), "Day7Rewards or Presents is empty");
}

int DailyCalendar::RewardsClaimedAmount()
{
    // The clamp keeps the count from going below 0, where the remainder by seven would be no valid
    // day, and far enough from the int limit for Claim to add one.
    return std::clamp(ClaimedAmount.Get(), 0, MostClaims);
}

bool DailyCalendar::RewardReadyToBeClaimed()
{
    // With no date saved the default date stands in, so the first reward is ready.
    return DateTime::Today() >
           Stored::LoadDate(LastDayClaimedKey, Stored::DateForm::Invariant).value_or(DateTime{}).Date();
}

void DailyCalendar::CheckCalendarEnd() const
{
    const int claims = RewardsClaimedAmount();
    if (claims <= configs.presents.back().day || claims % DaysInAWeek != 0 || !RewardReadyToBeClaimed())
        return;
    Stored::SaveDate(LastDayClaimedKey, {}, Stored::DateForm::Invariant);
    ClaimedAmount.Set(0);
    Occurrence.Set(Truncate(Occurrence.Get() + 1.0));
}

std::vector<DailyRewardData> DailyCalendar::RewardsOf(int dayOfWeek, bool withVideo) const
{
    const auto category = economy::AdsSystem::Instance().MultiplierCategory();
    const bool isBundle = dayOfWeek == DaysInAWeek - 1;
    auto rewards = isBundle ? configs.day7Rewards : std::vector{configs.dailyRewards.at(dayOfWeek)};
    for (DailyRewardData& reward : rewards) {
        // The amount is cut to a whole number before a video multiplies it: with multipliers of
        // 1.5 and 2, 55 becomes 82 and then 164. A bundle skips this first scaling.
        if (!isBundle)
            reward.amount = Truncate(category.dailyRewardsBaseMultiplier * static_cast<float>(reward.amount));
        else if (reward.currency != DailyRewardCurrency::Coins)
            reward.currency = DailyRewardCurrency::Gems;
        if (withVideo)
            reward.amount = Truncate(static_cast<double>(reward.amount) * category.dailyRewardsRVMultiplier);
    }
    return rewards;
}

std::optional<DailyCalendar::Claimed> DailyCalendar::Claim(bool withVideo) const
{
    if (!RewardReadyToBeClaimed())
        return std::nullopt;
    const int claims = RewardsClaimedAmount() + 1;
    // With 8 claims saved this is the ninth, and (9 - 1) % 7 = 1 is the second day of the week.
    Claimed claimed{(claims - 1) % DaysInAWeek};
    claimed.rewards = RewardsOf(claimed.dayOfWeek, withVideo);

    // Lives to the end of the function, so that the count, the date and the wallet reach the disk
    // together and no claim is marked without its pay.
    const Stored::Claim pay;
    ClaimedAmount.Set(claims);
    Stored::SaveDate(LastDayClaimedKey, DateTime::Now(), Stored::DateForm::Invariant);
    std::ranges::for_each(claimed.rewards, Credit);
    if (const auto* present = FindIf(configs.presents, [&](const auto& each) { return each.day == claims; })) {
        claimed.present = static_cast<int>(present - configs.presents.data());
        if (present->reward.currency == DailyRewardCurrency::GoldenWeapon)
            economy::VIPManager::GoldenWeaponUnlocked.Set(true);
        // Presents pay the configured amount with no multiplier. Credit passes over a golden
        // weapon, which the flag above unlocks.
        Credit(present->reward);
    }

    AnalyticsController::TrackDesignEvent(Format("DailyRewards:{0}:Occurrence_{1}:Day_{2}",
                                                 withVideo ? "ClaimedRV" : "Claimed", Occurrence.Get(), claims));
    return claimed;
}

}  // namespace varnock::liveops
