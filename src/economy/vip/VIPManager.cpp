/*
 * Turns a subscription into its flag, its ad-free state and a welcome reward, and runs the menu's
 * part around it: the pop-up, the expiry of a borrowed golden skin and a two-step pointer
 * tutorial. Progress is kept in stored values, so GrantSubscription can work without a menu; a
 * living manager only adds the reveal and the hand. Signals connected in OnCreated drive the
 * tutorial.
 */
#include "economy/vip/VIPManager.h"

#include "core/remote/DVR.h"
#include "core/save/DataManager.h"
#include "core/ui/NavigationBarView.h"
#include "core/ui/ObjectFlow.h"
#include "core/ui/PanelManager.h"
#include "core/ui/PointerView.h"
#include "economy/ads/AdsSystem.h"
#include "economy/store/RewardReveal.h"
#include "engine/base/Content.h"
#include "liveops/clock/EventClock.h"
#include "meta/subscription/UISubscriptionScreen.h"
#include "theme/Shop.h"

namespace varnock::economy {

using namespace core;
using Tab = NavigationBarView::Tab;

namespace {

constexpr auto GoldenSkinExpirationKey = "GoldenSkinExpiration";

// Whole-number division sets the icons and drops the rest: 2500 at 1000 per icon sends 2. The
// figure only drives the show, and perIcon must not be zero.
void Fly(ObjectFlow& flow, int amount, int perIcon)
{
    if (amount <= 0)
        return;
    flow.projectileAmount = amount / perIcon;
    flow.Flow();
}

}  // namespace

const VIPConfig& VIPConfig::Get()
{
    return Content::Get<VIPConfig>("store/vip.json");
}

VIPRewardFlow& VIPRewardFlow::Create(ui::Parent parent, VIPReward perIcon)
{
    auto& self = parent.object.Add<VIPRewardFlow>();
    self.perIcon = perIcon;
    self.coinFlow = ObjectFlow::Create(parent, "coinFlow", Counter::Gold);
    self.diamondFlow = ObjectFlow::Create(parent, "diamondFlow", Counter::Diamond);
    return self;
}

void VIPRewardFlow::Credit(VIPReward reward)
{
    // Held to the end of the function, over both additions and the save. GrantSubscription and
    // VIPSuitcase::Open hold a claim of their own when they get here, so claims have to nest.
    const Stored::Claim claim;
    Wallet::Instance().money.Add(reward.goldReward);
    Wallet::Instance().diamond.Add(reward.diamondReward);
    DataManager::Instance().SaveToPlayerPrefs();
}

void VIPRewardFlow::Pay(VIPReward reward)
{
    Credit(reward);
    Reveal(reward);
}

void VIPRewardFlow::Reveal(VIPReward reward)
{
    const std::vector<LootData> loots{{LootData::Type::Diamond, reward.diamondReward},
                                      {LootData::Type::Money, reward.goldReward}};
    // The flight waits for the loot page, and this call may have returned by then, so the reward
    // is captured by value.
    RewardReveal::Show(loots, *this, [this, reward] {
        Fly(*coinFlow, reward.goldReward, perIcon.goldReward);
        Fly(*diamondFlow, reward.diamondReward, perIcon.diamondReward);
    });
}

DateTime VIPManager::GoldenSkinExpirationTime()
{
    return Stored::LoadDate(GoldenSkinExpirationKey, Stored::DateForm::Binary).value_or(DateTime{});
}

void VIPManager::AddGoldenSkinHours(int hours)
{
    // Hours go on top of whichever is later, the expiry or now: 3 hours added to 2 remaining make
    // 5, and added to an expiry long past they make 3 from now.
    SetGoldenSkinExpirationTime(std::max(GoldenSkinExpirationTime(), liveops::SystemTimer::Now()).AddHours(hours));
}

void VIPManager::SetGoldenSkinExpirationTime(DateTime time)
{
    Stored::SaveDate(GoldenSkinExpirationKey, time, Stored::DateForm::Binary);
    Stored::Flush();
}

VIPManager& VIPManager::Create(ui::Parent canvas, ui::Rect& weaponTab, ui::Rect& goldenWeaponButton)
{
    // First, so that the pop-up exists by the time the manager is told that it was created.
    auto& popup = CreatePopup(canvas);
    auto& root = ui::AddRect(canvas, "VIPManager");
    auto& manager = root.GetObject().Add<VIPManager>();
    manager.popup = popup;
    manager.rewardFlow = VIPRewardFlow::Create(root, {.goldReward = 1000, .diamondReward = 100});
    manager.weaponPageTransform = weaponTab;
    manager.goldenWeaponButtonTransform = goldenWeaponButton;
    return manager;
}

meta::UISubscriptionScreen& VIPManager::CreatePopup(ui::Parent parent)
{
    auto& screen = meta::UISubscriptionScreen::Create(parent);
    auto& stage = theme::Showcase(screen.body, 620, theme::Tone::Premium);
    theme::Picture(stage, "store/golden_weapon", 320).Place(ui::Anchor::Left, {20, -90});
    theme::Picture(stage, "store/vip_suitcase", 320).Place(ui::Anchor::Right, {-20, -90});
    theme::Picture(stage, "store/vip", 540).Place(ui::Anchor::Center);

    auto& benefits = ui::AddColumn(screen.body, "benefits", {.spacing = theme::Gap / 2});
    theme::Benefit(benefits, "store/no_ads", "product_no_ads");
    theme::Benefit(benefits, "store/golden_weapon", "vip_golden_skin");
    theme::Benefit(benefits, "store/vip_suitcase", "vip_suitcase_hint");
    auto& welcome = theme::Benefit(benefits, "icons/coins_4");
    screen.Opened.Connect(welcome, [&welcome] {
        const VIPReward reward = VIPConfig::Get().purchaseReward;
        welcome.SetText(Translate("vip_welcome", reward.goldReward, reward.diamondReward));
    });
    return screen;
}

void VIPManager::OnCreated()
{
    // A second manager leaves before it connects anything. The pop-up is dereferenced below, so
    // this has to run after Create has set the fields.
    if (Instance())
        return GetObject().Destroy();
    BecomeInstance();

    popup->Initialize();
    popup->Purchased.Connect(*this, &VIPManager::OnSubscriptionPurchased);
    GoldenSkin::Instance().goldenWeaponEquippedStateChanged.onChanged.Connect(*this,
                                                                              &VIPManager::OnGoldenWeaponEquipped);
    Navigation::Instance().currentNavbarIndex.onChanged.Connect(*this, &VIPManager::OnNavBarPageOpened);
    CheckGoldenSkinExpiry();
    // The request is cleared only once the pop-up was opened. While VipEnable is off it stays 1,
    // and the next manager looks at it again.
    if (!VIPIsOwned.Get() && ForceShow.Get() == 1 && DVR::VipEnable) {
        Show();
        ForceShow.Set(0);
    }
}

void VIPManager::CheckGoldenSkinExpiry()
{
    // VIP status, the permanent unlock and an expiry still ahead each keep the skin. OnCreated
    // makes this check, so a lapse takes effect when a manager is created.
    if (VIPIsOwned.Get() || GoldenWeaponUnlocked.Get() || liveops::SystemTimer::Now() < GoldenSkinExpirationTime())
        return;
    GoldenWeaponEquipped.Set(false);
    GoldenSkin::Instance().goldenWeaponEquippedStateChanged.Set(false);
}

void VIPManager::Show()
{
    popup->Open();
}

void VIPManager::Hide()
{
    popup->FadeOut();
}

void VIPManager::OnVIPButtonClick()
{
    if (VIPIsOwned.Get())
        PanelManager::Get<NavigationBarView>()->Show(Tab::Store);
    else
        Show();
}

void VIPManager::GrantSubscription()
{
    if (VIPIsOwned.Get())
        return;
    const Stored::Claim claim;
    VIPIsOwned.Set(true);
    AdsSystem::Instance().SetNoAdsFromSubscription(true);
    VIPRewardFlow::Credit(VIPConfig::Get().purchaseReward);
    // The reward is credited and saved by now; without a manager it just goes unshown.
    if (const Ref<VIPManager> manager = Instance()) {
        manager->rewardFlow->Reveal(VIPConfig::Get().purchaseReward);
        manager->UpdatePointer();
    }
}

void VIPManager::OnSubscriptionPurchased()
{
    Hide();
}

// The tutorial.

void VIPManager::OnNavBarPageOpened(int index)
{
    const int step = VIPTutorialStep.Get();
    // From step 0 only the weapon tab leads on, to 1; from 1 any page change does, to 2, which is
    // Done.
    if (step == PointAtGoldenButton || (step == PointAtWeaponTab && index == static_cast<int>(Tab::Weapon)))
        AdvanceTutorial();
}

void VIPManager::OnGoldenWeaponEquipped(bool equipped)
{
    if (equipped && VIPTutorialStep.Get() == PointAtGoldenButton)
        AdvanceTutorial();
}

void VIPManager::AdvanceTutorial()
{
    // Page changes and equipping are reported for everybody, so without this a player who is no
    // VIP would use up the steps before subscribing.
    if (!VIPIsOwned.Get())
        return;
    VIPTutorialStep.Add(1);
    PanelManager::Get<PointerView>()->Hide();
    UpdatePointer();
}

void VIPManager::UpdatePointer()
{
    const int step = VIPTutorialStep.Get();
    const Ref<ui::Rect> target = step == PointAtWeaponTab ? weaponPageTransform : goldenWeaponButtonTransform;
    // At Done the choice above still yields the golden button, so the step is tested too; a target
    // that no longer exists gets no hand.
    if (step < Done && target)
        PanelManager::Get<PointerView>()->Point(target);
}

void VIPMainMenuButton::Create(ui::Parent side)
{
    auto shortcut = theme::ShortcutButton(side, "vipButton", "store/vip", "vip");
    ui::AddShine(shortcut.picture);
    auto& self = shortcut.button.GetObject().Add<VIPMainMenuButton>();
    // Dereferences the instance, so a manager has to exist by the time of the tap.
    shortcut.button.onClick.Connect(self, [] { VIPManager::Instance()->OnVIPButtonClick(); });
}

void VIPMainMenuButton::OnEnabled()
{
    if (!DVR::VipEnable || !DVR::VipPopupEnabled)
        GetObject().SetActive(false);
}

}  // namespace varnock::economy
