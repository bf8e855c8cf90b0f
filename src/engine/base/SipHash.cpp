/*
 * Hashes text under a 128-bit key by mixing it, eight bytes at a time, into four words of state.
 * Of feeds in the whole words, then one closing word, and folds the state into the result.
 */
#include "engine/base/SipHash.h"

#include <bit>
#include <cstring>
#include <random>

namespace varnock {

const SipHash::Key& SipHash::RunKey()
{
    // Made on the first call and kept, so hashes taken under it agree for the rest of the run.
    static const Key key{SystemRandom(), SystemRandom()};
    return key;
}

std::uint64_t SipHash::SystemRandom()
{
    std::random_device device;
    return (std::uint64_t(device()) << 32) ^ device();
}

SipHash::SipHash(std::uint64_t first, std::uint64_t second)
    : v0(first ^ 0x736f6d6570736575),
      v1(second ^ 0x646f72616e646f6d),
      v2(first ^ 0x6c7967656e657261),
      v3(second ^ 0x7465646279746573)
{}

std::uint64_t SipHash::Of(std::string_view text)
{
    const std::size_t whole = text.size() / 8 * 8;
    for (std::size_t at = 0; at < whole; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        Add(word);
    }
    // The closing word has the length modulo 256 in its top byte and the leftover bytes below: 11
    // bytes give one whole word, then three bytes under an 11.
    std::uint64_t last = std::uint64_t(text.size()) << 56;
    for (std::size_t at = whole; at < text.size(); ++at)
        last |= std::uint64_t(static_cast<unsigned char>(text[at])) << (8 * (at - whole));
    Add(last);
    v2 ^= 0xff;
    Round();
    Round();
    Round();
    return v0 ^ v1 ^ v2 ^ v3;
}

void SipHash::Add(std::uint64_t word)
{
    v3 ^= word;
    Round();
    v0 ^= word;
}

void SipHash::Round()
{
    v0 += v1;
    v1 = std::rotl(v1, 13);
    v1 ^= v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = std::rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = std::rotl(v1, 17);
    v1 ^= v2;
    v2 = std::rotl(v2, 32);
}

}  // namespace varnock
