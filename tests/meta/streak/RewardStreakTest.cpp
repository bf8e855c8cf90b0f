/*
 * Checks the reward streak both as bare rules and as the panel that offers it. Keep pays the
 * current rung's multiple of the base amount and climbs, while Lose pays the plain base and drops
 * to the first rung. The rung, the claim count and the flag for a seen top reward live in stored
 * preferences, so the tests set them up before a panel is created or shown. The panel tests start
 * its routine, pass time and raise the buttons' clicks by hand.
 */
#include "core/state/Wallet.h"
#include "engine/base/Files.h"
#include "engine/runtime/Scenes.h"
#include "meta/streak/UIRewardStreakPanel.h"
#include "support/GameTest.h"

namespace varnock::meta {
namespace {

using Streak = GameTest;

// The texts of a panel that are shown now.
std::vector<std::string> ShownTexts(Object& panel)
{
    std::vector<std::string> shown;
    for (const auto& text : panel.GetAllInChildren<ui::Text>())
        if (text->GetObject().IsActive())
            shown.push_back(text->GetText());
    return shown;
}

// Base 5 with x2, x2.5 and x7 pays 10, then 12 for 12.5, then 35. Without the reset option the top
// rung simply repeats.
TEST_F(Streak, ClimbsStaysOrResetsAtTheTopAndFalls)
{
    RewardStreak streak{{.baseAmount = 5, .multipliers = {2, 2.5f, 7}}};
    for (const int paid : {10, 12, 35, 35})
        EXPECT_EQ(streak.Keep(), paid);
    // The climb had reached the third rung, and the list now has two. The rung is held to the new
    // top, which pays 5 x 3 = 15, and the reset then brings the next claim back to 5 x 2 = 10.
    streak.config.multipliers = {2, 3};
    streak.config.resetAfterHighestRewardClaimed = true;
    for (const int paid : {15, 10})
        EXPECT_EQ(streak.Keep(), paid);
    EXPECT_EQ(streak.Lose(), 5);
    EXPECT_EQ(streak.CurrentReward(), 0);
    // An empty list in the configuration falls back to the five default multipliers, so there is
    // always a rung to pay from.
    EXPECT_EQ(json::Read<RewardStreakConfig>(R"({"Multipliers": []})").multipliers.size(), 5u);

    // With an interval of 3 and the last show at level 10, level 12 is too early and 13 is the
    // first that counts. Before any show the interval does not hold the panel back.
    streak.config.levelsInterval = 3;
    EXPECT_TRUE(streak.CanShow(1));
    RewardStreak::PreviousShownLevel.Set(10);
    EXPECT_FALSE(streak.CanShow(12));
    EXPECT_TRUE(streak.CanShow(13));
}

// Killed at any step of its write, a claim leaves its pay, its count and its new rung on disk together or not at all.
TEST_F(Streak, AKillKeepsAClaimsPayCountAndRungTogetherOrNone)
{
    using Stored = std::tuple<int, int, int>;  // coins, claims counted, rung
    const auto stored = [] {
        return Stored{core::Wallet::Instance().money.Get(),
                      platform::Preferences::GetInt("RewardStreak_RewardsClaimed"),
                      platform::Preferences::GetInt("RewardStreak_CurrentReward")};
    };
    const auto pay = [](int coins) { core::Wallet::Instance().money.Add(coins); };
    // Keeping pays 5 x 4 = 20, so 100 coins become 120 and the rung goes from 2 to 3. Losing pays
    // the plain 5 and returns the rung to 0. Both count as a claim, 4 becoming 5.
    const RewardStreak streak{{.baseAmount = 5}};
    const Stored before{100, 4, 2};
    // At the third rung, x4.
    for (const auto& [keeps, claimed] : {std::pair{true, Stored{120, 5, 3}}, std::pair{false, Stored{105, 5, 0}}})
        for (int stop = 1;; ++stop) {
            SCOPED_TRACE(fmt::format("{}, cut at step {}", keeps ? "kept" : "lost", stop));
            Seed("currency_data", R"({"money":100})");
            platform::Preferences::SetInt("RewardStreak_RewardsClaimed", 4);
            platform::Preferences::SetInt("RewardStreak_CurrentReward", 2);
            // The relaunch makes the game start from the seeded values, so that each cut begins
            // from the same state and not from what the last one left. The assertion below guards
            // that starting point.
            QuitAndRelaunch();
            StartSystems();
            ASSERT_EQ(stored(), before);

            int steps = 0;
            // Cuts the writing at step number stop. The outer loop raises that number until a
            // claim finishes with fewer steps, which shows that each step has been cut once; that
            // uncut run must then hold the full result.
            Files::Instance().stop = [&](Files::Step, const Path&) { return ++steps == stop; };
            keeps ? streak.Keep(pay) : streak.Lose(pay);
            // Read before the relaunch, so that file steps made while starting again cannot be
            // mistaken for steps of the claim.
            const bool cut = steps >= stop;
            KillAndRelaunch();
            StartSystems();
            if (!cut) {
                EXPECT_EQ(stored(), claimed);
                break;
            }
            EXPECT_THAT(stored(), testing::AnyOf(before, claimed));
        }
}

// Rung 2 is the top of three, and the seen flag makes it show as x4 instead of a question mark.
// The loss clears the flag at once, but the panel on its way out must not turn the label back.
TEST_F(Streak, ARevealedTopRungStaysOpenWhileThePanelLeavesAfterALoss)
{
    StartSystems();
    platform::Preferences::SetInt("RewardStreak_CurrentReward", 2);
    RewardStreak::HasSeenHighestReward.Set(true);
    auto& panel = UIRewardStreakPanel::Create(ui::MakeCanvas(Scenes::Persistent().AddChild("Canvas")),
                                              {.multipliers = {2, 3, 4}, .hideHighestReward = true}, [](int) {});
    const auto texts = [&] { return ShownTexts(panel.GetObject()); };
    Start(panel.ShowAndWaitForClaim(100));
    Pass(0.5);
    panel.GetObject().Find("dismissButton")->Get<ui::Button>()->onClick.Raise();
    EXPECT_THAT(texts(), testing::AllOf(testing::Contains("x4"), testing::Not(testing::Contains("?"))));
    EXPECT_FALSE(RewardStreak::HasSeenHighestReward.Get()) << "the next show hides it again";
}

TEST_F(Streak, AHiddenTopRungLostBeforeThePanelHasComeInIsNeitherRevealedNorSeen)
{
    StartSystems();
    platform::Preferences::SetInt("RewardStreak_CurrentReward", 2);
    auto& panel = UIRewardStreakPanel::Create(ui::MakeCanvas(Scenes::Persistent().AddChild("Canvas")),
                                              {.multipliers = {2, 3, 4}, .hideHighestReward = true}, [](int) {});
    Start(panel.ShowAndWaitForClaim(100));
    // A tenth of a second is too short for the panel to come in, unlike the half second above, so
    // the reveal has not happened when the press arrives. The longer wait after it would expose a
    // reveal that still ran late.
    Pass(0.1);
    panel.GetObject().Find("dismissButton")->Get<ui::Button>()->onClick.Raise();
    Pass(2);
    EXPECT_FALSE(RewardStreak::HasSeenHighestReward.Get()) << "the next show at the top hides it again";
    EXPECT_THAT(ShownTexts(panel.GetObject()), testing::Contains("?"));
}

TEST_F(Streak, OnlyTheFirstPressOfAShowClaimsAndTheAmountsFollowTheRungAtOnce)
{
    StartSystems();
    platform::Preferences::SetInt("RewardStreak_CurrentReward", 2);
    std::vector<int> claims;
    auto& panel = UIRewardStreakPanel::Create(ui::MakeCanvas(Scenes::Persistent().AddChild("Canvas")), {},
                                              [&](int coins) { claims.push_back(coins); });
    const auto texts = [&] { return ShownTexts(panel.GetObject()); };
    Object& dismiss = *panel.GetObject().Find("dismissButton");
    Object& keep = *panel.GetObject().Find("rvButton");
    const RoutineHandle show = Start(panel.ShowAndWaitForClaim(100));
    Pass(0.5);
    // The third rung's x4 on 100 makes 400, and the label shows the 300 gained over the plain 100.
    EXPECT_THAT(texts(), testing::Contains("+300"));
    // Raising the click directly reaches the handler even after the buttons have done their work,
    // so the second round proves that the panel itself refuses another claim. Only one entry of
    // 100 may be recorded.
    for (int press = 0; press < 2; ++press) {
        dismiss.Get<ui::Button>()->onClick.Raise();
        EXPECT_THAT(texts(), testing::AllOf(testing::Contains("+100"), testing::Not(testing::Contains("+300"))));
        Pass(0.5);
    }
    Pass(1);
    EXPECT_THAT(claims, testing::ElementsAre(100));
    EXPECT_FALSE(show.IsRunning());
    EXPECT_FALSE(dismiss.IsActive());
    EXPECT_FALSE(keep.IsActive());

    Start(panel.ShowAndWaitForClaim(100));
    EXPECT_TRUE(dismiss.IsActive() && keep.IsActive()) << "the next show offers the choice again";
}

}  // namespace
}  // namespace varnock::meta
