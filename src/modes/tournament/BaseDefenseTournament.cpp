/*
 * Runs a tournament of the local player against simulated opponents, with its state in saved
 * values and a set of saved fields for each row. Open comes first, since it supplies the
 * configuration and fills the rows; the local player is the last of them, and ranking and
 * simulation rely on that. Waves only collect points, which ScoreCachedPoints moves to the
 * player's score. UpdateTournamentProgress ends the tournament when its time is over, and until
 * then handles the daily promotion and lets the opponents score for the hours gone by.
 */
#include "modes/tournament/BaseDefenseTournament.h"

#include "core/state/Loadout.h"
#include "engine/Runtime.h"
#include "engine/base/Content.h"
#include "engine/base/Random.h"
#include "platform/Preferences.h"
#include "sdk/analytics/Analytics.h"

#include <numeric>

namespace varnock::modes {
namespace {

using core::Stored::Value;
using platform::Preferences;

constexpr Value<int> CurrentDivisionIndex{"BaseDefenseTournament_CurrentDivisionIndex"};
constexpr Value<int> TournamentsCompletedCount{"BaseDefenseTournament_TournamentsCompletedCount"};
constexpr Value<bool> HasBeenCreated{"BaseDefenseTournament_FirstTimeCreatingPlayers"};
// This and the next value mark how far the opponents have been simulated. They must be reset
// together with the scores, as CreatePlayers does.
constexpr Value<int> SimulatedHours{"BDTournament_ElapsedHoursSinceLastProgressionUpdate_Default"};
constexpr Value<int> ScoreAtLastSimulation{"BDTournament_PlayerScoreAtLastProgressionUpdate"};
// Saves hold these two under this spelling.
constexpr auto startKey = "BaseTournamentTournament_CurrentEventStartDay";
constexpr auto lastCheckKey = "BaseTournamentTournament_LastDayRankWasUpdated";

constexpr int doublePointsWave = 30;
constexpr int quietLastHours = 3;  // in which the opponents no longer score

// The agents' come first, in their order.
const std::vector<std::string>& Avatars()
{
    return Content::Get<std::vector<std::string>>("tables/tournament_avatars.json");
}

DateTime LoadDate(std::string_view key)
{
    return core::Stored::LoadDate(key, core::Stored::DateForm::Invariant).value_or(DateTime());
}

void SaveDate(std::string_view key, DateTime date)
{
    core::Stored::SaveDate(key, date, core::Stored::DateForm::Invariant);
}

std::string RowKey(std::string_view field, int row)
{
    return fmt::format("BDTournament_{}_{}", field, row);
}

}  // namespace

const std::string& BaseDefenseTournamentPlayer::Sprite() const
{
    return Avatars().at(HasIndex(Avatars(), SpriteIndex) ? SpriteIndex : 0);
}

int BaseDefenseTournament::Occurrence()
{
    return TournamentsCompletedCount.Get() + 1;
}

int BaseDefenseTournament::DivisionIndex()
{
    // Keeps a saved index inside the table: with four divisions, a saved 6 gives 3.
    return std::clamp(CurrentDivisionIndex.Get(), 0, Count(divisions) - 1);
}

void BaseDefenseTournament::OnWaveReached(int wave)
{
    // Set before the points are read, and with >= so that a wave first reported above 30 counts
    // too.
    if (wave >= doublePointsWave)
        DoublePointsEnabled.Set(true);
    CachedPoints.Add(PointsPerWave());
}

void BaseDefenseTournament::Open(BaseDefenseTournamentConfig newConfig)
{
    config = std::move(newConfig);
    if (!HasBeenCreated.Get()) {
        HasBeenCreated.Set(true);
        StartTournament();
    } else if (!LoadPlayers()) {
        Log::Error("The saved tournament does not fit its configuration; its players start again");
        // Only the players are made anew; the division and the start date stay. As SimulatedHours
        // returns to 0, the next update plays the hours since that start again, and the new
        // opponents catch up.
        CreatePlayers();
    }
}

void BaseDefenseTournament::StartNextTournament()
{
    TournamentsCompletedCount.Add(1);
    StartTournament();
    core::Stored::Flush();
}

void BaseDefenseTournament::StartTournament()
{
    CreatePlayers();
    CurrentDivisionIndex.Set(0);
    RankUpReady.Set(false);
    // Between an end and the next start, the week's own start would give a tournament that is already over.
    const DateTime weekStart = EventStartDate();
    // Say it starts on Mondays and ends on Fridays. On a Saturday weekStart is last Monday, whose
    // Friday has passed, so today is saved and the end becomes the next Friday.
    SaveDate(startKey, config.eventEnd.Next(weekStart) < DateTime::Now() ? DateTime::Today() : weekStart);
    SaveDate(lastCheckKey, DateTime::Now());
    Ended.Set(false);
}

void BaseDefenseTournament::CreatePlayers()
{
    std::vector<std::string> names = config.OpponentsNames;
    // Holds 0 to OpponentCount() - 1 once each, so after the shuffle no two opponents play by the
    // same statistics.
    std::vector<int> statsIndexes(config.OpponentCount());
    std::iota(statsIndexes.begin(), statsIndexes.end(), 0);
    Random::Shuffle(names);
    Random::Shuffle(statsIndexes);

    players.clear();
    for (int row = 0; row < config.OpponentCount(); ++row)
        players.push_back(
            {.Name = names[row], .SpriteIndex = Random::Range(0, Count(Avatars())), .StatsIndex = statsIndexes[row]});
    players.push_back({.Name = config.playerName, .SpriteIndex = core::Loadout::Instance().currentAgentIndex});
    SimulatedHours.Set(0);
    ScoreAtLastSimulation.Set(0);
    UpdateRanks();
}

bool BaseDefenseTournament::LoadPlayers()
{
    players.clear();
    // One row more than the opponents, for the local player. If the configured number of opponents
    // has changed, the last row read is no longer the player's, which the check below looks for.
    for (int row = 0; row <= config.OpponentCount(); ++row)
        players.push_back({.Name = Preferences::GetString(RowKey("PlayerName", row), "Player Name"),
                           .Rank = Preferences::GetInt(RowKey("PlayerRank", row)),
                           .SpriteIndex = Preferences::GetInt(RowKey("PlayerSpriteIndex", row)),
                           .StatsIndex = Preferences::GetInt(RowKey("PlayerStatsIndex", row)),
                           .Score = Preferences::GetFloat(RowKey("PlayerHeadshots", row))});
    return LocalPlayer().IsLocalPlayer() && std::all_of(players.begin(), players.end() - 1, [this](const auto& each) {
               return HasIndex(DivisionStats().Difficulties, each.StatsIndex);
           });
}

void BaseDefenseTournament::SavePlayers() const
{
    for (int row = 0; row < Count(players); ++row) {
        const BaseDefenseTournamentPlayer& player = players[row];
        Preferences::SetString(RowKey("PlayerName", row), player.Name);
        Preferences::SetInt(RowKey("PlayerRank", row), player.Rank);
        Preferences::SetInt(RowKey("PlayerSpriteIndex", row), player.SpriteIndex);
        Preferences::SetInt(RowKey("PlayerStatsIndex", row), player.StatsIndex);
        Preferences::SetInt(RowKey("ScoreShown", row), 0);
        Preferences::SetInt(RowKey("RankShown", row), 0);
        Preferences::SetFloat(RowKey("PlayerHeadshots", row), player.Score);
    }
}

DateTime BaseDefenseTournament::EventStartDate() const
{
    const DateTime today = DateTime::Today();
    const DateTime day = today.DayOfWeek() == config.eventEnd.Day()
                             ? today
                             : DateTimeHelpers::PreviousDay(today, config.eventStart.Day());
    return day.AddHours(config.eventEnd.startHour);
}

DateTime BaseDefenseTournament::EventEndDate() const
{
    // Counted from the saved start and not from today, so the end stays put while the days pass.
    return config.eventEnd.Next(LoadDate(startKey));
}

int BaseDefenseTournament::ElapsedHours() const
{
    // Whole hours only: 5 hours and 50 minutes give 5. With an end at 18:00 the count stops at
    // 15:00. It is negative if the start is hours ahead, and then nothing is simulated.
    return Truncate(
        (std::min(DateTime::Now(), EventEndDate().AddHours(-quietLastHours)) - LoadDate(startKey)).TotalHours());
}

BaseDefenseTournament::Outcome BaseDefenseTournament::UpdateTournamentProgress()
{
    if (Ended.Get())
        return Outcome::Nothing;
    if (DateTime::Now() > EventEndDate()) {
        EndTournament();
        return Outcome::Ended;
    }
    // The end is tested first, so no promotion comes after it. BeginDay runs only at the first
    // check of a calendar day.
    const bool isPromoted = DateTime::Today() > LoadDate(lastCheckKey).Date() && BeginDay();
    UpdatePlayersProgress();
    return isPromoted ? Outcome::Promoted : Outcome::Nothing;
}

// Returns whether the player is promoted, which goes by the ranks as they were last seen.
bool BaseDefenseTournament::BeginDay()
{
    SaveDate(lastCheckKey, DateTime::Today());
    // Ranks start at 0, so a limit of 3 would promote ranks 0, 1 and 2. The update below comes
    // later on purpose: it can change the ranks, and after a promotion it simulates with the new
    // division's statistics.
    const bool isPromoted = LocalPlayer().Rank < promotedRanks && HasIndex(divisions, DivisionIndex() + 1);
    if (isPromoted) {
        CurrentDivisionIndex.Set(DivisionIndex() + 1);
        SetNotification(true);
        RankUpReady.Set(true);
    }
    UpdatePlayersProgress();
    sdk::Analytics::DesignEvent(fmt::format("BD:Tournament:Occurrence_{}:{}:{}:{}", Occurrence(),
                                            ToName(DateTime::Now().DayOfWeek()), Division().DivisionName,
                                            LocalPlayer().Rank + 1));
    return isPromoted;
}

void BaseDefenseTournament::EndTournament()
{
    Ended.Set(true);
    SetNotification(true);
    UpdateRanks();
    sdk::Analytics::DesignEvent(fmt::format("BD:Tournament:Occurrence_{}:FinalRank_{}:Position_{}", Occurrence(),
                                            Division().DivisionName, LocalPlayer().Rank + 1));
}

void BaseDefenseTournament::UpdatePlayersProgress()
{
    if (CachedPoints.Get() > 0)
        SetNotification(true);
    const int hours = ElapsedHours(), simulated = std::max(0, SimulatedHours.Get());
    // A tournament that has ended keeps the ranks by which it pays.
    if (simulated >= hours || Ended.Get())
        return;

    const int total = Truncate(LocalPlayer().Score);
    const int gain = Truncate(LocalPlayer().Score - static_cast<float>(ScoreAtLastSimulation.Get()));
    ScoreAtLastSimulation.Set(total);
    SimulatedHours.Set(hours);

    bool hasAnyScored = false;
    for (auto& opponent : std::span(players).first(players.size() - 1)) {
        const auto& stats = config.OpponentStats(DivisionIndex(), opponent.StatsIndex);
        for (int hour = simulated; hour < hours; ++hour) {
            // Going from 5 simulated hours to 8, with the player's score grown from 100 to 160,
            // hour 5 gets a gain of 60 and hours 6 and 7 get 0, while the total is 160 in all
            // three. Passing the gain to each hour would count it three times.
            const float score = opponent.Score + stats.GetScorePerHour(hour == simulated ? gain : 0, total);
            hasAnyScored |= score > opponent.Score;
            // A negative hourly score takes nothing away from an opponent.
            opponent.Score = std::max(opponent.Score, score);
        }
    }
    if (hasAnyScored) {
        UpdateRanks();
        SetNotification(true);
    }
}

int BaseDefenseTournament::ScoreCachedPoints()
{
    const int points = std::max(0, CachedPoints.Get());
    if (points > 0) {
        players.back().Score += static_cast<float>(points);
        // Emptied as soon as the points are added, so that a second call adds nothing and returns
        // 0.
        CachedPoints.Set(0);
        UpdateRanks();
    }
    return points;
}

// The local player, being the last row, loses ties.
void BaseDefenseTournament::UpdateRanks()
{
    std::vector<BaseDefenseTournamentPlayer*> order;
    for (auto& player : players)
        order.push_back(&player);
    // Sorts pointers, so the rows keep their places and the local player stays last. Scores of 50,
    // 80 and a local 80 give ranks 2, 0 and 1, since a stable sort leaves equal scores in row
    // order.
    std::ranges::stable_sort(order, std::greater(), &BaseDefenseTournamentPlayer::Score);
    for (int rank = 0; rank < Count(order); ++rank)
        order[rank]->Rank = rank;
    SavePlayers();
}

void BaseDefenseTournament::SetNotification(bool lit)
{
    // Stored before the signal is raised, so a listener that reads the value finds the new one.
    Notification.Set(lit);
    onNotificationChanged.Raise(lit);
    Log::Info("Notification set as {}", lit ? "True" : "False");
}

}  // namespace varnock::modes
