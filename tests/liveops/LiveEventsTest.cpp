/*
 * Checks the timed events, a weekly race, reward chains and a daily calendar, by launching the
 * game at a chosen moment on a chosen save and reading what the systems made of it. The clock, the
 * save and the remote values are the inputs, and LaunchAt puts them in place before the systems
 * start. The later tests play the screens through scripted steps and look at the live objects
 * between them.
 */
#include "core/state/GlobalBinder.h"
#include "core/ui/PanelManager.h"
#include "economy/vip/VIPManager.h"
#include "engine/ui/Canvas.h"
#include "liveops/chains/ChainRewardsSystem.h"
#include "liveops/chests/ChestPage.h"
#include "liveops/chests/ChestRewardViews.h"
#include "liveops/daily/DailyCalendar.h"
#include "liveops/profile/Profile.h"
#include "liveops/race/OperationMoneyChasePage.h"
#include "liveops/race/OperationMoneyChaseSystem.h"
#include "liveops/race/RacePanels.h"
#include "support/GameTest.h"
#include "support/PlayTest.h"

namespace varnock::liveops {
namespace {

using economy::VIPManager;

DateTime January(int day, int hour, int minute = 0)
{
    return DateTime::From(2025, 1, day, hour, minute);
}

struct LiveEvents : GameTest {
    // A fresh run at that time, on the given save and no other.
    void LaunchAt(DateTime now, std::string_view key = "", std::string_view record = "", std::string_view remote = "{}")
    {
        // The wipe has to come before the seeds or it would take them too, and StartSystems comes
        // last because the systems work out their state from the clock, the save and the remote
        // values.
        KillAndRelaunch();
        platform::Preferences::DeleteAll();
        WallClock::Instance().Set(now);
        Seed("player_data", R"({"currentLevelIndex":5})");
        if (!key.empty())
            Seed(key, record);
        SetRemote(remote);
        StartSystems();
    }

    // In the first league since Monday, with the counts of the five lanes as of Wednesday at 10:00.
    void RaceAt(DateTime now, std::array<int, 5> counts)
    {
        OperationMoneyChaseSaveData save{{true, false, false}, false, 0, January(6, 12), January(8, 10)};
        // Lane 2 is the player's own; the others are bots.
        for (int lane = 0; lane < 5; ++lane)
            save.players.push_back({"", 0, counts[lane], lane == 2});
        LaunchAt(now, "operation_money_chase_save", json::Write(save), R"({"MONEY_CHASE_ENABLED":true})");
    }
    static std::vector<int> Counts()
    {
        std::vector<int> counts;
        for (const auto& racer : Race().PlayerList())
            counts.push_back(racer.completedLevelAmount);
        return counts;
    }
    static OperationMoneyChaseSystem& Race() { return OperationMoneyChaseSystem::Instance(); }
};

TEST_F(LiveEvents, TheRaceFindsItsWindowAtLaunch)
{
    using enum OperationState;
    // 6 January 2025 is a Monday, and the race starts at noon. On Wednesday morning Monday's
    // window still counts, by Thursday at 13:00 the next Monday is the start, and on Sunday at
    // 12:30, 23.5 hours ahead, that race is already prepared.
    const std::tuple<DateTime, DateTime, OperationState> cases[] = {
        {January(6, 11), January(6, 12), Prepared},
        {January(8, 9), January(6, 12), Prepared},
        {January(9, 13), January(13, 12), Ended},
        {January(12, 12, 30), January(13, 12), Prepared},
    };
    for (const auto& [now, start, state] : cases) {
        LaunchAt(now);
        EXPECT_EQ(std::pair(Race().OperationStartTime(), Race().State()), std::pair(start, state)) << now.ToIso();
    }
    EXPECT_TRUE(Race().Config().catchupRVEnabled);

    // The moment is that of the second case, so the configured day alone moves the start to
    // Wednesday. The configuration is JSON text inside a JSON string, hence the escaped quotes.
    LaunchAt(January(8, 9), "", "",
             R"({"MONEY_CHASE_CONFIG": "{\"MoneyChaseConfig\":{\"EventStartDay\":\"Wednesday\",)"
             R"(\"CatchupRVEnabled\":false}}"})");
    EXPECT_EQ(std::pair(Race().OperationStartTime(), Race().State()), std::pair(January(8, 12), Prepared));
    EXPECT_FALSE(Race().Config().catchupRVEnabled);
}

TEST_F(LiveEvents, BotsMoveWithTheTimeAwayUntilTheFirstOfThemFinishes)
{
    // They take 180, 90, 240 and 120 minutes for a level. The second needs only 180 of the 600, and so it is for those
    // after it.
    RaceAt(January(8, 20), {3, 8, 0, 0, 0});
    // Lane 0 gets 600 / 180 = 3 whole levels. Lane 1 stops at 10, the finish, and leaves 180
    // minutes to the others: 180 / 240 = 0 levels for lane 3 and 180 / 120 = 1 for lane 4.
    EXPECT_EQ(Counts(), (std::vector{6, 10, 0, 0, 1}));

    // Lane 0 is at the finish already, so neither the ten hours away nor the player's completed
    // level changes a count. Places count from 1: 9 levels behind 10 is second.
    RaceAt(January(8, 20), {10, 8, 9, 8, 8});
    core::GlobalBinder::Instance().levelCompletedEvent.Raise();
    EXPECT_EQ(Counts(), (std::vector{10, 8, 9, 8, 8})) << "a finished league stands";
    EXPECT_EQ(Race().GetRealPlayerOrder(), 2);

    RaceAt(January(7, 10), {3, 3, 3, 3, 3});
    EXPECT_EQ(Counts(), (std::vector{3, 3, 3, 3, 3})) << "a clock set back takes nothing away";
    // On a tie the player comes first, then the bots by lane.
    EXPECT_EQ(Race().Standings(), (std::vector{2, 0, 1, 3, 4}));
}

TEST_F(LiveEvents, EndingARaceAfterItsWindowDoesNotSkipTheNext)
{
    for (const DateTime now : {January(8, 12), January(10, 12)}) {
        RaceAt(now, {});
        Race().StopOperation();
        // The race saved here began on the 6th, so the 13th is the very next one; the 20th would
        // mean a week skipped.
        EXPECT_EQ(Race().OperationStartTime(), January(13, 12));
    }
}

TEST_F(LiveEvents, APlayerWhoHasNotRacedYetGetsAName)
{
    LaunchAt(January(8, 10), "operation_money_chase_save", R"({"currentLeagueIndex":-1,"players":[]})");
    EXPECT_THAT(Profile::Instance().playerName.Get(), testing::MatchesRegex("Player[1-9][0-9]{3}"));

    // Unlike -1, a league index of 1 needs racers. The empty list is reported under the save's
    // key, and the race is prepared anew.
    LaunchAt(January(8, 10), "operation_money_chase_save", R"({"currentLeagueIndex":1,"players":[]})");
    EXPECT_TRUE(TakeError("operation_money_chase_save"));
    EXPECT_EQ(Race().State(), OperationState::Prepared);
}

TEST_F(LiveEvents, ChainWindowsStayOnTheirGrid)
{
    using enum EventState;
    // The saved window runs from 10:00 to 14:00 and the next opens at 17:00, so 4-hour windows
    // repeat every 7 hours. At 22:30 the latest is 17:00 to 21:00: its remaining time is negative
    // and the stored state stands. At 10:00 the next day the one from 07:00 to 11:00 is open. With
    // the clock set back to the 1st, the saved window is kept.
    const std::tuple<EventState, DateTime, EventState, TimeSpan> cases[] = {
        {Ended, January(8, 22, 30), Ended, January(8, 21) - January(8, 22, 30)},
        {Started, January(8, 22, 30), Started, January(8, 21) - January(8, 22, 30)},
        {Ended, January(9, 10), Started, January(9, 11) - January(9, 10)},
        {Started, January(1, 10), Started, January(8, 14) - January(1, 10)},
    };
    for (const auto& [stored, now, state, remaining] : cases) {
        const ChainRewardsSaveData save{0, 0, false, January(8, 10), January(8, 17), January(8, 14), stored, {{}, {}}};
        LaunchAt(now, "chain_rewards_3_step_save", json::Write(save), R"({"CHAIN_REWARD_3_STEPS_ENABLE":true})");
        const auto& chain = ChainRewardsSystem::ThreeStep();
        EXPECT_EQ(std::pair(chain.State(), chain.RemainingTime()), std::pair(state, remaining)) << now.ToIso();
    }
}

TEST_F(LiveEvents, ChainStepsGrowWithEachCycleAndAVipGetsGemsForHours)
{
    LaunchAt(January(8, 10));
    const auto amounts = [](std::initializer_list<int> steps) {
        std::vector<int> all;
        for (const int step : steps)
            all.push_back(ChainRewardsSystem::ThreeStep().Step(step).rewardAmount);
        return all;
    };
    // Steps count from 1 and a cycle is six long: steps 1, 7, 13 and 19 share a place and pay 100,
    // 150, 300 and 450, while 3, 9 and 15 give 1, 5 and 9 hours.
    EXPECT_EQ(amounts({1, 3, 7, 9, 13, 15, 19}), (std::vector{100, 1, 150, 5, 300, 9, 450}));
    // This takes effect without a relaunch: steps 3 and 9 turn from 1 and 5 hours into 10 and 15
    // gems.
    VIPManager::VIPIsOwned.Set(true);
    EXPECT_EQ(amounts({3, 9}), (std::vector{10, 15}));
    EXPECT_EQ(ChainRewardsSystem::SixStep().Step(11).rewardAmount, 100);
}

TEST_F(LiveEvents, ANewWindowDropsTheGoldenHoursWhetherOrNotItsChainIsOn)
{
    for (const bool on : {false, true}) {
        // The expiry is still 24 hours ahead, so it is the new window that clears it and not the
        // passing of time.
        LaunchAt(January(8, 10), "GoldenSkinExpiration", std::to_string(January(9, 10).ToBinary()),
                 fmt::format(R"({{"CHAIN_REWARD_3_STEPS_ENABLE":{0},"CHAIN_REWARD_6_STEPS_ENABLE":{0}}})", on));
        EXPECT_EQ(VIPManager::GoldenSkinExpirationTime(), DateTime{}) << on;
    }
}

TEST_F(LiveEvents, AChainConfigurationThatCannotBeShownGivesTheBuiltInOne)
{
    // The format string adds the outer braces, doubled there to stand for single ones. The lists
    // hold two, none and two rewards, so the three cards expected below are not counted from them.
    for (
        const char* bad :
        {R"("timeAvailable":0,"rewards":[{"rewardType":"gold","cost":"free"},{"rewardType":"gold","cost":"free"}])",
         R"("timeAvailable":1,"rewards":[])",
         R"("timeAvailable":1,"rewards":[{"rewardType":"gold","cost":"diamond5"},{"rewardType":"gold","cost":"free"}])"}) {
        LaunchAt(January(8, 10), "", "", fmt::format(R"({{"CHAIN_REWARD_3_STEPS_CONFIG":{{{}}}}})", bad));
        EXPECT_TRUE(TakeError("CHAIN_REWARD_3_STEPS_CONFIG")) << bad;
        EXPECT_EQ(ChainRewardsSystem::ThreeStep().CardsOnPage(), 3);
    }
}

TEST_F(LiveEvents, ChainWordsIgnoreCaseAndAnUnknownOneFallsBackWithAnError)
{
    LaunchAt(January(8, 10), "", "",
             R"({"CHAIN_REWARD_3_STEPS_CONFIG":{"timeAvailable":4,"cooldown":3,"rewards":[)"
             R"({"rewardType":"GEMS","rewardAmount":5,"cost":"Rv"},{"rewardType":"Iap","cost":"DIAMOND2"},)"
             R"({"rewardType":"coins","rewardAmount":7,"cost":"later"}]}})");
    EXPECT_TRUE(TakeError("Invalid RewardType: coins. Defaulting to Gold."));
    EXPECT_TRUE(TakeError("Invalid ChainRewardsCostType: later. Defaulting to Free."));
    const auto& chain = ChainRewardsSystem::ThreeStep();
    const auto kinds = [&](int step) { return std::pair(chain.Step(step).rewardType, chain.Step(step).costType); };
    using enum ChainRewardsCostType;
    EXPECT_EQ(kinds(1), std::pair(RewardType::Gem, RV));
    EXPECT_EQ(kinds(2), std::pair(RewardType::IAP, Diamond2));
    // Both words of the third entry are unknown. Each falls back by itself, and the entry keeps
    // its amount.
    EXPECT_EQ(kinds(3), std::pair(RewardType::Gold, Free));
    EXPECT_EQ(chain.Step(3).rewardAmount, 7);
}

TEST_F(LiveEvents, TheEconomyCategoryScalesADayButNotTheBundle)
{
    LaunchAt(January(8, 10));
    platform::Preferences::SetInt("RVMultiplierCategoryIndex", 1);
    const DailyCalendar calendar({std::vector<DailyRewardData>(6, {DailyRewardCurrency::Coins, 150}),
                                  {{DailyRewardCurrency::Coins, 150}},
                                  {{30}}});
    std::vector<int> paid;
    for (int day = 0; day < 7; ++day) {
        WallClock::Instance().Set(January(8 + day, 10));
        // The last two days are claimed doubled. Three quarters of 150 is 112.5, cut to 112 before
        // the doubling, so the sixth day pays 224 and not 225. The seventh, the bundle, pays 150 *
        // 2 = 300 unscaled.
        paid.push_back(calendar.Claim(day >= 5).value().rewards.at(0).amount);
        EXPECT_FALSE(calendar.Claim(false));
    }
    EXPECT_EQ(paid, (std::vector{112, 112, 112, 112, 112, 224, 300}));
    // 5 * 112 + 224 + 300 = 1084, so the refused second claim of each day paid nothing.
    EXPECT_EQ(core::Wallet::Instance().money, 1084);
}

TEST_F(LiveEvents, TheRaceAndAChainReportTheirProgress)
{
    RaceAt(January(8, 10), {0, 0, 5, 0, 0});
    // Drops what the launch itself reported, so the events below come from the calls that follow.
    designEvents.clear();
    core::GlobalBinder::Instance().levelCompletedEvent.Raise();
    Race().PassToNextLeague();
    auto& chain = ChainRewardsSystem::SixStep();
    chain.TrackWindow("EventPageOpened");
    chain.Claim(chain.Step(1));
    EXPECT_THAT(designEvents, testing::IsSupersetOf({"MC:LeagueRankProgress:Rookie:1=0", "MC:LeagueProgress:Veteran=0",
                                                     "CR6:EventPageOpened:1:5=0", "CR6:RewardClaimed:1:Gold:1=0"}));
}

// These two have no way in for a player, so the test opens them over the menu.
struct LiveScreens : PlayTest {
    LiveScreens() { Play({"include steps/in-race", "skip-to MainMenuPage", "wait 4"}); }
};

TEST_F(LiveScreens, TheChestPageRevealsWhatWasPaidAndDoublesOneEntryOnce)
{
    EXPECT_EQ(ChestSystem::Instance().GetChestReward("nothing").key, "empty");
    bool closed = false;
    core::PanelManager::Get<ChestPage>()->Show("chests/rookie_first", [&](UpsellLock) { closed = true; });
    // The first check comes before the wait: the money is paid as the page opens, not once the
    // reveal has played. The finished ad then adds the same 1500 again.
    Play({"expect currency_data.money == 1500", "wait 1.8", "tap ChestPage/doubleButton", "ad finish",
          "expect-text 3000", "until-gone ChestPage/doubleButton 1", "tap ChestPage/continueButton",
          "expect currency_data.money == 3000", "expect currency_data.diamond == 15"});
    EXPECT_TRUE(closed);
}

TEST_F(LiveScreens, ACardsBarGrowsToItsProgress)
{
    const auto view =
        ChestRewardView::Create(*core::PanelManager::Get<ChestPage>(),
                                CardRewardData{.name = "Card", .amount = 3, .current = 5, .target = 10}, false);
    const ui::Box& fill = *view->GetObject().Find("bar")->Find("fill")->Get<ui::Box>();
    EXPECT_FLOAT_EQ(fill.fillAmount, 0);
    Play({"wait 0.1"});
    EXPECT_GT(fill.fillAmount, 0.1f);
    EXPECT_LT(fill.fillAmount, 0.45f);
    Play({"wait 0.2"});
    // 5 of 10: the 3 cards just won are not added on top, which would give 0.8.
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.5f);
}

TEST_F(LiveScreens, TheEndPanelReleasesALockThatItGetsWhileItIsShowing)
{
    const SharedRef<bool> held;
    // The middle lock arrives while the panel is open and is followed by another, yet a single
    // close has to leave it released.
    for (const UpsellLock& lock : {UpsellLock(), UpsellLock(held), UpsellLock()})
        core::PanelManager::Get<OperationMoneyChaseEndInfoPanel>()->Show(lock);
    Play({"tap OperationMoneyChaseEndInfoPanel/closeButton"});
    EXPECT_FALSE(held->Get());
}

// Once its continue button is pressed, the view of a won league lets every touch through while it fades out.
TEST_F(LiveScreens, AWonLeaguesViewTakesNoTouchWhileItGoes)
{
    Play({"kill", "seed operation_money_chase_save.players.2.completedLevelAmount 20", "relaunch",
          "include steps/claim-race-chest", "until OperationMoneyChasePage/continueButton", "wait 0.5"});
    const Ref<Object> view = core::PanelManager::Get<OperationMoneyChasePage>()->GetObject().Find("winView");
    ASSERT_TRUE(view);
    const Vec2 middle = ui::Rect::Of(*view).ScreenArea().Centre();
    auto& canvases = ui::Canvases::Instance();
    const auto takenByTheView = [&] {
        const ui::Rect* hit = canvases.HitTest(middle);
        return hit && hit->GetObject().IsInside(*view);
    };
    EXPECT_TRUE(takenByTheView());
    Play({"tap OperationMoneyChasePage/continueButton"});
    int moment = 0;
    // The view has to be active at each check, or an early end of the fade would leave nothing
    // tested. Four rounds of 0.04 s take 0.16 s, which fits into the 0.2 s.
    for (; moment < 4 && view->IsActive(); ++moment) {
        EXPECT_FALSE(takenByTheView()) << moment;
        Play({"wait 0.04"});
    }
    EXPECT_EQ(moment, 4) << "the fade lasts 0.2 s";
}

}  // namespace
}  // namespace varnock::liveops
