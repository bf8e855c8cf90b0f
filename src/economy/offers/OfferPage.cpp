/*
 * Builds and runs the page that sells one offer. Build lays out a page for one type of offer and
 * wires both ways out to Hide, while Open picks the page by the offer's type and hands it the
 * offer's index. Show then takes a copy of the offer, fills the widgets from it and starts the
 * countdown. A tap on the product goes through OnTakeClick to StoreSystem, and only a successful
 * purchase reveals the loot and closes the page. The reveal reads the same copy, so Show has to
 * run before anything else on a built page.
 */
#include "economy/offers/OfferPage.h"

#include "combat/loadout/AgentSystem.h"
#include "combat/loadout/WeaponSystem.h"
#include "core/sound/SoundManager.h"
#include "core/ui/PanelManager.h"
#include "economy/offers/OfferLabels.h"
#include "economy/store/ProductItem.h"
#include "economy/store/RewardReveal.h"
#include "economy/store/WaitingPage.h"
#include "menus/previews/RenderTextureView.h"
#include "theme/Shop.h"

namespace varnock::economy {

using namespace core;
using ui::Anchor;

namespace {

// Seconds that a page opened without its close button waits before it shows the other way out.
constexpr float MissedButtonDelay = 3;
constexpr float RewardTileSize = 330;

std::vector<LootData> LootOf(const OfferData& offer)
{
    using Type = LootData::Type;
    const bool isWeapon = offer.offerType == OfferType::Weapon;
    return {isWeapon ? LootData{Type::Weapon, offer.weaponIndex} : LootData{Type::Agent, offer.agentIndex},
            {Type::Diamond, offer.diamond},
            {Type::Money, offer.money}};
}

}  // namespace

void OfferPage::Build(Object& root, OfferType type)
{
    const theme::Tone tone = type == OfferType::Agent ? theme::Tone::Gems : theme::Tone::Action;
    auto popup = theme::Popup(root, {}, tone);
    auto& page = root.Add<OfferPage>();
    page.titleText = popup.title;
    page.closeButton = theme::CloseButton(popup.header, "closeButton");
    page.packetHeaderIconImage = theme::Picture(popup.header, "", 260).Place(Anchor::Left, {-30, 20});

    auto& stage = theme::Showcase(popup.body, type == OfferType::Agent ? 960 : 720, tone);
    page.renderView = menus::RenderTextureView::Create(stage, "renderView").Fill({0, 0, 0, 90});
    page.itemNameText = ui::AddText(stage, "itemNameText", theme::style::Outlined(theme::style::Heading)).Bottom(130);

    auto& rewards = ui::AddRow(popup.body, "rewards", {.spacing = theme::Gap * 2});
    page.moneyAmountText = theme::RewardTile(rewards, "icons/coins_3", RewardTileSize).text;
    page.diamondAmountText = theme::RewardTile(rewards, "icons/gems_3", RewardTileSize).text;
    theme::RewardTile(rewards, "store/no_ads", RewardTileSize).text.SetKey("product_no_ads");
    page.countdown = OfferCountdown::Create(popup.body);

    page.productItem = ProductItem::Create(popup.footer, "takeButton", {theme::Tone::Action, false, true});
    ui::AddShine(page.productItem);
    // Below the card, which would jump if it grew when this appears.
    page.missedButton = theme::SmallButton(popup.frame, "missedButton", "offer_missed")
                            .Place(Anchor::Bottom, {0, -theme::SmallButtonHeight - theme::Margin})
                            .Width(620);
    page.closeButton->onClick.Connect(page, &OfferPage::Hide);
    page.missedButton->onClick.Connect(page, &OfferPage::Hide);
}

Ref<OfferPage> OfferPage::Open(int offerIndex, bool withCloseButton)
{
    // The caller gets an empty Ref here and has to test it before using the page.
    if (!CanOpenShopPage())
        return {};
    const OfferType type = OfferSystem::Instance().offers.at(offerIndex).offerType;
    // The enum's value is the position in Keys, so both must keep the same order: Both is 2 and
    // opens "OfferPage".
    const Ref<OfferPage> page = PanelManager::Get<OfferPage>(Keys.at(static_cast<std::size_t>(type)));
    page->Show(offerIndex, withCloseButton);
    return page;
}

void OfferPage::Show(int offerIndex, bool withCloseButton)
{
    // A copy, since LoadRemoteConfig writes into the list in place. The reveal after the purchase
    // then shows the same amounts as the page did.
    offer = OfferSystem::Instance().offers.at(offerIndex);
    SoundManager::PlaySoundEffect("offer");
    ShowContents();
    countdown->Run(offerIndex);
    productItem->Init(offer.productID, false, [this](const Product& product) { OnTakeClick(product); });
    ReportSuggested(offer.productID);

    closeButton->GetObject().SetActive(withCloseButton);
    missedButton->GetObject().SetActive(false);
    if (!withCloseButton)
        AfterReal(MissedButtonDelay, [this] { missedButton->GetObject().SetActive(true); });
    View().Show();
}

void OfferPage::ShowContents()
{
    titleText->SetKey(offer.title);
    packetHeaderIconImage->SetSprite(offer.headerIcon);
    moneyAmountText->SetText(Grouped(offer.money));
    diamondAmountText->SetText(Grouped(offer.diamond));
    // An offer of both counts as having a weapon, so it shows the weapon and its name. The agent
    // is shown only for an offer of an agent alone.
    if (offer.HasWeapon()) {
        renderView->ShowWeapon(offer.weaponIndex, "default");
        itemNameText->SetText(combat::WeaponSystem::Instance().weaponModels.at(offer.weaponIndex).itemName);
    } else {
        renderView->ShowAgent(offer.agentIndex, "default", menus::FavouriteWeaponOf(offer.agentIndex));
        itemNameText->SetText(combat::AgentSystem::Instance().agentModels.at(offer.agentIndex).name);
    }
}

void OfferPage::Hide()
{
    // Ends a delay that is still pending. Otherwise it could bring up the missed button on a page
    // that has since been opened again with its close button.
    StopAllRoutines();
    countdown->Stop();
    renderView->Hide();
    View().Hide();
}

void OfferPage::OnTakeClick(const Product& product)
{
    // The page takes touches until it has faded.
    if (!View().Visible())
        return;
    WaitingPage& waiting = WaitingPage::Show();
    StoreSystem::Instance().TakeOffer(product, *this, [this, &waiting](bool success) {
        // The waiting page goes away whatever the outcome. After a failure the offer page stays
        // open, so the player can try again.
        waiting.Hide();
        if (!success)
            return;
        RewardReveal::Show(LootOf(offer));
        Hide();
    });
}

}  // namespace varnock::economy
