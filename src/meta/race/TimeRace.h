#pragma once

#include "engine/base/Service.h"
#include "modes/WeeklyTime.h"

namespace varnock::meta {

enum class TimeRaceState { None, Waiting, Live, Won, Lost };
constexpr auto EnumNames(TimeRaceState)
{
    return std::array{"None", "Waiting", "Live", "Won", "Lost"};
}

struct TimeRacePrize {
    int coinReward = 0;
    int gemReward = 0;

    void Members(json::Fields& field) { field("CoinReward", coinReward)("GemReward", gemReward); }
    void Validate() const { json::Require(coinReward >= 0 && gemReward >= 0, "a prize is negative"); }
};

struct TimeRaceOpponentStats {
    // With the increment, an opponent who trails the player by the threshold speeds up, and any other slows down.
    float GetHeadshotsPerHour(bool useDifferenceIncrement, int differenceWithLocalPlayer) const;
    void Members(json::Fields& field);

    float minHeadshotsPerHour = 0;
    float maxHeadshotsPerHour = 0;
    float variation = 0;
    float differenceThreshold = 0;
    float minDifferenceIncrement = 0;
    float maxDifferenceIncrement = 0;
};

struct TimeRaceConfiguration {
    // None, Waiting or Live; nothing at the moments at which a race stays as it is.
    std::optional<TimeRaceState> WindowAt(DateTime now) const;
    void Members(json::Fields& field);
    void Validate() const;

    std::vector<TimeRacePrize> rewards;  // by rank
    std::vector<TimeRaceOpponentStats> opponentsStats;
    std::vector<std::string> opponentsNames;
    modes::WeeklyTime anticipationStart;
    modes::WeeklyTime eventStart;
    modes::WeeklyTime eventEnd;
};

struct TimeRacePlayer {
    // Stored, so it must never change. The screens show a translation.
    static constexpr std::string_view localName = "(You)";

    bool IsLocalPlayer() const { return name == localName; }
    int Headshots() const { return Truncate(totalHeadshots); }

    std::string name;
    int rank = 0;  // from 0
    int spriteIndex = 0;
    int statsIndex = -1;
    float totalHeadshots = 0;
    int coinsAmountShown = 0;  // how many of them the screen has already counted in
};

// A weekly race of headshots against simulated opponents. It is announced, runs, and then waits for its claim.
class TimeRace : public Service<TimeRace> {
public:
    static constexpr int portraitCount = 16;
    static constexpr int winningRanks = 3;

    TimeRaceState State() const;
    bool HasResult() const { return State() == TimeRaceState::Won || State() == TimeRaceState::Lost; }
    int Occurrence() const;  // of the race that is next to end, from 1
    int RemainingSeconds() const;

    // Takes up the saved race, if there is one.
    void LoadPlayers();
    // Follows the clock. True when that has just ended a race.
    bool UpdateRaceState();
    // Plays the opponents' hours since the last time. True when one of them has gained.
    bool UpdatePlayersProgress();

    // A headshot in a level is only cached; the next menu commits it. False when no race is counting.
    bool CountHeadshot();
    // Returns how many were added.
    int CommitCachedHeadshots(int missionIndex);
    bool OnPlayerHeadshot(int amount);
    // What the video offers: enough to take the lead. 0 for the leader, and outside a live race.
    int HeadshotsOffered();
    void CountOpening() const;

    TimeRacePlayer* Player();  // null while there is no race
    TimeRacePrize PlayerReward();
    // The result has been claimed.
    void Finish();

    TimeRaceConfiguration config;
    std::vector<TimeRacePlayer> players;  // the opponents, then the local player
    int cachedPlayerHeadshots = 0;

private:
    void SetState(TimeRaceState state) const;
    void CreatePlayers();
    void SavePlayers() const;
    void UpdateRanks();
    void EndRace();
};

}  // namespace varnock::meta
