/*
 * Keeps the date of the first launch, from which all the counts are derived.
 */
#include "meta/runtime/DayManager.h"

#include "core/save/Stored.h"

namespace varnock::meta {

namespace Stored = core::Stored;

namespace {

constexpr auto FirstLaunchPrefKey = "DayManager_FirstLaunch_Time";

}  // namespace

DayManager::DayManager()
{
    // Without a stored date today becomes the first day, and is saved at once.
    SetFirstLaunch(Stored::LoadDate(FirstLaunchPrefKey, Stored::DateForm::Ticks).value_or(DateTime::Today()));
    Log::Info("Days since first launch: {}, current week: {}, current day: {}", ElapsedDaysSinceFirstLaunch(),
              CurrentWeek(), CurrentDay());
}

void DayManager::SimulateEndOfDay()
{
    // On day 3 this sets three days before today, which makes it day 4.
    SetFirstLaunch(DateTime::Today().AddDays(-TotalDays()));
    Stored::Flush();
}

void DayManager::SetFirstLaunch(DateTime date)
{
    firstLaunchTime = date;
    Stored::SaveDate(FirstLaunchPrefKey, date, Stored::DateForm::Ticks);
}

}  // namespace varnock::meta
