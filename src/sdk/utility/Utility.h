#pragma once

#include "engine/base/Lists.h"
#include "engine/base/Random.h"

#include <string>

// Small helpers of the meta features. See engine/base/Lists.h for IndexOf, and Object for DestroyChildren.
namespace varnock::sdk {

// -1 when no item passes.
template <class List, class Predicate>
int FirstIndex(const List& list, Predicate predicate)
{
    const auto found = std::find_if(std::begin(list), std::end(list), predicate);
    return found == std::end(list) ? -1 : static_cast<int>(std::distance(std::begin(list), found));
}

// Throws for an empty list.
template <class List>
decltype(auto) GetRandom(List& list)
{
    return Random::Pick(list);
}

// Works from the front, so the same seed gives another order than Random::Shuffle does.
template <class List>
List& Shuffle(List& list)
{
    for (int i = 0; i < Count(list) - 1; ++i)
        std::swap(list[i], list[Random::Range(i, Count(list))]);
    return list;
}

inline Vec3 OverrideX(Vec3 vector, float x)
{
    return {x, vector.y, vector.z};
}

inline Vec3 OverrideZ(Vec3 vector, float z)
{
    return {vector.x, vector.y, z};
}

// Builds a text again and again in the same memory.
class StringFast {
public:
    explicit StringFast(std::size_t initialCapacity = 32) { text.reserve(initialCapacity); }

    StringFast& Clear() { return text.clear(), *this; }
    StringFast& Append(std::string_view more) { return text += more, *this; }
    StringFast& Append(int number) { return Append(std::to_string(number)); }

    const std::string& ToString() const { return text; }

private:
    std::string text;
};

}  // namespace varnock::sdk
