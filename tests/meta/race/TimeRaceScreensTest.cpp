/*
 * Plays the game as far as the race's waiting screen and compares the strip's last four racers
 * with its first four, by icon and name.
 */
#include "engine/ui/Graphics.h"
#include "engine/ui/Text.h"
#include "meta/race/TimeRace.h"
#include "meta/race/TimeRaceManager.h"
#include "support/PlayTest.h"

namespace varnock::meta {
namespace {

struct TimeRaceScreens : PlayTest {};

TEST_F(TimeRaceScreens, TheWaitingStripRepeatsItsFirstFourRivalsToLoopWithoutAGap)
{
    Play({"include steps/at-mission-3", "remote HEADSHOT_CHALLENGE_ENABLED true", "skip-to MainMenuPage",
          "tap MainMenuPage/timeRaceButton", "tap UI_TimeRacePanel/continueButton", "expect-text Starts in"});
    const Object& grid = *TimeRaceManager::Instance()->GetObject().Find("waitingPlayersGrid");
    const int names = static_cast<int>(TimeRace::Instance().config.opponentsNames.size());
    // With four names or fewer, the first four racers could not all be different rivals.
    ASSERT_GT(names, 4);
    ASSERT_EQ(grid.ChildCount(), names + 4);
    const auto shown = [&grid](int i) {
        Object& racer = grid.Child(i);
        return std::pair(racer.Find("playerIcon")->Get<ui::Image>()->SpriteName(),
                         racer.GetInChildren<ui::Text>()->GetText());
    };
    // With 10 names, for example, children 10 to 13 must look like children 0 to 3.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(shown(names + i), shown(i)) << i;
}

}  // namespace
}  // namespace varnock::meta
