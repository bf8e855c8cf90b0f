#pragma once

#include "sdk/config/ConfigHandle.h"
#include "sdk/logging/LoggerConfig.h"

#include <condition_variable>
#include <span>
#include <thread>

namespace varnock::sdk {

struct LogMessage {
    std::string message;
    LogLevel level = LogLevel::Info;
    std::string exception;                           // already described; empty when there is none
    std::optional<std::source_location> stackTrace;  // the frame that logged
    std::vector<std::string> sourceCategories;       // the most specific first
    std::chrono::system_clock::time_point timestamp = std::chrono::system_clock::now();

    // The message, then the exception.
    std::string Text() const;
};

// Thrown by an output that can no longer work. It is never called again.
class LogOutputUnusableException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ILogOutput {
public:
    virtual ~ILogOutput() = default;

    virtual std::string_view FullName() const = 0;
    virtual void Initialize() {}
    // Called on a worker, with no lock held.
    virtual void Push(std::span<const LogMessage> messages, const LoggerConfig& config) = 0;
};
using LogOutputs = std::vector<std::shared_ptr<ILogOutput>>;

void WriteToEngineLog(LogLevel level, std::string_view text);

class EngineLogOutput : public ILogOutput {
public:
    std::string_view FullName() const override { return "Pelk.Sdk.Logging.EngineLogOutput"; }
    void Push(std::span<const LogMessage> messages, const LoggerConfig& config) override;
};

// Collects messages from any thread and hands them on in batches, on a thread of its own.
class AsyncMessageProcessor {
public:
    using Consumer = std::function<void(std::span<const LogMessage>)>;

    void StartProcessing(Consumer consumer);
    void Add(LogMessage message);
    void Flush();
    // Hands on what is left, then ends the thread.
    void Stop();

private:
    void Process(std::stop_token stop, const Consumer& consumer);

    std::mutex mutex;
    std::condition_variable_any wake;
    std::vector<LogMessage> buffer;
    bool busy = false;
    bool flushing = false;
    std::jthread worker;
};

// Filters the messages of every stream logger by the "sdk-logger" record, whose updates it takes at once.
class FilteredLogStream : public Owner {
public:
    FilteredLogStream(std::shared_ptr<ConfigHandle<LoggerConfig>> handle, LogOutputs outputs);
    ~FilteredLogStream() override { Close(); }

    // Any thread may log. Messages that come before Initialize are kept until then.
    void Log(LogMessage message);

    void Initialize();
    void Flush();
    // Writes what is left. Later messages that pass the filter go straight to the engine's log.
    void Close();

private:
    enum class State { Collecting, Live, Closed };

    void UpdateConfigAndFilter();
    void Route(LogMessage message);
    void Push(std::span<const LogMessage> batch, bool discarded);
    void RemoveOutput(const std::shared_ptr<ILogOutput>& output, std::string reason, const std::exception& error);

    std::shared_ptr<ConfigHandle<LoggerConfig>> handle;

    std::mutex mutex;  // guards the four members below
    State state = State::Collecting;
    std::shared_ptr<const LoggerConfig> config;
    LogOutputs outputs;
    std::vector<LogMessage> saved;

    AsyncMessageProcessor regularProcessor;
    AsyncMessageProcessor discardedProcessor;
};

}  // namespace varnock::sdk
