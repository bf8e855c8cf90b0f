/*
 * Runs a weekly race: it follows the clock, plays the opponents hour by hour, ranks everyone and
 * saves the outcome. The state is read from the preferences each time it is asked for, while the
 * racers live in memory and are written back whenever the ranks are counted. The configuration
 * must be set before LoadPlayers, and UpdateRaceState is meant to come before
 * UpdatePlayersProgress. EndRace turns a live race into Won or Lost, and that result holds the
 * clock off until Finish.
 */
#include "meta/race/TimeRace.h"

#include "core/remote/DVR.h"
#include "core/save/Stored.h"
#include "core/state/Loadout.h"
#include "platform/Preferences.h"
#include "sdk/PelkPlinthProxy.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/utility/Utility.h"

#include <numeric>

namespace varnock::meta {

namespace {

namespace Stored = core::Stored;
using platform::Preferences;
using enum TimeRaceState;

constexpr auto stateKey = "TimeRace_State";
constexpr auto startKey = "TimeRace_CurrentEventStartDay";
constexpr Stored::Value<int> RaceCompletedCount{"TimeRace_RaceCompletedCount"};
constexpr Stored::Value<int> EventOpenedCount{"TimeRace_EventOpenedCount"};
constexpr Stored::Value<int> BalancingDoneAmount{"TimeRace_BalancingDoneAmount"};
// Both count from the start of the event: the hours already played, and the hour at which the
// opponents were last balanced. CreatePlayers sets them to 0.
constexpr Stored::Value<int> HoursSimulated{"TimeRace_ElapsedHoursSinceLastProgressionUpdate_Default"};
constexpr Stored::Value<int> HourOfBalancing{"TimeRace_ElapsedHoursSinceLastProgressionUpdate_Balancing"};

constexpr int hoursWithoutBalancing = 5;
constexpr int offeredLead = 10;
constexpr int daysPerWeek = 7;

template <class... Args>
void Track(fmt::format_string<Args...> event, Args&&... args)
{
    sdk::Analytics::DesignEvent("HSEvent:" + fmt::format(event, std::forward<Args>(args)...));
}

int Increment(Stored::Value<int> counter)
{
    counter.Add(1);
    return counter.Get();
}

// The number is the racer's place in `players`, as in "TimeRace_PlayerRank_2", so ranking must not
// reorder that list.
std::string KeyOf(std::string_view member, int racer)
{
    return fmt::format("TimeRace_{}_{}", member, racer);
}

}  // namespace

// The difference is the player's headshots minus the opponent's. With a threshold of 20, a
// difference of 30 and a drawn increment of 2, a range of 4 to 6 becomes 6 to 8; a rate of 7 and a
// variation of 1 then give 6 or 8. The floor of 0 keeps a slowed opponent from losing headshots.
float TimeRaceOpponentStats::GetHeadshotsPerHour(bool useDifferenceIncrement, int differenceWithLocalPlayer) const
{
    const float drawn = Random::Range(minDifferenceIncrement, maxDifferenceIncrement + 1);
    const bool trails = differenceThreshold <= static_cast<float>(differenceWithLocalPlayer);
    const float increment = !useDifferenceIncrement ? 0 : trails ? drawn : -drawn;
    const float rate = Random::Range(minHeadshotsPerHour + increment, maxHeadshotsPerHour + increment);
    return std::max(Random::Range(0, 2) == 0 ? rate + variation : rate - variation, 0.f);
}

void TimeRaceOpponentStats::Members(json::Fields& field)
{
    field("MinHeadshotsPerHour", minHeadshotsPerHour)("MaxHeadshotsPerHour", maxHeadshotsPerHour);
    field("Variation", variation)("DifferenceThreshold", differenceThreshold);
    field("MinDifferenceIncrement", minDifferenceIncrement)("MaxDifferenceIncrement", maxDifferenceIncrement);
}

// Asks of each weekly moment whether its last or its next occurrence is nearer, so it looks at
// most half a week either way. Take an announcement on Tuesday, a start on Thursday and an end on
// Sunday: Monday is None, Wednesday is Waiting and Friday is Live. When no pair of moments fits,
// UpdateRaceState leaves the state alone.
std::optional<TimeRaceState> TimeRaceConfiguration::WindowAt(DateTime now) const
{
    const auto justPassed = [now](const modes::WeeklyTime& at) { return now - at.Previous(now) < at.Next(now) - now; };
    const auto comesSoon = [now](const modes::WeeklyTime& at) { return at.Next(now) - now < now - at.Previous(now); };
    if (justPassed(eventEnd) && comesSoon(anticipationStart))
        return None;
    if (now > eventStart.Previous(now) && justPassed(eventStart) && comesSoon(eventEnd))
        return Live;
    if (now > anticipationStart.Previous(now) && justPassed(anticipationStart) && comesSoon(eventStart))
        return Waiting;
    return std::nullopt;
}

void TimeRaceConfiguration::Members(json::Fields& field)
{
    field("Rewards", rewards)("OpponentsStats", opponentsStats)("OpponentsNames", opponentsNames);
    field("anticipationStart", anticipationStart)("eventStart", eventStart)("eventEnd", eventEnd);
}

void TimeRaceConfiguration::Validate() const
{
    json::Require(!opponentsStats.empty(), "there is no opponent");
    json::Require(opponentsNames.size() >= opponentsStats.size(), "an opponent has no name");
    json::Require(!Contains(opponentsNames, TimeRacePlayer::localName), "an opponent has the player's name");
}

TimeRaceState TimeRace::State() const
{
    // A missing or unknown name reads as None, so renaming a state would lose a saved race.
    return ParseEnum<TimeRaceState>(Preferences::GetString(stateKey)).value_or(None);
}

void TimeRace::SetState(TimeRaceState state) const
{
    Preferences::SetString(stateKey, ToName(state));
}

int TimeRace::Occurrence() const
{
    return RaceCompletedCount.Get() + 1;
}

int TimeRace::RemainingSeconds() const
{
    const DateTime now = DateTime::Now();
    const modes::WeeklyTime& start = config.eventStart;
    DateTime goal = now;
    if (State() == Live)
        goal = config.eventEnd.Next(now);
    else if (State() == Waiting)
        goal = now.DayOfWeek() == start.Day() ? start.Previous(now) : start.Next(now);
    return std::max(Truncate((goal - now).TotalSeconds()), 0);
}

bool TimeRace::UpdateRaceState()
{
    const DateTime now = DateTime::Now();
    const std::optional<TimeRaceState> window = config.WindowAt(now);
    if (HasResult() || !window)
        return false;
    if (State() == Live) {
        const DateTime started = Stored::LoadDate(startKey, Stored::DateForm::Invariant).value_or(DateTime());
        // The window alone is not enough: someone who returns eight days after the start may land
        // in the next week's live window, and the old race must still end.
        if (window == Live && (now - started).Days() < daysPerWeek)
            return false;
        EndRace();
        if (window == None)
            Track("PostEvent:Available_{}", Occurrence());
        return true;
    }
    if (window == State())
        return false;
    if (window == Live)
        Stored::SaveDate(startKey, config.eventStart.Previous(now), Stored::DateForm::Invariant);
    // Entering Waiting and entering Live each draw new racers, with their totals at 0.
    if (window != None) {
        Track("{}:Available_{}", window == Live ? "Event" : "PreEvent", Occurrence());
        CreatePlayers();
    }
    SetState(*window);
    return false;
}

// Each set of stats is used once, under a name of its own from the shuffled list; Validate makes
// sure there are enough names. The local player comes last and so loses every tie in UpdateRanks.
void TimeRace::CreatePlayers()
{
    std::vector<std::string> names = config.opponentsNames;
    std::vector<int> stats(config.opponentsStats.size());
    std::iota(stats.begin(), stats.end(), 0);
    sdk::Shuffle(names);
    players.clear();
    for (const int statsIndex : sdk::Shuffle(stats))
        players.push_back(
            {.name = names[players.size()], .spriteIndex = Random::Range(0, portraitCount), .statsIndex = statsIndex});
    players.push_back(
        {.name = std::string(TimeRacePlayer::localName), .spriteIndex = core::Loadout::Instance().currentAgentIndex});
    for (const auto& counter : {BalancingDoneAmount, EventOpenedCount, HoursSimulated, HourOfBalancing})
        counter.Set(0);
    SavePlayers();
}

void TimeRace::LoadPlayers()
{
    players.clear();
    if (State() == None)
        return;
    // One more than the opponents, for the local player in the last place. If five opponents were
    // saved and the configuration now has three, places 0 to 3 are read, the player at 5 is not
    // found, and the race is dropped below.
    for (int i = 0; i <= Count(config.opponentsStats); ++i)
        players.push_back({.name = Preferences::GetString(KeyOf("PlayerName", i), "Player Name"),
                           .rank = Preferences::GetInt(KeyOf("PlayerRank", i)),
                           .spriteIndex = Preferences::GetInt(KeyOf("PlayerSpriteIndex", i)),
                           .statsIndex = Preferences::GetInt(KeyOf("PlayerStatsIndex", i)),
                           .totalHeadshots = Preferences::GetFloat(KeyOf("PlayerHeadshots", i)),
                           .coinsAmountShown = Preferences::GetInt(KeyOf("CoinsAmountShown", i))});
    const auto fits = [this](const TimeRacePlayer& racer) {
        return racer.IsLocalPlayer() || HasIndex(config.opponentsStats, racer.statsIndex);
    };
    if (!Player() || !std::ranges::all_of(players, fits)) {
        Log::Warning("The saved race does not fit its configuration, and is dropped");
        Finish();
    }
}

void TimeRace::SavePlayers() const
{
    for (int i = 0; i < Count(players); ++i) {
        Preferences::SetString(KeyOf("PlayerName", i), players[i].name);
        Preferences::SetInt(KeyOf("PlayerRank", i), players[i].rank);
        Preferences::SetInt(KeyOf("PlayerSpriteIndex", i), players[i].spriteIndex);
        Preferences::SetInt(KeyOf("PlayerStatsIndex", i), players[i].statsIndex);
        Preferences::SetInt(KeyOf("CoinsAmountShown", i), players[i].coinsAmountShown);
        Preferences::SetFloat(KeyOf("PlayerHeadshots", i), players[i].totalHeadshots);
    }
}

// Of two with the same total, the earlier in the list is ahead.
void TimeRace::UpdateRanks()
{
    // A rank is the number of racers ahead, so no two are equal. Totals of 12, 8 and 12 give the
    // ranks 0, 2 and 1.
    for (TimeRacePlayer& racer : players)
        racer.rank = static_cast<int>(std::ranges::count_if(players, [&](const TimeRacePlayer& other) {
            return &other < &racer ? other.totalHeadshots >= racer.totalHeadshots
                                   : other.totalHeadshots > racer.totalHeadshots;
        }));
    SavePlayers();
}

bool TimeRace::UpdatePlayersProgress()
{
    const DateTime now = DateTime::Now();
    const int hours = Truncate((now - config.eventStart.Previous(now)).TotalHours());
    const int last = std::max(HoursSimulated.Get(), 0);
    if (State() != Live || hours <= last)
        return false;
    HoursSimulated.Set(hours);
    // Strictly more than five hours: a first balancing at hour 6 is followed by one at hour 12 at
    // the earliest.
    const bool balances = hours - HourOfBalancing.Get() > hoursWithoutBalancing;

    bool changed = false;
    for (TimeRacePlayer& racer : players) {
        if (racer.IsLocalPlayer())
            continue;
        // Catches up on missed hours one by one: from 3 to 7 there are four draws. Balancing
        // touches just the first of them, however long the gap.
        for (int hour = last; hour < hours; ++hour) {
            const float gain =
                config.opponentsStats.at(racer.statsIndex)
                    .GetHeadshotsPerHour(balances && hour == last, Player()->Headshots() - racer.Headshots());
            racer.totalHeadshots += gain;
            changed |= gain > 0;
        }
    }
    if (changed)
        UpdateRanks();
    if (balances) {
        HourOfBalancing.Set(hours);
        Track("TempRank:{}:Occurrence_{}:{}", Increment(BalancingDoneAmount), Occurrence(), Player()->rank);
    }
    return changed;
}

bool TimeRace::CountHeadshot()
{
    const bool counts = core::DVR::HeadshotChallengeEnabled && State() == Live;
    cachedPlayerHeadshots += counts;
    return counts;
}

int TimeRace::CommitCachedHeadshots(int missionIndex)
{
    // The cache is emptied even when the race refuses the headshots, so they cannot slip into a
    // later race.
    const int cached = std::exchange(cachedPlayerHeadshots, 0);
    if (cached <= 0 || !OnPlayerHeadshot(cached))
        return 0;
    Track("HSHit:Level_{}:Occurrence_{}:{}", missionIndex - 1, Occurrence(), cached);
    return cached;
}

bool TimeRace::OnPlayerHeadshot(int amount)
{
    if (State() == None || HasResult() || !Player())
        return false;
    Player()->totalHeadshots += static_cast<float>(std::max(amount, 0));
    UpdateRanks();
    return true;
}

int TimeRace::HeadshotsOffered()
{
    if (State() != Live)
        return 0;
    UpdateRanks();
    // With the leader at 42.6 and the player at 30, the lead of 12.6 is cut to 12 and 10 are
    // added: 22 headshots bring the player to 52.
    const float lead = std::ranges::min(players, {}, &TimeRacePlayer::rank).totalHeadshots - Player()->totalHeadshots;
    return Player()->rank == 0 ? 0 : Truncate(std::trunc(double{lead}) + offeredLead);
}

void TimeRace::CountOpening() const
{
    Track("EventOpened:Occurrence_{}:Count_{}", Occurrence(), Increment(EventOpenedCount));
}

// Points into `players`, so it must not be kept across CreatePlayers, LoadPlayers or Finish.
TimeRacePlayer* TimeRace::Player()
{
    return FindIf(players, std::mem_fn(&TimeRacePlayer::IsLocalPlayer));
}

TimeRacePrize TimeRace::PlayerReward()
{
    return Player() && HasIndex(config.rewards, Player()->rank) ? config.rewards[Player()->rank] : TimeRacePrize{};
}

void TimeRace::EndRace()
{
    UpdateRanks();
    const TimeRacePlayer& player = *Player();
    SetState(player.rank < winningRanks ? Won : Lost);
    auto& proxy = sdk::PelkPlinthProxy::Instance();
    proxy.TrackDesignEvent(fmt::format("TimeRace:Ended_Occurrence{}", Occurrence()));
    proxy.TrackDesignEvent(fmt::format("TimeRace:Position_Occurrence{}", Occurrence()),
                           static_cast<float>(player.rank + 1));
    Track("FinalRank:TempRank_{}:{}", Occurrence(), player.rank);
    Track("HSSum:{}:Occurrence_{}", player.totalHeadshots, Occurrence());
    // Comes last because Occurrence is derived from it: the events above still carry the number of
    // the race that has ended.
    Increment(RaceCompletedCount);
}

// The saved racers stay in the preferences, but LoadPlayers ignores them while the state is None.
void TimeRace::Finish()
{
    players.clear();
    SetState(None);
}

}  // namespace varnock::meta
