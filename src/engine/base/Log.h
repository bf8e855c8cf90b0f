#pragma once

#include "engine/base/Service.h"

#include <fmt/core.h>

#include <mutex>
#include <string_view>

namespace varnock {

enum class LogLevel { Info, Warning, Error };

// The engine's log. It may be written from any thread. An error that a test does not expect fails that test.
class Log : public Service<Log> {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    static void Write(LogLevel level, std::string_view message);

    // Lines go to the sink, one at a time. Without one, warnings and errors go to standard error.
    explicit Log(Sink sink) : sink(std::move(sink)) {}

private:
    std::recursive_mutex mutex;
    Sink sink;
};

// Runs the callback and logs an exception instead of passing it on. Returns whether it ran to its end.
template <class Callback>
bool Guarded(std::string_view what, Callback&& callback)
{
    try {
        callback();
        return true;
    } catch (const std::exception& error) {
        Log::Error("{} failed: {}", what, error.what());
        return false;
    }
}

}  // namespace varnock
