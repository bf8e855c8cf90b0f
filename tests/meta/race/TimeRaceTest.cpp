/*
 * Moves the clock through January 2025 and checks the weekly headshot race: its windows, its
 * ranking, its end and its saved players. The configuration is parsed once the systems are up, and
 * each move of the clock updates the race's state before its opponents' progress. Tests share one
 * race object, so a finished race has to be closed before the next can begin.
 */
#include "meta/race/TimeRace.h"
#include "core/remote/DVR.h"
#include "support/GameTest.h"

namespace varnock::meta {
namespace {

using enum TimeRaceState;

// In January 2025 the 8th is a Wednesday.
class HeadshotRace : public GameTest {
protected:
    HeadshotRace()
    {
        SetRemote(R"({"HEADSHOT_CHALLENGE_ENABLED": true})");
        StartSystems();
        race.config = core::DVR::HeadshotChallengeConfig.Parse<TimeRaceConfiguration>();
    }

    // Returns true only for the update that sees the race end.
    bool GoTo(int day, int hour, int minute = 0)
    {
        WallClock::Instance().Set(DateTime::From(2025, 1, day, hour, minute));
        const bool ended = race.UpdateRaceState();
        race.UpdatePlayersProgress();
        return ended;
    }

    TimeRace& race = TimeRace::Instance();
};

TEST_F(HeadshotRace, TheWeekHasThreeWindowsAndGapsBetweenThem)
{
    // An empty window is a gap between two windows, which is not the same as None, the part of the
    // week without a race.
    struct Case {
        int day, hour, second;
        std::optional<TimeRaceState> window;
    };
    for (auto c : {Case{7, 10, 0, None},
                   {8, 0, 0, {}},
                   {8, 0, 1, Waiting},
                   {9, 23, 0, Waiting},
                   {10, 11, 0, {}},
                   {10, 12, 1, Live},
                   {12, 23, 0, Live},
                   {13, 0, 0, None}})
        EXPECT_EQ(race.config.WindowAt(DateTime::From(2025, 1, c.day, c.hour, 0, c.second)), c.window)
            << c.day << " " << c.hour;
    GoTo(9, 12);
    // From Thursday noon to the start on Friday noon; below, from Saturday noon to midnight after
    // Sunday, 12 + 24 hours.
    EXPECT_EQ(race.RemainingSeconds(), 24 * 3600);
    EXPECT_EQ(race.HeadshotsOffered(), 0);
    EXPECT_FALSE(race.CountHeadshot());
    GoTo(11, 12);
    EXPECT_EQ(race.RemainingSeconds(), 36 * 3600);
}

TEST_F(HeadshotRace, OpponentsPlayByTheHourAndWinTies)
{
    GoTo(10, 17, 30);
    EXPECT_EQ(platform::Preferences::GetInt("TimeRace_BalancingDoneAmount"), 0);
    // Opponents move on full hours since the start at noon: nothing new at 17:30, one balancing at
    // 18:00.
    GoTo(10, 18);
    EXPECT_EQ(platform::Preferences::GetInt("TimeRace_BalancingDoneAmount"), 1);
    race.players[0].totalHeadshots = 23;
    race.OnPlayerHeadshot(20);
    // The player has 20 against 23 and is offered 13, ten more than the gap.
    EXPECT_EQ(race.HeadshotsOffered(), 13);
    race.OnPlayerHeadshot(3);
    // Ranks count from 0. At 23 each the opponent stays ahead; the 24th headshot takes the lead,
    // and nothing more is offered.
    EXPECT_EQ(race.Player()->rank, 1);
    race.OnPlayerHeadshot(1);
    EXPECT_EQ(race.HeadshotsOffered(), 0);
}

TEST_F(HeadshotRace, HoweverLateItsEndIsSeenTheResultIsRankedCountedOnceAndWaits)
{
    int friday = 3;
    // The end is first seen on the Monday, on the Wednesday while the next race waits, or on the
    // next Friday while it would be live.
    for (const int daysAway : {3, 5, 7}) {
        GoTo(friday, 12, 30);
        ASSERT_TRUE(race.CountHeadshot());
        const int occurrence = race.Occurrence();
        EXPECT_TRUE(GoTo(friday + daysAway, 13)) << daysAway;
        EXPECT_FALSE(GoTo(friday + daysAway, 14));
        // Headshots brought in after the end no longer count.
        EXPECT_EQ(race.CommitCachedHeadshots(5), 0);
        EXPECT_EQ(race.State(), Lost);
        EXPECT_EQ(race.PlayerReward().coinReward, 0);
        EXPECT_EQ(race.Occurrence(), occurrence + 1);
        // The result stays until this call, which frees the race for the following Friday.
        race.Finish();
        friday += 7;
    }
}

TEST_F(HeadshotRace, ASavedRaceThatNoLongerFitsItsOpponentsIsDropped)
{
    GoTo(11, 12);
    race.LoadPlayers();
    EXPECT_EQ(race.State(), Live);
    // One opponent fewer in the configuration than in the saved race, so the save cannot be
    // matched and the race falls back to None.
    race.config.opponentsStats.pop_back();
    race.LoadPlayers();
    EXPECT_EQ(race.State(), None);
    GoTo(11, 13);
    EXPECT_EQ(race.players.size(), 4u);
}

}  // namespace
}  // namespace varnock::meta
