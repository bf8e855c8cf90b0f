/*
 * Sorts log messages by the current config into kept and discarded ones and gives each kind to its
 * own worker, which passes batches to the outputs. Before Initialize messages are saved up; after
 * Close the kept ones go straight to the engine log. One mutex guards the stream's state, config,
 * saved messages and outputs. It is never held while an output runs, because a failing output is
 * removed and reported through calls that lock it again.
 */
#include "sdk/logging/FilteredLogStream.h"

#include "engine/base/Lists.h"

namespace varnock::sdk {

namespace {

constexpr std::chrono::milliseconds ProcessingInterval{100};
// Ten waiting messages stay until the interval is over; the eleventh wakes the worker at once.
constexpr std::size_t MessagesThatWakeTheWorker = 11;

}  // namespace

std::string LogMessage::Text() const
{
    return message + (message.empty() || exception.empty() ? "" : "\n") + exception;
}

void WriteToEngineLog(LogLevel level, std::string_view text)
{
    using Engine = varnock::LogLevel;
    Log::Write(level == LogLevel::Error     ? Engine::Error
               : level == LogLevel::Warning ? Engine::Warning
                                            : Engine::Info,
               text);
}

void EngineLogOutput::Push(std::span<const LogMessage> messages, const LoggerConfig& config)
{
    for (const LogMessage& message : messages) {
        std::string text = message.Text();
        if (const auto& frame = message.stackTrace) {
            text += fmt::format("\n{}", frame->function_name());
            if (config.stackTraceOptions.enableFileInfo) {
                const std::string_view file = frame->file_name();
                // Without a slash rfind gives npos, and npos + 1 is 0, so the whole name is kept.
                text += fmt::format(" (at {}:{})", file.substr(file.rfind('/') + 1), frame->line());
            }
        }
        // Takes the first category, so with this option on a message must have at least one.
        if (config.prefixLogMessageWithItsCategory)
            text = fmt::format("[{}] {}", message.sourceCategories.front(), text);
        WriteToEngineLog(message.level, text);
    }
}

void AsyncMessageProcessor::StartProcessing(Consumer consumer)
{
    worker = std::jthread([this, consumer = std::move(consumer)](std::stop_token stop) { Process(stop, consumer); });
}

void AsyncMessageProcessor::Add(LogMessage message)
{
    const std::scoped_lock lock(mutex);
    buffer.push_back(std::move(message));
    if (buffer.size() >= MessagesThatWakeTheWorker)
        wake.notify_all();
}

void AsyncMessageProcessor::Flush()
{
    std::unique_lock lock(mutex);
    // An empty buffer is not enough: the worker may have taken the last batch and still be writing
    // it, which busy shows.
    const auto idle = [this] { return buffer.empty() && !busy; };
    // Without a worker nothing would empty the buffer, and the wait below would not end.
    if (!worker.joinable() || idle())
        return;
    // Lowers the worker's threshold to one message. Otherwise a worker woken with three in the
    // buffer would sleep on until its interval ends.
    flushing = true;
    wake.notify_all();
    wake.wait(lock, idle);
    flushing = false;
}

void AsyncMessageProcessor::Stop()
{
    // Assigning an empty jthread asks the old one to stop and joins it. Process leaves only when
    // the buffer is empty, so messages already added are still delivered.
    worker = {};
}

void AsyncMessageProcessor::Process(std::stop_token stop, const Consumer& consumer)
{
    std::unique_lock lock(mutex);
    while (!stop.stop_requested() || !buffer.empty()) {
        if (buffer.empty()) {
            wake.wait_for(lock, stop, ProcessingInterval,
                          [this] { return buffer.size() >= (flushing ? 1 : MessagesThatWakeTheWorker); });
            continue;
        }
        // The batch is taken out under the lock and consumed without it. Other threads can go on
        // adding, and so can the consumer itself when it logs a failing output.
        const auto batch = std::exchange(buffer, {});
        busy = true;
        lock.unlock();
        consumer(batch);
        lock.lock();
        busy = false;
        wake.notify_all();
    }
}

FilteredLogStream::FilteredLogStream(std::shared_ptr<ConfigHandle<LoggerConfig>> configHandle, LogOutputs outputs)
    : handle(std::move(configHandle)), outputs(std::move(outputs))
{
    handle->updateAvailable.Connect(*this, &FilteredLogStream::UpdateConfigAndFilter);
    // Called once by hand so that config is set before the first message, since Route reads it
    // without a null check.
    UpdateConfigAndFilter();
}

void FilteredLogStream::Log(LogMessage message)
{
    const std::scoped_lock lock(mutex);
    if (state != State::Collecting) {
        Route(std::move(message));
        return;
    }
    if (saved.empty())
        Log::Info("Logging before initialization, the logs will be processed after the log factory is initialized.");
    saved.push_back(std::move(message));
}

void FilteredLogStream::Initialize()
{
    // Loops over a reversed copy, because RemoveOutput erases from outputs meanwhile. Its error
    // message is saved, as the state is still Collecting.
    for (const auto& output : LogOutputs(outputs.rbegin(), outputs.rend())) {
        try {
            output->Initialize();
        } catch (const LogOutputUnusableException& error) {
            RemoveOutput(output, fmt::format("Cannot initialize log output of type {}", output->FullName()), error);
        }
    }
    regularProcessor.StartProcessing([this](auto batch) { Push(batch, false); });
    discardedProcessor.StartProcessing([this](auto batch) { Push(batch, true); });

    const std::scoped_lock lock(mutex);
    state = State::Live;
    // The saved messages are routed under the same lock that sets the state to Live, so no newer
    // message can get ahead of them.
    for (LogMessage& message : std::exchange(saved, {}))
        Route(std::move(message));
}

void FilteredLogStream::Flush()
{
    // The discarded ones go first: an output that fails there is reported by a new message, which
    // may land in the regular processor and is then flushed too.
    discardedProcessor.Flush();
    regularProcessor.Flush();
}

void FilteredLogStream::Close()
{
    {
        const std::scoped_lock lock(mutex);
        state = State::Closed;
    }
    // The mutex must be free by now, since stopping waits for a last Push that locks it. With the
    // state already Closed, Route adds nothing more to either processor.
    discardedProcessor.Stop();
    regularProcessor.Stop();
}

void FilteredLogStream::UpdateConfigAndFilter()
{
    handle->UpdateConfig();
    const std::scoped_lock lock(mutex);
    // Replaces the whole object instead of changing it, so a Push under way keeps the settings it
    // started with.
    config = std::make_shared<const LoggerConfig>(handle->Config());
}

void FilteredLogStream::Route(LogMessage message)
{
    if (!Includes(config->stackTraceOptions.logLevelsWithStackTrace, message.level))
        message.stackTrace.reset();
    const bool discarded = config->logFilter.IsDiscarded(message.sourceCategories, message.level);

    if (state == State::Closed) {
        if (!discarded)
            WriteToEngineLog(message.level, message.Text());
    } else if (!discarded) {
        regularProcessor.Add(std::move(message));
    } else if (!config->outputsForDiscardedLogs.empty()) {
        discardedProcessor.Add(std::move(message));
    }
}

void FilteredLogStream::Push(std::span<const LogMessage> batch, bool discarded)
{
    std::unique_lock lock(mutex);
    // Takes the config and the outputs as they are now, so that changes made during the batch do
    // not disturb the loop.
    const auto settings = config;
    const LogOutputs lastFirst(outputs.rbegin(), outputs.rend());
    lock.unlock();

    for (const auto& output : lastFirst) {
        if (discarded && !Contains(settings->outputsForDiscardedLogs, output->FullName()))
            continue;
        try {
            output->Push(batch, *settings);
        } catch (const LogOutputUnusableException& error) {
            constexpr auto Reason =
                "Log output of type {} threw a LogOutputUnusableException, removing it from log output list.";
            RemoveOutput(output, fmt::format(Reason, output->FullName()), error);
        } catch (const std::exception& error) {
            // Any other exception costs this output only the current batch; it stays in the list.
            Log::Error("{}", DescribeException(error));
        }
    }
}

void FilteredLogStream::RemoveOutput(const std::shared_ptr<ILogOutput>& output, std::string reason,
                                     const std::exception& error)
{
    {
        // The lock ends with this block because Log takes the same mutex.
        const std::scoped_lock lock(mutex);
        std::erase(outputs, output);
    }
    Log({.message = std::move(reason),
         .level = LogLevel::Error,
         .exception = DescribeException(error),
         .sourceCategories = {"Pelk.Sdk.Logging.FilteredLogStream", "Pelk.Sdk.Logging", "Pelk.Sdk", "Pelk"}});
}

}  // namespace varnock::sdk
