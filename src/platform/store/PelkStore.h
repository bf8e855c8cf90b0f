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
    // AlreadyOwned: a non-consumable or a running subscription of the account, or a product that it was charged for
    // and that is not finished yet.
    enum Code { Cancelled = 1, NoConnection, UnknownProduct, Busy, Declined, AlreadyOwned };

    Code code;
    std::string message;
};

// In-app purchases. On the desktop nothing is charged: the catalogue is content/store/products.json, the player
// answers the sheet "PurchaseSheet" (acceptButton, cancelButton, failButton), and "purchases.json" in the data folder
// stands for their account at the store.
//
// A charged purchase is a transaction that stays unfinished until the game has granted it and saved the grant. The
// store keeps it with the receipt, in the same write, and delivers it again at every start until it is finished.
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

    // From this call on, and once initialised, the unfinished transactions of earlier runs are delivered again through
    // onPurchaseSuccessForProduct. The game calls it when it is ready to grant them.
    static void ObserveTransactions();
    // The game has granted the transaction and its save has reached the disk. False when the account cannot be written,
    // which leaves the transaction unfinished.
    static bool FinishTransaction(const std::string& transactionId);
    static bool IsUnfinished(std::string_view transactionId);

    Signal<> onInitialized;
    Signal<> onInitializeFailed;
    Signal<const std::vector<Product>&> onProductsRetrieved;
    Signal<const Product&> onPurchaseInitiatedForProduct;
    // With the id of the transaction, for FinishTransaction.
    Signal<const Product&, const std::string&> onPurchaseSuccessForProduct;
    // The product is null when the sku is unknown.
    Signal<const PurchaseError&, const Product*> onPurchaseFailedWithError;
    Signal<const Product*> onPurchaseFinishedForProduct;
    Signal<const std::vector<Product>&> onPurchasesRestored;

private:
    struct Transaction {
        std::string id;
        std::string productId;

        void Members(json::Fields& field) { field.Required("id", id).Required("productId", productId); }
    };
    // What "purchases.json" holds.
    struct Account {
        std::map<std::string, DateTime> ownedUntil;
        std::vector<Transaction> unfinished;
        int transactionCount = 0;

        void Members(json::Fields& field)
        {
            field("ownedUntil", ownedUntil)("unfinished", unfinished)("transactionCount", transactionCount);
        }
    };

    Routine RunInitialize();
    Routine RestoreOncePerInstallation();
    Routine DeliverUnfinished();
    Routine RunPurchase(std::string sku, bool showFullScreenLoading);
    Task<std::optional<PurchaseError>> Charge(const Product* product, bool showFullScreenLoading);
    void LoadAccount(const std::string& text);
    void ReadReceipts(const json::In& receipts, std::string_view path, std::vector<std::string>& damage,
                      Account& read) const;
    static void ReadUnfinished(const json::In& unfinished, std::vector<std::string>& damage, Account& read);
    static void ReadTransactionCount(const std::optional<json::In>& count, std::vector<std::string>& damage,
                                     Account& read);
    std::vector<Product> OwnedProducts() const;
    bool Owns(const Product& product) const;
    // Charged, and not finished yet.
    bool IsCharging(const Product& product) const;

    std::vector<Product> products;
    Account account;
    std::string chargedTransaction;  // of the purchase being bought, once charged
    RoutineHandle initializing;
    std::string skuBeingBought;
    bool initialized = false;
    bool observing = false;
};

}  // namespace varnock::platform
