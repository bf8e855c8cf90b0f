#pragma once

#include "modes/WeeklyTime.h"

// The remote text "BASE_DEFENSE_TOURNAMENT_CONFIG".
namespace varnock::modes {

struct BaseDefenseDivision {
    const char* DivisionName;  // as in the configuration
    const char* nameKey;
    const char* DivisionSprite;
};

// In the order of promotion.
inline constexpr std::array<BaseDefenseDivision, 4> divisions{{
    {"Rookie", "division_rookie", "tournament/rookie"},
    {"Captain", "division_captain", "tournament/captain"},
    {"Colonel", "division_colonel", "tournament/colonel"},
    {"General", "division_general", "tournament/general"},
}};

struct BaseDefenseTournamentRewards {
    int coinsReward = 0;
    int gemsReward = 0;

    void Members(json::Fields& field) { field("coinsReward", coinsReward)("gemsReward", gemsReward); }
    bool operator==(const BaseDefenseTournamentRewards&) const = default;
};

struct BaseDefenseTournamentDivisionsStats {
    std::string DivisionName;
    std::vector<std::string> Difficulties;  // one for each opponent
    std::vector<BaseDefenseTournamentRewards> Rewards;

    // The last entry pays every rank beyond it.
    BaseDefenseTournamentRewards RewardFor(int rank) const;

    void Members(json::Fields& field);
};

struct BaseDefenseTournamentOpponentStats {
    std::string DifficultyName;
    // Points an hour while the player has none.
    float BaseProgressMin = 0;
    float BaseProgressMax = 0;
    // Percent of what the player has just gained.
    int ActivePlayerPercentProgressMinimum = 0;
    int ActivePlayerPercentProgressMaximum = 0;
    // While the player idles: the chance to score in an hour, and then percent of the player's total.
    int InactivePlayerProgressChanceToScore = 0;
    int InactivePlayerPercentProgressMinimum = 0;
    int InactivePlayerPercentProgressMaximum = 0;
    float InactivePlayerProgressCapPerHour = 0;  // a floor, whatever its name says

    float GetScorePerHour(int playerGain, int playerTotal) const;

    void Members(json::Fields& field);
    void Validate() const;
};

struct BaseDefenseTournamentConfig {
    static constexpr auto playerName = "You";  // by which the player's row is found

    std::vector<BaseDefenseTournamentDivisionsStats> DivisionStats;
    std::vector<BaseDefenseTournamentOpponentStats> DifficultyStats;
    std::vector<std::string> OpponentsNames;
    WeeklyTime eventStart;
    WeeklyTime eventEnd;

    // The same in every division, since the rows stay through a promotion.
    int OpponentCount() const { return static_cast<int>(DivisionStats.at(0).Difficulties.size()); }
    const BaseDefenseTournamentOpponentStats& OpponentStats(int divisionIndex, int statsIndex) const;

    void Members(json::Fields& field);
    void Validate() const;
};

}  // namespace varnock::modes
