#include "combat/flow/UnsettledWin.h"
#include "core/state/Progress.h"
#include "core/state/Wallet.h"
#include "support/GameTest.h"

namespace varnock::combat {
namespace {

using testing::ElementsAreArray;

// A launch that finds a win stored and not settled, with no remote configuration applied yet: the start-up settles
// it before one is.
class StoredWin : public GameTest {
protected:
    void Settle(const std::string& record, int mission = 7)
    {
        Seed("player_data",
             fmt::format(R"({{"currentLevelIndex":{},"completedLevelCount":{}}})", mission, mission + 1));
        Seed("agent_data", R"({"currentAgentIndex":0,"agentOnboarding":false})");
        Seed("currency_data", R"({"money":0,"diamond":0})");
        sdk::AnalyticsEventTracker::Instance().eventTracked.Connect(*this, [this](const sdk::AnalyticsEvent& event) {
            if (event.eventCategory == sdk::EventCategory::resource_event)
                resourceEvents.push_back(fmt::format(
                    "{} {} {} {}", event.Property<std::string>("currency"), event.Property<float>("flow_amount"),
                    event.Property<std::string>("item_type"), event.Property<std::string>("item_id")));
        });
        Seed(UnsettledWin::Key, record);
        StartSystems();
    }

    std::vector<std::string> resourceEvents;
};

constexpr auto levelPay =
    R"("levelPay":{"most":{"LevelBonus":700,"HeadshotBonus":50,"HealthBonus":50,"AccuracyBonus":50,)"
    R"("GemBonus":50},"rewardFactor":1,"harderLevelFactor":1,"paysGemBonus":true})";

TEST_F(StoredWin, IsPaidAsStoredAndReportedAsTheResultScreenWould)
{
    struct Case {
        std::string record;
        int coins, gems;
        std::vector<std::string> events;
        int missionAfter = 8;
    };
    const std::vector<Case> cases{
        {fmt::format(R"({{"missionIndex":7,"completedLevelCount":8,"coins":777,"gems":50,{}}})", levelPay),
         777,
         50,
         {"hard 50 diamond level_reward", "soft 777 coin level_reward", "soft 0 diamond level_reward"}},
        // Stored before its parts were kept: paid as it stands.
        {R"({"missionIndex":7,"completedLevelCount":8,"coins":300,"gems":0})",
         300,
         0,
         {"soft 300 coin level_reward", "soft 0 diamond level_reward"}},
        // The result screen credited and reported the pay; the game died before the menu moved on.
        {R"({"missionIndex":7,"completedLevelCount":8,"coins":0,"gems":0})", 0, 0, {}},
        // A won stage of base defense: the event is the reward lines', the stage's own coins came with its loot.
        {R"({"missionIndex":-1,"completedLevelCount":-1,"coins":4800,"gems":100,)"
         R"("stagePay":{"creditReward":4000,"diamondReward":100,"accuracyReward":10}})",
         4800,
         100,
         {"soft 800 coin base_defense_reward"},
         7},
        {R"({"missionIndex":-1,"completedLevelCount":-1,"coins":4800,"gems":100})", 4800, 100, {}, 7},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.record);
        Settle(each.record);
        EXPECT_EQ(core::Wallet::Instance().money, each.coins);
        EXPECT_EQ(core::Wallet::Instance().diamond, each.gems);
        EXPECT_THAT(resourceEvents, ElementsAreArray(each.events));
        EXPECT_EQ(Saved(UnsettledWin::Key), "");
        EXPECT_EQ(core::Progress::Instance().currentMissionIndex, each.missionAfter);
        KillAndRelaunch();
        resourceEvents.clear();
    }
}

// Edited near the end of int and stored without its parts, the win is paid as it stands; the gems of the chapter's
// last mission come on top, up to the end of int and no further.
TEST_F(StoredWin, PaysAnEditedAmountUpToTheEndOfIntAndNoFurther)
{
    Settle(R"({"missionIndex":11,"completedLevelCount":12,"coins":2147483600,"gems":2147483600,"chapterGems":50})", 11);
    EXPECT_EQ(core::Wallet::Instance().money, 2147483600);
    EXPECT_EQ(core::Wallet::Instance().diamond, std::numeric_limits<int>::max());
    EXPECT_EQ(core::Progress::Instance().currentMissionIndex, 12);
}

}  // namespace
}  // namespace varnock::combat
