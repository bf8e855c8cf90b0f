#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace varnock {

template <class T>
class Task;
using Routine = Task<void>;
class RoutineHandle;

// Tells whether an Owner still lives. It may be kept, and tested, after the owner is gone.
class Life {
public:
    explicit operator bool() const { return state && state->alive; }
    bool operator==(const Life&) const = default;

private:
    friend class Owner;
    friend class Scheduler;
    struct State {
        bool alive = true;
        int routines = 0;
    };
    std::shared_ptr<State> state;
};

// Anything that a Ref can point at, and that subscriptions, routines, tweens and delayed calls end with.
// Objects, components and services are owners; a plain class becomes one by deriving from it.
class Owner {
public:
    Owner() { life.state = std::make_shared<Life::State>(); }
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    virtual ~Owner() { EndLife(); }

    const Life& GetLife() const { return life; }
    bool IsAlive() const { return static_cast<bool>(life); }

    // Runs the routine at once up to its first wait. It ends with this owner, or when the owner's object is
    // deactivated.
    RoutineHandle Start(Routine routine);
    // Calls the action after that many seconds of game time, or of real time. These are routines like any other.
    RoutineHandle After(float seconds, std::function<void()> action);
    RoutineHandle AfterReal(float seconds, std::function<void()> action);
    // A routine that stops itself this way goes on until its next wait.
    void StopAllRoutines();

protected:
    void EndLife() { life.state->alive = false; }

private:
    // An owner that says no starts nothing, as a component on an inactive object does.
    virtual bool CanRunRoutines() const { return IsAlive(); }

    Life life;
};

class DeadRefError : public std::logic_error {
public:
    using std::logic_error::logic_error;
    [[noreturn]] static void Throw(const std::type_info& pointerType, bool neverSet);
};

// A pointer that tests false once its target is destroyed, and throws DeadRefError when used after that.
// T may be incomplete where a Ref is only stored or copied.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& target) : target(&target), life(target.GetLife()) {}
    Ref(T* target) : target(target), life(target ? target->GetLife() : Life{}) {}
    // Points at something that is no owner itself (an interface, a member) and lives as long as `owner`.
    Ref(T& target, const Owner& owner) : target(&target), life(owner.GetLife()) {}

    template <class Derived>
        requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>)
    Ref(const Ref<Derived>& other) : target(other.Get()), life(other.life)
    {}

    explicit operator bool() const { return static_cast<bool>(life); }
    // Null when the target is gone.
    T* Get() const { return life ? target : nullptr; }

    T& operator*() const { return *operator->(); }
    T* operator->() const
    {
        if (!life)
            DeadRefError::Throw(typeid(T*), target == nullptr);
        return target;
    }

    // Every dead or empty Ref equals every other.
    bool operator==(const Ref& other) const { return Get() == other.Get(); }

private:
    template <class>
    friend class Ref;

    T* target = nullptr;
    Life life;
};

}  // namespace varnock
