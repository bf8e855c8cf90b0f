#pragma once

#include "core/save/Stored.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Shared.h"
#include "engine/ui/Rect.h"

namespace varnock::core {
class ObjectFlow;
}
namespace varnock::meta {
class UISubscriptionScreen;
}

namespace varnock::economy {

struct VIPReward {
    int goldReward = 0;
    int diamondReward = 0;

    void Members(json::Fields& field) { field("goldReward", goldReward)("diamondReward", diamondReward); }
};

// content/store/vip.json
struct VIPConfig {
    static const VIPConfig& Get();

    VIPReward purchaseReward;
    std::vector<VIPReward> suitcaseRewards;

    void Members(json::Fields& field) { field("purchaseReward", purchaseReward)("suitcaseRewards", suitcaseRewards); }
    void Validate() const { json::Require(!suitcaseRewards.empty(), "the suitcase has no rewards"); }
};

// Pays a VIP reward at once, shows it on the loot page, and then flies it from its parent's middle to the bar.
class VIPRewardFlow : public Component {
public:
    // How much of each currency one flying icon stands for.
    static VIPRewardFlow& Create(ui::Parent parent, VIPReward perIcon);

    // Adds it to the balances and saves.
    static void Credit(VIPReward reward);
    void Pay(VIPReward reward);
    // The loot page and the flight, for a reward already paid.
    void Reveal(VIPReward reward);

private:
    VIPReward perIcon;
    Ref<core::ObjectFlow> coinFlow;
    Ref<core::ObjectFlow> diamondFlow;
};

struct GoldenSkin : Service<GoldenSkin> {
    SharedVariable<bool> goldenWeaponEquippedStateChanged{false};  // the weapon store sets it
};

// What the menu does around the VIP subscription: its pop-up, its welcome, and the hand that leads to the golden skin.
class VIPManager : public Component, public SceneInstance<VIPManager> {
public:
    static constexpr core::Stored::Value<bool> VIPIsOwned{"VIP_IsOwned"};
    static constexpr core::Stored::Value<bool> GoldenWeaponEquipped{"VIP_GoldenWeaponEquipped"};
    // The daily rewards give the golden skin for good.
    static constexpr core::Stored::Value<bool> GoldenWeaponUnlocked{"DailyRewards_GoldenWeaponUnlocked"};
    static constexpr core::Stored::Value<int> VIPTutorialStep{"VIP_TutorialStep"};
    // 1 has the pop-up open with the next menu.
    static constexpr core::Stored::Value<int> ForceShow{"VIP_ForceShow"};

    // Until when a player who is no VIP may use the golden skin.
    static DateTime GoldenSkinExpirationTime();
    static void SetGoldenSkinExpirationTime(DateTime time);
    static void AddGoldenSkinHours(int hours);

    // After the navigation bar, which the pop-up covers. The tutorial's hand points at the tab and then at the button.
    static VIPManager& Create(ui::Parent canvas, ui::Rect& weaponTab, ui::Rect& goldenWeaponButton);
    // The subscription screen with the VIP's benefits on it.
    static meta::UISubscriptionScreen& CreatePopup(ui::Parent parent);

    // The VIP's one-time welcome: the flag, the subscription's no-ads and the reward, in one save. The store calls it
    // for every subscription purchase; a VIP gets nothing more. The menu's manager then shows the reward.
    static void GrantSubscription();

    void Show();
    void Hide();
    // The pop-up, or for a VIP the store.
    void OnVIPButtonClick();
    void OnSubscriptionPurchased();

private:
    enum TutorialStep { PointAtWeaponTab, PointAtGoldenButton, Done };

    void OnCreated() override;
    static void CheckGoldenSkinExpiry();

    void OnNavBarPageOpened(int index);
    void OnGoldenWeaponEquipped(bool equipped);
    void AdvanceTutorial();
    void UpdatePointer();

    Ref<meta::UISubscriptionScreen> popup;
    Ref<VIPRewardFlow> rewardFlow;
    Ref<ui::Rect> weaponPageTransform;
    Ref<ui::Rect> goldenWeaponButtonTransform;
};

// The entry at the side of the main menu.
class VIPMainMenuButton : public Component {
public:
    static void Create(ui::Parent side);

private:
    void OnEnabled() override;
};

}  // namespace varnock::economy
