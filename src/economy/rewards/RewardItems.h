#pragma once

#include "economy/rewards/LevelRewards.h"
#include "engine/ui/Text.h"

namespace varnock::economy {

// Shows a MainReward counting up. The screen's builder gives it its line and its two texts.
class MainRewardItem : public Component {
public:
    // Shows zeros.
    void Init() { Show(0); }
    // Counts both texts up over that many seconds of real time. The line's GetReward must have run.
    Routine UpdateView(float duration);

    MainReward line;
    Ref<ui::Text> completionText;
    Ref<ui::Text> rewardText;

private:
    void Show(double progress);
};

class BonusRewardItem : public Component {
public:
    void Init(std::string_view description, int value);

    Ref<ui::Text> rewardDescription;
    Ref<ui::Text> rewardValue;
    int reward = 0;
};

// The bonus rows of a result screen. A row whose amount is 0 pays nothing and is not shown.
class BonusRewardCalculator {
public:
    int GetTotalReward() const;
    // Makes a hidden view under the parent for each row, and resets the row.
    const std::vector<Ref<BonusRewardItem>>& GenerateRewardViews(Object& parent);
    void DestroyActiveRewards();
    void ResetValues();

    Builder bonusRewardItemPrefab;  // adds a BonusRewardItem to its root
    std::vector<RewardItemInfo> rewards;

private:
    std::vector<Ref<BonusRewardItem>> activeRewardItems;
};

}  // namespace varnock::economy
