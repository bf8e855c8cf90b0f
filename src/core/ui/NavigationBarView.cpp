/*
 * Builds the bottom bar and drives its tabs from one shared number,
 * Navigation::currentNavbarIndex. A tap on an unlocked tab or a call to Show writes the number;
 * the tabs listen to it and compare it with their own place in the row. The tab that loses the
 * selection raises onHideCallback and the one that gains it onShowCallback, and Attach ties these
 * to a page. Hide writes -1, which matches no tab, so the open page closes too.
 */
#include "core/ui/NavigationBarView.h"

#include "core/sound/SoundManager.h"
#include "core/ui/NavbarAddOns.h"
#include "core/ui/UISafeArea.h"
#include "theme/Theme.h"

namespace varnock::core {

namespace {

constexpr float barHeight = 240;
constexpr float restingHeight = 20;
constexpr float changeSeconds = 0.15f;
constexpr float selectedScale = 1.1f;
constexpr float selectedIconHeight = 60;

// A child of the tab without any size, so that it moves along when the tab grows or shifts.
ui::Rect& PointTarget(NavBarItem& tab)
{
    constexpr float fromAbove = 160;  // degrees; below the bar there is no room for the hand
    auto& target = ui::AddRect(tab, "pointTarget").Place(ui::Anchor::Center, {0, 30}, {0, 0});
    target.GetObject().SetLocalRotation(Euler(0, 0, fromAbove));
    return target;
}

}  // namespace

NavBarItem& NavBarItem::Create(ui::Parent bar, std::string_view name, const std::string& symbol, std::string_view key)
{
    // The pivot at the bottom makes a selected tab grow upwards.
    ui::Button& button = ui::AddButton(bar, name).Flex().Pivot(ui::Anchor::Bottom);
    button.sinks = false;
    auto& item = button.GetObject().Add<NavBarItem>();
    item.itemButton = button;
    item.background = ui::AddBox(button, "background",
                                 {.color = theme::Lighter(theme::color::Raised, 0.1f),
                                  .bottomColor = theme::color::Panel,
                                  .radius = theme::Corner,
                                  .corners = ui::Corners::Top,
                                  .border = 4,
                                  .borderColor = theme::color::Edge})
                          .Fill({12, -36, 12, 0});
    // Starts unselected, in step with isSelected, as does the transparent label below;
    // OnItemSwitched acts only on a change from that.
    item.background->alpha = 0;
    item.icon = theme::Symbol(button, symbol, 128, theme::color::Muted).Place(ui::Anchor::Center);
    item.infoText = theme::Label(button, key).Colored(theme::color::Action.WithAlpha(0)).Bottom(70, {28, 30});
    return item;
}

void NavBarItem::OnFirstRun()
{
    Navigation::Instance().currentNavbarIndex.onChanged.Connect(*this, &NavBarItem::OnItemSwitched);
    itemButton->onClick.Connect(*this, &NavBarItem::OnItemSelected);
}

void NavBarItem::OnItemSelected()
{
    // The lock stops taps only: Show(Tab) sets the index without looking at it.
    if (locked)
        return;
    Navigation::Instance().currentNavbarIndex.Set(GetObject().SiblingIndex());
    SoundManager::PlaySoundEffect("ui_click");
}

void NavBarItem::OnItemSwitched(int index)
{
    bool selected = index == GetObject().SiblingIndex();
    // Going from tab 2 to tab 0, only those two get past this. The new state is stored before the
    // callbacks run, so a switch made inside one of them is compared with it and not with the old
    // state.
    if (selected == std::exchange(isSelected, selected))
        return;
    (selected ? onShowCallback : onHideCallback).RaiseGuarded();

    // A page may have chosen another tab meanwhile.
    background->alpha = isSelected ? 1 : 0;
    icon->color = isSelected ? theme::color::Action : theme::color::Muted;
    auto resize = [this](float scale) {
        GetObject().SetLocalScale(scale);
        // The tab's share of the row follows the square of its scale: at 1.1 it takes 1.21 shares
        // against 1 for a resting tab.
        itemButton->Flex(scale * scale);
    };
    // A quick second switch stops the running change, and the new one starts from the scale
    // reached so far.
    change.Kill();
    change = tween::Sequence(*this)
                 .Append(tween::Value(*this, GetObject().LocalScale().x, isSelected ? selectedScale : 1, changeSeconds,
                                      resize))
                 .Join(tween::Fade(*infoText, isSelected ? 1 : 0, changeSeconds))
                 .Join(tween::Slide(icon->GetRect(), {0, isSelected ? selectedIconHeight : 0}, changeSeconds));
}

void NavigationBarView::Build(Object& root)
{
    auto& bar = root.Add<NavigationBarView>();
    auto& safe = UISafeArea::Create(root, UISafeArea::SafeAreaSide::Bot, UISafeArea::BannerSide::Bot);
    bar.content = ui::AddRect(safe, "content").Bottom(barHeight, {0, -restingHeight}).Offset({0, restingHeight});
    ui::AddBox(bar.content, "edge", {.color = theme::color::Edge.WithAlpha(0.7f)}).Top(4, {0, -4});
    ui::AddBox(bar.content, "plate",
               {.color = theme::color::Ink, .bottomColor = theme::Darker(theme::color::Ink, 0.3f)});

    auto& row = ui::AddRow(bar.content, "navigationBarParent");
    // This order must match Tab, because Item uses the enum value as the array slot and a tab
    // compares the index with its place in the row. Mission is 2 in all three; another child
    // placed before it would break that.
    bar.items = {NavBarItem::Create(row, "storeTab", "store", "tab_store"),
                 NavBarItem::Create(row, "weaponTab", "gps_fixed", "tab_weapons"),
                 NavBarItem::Create(row, "missionTab", "flag", "tab_mission"),
                 NavBarItem::Create(row, "agentTab", "person", "tab_agents"),
                 NavBarItem::Create(row, "bountyTab", "assignment_ind", "tab_bounty")};
    WeaponPageNavbarItem::AddTo(bar.Item(Tab::Weapon));
    bar.agentNavbarItem = AgentNavbarItem::AddTo(bar.Item(Tab::Agent));
    bar.bountyNavbarItem = BountyNavbarItem::AddTo(bar.Item(Tab::Bounty));

    bar.weaponStorePointTarget = PointTarget(bar.Item(Tab::Weapon));
    bar.operationPointTarget = PointTarget(bar.Item(Tab::Mission));
    bar.agentStorePointTarget = PointTarget(bar.Item(Tab::Agent));
    bar.bountyPagePointTarget = PointTarget(bar.Item(Tab::Bounty));
}

void NavigationBarView::Show(Tab targetTab)
{
    // Comes first, so that onShow refreshes the locks before the tab's page opens.
    View().Show();
    Navigation::Instance().currentNavbarIndex.Set(int(targetTab));
}

void NavigationBarView::Hide()
{
    View().Hide();
    Navigation::Instance().currentNavbarIndex.Set(-1);
}

void NavigationBarView::UpdateView()
{
    agentNavbarItem->UpdateView();
    bountyNavbarItem->OnShowView();
}

void NavigationBarView::OnCreated()
{
    View().onShow.Connect(*this, &NavigationBarView::UpdateView);
    // The lock's text is put together in LockedNavbarItem::Show, so a new language needs it built
    // again.
    Translations::Instance().onLanguageChanged.Connect(*this, &NavigationBarView::UpdateView);
}

// The index outlives the scene, and the next bar opens a page only when it changes.
void NavigationBarView::OnDestroyed()
{
    // Silent, so that no tab runs its hide callback while the bar is being destroyed.
    Navigation::Instance().currentNavbarIndex.SetSilently(-1);
}

}  // namespace varnock::core
