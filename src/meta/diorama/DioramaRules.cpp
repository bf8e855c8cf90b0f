/*
 * Does the arithmetic of steps: it splits level costs, maps points and running step numbers back
 * to steps, and validates what was read from JSON.
 */
#include "meta/diorama/DioramaRules.h"

#include "engine/base/Lists.h"
#include "engine/base/Math.h"
#include "sdk/utility/Utility.h"

namespace varnock::meta {

int DioramaConfiguration::Entry::StepCost(int level, int step) const
{
    const int cost = levelCosts.at(level), steps = levelSteps.at(level);
    // A cost of 100 in 3 steps gives 34, 34 and 33.
    return step < steps - 1 ? CeilToInt(static_cast<float>(cost) / static_cast<float>(steps)) : cost / steps;
}

int DioramaConfiguration::Entry::StepsReached(int level, int buildPoints) const
{
    const int steps = levelSteps.at(level);
    // With those numbers 67 points cover one step and 68 cover two, while the third counts only at
    // the full 100.
    return buildPoints >= levelCosts.at(level) ? steps : std::min(buildPoints / StepCost(level, 0), steps - 1);
}

void DioramaConfiguration::Entry::Members(json::Fields& field)
{
    field("dioramaName", dioramaName)("levelCosts", levelCosts)("levelSteps", levelSteps)("levelRewards", levelRewards);
}

void DioramaConfiguration::Entry::Validate() const
{
    constexpr int mostSteps = 10'000;
    // Must precede the loop, which indexes levelSteps by the levels of levelCosts.
    json::Require(levelSteps.size() >= levelCosts.size(), "a level has no number of steps");
    for (int level = 0; level < Count(levelCosts); ++level)
        json::Require(levelSteps[level] > 0 && levelSteps[level] <= std::min(levelCosts[level], mostSteps),
                      "a level's cost cannot be divided into its steps");
}

int DioramaConfiguration::GetNextLevelStepCost(int totalSteps) const
{
    for (const Entry& entry : dioramas)
        for (int level = 0; level < Count(entry.levelCosts); totalSteps -= entry.levelSteps[level++])
            if (totalSteps < entry.levelSteps[level])
                return entry.StepCost(level, totalSteps);
    return 0;
}

int DioramaConfiguration::PositionOf(std::string_view dioramaName) const
{
    return sdk::FirstIndex(dioramas, [&](const Entry& entry) { return entry.dioramaName == dioramaName; });
}

void DioramaSave::Members(json::Fields& field)
{
    field.NotNegative("currentDiorama", currentDiorama).NotNegative("currentLevel", currentLevel);
    // currentStep may be -1, so Validate checks it instead.
    field.NotNegative("currentLevelBuildPoints", currentLevelBuildPoints)("currentStep", currentStep);
    field.NotNegative("freeDioramaTotalSteps", freeDioramaTotalSteps);
}

void DioramaSave::Validate() const
{
    json::Require(currentStep >= -1, "currentStep is below -1");
}

}  // namespace varnock::meta
