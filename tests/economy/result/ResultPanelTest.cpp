/*
 * Checks what a won mission pays and how the result panel multiplies it. The panel tests set their
 * remote values, go through Win, which completes the level directly, and then compare script and
 * wallet. The needle tests need no panel: they query the label scales and move the needle by hand.
 */
#include "economy/result/ResultPanel.h"

#include "combat/flow/ChapterManager.h"
#include "core/state/Milestones.h"
#include "economy/ads/AdsSystem.h"
#include "support/GameTest.h"
#include "support/PlayTest.h"

namespace varnock::economy {
namespace {

struct Result : PlayTest {
    // Unhurt and without a shot: 200 coins for the mission and 50 for health.
    void Win(const std::function<void()>& beforeWin = [] {})
    {
        OpenMenu();
        Play({"tap MainMenuPage/playButton", "until AimButtonView"});
        // Runs with the mission already in play but not yet completed, so what it sets affects the
        // reward and not the way into the mission.
        beforeWin();
        combat::ChapterManager::Instance().LevelCompleted();
        Play({"skip-to ResultPanel"});
    }
    static int Coins() { return core::Wallet::Instance().money; }
};

TEST_F(Result, EachLineIsScaledAndTruncatedBeforeTheHarderLevelsFactor)
{
    Play({"remote UNLOCK_WEAPON_WITH_GEM true"});
    Win([] {
        AdsSystem::RvMultiplierCategoryIndex.Set(1);
        combat::ChapterConfig::IsSpecialHarderLevelActive.Set(true);
    });
    // The sums below hold only for a factor of 0.75, so the test stops here if category 1 has
    // another.
    ASSERT_EQ(AdsSystem::Instance().MultiplierCategory().endLevelRewardMultiplier, 0.75f);
    // 200 * 0.75 is 150 and 50 * 0.75 is 37.5, cut to 37; only then comes the factor of ten,
    // giving 1870. Truncating after the factor would give 1875.
    EXPECT_EQ(Coins(), (150 + 37) * 10);
    EXPECT_EQ(core::Wallet::Instance().diamond, 50) << "the gem bonus is not scaled";
}

TEST_F(Result, TheAlternativeSliderPaysTheLabelAtWhichItWasStopped)
{
    Play({"remote CASH_MULTIPLIER_TYPE 1", "remote SLOW_REWARD_MULTIPLIER true",
          "remote SLOWER_REWARD_MULTIPLIER_SPEED 0.05"});
    Win();
    // The label shows the whole sum, 250 * 6 = 1,500, while the video announces just the 1,250
    // that come on top of the 250 for the win.
    Play({"until ResultPanel/multipleViewAlternative", "wait 10", "expect-text 1,500", "tap ResultPanel/multiplyButton",
          "ad finish", "expect-text +1250", "wait 5"});
    EXPECT_EQ(Coins(), 250 * 6);
    EXPECT_TRUE(ResultPanel::MultipliedRewardOnce.Get());
}

TEST_F(Result, TheTripleButtonCanBeTriedAgainAndPaysOnce)
{
    Play({"remote CASH_MULTIPLIER_TYPE 2"});
    Win();
    Play({"tap ResultPanel/multiplierButton", "ad close", "wait 5"});
    // The closed video leaves the plain reward, and the button stays for a second try.
    EXPECT_EQ(Coins(), 250);
    Play({"tap ResultPanel/multiplierButton", "ad finish", "until-gone ResultPanel/multiplierButton 1",
          "skip-to NavigationBarView"});
    // 250 * 3: the finished video adds 500 to the 250 already there.
    EXPECT_EQ(Coins(), 750);
    EXPECT_EQ(core::Milestones::Instance().doubleCashClaimCount, 1);
    // Unlike the slider in the test before, the triple button does not mark the player as one who
    // has multiplied.
    EXPECT_FALSE(ResultPanel::MultipliedRewardOnce.Get());
}

TEST_F(Result, TheStreakCanWaitForAPlayerWhoHasMultipliedOnce)
{
    // The streak is off in general, and the second setting lets it in for players who have
    // multiplied a reward.
    Play({"remote REWARD_STREAK_ENABLED false", "remote REWARD_STREAK_ONLY_SHOWN_TO_REWARD_MULTIPLIER_USERS true",
          "remote REWARD_STREAK_CONFIG {\"Multipliers\":[2,3]}"});
    Win();
    // The first panel has the slider and no streak button. Finishing this video sets
    // MultipliedRewardOnce, and after the second win the two have changed places.
    Play({"until ResultPanel/multipleView", "until-gone ResultPanel/rvButton 0", "tap ResultPanel/multiplyButton",
          "ad finish", "wait 2"});
    EXPECT_TRUE(ResultPanel::MultipliedRewardOnce.Get());
    Play({"skip-to NavigationBarView", "tap NavigationBarView/missionTab", "skip-to MainMenuPage",
          "tap MainMenuPage/playButton", "until AimButtonView"});
    combat::ChapterManager::Instance().LevelCompleted();
    Play({"skip-to ResultPanel", "until ResultPanel/rvButton", "until-gone ResultPanel/multipleView 0"});
}

using Needle = GameTest;

TEST_F(Needle, PicksTheNearestLabelOrTheRangeThatHoldsIt)
{
    // These values fit labels a quarter apart. 0.125 is half a step and 0.375 one and a half, and
    // such ties go to the even index, 0 and 2; 0.6 is 2.4 steps and goes to 2.
    for (auto [value, index] : {std::pair{0.125f, 0}, {0.375f, 2}, {0.6f, 2}, {1.f, 4}})
        EXPECT_EQ(MultiplierScale::Even().GetTargetIndex(value), index) << value;
    // Here a label owns a range. The end value 1 must still fall into the last range, index 6, and
    // not past it.
    for (auto [value, index] : {std::pair{0.f, 0}, {0.18f, 1}, {0.5f, 3}, {1.f, 6}})
        EXPECT_EQ(MultiplierScale::Uneven().GetTargetIndex(value), index) << value;
}

TEST_F(Needle, TheLowerLabelsAreARemoteChoice)
{
    EXPECT_EQ(MultiplierScale::Uneven().MultiplierAt(3), 6);
    SetRemote(R"({"REWARD_MULTIPLIER_LOWER_MULTIPLIERS": true})");
    EXPECT_EQ(MultiplierScale::Uneven().MultiplierAt(3), 4);
    EXPECT_EQ(MultiplierScale::Even().MultiplierAt(2), 3);
}

TEST_F(Needle, SpeedsUpWithPaidClaimsAndSurvivesABadList)
{
    SetRemote(R"({"REWARD_MULTIPLIER_PROGRESSIVE": "1, 1.5,2"})");
    // The number of claims picks the entry, counted from zero, and 7 claims on a list of three
    // take the last one. The space before 1.5 does no harm.
    for (auto [claims, factor] : {std::pair{0, 1.f}, {1, 1.5f}, {7, 2.f}}) {
        MultiplierNeedle::RVUsedAmount.Set(claims);
        EXPECT_EQ(MultiplierNeedle(4).CurrentSpeedMultiplier(), factor);
    }
    // A word, a negative number and one too large for a float each make the whole list count as a
    // factor of 1, with an error that names the setting. RVUsedAmount is still 7 from the loop
    // above, so the bad last entry is the one that would be picked.
    for (const char* bad : {"1,fast", "1,-2", "1,1e300"}) {
        SetRemote(fmt::format(R"({{"REWARD_MULTIPLIER_PROGRESSIVE": "{}"}})", bad));
        EXPECT_EQ(MultiplierNeedle(4).CurrentSpeedMultiplier(), 1) << bad;
        EXPECT_TRUE(TakeError("REWARD_MULTIPLIER_PROGRESSIVE")) << bad;
    }
}

TEST_F(Needle, TurnsRoundAtBothEndsInEitherMode)
{
    for (const char* slow : {"false", "true"}) {
        SetRemote(fmt::format(R"({{"SLOW_REWARD_MULTIPLIER": {}}})", slow));
        MultiplierNeedle needle(4);
        int sweeps = 0;
        for (int frame = 0; frame < 240; ++frame) {
            needle.Advance(1.f / 60);
            // An even count waits for the upper end and an odd one for the lower, so a needle
            // resting at one end is counted once. In 240 frames, four seconds, it goes up, down
            // and up again: 3.
            sweeps += sweeps % 2 == 0 ? needle.Value() > 0.98f : needle.Value() < 0.02f;
        }
        EXPECT_EQ(sweeps, 3) << slow;
    }
}

}  // namespace
}  // namespace varnock::economy
