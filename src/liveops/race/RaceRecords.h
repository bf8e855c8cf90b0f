#pragma once

#include "engine/base/Json.h"

namespace varnock::liveops {

inline constexpr int RacePlaces = 3;   // that win a chest
inline constexpr int RaceLeagues = 3;  // Rookie, Veteran, Elite

struct OperationMoneyChaseBotConfig {
    float winChancePercent = 0;       // of a step whenever the player makes one
    float levelIncrementMinutes = 1;  // for a step while the game is closed

    void Members(json::Fields& field);
    void Validate() const;
};

// One of content/liveops/leagues.json.
struct OperationMoneyChaseLeagueConfig {
    std::string leagueKey;   // a translation key
    std::string leagueName;  // for analytics
    int levelGoal = 1;       // from the remote configuration
    Color color;
    Color roadColor;
    Color roadSideColor;
    std::array<std::string, RacePlaces> rewards;  // chest keys, first place first
    std::array<OperationMoneyChaseBotConfig, 4> botConfigs;

    int PlayerAmount() const { return static_cast<int>(botConfigs.size()) + 1; }
    void Members(json::Fields& field);
};

struct OperationMoneyChasePlayerData {
    std::string name;
    int iconID = 0;
    int completedLevelAmount = 0;
    bool isReal = false;

    void Members(json::Fields& field);
    void Validate() const;
};

struct OperationMoneyChaseSaveData {
    std::vector<bool> leaguePresentationList;  // whose introduction has been played
    bool isAllLeaguesCompleted = false;
    int currentLeagueIndex = -1;  // until the player joins
    DateTime nextOperationTime;   // the start of the current or the next window
    DateTime lastScoreCalculateTime;
    std::vector<OperationMoneyChasePlayerData> players;  // in lane order

    void Members(json::Fields& field);
    void Validate() const;
};

// The defaults are those of a member that the text leaves out.
struct MoneyChaseConfig {
    struct Prize {
        int cash, gem;
    };
    struct League {
        int levelGoal;
        std::array<Prize, RacePlaces> prizes;
    };

    int startLevel = 2;
    bool catchupRVEnabled = true;  // kept as configured; the catch-up offer is made either way
    std::string eventStartDay = "Monday";
    int eventStartHour = 12;
    int eventDuration = 72;  // hours
    bool showEventPageAfterLevel = true;
    bool showEventOnGameStarted = true;
    std::array<League, RaceLeagues> leagues{{
        {10, {{{1500, 15}, {1250, 10}, {1000, 5}}}},
        {15, {{{2500, 25}, {1500, 20}, {1000, 15}}}},
        {20, {{{3000, 30}, {2000, 25}, {1500, 20}}}},
    }};

    Weekday StartDay() const { return ParseEnum<Weekday>(eventStartDay).value(); }
    void Members(json::Fields& field);
    void Validate() const;
};

}  // namespace varnock::liveops
