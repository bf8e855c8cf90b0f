// The whole of json::Json, for the few who build or walk a tree by hand. Records need only Json.h.
#pragma once

#include "engine/base/Json.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>
#include <tuple>
#include <vector>

namespace varnock::json {

// A name's place in an object's index: a keyed hash, whose key is drawn from the system once a run, so that names
// that a file or an answer chose cannot be made to fall together. Salted anew, it gives an unrelated hash.
std::uint64_t NameHash(std::string_view name, std::uint64_t salt = 0);
std::uint64_t NewSalt();

// An object's members in the order they came, as saved records need. A name is found by a hash once the object has
// more than a handful of members, so that reading or building an object of n members takes time in proportion to n.
// Names that crowd one run of the index, as names chosen to collide under the run's key would, make the object salt
// its hash anew; the members' order, and so every text written, never depends on the hash.
// Erasing shifts the members behind it, and takes time in proportion to the object's size.
template <class Key, class T, class IgnoredLess, class Allocator>
class IndexedObject {
    static_assert(std::is_same_v<Key, std::string>);
    using Container = std::vector<std::pair<const Key, T>, Allocator>;

public:
    using key_type = Key;
    using mapped_type = T;
    using value_type = typename Container::value_type;
    using size_type = typename Container::size_type;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;
    using key_compare = std::equal_to<>;

    IndexedObject() = default;
    template <class It>
    IndexedObject(It first, It last)
    {
        insert(first, last);
    }
    IndexedObject(std::initializer_list<value_type> members) : IndexedObject(members.begin(), members.end()) {}
    IndexedObject(const IndexedObject&) = default;
    IndexedObject(IndexedObject&&) noexcept = default;
    // A member's name is const, so the members cannot be assigned one by one: a copy takes their place.
    IndexedObject& operator=(const IndexedObject& other) { return *this = IndexedObject(other); }
    IndexedObject& operator=(IndexedObject&&) noexcept = default;

    iterator begin() { return members.begin(); }
    iterator end() { return members.end(); }
    const_iterator begin() const { return members.begin(); }
    const_iterator end() const { return members.end(); }
    const_iterator cbegin() const { return members.cbegin(); }
    const_iterator cend() const { return members.cend(); }
    size_type size() const { return members.size(); }
    size_type max_size() const { return std::min<size_type>(members.max_size(), Unindexed); }
    bool empty() const { return members.empty(); }

    iterator find(std::string_view key) { return begin() + Position(key); }
    const_iterator find(std::string_view key) const { return begin() + Position(key); }
    size_type count(std::string_view key) const { return Position(key) < size() ? 1 : 0; }
    bool contains(std::string_view key) const { return count(key) > 0; }

    // A name that is already there keeps its member and its place.
    template <class K, class... Args>
    std::pair<iterator, bool> emplace(K&& key, Args&&... value)
    {
        const std::string_view name(key);
        if (const size_type found = Position(name); found < size())
            return {begin() + found, false};
        members.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<K>(key)),
                             std::forward_as_tuple(std::forward<Args>(value)...));
        if (!slots.empty() || size() > LinearUpTo)
            Index(size() - 1);
        return {end() - 1, true};
    }
    T& operator[](std::string_view key) { return emplace(key).first->second; }

    std::pair<iterator, bool> insert(const value_type& member) { return emplace(member.first, member.second); }
    std::pair<iterator, bool> insert(value_type&& member) { return emplace(member.first, std::move(member.second)); }
    template <class It>
    void insert(It first, It last)
    {
        for (; first != last; ++first)
            emplace(first->first, first->second);
    }

    size_type erase(std::string_view key)
    {
        const iterator found = find(key);
        return found == end() ? 0 : (erase(found), 1);
    }
    iterator erase(const_iterator at) { return erase(at, std::next(at)); }
    iterator erase(const_iterator first, const_iterator last)
    {
        const auto from = first - cbegin(), count = last - first;
        if (count == 0)
            return begin() + from;
        // A member's name is const, so each one behind the gap is made anew one place further on.
        for (auto at = begin() + from; at + count != end(); ++at) {
            at->~value_type();
            new (&*at) value_type(std::move(*(at + count)));
        }
        members.resize(size() - count);
        Reindex();
        return begin() + from;
    }
    void clear()
    {
        members.clear();
        slots.clear();
    }

    // The most slots that a search for a member visits.
    size_type LongestSearch() const
    {
        size_type longest = 0;
        for (size_type place = 0; place < size() && !slots.empty(); ++place)
            longest = std::max(longest, Search(members[place].first).second);
        return longest;
    }

    friend bool operator==(const IndexedObject& a, const IndexedObject& b) { return a.members == b.members; }
    friend auto operator<=>(const IndexedObject& a, const IndexedObject& b) { return a.members <=> b.members; }

private:
    static constexpr size_type LinearUpTo = 8;  // members, below which a search costs less than a hash
    static constexpr std::uint32_t Unindexed = UINT32_MAX;
    // Slots that one insert may pass before the hash is salted anew. At most half of the slots are used, where a
    // run this long is very unlikely to come by chance.
    static constexpr size_type LongestRun = 80;
    static constexpr int Resalts = 4;  // at most, in a row, each almost sure to end the run

    // A member's place and a part of its name's hash, which spares most comparisons of names.
    struct Slot {
        std::uint32_t place = Unindexed;
        std::uint32_t hash = 0;
    };

    std::uint64_t Hash(std::string_view key) const { return NameHash(key, salt); }

    // The member's place, or size() when there is none, and how many slots the search visited.
    std::pair<size_type, size_type> Search(std::string_view key) const
    {
        const std::uint64_t hash = Hash(key);
        const std::size_t mask = slots.size() - 1;
        for (std::size_t at = hash & mask, visited = 1;; at = (at + 1) & mask, ++visited) {
            const Slot& slot = slots[at];
            if (slot.place == Unindexed)
                return {size(), visited};
            if (slot.hash == static_cast<std::uint32_t>(hash) && members[slot.place].first == key)
                return {slot.place, visited};
        }
    }

    size_type Position(std::string_view key) const
    {
        if (slots.empty()) {
            for (size_type at = 0; at < size(); ++at)
                if (members[at].first == key)
                    return at;
            return size();
        }
        return Search(key).first;
    }

    void Index(size_type place)
    {
        if (!(2 * size() > slots.size() ? Grow() : Place(place, Hash(members[place].first))))
            Resalt();
    }

    // False when the slot found lies further than a run of chance would put it.
    bool Place(size_type place, std::uint64_t hash)
    {
        const std::size_t mask = slots.size() - 1;
        std::size_t at = hash & mask, passed = 0;
        while (slots[at].place != Unindexed) {
            at = (at + 1) & mask;
            ++passed;
        }
        slots[at] = {static_cast<std::uint32_t>(place), static_cast<std::uint32_t>(hash)};
        return passed <= LongestRun;
    }

    // Every member but the last, just added, is placed by the part of its hash that its slot holds.
    bool Grow()
    {
        const std::size_t count = std::bit_ceil(4 * size());
        if (slots.empty() || count > (std::size_t(1) << 32))
            return Rebuild(count);
        const std::vector<Slot> old = std::exchange(slots, std::vector<Slot>(count));
        bool placed = true;
        for (const Slot& slot : old)
            if (slot.place != Unindexed)
                placed &= Place(slot.place, slot.hash);
        return placed && Place(size() - 1, Hash(members.back().first));
    }

    bool Rebuild(std::size_t count)
    {
        slots.assign(count, Slot{});
        bool placed = true;
        for (size_type place = 0; place < size(); ++place)
            placed &= Place(place, Hash(members[place].first));
        return placed;
    }

    void Reindex()
    {
        if (size() <= LinearUpTo)
            return slots.clear();
        if (!Rebuild(std::bit_ceil(4 * size())))
            Resalt();
    }

    void Resalt()
    {
        for (int attempt = 0; attempt < Resalts; ++attempt) {
            salt = NewSalt();
            if (Rebuild(slots.size()))
                return;
        }
    }

    Container members;
    std::vector<Slot> slots;
    std::uint64_t salt = 0;
};

}  // namespace varnock::json
