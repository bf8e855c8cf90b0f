/*
 * Keeps the equip, buy, offer and membership buttons in one row and switches on what suits the
 * chosen item. ShowEquip turns nothing else off, and ShowSale leaves the equip button as it was,
 * so HideAll has to clear the row when the kind of item changes. ShowSale remembers the item, and
 * a tap on the offer button looks its offer up afresh.
 */
#include "menus/loadout/LoadoutButtons.h"

#include "core/sound/SoundManager.h"
#include "core/ui/NavigationBarView.h"
#include "core/ui/PanelManager.h"
#include "core/ui/Widgets.h"
#include "economy/membership/MembershipPage.h"
#include "economy/offers/OfferPage.h"
#include "economy/store/StorePage.h"
#include "theme/Theme.h"

namespace varnock::menus {

using core::PanelManager;

LoadoutButtons& LoadoutButtons::Create(ui::Parent parent, std::string_view name, core::CurrencyType currency,
                                       economy::OfferType sold)
{
    auto& row = ui::Add<LoadoutButtons>(parent, name).Row({.spacing = theme::Gap});
    row.soldType = sold;
    row.buyButton = core::PurchaseButton::Create(row, "buyButton", currency);
    row.buyButton->Flex();
    row.equipButton = theme::Button(row, "equipButton", "equip", theme::Tone::Confirm).Flex();
    row.offerButton = theme::Button(row, "buttonOffer", "offer_label", theme::Tone::Danger).Flex();
    row.membershipButton = theme::Button(row, "buttonMembership", "membership_label", theme::Tone::Premium).Flex();
    row.offerButton->onClick.Connect(row, &LoadoutButtons::OnOfferClicked);
    row.membershipButton->onClick.Connect(row, &LoadoutButtons::OnMembershipClicked);
    return row;
}

void LoadoutButtons::HideAll()
{
    for (Object* button : {&buyButton->GetObject(), &equipButton->GetObject(), &offerButton->GetObject(),
                           &membershipButton->GetObject()})
        button->SetActive(false);
}

void LoadoutButtons::ShowEquip()
{
    equipButton->GetObject().SetActive(true);
}

// Asks for the running offer itself, so the caller passes no offer. The price button shows only
// with neither an offer nor the membership.
void LoadoutButtons::ShowSale(int item, bool membership, int price, std::function<void()> buy)
{
    saleItem = item;
    const bool offer = economy::OfferSystem::Instance().RunningOfferOf(soldType, item).has_value();
    buyButton->GetObject().SetActive(!offer && !membership);
    offerButton->GetObject().SetActive(offer);
    membershipButton->GetObject().SetActive(membership);
    // Also behind an offer, which may end while the item is shown.
    buyButton->Init(price, std::move(buy), [this] { economy::StorePage::Detour(buyButton->GetCurrencyType()); });
}

void LoadoutButtons::OnOfferClicked()
{
    core::SoundManager::PlaySoundEffect("ui_click");
    const auto offer = economy::OfferSystem::Instance().RunningOfferOf(soldType, saleItem);
    // The offer ended after ShowSale ran. The buy button already has its price and callback from
    // there, so swapping the two buttons is enough, and buying takes another tap.
    if (!offer) {
        offerButton->GetObject().SetActive(false);
        buyButton->GetObject().SetActive(true);
        return;
    }
    economy::OfferPage::Open(*offer, true);
    PanelManager::Get<core::NavigationBarView>()->Show(core::NavigationBarView::Tab::Mission);
}

void LoadoutButtons::OnMembershipClicked()
{
    core::SoundManager::PlaySoundEffect("ui_click");
    PanelManager::Get<economy::MembershipPage>()->Show();
    PanelManager::Get<core::NavigationBarView>()->Show(core::NavigationBarView::Tab::Mission);
}

}  // namespace varnock::menus
