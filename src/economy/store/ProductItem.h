#pragma once

#include "economy/store/StoreSystem.h"
#include "theme/Buttons.h"

namespace varnock::economy {

// "$1.99", or for another currency its code and the number: "EUR1.99".
std::string PriceText(float price, std::string_view currencyCode);

// False, with a toast that says why, while there is no connection to buy over.
bool CanOpenShopPage();
// Reports that a page has put the product before the player, if the purchase service knows it.
void ReportSuggested(std::string_view productID);

// The price button of one product. It does not buy: its callback does.
class ProductItem : public ui::Widget<ProductItem> {
public:
    using TakeAction = std::function<void(const Product&)>;

    struct Look {
        theme::Tone tone;
        bool isSmall = false;
        bool useOldPrice = false;  // a higher price, struck out, stands before the real one
    };

    static ProductItem& Create(ui::Parent parent, std::string_view name, Look look);
    // Makes one of a button that has a look of its own.
    static ProductItem& AddTo(ui::Button& button, ui::Text& priceText);

    // It cannot be pressed until the purchase service has named the product's price.
    void Init(std::string id, bool owned, TakeAction onTake);
    // From now on a press only says that it is owned.
    void SetOwned();

    const std::string& ProductID() const { return productID; }
    bool IsOwned() const { return isOwned; }

    Ref<ui::Button> takeButton;
    Ref<ui::Text> priceText;

private:
    void Bind();
    void OnTake();

    Ref<Object> ownedInfo;
    Ref<ui::Text> oldPriceText;
    TakeAction onTakeAction;
    const Product* product = nullptr;
    std::string productID;
    bool isOwned = false;
    Connection retrieval;
};

// Sells the removal of ads, and is gone once they are removed.
class NoAdsProductItem : public ui::Widget<NoAdsProductItem> {
public:
    // As wide as the store, and as an entry at the side of the main menu.
    static NoAdsProductItem& CreateBanner(ui::Parent parent, std::string_view name);
    static NoAdsProductItem& CreateShortcut(ui::Parent parent, std::string_view name);

    void Init();

private:
    void SetOwned();
    void OnNoAdsStateChanged(bool hasNoAds);

    Ref<ProductItem> productItem;
    Ref<ui::Shine> uiShiny;
};

}  // namespace varnock::economy
