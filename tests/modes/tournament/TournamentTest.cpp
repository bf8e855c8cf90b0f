/*
 * Plays the weekly tournament through in simulated time and checks ranks, promotion, rewards,
 * stored rows and the leaderboard panel. VisitAt stands for a player's visit: it moves the clock,
 * opens the league again with config and what is stored, and returns the outcome of one progress
 * update. Score then adds points to the league that is open. A change to config takes effect at
 * the next VisitAt.
 */
#include "core/remote/DVR.h"
#include "modes/tournament/BaseDefenseTournament.h"
#include "modes/tournament/TournamentViews.h"
#include "support/GameTest.h"

namespace varnock::modes {
namespace {

using Outcome = BaseDefenseTournament::Outcome;

// Monday is the 6th.
class Tournament : public GameTest {
protected:
    Tournament() { StartSystems(); }

    Outcome VisitAt(int day, int hour, int minute = 0)
    {
        WallClock::Instance().Set(DateTime::From(2025, 1, day, hour, minute));
        league.Open(config);
        return league.UpdateTournamentProgress();
    }
    void Score(int points)
    {
        league.CachedPoints.Set(points);
        league.ScoreCachedPoints();
    }
    // Starting from minus the local score cancels the player's own row in the loop: with 100 for
    // the player and 30 and 20 for two others, -100 + 150 gives 50.
    float OpponentsTotal() const
    {
        float total = -league.LocalPlayer().Score;
        for (const auto& player : league.Players())
            total += player.Score;
        return total;
    }

    BaseDefenseTournamentConfig config = core::DVR::BaseDefenseTournamentConfig.Parse<BaseDefenseTournamentConfig>();
    BaseDefenseTournament league;
};

TEST_F(Tournament, AnHoursScoreFollowsThePlayer)
{
    struct Case {
        // least and most bound the score of an hour that scores, and shareOfHours is the part of
        // the hours that do. A share of 0.5 means 500 of 1000, give or take 60, nearly four
        // standard deviations for independent hours.
        int difficulty, gain, total;
        float least, most, shareOfHours;
    };
    for (const Case c :
         {Case{0, 0, 0, 0.3f, 1, 1}, {1, 20, 200, 4, 10, 1}, {2, 0, 200, 6, 10, 0.5f}, {2, 0, 5, 3, 3, 0.5f}}) {
        int scored = 0;
        for (int hour = 0; hour < 1000; ++hour)
            if (const float score = config.DifficultyStats[c.difficulty].GetScorePerHour(c.gain, c.total); score > 0) {
                ++scored;
                ASSERT_NEAR(score, (c.least + c.most) / 2, (c.most - c.least) / 2 + 0.001) << c.difficulty;
            }
        EXPECT_NEAR(scored, c.shareOfHours * 1000, 60) << c.difficulty;
    }
}

TEST_F(Tournament, APlayerWithoutPointsStartsLastAndIsNotPromoted)
{
    VisitAt(6, 0, 30);
    EXPECT_EQ(Count(league.Players()), 10);
    EXPECT_EQ(league.LocalPlayer().Rank, 9);
    EXPECT_EQ(VisitAt(7, 9), Outcome::Nothing);
}

TEST_F(Tournament, TheLeaderRisesOnceADayToTheTopAndIsPaidByRank)
{
    VisitAt(6, 0, 30);
    for (int day = 7; day <= 10; ++day) {
        // Scores 10'000, 40'000, 160'000 and 640'000. The first three lift the player a division
        // each; by the 10th the top one is reached and leading brings no further rise.
        Score(10'000 << (2 * (day - 7)));
        EXPECT_EQ(VisitAt(day, 9), day < 10 ? Outcome::Promoted : Outcome::Nothing) << day;
        EXPECT_EQ(VisitAt(day, 23), Outcome::Nothing);
    }
    VisitAt(12, 21, 1);
    const float beforeQuietHours = OpponentsTotal();
    VisitAt(12, 23, 59);
    EXPECT_EQ(OpponentsTotal(), beforeQuietHours);

    EXPECT_EQ(VisitAt(13, 0, 1), Outcome::Ended);
    // The rewards are read before StartNextTournament, which puts the player back in division 0
    // and DivisionStats with it.
    EXPECT_EQ(league.DivisionStats().RewardFor(0), (BaseDefenseTournamentRewards{50'000, 500}));
    EXPECT_EQ(league.DivisionStats().RewardFor(7), (BaseDefenseTournamentRewards{1000, 0}));
    league.StartNextTournament();
    EXPECT_EQ(league.DivisionIndex(), 0);
    EXPECT_EQ(league.Occurrence(), 2);
    EXPECT_EQ(league.EventEndDate(), DateTime::From(2025, 1, 20));
}

TEST_F(Tournament, GainsOfEarlierHoursAreSavedWhenTheLastHourBringsNone)
{
    // With this chance at zero, an hour in which the player gains nothing brings the opponents
    // nothing, so the last hours before 05:00 add no score.
    for (auto& stats : config.DifficultyStats)
        stats.InactivePlayerProgressChanceToScore = 0;
    VisitAt(6, 0, 30);
    Score(100);
    VisitAt(6, 5);
    const float simulated = OpponentsTotal();
    EXPECT_GT(simulated, 0);
    // A second visit at the same minute has no hour to simulate, so an equal total must come from
    // what the first one stored. The check above zero rules out two equal zeros.
    VisitAt(6, 5);
    EXPECT_EQ(OpponentsTotal(), simulated);
}

TEST_F(Tournament, TheRanksStandStillOnceItHasEnded)
{
    VisitAt(6, 0, 30);
    Score(5);
    EXPECT_EQ(VisitAt(14, 9), Outcome::Ended);
    // Called directly on a tournament that has already ended: were hours still simulated here,
    // opponents could pass the 5 points and take rank 0.
    league.UpdatePlayersProgress();
    EXPECT_EQ(league.LocalPlayer().Rank, 0);
}

TEST_F(Tournament, AClaimBetweenTheEndAndTheNextStartDoesNotPayAgain)
{
    // Set before VisitAt, which hands config to Open. With a Friday end, Saturday the 11th lies
    // after the end on the 10th, and the next end is the 17th.
    config.eventEnd.startDay = "Friday";
    VisitAt(7, 12);
    EXPECT_EQ(VisitAt(11, 12), Outcome::Ended);
    league.StartNextTournament();
    EXPECT_EQ(VisitAt(11, 13), Outcome::Nothing);
    EXPECT_EQ(league.EventEndDate(), DateTime::From(2025, 1, 17));
}

TEST_F(Tournament, WavesCountDoubleForGoodFromTheThirtieth)
{
    // Wave 29 adds 1, wave 30 adds 2 and makes 3, and wave 1 afterwards still adds 2 and makes 5.
    for (const auto& [wave, total] : {std::pair{29, 1}, {30, 3}, {1, 5}}) {
        league.OnWaveReached(wave);
        EXPECT_EQ(league.CachedPoints.Get(), total);
    }
}

TEST_F(Tournament, DamagedRowsAreMadeAnew)
{
    VisitAt(8, 10);
    platform::Preferences::SetInt("BDTournament_PlayerStatsIndex_2", 40);
    VisitAt(8, 12);
    EXPECT_TRUE(TakeError("does not fit"));
    EXPECT_TRUE(league.LocalPlayer().IsLocalPlayer());
}

// A table whose lists do not fit together gives way whole to the built-in one, and the tournament goes on with it.
TEST_F(Tournament, ATableWithEmptyOrMismatchedListsGivesWayToTheBuiltInOne)
{
    const std::string builtIn = json::Write(config);
    const json::Json good = json::Json::parse(core::DVR::BaseDefenseTournamentConfig.BuiltIn());
    const std::vector<std::pair<std::string, std::function<void(json::Json&)>>> damages{
        {"no divisions", [](json::Json& table) { table["DivisionStats"] = json::Json::array(); }},
        {"a division too few", [](json::Json& table) { table["DivisionStats"].erase(3); }},
        {"a division without rewards", [](json::Json& table) { table["DivisionStats"][2]["Rewards"].clear(); }},
        {"a division without opponents", [](json::Json& table) { table["DivisionStats"][1]["Difficulties"].clear(); }},
        {"no difficulties", [](json::Json& table) { table["DifficultyStats"] = json::Json::array(); }},
        {"no names", [](json::Json& table) { table["OpponentsNames"] = json::Json::array(); }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        json::Json table = good;
        damage(table);
        // The table travels as a string inside the outer JSON, hence the two dumps.
        SetRemote(json::Json{{"BASE_DEFENSE_TOURNAMENT_CONFIG", table.dump()}}.dump());
        config = core::DVR::BaseDefenseTournamentConfig.Parse<BaseDefenseTournamentConfig>();
        EXPECT_TRUE(TakeError("BASE_DEFENSE_TOURNAMENT_CONFIG"));
        EXPECT_EQ(json::Write(config), builtIn);
        VisitAt(8, 10);
        Score(40);
        EXPECT_EQ(Count(league.Players()), config.OpponentCount() + 1);
    }
}

TEST_F(Tournament, TheLeaderboardPutsTheLineOfPromotionUnderTheThirdRowAndMarksThePassedDays)
{
    VisitAt(6, 0, 30);
    Object& canvas = ui::MakeCanvas(Scenes::Persistent().AddChild("Canvas")).GetObject();
    auto& panel = UI_BaseDefenseTournament_Panel::Create(canvas);
    const auto rows = [&canvas] {
        std::vector<std::string> names;
        // The predicate returns false throughout, so the search settles on no object and walks the
        // whole canvas, collecting names in row order.
        canvas.FindWhere([&](Object& each) {
            if (each.name == "player" || each.name == "localPlayer" || each.name == "section")
                names.push_back(each.name);
            return false;
        });
        return names;
    };
    const auto passedDays = [&canvas] {
        int passed = 0;
        canvas.FindWhere([&](Object& each) {
            passed += each.name == "passed";
            return false;
        });
        return passed;
    };
    // The last argument is a day counted from zero: 0 marks one day as passed, and 3 below marks
    // four.
    panel.ShowLeaderboard(league.Players(), BaseDefenseTournament::Division(), league.DivisionStats(), 0);
    Pass(0.5);
    EXPECT_TRUE(rows().empty()) << "the rows come in a moment later";
    Pass(0.5);
    std::vector<std::string> expected(10, "player");
    expected.back() = "localPlayer";  // who has no points yet
    expected.insert(expected.begin() + 3, "section");
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(passedDays(), 1);

    panel.ShowLeaderboard(league.Players(), BaseDefenseTournament::Division(), league.DivisionStats(), 3);
    Pass(1);
    EXPECT_EQ(Count(rows()), 11) << "the rows are made anew";
    EXPECT_EQ(passedDays(), 4);
}

}  // namespace
}  // namespace varnock::modes
