/*
 * Sells the removal of ads in a popup with two looks. Build makes both and Show picks one by the
 * remote variant; the product and its price come from the store, possibly later than the popup. A
 * purchase closes it, while a skip closes it and hands control back to AdsSystem, which may then
 * show the interstitial held back for the offer.
 */
#include "economy/ads/NoAdsOffer.h"

#include "core/ui/Layers.h"
#include "economy/ads/AdsSystem.h"
#include "economy/store/StoreSystem.h"
#include "theme/Shop.h"

namespace varnock::economy {

using platform::PelkStore;

void NoAdsOffer::Build(Object& root)
{
    ui::MakeCanvas(root, core::layer::AdOffers);
    auto popup = theme::Popup(root, "product_no_ads", theme::Tone::Danger);

    auto& plain = ui::AddColumn(popup.body, "plain", {.spacing = theme::Gap});
    theme::Prize(plain, "store/no_ads", 700, theme::color::Danger);
    theme::Heading(plain, "no_ads_pitch");
    theme::Sentence(plain, "no_ads_hint");

    auto& listed = ui::AddColumn(popup.body, "listed", {.spacing = theme::Gap / 2});
    theme::Prize(listed, "store/no_ads", 540, theme::color::Danger);
    theme::Benefit(listed, "symbol:flag", "no_ads_breaks");
    theme::Benefit(listed, "symbol:gps_fixed", "no_ads_banners");
    theme::Benefit(listed, "symbol:play_circle_filled", "no_ads_videos");

    auto& offer = root.Add<NoAdsOffer>();
    // The order is the remote numbering: 1 is plain, 2 is listed.
    offer.variants = {plain.GetObject(), listed.GetObject()};
    offer.buyButton = theme::Button(popup.footer, "buyButton");
    theme::LabelOf(*offer.buyButton).SetText("....");
    ui::AddShine(offer.buyButton);
    offer.skipButton = theme::QuietButton(popup.footer, "skipButton", "no_thanks");
}

void NoAdsOffer::OnCreated()
{
    buyButton->onClick.Connect(*this, &NoAdsOffer::Buy);
    skipButton->onClick.Connect(*this, &NoAdsOffer::Skip);

    auto& store = PelkStore::Instance();
    store.onPurchaseSuccessForProduct.Connect(*this, [this](const Product& bought) { OnPurchaseEnded(&bought, true); });
    store.onPurchaseFailedWithError.Connect(
        *this, [this](const platform::PurchaseError&, const Product* failed) { OnPurchaseEnded(failed, false); });
    if (PelkStore::Initialized() && !PelkStore::GetProducts().empty())
        return BindProduct();
    // Connected before Initialize, so that products which arrive during that call are not missed.
    store.onProductsRetrieved.ConnectOnce(*this, &NoAdsOffer::BindProduct);
    PelkStore::Initialize();
}

void NoAdsOffer::BindProduct()
{
    product = PelkStore::GetProduct(ProductIds::NoAds);
    if (product)
        theme::LabelOf(*buyButton).SetText(product->priceString);
}

void NoAdsOffer::Show()
{
    const int wanted = AdsSystem::Instance().noAdsPopupVariant;  // from 1
    // Variant 2 gives index 1; 0, 3 or anything else out of range falls back to the first look.
    const int shown = wanted >= 1 && wanted <= Count(variants) ? wanted - 1 : 0;
    for (int i = 0; i < Count(variants); ++i)
        variants[i]->SetActive(i == shown);
    View().Show();
}

void NoAdsOffer::Buy()
{
    if (!product || !View().Visible())
        return;
    // Set before the purchase starts, so that an answer within the call is recognised.
    isBuying = true;
    PelkStore::PurchaseProduct(product->sku);
}

void NoAdsOffer::OnPurchaseEnded(const Product* ended, bool success)
{
    // Purchases begun elsewhere are passed over. A failure that names no product is taken for this
    // one while it is pending; `product` is set by then, since Buy demands it.
    if (!isBuying || (ended && ended->id != product->id))
        return;
    isBuying = false;
    // The store grants it, as it grants every purchase.
    if (success)
        View().Hide();
}

void NoAdsOffer::Skip()
{
    // The screen takes touches until it has faded.
    if (!View().Visible())
        return;
    // Hidden first, as the refusal may bring up the next ad at once.
    View().Hide();
    AdsSystem::Instance().OnNoAdsOfferRefused();
}

}  // namespace varnock::economy
