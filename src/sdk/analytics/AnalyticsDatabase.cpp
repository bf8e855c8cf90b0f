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

}  // namespace

std::int64_t LevelAnalytics::Duration() const
{
    return startedAt && completedAt ? std::max<std::int64_t>(0, *completedAt - *startedAt) : 0;
}

void LevelAnalytics::Validate() const
{
    json::Require(startedAt.value_or(0) >= 0 && completedAt.value_or(0) >= 0, "a time is negative");
}

void AnalyticsDatabase::Validate() const
{
    json::Require(totalGameplaySeconds >= 0 && totalGameplaySeconds < LongestPlaySeconds, "impossible play time");
}

AnalyticsDatabase AnalyticsDatabase::Load()
{
    AnalyticsDatabase database;
    const auto parse = [&](const std::string& text) {
        json::RequireSize(text, LargestFile);
        database = json::Read<AnalyticsDatabase>(text);
    };
    if (Files::Instance().Load(FilePath(), parse, LargestFile) || !Preferences::HasKey(LegacyKey))
        return database;

    Guarded("Reading the old analytics database", [&] { parse(Preferences::GetString(LegacyKey)); });
    if (database.Save())
        Preferences::DeleteKey(LegacyKey);
    return database;
}

bool AnalyticsDatabase::Save() const
{
    return Files::Instance().Save(FilePath(), json::Write(*this), LargestFile);
}

}  // namespace varnock::sdk
