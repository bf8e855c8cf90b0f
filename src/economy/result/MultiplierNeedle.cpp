/*
 * Moves a needle back and forth over a row of multipliers and tells which one it points at.
 * MultiplierScale maps a position from 0 to 1 to a label and that label to its multiplier.
 * MultiplierNeedle reads its pace from the remote configuration once, when it is made, and Advance
 * then moves it frame by frame in one of two modes. Both modes use TurnRound to swap the ends.
 */
#include "economy/result/MultiplierNeedle.h"

#include "core/remote/DVR.h"
#include "engine/base/Lists.h"
#include "engine/base/Log.h"
#include "engine/tween/Ease.h"

namespace varnock::economy {

namespace {

namespace DVR = core::DVR;

constexpr float turningDistance = 0.01f;
constexpr float slowMultiplierRepeatDuration = 0.1f;

// One factor for each number of paid claims; the last serves for all further ones.
float SpeedFactorAfter(int paidClaims)
{
    const std::string list = DVR::RewardMultiplierProgressive;
    std::vector<float> factors;
    // A piece that is no number becomes 0, which the range check below turns down. One bad piece
    // thus discards the whole list in favour of a factor of 1.
    for (const std::string& piece : Split(list, ','))
        factors.push_back(static_cast<float>(ParseDouble(piece).value_or(0)));
    const json::NumberRange range = DVR::RewardMultiplierProgressive.range;
    if (factors.empty() || !std::ranges::all_of(factors, [&](float factor) { return range.Holds(factor); })) {
        Log::Error("REWARD_MULTIPLIER_PROGRESSIVE is not a list of factors above 0 and up to {}: \"{}\"", range.most,
                   list);
        return 1;
    }
    // With the list "1,1.5,2", no claims give 1, and five claims are held to the last position and
    // give 2.
    return factors[std::clamp(paidClaims, 0, Count(factors) - 1)];
}

double SlowSweepsPerSecond()
{
    const double sweeps = DVR::SlowerRewardMultiplierSpeed;
    // The constructor divides by this value, so 0 must not get through.
    if (sweeps > 0)
        return sweeps;
    Log::Error("SLOWER_REWARD_MULTIPLIER_SPEED is not above 0");
    return 1;
}

}  // namespace

MultiplierScale MultiplierScale::Even()
{
    return {.multipleValues = {2, 3, 5, 3, 2}, .alternativeMultipleValues = {2, 2, 3, 2, 2}, .speed = 4};
}

MultiplierScale MultiplierScale::Uneven()
{
    return {.multipleValues = {2, 3, 4, 6, 4, 3, 2},
            .alternativeMultipleValues = {2, 2, 3, 4, 3, 2, 2},
            .targetRange = {{0, 0.18f},
                            {0.18f, 0.32f},
                            {0.32f, 0.44f},
                            {0.44f, 0.56f},
                            {0.56f, 0.68f},
                            {0.68f, 0.82f},
                            {0.82f, 1.001f}},
            .speed = 3.5f};
}

int MultiplierScale::GetTargetIndex(float value) const
{
    // With five labels, a position of 0.6 becomes 2.4 and rounds to index 2, the middle one.
    if (targetRange.empty())
        return RoundToInt(Clamp01(value) * static_cast<float>(Count(multipleValues) - 1));
    // Only the ends are compared, so the ranges must ascend without gaps. The last end has to lie
    // above 1, as 1.001 does, or a needle at 1 would find no range. In the uneven scale, 0.5 falls
    // into index 3.
    const auto* range = FindIf(targetRange, [&](const auto& each) { return Clamp01(value) < each.end; });
    return static_cast<int>(range - targetRange.data());
}

int MultiplierScale::MultiplierAt(int index) const
{
    return (DVR::RewardMultiplierLowerMultipliers ? alternativeMultipleValues : multipleValues).at(index);
}

// The duration is that of one sweep from end to end: 0.5 sweeps per second with a factor of 2 make
// it one second.
MultiplierNeedle::MultiplierNeedle(float speed)
    : speed(speed),
      speedMultiplier(SpeedFactorAfter(RVUsedAmount.Get())),
      slowMultiplier(DVR::SlowRewardMultiplier),
      slowMultiplierDuration(static_cast<float>(1 / (SlowSweepsPerSecond() * speedMultiplier)))
{}

void MultiplierNeedle::Advance(float seconds)
{
    if (!slowMultiplier) {
        // Each step covers a share of the way that is left, so the needle slows down and might
        // never quite arrive. It turns as soon as it is this close.
        if (std::abs(value - target) <= turningDistance)
            TurnRound();
        else
            value = Lerp(value, target, speed * speedMultiplier * seconds);
        return;
    }
    slowMultiplierTime += seconds;
    value = Lerp(origin, target, Evaluate(Ease::InOutSine, slowMultiplierTime / slowMultiplierDuration));
    if (slowMultiplierTime < slowMultiplierDuration)
        return;
    // The needle rests at the end for a moment before it turns.
    slowMultiplierRepeatTime += seconds;
    if (slowMultiplierRepeatTime >= slowMultiplierRepeatDuration)
        TurnRound();
}

void MultiplierNeedle::TurnRound()
{
    slowMultiplierTime = slowMultiplierRepeatTime = 0;
    // The old target becomes the origin, and the new target is the opposite end: 1 turns into 0
    // and 0 into 1.
    origin = std::exchange(target, 1 - target);
}

}  // namespace varnock::economy
