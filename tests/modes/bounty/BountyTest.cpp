/*
 * Tests the bounty board from the arrival of bounties through winning, claiming and saving to the
 * page that lists them. A bounty is played, completed and then claimed as separate steps;
 * progression gems come with the completion, the bounty's own reward with the claim. The fixture
 * seeds a saved mission before the systems start, because arrivals depend on the mission reached.
 * Time is set on the test clock, and the system then needs a step or some passed seconds to act on
 * it.
 */
#include "core/session/NotificationSystem.h"
#include "core/state/Progress.h"
#include "core/state/Wallet.h"
#include "core/ui/PanelManager.h"
#include "modes/bounty/BountyPage.h"
#include "modes/bounty/BountySystem.h"
#include "platform/Device.h"
#include "support/GameTest.h"

namespace varnock::modes {
namespace {

class Bounty : public GameTest {
protected:
    void StartAtMission(int mission)
    {
        Seed("player_data", fmt::format(R"({{"currentLevelIndex":{}}})", mission));
        StartSystems();
        // A step after the start lets the board receive its first bounty if the mission allows
        // one.
        Step();
    }
    static BountySystem& System() { return BountySystem::Instance(); }
    static core::Bounties& Board() { return core::Bounties::Instance(); }
    static DateTime At(int hour, int minute = 0) { return DateTime::From(2025, 1, 8, hour, minute); }
    // Plays and completes but does not claim, so the bounty stays on the board and can be won
    // again by the next call.
    static void Win(const BountyData& bounty)
    {
        System().PlayBountyLevel(bounty);
        System().BountyLevelCompleted();
    }
};

TEST_F(Bounty, ArriveFromTheUnlockOnAndMakeUpForAnAbsenceUntilTheBoardIsFull)
{
    StartAtMission(29);
    EXPECT_TRUE(Board().availableBounties.empty());
    WallClock::Instance().Set(At(10));
    core::Progress::Instance().currentMissionIndex.Set(30);
    Step();
    EXPECT_EQ(Count(Board().availableBounties), 1);

    // The first bounty came at 10:00. Those of 11:00 and 12:00 are made up for at 12:30, which
    // gives three, and the next is due at 13:00 rather than an hour from now.
    WallClock::Instance().Set(At(12, 30));
    Pass(5);
    EXPECT_EQ(Count(Board().availableBounties), 3);
    EXPECT_EQ(Board().nextBountyGenerateTime.Format("HH:mm"), "13:00") << "the hour keeps its phase";

    // The arrivals of 13:00 and 14:00 fill the five places, so the due time stays at 15:00 however
    // late it gets.
    WallClock::Instance().Set(At(22, 30));
    Pass(9);
    EXPECT_TRUE(System().IsBountiesAtMax());
    EXPECT_EQ(Board().nextBountyGenerateTime.Format("HH:mm"), "15:00") << "a full board stops the clock";

    // Freeing a place starts a new hour from 22:30. Had the clock gone on from the old 15:00, the
    // place would have been filled again at once.
    Win(Board().availableBounties[0]);
    System().ClaimBountyReward(Board().availableBounties[0]);
    Pass(3);
    EXPECT_EQ(Count(Board().availableBounties), 4);
    EXPECT_EQ(Board().nextBountyGenerateTime.Format("HH:mm"), "23:30");
}

TEST_F(Bounty, EachFreePlaceGetsAReminder)
{
    StartAtMission(30);
    Pass(1);
    core::NotificationSystem::Instance().ScheduleAllNotifications();
    std::vector<int> hours;
    // Other systems may schedule reminders too, so only those with the bounty title are counted.
    // One bounty is on the board, which leaves four places, each filled an hour after the one
    // before.
    for (const auto& reminder : platform::Notifications::Scheduled())
        if (reminder.title == "Bounty Mission Available")
            hours.push_back(reminder.fireTime.Hour());
    EXPECT_EQ(hours, (std::vector{11, 12, 13, 14}));
}

TEST_F(Bounty, PaysOnceAndOnlyWhenWon)
{
    StartAtMission(30);
    // A copy, because claiming takes the bounty off the board and the second claim still needs
    // something to present.
    const BountyData bounty = Board().availableBounties[0];
    System().ClaimBountyReward(bounty);
    EXPECT_TRUE(TakeError("uncompleted bounty reward! ID:0"));
    Win(bounty);
    System().ClaimBountyReward(bounty);
    System().ClaimBountyReward(bounty);
    EXPECT_TRUE(TakeError("uncompleted"));

    // A kill gives no chance to save on the way out, so the 900 and the empty board show that the
    // claim itself was written, and paid once.
    KillAndRelaunch();
    StartSystems();
    EXPECT_EQ(core::Wallet::Instance().money, 900);
    EXPECT_TRUE(Board().availableBounties.empty());
}

TEST_F(Bounty, ProgressionsPayTheirOwnGemsAndTheLastRepeats)
{
    SetRemote(
        R"({"BOUNTY_CONFIG": "{\"BountyConfig\":{\"NextBountyDuration\":60,\"Progressions\":[{\"Steps\":1,\"Reward\":10},{\"Steps\":2,\"Reward\":70}]}}"})");
    StartAtMission(30);
    const int before = core::Wallet::Instance().diamond;
    std::vector<int> paid;
    System().onBountyCompleted.Connect(*this,
                                       [&](const auto&, std::optional<int> gems) { paid.push_back(gems.value_or(0)); });
    // One step earns 10, the next two earn 70, and then the last entry repeats every two steps: 10
    // + 70 + 70 = 150. A win that completes no progression carries no amount and is recorded as 0.
    for (int i = 0; i < 5; ++i)
        Win(Board().availableBounties[0]);
    EXPECT_EQ(paid, (std::vector{10, 0, 70, 0, 70}));
    EXPECT_EQ(core::Wallet::Instance().diamond - before, 150);
}

TEST_F(Bounty, ABadTableOrSavedEntryCostsOnlyItself)
{
    SetRemote(
        R"({"BOUNTY_CONFIG": "{\"BountyConfig\":{\"NextBountyDuration\":60,\"Progressions\":[{\"Steps\":1}],\"Bounties\":[{\"BountyIndex\":99}]}}"})");
    // The due time lies in the following day, so no new bounty arrives to change the count. The
    // entry pointing at 500 is dropped, while its neighbour keeps its place and its reward of
    // 1000.
    Seed("bounty_data", R"({"nextBountyGenerateTime":"2025-01-09T00:00:00","currentBountyID":2,
                            "availableBounties":[{"id":0,"configIndex":500},{"id":1,"configIndex":1}]})");
    StartAtMission(30);
    EXPECT_TRUE(TakeError("BOUNTY_CONFIG"));
    EXPECT_TRUE(TakeError("no known target"));
    ASSERT_EQ(Count(Board().availableBounties), 1);
    EXPECT_EQ(System().ConfigOf(Board().availableBounties[0]).reward, 1000);
}

TEST_F(Bounty, EveryTargetHasALevelAndAReward)
{
    StartAtMission(30);
    for (const BountyConfig& config : System().bountyConfigValueList) {
        // Comparing the paths shows that the lookup found this very level and not some substitute.
        EXPECT_EQ(config.Level().levelPath, config.level);
        EXPECT_GT(config.reward, 0) << config.targetName;
    }
}

TEST_F(Bounty, ThePageShowsTheRichestFirstAndAmongEqualsTheNewest)
{
    // Rewards of 900, 2300 and 900, in the order in which they came.
    Seed("bounty_data", R"({"nextBountyGenerateTime":"2025-01-09T00:00:00","currentBountyID":3,
                            "availableBounties":[{"id":0,"configIndex":0},{"id":1,"configIndex":22},
                                                 {"id":2,"configIndex":14}]})");
    StartAtMission(30);
    Object& canvas = ui::MakeCanvas(Scenes::Persistent().AddChild("Canvas")).GetObject();
    BountyPage& page = core::PanelManager::Place<BountyPage>(canvas);
    Step();
    page.Show();
    Step();
    std::vector cards = page.BountyItems;
    // The page's list need not be in the order on screen, so a copy of it is sorted by position
    // among the siblings. The 2300 of id 1 comes first, and of the two at 900 the later id 2
    // stands before id 0.
    std::ranges::sort(cards, {}, [](const Ref<BountyItem>& card) { return card->GetObject().SiblingIndex(); });
    std::vector<int> shown;
    for (const auto& card : cards)
        shown.push_back(card->data.id);
    EXPECT_EQ(shown, (std::vector{1, 2, 0}));
    EXPECT_TRUE(canvas.Find("bountyGenerateButton")->IsActive());

    // The count bounds the loop, so the test ends even if the board never reports itself full.
    for (int i = 0; i < BountySystem::maxBountyCount && !System().IsBountiesAtMax(); ++i)
        System().GenerateNewBounty();
    Step();
    EXPECT_EQ(Count(page.BountyItems), BountySystem::maxBountyCount);
    EXPECT_FALSE(canvas.Find("bountyGenerateButton")->IsActive()) << "a full board offers no more";
}

}  // namespace
}  // namespace varnock::modes
