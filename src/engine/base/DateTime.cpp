/*
 * Converts ticks of local time to and from calendar parts, text and a stored number. Parse reads
 * through a Scanner, and both Format methods share FormatRuns. OffsetAt asks the system for the
 * offset at a UTC reading, and OffsetOfLocal builds on it for a local one. DateTime's operator+
 * clamps to the calendar's range, which the Add methods, ToUtc and ToLocal rely on.
 */
#include "engine/base/DateTime.h"

#include "engine/base/Text.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace varnock {

namespace {

namespace chrono = std::chrono;

constexpr std::int64_t LastTick = 3'155'378'975'999'999'999;
constexpr std::int64_t LocalBit = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t TickBits = 0x3FFF'FFFF'FFFF'FFFF;
constexpr int FractionDigits = 7;
constexpr chrono::sys_days FirstDay = chrono::year{1} / 1 / 1;

chrono::year_month_day Civil(DateTime date)
{
    return FirstDay + chrono::days(date.ticks / TimeSpan::TicksPerDay);
}

TimeSpan OffsetAt(DateTime utc)
{
    const std::time_t seconds = utc.SinceUnixEpoch().ticks / TimeSpan::TicksPerSecond;
    std::tm local{};
    // Whole minutes, because that is all that a stored offset can say.
    return localtime_r(&seconds, &local) ? TimeSpan::FromMinutes(static_cast<int>(local.tm_gmtoff / 60)) : TimeSpan{};
}

TimeSpan OffsetOfLocal(DateTime local)
{
    // A local reading looked up as if it were UTC can fall on the wrong side of a clock change, so
    // the lookup is repeated. Where +1 becomes +2 at 01:00 UTC, local 01:30 first gives +2, hence
    // 23:30 UTC, which gives the right +1.
    return OffsetAt(local - OffsetAt(local));
}

// Replaces each run of one letter by what `part` says for it; a run that it does not know stays.
std::string FormatRuns(std::string_view pattern, const std::function<std::optional<std::string>(char, int)>& part)
{
    std::string result;
    while (!pattern.empty()) {
        const auto run = pattern.substr(0, pattern.find_first_not_of(pattern[0]));
        result += part(run[0], static_cast<int>(run.size())).value_or(std::string(run));
        pattern.remove_prefix(run.size());
    }
    return result;
}

std::string Padded(std::int64_t value, int width)
{
    return fmt::format("{:0{}}", std::abs(value), width);
}

// A failure is remembered rather than returned, so a caller reads on and asks Failed once at the
// end. Until then each number stays in range: Number(59) on "75" fails and gives 59.
class Scanner {
public:
    explicit Scanner(std::string_view text) : rest(text) {}

    bool AtEnd() const { return rest.empty(); }
    bool Failed() const { return failed; }

    bool Skip(char letter)
    {
        const bool found = rest.starts_with(letter);
        rest.remove_prefix(found ? 1 : 0);
        return found;
    }

    std::string_view Digits()
    {
        const auto digits = rest.substr(0, rest.find_first_not_of("0123456789"));
        rest.remove_prefix(digits.size());
        failed |= digits.empty();
        return digits;
    }

    int Number(int most)
    {
        const int value = ParseInt(Digits()).value_or(most + 1);
        failed |= value > most;
        return std::min(value, most);
    }

    int NumberAfter(char separator, int most)
    {
        failed |= !Skip(separator);
        return Number(most);
    }

private:
    std::string_view rest;
    bool failed = false;
};

TimeSpan ScanHoursAndMinutes(Scanner& scanner)
{
    // Read in its own statement, as C++ does not fix which operand of + is evaluated first.
    const int hours = scanner.Number(23);
    return TimeSpan::FromMinutes(hours * 60 + scanner.NumberAfter(':', 59));
}

TimeSpan ScanTimeOfDay(Scanner& scanner)
{
    TimeSpan time = ScanHoursAndMinutes(scanner);
    if (scanner.Skip(':'))
        time.ticks += scanner.Number(59) * TimeSpan::TicksPerSecond;
    if (scanner.Skip('.')) {
        std::string fraction(scanner.Digits());
        // Fills up or cuts to seven digits, the last worth one tick: "5" becomes 5000000 ticks,
        // half a second. ParseInt thus gets digits even when none were read.
        fraction.resize(FractionDigits, '0');
        time.ticks += *ParseInt(fraction);
    }
    return time;
}

}  // namespace

TimeSpan TimeSpan::FromTicks(double ticks)
{
    constexpr auto Longest = static_cast<double>(LastTick);
    // NaN and overlong values are dealt with first, because llround gives no usable result for
    // what does not fit its type.
    return {std::isnan(ticks) ? 0 : std::llround(std::clamp(ticks, -Longest, Longest))};
}

std::string TimeSpan::Format(std::string_view pattern) const
{
    return FormatRuns(pattern, [this](char letter, int width) -> std::optional<std::string> {
        switch (letter) {
        case 'd': return Padded(Days(), width);
        case 'h': return Padded(Hours(), width);
        case 'm': return Padded(Minutes(), width);
        case 's': return Padded(Seconds(), width);
        default: return std::nullopt;
        }
    });
}

DateTime DateTime::Now()
{
    return WallClock::Instance().Now();
}

DateTime DateTime::Max()
{
    return {LastTick};
}

DateTime DateTime::From(int year, int month, int day, int hour, int minute, int second)
{
    const auto days = chrono::sys_days(chrono::year(year) / month / day) - FirstDay;
    // A day's ticks are a multiple of 2^14, so whole days up to year 9999 pass through double
    // exactly.
    return DateTime{}.AddDays(days.count()).AddHours(hour).AddMinutes(minute).AddSeconds(second);
}

std::optional<DateTime> DateTime::Parse(std::string_view text)
{
    Scanner scanner(Trim(text));
    int year = scanner.Number(9999), month = 0, day = 0;
    if (scanner.Skip('/')) {
        // A month above 12 must stay invalid for ok() below; chrono keeps months in a byte, where
        // 257 could turn into 1.
        month = std::min(year, 13);
        day = scanner.Number(31);
        year = scanner.NumberAfter('/', 9999);
    } else {
        month = scanner.NumberAfter('-', 12);
        day = scanner.NumberAfter('-', 31);
    }
    // chrono accepts year 0, which lies before tick 0.
    if (year == 0 || !(chrono::year(year) / month / day).ok())
        return std::nullopt;

    DateTime date = From(year, month, day);
    if (scanner.Skip('T') || scanner.Skip(' '))
        date = date + ScanTimeOfDay(scanner);
    // An offset is undone to reach UTC first: 10:00+01:00 is 09:00 UTC, which then becomes local
    // time.
    if (scanner.Skip('Z'))
        date = date.ToLocal();
    else if (scanner.Skip('+'))
        date = (date - ScanHoursAndMinutes(scanner)).ToLocal();
    else if (scanner.Skip('-'))
        date = (date + ScanHoursAndMinutes(scanner)).ToLocal();
    return scanner.AtEnd() && !scanner.Failed() ? std::optional(date) : std::nullopt;
}

int DateTime::Year() const
{
    return static_cast<int>(Civil(*this).year());
}

int DateTime::Month() const
{
    return static_cast<int>(static_cast<unsigned>(Civil(*this).month()));
}

int DateTime::Day() const
{
    return static_cast<int>(static_cast<unsigned>(Civil(*this).day()));
}

DateTime DateTime::ToUtc() const
{
    return *this - OffsetOfLocal(*this);
}

DateTime DateTime::ToLocal() const
{
    return *this + OffsetAt(*this);
}

std::string DateTime::Format(std::string_view pattern) const
{
    return FormatRuns(pattern, [this](char letter, int width) -> std::optional<std::string> {
        switch (letter) {
        case 'y': return Padded(width == 2 ? Year() % 100 : Year(), width);
        case 'M': return Padded(Month(), width);
        case 'd': return Padded(Day(), width);
        case 'H': return Padded(Hour(), width);
        case 'm': return Padded(Minute(), width);
        case 's': return Padded(Second(), width);
        // Padded to seven digits, then cut, not rounded: with "fff", half a second gives "500".
        case 'f': return Padded(ticks % TimeSpan::TicksPerSecond, FractionDigits).substr(0, width);
        case 'z': {
            const TimeSpan offset = OffsetOfLocal(*this);
            return (offset.ticks < 0 ? "-" : "+") + offset.Format("hh:mm");
        }
        default: return std::nullopt;
        }
    });
}

std::string DateTime::ToIso() const
{
    std::string fraction = Format(".fffffff");
    // ".5000000" shrinks to ".5". Without a fraction nothing is found, npos + 1 is 0 and the whole
    // string goes.
    fraction.erase(fraction.find_last_not_of(".0") + 1);
    // With an offset such as +01:00 the earliest date would be clamped on its way to UTC in Parse
    // and come back later than it was.
    return Format("yyyy-MM-ddTHH:mm:ss") + fraction + (ticks == 0 ? "" : Format("zzz"));
}

std::int64_t DateTime::ToBinary() const
{
    return ToUtc().ticks | LocalBit;
}

DateTime DateTime::FromBinary(std::int64_t binary)
{
    // Whatever number was stored, the mask and the limit keep the date in range. Without the top
    // bit the ticks are taken as they stand.
    const DateTime date{std::min(binary & TickBits, LastTick)};
    return binary & LocalBit ? date.ToLocal() : date;
}

DateTime DateTime::operator+(TimeSpan span) const
{
    // Clamping the span rather than the sum avoids overflow: Max().AddDays(1) is Max() again.
    return {ticks + std::clamp(span.ticks, -ticks, LastTick - ticks)};
}

DateTime WallClock::Now() const
{
    // Copied once, so that the test and the result use the same value even if another thread calls
    // Set.
    if (const std::int64_t ticks = simulated; ticks != NotSet)
        return {ticks};
    const auto sinceEpoch = chrono::system_clock::now().time_since_epoch();
    return (DateTime::From(1970, 1, 1) + TimeSpan{chrono::nanoseconds(sinceEpoch).count() / 100}).ToLocal();
}

void WallClock::Advance(TimeSpan span)
{
    if (simulated != NotSet)
        Set(Now() + span);
}

}  // namespace varnock
