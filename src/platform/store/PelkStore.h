#pragma once

#include "engine/base/Json.h"
#include "engine/base/Signal.h"
#include "engine/runtime/Routine.h"

namespace varnock::platform {

enum class ProductType { Consumable, NonConsumable, Subscription };

constexpr auto EnumNames(ProductType)
{
    return std::array{"Consumable", "NonConsumable", "Subscription"};
}

struct Product {
    std::string id;   // what the game keys its grants on
    std::string sku;  // what it asks to buy
    std::string titleKey;
    ProductType type = ProductType::Consumable;
    int periodDays = 0;  // of a subscription
    float price = 0;
    std::string priceString;   // "$1.99"
    std::string currencyCode;  // "USD"

    // The rest comes from the catalogue as a whole.
    void Members(json::Fields& field)
    {
        field.Required("id", id).Required("title", titleKey).Required("price", price);
        field("type", type)("periodDays", periodDays);
    }
};

struct PurchaseError {
    enum Code { Cancelled = 1, NoConnection, UnknownProduct, Busy, Declined };

    Code code;
    std::string message;
};

// In-app purchases. On the desktop nothing is charged: the catalogue is content/store/products.json, the player
// answers the sheet "PurchaseSheet" (acceptButton, cancelButton, failButton), and "purchases.json" in the data folder
// stands for their account at the store.
class PelkStore : public Service<PelkStore> {
public:
    // It is ready a frame later, online or not. Asking again does nothing, unless it failed.
    static void Initialize();
    static bool Initialized() { return Instance().initialized; }

    // Empty, and null, until it is initialised. The products then last for the run.
    static const std::vector<Product>& GetProducts() { return Instance().products; }
    static const Product* GetProduct(std::string_view id);

    // Raises "initiated", later "success" or "failed", and then "finished". The last three never come inside this call.
    static void PurchaseProduct(const std::string& sku, bool showFullScreenLoading = true);
    // Reports what the account owns: its non-consumables and running subscriptions. An installation that did not buy
    // them itself gets that report once without asking, as soon as somebody listens.
    static void RestorePurchases();

    Signal<> onInitialized;
    Signal<> onInitializeFailed;
    Signal<const std::vector<Product>&> onProductsRetrieved;
    Signal<const Product&> onPurchaseInitiatedForProduct;
    Signal<const Product&> onPurchaseSuccessForProduct;
    // The product is null when the sku is unknown.
    Signal<const PurchaseError&, const Product*> onPurchaseFailedWithError;
    Signal<const Product*> onPurchaseFinishedForProduct;
    Signal<const std::vector<Product>&> onPurchasesRestored;

private:
    Routine RunInitialize();
    Routine RestoreOncePerInstallation();
    Routine RunPurchase(std::string sku, bool showFullScreenLoading);
    Task<std::optional<PurchaseError>> Charge(const Product* product, bool showFullScreenLoading);
    std::vector<Product> OwnedProducts() const;

    std::vector<Product> products;
    std::map<std::string, DateTime> ownedUntil;
    RoutineHandle initializing;
    std::string skuBeingBought;
    bool initialized = false;
};

}  // namespace varnock::platform
