/*
 * Runs the weapon page: Build lays out the widgets, OnCreated connects them, and Show fills the
 * cells and selects the carried weapon of the active tab. Selection goes through ItemSelected,
 * which clears the action area and then shows what fits the weapon: equip, upgrade or sale.
 * Equipping, buying and upgrading change the weapon system first and then refresh the affected
 * cells, stats, badges and step bar. These steps share selectedItemIndex, which is -1 when nothing
 * is chosen, and Carried(), which is the player's list or the one a pop-up edits.
 */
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
#include "core/state/Tuning.h"
#include "core/ui/PanelManager.h"
#include "core/ui/PointerView.h"
#include "core/ui/StatWidgets.h"
#include "core/ui/Widgets.h"
#include "economy/offers/OfferSystem.h"
#include "economy/vip/VIPManager.h"
#include "menus/loadout/LoadoutButtons.h"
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

constexpr Vec2 PreviewSize{940, 555};
constexpr float StageHeight = 500;
// Also handed to the skin panel in Build, so both work with the same height for the name.
constexpr float NameBand = 110;  // under the preview, for the weapon's name
// Over the centre of the stage, so that the turning weapon clears its name.
constexpr float PreviewLift = 45;
constexpr core::Stored::Value<bool> AnalyticsSent{"WeaponStoreAnalyticsSent"};

WeaponSystem& Weapons()
{
    return WeaponSystem::Instance();
}

// Tab 0 is the pistol tab and any other value counts as the sniper tab, matching PistolTab and
// SniperTab in the class.
WeaponType TypeOfTab(int tab)
{
    return tab == 0 ? WeaponType::Pistol : WeaponType::Sniper;
}

}  // namespace

// Creates the widgets and stores the references that the rest of the class works with. No handler
// is connected here, apart from what the created widgets do themselves; that is left to OnCreated.
void WeaponStorePage::Build(Object& root)
{
    auto screen = theme::Page(root, "tab_weapons", theme::PageKind::Tab);
    auto& page = root.Add<WeaponStorePage>();
    page.backButton = theme::CloseButton(screen.header, "backButton");
    screen.footer.GetObject().SetActive(false);
    ui::Rect& body = screen.body;
    body.Column({.spacing = 24});

    auto& stage = ui::AddRect(body, "stage").Height(StageHeight);
    theme::Glow(stage, 700);
    page.renderTextureView = RenderTextureView::Create(stage, "renderTextureView", 20);
    page.renderTextureView->Place(Anchor::Center, {0, PreviewLift}, PreviewSize);
    page.weaponNameLabel = theme::Title(stage).Bottom(NameBand, {0, 0});
    auto& golden = ui::AddGroup(stage, "goldenSkinContent").Fill();
    // The group fills the whole stage and is added after the preview, so it must not block input
    // meant for what lies beneath it.
    golden.blocking = false;
    theme::Rays(golden, 700).Place(Anchor::Center);
    page.goldenSkinContent = golden.GetObject();
    page.goldenSkinButton = theme::SymbolButton(stage, "goldenSkinButton", "workspace_premium", theme::Tone::Action)
                                .Place(Anchor::BottomRight, {0, 0});
    // Stands in the same corner as goldenSkinButton. EquipGoldenSkin activates one of the two and
    // deactivates the other, so they never need room side by side.
    page.defaultSkinButton = theme::SymbolButton(stage, "defaultSkinButton", "format_color_reset", theme::Tone::Plain)
                                 .Place(Anchor::BottomRight, {0, 0});

    page.buttonCustomize =
        theme::SymbolButton(stage, "buttonCustomize", "palette", theme::Tone::Gems).Place(Anchor::BottomLeft, {0, 0});

    // The weapon lists and the skin picker take turns in the same place.
    auto& content = ui::AddRect(body, "content").Flex();
    auto& weaponContent = ui::AddColumn(content, "weaponContent", {.spacing = 24}).Fill();
    auto& skinContent = ui::AddRect(content, "skinContent").Fill();
    page.skinPanel = SkinPanel::Create(root, skinContent, weaponContent.GetObject(), "buy_weapon_skin_rewarded",
                                       {.frame = screen.frame,
                                        .stage = stage,
                                        .preview = page.renderTextureView->GetRect(),
                                        .content = content,
                                        .nameBand = NameBand});

    auto& stats = theme::Card(weaponContent, "statPanels").Column({.spacing = 16, .padding = theme::Gap});
    // The order matters: SetStatInfo fills panel i from WeaponStat::Parts[i], so a bar added or
    // moved here needs the same change there.
    page.statPanels = {core::StatBar::Create(stats, "damage", "bolt", "stat_damage"),
                       core::StatBar::Create(stats, "magazine", "view_week", "stat_magazine"),
                       core::StatBar::Create(stats, "fireRate", "speed", "stat_fire_rate")};
    page.upgradeBar = core::UpgradeBar::Create(stats, "upgradeBar");

    // The upgrade panel shows for the carried weapon, and the buttons for any other: they share one place.
    auto& actions = ui::AddRect(weaponContent, "actions").Height(330);
    page.weaponUpgradeView = WeaponUpgradeView::Create(actions, "weaponUpgradeView");
    page.weaponUpgradeView->Fill();
    // The upgrade view sits in the actions area but plays its effects on the stage, so it is given
    // a shine over the stage and the preview's object.
    page.weaponUpgradeView->upgradeView->renderTextureShiny = ui::AddShine(stage, false);
    page.weaponUpgradeView->upgradeView->renderTextureAnimator = page.renderTextureView->GetObject();
    page.upgradePointTarget = page.weaponUpgradeView->upgradeView->pointSpot;
    page.goldenSkinPointTarget = page.goldenSkinButton->GetRect();
    page.buttons = LoadoutButtons::Create(actions, "buttons", core::CurrencyType::Gold, economy::OfferType::Weapon)
                       .Place(Anchor::Center, {0, 0}, {1000, theme::ButtonHeight});

    page.tabButtonGroup =
        core::TabButtonGroup::Create(weaponContent, "tabButtonGroup", {"pistols", "snipers"}, PistolTab);
    auto& tabs = page.tabButtonGroup->GetRect();
    page.pistolUpgradeIcon = theme::Badge(tabs, "pistolUpgradeIcon").root.Place(Anchor::TopLeft, {18, 18}).GetObject();
    page.sniperUpgradeIcon = theme::Badge(tabs, "sniperUpgradeIcon").root.GetObject();

    auto& lists = ui::AddRect(weaponContent, "lists").Flex();
    // Makes one scrolling list of three columns and writes it to the two references passed in.
    // Both lists fill the same area, and OnTabSwitched decides which one is active.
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
    buttons->equipButton->onClick.Connect(*this, [this] { Equip(selectedItemIndex); });
    backButton->onClick.Connect(*this, &WeaponStorePage::Hide);
    goldenSkinContent->SetActive(false);
    goldenSkinButton->onClick.Connect(*this, [this] { EquipGoldenSkin(true); });
    defaultSkinButton->onClick.Connect(*this, [this] { EquipGoldenSkin(false); });
    // The bar is initialised only when upgrades go by steps.
    if (core::Tuning::Instance().enableNewUpgradeSystem)
        upgradeBar->Init();
    buttonCustomize->onClick.Connect(*this, &WeaponStorePage::OnButtonCustomizeClicked);
    // The picker may have changed the weapon's skin, so the cell's icon is read again once it
    // closes.
    skinPanel->onHidden = [this] { UpdateSelectedItemSkin(); };
}

// Prepares the cells before selecting, because OnTabSwitched reaches into items. It calls
// OnTabSwitched itself, since opening the page does not switch a tab, and without that call no
// weapon would be selected and neither list would be matched to the active tab.
void WeaponStorePage::Show(bool withBackButton)
{
    backButton->GetObject().SetActive(withBackButton);
    if (items.empty())
        CreateItems();
    else
        UpdateState();
    OrderItems();
    OnTabSwitched(tabButtonGroup->ActiveTab());
    View().Show();
    core::AnalyticsController::TrackDesignEvent("Panel_Open:weapon_store");
    // The stored flag limits this event to the first opening; later ones find it set and skip the
    // block.
    if (!AnalyticsSent.Get()) {
        AnalyticsSent.Set(true);
        sdk::Analytics::DesignEvent("Weapons:Available");
    }
    const bool vipOn = core::DVR::VipEnable;
    // With VIP off this passes false, which clears the stored golden state and skips the VIP
    // check. It also activates goldenSkinButton, so the hiding of both buttons below has to come
    // after it.
    EquipGoldenSkin(vipOn && economy::VIPManager::GoldenWeaponEquipped.Get());
    if (!vipOn) {
        goldenSkinButton->GetObject().SetActive(false);
        defaultSkinButton->GetObject().SetActive(false);
    }
}

void WeaponStorePage::ShowAsPopup(SharedList<int>& customWeaponData)
{
    // Has to be set before Show, which reads Carried() for the cells and the selection. Only the
    // address is kept, so the caller's list must outlive the pop-up, until Hide drops it.
    customCarried = &customWeaponData;
    GetObject().MoveToFront();
    Show(true);
}

// Puts the page back to its unselected state. Resetting the index to -1 matters for the next Show:
// ItemSelected returns early for the weapon already selected, so otherwise reopening on the same
// weapon would leave the preview and the upgrade panel hidden.
void WeaponStorePage::Hide()
{
    skinPanel->Close();
    // From here on Carried() is the player's own list again, so an ordinary Show after a pop-up
    // does not edit the pop-up's weapons.
    customCarried = nullptr;
    selectedItemIndex = -1;
    goldenSkinContent->SetActive(false);
    renderTextureView->Hide();
    weaponUpgradeView->Hide();
    View().Hide();
}

// The one place that chooses between the player's list and the pop-up's. It returns a reference,
// and Equip passes its address on so that the change lands in the list being edited.
SharedList<int>& WeaponStorePage::Carried() const
{
    return customCarried ? *customCarried : Loadout::Instance().carriedWeaponIndexList;
}

// The selection.

void WeaponStorePage::OnTabSwitched(int tab)
{
    const bool pistols = tab == PistolTab;
    pistolScroll->GetObject().SetActive(pistols);
    sniperScroll->GetObject().SetActive(!pistols);
    const WeaponType type = TypeOfTab(tab);
    // Selects the carried weapon of the tab's type. Should the list hold several of that type,
    // each is selected in turn and the last one stays. Its stats appear without animation, unlike
    // after a tap on a cell.
    for (int carried : Carried())
        if (Weapons().weaponModels.at(carried).type == type)
            ItemSelected(carried, false);
    const int own = Weapons().GetCarriedWeaponIndex(type);
    if (HasIndex(items, own))
        (pistols ? pistolScroll : sniperScroll)->ScrollTo(items[own]->GetRect());
}

// Makes a weapon the selected one and rebuilds what depends on it. The panels for the old weapon
// are hidden first, then those for the new one are shown by its state: owned but not carried gets
// the equip button, carried gets the upgrade panel, not owned gets the sale.
void WeaponStorePage::ItemSelected(int index, bool statAnimation)
{
    core::SoundManager::PlaySoundEffect("weapon_select");
    // The sound has already played, so a tap on the selected cell is still heard but rebuilds
    // nothing.
    if (index == selectedItemIndex)
        return;
    weaponUpgradeView->Hide();
    buttons->HideAll();
    buttonCustomize->GetObject().SetActive(false);

    const WeaponModel& model = Weapons().weaponModels.at(index);
    weaponNameLabel->SetText(model.itemName);
    // The old cell is told the new index so that it can drop its highlight. On the first selection
    // after opening, the old index is -1 and there is no such cell.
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
    if (owned && !carried)
        buttons->ShowEquip();
    buttonCustomize->GetObject().SetActive(owned && HasSkins(index));
    if (carried)
        UpdateEquipState(index);
    UpdateUpgradeBar();
    // Comes after UpdateEquipState, which hides all the buttons and would take the sale away
    // again. The callback holds its own copy of the index, so it buys the weapon that was offered
    // even if the selection has moved.
    if (!owned)
        buttons->ShowSale(index, IsMembershipItem(index), PriceOf(index), [this, index] { BuyWeapon(index); });
}

// Compares the weapon in use with the selected one, each bar scaled to the highest value of its
// stat.
void WeaponStorePage::SetStatInfo(bool animated)
{
    const int carried = Weapons().GetCarriedWeaponIndex(TypeOfTab(tabButtonGroup->ActiveTab()));
    // Starts from the player's carried weapon and is replaced by one of the same type in the
    // edited list. If the player carries pistol 2 and the pop-up's list holds pistol 5, the
    // comparison is made against 5.
    int own = carried;
    for (int index : Carried())
        if (Weapons().weaponModels.at(index).type == TypeOfTab(tabButtonGroup->ActiveTab()))
            own = index;
    const auto [now, then] = Weapons().GetCompareData(own, selectedItemIndex);
    const combat::WeaponStat max = Weapons().GetMaxValues();
    for (int i = 0; i < Count(statPanels); ++i) {
        // Parts holds pointers to members, so the same line reads one stat out of now, then and
        // max.
        const auto part = combat::WeaponStat::Parts[i];
        statPanels[i]->Fill(static_cast<float>(now.*part), static_cast<float>(then.*part), 0,
                            static_cast<float>(max.*part), animated);
    }
}

void WeaponStorePage::UpdateEquipState(int weaponIndex)
{
    const WeaponType type = TypeOfTab(tabButtonGroup->ActiveTab());
    // Walks through every cell of the tab's type and not just the new weapon's, because the weapon
    // it replaced must lose its equipped mark and its upgrade indicator.
    for (int i = 0; i < Count(items); ++i) {
        if (Weapons().weaponModels[i].type != type)
            continue;
        const bool equipped = Contains(Carried(), i);
        items[i]->SetEquip(equipped);
        items[i]->SetActionIndicator(equipped && Weapons().IsUpgradeAvailable(i));
        if (i == weaponIndex)
            core::AnalyticsController::TrackDesignEvent(Format("Equip:Weapon:{0}", i));
    }
    // The buttons and the upgrade panel occupy the same place, so the buttons go before the panel
    // is set up.
    buttons->HideAll();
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
    // A weapon that is not owned has no info, and the empty optional tells the bar so. An owned
    // weapon without any steps bought passes 0, which is a different case.
    const auto info = Weapons().GetWeaponInfo(selectedItemIndex);
    ShowUpgradeSteps(*upgradeBar, info ? std::optional(info->upgradeCount) : std::nullopt,
                     Weapons().IsMaxLevel(selectedItemIndex));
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
    // Raised last, so that listeners find the list and the page already updated.
    onWeaponChanged.Raise();
}

// Buys the weapon and puts it straight into the edited list. The purchase has to come first: the
// level info and the step bar are read from the weapon's info, which a weapon not yet owned does
// not have.
void WeaponStorePage::BuyWeapon(int index)
{
    Weapons().BuyWeapon(index);
    items[index]->SetOwned();
    Equip(index);
    UpdateLevelInfo(index);
    buttons->HideAll();
    buttonCustomize->GetObject().SetActive(HasSkins(index));
    const WeaponModel& model = Weapons().weaponModels.at(index);
    // Spaces are taken out of the name, so a weapon called "Long Shot" is reported as
    // Unlocked_LongShot.
    sdk::Analytics::DesignEvent("Weapons:UnlockedWithGold:Unlocked_" + Replace(model.itemName, " ", ""));
    meta::InfiniteMissions_Manager::Instance().UpdateMissionProgress(
        model.type == WeaponType::Pistol ? "PurchasePistol" : "PurchaseSniper");
    UpdateUpgradeBar();
}

void WeaponStorePage::UpgradeCompleted()
{
    if (!HasIndex(items, selectedItemIndex))  // the page still takes taps while it fades out, with nothing chosen
        return;
    // Sets the panel up again for the next level and passes this method once more as the callback,
    // so that a further upgrade also ends here.
    weaponUpgradeView->Init(selectedItemIndex, [this] { UpgradeCompleted(); });
    UpdateTabBadges();
    SetStatInfo(true);
    items[selectedItemIndex]->SetActionIndicator(Weapons().IsUpgradeAvailable(selectedItemIndex));
    UpdateLevelInfo(selectedItemIndex);
    // The pointer is hidden only when the current mission is the one where the upgrade tutorial
    // starts. On other missions it is left alone.
    if (core::Progress::Instance().currentMissionIndex.Get() ==
        combat::FingerTutorialSystem::Instance().upgradeTutorialStartIndex)
        PanelManager::Get<core::PointerView>()->Hide();
    UpdateUpgradeBar();
}

bool WeaponStorePage::HasSkins(int index) const
{
    return combat::SkinSystem::Instance().HasSkins(Weapons().weaponModels.at(index).itemName);
}

void WeaponStorePage::OnButtonCustomizeClicked()
{
    if (!HasIndex(items, selectedItemIndex))  // the page still takes taps while it fades out, with nothing chosen
        return;
    // Copied so that the callbacks keep to the weapon the picker was opened for. The first of them
    // compares this copy with the current selection and so tells whether that weapon is still the
    // chosen one.
    const int index = selectedItemIndex;
    const WeaponModel& model = Weapons().weaponModels.at(index);
    skinPanel->Show(
        model.itemName, model.iconPath, [this, index] { return index == selectedItemIndex; },
        [this, index](const std::string& skin) { renderTextureView->ShowWeapon(index, skin); },
        [this, index] {
            // A weapon already carried is not equipped again, which spares a second sound and a
            // second onWeaponChanged.
            if (!Contains(Carried(), index))
                Equip(index);
        });
}

// Switches the golden look on or off. Switching on needs VIP or the separate unlock; without
// either, the VIP panel is opened if there is one and nothing here changes. Switching off has no
// condition.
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
    // Published after the stored value is set, so whoever reacts to it reads the same state from
    // VIPManager.
    economy::GoldenSkin::Instance().goldenWeaponEquippedStateChanged.Set(equipped);
}

}  // namespace varnock::menus
