/*
 * Decides whether a line is hidden, by picking the set of levels that applies to its categories
 * and testing its level against that set, which the configuration gives as a number or as names.
 */
#include "sdk/logging/LoggerConfig.h"

#include "engine/base/Lists.h"

namespace varnock::sdk {

bool Includes(LogLevels levels, LogLevel logLevel)
{
    // Adding a bit the set already has changes nothing: for 14, Info gives 14 | 2 = 14, but Trace
    // gives 14 | 1 = 15.
    const auto has = [levels](LogLevels bit) { return (levels | bit) == levels; };
    switch (logLevel) {
    case LogLevel::Trace: return has(LogLevels::Trace);
    case LogLevel::Info: return has(LogLevels::Info);
    case LogLevel::Warning: return has(LogLevels::Warning);
    case LogLevel::Error: return has(LogLevels::Error);
    }
    throw std::out_of_range("logLevel");
}

void ReadConfigValue(const json::In& in, LogLevels& levels)
{
    using enum LogLevels;
    static constexpr std::pair<std::string_view, LogLevels> Names[] = {
        {"Nothing", Nothing}, {"Trace", Trace}, {"Info", Info},
        {"Warning", Warning}, {"Error", Error}, {"Everything", Everything}};

    if (!in.IsString()) {
        json::Codec<LogLevels>::Read(in, levels);
        return;
    }
    // Gathered apart, so levels is written only after the last name; "Warning, Error" gives 4 | 8
    // = 12.
    LogLevels all = Nothing;
    for (const std::string& name : Split(in.String(), ',')) {
        const auto* known =
            FindIf(Names, [&](const auto& entry) { return EqualsIgnoringCase(entry.first, Trim(name)); });
        json::Require(known, "not a log level");
        all = all | known->second;
    }
    levels = all;
}

bool LogFilter::IsDiscarded(const std::vector<std::string>& categories, LogLevel level) const
{
    // Relies on the most specific category coming first, so that an entry for "Pelk.Sdk.Ads"
    // overrides the one for "Pelk.Sdk".
    for (const std::string& category : categories)
        if (const auto entry = categorySpecificFilters.find(category); entry != categorySpecificFilters.end())
            return !Includes(entry->second, level);
    return !Includes(defaultAllowedLogLevels, level);
}

}  // namespace varnock::sdk
