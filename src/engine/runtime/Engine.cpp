/*
 * Sets up the services of a run and moves them one frame per Step. A frame advances the clocks,
 * delivers worker results, runs the fixed steps, then updates, routines and late updates, and
 * destroys and frees objects at its end. The signals of Frame are raised between these passes, so
 * their order is what every listener relies on.
 */
#include "engine/runtime/Engine.h"

#include "engine/base/BuildInfo.h"
#include "engine/base/Content.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/runtime/Scenes.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace varnock {

namespace {

std::vector<Path> ContentFolders(const LaunchOptions& options)
{
    if (options.contentOverlay.empty())
        return {build::ContentDir};
    return {options.contentOverlay, build::ContentDir};
}

}  // namespace

Engine::Engine(const LaunchOptions& options, Log::Sink logSink)
{
    Log::Provide(std::move(logSink));
    Application::Provide(options);
    Content::Provide(ContentFolders(options));
    Files::Provide(options.dataDir);
    Random::Provide(options.seed);
    WallClock& clock = WallClock::Provide();
    if (options.clock)
        clock.Set(*options.clock);
    // Made first so that they go last: every other service may use them to its end.
    Time::Provide();
    Frame::Provide();
    Workers::Provide();
    Scheduler::Provide();
    World::Provide();
    Scenes::Provide();
}

Engine::~Engine()
{
    // The workers end first, so that none is still running when the services are destroyed after
    // this body.
    Workers::Instance().StopAll();
    Scheduler::Instance().Clear();
    World::Instance().Abandon();
}

void Engine::Step(double realSeconds)
{
    WallClock::Instance().Advance(TimeSpan::FromSeconds(realSeconds));
    if (Application::Instance().IsPaused()) {
        secondsPaused += realSeconds;
        return;
    }

    World& world = World::Instance();
    Scheduler& routines = Scheduler::Instance();
    Frame& frame = Frame::Instance();
    Time& time = Time::Instance();

    // The first frame after a pause makes up for it: paused steps of 0.5 and 1.5 seconds add 2 to
    // pausedTime and to realNow, while Advance gets this frame's seconds alone. The exchange
    // empties the sum, so pausedTime has to take it first.
    time.pausedTime += secondsPaused;
    time.realNow += std::exchange(secondsPaused, 0);
    time.Advance(realSeconds);
    input::Input::Instance().BeginFrame();
    Workers::Instance().Deliver();
    world.StartNewcomers();
    frame.onBegin.RaiseGuarded();

    time.RunFixedSteps([&] {
        world.FixedUpdate();
        frame.onPhysics.RaiseGuarded();
    });

    frame.onPointer.RaiseGuarded();
    world.Update();
    routines.Resume(Scheduler::Moment::Update);
    frame.onTweens.RaiseGuarded();
    world.StartNewcomers();
    frame.onAnimation.RaiseGuarded();
    world.LateUpdate();
    frame.onCameras.RaiseGuarded();

    routines.Resume(Scheduler::Moment::EndOfFrame);
    world.DestroyDoomed();
    world.StartNewcomers();
    frame.onLayout.RaiseGuarded();
    routines.Sweep();
    world.FreeDestroyed();
}

void Engine::Quit()
{
    Application::Instance().onQuit.RaiseGuarded();
    // The components hear OnDestroyed here, so what they hand over is in place before onLeaving is
    // raised.
    World::Instance().Root().DestroyChildren();
    Application::Instance().onLeaving.RaiseGuarded();
}

}  // namespace varnock
