#pragma once

#include "core/state/Wallet.h"

#include <string>

namespace varnock::economy {

// One line of a result screen: it pays one currency for one quantity that the level has counted.
struct MainReward {
    enum class ViewType { Percentage, NumberWithMax, OnlyNumber };
    enum class CalculationType { FixedReward, PerUnit };

    std::string key;  // names the line, and is the translation key of its label
    ViewType viewType = ViewType::Percentage;
    CalculationType calculationType = CalculationType::FixedReward;
    core::CurrencyType currencyRewarded = core::CurrencyType::Gold;
    SharedRef<int> current;
    SharedRef<int> maximum;        // the quantity that counts as 100 percent
    SharedRef<int> maximumReward;  // FixedReward: what 100 percent pays
    SharedRef<int> rewardPerUnit;  // PerUnit: what each percent pays in the Percentage view, else each unit
    bool shouldAddReward = true;

    // Works out and keeps `percentage` and `reward`. For another currency it gives 0 and changes nothing.
    int GetReward(core::CurrencyType currency);
    // The number that the completion counts up to, and a value on the way there as the line shows it.
    int Completion() const { return viewType == ViewType::Percentage ? percentage : current->Get(); }
    std::string CompletionText(int value) const;

    int percentage = 0;  // may pass 100
    int reward = 0;
};

// What a campaign level pays for: the win, headshots, the health that is left, and accuracy.
std::vector<MainReward> CampaignRewards();

// Coins for each time that something happened in the level.
struct RewardItemInfo {
    std::string rewardText;  // "{x}" stands for the amount
    SharedRef<int> amount;
    SharedRef<int> baseReward;
    bool alwaysInclude = false;  // the amount survives a reset

    int GetReward() const;
    std::string GetRewardText() const;
    void ResetValue() const;
};

}  // namespace varnock::economy
