#pragma once

#include "core/state/Purchases.h"
#include "core/ui/ObjectFlow.h"
#include "core/ui/PanelView.h"

namespace varnock::economy {

class NoAdsProductItem;
class StoreOfferLabelView;

// The menu's Store tab, which also opens over any screen that has run short of coins or gems.
class StorePage : public core::Panel {
public:
    enum class FocusPoint { Diamond, Coin };

    static void Build(Object& root);

    // As the tab: it rolls from its end up to its top.
    void Show() { Show(false, true); }
    // Over everything, with a back button and without the offers, scrolled to that currency.
    void ShowAsPopup(FocusPoint focus);
    // For a purchase that the player cannot afford: says so, and opens as a pop-up at that currency.
    static void Detour(core::CurrencyType missing);
    void Hide();

private:
    void OnCreated() override;
    void OnLateUpdate() override;

    void Show(bool withBackButton, bool withShowSequence);
    Routine ShowSequence();
    void CreateProducts();
    void FillSection(ui::Rect& section, core::CurrencyType type, core::ObjectFlow& flow);
    void CreateOfferLabel(int offerIndex, int position);
    void OnRemovedOffer(const core::OfferModel& offer);

    Ref<ui::Rect> frame;
    Ref<ui::ScrollView> scrollRect;
    Ref<ui::Button> backButton;
    Ref<NoAdsProductItem> noAdsProductItem;
    Ref<ui::Rect> offerSection;
    Ref<Object> subscriptions;
    Ref<ui::Rect> coinContentParent;
    Ref<ui::Rect> diamondContentParent;
    Ref<core::ObjectFlow> coinFlow;
    Ref<core::ObjectFlow> diamondFlow;

    // Each holds one tile, and keeps its place while that is switched off for being off screen.
    std::vector<Ref<ui::Rect>> slots;
    std::vector<Ref<StoreOfferLabelView>> currentOfferLabels;
    RoutineHandle showSequence;
};

}  // namespace varnock::economy
