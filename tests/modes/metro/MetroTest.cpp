/*
 * Tests the metro mode: progress along lines of levels, its tables, the weekly event with its
 * tickets, the layout of the train and the map. MetroSystem holds the place in the ride and the
 * configuration, while MetroEvent decides when the event runs and what a restart costs; both see
 * the same progress, so a win made through one shows in the other. The fixture stores a place
 * before the systems start and sets the clock to chosen days in January 2025. Two tests at the end
 * play from the menu to check reports and rewards.
 */
#include "engine/base/Content.h"
#include "engine/input/Clipboard.h"
#include "engine/runtime/Scenes.h"
#include "engine/ui/Ui.h"
#include "modes/metro/MetroEvent.h"
#include "modes/metro/MetroMap.h"
#include "modes/metro/MetroSystem.h"
#include "modes/metro/MetroTrain.h"
#include "support/GameTest.h"
#include "support/PlayTest.h"

namespace varnock::modes {
namespace {

using enum MetroEventStates;

// Sunday is the 5th.
class Metro : public GameTest {
protected:
    static MetroSystem& System() { return MetroSystem::Instance(); }
    static void SetClock(int day, int hour, int minute = 0)
    {
        WallClock::Instance().Set(DateTime::From(2025, 1, day, hour, minute));
    }
    // Line and level count from 0. They are stored first because the systems pick up the place
    // when they start.
    void StartAt(int line, int level)
    {
        platform::Preferences::SetInt("MetroSystem_CurrentLineIndex", line);
        platform::Preferences::SetInt("MetroSystem_CurrentLevelIndex", level);
        StartSystems();
    }

    MetroEvent event;
};

TEST_F(Metro, AWinLeadsToTheNextLineAndIsRemembered)
{
    StartAt(2, 4);
    EXPECT_EQ(System().TotalLevels(), 60);
    EXPECT_EQ(System().CurrentGlobalLevelIndex(), 14);
    System().ProgressToNextLevel();
    EXPECT_TRUE(event.AnimateProgress.Get());
    QuitAndRelaunch();
    StartSystems();
    EXPECT_EQ(System().GetMetroLevelConfig()->Name, "4-1");
}

TEST_F(Metro, APlaceBeyondTheLinesIsTheLastWhoseWinCompletesTheChallenge)
{
    // No such place exists, so it is held to the last level, global index 59. Winning there leaves
    // the index where it is and makes the final reward due, with no step forward to animate.
    StartAt(20, 9);
    EXPECT_TRUE(System().GetLevelConfig()->isBossLevel);
    System().ProgressToNextLevel();
    EXPECT_EQ(System().CurrentGlobalLevelIndex(), 59);
    EXPECT_TRUE(event.IsFinalRewardDue());
    EXPECT_FALSE(event.AnimateProgress.Get());
}

TEST_F(Metro, ItsTableTunesOnlyItsOwnEnemiesAndSurvivesABadText)
{
    StartSystems();
    // A line without levels makes the text unusable, and the lines already loaded must stay as
    // they were.
    System().LoadRemoteConfig(R"({"Lines":[{"Levels":[]}]})");
    EXPECT_TRUE(TakeError("Failed to load Metro config"));
    EXPECT_EQ(System().GetLineConfig(7)->textColor, Color::Hex(0x626262));

    System().LoadRemoteConfig(
        R"({"enemyDifficultyList":[{"Type":"EnemyBoss1","Difficulty":[{"Level":4,"Health":5},{"Level":1,"Health":7}]}],
                                  "lines":[{"Color":"","Levels":[{"Wagons":[{"Enemies":[{"Enemy":"EnemyUzi"}]}]}]}]})");
    // The steps were given as level 4, then level 1. They are put in order of level, so the first
    // one carries 7.
    EXPECT_EQ(System().enemyConfigs.front().difficultyStep.front().baseHealth, 7);
    // The shared enemy table must not change with it, or other modes would meet the metro's
    // tuning.
    EXPECT_NE(combat::EnemyKinds::Instance().enemyConfigs.front().difficultyStep.front().baseHealth, 7);
    EXPECT_EQ(System().GetLineConfig()->color, White);
    EXPECT_EQ(System().GetMetroLevelConfig(0, 1), nullptr);
}

TEST_F(Metro, ADesignerCopiesTheLinesOutAndPastesAnEditedCopyBack)
{
    StartSystems();
    System().ConfigToClipboard();
    const std::string copied = input::Clipboard::GetText();
    // Emptying the lines first makes sure that the paste really brings them back, and writing the
    // result again must give the very same text.
    System().config.lines.clear();
    System().FromClipboard();
    EXPECT_EQ(json::Write(System().config), copied);
    EXPECT_EQ(System().TotalLevels(), 60);

    // Noted before the paste, whose text asks for 7. Pasting takes over the lines but leaves the
    // enemies alone, unlike loading a remote table.
    const int health = System().enemyConfigs.front().difficultyStep.front().baseHealth;
    input::Clipboard::SetText(
        R"({"enemyDifficultyList":[{"Type":"EnemyBoss1","Difficulty":[{"Level":1,"Health":7}]}],)"
        R"("lines":[{"Name":"Test","Levels":[{"Name":"T-1","Wagons":[{"Enemies":[{"Enemy":"EnemyUzi"}]}]}]}]})");
    System().FromClipboard();
    EXPECT_EQ(System().TotalLevels(), 1);
    EXPECT_EQ(System().GetLineConfig(0)->Name, "Test");
    EXPECT_EQ(System().enemyConfigs.front().difficultyStep.front().baseHealth, health) << "the enemies stay as tuned";

    // Text that holds no configuration, JSON null included, leaves the last good paste of one
    // level in force.
    for (const char* pasted : {"", "not a configuration", "null"}) {
        input::Clipboard::SetText(pasted);
        System().FromClipboard();
        EXPECT_EQ(System().TotalLevels(), 1) << pasted;
    }
}

TEST_F(Metro, TheWeeklyFormWaitsRunsAndWipesTheRide)
{
    SetRemote(R"({"METRO_EVENT_PERMANENT": false})");
    StartAt(0, 0);
    struct Visit {
        int day, hour, minute;
        MetroEventStates state;
        int occurrence, ride;
        const char* timer;
    };
    // The event opens on Monday the 6th at 12:00 and closes as Thursday the 9th begins: from
    // Sunday 00:30 that is 35:30 to wait, and from Monday 12:01 it is 59:59 to the end. The second
    // run ends on the 16th in the same way. After that the state is None, even on the Monday of
    // the 20th, where the first week showed Waiting.
    for (const Visit v : {Visit{5, 0, 30, Waiting, 0, 0, "35:30:00"},
                          {6, 10, 0, Waiting, 0, 0, "02:00:00"},
                          {6, 12, 1, Live, 1, 0, "59:59:00"},
                          {8, 23, 59, Live, 1, 1, "00:01:00"},
                          {14, 12, 0, Live, 2, 0, "36:00:00"},
                          {16, 0, 1, None, 2, 0, "00:00:00"},
                          {20, 10, 0, None, 2, 0, "00:00:00"}}) {
        SetClock(v.day, v.hour, v.minute);
        event.UpdateEventState();
        EXPECT_EQ(std::tuple(event.State(), event.Occurrence.Get(), System().CurrentGlobalLevelIndex()),
                  std::tuple(v.state, v.occurrence, v.ride))
            << v.day << " at " << v.hour;
        EXPECT_EQ(event.GetTimerString(event.RemainingSeconds()), v.timer);
        // A win on each live visit gives the next one something to keep or wipe. The ride is still
        // at 1 on the 8th, within the same run, but starts from 0 on the 14th with the new
        // occurrence and is back at 0 once that run is over.
        if (v.state == Live)
            System().ProgressToNextLevel();
    }
}

TEST_F(Metro, TicketsComeBackFromTheFirstOneSpent)
{
    SetClock(8, 0);
    event.SpendTicket();
    SetClock(8, 3);
    event.SpendTicket();
    event.SpendTicket();
    event.RefillTickets();
    // A ticket takes 4 hours, counted from the first one spent at 0:00, so at 3:00 one hour is
    // left. The two spent later do not push that back.
    EXPECT_EQ(event.GetTimerString(event.SecondsToNextTicket()), "01:00:00");
    SetClock(8, 9);
    // By 9:00 two tickets have returned, for 4:00 and 8:00, and the wait for the third starts
    // afresh with the full 4 hours. However long the absence, the count stops at 3.
    event.RefillTickets();
    EXPECT_EQ(event.Tickets.Get(), 2);
    EXPECT_EQ(event.GetTimerString(event.SecondsToNextTicket()), "04:00:00");
    SetClock(20, 0);
    event.RefillTickets();
    EXPECT_EQ(event.Tickets.Get(), 3);
}

TEST_F(Metro, GivingUpCostsTheLineOrTheWholeRide)
{
    StartAt(2, 3);
    for (const auto& [type, level] : {std::pair{"ResetLine", 10}, {"nonsense", 0}}) {
        event.config.restartType = type;
        event.RestartRide();
        EXPECT_EQ(System().CurrentGlobalLevelIndex(), level);
    }
}

TEST_F(Metro, StepsAreDrawnFromTheLayoutsThatFitTheirPlace)
{
    const auto layout = [](int slots, bool first, bool last) {
        return MetroWagonStep{
            .usableAsFirstStep = first, .usableAsLastStep = last, .enemies = std::vector<MetroWagonStepEnemy>(slots)};
    };
    // Each pool has one layout that suits its place: three slots for the first step and three for
    // the last. Four enemies therefore split into 3 and 1. The tempting layout with five slots may
    // not come last, so it must never be drawn.
    const MetroLevelDescriptor train{.stepPools = {{layout(2, false, true), layout(3, true, false)},
                                                   {layout(5, true, false), layout(3, false, true)}}};
    // The layouts are drawn by chance, so one lucky draw would prove little.
    for (int i = 0; i < 20; ++i) {
        const auto draws = train.DrawSteps({.Enemies = std::vector<MetroLevelWagonEnemyConfig>(4)}, true, true);
        ASSERT_EQ(Count(draws), 2);
        EXPECT_EQ(draws[0].enemyCount, 3);
        EXPECT_EQ(draws[1].enemyCount, 1);
        // The draw points into the train's own pools, which therefore have to outlive it.
        EXPECT_EQ(draws[1].layout, &train.stepPools[1][1]);
    }
}

TEST_F(Metro, TheTrainHasRoomForEveryLevel)
{
    StartSystems();
    const auto& train = Content::Get<MetroLevelDescriptor>("tables/metro_train.json");
    for (const MetroLineConfig& line : System().config.lines)
        for (const MetroLevelConfig& level : line.Levels) {
            EXPECT_LE(level.Wagons.size(), train.wagons.size());
            int placed = 0;
            // Drawn enemies are counted against those asked for, since a train with too few slots
            // would lose some of them without any other sign.
            for (const auto& draw : train.DrawSteps(level.Wagons.front(), true, true))
                placed += draw.enemyCount;
            EXPECT_EQ(placed, Count(level.Wagons.front().Enemies)) << level.Name;
        }
}

TEST_F(Metro, TheMapStartsAtTheCurrentStopAndARestartScrollsBackWithoutTheSecondPause)
{
    StartAt(1, 2);
    ASSERT_EQ(System().CurrentGlobalLevelIndex(), 7);
    Object& canvas = ui::MakeCanvas(Scenes::Persistent().AddChild("Canvas")).GetObject();
    MetroMap& map = MetroMap::Create(canvas);
    map.InitLevels();
    Step();
    Object& grid = *canvas.Find("stops")->Find("grid");
    // Held by reference, so that each later look at the padding sees where the map has scrolled to
    // by then.
    const auto& cells = std::get<ui::Cells>(ui::Rect::Of(grid).GetLayout());
    const auto scrolled = [&cells] { return cells.padding.left; };
    EXPECT_EQ(scrolled(), -7 * Truncate(cells.cell.x));
    for (int stop = 0; stop < 9; ++stop)
        EXPECT_EQ(static_cast<bool>(grid.Child(stop).Find("inner")), stop == 7) << stop;
    EXPECT_EQ(map.suitcaseText->GetText(), "7");

    std::vector<std::string> calls;
    const auto animate = [&](int from, int to) {
        calls.clear();
        map.AnimateProgress(from, to, [&] { calls.push_back("start"); }, [&] { calls.push_back("end"); });
    };
    // Going back, the map first stands still: after 0.9 seconds it has neither called nor moved.
    // By 1.6 seconds both calls have come and the scroll has reached 0.
    animate(7, 0);
    Pass(0.9);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(scrolled(), -7 * Truncate(cells.cell.x));
    Pass(0.7);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(scrolled(), 0);

    // The way forward names its own starting stop, whatever the map showed last. It starts within
    // the same 1.6 seconds but ends only after the further pause, at the latest by 2.6.
    animate(6, 7);
    Pass(1.6);
    EXPECT_EQ(calls, std::vector<std::string>{"start"}) << "a step forward waits a second more";
    Pass(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(scrolled(), -7 * Truncate(cells.cell.x));
}

using MetroAtTheMenu = PlayTest;

// A ride to show at the menu's load opens the page, which is reported after the event's availability and before the
// level's.
TEST_F(MetroAtTheMenu, IsReportedAvailableBeforeItsPageOpens)
{
    Play({"include steps/metro-rider", "seed MetroEvent_HasSeenTutorial 1", "seed MetroEvent_AnimateProgress 1"});
    driver.Launch();
    // One step after the launch is enough to have the tracker to listen to, and early enough to
    // catch the three reports in their order.
    driver.Step();
    std::vector<std::string> events;
    sdk::AnalyticsEventTracker::Instance().eventTracked.Connect(*this, [&](const sdk::AnalyticsEvent& event) {
        if (event.eventName.starts_with("MetroEvent:"))
            events.push_back(event.eventName);
    });
    Play({"until UI_MetroEvent"});
    EXPECT_THAT(events, testing::ElementsAre("MetroEvent:Available", "MetroEvent:Opened:Occurrence_0:OpenedCount_1",
                                             "MetroEvent:LevelAvailable:Occurrence_0"));
}

// The ride's grand prize, doubled or not, can still be multiplied in its suitcase, like a line's.
TEST_F(MetroAtTheMenu, OffersTheGrandPrizesSuitcaseForAVideo)
{
    Play({"include steps/metro-rider", "seed MetroEvent_HasSeenTutorial 1", "seed MetroEvent_ChallengeComplete 1"});
    driver.Launch();
    // The steps are the check here: claiming the prize has to lead to the suitcase panel with its
    // video button on offer.
    Play({"tap MetroRewardPanel/claimButton", "until UI_SuitcaseOpening_Panel/rvClaimButton 10"});
}

}  // namespace
}  // namespace varnock::modes
