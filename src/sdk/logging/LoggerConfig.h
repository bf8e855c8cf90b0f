#pragma once

#include "sdk/config/ConfigFields.h"
#include "sdk/logging/Logger.h"

namespace varnock::sdk {

// A set of levels, one bit each.
enum class LogLevels { Nothing = 0, Trace = 1, Info = 2, Warning = 4, Error = 8, Everything = -1 };

constexpr LogLevels operator|(LogLevels a, LogLevels b)
{
    return static_cast<LogLevels>(static_cast<int>(a) | static_cast<int>(b));
}
// Throws for a value that is none of the four levels.
bool Includes(LogLevels levels, LogLevel logLevel);

// Read from its number, or from names such as "Warning, Error".
void ReadConfigValue(const json::In& in, LogLevels& levels);

struct LogFilter {
    static constexpr LogLevels AboveTrace = LogLevels::Info | LogLevels::Warning | LogLevels::Error;

    LogLevels defaultAllowedLogLevels = LogLevels::Everything;
    std::map<std::string, LogLevels> categorySpecificFilters{{"Pelk.Sdk", AboveTrace}, {"DedoVuzed", AboveTrace}};

    // The first of the categories that has an entry decides.
    bool IsDiscarded(const std::vector<std::string>& categories, LogLevel level) const;

    void Members(ConfigFields& field)
    {
        field("DefaultAllowedLogLevels", defaultAllowedLogLevels)("CategorySpecificFilters", categorySpecificFilters);
    }
};

struct StackTraceOptions {
    LogLevels logLevelsWithStackTrace = LogLevels::Warning | LogLevels::Error;
    bool enableFileInfo = true;

    void Members(ConfigFields& field)
    {
        field("LogLevelsWithStackTrace", logLevelsWithStackTrace)("EnableFileInfo", enableFileInfo);
    }
};

struct LoggerConfig {
    static constexpr std::string_view Id = "sdk-logger";

    LogFilter logFilter;
    StackTraceOptions stackTraceOptions;
    std::vector<std::string> outputsForDiscardedLogs;  // by their full names
    bool prefixLogMessageWithItsCategory = false;

    void Members(ConfigFields& field)
    {
        field("LogFilter", logFilter);
        field("StackTraceOptions", stackTraceOptions);
        field("OutputsForDiscardedLogs", outputsForDiscardedLogs);
        field("PrefixLogMessageWithItsCategory", prefixLogMessageWithItsCategory);
    }
};

}  // namespace varnock::sdk
