#pragma once

#include "engine/base/DateTime.h"

namespace varnock::liveops {

// The clock of every timed event. It is the device's own, so changing that moves the events with it.
namespace SystemTimer {
inline DateTime Now()
{
    return DateTime::Now();
}
}  // namespace SystemTimer

// Remaining times as texts in the current language.
namespace TimeHelper {

// "1 day 2 hours", or "45 seconds" when less than a minute is left.
std::string FormatTime(TimeSpan timeSpan);
// "1d 2h 3m": about `dimension` parts, leaving out those that are 0. Every part but the days has a blank before it, and
// a time that has run out gives the empty text.
std::string FormatShortTime(TimeSpan timeSpan, int dimension);

}  // namespace TimeHelper

namespace TimeSpanFunctions {
// Always two parts: "1d 0h", "0m 45s".
std::string GetTimeText(TimeSpan remainingTime);
}  // namespace TimeSpanFunctions

}  // namespace varnock::liveops
