/*
 * Turns the shot and hit counts of a level into a percentage for each weapon type. Creating a
 * level clears the counts, the guns raise them, and CalculateAccuracy reports them and adds them
 * to the totals, so a second call in the same level would add them twice.
 */
#include "core/analytics/AccuracyCalculator.h"

#include "core/analytics/AnalyticsController.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Progress.h"

namespace varnock::core {

namespace {

void Report(std::string_view weaponType, int hits, int shots)
{
    // Without shots nothing is sent, which also avoids a division by 0. Multiplying first keeps
    // the share in whole numbers: 7 hits of 9 shots give 700 / 9 = 77.
    if (shots > 0)
        AnalyticsController::TrackDesignEventMainProgression(
            fmt::format("InGame:Accuracy:{}:{}", Progress::Instance().currentMissionIndex.Get(), weaponType),
            hits * 100 / shots);
}

}  // namespace

void AccuracyCalculator::Init()
{
    GlobalBinder::Instance().levelCreateEvent.Connect(*this, &AccuracyCalculator::OnLevelCreated);
}

void AccuracyCalculator::CalculateAccuracy()
{
    Report("pistol", pistolHitCount, pistolFireCount);
    Report("sniper", sniperHitCount, sniperFireCount);
    totalFireCount.Add(pistolFireCount + sniperFireCount);
    totalHitCount.Add(pistolHitCount + sniperHitCount);
}

void AccuracyCalculator::OnLevelCreated()
{
    for (auto* counter :
         {&pistolFireCount, &pistolHitCount, &sniperFireCount, &sniperHitCount, &totalFireCount, &totalHitCount})
        counter->Set(0);
}

}  // namespace varnock::core
