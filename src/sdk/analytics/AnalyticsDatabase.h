#pragma once

#include "engine/base/Json.h"

namespace varnock::sdk {

// A map of the record whose entries stand alone: one that cannot be read is logged, with its path, and left out, and
// the others are kept.
template <class Key, class T>
struct Entries : std::map<Key, T> {
    using std::map<Key, T>::map;
};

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
    Entries<int, LevelAnalytics> levels;

    LevelAnalytics& GetOrCreateLevel(int levelId) { return levels[levelId]; }

    void Members(json::Fields& field) { field("CurrentLevelId", currentLevelId)("Levels", levels); }
};

// What the analytics remember about this installation, in "Analytics/analytics-database.json".
struct AnalyticsDatabase {
    LevelHistory levelHistory;
    Entries<std::string, std::string> userProperties;
    Entries<std::string, int> attributionCounters;
    double totalGameplaySeconds = 0;

    // Bytes. Each level played adds some 100, and little else grows, so this holds tens of thousands of levels.
    static constexpr std::size_t LargestFile = 4 << 20;

    // When the file cannot be read, an older copy in the preferences is moved into it. Either is read member by member
    // and entry by entry: what cannot be read costs only itself, with an error that names it.
    static AnalyticsDatabase Load();
    bool Save() const;

    void Members(json::Fields& field)
    {
        field("LevelHistory", levelHistory)("UserProperties", userProperties);
        field("AttributionCounters", attributionCounters)("TotalGameplaySeconds", totalGameplaySeconds);
    }
};

}  // namespace varnock::sdk

namespace varnock::json {

template <class Key, class T>
struct Codec<sdk::Entries<Key, T>> {
    static void Read(const In& in, sdk::Entries<Key, T>& entries)
    {
        entries.clear();
        if (!in.IsObject())
            in.Fail("expected an object");
        for (const std::string& name : in.Names()) {
            try {
                std::optional<Key> key;
                if constexpr (std::integral<Key>)
                    key = ParseInt(name);
                else
                    key = name;
                if (!key)
                    in.Fail(fmt::format("\"{}\" is not a valid key", ShownName(name)));
                T value{};
                Codec<T>::Read(*in.Find(name), value);
                entries.insert_or_assign(*key, std::move(value));
            } catch (const Error& error) {
                Log::Error("An entry of the analytics record cannot be read, and is left out: {}", error.what());
            }
        }
    }
    static void Write(const Out& out, const sdk::Entries<Key, T>& entries)
    {
        Codec<std::map<Key, T>>::Write(out, entries);
    }
};

}  // namespace varnock::json
