#pragma once

#include "engine/base/Service.h"

#include <atomic>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnock {

// A length of time in ticks of 100 ns. It holds any difference of two dates; longer ones are cut to that.
struct TimeSpan {
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    std::int64_t ticks = 0;

    static TimeSpan FromTicks(double ticks);
    static TimeSpan FromSeconds(double count) { return FromTicks(count * TicksPerSecond); }
    static TimeSpan FromMinutes(double count) { return FromTicks(count * TicksPerMinute); }
    static TimeSpan FromHours(double count) { return FromTicks(count * TicksPerHour); }
    static TimeSpan FromDays(double count) { return FromTicks(count * TicksPerDay); }

    // The parts, as a clock shows them; negative for a negative span.
    int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }

    // The whole span in one unit.
    double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }

    // Runs of d, h, m and s give the parts without a sign, padded to the run's length: "hh:mm:ss".
    std::string Format(std::string_view pattern) const;

    TimeSpan operator+(TimeSpan other) const { return {ticks + other.ticks}; }
    TimeSpan operator-(TimeSpan other) const { return {ticks - other.ticks}; }
    TimeSpan operator-() const { return {-ticks}; }
    auto operator<=>(const TimeSpan&) const = default;
};

enum class Weekday { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

constexpr auto EnumNames(Weekday)
{
    return std::array{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
}

// A reading of the device's local clock, in ticks since the start of year 1. The default is that earliest date;
// arithmetic stops there and at the end of year 9999.
struct DateTime {
    std::int64_t ticks = 0;

    static DateTime Now();
    static DateTime UtcNow() { return Now().ToUtc(); }
    static DateTime Today() { return Now().Date(); }
    static DateTime Max();
    static DateTime From(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Reads ISO 8601 ("2025-01-08T10:00:00.5+01:00"; a blank may stand for the T, the time and the offset may be
    // missing) and "MM/dd/yyyy HH:mm:ss". A text with an offset is converted to local time.
    static std::optional<DateTime> Parse(std::string_view text);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    Weekday DayOfWeek() const { return static_cast<Weekday>((ticks / TimeSpan::TicksPerDay + 1) % 7); }
    TimeSpan TimeOfDay() const { return {ticks % TimeSpan::TicksPerDay}; }
    DateTime Date() const { return {ticks - TimeOfDay().ticks}; }

    DateTime AddDays(double count) const { return *this + TimeSpan::FromDays(count); }
    DateTime AddHours(double count) const { return *this + TimeSpan::FromHours(count); }
    DateTime AddMinutes(double count) const { return *this + TimeSpan::FromMinutes(count); }
    DateTime AddSeconds(double count) const { return *this + TimeSpan::FromSeconds(count); }

    // Between the local clock and UTC. A DateTime does not remember which of the two it reads.
    DateTime ToUtc() const;
    DateTime ToLocal() const;
    // Of a UTC reading.
    TimeSpan SinceUnixEpoch() const { return *this - From(1970, 1, 1); }

    // Runs of y, M, d, H, m, s and f give the parts, and "zzz" the local offset: "yyyy-MM-dd HH:mm:ss.fff".
    std::string Format(std::string_view pattern) const;
    // "01/08/2025 10:00:00"
    std::string ToInvariant() const { return Format("MM/dd/yyyy HH:mm:ss"); }
    // "2025-01-08T10:00:00.5+01:00", as records store it. The earliest date has no offset.
    std::string ToIso() const;
    // One number for a preference: the UTC ticks, with the top bit set.
    std::int64_t ToBinary() const;
    static DateTime FromBinary(std::int64_t binary);

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(DateTime other) const { return {ticks - other.ticks}; }
    auto operator<=>(const DateTime&) const = default;
};

// Where DateTime::Now comes from: the system's clock until it is set, and after that the passing of frames.
class WallClock : public Service<WallClock> {
public:
    DateTime Now() const;
    void Set(DateTime now) { simulated = now.ticks; }
    // Moves a clock that has been set; the system's moves by itself.
    void Advance(TimeSpan span);

private:
    static constexpr std::int64_t NotSet = -1;
    std::atomic<std::int64_t> simulated = NotSet;
};

}  // namespace varnock
