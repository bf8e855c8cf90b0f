/*
 * Tests the base defense mode: its saved record, its wave table, its perks, and the two support
 * agents who share agents and weapons with the player. Most tests seed a record or a remote table,
 * start the systems and raise level events by hand, as the rest of the game would. Perks are
 * followed through one effect, the player's damage resistance, which must come with a level of
 * this mode and go when it ends. The last test plays through the real screens and watches how they
 * move.
 */
#include "combat/loadout/SkinController.h"
#include "combat/loadout/SkinSystem.h"
#include "combat/player/PlayerValues.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Loadout.h"
#include "core/state/Progress.h"
#include "core/ui/PanelManager.h"
#include "engine/render/ModelRenderer.h"
#include "modes/defense/BaseDefenseSystem.h"
#include "modes/defense/BotAgentController.h"
#include "modes/defense/PerkSelectionPage.h"
#include "modes/defense/SupportOfferController.h"
#include "support/GameTest.h"
#include "support/PlayTest.h"

namespace varnock::modes {
namespace {

class BaseDefense : public GameTest {
protected:
    static BaseDefenseSystem& System() { return BaseDefenseSystem::Instance(); }
    static float Resistance() { return combat::PlayerValues::Instance().damageResistance; }
    // The type is set before the event is raised, because those who react to the creation need to
    // know which mode it is for.
    static void CreateLevel(core::LevelType type)
    {
        core::GlobalBinder::Instance().currentLevelType.Set(type);
        core::GlobalBinder::Instance().levelCreateEvent.Raise(25);
    }
    // Three saved perks of which one is unknown. The unknown one is dropped and the repeated one
    // counts twice, so two remain active.
    static constexpr auto twoPerks =
        R"({"perks":["perk_damage_resistance_boost","gone","perk_damage_resistance_boost"]})";
};

TEST_F(BaseDefense, OpensAtItsMissionWithANewPlayersRecord)
{
    StartSystems();
    for (const auto& [mission, isActive] : {std::pair{24, false}, {25, true}}) {
        core::Progress::Instance().currentMissionIndex.Set(mission);
        EXPECT_EQ(System().IsActive(), isActive);
    }
    System().Save(false);
    // Compares the whole text, so a renamed, moved or added field shows up here. An index of -1
    // means that a support place is empty, and each place still starts with weapons 0 and 1.
    EXPECT_EQ(
        Saved("base_defense_data"),
        R"({"waveIndex":0,"perks":[],"currentChapterIndex":0,"completedChapterCount":0,"baseDefenseAttemptCount":0,)"
        R"("leftAgentIndex":-1,"rightAgentIndex":-1,"leftAgentWeaponList":[0,1],"rightAgentWeaponList":[0,1]})");
}

TEST_F(BaseDefense, RestoredPerksWorkInTheResumedStageAndLeaveNothingBehind)
{
    Seed("base_defense_data", twoPerks);
    StartSystems();
    EXPECT_EQ(Count(System().activePerkList), 2);
    // Restoring fills the list of perks but does not apply them yet; that waits until a level of
    // this mode is created.
    EXPECT_EQ(Resistance(), 0);
    CreateLevel(core::LevelType::BaseDefense);
    const float resumed = Resistance();
    EXPECT_GT(resumed, 0);
    CreateLevel(core::LevelType::BaseDefense);
    EXPECT_EQ(Resistance(), resumed) << "a retry adds nothing";
    core::GlobalBinder::Instance().levelCompletedEvent.Raise();
    EXPECT_EQ(Resistance(), 0);
}

// The perks were loaded but never applied, as the level was of another type. Its completion clears
// the list and must not subtract what was never added, which would leave the resistance below 0.
TEST_F(BaseDefense, RestoredPerksThatNeverRanTakeNothingAway)
{
    Seed("base_defense_data", twoPerks);
    StartSystems();
    CreateLevel(core::LevelType::Default);
    core::GlobalBinder::Instance().levelCompletedEvent.Raise();
    EXPECT_EQ(Resistance(), 0);
    EXPECT_TRUE(System().activePerkList.empty());
}

TEST_F(BaseDefense, PerksFollowEveryNthWaveButTheLast)
{
    StartSystems();
    // A copy, so that changing the period here does not alter the system's own stage.
    ChapterData stage = System().CurrentStage();
    EXPECT_EQ(stage.Wave(30).WaveNumber, 30);
    // Of 30 waves, a period of 1 leaves 29 offers, since nothing follows the last. A period of 10
    // gives two, after the 10th and the 20th. The sign is ignored, and 0 means no offers at all.
    for (const auto& [period, offers] : {std::pair{1, 29}, {10, 2}, {-10, 2}, {0, 0}}) {
        stage.SkillOfferPeriod = period;
        int count = 0;
        for (int wave = 0; wave < stage.WaveCount(); ++wave)
            count += stage.OffersPerksAfter(wave);
        EXPECT_EQ(count, offers) << period;
    }
}

TEST_F(BaseDefense, ATableWithAGapOrARecordWithStrangersGivesWayToTheDefaults)
{
    // The table names wave 2 without wave 1, so it is refused as a whole and the default 30 waves
    // stay. The record is mended field by field instead: the unknown agent leaves an empty place
    // and the short weapon list is filled up to two, while the valid wave index 4 survives.
    SetRemote(
        R"({"BASE_DEFENSE_CONFIG": "{\"BaseDefenseDifficultyList\":[{\"WaveDifficultyList\":[{\"WaveNumber\":2,\"EnemyHealth\":1}]}]}"})");
    Seed("base_defense_data",
         R"({"waveIndex":4,"currentChapterIndex":3,"leftAgentIndex":9,"rightAgentWeaponList":[0]})");
    StartSystems();
    for (const char* error : {"wave 1 is missing", "stage 3 does not exist", "support agent"})
        EXPECT_TRUE(TakeError(error)) << error;
    EXPECT_EQ(System().CurrentChapterWaveCount(), 30);
    EXPECT_EQ(System().currentWaveIndex, 4);
    EXPECT_TRUE(System().left.IsEmpty());
    EXPECT_EQ(Count(System().right.weaponList), 2);
}

// Even weapon indexes are pistols here, and odd ones rifles.
TEST_F(BaseDefense, WhoeverHadTheNewChoiceGetsTheOldOne)
{
    StartSystems();
    auto& system = System();
    auto& carried = core::Loadout::Instance().carriedWeaponIndexList;
    // The rifle stands before the pistol here, and settling puts them in order as 2, 3. The left
    // agent's 2 is also the player's, so it gives way to 0, while its rifle 5 is in nobody's way
    // and stays.
    carried.Assign({3, 2});
    system.left.agentIndex.Set(0);
    system.left.weaponList.Assign({2, 5});
    system.right.agentIndex.Set(2);
    system.SettleTeam();
    EXPECT_TRUE(system.left.IsEmpty()) << "that was the player's own agent";
    EXPECT_EQ(system.left.weaponList.Items(), (std::vector{0, 5}));
    EXPECT_EQ(carried.Items(), (std::vector{2, 3}));

    system.left.agentIndex.Set(2);
    // The second argument is the old choice; the new one is already in the slot. Left has gone
    // from 1 to 2, which right was holding, so right receives the 1.
    system.SwapAgent(system.left.agentIndex, 1);
    EXPECT_EQ(system.right.agentIndex, 1);
    // An empty place that got the player's own agent, or a player left with none, would swap an empty place to them.
    auto& own = core::Loadout::Instance().currentAgentIndex;
    // Here the right place takes the player's agent and had nothing to give in return, so it is
    // emptied again. In the case after it the player is left with none and simply gets the old
    // agent back.
    system.right.agentIndex.Set(own);
    system.SwapAgent(system.right.agentIndex, BaseDefenseSaveData::NoAgent);
    EXPECT_TRUE(system.right.IsEmpty());
    const int ownAgent = own;
    own.Set(BaseDefenseSaveData::NoAgent);
    system.SwapAgent(own, ownAgent);
    EXPECT_EQ(own, ownAgent);
    EXPECT_TRUE(system.right.IsEmpty());

    // Left has exchanged 5 for 3, which the player carried, so the player gets the 5. The
    // unchanged 0 moves nobody's weapon, although right has one too.
    system.left.weaponList.Assign({0, 3});
    system.SwapWeapons(system.left.weaponList, {0, 5});
    EXPECT_EQ(carried.Items(), (std::vector{2, 5}));
    EXPECT_EQ(system.right.weaponList.Items(), (std::vector{0, 1}));
}

TEST_F(BaseDefense, ASupportAgentWearsTheSkinItsPlayerGaveIt)
{
    SetRemote(R"({"ENABLE_SKIN_SYSTEM": true})");
    Seed("skin_data", R"({"equippedSkinData":[{"modelName":"Ryu Tanaka","skinName":"Ryu Tanaka Skin1"}]})");
    Seed("base_defense_data", R"({"leftAgentIndex":1,"rightAgentIndex":2})");
    StartSystems();
    Pass(1);
    const combat::SkinResources* art = combat::SkinSystem::Instance().FindArt("Ryu Tanaka Skin1");
    ASSERT_TRUE(art);

    // Builds a real bot for the slot and reads the paint from its renderer, so the whole way from
    // the saved skin to the model is covered.
    const auto paintOf = [](const SupportSlot& slot) {
        auto& bot = BotAgentController::Create(Scenes::Persistent().AddChild("spawnPoint"), slot);
        return bot.GetObject().GetInChildren<combat::SkinController>()->skinRenderer->GetPaints();
    };
    EXPECT_EQ(paintOf(System().left), art->Paints());
    EXPECT_TRUE(paintOf(System().right).empty()) << "no skin was chosen for this one";
}

using BaseDefenseScreens = PlayTest;

TEST_F(BaseDefenseScreens, EachPerkTakenPopsTheContinueButtonAgainAndAnOfferSlidesInFromItsEdge)
{
    Play({"include steps/two-waves", "include steps/defend-the-base", "fight", "tap PerkSelectionPage/claimButton"});
    Object& page = core::PanelManager::Get<PerkSelectionPage>()->GetObject();
    Object& continueButton = *page.Find("continueButton");
    // Claiming the first perk throws the button to double size at once; half a second after it
    // appears it must have settled at 1. The same is asked for the perk earned by the video.
    EXPECT_EQ(continueButton.LocalScale(), Vec3(2));
    Play({"until PerkSelectionPage/continueButton", "wait 0.5"});
    EXPECT_EQ(continueButton.LocalScale(), Vec3(1));
    Play({"tap PerkSelectionPage/rvButton", "ad finish", "wait 0.1"});
    EXPECT_EQ(continueButton.LocalScale(), Vec3(2)) << "the second perk pops it too";
    Play({"wait 2"});
    EXPECT_EQ(continueButton.LocalScale(), Vec3(1));

    Play({"tap PerkSelectionPage/continueButton", "skip-to GameHudManager", "until SupportOfferView"});
    auto& offer = *core::PanelManager::Get<SupportOfferView>();
    // Hiding and showing again starts the entrance from its beginning. The position is read before
    // another frame runs, so it is the starting point at the edge and not somewhere along the
    // slide.
    offer.Hide();
    offer.Show(SupportOfferController::OfferType::Health, *this, [] {});
    const Ref<Object> panel = offer.GetObject().Find("panel");
    EXPECT_EQ(ui::Rect::Of(*panel).position, Vec2(-300, 700));
}

}  // namespace
}  // namespace varnock::modes
