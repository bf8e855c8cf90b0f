#pragma once

#include "engine/base/Ref.h"

#include <coroutine>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>

// A flow that spans frames is a coroutine that returns Routine, or Task<T> when it has a result:
//
//     Routine Door::Open(float seconds) { co_await Seconds(seconds); co_await Swing(); }
//     Start(Open(0.5f));
//
// Calling it does nothing yet. Either an owner starts it, or another routine awaits it and runs it as a part of itself.
// It is a member of an Owner and takes its parameters by value; the compiler refuses anything else. When the object
// whose member it is dies, it ends at its current wait, and whoever awaited it goes on.
namespace varnock {

namespace detail {

struct Fiber;

struct PromiseBase {
    PromiseBase() = default;
    template <std::derived_from<Owner> Self, class... Args>
    PromiseBase(Self& owner, Args&...) : self(owner.GetLife())
    {}

    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
    // Runs the child on this routine's fiber.
    void Call(PromiseBase& child);

    std::coroutine_handle<> handle;
    Fiber* fiber = nullptr;
    std::optional<Life> self;
    std::exception_ptr error;
};

template <class T>
struct ResultHolder : PromiseBase {
    using PromiseBase::PromiseBase;
    void return_value(T value) { result.emplace(std::move(value)); }
    T Take()
    {
        if (!result)
            throw DeadRefError("A task's owner ended before it had a result");
        return std::move(*result);
    }
    std::optional<T> result;
};

template <>
struct ResultHolder<void> : PromiseBase {
    using PromiseBase::PromiseBase;
    void return_void() {}
    void Take() {}
};

template <class T>
constexpr bool OwnsItsValue = !std::is_reference_v<T> && !std::same_as<T, std::string_view>;

template <class First = int, class... Rest>
constexpr bool SafeParameters()
{
    using Self = std::remove_cvref_t<First>;
    return (OwnsItsValue<First> || std::is_base_of_v<Owner, Self> || std::is_empty_v<Self>) &&
           (OwnsItsValue<Rest> && ...);
}

}  // namespace detail

template <class T>
class [[nodiscard("A routine does nothing until it is started or awaited")]] Task {
public:
    struct Promise : detail::ResultHolder<T> {
        using detail::ResultHolder<T>::ResultHolder;
        Task get_return_object()
        {
            this->handle = std::coroutine_handle<Promise>::from_promise(*this);
            return Task(*this);
        }
    };

    Task(Task&& other) noexcept : promise(std::exchange(other.promise, nullptr)) {}
    ~Task()
    {
        if (promise)
            promise->handle.destroy();
    }

    bool await_ready() const { return false; }
    template <class Caller>
    void await_suspend(std::coroutine_handle<Caller> caller)
    {
        caller.promise().Call(*promise);
    }
    // An exception that ended the task goes on in the routine that awaits it.
    T await_resume()
    {
        if (promise->error)
            std::rethrow_exception(promise->error);
        return promise->Take();
    }

private:
    friend class Scheduler;
    explicit Task(Promise& promise) : promise(&promise) {}

    Promise* promise;
};

// What a routine awaits. Made by the functions below.
struct [[nodiscard("A wait does nothing until it is awaited")]] Wait {
    enum class For { GameTime, RealTime, Condition, EndOfFrame };

    For kind;
    double seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const { return kind == For::Condition && condition(); }
    template <class Caller>
    void await_suspend(std::coroutine_handle<Caller> caller)
    {
        Begin(*caller.promise().fiber);
    }
    void await_resume() const {}

private:
    void Begin(detail::Fiber& fiber);
};

// Game time stands still at time scale 0; real time does not. Both last at least until the next frame.
Wait Seconds(double seconds);
Wait RealSeconds(double seconds);
Wait NextFrame();
Wait EndOfFrame();
// Tested once a frame. Costs no frame when it is already true.
Wait Until(std::function<bool()> condition);

// A routine that has been started. Awaiting it waits until it has ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    void Stop();

    Wait operator co_await() const;

private:
    friend class Scheduler;
    std::weak_ptr<detail::Fiber> fiber;
};

}  // namespace varnock

template <class T, class... Parameters>
struct std::coroutine_traits<varnock::Task<T>, Parameters...> {
    static_assert(varnock::detail::SafeParameters<Parameters...>(),
                  "A routine is a member of an Owner (never a capturing lambda) and takes its parameters by value");
    using promise_type = typename varnock::Task<T>::Promise;
};
