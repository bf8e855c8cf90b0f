/*
 * Runs the game in this process, one fixed frame at a time, and sees what it logs, writes and
 * sends through callbacks set in Launch. Input, waiting and pausing go through Step, which
 * launches if needed, starts the game once per launch, runs frames and checks the log after each.
 * A kill is only a flag at first: OnDurableWrite or Step raises it, Step turns it into a Killed
 * exception, and Kill then drops the engine and clears it. What the log and write callbacks record
 * is guarded by logMutex.
 */
#include "drive/Driver.h"

#include "app/Game.h"
#include "engine/base/JsonTree.h"
#include "engine/base/Lists.h"
#include "engine/input/Input.h"
#include "engine/runtime/Async.h"
#include "platform/network/Network.h"
#include "sdk/logging/Logger.h"

#include <fstream>

namespace varnock::drive {

namespace {

// Where the game sends analytics events when the driver receives them: no one listens there.
constexpr std::string_view EventHost = "http://127.0.0.1:1";

}  // namespace

Driver::Driver(LaunchOptions launch) : options(std::move(launch))
{
    if (options.dataDir.empty())
        options.dataDir = scratch.GetPath() / "data";
}

void Driver::SetRemote(const std::string& key, const json::Document& value)
{
    // A key set twice stays in the list twice; WriteResponse applies the entries in order, so the
    // later value wins.
    remoteValues.emplace_back(key, value);
}

Path Driver::WriteResponse() const
{
    json::Json response = json::Document::Parse(ReadFile(options.defaultResponse).value_or("{}")).Raw();
    response["ConfigHash"] = "driver";
    for (const auto& [key, value] : remoteValues)
        response["Config"][key] = value.Raw();
    const Path path = scratch.GetPath() / "response.json";
    // The unnamed stream closes at the end of this statement, so the file is complete before its
    // path is handed out.
    std::ofstream(path) << response;
    return path;
}

void Driver::Launch()
{
    if (engine)
        return;
    // Only this copy gets the generated path, so options.defaultResponse keeps naming the response
    // that the next launch builds on.
    LaunchOptions launch = options;
    if (!remoteValues.empty())
        launch.defaultResponse = WriteResponse();
    engine.emplace(launch, [this](LogLevel level, std::string_view line) { Record(level, line); });
    Files::Instance().stop = [this](Files::Step step, const Path& path) { return OnDurableWrite(step, path); };
    gameStarted = false;
    if (options.analyticsUrl == EventHost)
        platform::Network::Instance().standIn = [this](const platform::HttpRequest& request) {
            return OnEventSent(request);
        };
    // The exchange uses the hold up: a relaunch starts with the network open unless
    // HoldNetworkAtLaunch is called again.
    if ((framesUntilNetworkLetGo = std::exchange(heldFramesAtLaunch, 0)) > 0)
        platform::Network::Instance().SetHeld(true);
}

void Driver::ReceiveEvents()
{
    options.analyticsUrl = EventHost;
}

int Driver::EventsArrived(std::string_view name) const
{
    const auto found = eventsArrived.find(name);
    return found == eventsArrived.end() ? 0 : static_cast<int>(found->second.size());
}

std::optional<platform::HttpResponse> Driver::OnEventSent(const platform::HttpRequest& request)
{
    if (!request.url.starts_with(EventHost))
        return std::nullopt;
    // A game killed at a write sends nothing more, though the driver lets its frame run to the end.
    if (killed)
        return platform::HttpResponse{.outcome = platform::HttpResponse::Outcome::ConnectionFailed,
                                      .error = "Network not reachable"};
    const auto event = json::Document::Parse(request.body);
    // An event without a name or an id is still answered with 200, but not counted.
    const auto name = event.Root().Find("evn"), id = event.Root().Find("eid");
    if (name && id)
        eventsArrived[name->String()].insert(id->String());
    return platform::HttpResponse{.status = 200, .contentType = "text/plain", .body = "ok"};
}

void Driver::HoldNetworkAtLaunch(double seconds)
{
    // Two seconds become 120 frames.
    heldFramesAtLaunch = RoundToInt(seconds / FrameSeconds);
}

void Driver::KillAt(int write, int frame)
{
    const std::scoped_lock lock(logMutex);
    killAtWrite = write;
    killAtFrame = frame;
    // Both counters are raised before they are compared, so 1 means the very next write or frame,
    // and 0 can never match. KillAt(0, 0) therefore disarms, but also loses the counts so far.
    writesSinceArmed = framesSinceArmed = 0;
}

std::string Driver::KilledAt() const
{
    const std::scoped_lock lock(logMutex);
    return killedAt;
}

bool Driver::OnDurableWrite(Files::Step step, const Path& path)
{
    const std::scoped_lock lock(logMutex);
    if (killed)
        return true;
    // Indexed by the numeric value of Files::Step, so the order here must follow that enum.
    constexpr std::string_view names[] = {"", "", "fsync", "rename to .bak", "rename", "fsync of the folder"};
    const bool isFsync = step == Files::Step::Sync || step == Files::Step::SyncFolder;
    killed = ++writesSinceArmed == killAtWrite;
    if (killed)
        killedAt = fmt::format("{} of {}{}", names[static_cast<int>(step)], path.filename().string(),
                               isFsync ? fmt::format(" (fsync {} of the run)", fsyncsSoFar + 1) : "");
    // The fsync that the kill prevents is not counted. With four done, a kill at the next is
    // reported as fsync 5 and the count stays 4.
    fsyncsSoFar += isFsync && !killed;
    return killed;
}

void Driver::Quit()
{
    if (engine)
        engine->Quit();
    Kill();
}

void Driver::Kill()
{
    if (!engine)
        return;
    // Read while the engine still exists, so that the next launch carries on from the time this
    // one reached.
    options.clock = DateTime::Now();
    ++options.seed;  // or every run would draw the same numbers again
    engine.reset();
    // Cleared only once the engine is gone: until then, writes during its teardown are refused and
    // its log lines dropped. CheckLog comes last because it may throw, and by then the driver is
    // ready for another launch.
    killed = false;
    killedAt.clear();
    CheckLog();
}

void Driver::SetPaused(bool paused)
{
    Step(0);
    Application::Instance().SetFocused(!paused);
    Application::Instance().SetPaused(paused);
}

void Driver::Step(int frames)
{
    Launch();
    if (!std::exchange(gameStarted, true))
        app::StartGame();
    for (int i = 0; i < frames; ++i) {
        // KillAt(0, 5) lets four frames run and throws ahead of the fifth.
        if (++framesSinceArmed == killAtFrame)
            killed = true;
        if (killed)
            throw Killed();
        // Counted down before the frame: with 2, the first frame runs with the network held and
        // the second with it open.
        if (framesUntilNetworkLetGo > 0 && --framesUntilNetworkLetGo == 0)
            platform::Network::Instance().SetHeld(false);
        // Waiting comes before the clock is read, so afterFrame is told the time of the engine's
        // step alone.
        Workers::Instance().WaitUntilIdle();
        const auto start = std::chrono::steady_clock::now();
        engine->Step(FrameSeconds);
        // A write during the frame only raised the flag. Throwing here lets the engine finish its
        // frame instead of unwinding through it.
        if (killed)
            throw Killed();
        if (afterFrame)
            afterFrame(std::chrono::steady_clock::now() - start);
        sdk::LoggerFactory::Flush();
        CheckLog();
    }
}

void Driver::Wait(double seconds)
{
    Step(RoundToInt(seconds / FrameSeconds));
}

bool Driver::WaitUntil(const std::function<bool()>& condition, double seconds)
{
    Step(0);
    // The condition is tested before the first frame and again after the last, so one second
    // allows 60 frames and 61 tests.
    for (int framesLeft = RoundToInt(seconds / FrameSeconds); !condition(); --framesLeft) {
        if (framesLeft <= 0)
            return false;
        Step();
    }
    return true;
}

void Driver::Press(Vec2 point)
{
    Launch();
    input::Input::Instance().Press(point);
    Step();
}

void Driver::Move(Vec2 point)
{
    Launch();
    input::Input::Instance().Move(point);
    Step();
}

void Driver::Release()
{
    Launch();
    input::Input::Instance().Release();
    Step();
}

void Driver::Tap(Vec2 point)
{
    Press(point);
    Release();
}

void Driver::ExpectError(std::string text)
{
    const std::scoped_lock lock(logMutex);
    expectedErrors.push_back({std::move(text)});
}

void Driver::CheckExpectedErrors() const
{
    const std::scoped_lock lock(logMutex);
    for (const ExpectedError& error : expectedErrors)
        if (!error.seen)
            throw Failure("the expected error \"{}\" was never logged", error.text);
}

bool Driver::HasLogged(std::string_view text) const
{
    const std::scoped_lock lock(logMutex);
    return FindIf(log, [&](const std::string& line) { return line.find(text) != line.npos; });
}

std::vector<std::string> Driver::Errors() const
{
    const std::scoped_lock lock(logMutex);
    return errors;
}

void Driver::Record(LogLevel level, std::string_view line)
{
    const std::scoped_lock lock(logMutex);
    if (killed)
        return;
    log.emplace_back(line);
    if (level != LogLevel::Error)
        return;
    errors.emplace_back(line);
    bool expected = false;
    // There is no break, so one line can satisfy several expected errors.
    for (ExpectedError& error : expectedErrors)
        if (line.find(error.text) != line.npos)
            expected = error.seen = true;
    if (!expected)
        unexpectedErrors.emplace_back(line);
}

void Driver::CheckLog()
{
    const std::scoped_lock lock(logMutex);
    // The exchange empties the list, so each error fails the run once; Errors still returns it
    // afterwards.
    if (!unexpectedErrors.empty())
        throw Failure("the game logged: {}", fmt::join(std::exchange(unexpectedErrors, {}), "\n  and: "));
}

}  // namespace varnock::drive
