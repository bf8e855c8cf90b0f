/*
 * Plays a room of nine prize chests through its public calls, from the keys a save holds to the
 * coins in the wallet. Most tests set the remote configuration and the saved counts first, then
 * start the systems, place the room on a canvas and open it, because both are read on the way in.
 * Relaunching between steps shows what survives a kill: keys left over, keys bought by a video and
 * the multiplier they were bought at. The last test leaves the room and measures, over the
 * chapters' levels, whether the key drone can be hit.
 */
#include "combat/campaign/ChapterConfig.h"
#include "combat/levels/ChapterScene.h"
#include "combat/levels/LevelCheck.h"
#include "combat/loadout/WeaponSystem.h"
#include "core/state/Progress.h"
#include "core/state/Wallet.h"
#include "core/ui/CurrencyView.h"
#include "core/ui/PanelManager.h"
#include "engine/base/Content.h"
#include "engine/physics/Physics.h"
#include "meta/chestroom/ChestRoomKeyDrone.h"
#include "meta/chestroom/KeyViews.h"
#include "meta/chestroom/MetaSystem.h"
#include "meta/chestroom/UIChestRoom.h"
#include "sdk/PelkPlinthProxy.h"
#include "support/GameTest.h"

namespace varnock::meta {
namespace {

using testing::ElementsAre;

// The canvas and the room are set by Enter, so a test has to call it, directly or through
// StartWithKeys, before it touches either, and again after a relaunch.
class ChestRoom : public GameTest {
protected:
    // The doubled braces are fmt's escape, so 3 keys are saved as {"chestRoomKeys":3}. The seed
    // has to come before Enter, which starts the systems that read it.
    void StartWithKeys(int keys)
    {
        Seed("meta_data", fmt::format(R"({{"chestRoomKeys":{}}})", keys));
        Enter();
    }

    // Called alone after a relaunch, it seeds nothing, so the key count is whatever the last run
    // left behind.
    void Enter()
    {
        StartSystems();
        core::Progress::Instance().currentMissionIndex.Set(6);
        canvas = ui::MakeCanvas(Scenes::Persistent().AddChild("Canvas")).GetObject();
        core::PanelManager::Place<core::CurrencyView>(canvas);
        room = UIChestRoom::Create(canvas, MetaSystem::Instance().chestRoomKeys);
        MetaSystem::Instance().InitializeChestRoom(*room);
    }

    // Chests count from 0, and at() throws for an index the room doesn't have.
    void Open(int chest)
    {
        room->Chests().at(chest)->Click();
        Pass(0.5);
    }

    // Three keys found open the room and are spent; then a video buys the next ones.
    void SpendThreeKeysAndBuyMore()
    {
        StartWithKeys(3);
        // A failed ASSERT here leaves only this helper, which is why its callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(room->OpenRoom());
        Pass(2);
        for (int chest = 0; chest < 3; ++chest)
            Open(chest), Pass(1);
        room->OnMoreKeysClicked();
    }

    Ref<Object> canvas;
    Ref<UIChestRoom> room;
};

TEST_F(ChestRoom, KeyLevelsAndRepairedSettings)
{
    struct Case {
        int level, frequency;
        bool hasKey;
    };
    // The 7 is the first key level and the frequency is the step from there: at 2, level 8 is one
    // past it and has no key, while 9 is two past it and has one. At 0 only the first of these
    // levels counts, and -1 still gives level 8 a key.
    for (auto c : {Case{6, 1, false}, {7, 0, true}, {8, 0, false}, {8, -1, true}, {8, 2, false}, {9, 2, true}})
        EXPECT_EQ(IsKeyLevel(c.level, 7, c.frequency), c.hasKey) << c.level << " at " << c.frequency;

    ChestRoomSettings settings;
    // The lists are split at underscores and each holds something to mend. In the second, the x
    // comes out as 20 and the list grows to eight entries; in the third, 7 is cut to 3, which
    // leaves 3 + 3 + 2 + 1 = 9 keys, one for each chest.
    settings.ParseLists("0.5_x", "40_x_15", "3_7_2_1", "1_x");
    settings.Repair();
    EXPECT_THAT(settings.regularRewardsProbabilities, ElementsAre(40, 20, 15, 15, 15, 15, 15, 15));
    EXPECT_THAT(settings.offeredKeysPerRV, ElementsAre(3, 3, 2, 1));
    EXPECT_EQ(settings.BestPrizeProbability(5), 0.1f);
    EXPECT_TRUE(settings.Admits(3, 1, false));
    EXPECT_FALSE(settings.Admits(4, 1, false));
    // An empty list, one that adds up to 7 and one with entries of 0 and 9 are each replaced by
    // three times 3.
    for (const std::vector<int>& keys : {std::vector<int>{}, {3, 3, 1}, {0, 9}}) {
        settings.offeredKeysPerRV = keys;
        settings.Repair();
        EXPECT_THAT(settings.offeredKeysPerRV, ElementsAre(3, 3, 3));
    }
}

TEST_F(ChestRoom, PaysGrownAndMultipliedPrizesAndKeepsTheBestForLast)
{
    // The best prize has a probability of 0, so chance cannot bring it early and only the rule for
    // the last chest can give it.
    SetRemote(R"({"CHESTROOM_CONFIG": "{\"rewards\":[{\"amount\":20}],\"keysOffered\":[3,3,3],)"
              R"(\"increasingRewardMultipliers\":[1,5,1.5],\"bestPrizeProbabilities\":[0]}"})");
    // With one room counted already, the configured 20 has grown to 24 in this one.
    ChestRoomBase::Occurence.Set(1);
    StartWithKeys(3);
    // With no weapon left to win, the best prize is coins.
    for (int index = 0; index < Count(combat::WeaponSystem::Instance().weaponModels); ++index)
        combat::WeaponSystem::Instance().AddWeapon(index);
    // The room was set up while there were still weapons to win, so it is set up again for its
    // best prize to become coins.
    MetaSystem::Instance().InitializeChestRoom(*room);
    ASSERT_TRUE(room->OpenRoom());
    Pass(2);

    for (int chest = 0; chest < 9; ++chest) {
        // Chests 0 to 2 use up the first three keys, so more are needed before chest 3 and again
        // before chest 6.
        if (chest == 3 || chest == 6)
            room->OnMoreKeysClicked();
        EXPECT_FALSE(room->HasGotBestPrize());
        Open(chest);
        // The second click falls on a chest that is already open and must neither pay nor use a
        // key, or the sum below would be off.
        Open(chest);
    }
    EXPECT_TRUE(room->HasGotBestPrize());
    // The prize of 24 is paid at x1, x5 and x1.5, as 24, 120 and 36. The ninth chest pays 90 as
    // the best prize, which makes 594 in all.
    EXPECT_EQ(core::Wallet::Instance().money, 3 * 24 + 3 * 120 + 2 * 36 + 90);
    // Other events may be present, but these must match to the letter, including the dot after
    // ChestRoom in the second. Won_Money120 is the 24 at x5.
    EXPECT_THAT(designEvents,
                testing::IsSupersetOf({"ChestRoom:Room_2:Available=0", "ChestRoom.Room_2:RVUsage:RV2IsUsed=0",
                                       "ChestRoom:Room_1:PrizeWon:Won_Money120=0"}));
}

TEST_F(ChestRoom, KeysBoughtByAVideoOpenAtTheirMultiplierInARoomOpenedAfterACrash)
{
    // A reward multiplier of 0 keeps prizes from growing from room to room, so the second room
    // still starts from 20 and each sum shows the room's multiplier alone.
    constexpr auto remote = R"({"CHESTROOM_CONFIG": "{\"rewards\":[{\"amount\":20,\"multiplier\":0}],)"
                            R"(\"keysOffered\":[3,3,3],\"increasingRewardMultipliers\":[1,5,7],)"
                            R"(\"bestPrizeProbabilities\":[0]}"})";
    SetRemote(remote);
    ASSERT_NO_FATAL_FAILURE(SpendThreeKeysAndBuyMore());
    // Killed right after the purchase, with none of the three new keys used, so they have to be
    // stored by then.
    KillAndRelaunch();
    SetRemote(remote);
    Enter();
    ASSERT_TRUE(room->OpenRoom());
    Pass(2);
    // The keys ran out once, which leads to the second entry of 1, 5, 7.
    EXPECT_EQ(room->CurrentRewardsMultiplier(), 5);
    for (int chest = 0; chest < 3; ++chest)
        Open(chest), Pass(1);
    // The first run paid 3 * 20 = 60 and the bought keys 3 * 100 = 300, and the wallet kept the 60
    // across the kill.
    EXPECT_EQ(core::Wallet::Instance().money, 3 * 20 + 3 * 100);

    // Its one video left buys the opening's last keys, the last of which wins the best prize; no offer follows.
    room->OnMoreKeysClicked();
    for (int chest = 3; chest < 6; ++chest) {
        EXPECT_FALSE(room->HasGotBestPrize());
        Open(chest), Pass(1);
    }
    EXPECT_TRUE(room->HasGotBestPrize());
    EXPECT_EQ(ChestRoomBase::KeptVideos.Get(), 0);
    EXPECT_EQ(room->OpenedChests(), 6);
    // One more launch shows that neither the bought keys nor a video comes back.
    KillAndRelaunch();
    Enter();
    EXPECT_EQ(MetaSystem::Instance().chestRoomKeys.Value(), 0);
}

// Keys bought at x5 and kept across a kill open the room however few they are, at x5 under a configuration that says
// x9 by then, and keys found since beside them are plain keys.
TEST_F(ChestRoom, KeptBoughtKeysOpenTheRoomAtTheMultiplierTheyWereBoughtAt)
{
    // fmt turns each doubled brace into one and puts the list in the single {}, so "1,9,9" becomes
    // [1,9,9].
    const auto remote = [](std::string_view multipliers) {
        return fmt::format(R"({{"CHESTROOM_CONFIG": "{{\"rewards\":[{{\"amount\":20,\"multiplier\":0}}],)"
                           R"(\"keysOffered\":[3,3,3],\"increasingRewardMultipliers\":[{}],)"
                           R"(\"bestPrizeProbabilities\":[0]}}"}})",
                           multipliers);
    };
    SetRemote(remote("1,5,7"));
    ASSERT_NO_FATAL_FAILURE(SpendThreeKeysAndBuyMore());
    // Two of the three bought keys are used at x5, which leaves one to be kept.
    Open(3), Pass(1);
    Open(4), Pass(1);
    EXPECT_EQ(core::Wallet::Instance().money, 3 * 20 + 2 * 100);
    KillAndRelaunch();

    SetRemote(remote("1,9,9"));
    Enter();
    EXPECT_EQ(MetaSystem::Instance().chestRoomKeys.Value(), 1);
    EXPECT_TRUE(MetaSystem::Instance().CanOpenChestRoom());
    MetaSystem::Instance().chestRoomKeys.Add(2);  // found in two levels since
    ASSERT_TRUE(room->OpenRoom());
    Pass(2);
    EXPECT_EQ(room->CurrentRewardsMultiplier(), 5);
    for (int chest = 0; chest < 3; ++chest)
        Open(chest), Pass(1);
    // The kept key is used first and pays 100, then the two found ones pay 20 each. With the 260
    // from before the kill, that is 400.
    EXPECT_EQ(core::Wallet::Instance().money, 3 * 20 + 3 * 100 + 2 * 20);
    EXPECT_EQ(ChestRoomBase::KeptVideos.Get(), 0);
    EXPECT_FALSE(MetaSystem::Instance().CanOpenChestRoom());
}

// What a kill keeps of bought keys is checked as it is read: a count outside what an opening can reach, or a
// multiplier outside what a remote one may be, is logged and gives way, and the room opens and pays.
TEST_F(ChestRoom, KeptCountsAndMultipliersOutOfRangeGiveWay)
{
    // The faulty text is looked for in the logged error, and used is the multiplier the room must
    // then open at.
    struct Case {
        int videos, timesOut, boughtKeys;
        float multiplier;
        std::string_view faulty;
        float used;
    };
    // A bad count of videos or times out of keys leaves x5 standing. 99 bought keys cannot be, so
    // the two keys count as plain ones at x1. A kept multiplier of -1 or 1e9 gives way to the
    // configured 5.
    for (const Case c : {Case{1, -3, 2, 5, "ChestRoom_KeptTimesOutOfKeys", 5}, Case{5453695, 1, 2, 5, "KeptVideos", 5},
                         Case{1, 1, 99, 5, "ChestRoom_KeptBoughtKeys", 1}, Case{1, 1, 2, -1, "KeptMultiplier", 5},
                         Case{1, 1, 2, 1e9f, "KeptMultiplier", 5}, Case{1, 5453695, 2, 5, "KeptTimesOutOfKeys", 5}}) {
        KillAndRelaunch();
        SetRemote(R"({"CHESTROOM_CONFIG": "{\"rewards\":[{\"amount\":20,\"multiplier\":0}],)"
                  R"(\"keysOffered\":[3,3,3],\"increasingRewardMultipliers\":[1,5,7],)"
                  R"(\"bestPrizeProbabilities\":[0]}"})");
        // Set after the relaunch and before the systems start, so that the room meets these values
        // when it is set up.
        ChestRoomBase::KeptVideos.Set(c.videos);
        ChestRoomBase::KeptTimesOutOfKeys.Set(c.timesOut);
        ChestRoomBase::KeptBoughtKeys.Set(c.boughtKeys);
        ChestRoomBase::KeptMultiplier.Set(c.multiplier);
        StartWithKeys(2);
        ASSERT_TRUE(room->OpenRoom()) << c.faulty;
        Pass(2);
        EXPECT_TRUE(TakeError(c.faulty)) << c.faulty;
        EXPECT_EQ(room->CurrentRewardsMultiplier(), c.used) << c.faulty;
        // The wallet carries over from case to case, so only the difference is compared: 100 at
        // x5, 20 at x1.
        const int before = core::Wallet::Instance().money;
        Open(0), Pass(1);
        EXPECT_EQ(core::Wallet::Instance().money - before, RoundToInt(20 * c.used)) << c.faulty;
    }
}

TEST_F(ChestRoom, TheOfferOfMoreKeysIsReportedUnderItsPlacementWhenItShows)
{
    // Reports a video as ready whenever it is asked, so the offer can be made, and does nothing
    // when told to show one.
    struct ReadyVideos : sdk::proxy::IPelkPlinthBridge {
        void ShowRewardedVideoAd(const std::string&, const std::string&) override {}
        bool IsRewardedVideoAdAvailable(const std::string&) override { return true; }
        void TrackDesignEvent(const std::string&, float) override {}
    };
    sdk::PelkPlinthProxy::InjectImplementation(std::make_shared<ReadyVideos>());
    std::vector<std::string> suggested;
    sdk::AnalyticsEventTracker::Instance().eventTracked.Connect(*this, [&](const sdk::AnalyticsEvent& event) {
        if (event.eventName == "rewarded_ad_suggested")
            suggested.push_back(event.Property<std::string>("placement_name"));
    });
    StartWithKeys(3);
    ASSERT_TRUE(room->OpenRoom());
    Pass(2);
    for (int chest = 0; chest < 3; ++chest) {
        // Checked before each chest, so an offer that came with one or two keys still in hand
        // would be caught.
        EXPECT_THAT(suggested, testing::IsEmpty()) << "while there are keys, nothing is offered";
        Open(chest);
    }
    Pass(2);
    // Exactly one entry: the offer is reported once, not again while it stays on the screen.
    EXPECT_THAT(suggested, ElementsAre("RV_ChestRoomKeys"));
}

TEST_F(ChestRoom, ACrashDoesNotGiveBackTheKeyOfAPaidChest)
{
    SetRemote(R"({"CHESTROOM_CONFIG": "{\"rewards\":[]}"})");
    StartWithKeys(3);
    // The empty reward list is logged while the room is set up, before it opens.
    EXPECT_TRUE(TakeError("there is no reward"));
    room->OpenRoom();
    Pass(2);
    Open(0);
    KillAndRelaunch();
    // The count needs no room, so the systems alone are started. One of three keys was used, which
    // leaves 2.
    StartSystems();
    EXPECT_EQ(MetaSystem::Instance().chestRoomKeys.Value(), 2);
}

TEST_F(ChestRoom, ThePopUpShowsTheNewCountAndGoes)
{
    StartWithKeys(1);
    // Placed before the key is added, because it is the change in the count that brings it up.
    auto& popUp = core::PanelManager::Place<ChestRoomGetKeyView>(canvas);
    Step();
    MetaSystem::Instance().chestRoomKeys.Add(1);
    EXPECT_TRUE(popUp.View().Visible());
    const auto icons = popUp.GetObject().GetAllInChildren<ChestRoomKeyBase>();
    // Going from 1 to 2 keys must light two icons, so the pop-up shows the count after the change.
    EXPECT_EQ(std::ranges::count_if(icons, [](const auto& icon) { return icon->IsOwned(); }), 2);
    Pass(3);
    EXPECT_FALSE(popUp.View().Visible());
}

// The drone goes from enemy to enemy, so it must be within reach above most of those of any step.
TEST_F(ChestRoom, EveryOrdinaryLevelGivesAClearShotAtTheDrone)
{
    using namespace combat;
    for (const ChapterItem& chapter : ChapterConfig::Instance().AllChapters) {
        if (!chapter.isLocal)
            Content::Mount(Content::Locate("packs/" + chapter.sceneRef).value());
        // The stage has to stand before the levels are read: each plan is built from the chapter
        // scene's file, and the casts below need its colliders.
        Object& stage =
            Scenes::Persistent().Spawn("stage", [&](Object& root) { ChapterScene::Build(root, chapter.sceneID); });
        for (const LevelConfig& level : chapter.levels) {
            if (level.isSpecialLevel)
                continue;
            const auto file =
                Content::Load<LevelFile>(fmt::format("levels/{}/{}.json", chapter.sceneID, level.levelPath));
            const LevelPlan plan(file.value(), ChapterScene::Instance()->file);
            for (const LevelPlan::Step& step : plan.steps) {
                int enemies = 0, clear = 0;
                for (int i = 0; i < Count(step.people); ++i) {
                    if (step.people[i].kind == EnemyKind::Civilian)
                        continue;
                    const Vec3 drone = step.people[i].position + Up * ChestRoomKeyDrone::hoverHeight;
                    ++enemies;
                    // One firing position with a clear line is enough for an enemy to count. The
                    // cast has a radius of 0.06 and ends at the drone, so nothing behind it can
                    // block.
                    clear += std::ranges::any_of(step.PositionsFacing(i), [&](const FiringPosition& from) {
                        const Vec3 camera = RestingCamera(from);
                        return !physics::SphereCast({camera, Normalized(drone - camera)}, 0.06f,
                                                    glm::distance(camera, drone));
                    });
                }
                // More than half must be clear: 2 of 3, or 3 of 4. A step without enemies fails
                // too, since 0 is not greater than 0. Steps are numbered from 1 in the message.
                EXPECT_GT(2 * clear, enemies) << level.levelPath << ", step " << &step - plan.steps.data() + 1;
            }
        }
        // Removed at once, so that its colliders don't stand in the way of the next chapter's
        // casts.
        stage.DestroyNow();
    }
}

}  // namespace
}  // namespace varnock::meta
