#pragma once

#include "core/ui/PanelView.h"
#include "economy/offers/OfferSystem.h"
#include "economy/store/StoreSystem.h"
#include "engine/ui/Ui.h"

namespace varnock::menus {
class RenderTextureView;
}

namespace varnock::economy {

class OfferCountdown;
class ProductItem;

// Presents one offer and sells it. Each type of offer has it under a key of its own.
class OfferPage : public core::Panel {
public:
    // By OfferType.
    static constexpr std::array Keys{"AgentOfferPage", "WeaponOfferPage", "OfferPage"};

    static void Build(Object& root, OfferType type);

    // Without the close button, a way out appears after a moment. Offline, a toast says so and there is no page.
    static Ref<OfferPage> Open(int offerIndex, bool withCloseButton);
    void Hide();

private:
    void Show(int offerIndex, bool withCloseButton);
    void ShowContents();
    void OnTakeClick(const Product& product);

    Ref<ui::Text> titleText;
    Ref<ui::Image> packetHeaderIconImage;
    Ref<menus::RenderTextureView> renderView;
    Ref<ui::Text> itemNameText;
    Ref<ui::Text> moneyAmountText;
    Ref<ui::Text> diamondAmountText;
    Ref<OfferCountdown> countdown;
    Ref<ProductItem> productItem;
    Ref<ui::Button> closeButton;
    Ref<ui::Button> missedButton;

    OfferData offer;
};

}  // namespace varnock::economy
