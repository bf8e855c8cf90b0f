/*
 * Makes loggers and passes their lines on to the filtered stream, or straight to the engine's log
 * when a logger has none. A logger takes the factory's stream as it is at creation, so
 * InstallStream reaches only loggers made after it. The factory closes the stream when it goes.
 */
#include "sdk/logging/Logger.h"

#include "sdk/config/Config.h"
#include "sdk/logging/FilteredLogStream.h"

namespace varnock::sdk {

Logger::Logger(std::shared_ptr<FilteredLogStream> stream, std::string_view category) : stream(std::move(stream))
{
    // The name is stored before it is cut, so a category without a dot still yields one entry.
    for (auto end = category.size(); end != std::string_view::npos; end = category.rfind('.')) {
        category = category.substr(0, end);
        sourceCategories.emplace_back(category);
    }
}

void Logger::Log(LogLevel level, std::string message, const std::exception* error, std::source_location where) const
{
    LogMessage line{.message = std::move(message), .level = level, .exception = error ? DescribeException(*error) : ""};
    if (!stream) {
        WriteToEngineLog(level, line.Text());
        return;
    }
    line.stackTrace = where;
    line.sourceCategories = sourceCategories;
    stream->Log(std::move(line));
}

LoggerFactory::~LoggerFactory()
{
    if (stream)
        stream->Close();
}

Logger LoggerFactory::Create(std::string_view category)
{
    return Logger(Instance().stream, category);
}

void LoggerFactory::InstallStream()
{
    auto stream = std::make_shared<FilteredLogStream>(Config::GetHandle<LoggerConfig>(),
                                                      LogOutputs{std::make_shared<EngineLogOutput>()});
    // Set before Initialize, so a logger created while that runs already gets the stream.
    Instance().stream = stream;
    stream->Initialize();
}

void LoggerFactory::Flush()
{
    if (const auto* factory = Find(); factory && factory->stream)
        factory->stream->Flush();
}

std::string DescribeException(const std::exception& error)
{
    const std::string own = fmt::format("{}: {}", TypeName(typeid(error)), error.what());
    try {
        // Throws only if an exception is nested in this one; the recursion then puts the inner
        // text first, "A: a" before "Rethrow as B: b".
        std::rethrow_if_nested(error);
    } catch (const std::exception& inner) {
        return DescribeException(inner) + "\nRethrow as " + own;
    }
    return own;
}

}  // namespace varnock::sdk
