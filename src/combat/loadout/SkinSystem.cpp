/*
 * Brings together the remote tables that say which model has which skins, the player's saved
 * skins, and the downloaded art. They are matched by model and skin names. Owned and worn skins
 * are held here, while the unlocked names live in Loadout and are joined to them for saving. The
 * art arrives later through a routine, and until it has finished a lookup of art finds nothing.
 */
#include "combat/loadout/SkinSystem.h"

#include "core/remote/DVR.h"
#include "core/save/Stored.h"
#include "core/state/Loadout.h"
#include "engine/base/Content.h"

namespace varnock::combat {

using core::Loadout;

namespace {

constexpr auto ArtFile = "skins.json";

// The field's name is the key in the remote JSON, which is why agents and weapons have a table
// type each for the same kind of rows.
struct AgentSkinPriceTable {
    std::vector<SkinModelData> AgentSkinPriceList;
    void Members(json::Fields& field) { field("AgentSkinPriceList", AgentSkinPriceList); }
};

struct WeaponSkinPriceTable {
    std::vector<SkinModelData> WeaponSkinPriceList;
    void Members(json::Fields& field) { field("WeaponSkinPriceList", WeaponSkinPriceList); }
};

struct SkinArt {
    std::vector<SkinResources> skins;
    void Members(json::Fields& field) { field("skins", skins); }
};

}  // namespace

render::Paints SkinResources::Paints() const
{
    return {colors.begin(), colors.end()};
}

void SkinSystem::LoadData()
{
    // Without a save, all three lists start empty, and each model wears the default skin.
    const auto saved = core::Stored::Load<SaveData>(SaveKey).value_or(SaveData{});
    availableSkinDataList = saved.availableSkinData;
    equippedSkinData = saved.equippedSkinData;
    Loadout::Instance().unlockedSkinNameList.Assign(saved.unlockedSkinNameList);
}

void SkinSystem::LoadRemoteConfig()
{
    // A configuration that is applied again replaces the old rows instead of doubling them.
    skinModelList.clear();
    Loadout::Instance().activeSkinSystem.Set(core::DVR::EnableSkinSystem);
    std::ranges::move(core::DVR::AgentSkinPrice.Parse<AgentSkinPriceTable>().AgentSkinPriceList,
                      std::back_inserter(skinModelList));
    std::ranges::move(core::DVR::WeaponSkinPrice.Parse<WeaponSkinPriceTable>().WeaponSkinPriceList,
                      std::back_inserter(skinModelList));
}

void SkinSystem::Init()
{
    // LoadRemoteConfig sets this switch, so it has to run before.
    if (Loadout::Instance().activeSkinSystem)
        StartDownloadProgress();
}

void SkinSystem::Save(bool immediately) const
{
    core::Stored::Save(
        SaveKey, SaveData{availableSkinDataList, equippedSkinData, Loadout::Instance().unlockedSkinNameList.Items()},
        immediately);
}

// The pointer leads into skinModelList and is good until the next LoadRemoteConfig.
const SkinModelData* SkinSystem::FindModel(std::string_view modelName) const
{
    const auto found = std::ranges::find(skinModelList, modelName, &SkinModelData::ModelName);
    return found != skinModelList.end() ? &*found : nullptr;
}

bool SkinSystem::HasSkins(std::string_view modelName) const
{
    // While the system is switched off no model has skins, even though the tables are filled.
    const SkinModelData* model = Loadout::Instance().activeSkinSystem ? FindModel(modelName) : nullptr;
    return model && !model->Skins.empty();
}

void SkinSystem::UnlockSkinsOf(std::string_view modelName)
{
    const SkinModelData* model = FindModel(modelName);
    if (!model)
        return;
    auto& unlocked = Loadout::Instance().unlockedSkinNameList;
    // Names already unlocked are passed over, so repeating the call adds nothing. With A unlocked
    // and a model that has A and B, only B is added.
    for (const SkinData& skin : model->Skins)
        if (!Contains(unlocked, skin.SkinName))
            unlocked.Add(skin.SkinName);
}

void SkinSystem::UnlockAllSkins()
{
    for (const SkinModelData& model : skinModelList)
        UnlockSkinsOf(model.ModelName);
}

// Owning and wearing.

void SkinSystem::AddSkin(const std::string& skinName)
{
    const auto holds = [&](const SkinModelData& model) {
        return std::ranges::find(model.Skins, skinName, &SkinData::SkinName) != model.Skins.end();
    };
    // The caller gives just the skin, so its model is searched for. If two models listed the same
    // name, the first in the tables would get it, and agents come before weapons.
    const auto model = std::ranges::find_if(skinModelList, holds);
    if (model == skinModelList.end()) {
        Log::Error("No model has the skin {}", skinName);
        return;
    }
    const auto owned = std::ranges::find(availableSkinDataList, model->ModelName, &AvailableSkinData::modelName);
    if (owned != availableSkinDataList.end())
        owned->skinNames.push_back(skinName);
    else
        availableSkinDataList.push_back({model->ModelName, {skinName}});
    Save(true);
}

// A model wears one skin at a time, so its entry is overwritten. The change stays in memory until
// the next Save.
void SkinSystem::EquipSkin(const std::string& modelName, const std::string& skinName)
{
    const auto equipped = std::ranges::find(equippedSkinData, modelName, &EquippedSkinData::modelName);
    if (equipped != equippedSkinData.end())
        equipped->skinName = skinName;
    else
        equippedSkinData.push_back({modelName, skinName});
}

bool SkinSystem::IsOwned(std::string_view modelName, std::string_view skinName) const
{
    // The default skin belongs to everybody and needs no entry in the owned list.
    if (skinName == DefaultSkin)
        return true;
    const auto owned = std::ranges::find(availableSkinDataList, modelName, &AvailableSkinData::modelName);
    return owned != availableSkinDataList.end() && Contains(owned->skinNames, skinName);
}

std::string SkinSystem::GetSkinName(std::string_view modelName) const
{
    const auto equipped = std::ranges::find(equippedSkinData, modelName, &EquippedSkinData::modelName);
    return equipped != equippedSkinData.end() ? equipped->skinName : std::string(DefaultSkin);
}

// The art.

void SkinSystem::StartDownloadProgress()
{
    // Stops a download that is still being waited for, so that two routines do not both set the
    // art.
    StopAllRoutines();
    Start(Download());
}

Routine SkinSystem::Download()
{
    assetResources.reset();
    downloadTask = platform::Downloads::Fetch(Pack);
    // A copy of its own, because ReleaseAssets can reset the member while the routine waits.
    const platform::Download task = *downloadTask;
    co_await task;
    if (!task.Succeeded()) {
        ReleaseAssets();
        Log::Error("The skins cannot be loaded: {}", task.Error());
        co_return;
    }
    // The art file is read only after the pack has been fetched. If it cannot be read, the task is
    // dropped along with the art.
    if (auto art = Content::Load<SkinArt>(ArtFile))
        assetResources = std::move(art->skins);
    else
        ReleaseAssets();
}

// Pointers that FindArt has given out are no longer valid after this.
void SkinSystem::ReleaseAssets()
{
    if (!Loadout::Instance().activeSkinSystem)
        return;
    assetResources.reset();
    downloadTask.reset();
}

// Null means either that no art is loaded or that it lacks this skin. The pointer should be used
// at once, not kept, since a new download discards the list.
const SkinResources* SkinSystem::FindArt(std::string_view skinName) const
{
    if (!assetResources)
        return nullptr;
    const auto found = std::ranges::find(*assetResources, skinName, &SkinResources::skinName);
    return found != assetResources->end() ? &*found : nullptr;
}

}  // namespace varnock::combat
