/*
 * Builds one cell of a selection list and sets its look from the item's state. Init works out
 * whether the cell is locked and stores the index and callback that a tap needs; the setters then
 * change single parts without working the lock out again. A tap on an open cell hands its index to
 * the callback, and on a locked one it tells how many missions are left. PutFirst rearranges such
 * cells on screen.
 */
#include "menus/loadout/ScrollUIItem.h"

#include "combat/loadout/SkinSystem.h"
#include "core/ui/LineInfo.h"
#include "core/ui/PointerView.h"
#include "economy/membership/MembershipSystem.h"
#include "engine/base/Lists.h"
#include "engine/render/ModelIcons.h"
#include "engine/text/Translations.h"
#include "theme/Theme.h"

namespace varnock::menus {

namespace {

using ui::Anchor;

constexpr Vec2 CellSize{400, 330};
constexpr float LockedShade = 0.55f;

// The count stands in front of the word: 3 takes the counted form of many, 1 takes the single
// form. Both callers are reached only by locked cells, so the count is at least 1.
std::string MissionsText(int count, std::string_view many, std::string_view one)
{
    return Format("{0} {1}", count, count > 1 ? TranslateCounted(many, count) : Translate(one));
}

}  // namespace

ScrollUIItem& ScrollUIItem::Create(ui::Parent parent, std::string_view name)
{
    auto& button = theme::CardButton(parent, name).Size(CellSize);
    auto& cell = button.GetObject().Add<ScrollUIItem>();
    cell.button = button;
    cell.background = button.GetObject().Get<ui::Box>();
    cell.iconImage = ui::AddImage(button, "iconImage", "").Fill({24, 60, 24, 70});

    auto& level = ui::AddRow(button, "levelInfoParent", {.spacing = 8, .align = Anchor::Left})
                      .Place(Anchor::TopLeft, {20, -14}, {300, 64});
    cell.levelInfoParent = level.GetObject();
    cell.levelText = theme::Label(level).Wrap(false);
    cell.upgradeIcon = theme::Symbol(level, "arrow_circle_up", 56, theme::color::Confirm).GetObject();

    cell.equipCheck = theme::CheckMark(button, "equipCheck", 80).Place(Anchor::BottomRight, {14, 14}).GetObject();
    cell.actionIndicator = theme::Badge(button, "actionIndicator").root.GetObject();

    auto& price = ui::AddRow(button, "priceParent", {.spacing = 10}).Bottom(72, {0, 12});
    cell.priceParent = price.GetObject();
    cell.priceIcon = theme::Picture(price, "icons/coin", 56);
    cell.priceText = theme::Label(price).Wrap(false);

    auto membership = theme::Tag(button, "membership_label", theme::Tone::Premium);
    membership.root.Place(Anchor::Bottom, {0, 14});
    cell.membershipLabel = membership.root.GetObject();
    auto offer = theme::Tag(button, "offer_label", theme::Tone::Danger);
    offer.root.Place(Anchor::Bottom, {0, 14});
    cell.offerLabel = offer.root.GetObject();

    auto& locked = theme::LockVeil(button, "lockedObjects");
    cell.lockedObjects = locked.GetObject();
    cell.remainingMissionInfo = theme::Caption(locked).Bottom(100, {12, 8}).Wrap();

    cell.pointSpot = core::AddPointSpot(button, {0.78f, 0.92f}, 160);
    button.onClick.Connect(cell, &ScrollUIItem::ButtonSelect);
    return cell;
}

void ScrollUIItem::Init(const std::string& icon, int price, int itemIndex, Flags flags, int missionsLeft,
                        int selectedIndex, std::function<void(int)> selected)
{
    index = itemIndex;
    onSelected = std::move(selected);
    isEquip = flags.equipped;
    isOffer = flags.offer;
    isMembershipItem = flags.membershipItem && economy::MembershipSystem::Config().isMembershipSystemEnabled;
    remainingUnlockLevelCount = missionsLeft;
    // Uses isMembershipItem as just narrowed by the membership setting, so it has to come after
    // it. With 3 missions left a plain item is locked and one on offer is open; with 0 left
    // nothing is locked.
    isLocked = missionsLeft > 0 && !isOffer && !isMembershipItem;

    if (isLocked) {
        priceParent->SetActive(false);
        membershipLabel->SetActive(false);
        offerLabel->SetActive(false);
        lockedObjects->SetActive(true);
        // Leaves only the item's outline to be seen. The cell can be set up again, so the other
        // branch has to put the white back.
        iconImage->color = Black;
        remainingMissionInfo->SetText(MissionsText(missionsLeft, "missions_left", "mission_left"));
    } else {
        iconImage->color = White;
        lockedObjects->SetActive(false);
        priceParent->SetActive(!flags.owned && !isOffer && !isMembershipItem);
        priceText->SetText(Format("{0:n0}", price));
        membershipLabel->SetActive(isMembershipItem);
        offerLabel->SetActive(isOffer);
    }
    // Needs index and isLocked from above: the one decides whether this cell is the selected one,
    // the other how the background is drawn.
    SetSelected(selectedIndex);
    SetEquip(isEquip);
    SetIcon(icon);
}

void ScrollUIItem::SetIcon(const std::string& icon)
{
    iconImage->SetSprite(icon);
}

// Two lookups can fail: the skin may have no art, or there may be no finished picture of the model
// in those paints. Either way the plain icon is shown.
void ScrollUIItem::ShowSkinIcon(const std::string& itemName, const std::string& icon)
{
    const auto& skins = combat::SkinSystem::Instance();
    const combat::SkinResources* art = skins.FindArt(skins.GetSkinName(itemName));
    if (render::Picture* picture = art ? render::ModelIcons::Instance().Find(art->model, art->Paints()) : nullptr)
        iconImage->SetPicture(*picture);
    else
        SetIcon(icon);
}

void ScrollUIItem::SetPriceIcon(const std::string& sprite)
{
    priceIcon->SetSprite(sprite);
}

// Takes down whatever stands for getting the item. The lock stays as Init left it.
void ScrollUIItem::SetOwned()
{
    priceParent->SetActive(false);
    offerLabel->SetActive(false);
    membershipLabel->SetActive(false);
}

// Equipping takes the offer tag down, and unequipping does not bring it back; that takes another
// Init.
void ScrollUIItem::SetEquip(bool equipped)
{
    isEquip = equipped;
    equipCheck->SetActive(equipped);
    if (equipped)
        offerLabel->SetActive(false);
}

// Takes the list's selected index, not a yes or no, so the same call can go to each cell and the
// one selected before clears itself.
void ScrollUIItem::SetSelected(int selectedIndex)
{
    isSelected = selectedIndex == index;
    UpdateBackground();
}

void ScrollUIItem::SetActionIndicator(bool on)
{
    actionIndicator->SetActive(on);
}

// Levels are stored from 0 and shown from 1, so level 0 reads as 1.
void ScrollUIItem::ShowLevelInfo(int level, bool upgradeAvailable)
{
    levelInfoParent->SetActive(true);
    levelText->SetText(Format("{0} {1}", Translate("level_short"), level + 1));
    upgradeIcon->SetActive(upgradeAvailable);
}

void ScrollUIItem::HideLevelInfo()
{
    levelInfoParent->SetActive(false);
}

void ScrollUIItem::ButtonSelect()
{
    if (!isLocked) {
        if (onSelected)
            onSelected(index);
        return;
    }
    core::LineInfo::Show(MissionsText(remainingUnlockLevelCount, "missions_to_unlock", "mission_to_unlock"), 1);
}

void ScrollUIItem::UpdateBackground()
{
    const Color raised = theme::Lighter(theme::color::Raised, 0.04f);
    background->color = isLocked ? theme::Darker(raised, LockedShade) : raised;
    // A locked cell gets no border even when its index is the selected one.
    background->border = isSelected && !isLocked ? 8 : 0;
    background->borderColor = theme::color::Action;
}

// With five cells and first true for 1 and 3, the layout becomes 1, 3, 0, 2, 4. The index given to
// first is the place in the list, not the cell's own Index.
void PutFirst(const std::vector<Ref<ScrollUIItem>>& cells, const std::function<bool(int index)>& first)
{
    std::vector<int> order(cells.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts by the answer of first, with true ahead of false. The sort has to be stable, or cells
    // with the same answer could change places.
    std::ranges::stable_sort(order, std::greater{}, first);
    // Only the layout moves. The list keeps its order, so lookups by index still hold.
    for (int position = 0; position < Count(order); ++position)
        cells[order[position]]->GetObject().SetSiblingIndex(position);
}

}  // namespace varnock::menus
