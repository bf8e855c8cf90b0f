/*
 * Turns the configured numbers of the chest room into ones that can be used, and decides which
 * levels hold a key. Settings are filled from texts or straight from the config, and Repair then
 * brings the weights and the keys into line with the nine chests. The lookups by count of videos
 * or of times out of keys go on with the last entry once a list runs out. The Validate methods
 * reject what no default can mend.
 */
#include "meta/chestroom/ChestRoomRules.h"

#include "engine/base/Lists.h"
#include "engine/base/Math.h"
#include "engine/base/Text.h"

#include <numeric>

namespace varnock::meta {

namespace {

constexpr float defaultProbability = 0.1f;
constexpr float defaultWeight = 20;
constexpr int defaultKeys = 3;

// For {1, 2, 3}, index 1 gives 2 and index 5 gives 3. The index must not be negative.
float EntryOrLast(const std::vector<float>& list, int index, float whenEmpty)
{
    return list.empty() ? whenEmpty : list[std::min(index, Count(list) - 1)];
}

// An unreadable element becomes the fallback instead of being dropped, so the ones after it keep
// their positions.
std::vector<float> ParseFloats(std::string_view text, float fallback)
{
    std::vector<float> numbers;
    for (const std::string& element : Split(text, '_'))
        numbers.push_back(static_cast<float>(ParseDouble(element).value_or(fallback)));
    return numbers;
}

}  // namespace

bool IsKeyLevel(int level, int first, int frequency)
{
    if (level < first)
        return false;
    // Zero is handled apart because a remainder by zero is undefined. With first 4 and frequency 4
    // the levels are 4, 8, 12; with -1 the remainder is 0 for every level from the first on. The
    // wider type keeps the subtraction from overflowing.
    return frequency == 0 ? level == first : (std::int64_t{level} - first) % frequency == 0;
}

void ChestRoomSettings::ParseLists(std::string_view bestPrize, std::string_view weights, std::string_view keys,
                                   std::string_view multipliers)
{
    bestPrizeProbabilities = ParseFloats(bestPrize, defaultProbability);
    regularRewardsProbabilities = ParseFloats(weights, defaultWeight);
    rewardsMultiplierPerRV = ParseFloats(multipliers, 1);
    offeredKeysPerRV.clear();
    for (const std::string& element : Split(keys, '_')) {
        const int count = ParseInt(element).value_or(defaultKeys);
        // "3_5_1" becomes 3, 3, 1 here. That adds up to 7, so Repair then replaces the whole list.
        offeredKeysPerRV.push_back(count >= 1 && count <= defaultKeys ? count : defaultKeys);
    }
}

void ChestRoomSettings::Repair()
{
    // One chest holds the best prize, which has a probability of its own, so eight weights are
    // needed. A list of 20, 10 grows to 20 and seven times 10; a longer one loses its tail.
    if (auto& weights = regularRewardsProbabilities; Count(weights) != chestCount - 1) {
        const float last = weights.empty() ? defaultWeight : weights.back();
        weights.resize(chestCount - 1, last);
        Log::Warning("Regular rewards probabilities should have 8 values, repeat last value if not. "
                     "Defaulting to {}. Result: {}",
                     last, fmt::join(weights, ", "));
    }
    auto& keys = offeredKeysPerRV;
    // An empty list sums to 0 and is caught before the minimum is taken, which needs at least one
    // element. The minimum catches lists such as 10, -1, whose sum is right.
    if (std::accumulate(keys.begin(), keys.end(), std::int64_t{0}) != chestCount || std::ranges::min(keys) < 1) {
        keys.assign(chestCount / defaultKeys, defaultKeys);
        Log::Warning("If no offered keys or sum not equal to 9, fallback to default value. Result: {}",
                     fmt::join(keys, ", "));
    }
}

float ChestRoomSettings::BestPrizeProbability(int videosWatched) const
{
    return EntryOrLast(bestPrizeProbabilities, videosWatched, defaultProbability);
}

float ChestRoomSettings::RewardsMultiplier(int timesOutOfKeys) const
{
    return EntryOrLast(rewardsMultiplierPerRV, timesOutOfKeys, 1);
}

int ChestRoomConfigReward::AmountAfter(int roomsOpened) const
{
    const auto first = static_cast<float>(amount);
    // Growth is linear on the first amount, not compounded: 50 with a multiplier of 0.2 gives 80
    // after three rooms.
    return RoundToInt(multiplier * first * static_cast<float>(roomsOpened) + first);
}

void ChestRoomConfigReward::Members(json::Fields& field)
{
    field("type", type)("amount", amount)("multiplier", multiplier)("weight", weight);
}

void ChestRoomConfigReward::Validate() const
{
    json::Require(amount >= 0 && multiplier >= 0 && weight >= 0, "a reward has a negative number");
}

void ChestRoomConfig::Members(json::Fields& field)
{
    field("startAtLevel", startAtLevel)("keyLevel", keyLevel)("frequency", frequency)("rewards", rewards);
    field("fallbackCurrencyReward", fallbackCurrencyReward);
    field("increasingRewardMultipliers", increasingRewardMultipliers)("keysOffered", keysOffered);
    field("bestPrizeProbabilities", bestPrizeProbabilities);
}

void ChestRoomConfig::Validate() const
{
    // MetaSystem repeats the last reward to fill the regular chests, so there must be one.
    json::Require(!rewards.empty(), "there is no reward");
    for (const float multiplier : increasingRewardMultipliers)
        json::Require(multiplier >= 0, "a multiplier is negative");
}

}  // namespace varnock::meta
