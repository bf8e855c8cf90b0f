#pragma once

#include "engine/ui/Ui.h"

namespace varnock::menus {

// A cell of the weapon and agent lists: the icon, and what the player can do with that item.
class ScrollUIItem : public ui::Widget<ScrollUIItem> {
public:
    static ScrollUIItem& Create(ui::Parent parent, std::string_view name);

    struct Flags {
        bool equipped = false;
        bool owned = false;
        bool offer = false;
        bool membershipItem = false;  // one that the membership gives; marked so only while membership is on
    };
    // A cell with missions left is locked, unless it is on offer or the membership's. With membership off, the
    // membership's item is an ordinary one: priced, and locked while missions are left.
    void Init(const std::string& icon, int price, int index, Flags flags, int missionsLeft, int selectedIndex,
              std::function<void(int)> selected);
    void SetIcon(const std::string& icon);
    // The picture of the item's chosen skin, or its own icon where that skin has no art.
    void ShowSkinIcon(const std::string& itemName, const std::string& icon);
    void SetPriceIcon(const std::string& sprite);
    void SetOwned();
    void SetEquip(bool equipped);
    void SetSelected(int selectedIndex);
    void SetActionIndicator(bool on);
    void ShowLevelInfo(int level, bool upgradeAvailable);
    void HideLevelInfo();

    int Index() const { return index; }
    Ref<ui::Rect> pointSpot;  // for the tutorials' hand, clear of the picture and the price
    bool IsLocked() const { return isLocked; }

private:
    void ButtonSelect();
    void UpdateBackground();

    Ref<ui::Button> button;
    Ref<ui::Box> background;
    Ref<ui::Image> iconImage;
    Ref<Object> lockedObjects;
    Ref<ui::Text> remainingMissionInfo;
    Ref<Object> levelInfoParent;
    Ref<ui::Text> levelText;
    Ref<Object> upgradeIcon;
    Ref<Object> actionIndicator;
    Ref<Object> equipCheck;
    Ref<Object> membershipLabel;
    Ref<Object> offerLabel;
    Ref<Object> priceParent;
    Ref<ui::Image> priceIcon;
    Ref<ui::Text> priceText;

    int index = 0;
    bool isEquip = false;
    bool isMembershipItem = false;
    bool isOffer = false;
    bool isSelected = false;
    bool isLocked = false;
    int remainingUnlockLevelCount = 0;
    std::function<void(int)> onSelected;
};

// Puts the cells for which first holds ahead of the others in their layout; each group keeps the order of the list.
void PutFirst(const std::vector<Ref<ScrollUIItem>>& cells, const std::function<bool(int index)>& first);

}  // namespace varnock::menus
