/*
 * Hands messages to the sink under a recursive lock, so a sink that itself logs does not deadlock
 * its own thread.
 */
#include "engine/base/Log.h"

#include <cstdio>

namespace varnock {

void Log::Write(LogLevel level, std::string_view message)
{
    if (Log* log = Find(); log && log->sink) {
        const std::scoped_lock lock(log->mutex);
        log->sink(level, message);
    } else if (level != LogLevel::Info) {
        std::fputs(fmt::format("{}: {}\n", level == LogLevel::Error ? "error" : "warning", message).c_str(), stderr);
    }
}

}  // namespace varnock
