// The cells of the weapon tab: what each shows and where it stands in its list.
#include "menus/loadout/WeaponStorePage.h"

#include "combat/loadout/WeaponSystem.h"
#include "core/state/Loadout.h"
#include "core/state/Purchases.h"
#include "core/state/Tuning.h"
#include "economy/membership/MembershipSystem.h"
#include "economy/offers/OfferSystem.h"
#include "menus/loadout/ScrollUIItem.h"

namespace varnock::menus {

namespace {

using combat::WeaponModel;
using core::Loadout;
using WeaponType = WeaponModel::WeaponType;

// A weapon's place in the catalogue decides this, so indices 0, 1 and 2 are the ones exempt in
// PriceOf.
constexpr int PlainPricedWeapons = 3;  // the first three never take the cost multiplier

combat::WeaponSystem& Weapons()
{
    return combat::WeaponSystem::Instance();
}

}  // namespace

// Appends one cell per catalogue entry in catalogue order, which is what makes items[i] the cell
// of weapon i everywhere on the page. It does not clear the list first, so Show calls it only
// while items is empty and uses UpdateState afterwards.
void WeaponStorePage::CreateItems()
{
    const auto& models = Weapons().weaponModels;
    for (int i = 0; i < Count(models); ++i) {
        auto& parent = models[i].type == WeaponType::Pistol ? *pistolItemParent : *sniperItemParent;
        items.push_back(ScrollUIItem::Create(parent, fmt::format("item{}", i)));
        // Both calls reach the cell through items[i], so they have to follow the push_back.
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

// Sets up a new cell and refreshes an old one alike. The equipped mark follows Carried(), so in a
// pop-up it shows the edited list and not the player's pair.
void WeaponStorePage::InitConfigurations(int i)
{
    const auto& loadout = Loadout::Instance();
    const bool locked = !Contains(loadout.unlockedWeapons, i);
    // An unlocked weapon has nothing left to wait for, so the count is worked out for locked ones
    // and is 0 otherwise.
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
    PutFirst(items, [this](int i) {
        return Contains(Loadout::Instance().unlockedWeapons, i) || OfferFor(i) || IsMembershipItem(i);
    });
}

void WeaponStorePage::ApplyIcon(int index) const
{
    const WeaponModel& model = Weapons().weaponModels.at(index);
    items[index]->ShowSkinIcon(model.itemName, model.iconPath);
}

// Index 2 keeps its catalogue price. Index 3 with a price of 999 and a multiplier of 1.5 gives
// 1498.5, which is cut to 1498. The cell and the sale button both take their price from here, so
// they agree.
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

void WeaponStorePage::UpdateSelectedItemSkin()
{
    // The selection is -1 while nothing is chosen, and then there is no icon to refresh.
    if (HasIndex(items, selectedItemIndex))
        ApplyIcon(selectedItemIndex);
}

}  // namespace varnock::menus
