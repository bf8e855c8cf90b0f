#pragma once

#include "engine/base/DateTime.h"

namespace varnock::meta {

// Counts calendar days from the first launch. Weeks start on that day, whatever day of the week it was.
class DayManager : public Service<DayManager> {
public:
    DayManager();

    DateTime FirstLaunchTime() const { return firstLaunchTime; }  // the midnight before it
    int ElapsedDaysSinceFirstLaunch() const { return (DateTime::Today() - firstLaunchTime).Days(); }
    // All three are 1 on the first day.
    int TotalDays() const { return ElapsedDaysSinceFirstLaunch() + 1; }
    int CurrentWeek() const { return ElapsedDaysSinceFirstLaunch() / DaysPerWeek + 1; }
    int CurrentDay() const { return ElapsedDaysSinceFirstLaunch() % DaysPerWeek + 1; }

    // For developers: moves the first launch a day back.
    void SimulateEndOfDay();

private:
    static constexpr int DaysPerWeek = 7;

    void SetFirstLaunch(DateTime date);

    DateTime firstLaunchTime;
};

}  // namespace varnock::meta
