/*
 * Runs the board of daily missions from its first draw through progress, claims and skips to the
 * chest that ends a tier. The state comes from saved preferences, which are written before the
 * systems start and read back afterwards as text. Later tests press the real buttons, because a
 * claim on the screen takes time to leave and must not pay twice or block the board meanwhile.
 */
#include "combat/loadout/AgentSystem.h"
#include "core/ui/CurrencyView.h"
#include "core/ui/PanelManager.h"
#include "engine/input/Input.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Scenes.h"
#include "engine/ui/Canvas.h"
#include "meta/missions/MissionScreens.h"
#include "support/GameTest.h"

namespace varnock::meta {
namespace {

using testing::Contains;
using testing::ElementsAre;

class Missions : public GameTest {
protected:
    static InfiniteMissions_Manager& Manager() { return InfiniteMissions_Manager::Instance(); }
    // A reference to the live board, so a test that compares with an earlier state has to copy it
    // first.
    static const std::vector<MissionRef>& Slots() { return Manager().Board().Missions(); }

    // Takes the saved board as text; an empty one means that nothing has been drawn yet.
    void StartWith(std::string_view board)
    {
        SetRemote(R"({"MISSIONS_ENABLED": true})");
        Seed("InfiniteMissions_SavedMissions", board);
        StartSystems();
        core::PanelManager::Place<core::CurrencyView>(ui::MakeCanvas(Scenes::Persistent().AddChild("Canvas")));
    }
};

TEST_F(Missions, TheFirstBoardWaitsForItsLevelAndTheNextDayDrawsOthers)
{
    StartWith("");
    // Level 1 draws nothing, level 2 draws the board.
    Manager().OnLevelStarted(1);
    EXPECT_TRUE(Slots().empty());
    Manager().OnLevelStarted(2);
    EXPECT_THAT(designEvents, Contains("Missions:Available=0"));
    std::vector<MissionDifficulty> difficulties;
    std::vector<std::string> before;
    for (const MissionRef& mission : Slots()) {
        difficulties.push_back(mission->data->difficulty);
        before.push_back(mission->missionID);
    }
    using enum MissionDifficulty;
    EXPECT_THAT(difficulties, ElementsAre(Easy, Easy, Hard, Special));

    WallClock::Instance().Set(DateTime::From(2025, 1, 9));
    // A little over a second, for the running board to notice the new day.
    Pass(1.1);
    for (const MissionRef& mission : Slots())
        EXPECT_THAT(before, testing::Not(Contains(mission->missionID)));
    // Each agent's boss mission is looked up by an ID made by the agent, so an agent without a
    // matching mission would show here.
    for (const combat::AgentModel& agent : combat::AgentSystem::Instance().agentModels)
        EXPECT_TRUE(InfiniteMissions_MissionData::Find(agent.KillBossMissionID())) << agent.name;
}

TEST_F(Missions, DamagedEntriesAndAThinPoolCostOnlyThemselves)
{
    // A pool of one mission cannot fill a board, which gives the second error below.
    SetRemote(R"({"MISSIONS_CONFIG": "{\"AllMissions\":[{\"MissionID\":\"Headshots\",\"Goal\":1}]}"})");
    // Four entries are bad: an unknown mission, a goal of 0, a goal that is no number and an empty
    // one. The other three must stay, in their order.
    StartWith("Headshots:10:400:3,Nothing:1.0:1:0,KillEnemies:0.0:1:0,KillEnemies:x.0:1:0,,UnlockAgent:1.0:100:0,"
              "UpgradeAgents:5.0:50:0");
    EXPECT_TRUE(TakeError("The saved mission"));
    EXPECT_TRUE(TakeError("too few missions"));
    combat::AgentSystem::Instance().BuyAgent(1);
    combat::AgentSystem::Instance().Upgrade(1);
    // The saved goal of 10 outlives the configured 1 and is written back as 10.0. Buying and
    // upgrading have each moved their own mission from 0 to 1.
    EXPECT_EQ(Saved("InfiniteMissions_SavedMissions"),
              "Headshots:10.0:400:3,UnlockAgent:1.0:100:1,UpgradeAgents:5.0:50:1");
}

TEST_F(Missions, AClaimPaysOnceAndItsReplacementYieldsToANewDay)
{
    // Progress 1 of 1, so the mission can be claimed at once.
    StartWith("Headshots:1.0:400:1");
    Manager().ShowPanel();
    // Held by its own reference, because the board lets go of it when it is replaced.
    const MissionRef claimed = Slots()[0];
    Manager().OnMissionRewardClaimed(claimed);
    Manager().UpdateMissionProgress("Headshots");
    // The report has rebuilt the rows, and the claimed one, still on the screen, offers no second claim.
    const auto row = Scenes::First<UI_InfiniteMissions_Panel>()->GetMissionUI(claimed);
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->claimButton->GetObject().IsActiveSelf());
    Manager().OnMissionSkipped(claimed);
    // Claimed, reported again and skipped, it has still paid its 400 once.
    EXPECT_EQ(core::Wallet::Instance().money, 400);
    EXPECT_FALSE(Saved("InfiniteMissions_SavedMissions").starts_with("Headshots"));

    Manager().OnMissionsRenewed();
    const std::vector<MissionRef> drawn = Slots();
    // Long enough for a replacement still under way from the skip to arrive; it must not change
    // the board just drawn.
    Pass(2);
    EXPECT_EQ(Slots(), drawn);
}

TEST_F(Missions, ATierThatWasLeftPastItsEndStillOpensItsChestOnce)
{
    // Both are set before the start: a full tier, and an index past the last one.
    platform::Preferences::SetInt("InfiniteMissions_CurrentTierProgress", 6);
    platform::Preferences::SetInt("InfiniteMissions_CurrentTierIndex", 7);
    StartWith("Headshots:1.0:400:0");
    Manager().ShowPanel();
    Pass(1);
    // Raising the click directly reaches the button even when a touch no longer would, so the
    // second press tests the claim itself.
    for (int press = 0; press < 2; ++press)
        Scenes::First<RewardPopup>()->GetObject().Find("claimButton")->Get<ui::Button>()->onClick.Raise();
    Pass(2);
    EXPECT_EQ(core::Wallet::Instance().diamond, 40);
    EXPECT_EQ(platform::Preferences::GetInt("InfiniteMissions_CurrentTierProgress"), 0);
}

// From the claim on, the chest's pop-up lets every touch through to the board beneath, at any moment of its exit; the
// board closed meanwhile opens again with the chest gone and paid once.
TEST_F(Missions, AClaimedChestLeavesTheBoardItsTouchesAtOnce)
{
    Application::Instance().SetScreenSize(ui::referenceSize);
    platform::Preferences::SetInt("InfiniteMissions_CurrentTierProgress", 6);
    StartWith("Headshots:1.0:400:0");
    // Press and release get a step each, so that the interface sees both.
    const auto tap = [this](Vec2 point) {
        input::Input::Instance().Press(point);
        Step();
        input::Input::Instance().Release();
        Step();
    };
    const auto middle = [](const Ref<ui::Button>& button) { return button->GetRect().ScreenArea().Centre(); };
    auto& canvases = ui::Canvases::Instance();
    // From the instant of the claim to late in the exit; each round starts with a chest that is
    // due again.
    for (const float moment : {0.f, 0.15f, 0.3f, 0.45f, 0.55f}) {
        Manager().ShowPanel();
        Pass(1);
        const Ref<UI_InfiniteMissions_Panel> panel = Scenes::First<UI_InfiniteMissions_Panel>();
        const Ref<RewardPopup> popup = Scenes::First<RewardPopup>();
        const Ref<ui::Button> claim = popup->GetObject().Find("claimButton")->Get<ui::Button>();
        const Ref<ui::Button> close = panel->GetObject().Find("closeButton")->Get<ui::Button>();
        // Before the claim the pop-up takes the touches: its own button answers and the close
        // button beneath cannot be reached.
        ASSERT_EQ(canvases.ControlAt(middle(claim)), claim.Get()) << moment;
        ASSERT_NE(canvases.ControlAt(middle(close)), close.Get()) << moment;
        tap(middle(claim));
        // The progress is cleared by the tap itself, not at the end of the exit, so closing the
        // board early cannot bring the chest back.
        EXPECT_EQ(platform::Preferences::GetInt("InfiniteMissions_CurrentTierProgress"), 0) << moment;
        Pass(moment);
        EXPECT_NE(canvases.ControlAt(middle(claim)), claim.Get()) << moment << " s into the exit";
        tap(middle(close));
        EXPECT_FALSE(panel->IsOpen()) << moment << " s into the exit";
        Pass(1);
        Manager().ShowPanel();
        Pass(1);
        EXPECT_FALSE(popup->GetObject().IsActiveSelf()) << moment;
        panel->Close();
        Pass(1);
        // Makes the next chest due for the next moment in the list.
        platform::Preferences::SetInt("InfiniteMissions_CurrentTierProgress", 6);
    }
}

}  // namespace
}  // namespace varnock::meta
