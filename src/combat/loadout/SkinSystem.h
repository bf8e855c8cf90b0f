#pragma once

#include "engine/render/Paint.h"
#include "platform/Downloads.h"

namespace varnock::combat {

// One skin of a weapon or an agent, as the price tables give it.
struct SkinData {
    std::string SkinName = "default";
    int GemPrice = 0;
    int CreditPrice = 0;
    bool Rewarded = false;  // taken for a video, whatever its prices

    void Members(json::Fields& field)
    {
        field("SkinName", SkinName)("GemPrice", GemPrice)("CreditPrice", CreditPrice)("Rewarded", Rewarded);
    }
};

// The skins of one model: a weapon's itemName or an agent's name.
struct SkinModelData {
    std::string ModelName;
    std::vector<SkinData> Skins;

    void Members(json::Fields& field) { field("ModelName", ModelName)("Skins", Skins); }
};

// The art of one skin, from the skin pack: new paint for some colour slots of its model.
struct SkinResources {
    std::string skinName;
    std::string model;  // the resource path of the model it fits
    std::map<std::string, render::Paint> colors;

    render::Paints Paints() const;
    void Members(json::Fields& field) { field("skinName", skinName)("model", model)("colors", colors); }
};

struct AvailableSkinData {
    std::string modelName;
    std::vector<std::string> skinNames;

    void Members(json::Fields& field) { field("modelName", modelName)("skinNames", skinNames); }
};

struct EquippedSkinData {
    std::string modelName;
    std::string skinName;

    void Members(json::Fields& field) { field("modelName", modelName)("skinName", skinName); }
};

// The skins that the player owns and wears, their prices, and their art. Each model also has the skin "default", its
// own look, which is always owned and never listed.
class SkinSystem : public Service<SkinSystem> {
public:
    static constexpr std::string_view DefaultSkin = "default";
    static constexpr auto SaveKey = "skin_data";
    static constexpr auto Pack = "Skins";

    // Start-up, in this order; LoadRemoteConfig again whenever the remote values change.
    void LoadData();
    void LoadRemoteConfig();
    void Init();  // fetches the art while skins are on
    // With true, also writes the preference store to disk.
    void Save(bool immediately) const;

    // The price tables: agents first, then weapons.
    std::vector<SkinModelData> skinModelList;
    const SkinModelData* FindModel(std::string_view modelName) const;
    // Whether the picker has anything to offer for the model: skins are on and the model has some.
    bool HasSkins(std::string_view modelName) const;
    // Every skin of the model may then be taken in the picker; a model without skins changes nothing.
    void UnlockSkinsOf(std::string_view modelName);
    void UnlockAllSkins();

    // Owning and wearing. Neither checks what it is given: callers offer only skins that are not yet owned, and
    // equip only owned ones or "default".
    std::vector<AvailableSkinData> availableSkinDataList;
    std::vector<EquippedSkinData> equippedSkinData;
    // Also saves at once, since the price has already left the saved balance.
    void AddSkin(const std::string& skinName);
    void EquipSkin(const std::string& modelName, const std::string& skinName);
    bool IsOwned(std::string_view modelName, std::string_view skinName) const;
    // "default" for a model that has never been given another.
    std::string GetSkinName(std::string_view modelName) const;

    // The art. A failed fetch is logged and released; nothing fetches again by itself.
    void StartDownloadProgress();
    void ReleaseAssets();
    const std::optional<platform::Download>& DownloadTask() const { return downloadTask; }
    bool IsArtLoaded() const { return assetResources.has_value(); }
    // Null while the art is not loaded, or when it has no skin of that name.
    const SkinResources* FindArt(std::string_view skinName) const;

private:
    struct SaveData {
        std::vector<AvailableSkinData> availableSkinData;
        std::vector<EquippedSkinData> equippedSkinData;
        std::vector<std::string> unlockedSkinNameList;

        void Members(json::Fields& field)
        {
            field("availableSkinData", availableSkinData)("equippedSkinData", equippedSkinData);
            field("unlockedSkinNameList", unlockedSkinNameList);
        }
    };

    Routine Download();

    std::optional<platform::Download> downloadTask;
    std::optional<std::vector<SkinResources>> assetResources;
};

}  // namespace varnock::combat
