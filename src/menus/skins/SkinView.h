#pragma once

#include "combat/loadout/SkinSystem.h"
#include "engine/ui/Ui.h"

namespace varnock::core {
class PurchaseButton;
class RewardedButton;
}  // namespace varnock::core

namespace varnock::menus {

// One skin in the picker.
class SkinUIItem : public ui::Widget<SkinUIItem> {
public:
    static SkinUIItem& Create(ui::Parent parent, std::string_view name);

    // The default icon is the model's own, for the skin "default".
    void Init(const std::string& defaultIcon, const std::string& modelName, const combat::SkinData& row, bool locked,
              std::function<void(const std::string&)> selected);
    void SetAvailableState(bool available);
    void SetSelected(bool selected);
    void SetEquipped(bool equipped);

    const combat::SkinData& Data() const { return skinData; }
    bool IsAvailable() const { return isAvailable; }

private:
    void Select();

    Ref<ui::Box> background;
    Ref<ui::Image> skinIcon;
    Ref<Object> priceParent;
    Ref<Object> equipObject;
    Ref<Object> lockObject;
    Ref<ui::Text> remainingStepInfoText;
    Ref<ui::Text> coinPriceText;
    Ref<ui::Text> diamondPriceText;
    Ref<Object> rvInfo;

    combat::SkinData skinData;
    bool isAvailable = false;
    bool isLocked = false;
    std::function<void(const std::string&)> onSelected;
};

// The skin picker of a weapon or an agent: "default" and the model's skins, and one button that equips the selected
// skin or sells it for coins, gems or a video.
class SkinView : public ui::Widget<SkinView> {
public:
    using NameCallback = std::function<void(const std::string&)>;

    // The buttons go into the parent.
    static SkinView& Create(ui::Parent parent, std::string_view name);

    void Init(std::string placementID);
    // The preview hears every selected skin; the equip callback gets the model's name.
    void Show(const std::string& modelName, const std::string& defaultIcon, ui::Rect& cellParent, NameCallback preview,
              NameCallback onEquip);
    // Does nothing unless the picker is shown.
    void Hide();

    bool IsShown() const { return static_cast<bool>(onRenderTextureUpdate); }

private:
    void OnSkinSelected(const std::string& skinName);
    void SetButtons();
    void OnEquipButtonClicked();
    void OnPurchaseComplete();
    void OnBuyWithVideo();

    Ref<ui::Button> equipButton;
    Ref<core::PurchaseButton> buyWithCoinButton;
    Ref<core::PurchaseButton> buyWithDiamondButton;
    Ref<core::RewardedButton> buyWithRVButton;

    std::vector<Ref<SkinUIItem>> items;
    std::string parentName;  // the model's name
    std::string selectedSkinName;
    std::string placementID;
    NameCallback onRenderTextureUpdate;
    NameCallback onEquip;
};

}  // namespace varnock::menus
