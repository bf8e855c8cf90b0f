#pragma once

#include "core/state/Wallet.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"

namespace varnock::core {
class PurchaseButton;
class RewardedButton;
class UpgradeBar;
}  // namespace varnock::core

namespace varnock::menus {

// The level of a weapon or an agent and the price of its next upgrade, bought with the wallet or, when the player
// cannot pay, with a video.
class UpgradeView : public ui::Widget<UpgradeView> {
public:
    static UpgradeView& Create(ui::Parent parent, std::string_view name);

    // The callback hears whether a video paid; it does the upgrade.
    void Init(int level, int maxLevel, bool canPurchase, int price, bool playAnimation, std::string placementID,
              std::function<void(bool byVideo)> callBack);
    void SetCurrencyType(core::CurrencyType type);
    void Hide();

    Ref<ui::Shine> renderTextureShiny;  // over the preview
    Ref<Object> renderTextureAnimator;  // the preview, which jumps at each upgrade when asked to
    Ref<ui::Rect> pointSpot;            // for the tutorials' hand, at the buttons' right end, clear of the price

private:
    void ShowUpgradeRewarded();
    void UpgradePurchaseCompleted();
    void UpgradeCompleted();
    void OnNotEnoughMoney();

    Ref<core::PurchaseButton> upgradeButton;
    Ref<core::RewardedButton> rewardedButton;
    Ref<Object> maxButton;
    Ref<Object> lineParent;
    Ref<ui::Box> frontLine;
    Ref<ui::Text> levelText;
    Ref<ui::Text> priceText;
    Ref<ui::Text> maxLevelLabel;

    bool shouldPlayAnimation = false;
    std::string placementID;
    std::function<void(bool)> callBack;
    Tween jump;
};

// What the weapon and the agent panels share: the upgrade view, for one owned item at a time.
template <class Self>
class ItemUpgradeView : public ui::Widget<Self> {
public:
    static Self& Create(ui::Parent parent, std::string_view name);

    void Hide();

    Ref<UpgradeView> upgradeView;
    bool isUpgradeEnabled = true;  // when off, the panel does nothing

protected:
    // Takes the item and the callback for after its upgrade; false when upgrades are off.
    bool Select(int index, std::function<void()> upgradeCompleted);

    int selectedItemIndex = -1;
    std::function<void()> upgradeCompleteCallback;
};

// The upgrade panel of the weapon page, for an owned weapon.
class WeaponUpgradeView : public ItemUpgradeView<WeaponUpgradeView> {
public:
    void Init(int selectedItemIndex, std::function<void()> upgradeCompleted);

private:
    void OnUpgrade(bool byVideo);

    int price = 0;
};

// The upgrade panel of the agent page, for the agent in the edited slot. It spends gems or coins, as the remote
// configuration says when it is set up.
class AgentUpgradeView : public ItemUpgradeView<AgentUpgradeView> {
public:
    void Init(int selectedItemIndex, std::function<void()> upgradeCompleted);

private:
    void OnUpgrade(bool byVideo);

    bool upgradeWithGems = true;
};

// The bar of the steps towards the next level, for the chosen weapon or agent: shown while upgrades go by steps and the
// item is owned, with the steps it has bought.
void ShowUpgradeSteps(core::UpgradeBar& bar, std::optional<int> stepsBought, bool isMaxLevel);

}  // namespace varnock::menus
