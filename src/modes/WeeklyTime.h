#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"

namespace varnock::modes {

namespace DateTimeHelpers {

// An English name in its exact case; any other text gives Sunday.
inline Weekday ToDay(std::string_view dateTimeString)
{
    const auto day = ParseEnum<Weekday>(dateTimeString);
    return day && ToName(*day) == dateTimeString ? *day : Weekday::Sunday;
}

// Midnight of the nearest such day after, or before, the date: a full week away when the date is one itself.
inline DateTime NextDay(DateTime date, Weekday day)
{
    return date.Date().AddDays((static_cast<int>(day) - static_cast<int>(date.DayOfWeek()) + 6) % 7 + 1);
}

inline DateTime PreviousDay(DateTime date, Weekday day)
{
    return NextDay(date.AddDays(-8), day);
}

}  // namespace DateTimeHelpers

// An hour of the week, in local time, as the schedules of the remote configuration write it.
struct WeeklyTime {
    std::string startDay = "Monday";
    int startHour = 0;

    Weekday Day() const { return DateTimeHelpers::ToDay(startDay); }
    // On a later day than `now`.
    DateTime Next(DateTime now) const { return DateTimeHelpers::NextDay(now, Day()).AddHours(startHour); }
    // A week before Next, so on its own day it may still be to come.
    DateTime Previous(DateTime now) const { return Next(now).AddDays(-7); }

    void Members(json::Fields& field) { field("startDay", startDay)("startHour", startHour); }
    void Validate() const { json::Require(startHour >= 0 && startHour <= 24, "startHour is no hour of a day"); }
};

}  // namespace varnock::modes
