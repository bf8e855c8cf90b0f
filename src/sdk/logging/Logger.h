#pragma once

#include "engine/base/Service.h"

#include <fmt/format.h>

#include <source_location>
#include <string>
#include <vector>

namespace varnock::sdk {

class FilteredLogStream;

enum class LogLevel { Trace = 0, Info = 1000, Warning = 2000, Error = 3000 };

// A format that remembers the line it was written on.
template <class... Args>
struct LocatedFormat {
    consteval LocatedFormat(const char* text, std::source_location where = std::source_location::current())
        : text(std::string_view(text)), where(where)
    {}

    fmt::format_string<Args...> text;
    std::source_location where;
};
template <class... Args>
using LogFormat = LocatedFormat<std::type_identity_t<Args>...>;

// Writes the SDK's log lines under one category. Cheap to copy, and any thread may use it.
//
//     Logger logger = LoggerFactory::Create("Pelk.Sdk.Ads.RewardedAds");
//     logger.LogInfo("Loaded {}", adUnitId);
class Logger {
public:
    // With no stream it is a fallback logger, which writes every line straight to the engine's log.
    Logger(std::shared_ptr<FilteredLogStream> stream, std::string_view category);

    template <class... Args>
    void LogTrace(LogFormat<Args...> format, Args&&... args) const
    {
        Log(LogLevel::Trace, fmt::format(format.text, std::forward<Args>(args)...), nullptr, format.where);
    }
    template <class... Args>
    void LogInfo(LogFormat<Args...> format, Args&&... args) const
    {
        Log(LogLevel::Info, fmt::format(format.text, std::forward<Args>(args)...), nullptr, format.where);
    }
    template <class... Args>
    void LogWarning(LogFormat<Args...> format, Args&&... args) const
    {
        Log(LogLevel::Warning, fmt::format(format.text, std::forward<Args>(args)...), nullptr, format.where);
    }
    template <class... Args>
    void LogError(LogFormat<Args...> format, Args&&... args) const
    {
        Log(LogLevel::Error, fmt::format(format.text, std::forward<Args>(args)...), nullptr, format.where);
    }
    // The exception, and those nested in it, follow the message.
    template <class... Args>
    void LogError(const std::exception& error, LogFormat<Args...> format = "", Args&&... args) const
    {
        Log(LogLevel::Error, fmt::format(format.text, std::forward<Args>(args)...), &error, format.where);
    }

    void Log(LogLevel level, std::string message, const std::exception* error = nullptr,
             std::source_location where = std::source_location::current()) const;

private:
    std::shared_ptr<FilteredLogStream> stream;
    std::vector<std::string> sourceCategories;  // "A.B.C", "A.B", "A"
};

// Hands out fallback loggers until the start-up installs the filtered stream. A logger never changes its kind.
class LoggerFactory : public Service<LoggerFactory> {
public:
    ~LoggerFactory() override;

    // Categories are dotted names. Trace lines under "Pelk.Sdk" and "DedoVuzed" are hidden by default.
    static Logger Create(std::string_view category);

    // Makes the stream from the "sdk-logger" record, so the typed configuration must be initialised.
    static void InstallStream();
    // The stream writes in batches on a worker. This returns once every line so far has reached the engine's log.
    static void Flush();

private:
    std::shared_ptr<FilteredLogStream> stream;
};

// "Type: message" of the innermost exception, then a "Rethrow as" line for each one around it.
std::string DescribeException(const std::exception& error);

}  // namespace varnock::sdk
