#pragma once

#include "core/save/Stored.h"

namespace varnock::liveops {

enum class DailyRewardCurrency { Coins, Gems, GoldenWeapon };

constexpr auto EnumNames(DailyRewardCurrency)
{
    return std::array{"Coins", "Gems", "GoldenWeapon"};
}

struct DailyRewardData {
    DailyRewardCurrency currency = DailyRewardCurrency::Coins;
    int amount = 0;

    void Members(json::Fields& field) { field.Required("CurrencyName", currency)("Amount", amount); }
    void Validate() const { json::Require(amount >= 0, "Amount is negative"); }
};

struct DailyRewardPresentData {
    int day = 0;  // the number of claims at which it opens
    DailyRewardData reward;

    void Members(json::Fields& field) { field("Day", day).Required("Reward", reward); }
    void Validate() const { json::Require(day > 0, "Day is not above 0"); }
};

struct DailyRewardsConfigs {
    std::vector<DailyRewardData> dailyRewards;     // days 1 to 6 of every week
    std::vector<DailyRewardData> day7Rewards;      // all paid together
    std::vector<DailyRewardPresentData> presents;  // the last one also ends the calendar

    void Members(json::Fields& field);
    void Validate() const;
};

// The rules of the daily rewards: one claim for each date of the device's calendar.
class DailyCalendar {
public:
    static constexpr int DaysInAWeek = 7;

    // What a claim has paid.
    struct Claimed {
        int dayOfWeek = 0;                     // from 0
        std::vector<DailyRewardData> rewards;  // one, or on the seventh day the bundle
        std::optional<int> present;            // an index into the presents
    };

    DailyCalendar() = default;
    explicit DailyCalendar(DailyRewardsConfigs configs) : configs(std::move(configs)) {}
    const DailyRewardsConfigs& Configs() const { return configs; }

    static int RewardsClaimedAmount();
    static bool RewardReadyToBeClaimed();
    // Starts the calendar over when its last week is complete and a new day has come.
    void CheckCalendarEnd() const;
    // Credits everything, the present included, and saves. Nothing when today's reward has been taken.
    std::optional<Claimed> Claim(bool withVideo) const;

    static constexpr core::Stored::Value<int> Occurrence{"DailyRewards_Occurrence"};  // calendars completed

private:
    std::vector<DailyRewardData> RewardsOf(int dayOfWeek, bool withVideo) const;

    DailyRewardsConfigs configs;
};

}  // namespace varnock::liveops
