/*
 * Covers how skins are owned, equipped, unlocked and painted onto gun models. SkinSystem keeps the
 * record and fetches the art, SkinController puts that art on a model, and the unlocked names live
 * in Loadout, where the unlock track of WeaponSystem adds to them. Art arrives some time after the
 * start, so tests that need it call Pass before they look.
 */
#include "combat/loadout/SkinSystem.h"
#include "combat/loadout/SkinController.h"
#include "combat/loadout/WeaponSystem.h"
#include "core/startup/FeatureOrder.h"
#include "core/state/Loadout.h"
#include "economy/vip/VIPManager.h"
#include "engine/render/ModelRenderer.h"
#include "platform/network/Network.h"
#include "support/GameTest.h"

namespace varnock::combat {

using testing::ElementsAre;

namespace {

class Skins : public GameTest {
protected:
    // The flag has to be set before the start, which is when the art download begins. A test that
    // relaunches calls this again.
    void StartWithSkins()
    {
        SetRemote(R"({"ENABLE_SKIN_SYSTEM": true})");
        StartSystems();
    }
    static SkinSystem& System() { return SkinSystem::Instance(); }
    static render::ModelRenderer& Gun(std::string_view model)
    {
        return render::AddModel(Scenes::Persistent().AddChild("stand"), model);
    }
};

}  // namespace

TEST_F(Skins, ABoughtSkinSurvivesACrashAndTheRecordKeepsItsOrder)
{
    StartWithSkins();
    EXPECT_EQ(System().GetSkinName("M24"), "default");
    System().AddSkin("M24 Skin2");
    System().AddSkin("M24 Skin1");
    System().AddSkin("Ryu Tanaka Skin3");
    // Nothing is saved explicitly before the kill, so AddSkin has to write the record itself.
    KillAndRelaunch();
    StartWithSkins();
    // Both M24 skins share one entry, in the order they were added and not by name.
    ASSERT_EQ(System().availableSkinDataList.size(), 2u);
    EXPECT_THAT(System().availableSkinDataList[0].skinNames, ElementsAre("M24 Skin2", "M24 Skin1"));
    EXPECT_TRUE(System().IsOwned("Ryu Tanaka", "Ryu Tanaka Skin3"));
    // The default look counts as owned without being recorded, while a skin counts only for the
    // model it belongs to.
    EXPECT_TRUE(System().IsOwned("Ryu Tanaka", "default"));
    EXPECT_FALSE(System().IsOwned("M24", "Ryu Tanaka Skin3"));

    System().EquipSkin("M24", "M24 Skin1");
    System().EquipSkin("Ryu Tanaka", "Ryu Tanaka Skin3");
    System().EquipSkin("M24", "default");
    core::Loadout::Instance().unlockedSkinNameList.Add("M24 Skin2");
    System().Save(true);
    // Equipping "default" overwrites the M24 entry in place instead of removing it, so M24 still
    // comes first. The text is compared whole, which makes the order of the fields part of the
    // format.
    EXPECT_EQ(Saved(SkinSystem::SaveKey),
              R"({"availableSkinData":[{"modelName":"M24","skinNames":["M24 Skin2","M24 Skin1"]},)"
              R"({"modelName":"Ryu Tanaka","skinNames":["Ryu Tanaka Skin3"]}],)"
              R"("equippedSkinData":[{"modelName":"M24","skinName":"default"},)"
              R"({"modelName":"Ryu Tanaka","skinName":"Ryu Tanaka Skin3"}],"unlockedSkinNameList":["M24 Skin2"]})");
    EXPECT_EQ(System().GetSkinName("M24"), "default");
}

TEST_F(Skins, ARecordWithoutItsArraysCountsAsEmpty)
{
    // Only the equipped list is present. The missing arrays must read as empty without costing the
    // part that is there.
    Seed(SkinSystem::SaveKey, R"({"equippedSkinData":[{"modelName":"M24","skinName":"M24 Skin1"}]})");
    StartSystems();
    EXPECT_TRUE(System().availableSkinDataList.empty());
    EXPECT_TRUE(core::Loadout::Instance().unlockedSkinNameList.empty());
    EXPECT_EQ(System().GetSkinName("M24"), "M24 Skin1");
}

TEST_F(Skins, EverySkinOnTheUnlockTrackHasAPriceAndArt)
{
    StartWithSkins();
    Pass(1);
    ASSERT_TRUE(System().IsArtLoaded());
    int skins = 0;
    for (const UnlockRewardStep& step : WeaponSystem::Instance().unlockRewardStepList) {
        if (step.Type == UnlockRewardStep::StepType::Weapon)
            continue;
        ++skins;
        const SkinResources* art = System().FindArt(step.Key);
        ASSERT_TRUE(art) << step.Key;
        const auto model = std::ranges::find_if(System().skinModelList, [&](const SkinModelData& each) {
            return std::ranges::find(each.Skins, step.Key, &SkinData::SkinName) != each.Skins.end();
        });
        ASSERT_NE(model, System().skinModelList.end()) << step.Key;
        // A backward search from position 0 can match only at the start, so this is a prefix test:
        // "M24 Skin1" has to begin with "M24 Skin".
        EXPECT_EQ(step.Key.rfind(model->ModelName + " Skin", 0), 0u) << step.Key;
    }
    EXPECT_EQ(skins, 30);
    EXPECT_EQ(System().skinModelList.front().ModelName, "Ridev Tessik") << "agents come first";
}

TEST_F(Skins, AModelKeepsItsOwnPaintUntilTheArtIsLoaded)
{
    // Going offline before the start makes the first download fail. No task may be left over from
    // it, and StartDownloadProgress must succeed once the network is back.
    platform::Network::Instance().SetOnline(false);
    StartWithSkins();
    Pass(1);
    EXPECT_TRUE(TakeError("The skins cannot be loaded"));
    EXPECT_FALSE(System().IsArtLoaded());
    EXPECT_FALSE(System().DownloadTask());

    auto& plain = Gun("weapons/warden");
    SkinController::AddTo(plain, false).Init("M24 Skin1");
    EXPECT_TRUE(plain.GetPaints().empty());

    platform::Network::Instance().SetOnline(true);
    System().StartDownloadProgress();
    Pass(1);
    ASSERT_TRUE(System().IsArtLoaded());
    auto& skinned = Gun("weapons/warden");
    SkinController::AddTo(skinned, false).Init("M24 Skin1");
    EXPECT_EQ(skinned.GetPaints(), System().FindArt("M24 Skin1")->Paints());
    // An unknown name must leave the model unpainted even when the art is loaded.
    SkinController::AddTo(plain, false).Init("no such skin");
    EXPECT_TRUE(plain.GetPaints().empty());
}

TEST_F(Skins, ALateConfigurationThatSwitchesSkinsOnMovesTheUnlockTrack)
{
    StartSystems();
    EXPECT_EQ(WeaponSystem::Instance().UnlockStepIndex(), 2) << "the first weapon still locked";
    // At a fill rate of 100 a single win completes a step, so one LevelResultProgression is enough
    // to unlock the first skin.
    SetRemote(R"({"ENABLE_SKIN_SYSTEM": true, "WEAPON_UNLOCK_FILL_RATE": 100})");
    core::FeatureOrder::LoadRemoteConfig();
    EXPECT_EQ(WeaponSystem::Instance().UnlockStepIndex(), 0) << "the first skin of the track";
    WeaponSystem::Instance().LevelResultProgression();
    EXPECT_THAT(core::Loadout::Instance().unlockedSkinNameList.Items(), ElementsAre("DNX 1311 Skin1"));
}

TEST_F(Skins, WithSkinsOffNothingIsFetchedAndReleasingChangesNothing)
{
    StartSystems();
    Pass(1);
    EXPECT_FALSE(System().DownloadTask());
    EXPECT_FALSE(core::Loadout::Instance().activeSkinSystem);
}

TEST_F(Skins, TheGoldenLookLeavesUnnamedSlotsAndComesOffAgain)
{
    StartSystems();
    auto& gun = Gun("weapons/sparrow");
    gun.SetPaint("detail", render::Paint{Color{0.1f, 0.2f, 0.3f, 1}});
    auto& skin = SkinController::AddTo(gun, true);
    // The plain look is recorded after a frame with the controller attached, so anything the
    // controller does by itself belongs to the baseline.
    Step();
    const render::Paints plain = gun.GetPaints();
    economy::GoldenSkin::Instance().goldenWeaponEquippedStateChanged.Set(true);
    EXPECT_EQ(gun.GetPaints().at("detail"), plain.at("detail"));
    EXPECT_TRUE(gun.GetPaints().contains("body"));
    skin.SetGoldenSkinInMenu(false);
    // The whole set of paints is compared, so the body must be back as it was too.
    EXPECT_EQ(gun.GetPaints(), plain);
}

}  // namespace varnock::combat
