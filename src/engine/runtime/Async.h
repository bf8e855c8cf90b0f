#pragma once

#include "engine/base/Service.h"
#include "engine/runtime/Routine.h"

#include <mutex>
#include <stop_token>
#include <variant>

namespace varnock {

// A result that comes later, once. Copies share it, and any number of routines may await it. Main thread only.
template <class T = std::monostate>
class Promise {
public:
    // Only the first of these counts; they return whether it was this one.
    bool Set(T value = {}) const { return !IsDone() && (state->value.emplace(std::move(value)), true); }
    bool Fail(std::exception_ptr error) const { return !IsDone() && (state->error = std::move(error), true); }

    bool IsDone() const { return state->value || state->error; }
    // Of a promise that is done; throws what it failed with.
    const T& Result() const
    {
        if (state->error)
            std::rethrow_exception(state->error);
        return state->value.value();
    }

    auto operator co_await() const
    {
        struct Awaiter : Wait {
            Promise promise;
            T await_resume() const { return promise.Result(); }
        };
        return Awaiter{Until([promise = *this] { return promise.IsDone(); }), *this};
    }

private:
    struct State {
        std::optional<T> value;
        std::exception_ptr error;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
};

// Work that takes some frames and can say how far it is, such as loading a scene. Copies share it.
class Operation {
public:
    float Progress() const { return IsDone() ? 1 : *progress; }
    bool IsDone() const { return done.IsDone(); }
    auto operator co_await() const { return done.operator co_await(); }

    void SetProgress(float fraction) const { *progress = fraction; }
    void Complete() const { done.Set(); }

private:
    std::shared_ptr<float> progress = std::make_shared<float>(0.f);
    Promise<> done;
};

// Threads for work that must not hold up a frame. Cancellation is the standard std::stop_source and std::stop_token.
class Workers : public Service<Workers> {
public:
    Workers();
    ~Workers() override;

    // Runs `work(std::stop_token)` on a thread of its own and delivers its result, or its exception, on the main
    // thread. The token asks it to stop when the game ends, and it must do so promptly. It may use the log, the files,
    // the wall clock and its own copies of things; nothing else of the game.
    template <class Work>
    static auto Run(Work work)
    {
        using Result = std::invoke_result_t<Work&, std::stop_token>;
        const Promise<std::conditional_t<std::is_void_v<Result>, std::monostate, Result>> promise;
        Instance().Launch([promise, work = std::move(work)](std::stop_token stop) mutable -> std::function<void()> {
            try {
                if constexpr (std::is_void_v<Result>)
                    return work(stop), [promise] { promise.Set(); };
                else
                    return [promise, result = work(stop)]() mutable { promise.Set(std::move(result)); };
            } catch (...) {
                return [promise, error = std::current_exception()] { promise.Fail(error); };
            }
        });
        return promise;
    }

    // From any thread: calls the action at the start of the next frame, if its owner is still alive then.
    static void Post(const Owner& owner, std::function<void()> action) { Post(owner.GetLife(), std::move(action)); }
    static void Post(Life owner, std::function<void()> action);
    static bool OnMainThread();

    // Blocks until every worker has ended. A driver calls it before each frame, so that time stands still meanwhile.
    void WaitUntilIdle();

private:
    friend class Engine;
    struct Threads;

    void Launch(std::function<std::function<void()>(std::stop_token)> work);
    void Deliver();
    void StopAll();

    std::unique_ptr<Threads> threads;
    std::mutex mutex;
    std::vector<std::pair<Life, std::function<void()>>> posted;
};

}  // namespace varnock
