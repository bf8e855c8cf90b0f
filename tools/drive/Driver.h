#pragma once

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/TemporaryFolder.h"
#include "engine/runtime/Engine.h"
#include "platform/network/HttpMessage.h"

#include <chrono>
#include <functional>
#include <map>
#include <set>

namespace varnock::drive {

// A command could not be carried out, or what a script expects is not so.
struct Failure : std::runtime_error {
    template <class... Args>
    explicit Failure(fmt::format_string<Args...> format, Args&&... args)
        : std::runtime_error(fmt::format(format, std::forward<Args>(args)...))
    {}
};

// The run was killed at the point a sweep chose: nothing after it reached the disk, and the game is to be dropped.
struct Killed {};

// Stands in for the device and the player's hand: it launches the game, lets time pass and moves the finger.
class Driver {
public:
    static constexpr double FrameSeconds = 1.0 / 60;
    static constexpr double Patience = 60;  // seconds

    explicit Driver(LaunchOptions launch);

    // For the next launch.
    LaunchOptions options;
    // Lays a remote value over the default response, from the next launch on.
    void SetRemote(const std::string& key, const json::Document& value);

    // The engine is there after Launch; the game starts in it with the first frame. Stepping launches when needed.
    bool IsRunning() const { return engine.has_value(); }
    void Launch();
    void Quit();
    void Kill();

    // To the background and back.
    void SetPaused(bool paused);

    // The next launch's network keeps its answers back for its first `seconds` of game time, then lets them through.
    void HoldNetworkAtLaunch(double seconds);

    // Called after every frame with what it took.
    std::function<void(std::chrono::steady_clock::duration)> afterFrame;

    void Step(int frames = 1);
    void Wait(double seconds);
    // Runs frames until the condition holds. False when the time runs out first.
    bool WaitUntil(const std::function<bool()>& condition, double seconds = Patience);

    // Screen pixels from the bottom left. Each takes a frame.
    void Press(Vec2 point);
    void Move(Vec2 point);
    void Release();
    void Tap(Vec2 point);

    // Kills the run, as SIGKILL would, just before its nth durable write from now (an fsync or a rename of the data
    // folder's files) or before its kth frame from now; 0 leaves that one out. The step or frame that meets it throws
    // Killed; from then on no file changes and nothing is logged, until the game is dropped with Kill.
    void KillAt(int write, int frame);
    bool WasKilled() const { return killed; }
    // Since KillAt, and in the whole run so far.
    int WritesSinceArmed() const { return writesSinceArmed; }
    int FramesSinceArmed() const { return framesSinceArmed; }
    int FsyncsSoFar() const { return fsyncsSoFar; }
    // The write that the kill came before; empty when it came at a frame.
    std::string KilledAt() const;

    // Errors with this text are allowed from now on, and one must have come by the end.
    void ExpectError(std::string text);
    void CheckExpectedErrors() const;
    // Fails when any other error has been logged. Every frame does this.
    void CheckLog();
    bool HasLogged(std::string_view text) const;
    std::vector<std::string> Errors() const;  // expected or not

    // Makes the driver the host of analytics events, from the next launch on, and counts the events that arrive there
    // by name, across relaunches. An event sent again, as one may be after a kill, keeps its id and counts once, as a
    // host that knows the ids counts it.
    void ReceiveEvents();
    int EventsArrived(std::string_view name) const;

private:
    struct ExpectedError {
        std::string text;
        bool seen = false;
    };

    void Record(LogLevel level, std::string_view line);
    std::optional<platform::HttpResponse> OnEventSent(const platform::HttpRequest& request);
    Path WriteResponse() const;

    TemporaryFolder scratch;
    std::vector<std::pair<std::string, json::Document>> remoteValues;
    mutable std::mutex logMutex;
    std::vector<std::string> log;
    std::vector<std::string> errors;
    std::vector<std::string> unexpectedErrors;
    std::vector<ExpectedError> expectedErrors;
    bool OnDurableWrite(Files::Step step, const Path& path);

    std::optional<Engine> engine;
    bool gameStarted = false;
    int heldFramesAtLaunch = 0, framesUntilNetworkLetGo = 0;
    std::atomic<bool> killed = false;
    int killAtWrite = 0, killAtFrame = 0;
    int writesSinceArmed = 0, framesSinceArmed = 0, fsyncsSoFar = 0;
    std::string killedAt;
    std::map<std::string, std::set<std::string>, std::less<>> eventsArrived;  // the ids of each name
};

}  // namespace varnock::drive
