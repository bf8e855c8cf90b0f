/*
 * Checks the reward rows at the end of a level: how a line turns progress into an amount, how its
 * texts count up, and which bonus rows are paid again. GetReward both returns the amount and
 * leaves it in the line's reward field.
 */
#include "economy/rewards/RewardItems.h"
#include "support/UiTest.h"

namespace varnock::economy {

using core::CurrencyType;
using enum MainReward::CalculationType;
using enum MainReward::ViewType;
using LevelRewards = UiTest;

TEST_F(LevelRewards, LinesTruncateThePercentageAndRoundTheAmountToEven)
{
    struct Case {
        MainReward::CalculationType calculation;
        MainReward::ViewType view;
        int current, maximum, pay, reward;
    };
    // 7 of 10 is 70% of 25, 17.5, which goes to 18, while half of 25 is 12.5 and goes to 12. A
    // third is cut to 33%, so 330 of 1000. A maximum of 0 pays nothing, and 3 of 2 pays 150%. Per
    // unit, 12 units at 5 give 60, and as a percentage 25 points at 2 give 50.
    for (const Case& c : {Case{FixedReward, Percentage, 7, 10, 25, 18}, Case{FixedReward, Percentage, 1, 2, 25, 12},
                          Case{FixedReward, NumberWithMax, 1, 3, 1000, 330}, Case{FixedReward, Percentage, 3, 0, 25, 0},
                          Case{FixedReward, Percentage, 3, 2, 50, 75}, Case{PerUnit, NumberWithMax, 12, 4, 5, 60},
                          Case{PerUnit, Percentage, 1, 4, 2, 50}}) {
        MainReward line{.viewType = c.view,
                        .calculationType = c.calculation,
                        .current = c.current,
                        .maximum = c.maximum,
                        .maximumReward = c.pay,
                        .rewardPerUnit = c.pay};
        EXPECT_EQ(line.GetReward(CurrencyType::Gold), c.reward) << c.current << " of " << c.maximum;
        // A line that names no currency pays gold. Asking for another yields 0 and leaves the
        // stored reward as it was.
        EXPECT_EQ(line.GetReward(CurrencyType::Diamond), 0);
        EXPECT_EQ(line.reward, c.reward);
    }
}

TEST_F(LevelRewards, ALineCountsUpWhileTheGameStandsStill)
{
    auto& item = root.AddChild("line").Add<MainRewardItem>();
    item.completionText = ui::AddText(item, "completionText", {});
    item.rewardText = ui::AddText(item, "rewardText", {});
    item.line = {.viewType = NumberWithMax, .current = 3, .maximum = 4, .maximumReward = 200};
    // Called for its side effect: it stores the reward, 75% of 200, before the row is set up.
    item.line.GetReward(CurrencyType::Gold);
    item.Init();
    EXPECT_EQ(item.completionText->GetText(), "0 / 4");

    // With game time stopped, a count of half a second must still end within the 0.6 seconds
    // passed, so it cannot depend on scaled time.
    Time::SetScale(0);
    const RoutineHandle counting = Start(item.UpdateView(0.5f));
    Pass(0.6);
    EXPECT_FALSE(counting);
    EXPECT_EQ(item.completionText->GetText(), "3 / 4");
    EXPECT_EQ(item.rewardText->GetText(), "150");
}

TEST_F(LevelRewards, BonusRowsPayOnceUnlessAlwaysIncluded)
{
    BonusRewardCalculator bonus;
    bonus.bonusRewardItemPrefab = [](Object& row) {
        auto& item = row.Add<BonusRewardItem>();
        item.rewardDescription = ui::AddText(row, "rewardDescription", {});
        item.rewardValue = ui::AddText(row, "rewardValue", {});
    };
    bonus.rewards = {{"{x} of {x}", 3, 10}, {"none", 0, 99}, {"kept", 1, 5, true}};
    // 3 * 10 + 0 * 99 + 1 * 5 = 35.
    EXPECT_EQ(bonus.GetTotalReward(), 35);

    const auto views = bonus.GenerateRewardViews(root);
    // The row with a count of 0 gets no view.
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0]->rewardDescription->GetText(), "3 of 3");
    // The second total holds just the row marked true, 1 * 5; the 30 of the first row are not paid
    // again.
    EXPECT_EQ(bonus.GetTotalReward(), 5);
}

}  // namespace varnock::economy
