#pragma once

#include "core/ui/PanelView.h"
#include "engine/ui/Ui.h"
#include "platform/store/PelkStore.h"

namespace varnock::economy {

// Sells the removal of ads in the place of an interstitial, or after one.
class NoAdsOffer : public core::Panel {
public:
    static void Build(Object& root);

    void Show();

private:
    void OnCreated() override;
    void BindProduct();
    void Buy();
    void OnPurchaseEnded(const platform::Product* ended, bool success);
    void Skip();

    std::vector<Ref<Object>> variants;
    Ref<ui::Button> buyButton;
    Ref<ui::Button> skipButton;

    const platform::Product* product = nullptr;
    bool isBuying = false;  // the store's tiles sell the same product, and grant it themselves
};

}  // namespace varnock::economy
