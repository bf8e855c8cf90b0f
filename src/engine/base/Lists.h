#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace varnock {

// Sizes and indexes as int, which is what the game's rules count in.
template <class List>
int Count(const List& list)
{
    return static_cast<int>(std::size(list));
}

template <class List>
bool HasIndex(const List& list, std::int64_t index)
{
    return index >= 0 && index < Count(list);
}

template <class List, class Item>
bool Contains(const List& list, const Item& item)
{
    return std::find(std::begin(list), std::end(list), item) != std::end(list);
}

// The first item that passes the test, or null.
template <class List, class Test>
auto* FindIf(List& list, Test test)
{
    const auto found = std::find_if(std::begin(list), std::end(list), test);
    return found == std::end(list) ? nullptr : &*found;
}

// -1 when the list does not hold the item.
template <class List, class Item>
int IndexOf(const List& list, const Item& item)
{
    const auto found = std::find(std::begin(list), std::end(list), item);
    return found == std::end(list) ? -1 : static_cast<int>(found - std::begin(list));
}

}  // namespace varnock
