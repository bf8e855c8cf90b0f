#pragma once

#include <deque>
#include <functional>

namespace varnock::core {

// Keeps objects that are dear to make for another use.
template <class T>
class ObjectPool {
public:
    explicit ObjectPool(std::function<T()> instantiateEvent) : instantiateEvent(std::move(instantiateEvent)) {}

    // The object that was returned longest ago, or a new one.
    T Get()
    {
        if (pool.empty())
            return instantiateEvent();
        T item = std::move(pool.front());
        pool.pop_front();
        return item;
    }
    void Return(T item) { pool.push_back(std::move(item)); }
    // Forgets the pooled objects; it does not destroy what they refer to.
    void Clear() { pool.clear(); }

private:
    std::deque<T> pool;
    std::function<T()> instantiateEvent;
};

}  // namespace varnock::core
