/*
 * Keeps the analytics record as one JSON file, with a text in the preferences as the fallback
 * source. Load hands either text to Read, which throws when the text as a whole is unusable and
 * otherwise repairs or drops single values. Save writes the whole record again.
 */
#include "sdk/analytics/AnalyticsDatabase.h"

#include "platform/Preferences.h"
#include "sdk/foundation/FileSystem.h"

namespace varnock::sdk {

using platform::Preferences;

namespace {

constexpr auto LegacyKey = "vaz.erurazezo.zudidorizu.analytics-database";
constexpr double LongestPlaySeconds = 1e12;

Path FilePath()
{
    return FileSystem::Instance().FullPath("Analytics/analytics-database.json", TargetDirectory::Persistent);
}

// Member by member and entry by entry, as the game's saves are read: only a text that is no object at all is damaged.
AnalyticsDatabase Read(const std::string& text)
{
    json::RequireSize(text, AnalyticsDatabase::LargestFile);
    std::vector<std::string> damage;
    const auto document = json::Document::ParseStored(text, 3, damage);
    const json::In root = document.Root();
    json::Require(root.IsObject(), "expected an object");
    AnalyticsDatabase database;
    json::ReadSparing(root, database, damage);
    // The range test is negated as a whole so that NaN, for which both comparisons are false, is
    // reset to 0 as well.
    if (!(database.totalGameplaySeconds >= 0 && database.totalGameplaySeconds < LongestPlaySeconds)) {
        damage.push_back(fmt::format("TotalGameplaySeconds: impossible play time {}", database.totalGameplaySeconds));
        database.totalGameplaySeconds = 0;
    }
    for (const std::string& complaint : damage)
        Log::Error("The analytics record loses what cannot be read of it: {}", complaint);
    return database;
}

}  // namespace

std::int64_t LevelAnalytics::Duration() const
{
    // A completion at 40 after a start at 100 gives 0, not -60.
    return startedAt && completedAt ? std::max<std::int64_t>(0, *completedAt - *startedAt) : 0;
}

void LevelAnalytics::Validate() const
{
    json::Require(startedAt.value_or(0) >= 0 && completedAt.value_or(0) >= 0, "a time is negative");
}

AnalyticsDatabase AnalyticsDatabase::Load()
{
    AnalyticsDatabase database;
    // The assignment happens only once Read has returned, so a text that makes it throw leaves the
    // database as it was.
    const auto parse = [&](const std::string& text) { database = Read(text); };
    if (Files::Instance().Load(FilePath(), parse, LargestFile) || !Preferences::HasKey(LegacyKey))
        return database;

    Guarded("Reading the old analytics database", [&] { parse(Preferences::GetString(LegacyKey)); });
    // The key goes only after the file is written: when saving fails, the next Load still finds
    // the old copy.
    if (database.Save())
        Preferences::DeleteKey(LegacyKey);
    return database;
}

bool AnalyticsDatabase::Save() const
{
    return Files::Instance().Save(FilePath(), json::Write(*this), LargestFile);
}

}  // namespace varnock::sdk
