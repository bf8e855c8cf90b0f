/*
 * Runs coroutines as fibers, each a stack of routines in which the top one is being awaited by the
 * one below. Launch runs a fiber up to its first wait; Resume later continues those whose wait is
 * over. Stopping merely marks a fiber as ended, and its memory is released by Sweep, so the engine
 * has to call both Resume and Sweep.
 */
#include "engine/runtime/Scheduler.h"

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/runtime/Time.h"

#include <algorithm>

namespace varnock {

// One started routine, with the stack of those that it is awaiting.
struct detail::Fiber {
    Life owner;
    // Outlives the owner, so a failure can still be logged with its type.
    const std::type_info* ownerType;
    Routine root;
    // Borrowed pointers, outermost first. Root owns the outermost coroutine, and an awaited task
    // belongs to the one awaiting it.
    std::vector<PromiseBase*> stack;
    std::optional<Wait> wait;
    double wakeTime = 0;
    std::int64_t waitFrame = 0;
    bool ended = false;

    bool IsLive() const { return !ended && owner; }

    void Run()
    {
        // A wait left in place would end the loop before it resumed anything.
        wait.reset();
        // Awaiting a child pushes it and sets no wait, so the next turn resumes the child. When it
        // is done it is popped, and its parent goes on in await_resume.
        while (IsLive() && !wait) {
            PromiseBase& top = *stack.back();
            top.handle.resume();
            if (!top.handle.done())
                continue;
            stack.pop_back();
            if (stack.empty()) {
                ended = true;
                // Rethrows what ended the outermost routine, so that Guard logs it.
                Guard([&] { root.await_resume(); });
            }
        }
    }

    // Drops the part of the stack whose object has died. True when a routine below it should go on.
    bool Unwind()
    {
        // Routines without an Owner have no self and are passed over. In a stack A, B, C where B's
        // object died, B and C are dropped and A goes on.
        const auto dead =
            std::ranges::find_if(stack, [](const PromiseBase* frame) { return frame->self && !*frame->self; });
        if (dead == stack.end())
            return false;
        stack.erase(dead, stack.end());
        ended = stack.empty();
        return !ended;
    }

    bool IsDue(Scheduler::Moment moment)
    {
        // Without it, 0.2f seconds would take thirteen frames of 1/60 s.
        constexpr double Slack = 1e-6;
        using enum Scheduler::Moment;
        bool met = false;
        switch (wait->kind) {
        case Wait::For::EndOfFrame: return moment == EndOfFrame;
        case Wait::For::GameTime:
            // The frame test makes a wait of zero seconds last until the next frame.
            return moment == Update && Time::Frame() > waitFrame && Time::Now() + Slack >= wakeTime;
        case Wait::For::RealTime:
            return moment == Update && Time::Frame() > waitFrame && Time::RealNow() + Slack >= wakeTime;
        case Wait::For::Condition:
            if (moment == Update)
                Guard([&] { met = wait->condition(); });
        }
        return met;
    }

    template <class Step>
    void Guard(Step step)
    {
        try {
            step();
        } catch (const std::exception& error) {
            ended = true;
            Log::Error("A routine of {} failed: {}", TypeName(*ownerType), error.what());
        }
    }
};

void detail::PromiseBase::Call(PromiseBase& child)
{
    // The child's own waits must reach the same fiber.
    child.fiber = fiber;
    fiber->stack.push_back(&child);
}

void Wait::Begin(detail::Fiber& fiber)
{
    fiber.wakeTime = seconds + (kind == For::RealTime ? Time::RealNow() : Time::Now());
    fiber.waitFrame = Time::Frame();
    fiber.wait.emplace(std::move(*this));
}

Wait Seconds(double seconds)
{
    return {Wait::For::GameTime, seconds};
}

Wait RealSeconds(double seconds)
{
    return {Wait::For::RealTime, seconds};
}

Wait NextFrame()
{
    return RealSeconds(0);
}

Wait EndOfFrame()
{
    return {Wait::For::EndOfFrame};
}

Wait Until(std::function<bool()> condition)
{
    return {Wait::For::Condition, 0, std::move(condition)};
}

bool RoutineHandle::IsRunning() const
{
    const auto held = fiber.lock();
    return held && held->IsLive();
}

void RoutineHandle::Stop()
{
    // A routine that stops itself still runs on to its next suspension.
    if (const auto held = fiber.lock())
        held->ended = true;
}

Wait RoutineHandle::operator co_await() const
{
    // Captures a copy, since the condition outlives this call.
    return Until([handle = *this] { return !handle.IsRunning(); });
}

RoutineHandle Scheduler::Launch(const Owner& owner, Routine routine)
{
    // The promise lives in the coroutine's frame, so the reference survives the move below.
    detail::PromiseBase& promise = *routine.promise;
    const auto fiber = std::make_shared<detail::Fiber>(owner.GetLife(), &typeid(owner), std::move(routine));
    promise.fiber = fiber.get();
    fiber->stack.push_back(&promise);
    // Balanced in Sweep; StopAllOf returns early when it is zero.
    ++fiber->owner.state->routines;
    fibers.push_back(fiber);
    fiber->Run();

    RoutineHandle handle;
    handle.fiber = fiber;
    return handle;
}

void Scheduler::StopAllOf(const Owner& owner)
{
    if (owner.GetLife().state->routines == 0)
        return;
    for (const auto& fiber : fibers)
        fiber->ended |= fiber->owner == owner.GetLife();
}

void Scheduler::Resume(Moment moment)
{
    // Those started during this pass have had their turn.
    for (std::size_t i = 0, count = fibers.size(); i < count; ++i) {
        // Refers to the fiber and not to its slot, because a routine started by Run can make the
        // vector reallocate.
        detail::Fiber& fiber = *fibers[i];
        // Unwind comes first, so a condition belonging to a dead object is not tested.
        if (fiber.IsLive() && (fiber.Unwind() || (!fiber.ended && fiber.IsDue(moment))))
            fiber.Run();
    }
}

void Scheduler::Sweep()
{
    // A local's destructor may start a routine, so the ended ones leave the list before they are freed.
    std::vector<std::shared_ptr<detail::Fiber>> ended;
    std::erase_if(fibers, [&](const auto& fiber) {
        if (fiber->IsLive())
            return false;
        --fiber->owner.state->routines;
        ended.push_back(fiber);
        return true;
    });
}

void Scheduler::Clear()
{
    for (const auto& fiber : fibers)
        fiber->ended = true;
    Sweep();
}

namespace {

Routine CallAfter(Wait wait, std::function<void()> action)
{
    co_await wait;
    action();
}

}  // namespace

RoutineHandle Owner::Start(Routine routine)
{
    // When refused, the routine is destroyed without having run, and the empty handle counts as
    // not running.
    if (CanRunRoutines())
        return Scheduler::Instance().Launch(*this, std::move(routine));
    Log::Warning("{} cannot start a routine while it is inactive", TypeName(typeid(*this)));
    return {};
}

RoutineHandle Owner::After(float seconds, std::function<void()> action)
{
    return Start(CallAfter(Seconds(seconds), std::move(action)));
}

RoutineHandle Owner::AfterReal(float seconds, std::function<void()> action)
{
    return Start(CallAfter(RealSeconds(seconds), std::move(action)));
}

void Owner::StopAllRoutines()
{
    Scheduler::Instance().StopAllOf(*this);
}

}  // namespace varnock
