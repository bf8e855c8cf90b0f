/*
 * Splits a time span into days, hours, minutes and seconds and joins the translated parts into
 * text. The formats differ in where they start and in whether they keep parts that are 0.
 */
#include "liveops/clock/EventClock.h"

#include "engine/text/Translations.h"

namespace varnock::liveops {

namespace {

struct Part {
    int value;
    std::string_view unit;

    std::string Long() const
    {
        return fmt::format("{} {}", value, Translate(fmt::format("time_{}{}", unit, value == 1 ? "" : "s")));
    }
    std::string Short() const { return fmt::format("{}{}", value, Translate(fmt::format("{}s_short", unit))); }
};

std::array<Part, 4> PartsOf(TimeSpan span)
{
    return {{{span.Days(), "day"}, {span.Hours(), "hour"}, {span.Minutes(), "minute"}, {span.Seconds(), "second"}}};
}

}  // namespace

std::string TimeHelper::FormatTime(TimeSpan timeSpan)
{
    const auto parts = PartsOf(timeSpan);
    // Starts at the first part above 0 and adds the next one even if that is 0, so two hours sharp
    // give "2 hours 0 minutes".
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        if (parts[i].value > 0)
            return parts[i].Long() + " " + parts[i + 1].Long();
    return parts.back().Long();
}

std::string TimeHelper::FormatShortTime(TimeSpan timeSpan, int dimension)
{
    const auto [days, hours, minutes, seconds] = PartsOf(timeSpan);
    std::string text;
    if (days.value > 0) {
        text = days.Short();
        --dimension;
    }
    // A part of 0 fails the first test and uses up nothing: 1 day, 0 hours, 3 minutes and 4
    // seconds with a dimension of 2 give the days and the minutes.
    for (const Part& part : {hours, minutes, seconds})
        if (part.value > 0 && dimension-- > 0)
            text += " " + part.Short();
    return text;
}

std::string TimeSpanFunctions::GetTimeText(TimeSpan remainingTime)
{
    const auto parts = PartsOf(remainingTime);
    const std::size_t first = parts[0].value > 0 ? 0 : parts[1].value > 0 ? 1 : 2;
    return parts[first].Short() + " " + parts[first + 1].Short();
}

}  // namespace varnock::liveops
