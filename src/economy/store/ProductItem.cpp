/*
 * Runs the price buttons of the store: a general one for any product, and the no-ads item that
 * wraps one. Init puts a button into a waiting state, and Bind fills in the price as soon as the
 * purchase service has its products. A press then hands the product to the callback given to Init,
 * or only shows a toast if it is owned. The no-ads item passes its purchase to StoreSystem and
 * follows the hasNoAds flag in Purchases to hide itself.
 */
#include "economy/store/ProductItem.h"

#include "core/analytics/AnalyticsController.h"
#include "core/state/Purchases.h"
#include "core/ui/LineInfo.h"
#include "platform/network/Network.h"
#include "theme/Shop.h"

namespace varnock::economy {

using platform::PelkStore;

namespace {

constexpr auto UnknownPrice = "....";
// The struck-out price is worked out from the real one: 1.99 gives 5.97.
constexpr float OldPriceFactor = 3;
constexpr auto NoAdsPicture = "store/no_ads";

}  // namespace

std::string PriceText(float price, std::string_view currencyCode)
{
    // Seven significant digits keep float noise out of the text and drop trailing zeros, so 2.50
    // euros read "EUR2.5".
    return currencyCode == "USD" ? "$" + FormatNumber(price, "n2") : fmt::format("{}{:.7g}", currencyCode, price);
}

bool CanOpenShopPage()
{
    const bool isOnline = platform::Network::IsReachable();
    if (!isOnline)
        core::LineInfo::Show(Translate("no_internet_connection"));
    return isOnline;
}

void ReportSuggested(std::string_view productID)
{
    // Only the part of the id after its last dot is reported: "a.b.gems1" becomes
    // "IAPSuggested:gems1".
    if (const Product* product = PelkStore::GetProduct(productID))
        core::AnalyticsController::TrackDesignEvent("IAPSuggested:" + Split(product->id, '.').back(), product->price);
}

ProductItem& ProductItem::Create(ui::Parent parent, std::string_view name, Look look)
{
    auto& button = look.isSmall ? theme::SmallButton(parent, name, {}, look.tone)  //
                                : theme::Button(parent, name, {}, look.tone);
    ProductItem& item = AddTo(button, theme::LabelOf(button));
    if (look.useOldPrice)
        item.oldPriceText = theme::StruckOut(*item.priceText);
    // Only Create makes this mark. A button taken over through AddTo has none, which is why
    // SetOwned tests for it.
    item.ownedInfo = theme::CheckMark(button, "ownedInfo", 80).Place(ui::Anchor::TopRight, {20, 20}).GetObject();
    item.ownedInfo->SetActive(false);
    return item;
}

ProductItem& ProductItem::AddTo(ui::Button& button, ui::Text& priceText)
{
    auto& item = button.GetObject().Add<ProductItem>();
    item.takeButton = button;
    item.priceText = priceText;
    button.onClick.Connect(item, &ProductItem::OnTake);
    return item;
}

// Can be called again for another product: it first clears what the previous one left in the text,
// the pointer and the pending connection.
void ProductItem::Init(std::string id, bool owned, TakeAction onTake)
{
    productID = std::move(id);
    isOwned = owned;
    onTakeAction = std::move(onTake);
    product = nullptr;
    priceText->SetText(UnknownPrice);
    if (oldPriceText)
        oldPriceText->SetText(UnknownPrice);
    takeButton->interactable = false;

    // Ends a wait left by an earlier Init, which would otherwise call Bind a second time.
    retrieval.Disconnect();
    if (PelkStore::Initialized() && !PelkStore::GetProducts().empty())
        return Bind();
    // Connected before Initialize is called, so that an early answer is not missed.
    retrieval = PelkStore::Instance().onProductsRetrieved.ConnectOnce(*this, &ProductItem::Bind);
    PelkStore::Initialize();
}

void ProductItem::Bind()
{
    product = PelkStore::GetProduct(productID);
    // An id that the service does not know leaves the placeholder price and a button that cannot
    // be pressed.
    if (!product)
        return;
    // This holds for an owned product too, because OnTake has to receive the press to show its
    // toast.
    takeButton->interactable = true;
    priceText->SetText(PriceText(product->price, product->currencyCode));
    if (oldPriceText)
        oldPriceText->SetText(PriceText(product->price * OldPriceFactor, product->currencyCode));
    if (isOwned)
        SetOwned();
}

void ProductItem::SetOwned()
{
    isOwned = true;
    if (ownedInfo)
        ownedInfo->SetActive(true);
}

void ProductItem::OnTake()
{
    if (isOwned)
        core::LineInfo::Show(Translate("product_already_owned"));
    else if (const TakeAction take = onTakeAction; take && product)  // a copy, because it may call Init
        take(*product);
}

NoAdsProductItem& NoAdsProductItem::CreateBanner(ui::Parent parent, std::string_view name)
{
    auto banner = theme::ShopBanner(parent, name, NoAdsPicture, theme::Tone::Danger);
    banner.title.SetKey("product_no_ads");
    theme::Sentence(banner.details, "no_ads_hint").Align(ui::Anchor::Left);

    auto& item = banner.root.GetObject().Add<NoAdsProductItem>();
    item.productItem = ProductItem::Create(banner.action, "takeButton", {.tone = theme::Tone::Gems, .isSmall = true});
    item.uiShiny = ui::AddShine(item.productItem);
    return item;
}

NoAdsProductItem& NoAdsProductItem::CreateShortcut(ui::Parent parent, std::string_view name)
{
    auto shortcut = theme::ShortcutButton(parent, name, NoAdsPicture);
    auto& item = shortcut.button.GetObject().Add<NoAdsProductItem>();
    item.productItem = ProductItem::AddTo(shortcut.button, shortcut.caption);
    item.uiShiny = ui::AddShine(shortcut.picture);
    return item;
}

void NoAdsProductItem::Init()
{
    auto& hasNoAds = core::Purchases::Instance().hasNoAds;
    // Once ads are gone the item stays hidden, and neither the flag nor the button is connected.
    if (hasNoAds)
        return GetObject().SetActive(false);
    hasNoAds.onChanged.Connect(*this, &NoAdsProductItem::OnNoAdsStateChanged);
    productItem->Init(ProductIds::NoAds, false, [this](const Product& product) {
        StoreSystem::Instance().TakeNoAds(product, *this, [this](bool success) {
            if (success)
                SetOwned();
        });
    });
}

// Reached from the change of the flag and from the purchase's completion, so one purchase can run
// it twice.
void NoAdsProductItem::SetOwned()
{
    productItem->SetOwned();
    productItem->priceText->SetKey("purchased");
    uiShiny->Stop();
}

// Also covers no-ads granted elsewhere, such as by a restore, where this item's own completion is
// not called.
void NoAdsProductItem::OnNoAdsStateChanged(bool hasNoAds)
{
    if (hasNoAds)
        SetOwned();
    GetObject().SetActive(!hasNoAds);
}

}  // namespace varnock::economy
