/*
 * Shows the lines and bonus rows of a result screen. A line's view scales figures that are already
 * worked out, while the calculator sums the bonus rows and turns them into views. Making the views
 * resets the rows, so the total has to be read first.
 */
#include "economy/rewards/RewardItems.h"

#include "engine/tween/Tween.h"

namespace varnock::economy {

Routine MainRewardItem::UpdateView(float duration)
{
    co_await tween::Value(*this, 0.0, 1.0, duration, [this](double progress) { Show(progress); }).RealTime();
}

void MainRewardItem::Show(double progress)
{
    // One progress drives both texts, so they finish together: at 0.25, a completion of 40 shows
    // 10 and a reward of 200 shows 50.
    completionText->SetText(line.CompletionText(RoundToInt(line.Completion() * progress)));
    rewardText->SetText(std::to_string(RoundToInt(line.reward * progress)));
}

void BonusRewardItem::Init(std::string_view description, int value)
{
    reward = value;
    rewardDescription->SetText(description);
    rewardValue->SetText(std::to_string(value));
}

int BonusRewardCalculator::GetTotalReward() const
{
    double total = 0;
    for (const RewardItemInfo& row : rewards)
        total += row.GetReward();
    return Truncate(total);
}

const std::vector<Ref<BonusRewardItem>>& BonusRewardCalculator::GenerateRewardViews(Object& parent)
{
    for (const RewardItemInfo& row : rewards) {
        if (*row.amount == 0)
            continue;
        Object& view = parent.Spawn("BonusRewardItem", bonusRewardItemPrefab);
        view.SetActive(false);
        // Text and reward are both read from the amount, so this must come before ResetValue.
        activeRewardItems.emplace_back(view.Get<BonusRewardItem>())->Init(row.GetRewardText(), row.GetReward());
        row.ResetValue();
    }
    // The list is added to, not replaced, so views from an earlier call stay in it until
    // DestroyActiveRewards.
    return activeRewardItems;
}

void BonusRewardCalculator::DestroyActiveRewards()
{
    // The member list is emptied before the first view is destroyed, so it holds none of them
    // afterwards.
    for (const auto& item : std::exchange(activeRewardItems, {}))
        if (item)
            item->GetObject().Destroy();
}

void BonusRewardCalculator::ResetValues()
{
    for (const RewardItemInfo& row : rewards)
        row.ResetValue();
}

}  // namespace varnock::economy
