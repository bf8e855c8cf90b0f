#pragma once

#include "engine/base/Lists.h"
#include "engine/base/Random.h"

namespace varnock::core::ListExtension {

// Up to `amount` different items of the list, in the order in which they were drawn.
template <class T>
std::vector<T> SelectRandom(std::vector<T> list, int amount)
{
    std::vector<T> drawn;
    while (Count(drawn) < amount && !list.empty()) {
        drawn.push_back(Random::Pick(list));
        std::erase(list, drawn.back());
    }
    return drawn;
}

}  // namespace varnock::core::ListExtension
