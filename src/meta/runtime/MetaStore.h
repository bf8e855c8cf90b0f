#pragma once

#include "engine/base/Signal.h"

#include <string>

namespace varnock::meta {

// In-app purchases as the meta features see them: by product id alone.
class IStoreImplementation : public Owner {
public:
    virtual void Initialise() = 0;
    virtual bool IsInitialised() const = 0;
    virtual void PurchaseProduct(const std::string& productId) = 0;
    // Empty for a product that the store does not have.
    virtual std::string GetProductPriceString(std::string_view productId) const = 0;

    Signal<> OnInitialised;
    // A purchase is initiated, then succeeds, fails or is cancelled, and then is finished.
    Signal<const std::string&> OnPurchaseInitiatedForProduct;
    Signal<const std::string&> OnPurchaseSuccessForProduct;
    Signal<const std::string&> OnPurchaseFailedForProduct;
    Signal<const std::string&> OnPurchaseCancelledForProduct;
    Signal<const std::string&> OnPurchaseFinishedForProduct;
};

// Passes on what the publisher's store does, whoever started the purchase.
class PelkStoreImplementation : public IStoreImplementation {
public:
    PelkStoreImplementation();

    void Initialise() override;
    bool IsInitialised() const override;
    void PurchaseProduct(const std::string& productId) override;
    std::string GetProductPriceString(std::string_view productId) const override;

private:
    bool retrieved = false;
    std::string currentPurchaseProductId;  // of a purchase that was started here
};

}  // namespace varnock::meta
