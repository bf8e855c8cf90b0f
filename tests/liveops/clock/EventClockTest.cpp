/*
 * Runs one table of remaining times through three formatters, so that each row shows how the same
 * span reads in compact form, in words and in two parts.
 */
#include "liveops/clock/EventClock.h"

#include "support/EngineTest.h"

namespace varnock::liveops {

using EventClock = EngineTest;

TEST_F(EventClock, RemainingTimesReadInAllThreeForms)
{
    // The dimension caps the parts of the compact form, which skips units that are zero: 5h 0m 10s
    // with 2 reads " 5h 10s", leading space included, while the other two forms keep the 0
    // minutes.
    struct Case {
        int days, hours, minutes, seconds, dimension;
        const char *compact, *words, *twoParts;
    };
    for (const Case& c :
         {Case{1, 2, 3, 4, 2, "1d 2h", "1 day 2 hours", "1d 2h"},
          Case{1, 1, 3, 4, 3, "1d 1h 3m", "1 day 1 hour", "1d 1h"},
          Case{2, 0, 0, 0, 3, "2d", "2 days 0 hours", "2d 0h"},
          Case{0, 5, 0, 10, 2, " 5h 10s", "5 hours 0 minutes", "5h 0m"},
          Case{0, 0, 3, 1, 2, " 3m 1s", "3 minutes 1 second", "3m 1s"},
          Case{0, 0, 3, 10, 1, " 3m", "3 minutes 10 seconds", "3m 10s"}, Case{0, 0, 0, 0, 2, "", "0 seconds", "0m 0s"},
          Case{0, 0, 0, -5, 2, "", "-5 seconds", "0m -5s"}}) {
        const auto span = TimeSpan::FromSeconds(((c.days * 24 + c.hours) * 60 + c.minutes) * 60 + c.seconds);
        EXPECT_EQ(TimeHelper::FormatShortTime(span, c.dimension), c.compact);
        EXPECT_EQ(TimeHelper::FormatTime(span), c.words);
        EXPECT_EQ(TimeSpanFunctions::GetTimeText(span), c.twoParts);
    }
}

}  // namespace varnock::liveops
