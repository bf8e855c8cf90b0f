#pragma once

#include "core/save/Stored.h"
#include "engine/base/Signal.h"
#include "modes/tournament/TournamentConfig.h"

namespace varnock::modes {

// One row of the league.
struct BaseDefenseTournamentPlayer {
    std::string Name;
    int Rank = 0;  // from 0
    int SpriteIndex = 0;
    int StatsIndex = -1;  // among the division's difficulties
    float Score = 0;

    bool IsLocalPlayer() const { return Name == BaseDefenseTournamentConfig::playerName; }
    const std::string& Sprite() const;
};

// The rules of the weekly league against simulated opponents. All of it lives in the preference store.
class BaseDefenseTournament {
public:
    static constexpr int promotedRanks = 3;

    static constexpr core::Stored::Value<int> CachedPoints{"BaseDefenseTournament_CachedPoints"};  // not yet scored
    static constexpr core::Stored::Value<bool> DoublePointsEnabled{"BaseDefenseTournament_DoublePointsEnabled"};
    static constexpr core::Stored::Value<bool> Notification{"BaseDefenseTournament_Notification"};
    static constexpr core::Stored::Value<bool> RankUpReady{"BaseDefenseTournament_RankUpReady"};
    static constexpr core::Stored::Value<bool> Ended{"BaseDefenseTournament_Ended"};  // and its prize is unclaimed

    static int Occurrence();
    static int PointsPerWave() { return DoublePointsEnabled.Get() ? 2 : 1; }
    // With the number of waves cleared in this run.
    static void OnWaveReached(int wave);

    // Loads the rows; the first time ever, it starts a tournament.
    void Open(BaseDefenseTournamentConfig newConfig);
    // Ends the week, promotes on a new day, and lets the opponents play the hours that have passed.
    enum class Outcome { Nothing, Promoted, Ended };
    Outcome UpdateTournamentProgress();
    void UpdatePlayersProgress();
    // Returns how many there were.
    int ScoreCachedPoints();
    void UpdateRanks();
    // After the prize has been paid.
    void StartNextTournament();

    void SetNotification(bool lit);
    Signal<bool> onNotificationChanged;

    const std::vector<BaseDefenseTournamentPlayer>& Players() const { return players; }
    const BaseDefenseTournamentPlayer& LocalPlayer() const { return players.back(); }
    static int DivisionIndex();
    static const BaseDefenseDivision& Division() { return divisions[DivisionIndex()]; }
    const BaseDefenseTournamentDivisionsStats& DivisionStats() const { return config.DivisionStats[DivisionIndex()]; }

    // Of the current week, and of the stored tournament.
    DateTime EventStartDate() const;
    DateTime EventEndDate() const;

private:
    void StartTournament();
    void CreatePlayers();
    bool LoadPlayers();
    void SavePlayers() const;
    bool BeginDay();
    void EndTournament();
    int ElapsedHours() const;

    BaseDefenseTournamentConfig config;
    std::vector<BaseDefenseTournamentPlayer> players;  // the local one last
};

}  // namespace varnock::modes
