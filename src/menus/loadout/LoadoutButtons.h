#pragma once

#include "core/state/Wallet.h"
#include "economy/offers/OfferSystem.h"
#include "engine/ui/Ui.h"

namespace varnock::core {
class PurchaseButton;
}

namespace varnock::menus {

// The row under a loadout tab's preview with what the player can do with the chosen item: equip it, or get it for its
// price, through its running offer or through the membership.
class LoadoutButtons : public ui::Widget<LoadoutButtons> {
public:
    // The price is paid in that currency; the offers are looked up among those that sell this kind of item.
    static LoadoutButtons& Create(ui::Parent parent, std::string_view name, core::CurrencyType currency,
                                  economy::OfferType sold);

    void HideAll();
    void ShowEquip();
    // For an item the player does not own: its running offer, else the membership's place, else its price. Should
    // the offer end before it is tapped, the price shows in its place.
    void ShowSale(int item, bool membership, int price, std::function<void()> buy);

    Ref<core::PurchaseButton> buyButton;
    Ref<ui::Button> equipButton;

private:
    void OnOfferClicked();
    void OnMembershipClicked();

    Ref<ui::Button> offerButton;
    Ref<ui::Button> membershipButton;
    economy::OfferType soldType = economy::OfferType::Weapon;
    int saleItem = -1;
};

}  // namespace varnock::menus
