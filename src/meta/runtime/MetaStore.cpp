/*
 * Turns the platform store's signals into ones that carry just a product id, and passes requests
 * on to that store. PurchaseProduct notes the id it was given, the failure handler falls back on
 * it when the store names no product, and the finish handler clears it.
 */
#include "meta/runtime/MetaStore.h"

#include "economy/store/StoreSystem.h"
#include "platform/store/PelkStore.h"

namespace varnock::meta {

using platform::PelkStore;
using platform::Product;
using platform::PurchaseError;

PelkStoreImplementation::PelkStoreImplementation()
{
    auto& store = PelkStore::Instance();
    store.onInitialized.Connect(*this, [this] { OnInitialised.Raise(); });
    // Stays set from the first retrieval on.
    store.onProductsRetrieved.Connect(*this, [this] { retrieved = true; });
    store.onPurchaseInitiatedForProduct.Connect(
        *this, [this](const Product& product) { OnPurchaseInitiatedForProduct.Raise(product.id); });
    // As granted, so that a purchase delivered again at a start after its grant was saved is not reported twice.
    economy::StoreSystem::Instance().onGranted.Connect(
        *this, [this](const Product& product) { OnPurchaseSuccessForProduct.Raise(product.id); });
    store.onPurchaseFailedWithError.Connect(*this, [this](const PurchaseError& error, const Product* product) {
        // A cancellation arrives as one of the errors, and is raised as cancelled instead of
        // failed.
        const auto& event =
            error.code == PurchaseError::Cancelled ? OnPurchaseCancelledForProduct : OnPurchaseFailedForProduct;
        event.Raise(product ? product->id : currentPurchaseProductId);
    });
    store.onPurchaseFinishedForProduct.Connect(*this, [this](const Product* product) {
        // Cleared before the signal is raised, so that a listener can start the next purchase
        // without losing its id. A purchase started elsewhere has no id here and takes the
        // product's.
        const std::string id = std::exchange(currentPurchaseProductId, "");
        OnPurchaseFinishedForProduct.Raise(id.empty() && product ? product->id : id);
    });
}

void PelkStoreImplementation::Initialise()
{
    PelkStore::Initialize();
}

bool PelkStoreImplementation::IsInitialised() const
{
    return PelkStore::Initialized() && retrieved;
}

void PelkStoreImplementation::PurchaseProduct(const std::string& productId)
{
    // Noted first, in case the store reports a failure before the call returns.
    currentPurchaseProductId = productId;
    PelkStore::PurchaseProduct(productId);
}

std::string PelkStoreImplementation::GetProductPriceString(std::string_view productId) const
{
    const Product* product = PelkStore::GetProduct(productId);
    return product ? product->priceString : "";
}

}  // namespace varnock::meta
