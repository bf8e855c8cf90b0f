#pragma once

#include "engine/runtime/Shared.h"
#include "liveops/race/RaceRecords.h"

namespace varnock::liveops {

// Ended: the next window is more than a day away, or the player has finished. Prepared: it is near or open, and the
// player has not joined. Started: the player has joined.
enum class OperationState { Ended, Prepared, Started };

// The weekly race against four simulated players, over completed levels, through three leagues.
class OperationMoneyChaseSystem : public Service<OperationMoneyChaseSystem> {
public:
    using Racer = OperationMoneyChasePlayerData;
    using League = OperationMoneyChaseLeagueConfig;

    OperationMoneyChaseSystem();
    void LoadData();
    void LoadRemoteConfig();
    // Works out the window and the state, which happens only here, and moves the bots by the time away.
    void Init();
    void SaveData(bool saveImmediately) const;

    // The schedule.
    bool Enabled() const;
    OperationState State() const { return state; }
    DateTime OperationStartTime() const { return data.nextOperationTime; }
    DateTime OperationEndTime() const { return OperationStartTime().AddHours(config.eventDuration); }
    bool Live() const;
    const MoneyChaseConfig& Config() const { return config; }

    // The league that is being raced. Lanes are indexes into PlayerList.
    int CurrentLeagueIndex() const { return data.currentLeagueIndex; }
    const League& CurrentLeague() const { return leagues.at(data.currentLeagueIndex); }
    const std::vector<Racer>& PlayerList() const { return data.players; }
    bool IsLeagueCompleted() const { return LeadersLevels() >= CurrentLeague().levelGoal; }
    int LeadersLevels() const;
    // The lanes, best first. The player wins ties, and bots keep their order.
    std::vector<int> Standings() const;
    int RealLane() const;
    int GetRealPlayerOrder() const { return IndexOf(Standings(), RealLane()) + 1; }
    SharedEvent<> playerScoreChangeEvent;

    // What the player does. A catch-up and a pass, which a video or a chest pays for, are saved at once.
    void StartOperation();
    void JumpPlayerToFirst();
    void PassToNextLeague();
    void TryAgainLeague() { GeneratePlayers(); }
    void StopOperation();

    // For the race page: marks the league's introduction as seen and says whether it had been, and where it showed
    // each lane last, from 0 to 1.
    bool SeeLeaguePresentation();
    std::vector<float> tempProgressionData;

private:
    void ApplyConfig();
    DateTime NextWindow() const;
    void CatchUpBots();
    void BeginLeague(int index);
    void GeneratePlayers();
    void OnLevelCompleted();
    void OnProfileChanged();
    // Calls it for each bot, with its settings.
    void ForEachBot(const std::function<void(Racer&, const OperationMoneyChaseBotConfig&)>& visit);

    MoneyChaseConfig config;
    std::array<League, RaceLeagues> leagues;
    OperationMoneyChaseSaveData data;
    OperationState state = OperationState::Ended;
};

}  // namespace varnock::liveops
