#pragma once

#include "engine/base/Math.h"
#include "engine/runtime/Routine.h"

#include <deque>
#include <vector>

namespace varnock::sdk {

// Steps that run one after another, with a frame between two of them. Copies share the steps and the run, and a
// started chain goes on when they are all dropped.
//
//     RoutineChain().Delay(0.5f).Interpolate(0.f, 1.f, 0.3f, easing, fill).Then(done).Start(*this);
class RoutineChain {
public:
    // Called once a frame until it returns false.
    using Step = std::function<bool()>;

    explicit RoutineChain(std::vector<Step> steps = {});

    RoutineChain& ThenStep(Step step);
    RoutineChain& Then(std::function<void()> action);
    RoutineChain& Parallel(std::vector<Step> steps);
    // Waits until the condition holds.
    RoutineChain& If(std::function<bool()> condition);
    RoutineChain& While(std::function<bool()> condition, std::function<void()> action);
    // In game time.
    RoutineChain& Delay(float seconds);
    // The action runs on a worker and must leave the game alone.
    RoutineChain& InsideThread(std::function<void()> action);

    // Calls the action each frame with a blend of the two values, and last with the blend at easing(1).
    template <class T, class Action>
    RoutineChain& Interpolate(T from, T to, float duration, std::function<float(float)> easing, Action action,
                              bool useScaledTime = true)
    {
        return Progress(duration, useScaledTime, [=](float t) { action(Mix(from, to, easing(t))); });
    }

    // The first step runs at once. The chain ends with its host; without one, it lasts as long as the run.
    RoutineChain& Start(Owner& host);
    RoutineChain& Start();
    void Stop();
    bool IsCompleted() const { return state->isCompleted; }

private:
    struct State {
        std::deque<Step> steps;
        std::size_t current = 0;
        RoutineHandle handle;
        bool isCompleted = false;
    };

    static Routine Run(std::shared_ptr<State> state);
    RoutineChain& Progress(float duration, bool useScaledTime, std::function<void(float)> action);

    std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace varnock::sdk
