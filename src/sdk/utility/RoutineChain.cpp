/*
 * Runs a list of steps one after another as a routine. A step returns true to be called again in
 * the next frame and false when it is done, and the builder methods wrap their actions in that
 * form. Progress lives in a shared state, which Start, Stop and the running routine all use.
 */
#include "sdk/utility/RoutineChain.h"

#include "engine/runtime/Async.h"
#include "engine/runtime/Time.h"

namespace varnock::sdk {

namespace {

struct SharedHost : Service<SharedHost> {};

}  // namespace

RoutineChain::RoutineChain(std::vector<Step> steps)
{
    state->steps.assign(steps.begin(), steps.end());
}

RoutineChain& RoutineChain::ThenStep(Step step)
{
    state->steps.push_back(std::move(step));
    return *this;
}

RoutineChain& RoutineChain::Then(std::function<void()> action)
{
    return ThenStep([action] { return action(), false; });
}

RoutineChain& RoutineChain::Parallel(std::vector<Step> steps)
{
    return ThenStep([steps]() mutable {
        // Calls each remaining step once a frame and removes the empty and the finished ones. The
        // group is done when none is left.
        std::erase_if(steps, [](Step& step) { return !step || !step(); });
        return !steps.empty();
    });
}

RoutineChain& RoutineChain::If(std::function<bool()> condition)
{
    // Waits rather than branches: the chain stays here until the condition holds, and no step is
    // skipped.
    return ThenStep([condition] { return !condition(); });
}

RoutineChain& RoutineChain::While(std::function<bool()> condition, std::function<void()> action)
{
    return ThenStep([condition, action] { return condition() && (action(), true); });
}

RoutineChain& RoutineChain::Delay(float seconds)
{
    // Compares the time before adding the frame. For 1 second at 0.4 a frame it sees 0, 0.4, 0.8
    // and 1.2, and ends on the fourth call.
    return ThenStep(
        [seconds, passed = 0.f]() mutable { return std::exchange(passed, passed + Time::Delta()) < seconds; });
}

RoutineChain& RoutineChain::InsideThread(std::function<void()> action)
{
    return ThenStep([action, work = std::optional<Promise<>>()]() mutable {
        // The work starts when the chain reaches this step, not when it is added. Result rethrows
        // a failure of the action into the chain.
        if (!work)
            work = Workers::Run([action](std::stop_token) { action(); });
        return !work->IsDone() || (work->Result(), false);
    });
}

RoutineChain& RoutineChain::Progress(float duration, bool useScaledTime, std::function<void(float)> action)
{
    return ThenStep([=, passed = 0.f]() mutable {
        // The last call passes exactly 1: a duration of 1 with frames of 0.5 gives 0, 0.5, 1. A
        // duration of 0 gives 1 at once, without dividing.
        const bool running = passed < duration;
        action(running ? passed / duration : 1);
        passed += useScaledTime ? Time::Delta() : Time::RealDelta();
        return running;
    });
}

RoutineChain& RoutineChain::Start(Owner& host)
{
    // Ends an earlier run, so that two routines never advance the same state. The current step is
    // not reset: a stopped chain resumes there, and a finished one runs only steps added since.
    state->handle.Stop();
    state->isCompleted = false;
    state->handle = host.Start(Run(state));
    return *this;
}

RoutineChain& RoutineChain::Start()
{
    return Start(SharedHost::Instance());
}

void RoutineChain::Stop()
{
    state->handle.Stop();
    state->isCompleted = true;
}

// Holds the state by shared pointer, so the steps outlive the chain object while the routine runs.
Routine RoutineChain::Run(std::shared_ptr<State> state)
{
    while (!state->isCompleted && state->current < state->steps.size()) {
        const Step& step = state->steps[state->current];
        // An unfinished step waits a frame and repeats. A finished or empty one moves on, with a
        // frame between steps but none after the last: two Then steps take two frames.
        if ((step && step()) || ++state->current < state->steps.size())
            co_await NextFrame();
    }
    state->isCompleted = true;
}

}  // namespace varnock::sdk
