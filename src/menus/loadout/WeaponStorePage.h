#pragma once

#include "core/ui/PanelView.h"
#include "engine/runtime/Shared.h"
#include "engine/ui/Ui.h"

namespace varnock::core {
class StatBar;
class TabButtonGroup;
class UpgradeBar;
}  // namespace varnock::core

namespace varnock::menus {

class LoadoutButtons;
class RenderTextureView;
class ScrollUIItem;
class SkinPanel;
class WeaponUpgradeView;

// The Weapon tab: every weapon of the catalogue, in a pistol and a sniper list, with the selected one turning above
// its stats. Weapons are bought, equipped and upgraded here; the golden look is switched on here. As a pop-up it edits
// another pair of carried weapons than the player's own.
class WeaponStorePage : public core::Panel {
public:
    static void Build(Object& root);

    void Show() { Show(false); }
    void Show(bool withBackButton);
    // Edits that list instead of the player's pair.
    void ShowAsPopup(SharedList<int>& customWeaponData);
    void Hide();

    // After unlocks made elsewhere.
    void UpdateState();
    void UpdateSelectedItemSkin();
    void Equip(int weaponIndex);
    void BuyWeapon(int index);
    void EquipGoldenSkin(bool equipped);

    int SelectedItemIndex() const { return selectedItemIndex; }
    Ref<ui::Rect> upgradePointTarget;     // for the tutorials' hand
    Ref<ui::Rect> goldenSkinPointTarget;  // for the new VIP's hand
    // After a weapon has been put into the edited pair: by the equip button, a purchase or a skin's equip.
    Signal<> onWeaponChanged;

private:
    static constexpr int PistolTab = 0;
    static constexpr int SniperTab = 1;

    void OnCreated() override;

    // The cells, in WeaponStoreItems.cpp.
    void CreateItems();
    void InitConfigurations(int index);
    void UpdateLevelInfo(int index);
    void OrderItems();
    void ApplyIcon(int index) const;
    int PriceOf(int index) const;
    std::optional<int> OfferFor(int index) const;  // the running offer's index
    bool IsMembershipItem(int index) const;        // one of the membership's two weapons, while membership is on
    SharedList<int>& Carried() const;

    void OnTabSwitched(int tab);
    void ItemSelected(int index, bool statAnimation);
    void SetStatInfo(bool animated);
    void UpdateEquipState(int weaponIndex);
    void UpdateTabBadges();
    void UpdateUpgradeBar();
    void UpgradeCompleted();

    bool HasSkins(int index) const;
    void OnButtonCustomizeClicked();

    Ref<ui::Text> weaponNameLabel;
    Ref<core::TabButtonGroup> tabButtonGroup;
    Ref<ui::ScrollView> pistolScroll;
    Ref<ui::ScrollView> sniperScroll;
    Ref<ui::Rect> pistolItemParent;
    Ref<ui::Rect> sniperItemParent;
    Ref<LoadoutButtons> buttons;
    Ref<ui::Button> backButton;
    Ref<ui::Button> buttonCustomize;
    Ref<SkinPanel> skinPanel;
    Ref<WeaponUpgradeView> weaponUpgradeView;
    Ref<core::UpgradeBar> upgradeBar;
    Ref<Object> pistolUpgradeIcon;
    Ref<Object> sniperUpgradeIcon;
    std::array<Ref<core::StatBar>, 3> statPanels;
    Ref<RenderTextureView> renderTextureView;
    Ref<Object> goldenSkinContent;
    Ref<ui::Button> goldenSkinButton;
    Ref<ui::Button> defaultSkinButton;

    std::vector<Ref<ScrollUIItem>> items;  // by weapon index
    int selectedItemIndex = -1;
    SharedList<int>* customCarried = nullptr;  // while a pop-up edits another pair
};

}  // namespace varnock::menus
