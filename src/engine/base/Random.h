#pragma once

#include "engine/base/Math.h"
#include "engine/base/Service.h"

namespace varnock {

// A seeded sequence that is the same on every machine. Decoration keeps one of its own, so that what is drawn or heard
// never changes what the rules draw from Random.
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = 1) : state(seed) {}

    std::uint64_t Bits();
    float Value();                      // from 0 to 1
    float Range(float min, float max);  // from min to max
    int Range(int min, int end);        // from min to end - 1; min when the two are equal
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();

private:
    std::uint64_t state;
};

// The one source of chance for the game's rules.
class Random : public Service<Random> {
public:
    explicit Random(std::uint64_t seed) : stream(seed) {}

    static RandomStream& Stream() { return Instance().stream; }
    static float Value() { return Stream().Value(); }
    static float Range(float min, float max) { return Stream().Range(min, max); }
    static int Range(int min, int end) { return Stream().Range(min, end); }

    // Throws for an empty list.
    template <class List>
    static decltype(auto) Pick(List& list)
    {
        return list.at(Range(0, static_cast<int>(list.size())));
    }

    template <class List>
    static void Shuffle(List& list)
    {
        for (int i = static_cast<int>(list.size()) - 1; i > 0; --i)
            std::swap(list[i], list[Range(0, i + 1)]);
    }

private:
    RandomStream stream;
};

}  // namespace varnock
