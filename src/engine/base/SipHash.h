#pragma once

#include <cstdint>
#include <string_view>

namespace varnock {

// SipHash with one round a word and three to finish: a keyed hash whose collisions cannot be found without the key.
//
//     const SipHash::Key& key = SipHash::RunKey();
//     const std::uint64_t hash = SipHash(key.first, key.second).Of(name);
class SipHash {
public:
    struct Key {
        std::uint64_t first, second;
    };

    // Drawn from the system once a run, not from the seeded source of the rules: a file or an answer must not know
    // it. What it keys may change where a thing is looked for, never what is read or written.
    static const Key& RunKey();
    static std::uint64_t SystemRandom();

    SipHash(std::uint64_t first, std::uint64_t second);

    // Once for each SipHash.
    std::uint64_t Of(std::string_view text);

private:
    void Add(std::uint64_t word);
    void Round();

    std::uint64_t v0, v1, v2, v3;
};

}  // namespace varnock
