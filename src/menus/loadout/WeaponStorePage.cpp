#include "menus/loadout/WeaponStorePage.h"

#include "combat/loadout/SkinSystem.h"
#include "combat/loadout/WeaponSystem.h"
#include "combat/tutorials/FingerTutorialSystem.h"
#include "core/analytics/AnalyticsController.h"
#include "core/remote/DVR.h"
#include "core/save/Stored.h"
#include "core/sound/SoundManager.h"
#include "core/state/Loadout.h"
#include "core/state/Progress.h"
#include "core/state/Purchases.h"
#include "core/state/Tuning.h"
#include "core/ui/NavigationBarView.h"
#include "core/ui/PanelManager.h"
#include "core/ui/PointerView.h"
#include "core/ui/StatWidgets.h"
#include "core/ui/Widgets.h"
#include "economy/membership/MembershipPage.h"
#include "economy/membership/MembershipSystem.h"
#include "economy/offers/OfferPage.h"
#include "economy/offers/OfferSystem.h"
#include "economy/store/StorePage.h"
#include "economy/vip/VIPManager.h"
#include "engine/render/ModelIcons.h"
#include "menus/loadout/ScrollUIItem.h"
#include "menus/loadout/UpgradeView.h"
#include "menus/previews/RenderTextureView.h"
#include "menus/skins/SkinPanels.h"
#include "meta/missions/InfiniteMissions_Manager.h"
#include "sdk/analytics/Analytics.h"
#include "theme/Theme.h"

namespace varnock::menus {

namespace {

using combat::WeaponModel;
using combat::WeaponSystem;
using core::Loadout;
using core::PanelManager;
using ui::Anchor;
using WeaponType = WeaponModel::WeaponType;

constexpr Vec2 PreviewSize{1050, 620};
constexpr int PlainPricedWeapons = 3;  // the first three never take the cost multiplier
constexpr core::Stored::Value<bool> AnalyticsSent{"WeaponStoreAnalyticsSent"};

WeaponSystem& Weapons()
{
    return WeaponSystem::Instance();
}

WeaponType TypeOfTab(int tab)
{
    return tab == 0 ? WeaponType::Pistol : WeaponType::Sniper;
}

}  // namespace

void WeaponStorePage::Build(Object& root)
{
    auto screen = theme::Page(root, "tab_weapons", theme::PageKind::Tab);
    auto& page = root.Add<WeaponStorePage>();
    page.backButton = theme::CloseButton(screen.header, "backButton");
    screen.footer.GetObject().SetActive(false);
    ui::Rect& body = screen.body;
    body.Column({.spacing = 24});

    auto& stage = ui::AddRect(body, "stage").Height(500);
    theme::Glow(stage, 700);
    page.renderTextureView = RenderTextureView::Create(stage, "renderTextureView", 20);
    page.renderTextureView->Place(Anchor::Center, {0, 10}, PreviewSize);
    page.weaponNameLabel = theme::Title(stage).Bottom(110, {0, 0});
    auto& golden = ui::AddGroup(stage, "goldenSkinContent").Fill();
    golden.blocking = false;
    theme::Rays(golden, 700).Place(Anchor::Center);
    page.goldenSkinContent = golden.GetObject();
    page.goldenSkinButton = theme::SymbolButton(stage, "goldenSkinButton", "workspace_premium", theme::Tone::Action)
                                .Place(Anchor::BottomRight, {0, 0});
    page.defaultSkinButton = theme::SymbolButton(stage, "defaultSkinButton", "format_color_reset", theme::Tone::Plain)
                                 .Place(Anchor::BottomRight, {0, 0});

    page.buttonCustomize =
        theme::SymbolButton(stage, "buttonCustomize", "palette", theme::Tone::Gems).Place(Anchor::BottomLeft, {0, 0});

    // The weapon lists and the skin picker take turns in the same place.
    auto& content = ui::AddRect(body, "content").Flex();
    auto& weaponContent = ui::AddColumn(content, "weaponContent", {.spacing = 24}).Fill();
    auto& skinContent = ui::AddRect(content, "skinContent").Fill();
    page.skinPanel = SkinPanel::Create(root, skinContent, weaponContent.GetObject(), "buy_weapon_skin_rewarded");

    auto& stats = theme::Card(weaponContent, "statPanels").Column({.spacing = 16, .padding = theme::Gap});
    page.statPanels = {core::StatBar::Create(stats, "damage", "bolt", "stat_damage"),
                       core::StatBar::Create(stats, "magazine", "view_week", "stat_magazine"),
                       core::StatBar::Create(stats, "fireRate", "speed", "stat_fire_rate")};
    page.upgradeBar = core::UpgradeBar::Create(stats, "upgradeBar");

    // The upgrade panel shows for the carried weapon, and the buttons for any other: they share one place.
    auto& actions = ui::AddRect(weaponContent, "actions").Height(330);
    page.weaponUpgradeView = WeaponUpgradeView::Create(actions, "weaponUpgradeView");
    page.weaponUpgradeView->Fill();
    page.weaponUpgradeView->upgradeView->renderTextureShiny = ui::AddShine(stage, false);
    page.weaponUpgradeView->upgradeView->renderTextureAnimator = page.renderTextureView->GetObject();
    page.upgradePointTarget = page.weaponUpgradeView->upgradeView->GetRect();
    auto& buttons = ui::AddRow(actions, "buttons", {.spacing = theme::Gap})
                        .Place(Anchor::Center, {0, 0}, {1000, theme::ButtonHeight});
    page.buyButton = core::PurchaseButton::Create(buttons, "buyButton");
    page.buyButton->Flex();
    page.equipButton = theme::Button(buttons, "equipButton", "equip", theme::Tone::Confirm).Flex();
    page.buttonOffer = theme::Button(buttons, "buttonOffer", "offer_label", theme::Tone::Danger).Flex();
    page.buttonMembership = theme::Button(buttons, "buttonMembership", "membership_label", theme::Tone::Premium).Flex();

    page.tabButtonGroup =
        core::TabButtonGroup::Create(weaponContent, "tabButtonGroup", {"pistols", "snipers"}, PistolTab);
    auto& tabs = page.tabButtonGroup->GetRect();
    page.pistolUpgradeIcon = theme::Badge(tabs, "pistolUpgradeIcon").root.Place(Anchor::TopLeft, {18, 18}).GetObject();
    page.sniperUpgradeIcon = theme::Badge(tabs, "sniperUpgradeIcon").root.GetObject();

    auto& lists = ui::AddRect(weaponContent, "lists").Flex();
    const auto addList = [&](std::string_view name, Ref<ui::ScrollView>& scroll, Ref<ui::Rect>& parent) {
        scroll = ui::AddScrollView(lists, name, ui::Axis::Vertical).Fill();
        parent = ui::AddGrid(scroll->Content(), "items", {.columns = 3, .spacing = {24, 24}, .padding = {0, 0, 0, 24}});
    };
    addList("pistolCanvasGroup", page.pistolScroll, page.pistolItemParent);
    addList("sniperCanvasGroup", page.sniperScroll, page.sniperItemParent);
}

void WeaponStorePage::OnCreated()
{
    tabButtonGroup->onSwitched.Connect(*this, &WeaponStorePage::OnTabSwitched);
    equipButton->onClick.Connect(*this, [this] { Equip(selectedItemIndex); });
    buttonOffer->onClick.Connect(*this, &WeaponStorePage::OnButtonOfferClicked);
    buttonMembership->onClick.Connect(*this, &WeaponStorePage::OnButtonMembershipClicked);
    backButton->onClick.Connect(*this, &WeaponStorePage::Hide);
    goldenSkinContent->SetActive(false);
    goldenSkinButton->onClick.Connect(*this, [this] { EquipGoldenSkin(true); });
    defaultSkinButton->onClick.Connect(*this, [this] { EquipGoldenSkin(false); });
    if (core::Tuning::Instance().enableNewUpgradeSystem)
        upgradeBar->Init();
    buttonCustomize->onClick.Connect(*this, &WeaponStorePage::OnButtonCustomizeClicked);
    skinPanel->onHidden = [this] { UpdateSelectedItemSkin(); };
}

void WeaponStorePage::Show(bool withBackButton)
{
    backButton->GetObject().SetActive(withBackButton);
    if (auto vip = economy::VIPManager::Instance())
        vip->goldenWeaponButtonTransform = goldenSkinButton->GetRect();
    if (items.empty())
        CreateItems();
    else
        UpdateState();
    OrderItems();
    OnTabSwitched(tabButtonGroup->ActiveTab());
    View().Show();
    core::AnalyticsController::TrackDesignEvent("Panel_Open:weapon_store");
    if (!AnalyticsSent.Get()) {
        AnalyticsSent.Set(true);
        sdk::Analytics::DesignEvent("Weapons:Available");
    }
    const bool vipOn = core::DVR::VipEnable;
    EquipGoldenSkin(vipOn && economy::VIPManager::GoldenWeaponEquipped.Get());
    if (!vipOn) {
        goldenSkinButton->GetObject().SetActive(false);
        defaultSkinButton->GetObject().SetActive(false);
    }
}

void WeaponStorePage::ShowAsPopup(SharedList<int>& customWeaponData)
{
    customCarried = &customWeaponData;
    GetObject().MoveToFront();
    Show(true);
}

void WeaponStorePage::Hide()
{
    skinPanel->Close();
    customCarried = nullptr;
    selectedItemIndex = -1;
    goldenSkinContent->SetActive(false);
    renderTextureView->Hide();
    weaponUpgradeView->Hide();
    View().Hide();
}

SharedList<int>& WeaponStorePage::Carried() const
{
    return customCarried ? *customCarried : Loadout::Instance().carriedWeaponIndexList;
}

// The items.

void WeaponStorePage::CreateItems()
{
    const auto& models = Weapons().weaponModels;
    for (int i = 0; i < Count(models); ++i) {
        auto& parent = models[i].type == WeaponType::Pistol ? *pistolItemParent : *sniperItemParent;
        items.push_back(ScrollUIItem::Create(parent, fmt::format("item{}", i)));
        InitConfigurations(i);
        UpdateLevelInfo(i);
    }
}

void WeaponStorePage::UpdateState()
{
    for (int i = 0; i < Count(items); ++i) {
        InitConfigurations(i);
        UpdateLevelInfo(i);
    }
}

void WeaponStorePage::InitConfigurations(int i)
{
    const auto& loadout = Loadout::Instance();
    const bool locked = !Contains(loadout.unlockedWeapons, i);
    const int missionsLeft = locked ? Weapons().CalculateRemainingLevelCount(Weapons().weaponModels[i].itemName) : 0;
    const ScrollUIItem::Flags flags{.equipped = Contains(Carried(), i),
                                    .owned = Weapons().GetWeaponInfo(i).has_value(),
                                    .offer = OfferFor(i).has_value(),
                                    .membershipItem = IsMembershipItem(i)};
    items[i]->Init(Weapons().weaponModels[i].iconPath, PriceOf(i), i, flags, missionsLeft, selectedItemIndex,
                   [this](int index) { ItemSelected(index, true); });
    items[i]->SetActionIndicator(flags.equipped && Weapons().IsUpgradeAvailable(i));
    ApplyIcon(i);
}

void WeaponStorePage::UpdateLevelInfo(int i)
{
    if (const auto info = Weapons().GetWeaponInfo(i))
        items[i]->ShowLevelInfo(info->level, Weapons().IsUpgradeAvailable(i));
    else
        items[i]->HideLevelInfo();
}

void WeaponStorePage::OrderItems()
{
    std::vector<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    const auto firstGroup = [this](int i) {
        return Contains(Loadout::Instance().unlockedWeapons, i) || OfferFor(i) || IsMembershipItem(i);
    };
    std::ranges::stable_sort(order, std::greater{}, firstGroup);
    for (int position = 0; position < Count(order); ++position)
        items[order[position]]->GetObject().SetSiblingIndex(position);
}

void WeaponStorePage::ApplyIcon(int index) const
{
    const WeaponModel& model = Weapons().weaponModels.at(index);
    const auto& skins = combat::SkinSystem::Instance();
    // Without the skin art the cell shows the weapon's own icon.
    const combat::SkinResources* art = skins.FindArt(skins.GetSkinName(model.itemName));
    render::Picture* picture = art ? render::ModelIcons::Instance().Find(art->model, art->Paints()) : nullptr;
    if (picture)
        items[index]->SetPicture(*picture);
    else
        items[index]->SetIcon(model.iconPath);
}

int WeaponStorePage::PriceOf(int index) const
{
    const int price = Weapons().weaponModels.at(index).price;
    if (index < PlainPricedWeapons)
        return price;
    return Truncate(core::Tuning::Instance().weaponCostMultiplier * static_cast<float>(price));
}

std::optional<int> WeaponStorePage::OfferFor(int index) const
{
    return economy::OfferSystem::Instance().RunningOfferOf(economy::OfferType::Weapon, index);
}

bool WeaponStorePage::IsMembershipItem(int index) const
{
    return (index == core::Membership::pistolIndex || index == core::Membership::sniperIndex) &&
           economy::MembershipSystem::Config().isMembershipSystemEnabled;
}

// The selection.

void WeaponStorePage::OnTabSwitched(int tab)
{
    const bool pistols = tab == PistolTab;
    pistolScroll->GetObject().SetActive(pistols);
    sniperScroll->GetObject().SetActive(!pistols);
    const WeaponType type = TypeOfTab(tab);
    for (int carried : Carried())
        if (Weapons().weaponModels.at(carried).type == type)
            ItemSelected(carried, false);
    const int own = Weapons().GetCarriedWeaponIndex(type);
    if (HasIndex(items, own))
        (pistols ? pistolScroll : sniperScroll)->ScrollTo(items[own]->GetRect());
}

void WeaponStorePage::ItemSelected(int index, bool statAnimation)
{
    core::SoundManager::PlaySoundEffect("weapon_select");
    if (index == selectedItemIndex)
        return;
    weaponUpgradeView->Hide();
    for (Object* button : {&buyButton->GetObject(), &equipButton->GetObject(), &buttonOffer->GetObject(),
                           &buttonMembership->GetObject(), &buttonCustomize->GetObject()})
        button->SetActive(false);

    const WeaponModel& model = Weapons().weaponModels.at(index);
    weaponNameLabel->SetText(model.itemName);
    if (HasIndex(items, selectedItemIndex))
        items[selectedItemIndex]->SetSelected(index);
    selectedItemIndex = index;
    items[index]->SetSelected(index);
    SetStatInfo(statAnimation);

    const std::string skin = combat::SkinSystem::Instance().GetSkinName(model.itemName);
    if (tabButtonGroup->ActiveTab() == SniperTab)
        renderTextureView->ShowSniper(index, skin);
    else
        renderTextureView->ShowPistol(index, skin);

    const bool owned = Weapons().GetWeaponInfo(index).has_value();
    const bool carried = Contains(Carried(), index);
    equipButton->GetObject().SetActive(owned && !carried);
    buttonCustomize->GetObject().SetActive(owned && HasSkins(index));
    if (carried)
        UpdateEquipState(index);
    UpdateUpgradeBar();
    if (owned)
        return;

    const auto offer = OfferFor(index);
    const bool membership = IsMembershipItem(index);
    buyButton->GetObject().SetActive(!offer && !membership);
    buttonOffer->GetObject().SetActive(offer.has_value());
    buttonMembership->GetObject().SetActive(membership);
    if (!offer)
        buyButton->Init(
            PriceOf(index), [this, index] { BuyWeapon(index); },
            [this] { economy::StorePage::Detour(buyButton->GetCurrencyType()); });
}

void WeaponStorePage::SetStatInfo(bool animated)
{
    const int carried = Weapons().GetCarriedWeaponIndex(TypeOfTab(tabButtonGroup->ActiveTab()));
    int own = carried;
    for (int index : Carried())
        if (Weapons().weaponModels.at(index).type == TypeOfTab(tabButtonGroup->ActiveTab()))
            own = index;
    const auto [now, then] = Weapons().GetCompareData(own, selectedItemIndex);
    const combat::WeaponStat max = Weapons().GetMaxValues();
    for (int i = 0; i < Count(statPanels); ++i) {
        const auto part = combat::WeaponStat::Parts[i];
        statPanels[i]->Fill(static_cast<float>(now.*part), static_cast<float>(then.*part), 0,
                            static_cast<float>(max.*part), animated);
    }
}

void WeaponStorePage::UpdateEquipState(int weaponIndex)
{
    const WeaponType type = TypeOfTab(tabButtonGroup->ActiveTab());
    for (int i = 0; i < Count(items); ++i) {
        if (Weapons().weaponModels[i].type != type)
            continue;
        const bool equipped = Contains(Carried(), i);
        items[i]->SetEquip(equipped);
        items[i]->SetActionIndicator(equipped && Weapons().IsUpgradeAvailable(i));
        if (i == weaponIndex)
            core::AnalyticsController::TrackDesignEvent(Format("Equip:Weapon:{0}", i));
    }
    equipButton->GetObject().SetActive(false);
    weaponUpgradeView->Init(selectedItemIndex, [this] { UpgradeCompleted(); });
    UpdateTabBadges();
}

void WeaponStorePage::UpdateTabBadges()
{
    pistolUpgradeIcon->SetActive(Weapons().IsUpgradeAvailable(Weapons().GetCarriedWeaponIndex(WeaponType::Pistol)));
    sniperUpgradeIcon->SetActive(Weapons().IsUpgradeAvailable(Weapons().GetCarriedWeaponIndex(WeaponType::Sniper)));
}

void WeaponStorePage::UpdateUpgradeBar()
{
    const auto info = Weapons().GetWeaponInfo(selectedItemIndex);
    upgradeBar->GetObject().SetActive(info && core::Tuning::Instance().enableNewUpgradeSystem);
    if (info && core::Tuning::Instance().enableNewUpgradeSystem)
        upgradeBar->UpdateView(Weapons().IsMaxLevel(selectedItemIndex), info->upgradeCount + 1);
}

// What the buttons do.

void WeaponStorePage::Equip(int weaponIndex)
{
    if (!HasIndex(items, weaponIndex))  // the page still takes taps while it fades out, with nothing chosen
        return;
    Weapons().EquipWeapon(weaponIndex, &Carried());
    UpdateEquipState(weaponIndex);
    SetStatInfo(true);
    core::SoundManager::PlaySoundEffect("weapon_equip");
    onWeaponChanged.Raise();
}

void WeaponStorePage::BuyWeapon(int index)
{
    Weapons().BuyWeapon(index);
    items[index]->SetOwned();
    Equip(index);
    UpdateLevelInfo(index);
    buyButton->GetObject().SetActive(false);
    buttonCustomize->GetObject().SetActive(HasSkins(index));
    const WeaponModel& model = Weapons().weaponModels.at(index);
    sdk::Analytics::DesignEvent("Weapons:UnlockedWithGold:Unlocked_" + Replace(model.itemName, " ", ""));
    meta::InfiniteMissions_Manager::Instance().UpdateMissionProgress(
        model.type == WeaponType::Pistol ? "PurchasePistol" : "PurchaseSniper");
    UpdateUpgradeBar();
}

void WeaponStorePage::UpgradeCompleted()
{
    if (!HasIndex(items, selectedItemIndex))  // the page still takes taps while it fades out, with nothing chosen
        return;
    weaponUpgradeView->Init(selectedItemIndex, [this] { UpgradeCompleted(); });
    UpdateTabBadges();
    SetStatInfo(true);
    items[selectedItemIndex]->SetActionIndicator(Weapons().IsUpgradeAvailable(selectedItemIndex));
    UpdateLevelInfo(selectedItemIndex);
    if (core::Progress::Instance().currentMissionIndex.Get() ==
        combat::FingerTutorialSystem::Instance().upgradeTutorialStartIndex)
        PanelManager::Get<core::PointerView>()->Hide();
    UpdateUpgradeBar();
}

void WeaponStorePage::UpdateSelectedItemSkin()
{
    if (HasIndex(items, selectedItemIndex))
        ApplyIcon(selectedItemIndex);
}

void WeaponStorePage::OnButtonOfferClicked()
{
    core::SoundManager::PlaySoundEffect("ui_click");
    const auto offer = OfferFor(selectedItemIndex);
    if (!offer) {
        buttonOffer->GetObject().SetActive(false);
        buyButton->GetObject().SetActive(true);
        return;
    }
    economy::OfferPage::Open(*offer, true);
    PanelManager::Get<core::NavigationBarView>()->Show(core::NavigationBarView::Tab::Mission);
}

void WeaponStorePage::OnButtonMembershipClicked()
{
    core::SoundManager::PlaySoundEffect("ui_click");
    PanelManager::Get<economy::MembershipPage>()->Show();
    PanelManager::Get<core::NavigationBarView>()->Show(core::NavigationBarView::Tab::Mission);
}

bool WeaponStorePage::HasSkins(int index) const
{
    return combat::SkinSystem::Instance().HasSkins(Weapons().weaponModels.at(index).itemName);
}

void WeaponStorePage::OnButtonCustomizeClicked()
{
    if (!HasIndex(items, selectedItemIndex))  // the page still takes taps while it fades out, with nothing chosen
        return;
    core::SoundManager::PlaySoundEffect("ui_click");
    const int index = selectedItemIndex;
    const WeaponModel& model = Weapons().weaponModels.at(index);
    skinPanel->Show(
        model.itemName, model.iconPath,
        [this, index](const std::string& skin) {
            if (Weapons().weaponModels.at(index).type == WeaponType::Pistol)
                renderTextureView->ShowPistol(index, skin);
            else
                renderTextureView->ShowSniper(index, skin);
        },
        [this, index](const std::string&) {
            core::SoundManager::PlaySoundEffect("weapon_equip");
            if (!Contains(Carried(), index))
                Equip(index);
        });
}

void WeaponStorePage::EquipGoldenSkin(bool equipped)
{
    using economy::VIPManager;
    if (equipped && !VIPManager::VIPIsOwned.Get() && !VIPManager::GoldenWeaponUnlocked.Get()) {
        if (auto vip = VIPManager::Instance())
            vip->Show();
        return;
    }
    VIPManager::GoldenWeaponEquipped.Set(equipped);
    defaultSkinButton->GetObject().SetActive(equipped);
    goldenSkinButton->GetObject().SetActive(!equipped);
    goldenSkinContent->SetActive(equipped);
    economy::GoldenSkin::Instance().goldenWeaponEquippedStateChanged.Set(equipped);
}

}  // namespace varnock::menus
