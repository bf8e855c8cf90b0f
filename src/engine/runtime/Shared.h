#pragma once

#include "engine/base/Lists.h"
#include "engine/base/Signal.h"

// Values that features share without knowing each other. Each is declared once, in a small service:
//
//     struct Wallet : Service<Wallet> {
//         SharedVariable<int> money;
//         SharedEvent<> emptied;
//     };
namespace varnock {

template <class... Args>
using SharedEvent = Signal<Args...>;

template <class T>
class SharedVariable {
public:
    SharedVariable() = default;
    explicit SharedVariable(T initial) : value(initial), initial(std::move(initial)) {}

    const T& Get() const { return value; }
    operator const T&() const { return value; }
    const T* operator->() const { return &value; }
    const T& Initial() const { return initial; }

    // Raises onChanged only when the value really changes. A type without == always does.
    void Set(T next)
    {
        if constexpr (std::equality_comparable<T>)
            if (next == value)
                return;
        Force(std::move(next));
    }
    // Raises onChanged even for the same value.
    void Force(T next)
    {
        const T old = std::exchange(value, next);
        onChanged.Raise(next, old);
    }
    void SetSilently(T next) { value = std::move(next); }
    void Add(T amount) { Set(Sum(amount)); }
    void Reset() { Set(initial); }

    // With the new value and the old one.
    Signal<const T&, const T&> onChanged;

private:
    // A balance that reaches the end of its type stays there instead of turning negative.
    T Sum(T amount) const
    {
        if constexpr (std::integral<T>)
            if (T sum; __builtin_add_overflow(value, amount, &sum))
                return amount > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
        return value + amount;
    }

    T value{};
    T initial{};
};

// A handle to a variable; copies reach the same one. Made from a value, it has a variable of its own: a constant, or a
// cell that the components of one actor share. Made from a service's variable, it stands for that.
template <class T>
class SharedRef {
public:
    SharedRef(T value = {}) : variable(std::make_shared<SharedVariable<T>>(std::move(value))) {}
    SharedRef(SharedVariable<T>& runLong) : variable(std::shared_ptr<void>(), &runLong) {}

    SharedVariable<T>& operator*() const { return *variable; }
    SharedVariable<T>* operator->() const { return variable.get(); }

private:
    std::shared_ptr<SharedVariable<T>> variable;
};

template <class T>
class SharedList {
public:
    const std::vector<T>& Items() const { return items; }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    std::size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    // Throws for an index out of range. Changing an item in place raises nothing.
    const T& operator[](int index) const { return items.at(index); }
    T& operator[](int index) { return items.at(index); }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }

    void Add(T item)
    {
        items.push_back(item);
        onAdded.Raise(item);
        onChanged.Raise();
    }
    void RemoveAt(int index)
    {
        const T item = std::move(items.at(index));
        items.erase(items.begin() + index);
        onRemoved.Raise(item);
        onChanged.Raise();
    }
    // The first item that equals this one. Returns whether there was one.
    bool Remove(const T& item)
    {
        const int index = IndexOf(items, item);
        if (index >= 0)
            RemoveAt(index);
        return index >= 0;
    }
    // These two raise only onChanged.
    void Assign(std::vector<T> all)
    {
        items = std::move(all);
        onChanged.Raise();
    }
    void Clear() { Assign({}); }

    Signal<const T&> onAdded;
    Signal<const T&> onRemoved;
    Signal<> onChanged;

private:
    std::vector<T> items;
};

}  // namespace varnock
