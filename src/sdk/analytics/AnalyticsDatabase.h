#pragma once

#include "engine/base/Json.h"

namespace varnock::sdk {

struct LevelAnalytics {
    int attempts = 0;
    int previousWins = 0;
    bool lastTryWins = false;
    std::optional<std::int64_t> startedAt;  // both in total gameplay seconds
    std::optional<std::int64_t> completedAt;

    std::int64_t Duration() const;

    void Members(json::Fields& field)
    {
        field("Attempts", attempts)("PreviousWins", previousWins)("LastTryWins", lastTryWins);
        field("StartedAt", startedAt)("CompletedAt", completedAt);
    }
    void Validate() const;
};

struct LevelHistory {
    int currentLevelId = 0;
    std::map<int, LevelAnalytics> levels;

    LevelAnalytics& GetOrCreateLevel(int levelId) { return levels[levelId]; }

    void Members(json::Fields& field) { field("CurrentLevelId", currentLevelId)("Levels", levels); }
};

// What the analytics remember about this installation, in "Analytics/analytics-database.json".
struct AnalyticsDatabase {
    LevelHistory levelHistory;
    std::map<std::string, std::string> userProperties;
    std::map<std::string, int> attributionCounters;
    double totalGameplaySeconds = 0;

    // Bytes. Each level played adds some 100, and little else grows, so this holds tens of thousands of levels.
    static constexpr std::size_t LargestFile = 4 << 20;

    // When the file cannot be read, an older copy in the preferences is moved into it.
    static AnalyticsDatabase Load();
    bool Save() const;

    void Members(json::Fields& field)
    {
        field("LevelHistory", levelHistory)("UserProperties", userProperties);
        field("AttributionCounters", attributionCounters)("TotalGameplaySeconds", totalGameplaySeconds);
    }
    void Validate() const;
};

}  // namespace varnock::sdk
